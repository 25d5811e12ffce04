#pragma once
// Pixel samples of a rendered picture, and the picture written as PNG when a sample fails, so that
// it can be looked at.

#include "engine/view3d/GLSurface.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct Rgba {
    int r, g, b, a;
};

inline Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

inline bool nearRgb(const Rgba& p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Writes rows bottom first (as read) to an RGB PNG top first, alpha dropped as a JPEG picture drops
// it; false when the file cannot be written.
inline bool writePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k)
                    row[x * 3 + k] = pixels[(static_cast<size_t>(y) * width + x) * 4 + k];
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    std::fclose(file);
    return ok;
}

// The picture of a failed sample goes beside the test program, named after the test.
inline std::string keepPicture(const std::string& name, const std::vector<uint8_t>& pixels, int width,
                               int height) {
    const std::string path = name + ".png";
    return writePng(path, pixels, width, height) ? path : std::string("(not written)");
}

} // namespace testsupport
