#pragma once
// Decodes a JPEG stream with libjpeg for tests of the pictures: size, components and top-first rows.

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace testsupport {

struct DecodedJpeg {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
    // Rows top first, `components` bytes a pixel.
    std::vector<uint8_t> pixels;

    const uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * components;
    }
};

namespace detail {

struct DecodeErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

inline void decodeErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<DecodeErrors*>(info->err)->back, 1);
}

// Holds no C++ object across setjmp; fills the header fields and the rows of `rows`.
inline bool decodeInto(const uint8_t* data, unsigned long size, jpeg_decompress_struct* info,
                       DecodeErrors* errors, DecodedJpeg* out) {
    info->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = decodeErrorExit;
    if (setjmp(errors->back)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    jpeg_start_decompress(info);
    out->width = static_cast<int>(info->output_width);
    out->height = static_cast<int>(info->output_height);
    out->components = info->output_components;
    out->pixels.resize(static_cast<size_t>(out->width) * out->height * out->components);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row =
            out->pixels.data() + static_cast<size_t>(info->output_scanline) * out->width * out->components;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return true;
}

} // namespace detail

inline DecodedJpeg decodeJpeg(const uint8_t* data, size_t size) {
    DecodedJpeg out;
    jpeg_decompress_struct info{};
    detail::DecodeErrors errors{};
    out.ok =
        data && size > 0 && detail::decodeInto(data, static_cast<unsigned long>(size), &info, &errors, &out);
    return out;
}

} // namespace testsupport
