#pragma once
// JPEG compression of top-first pixel rows with libjpeg: kind 1 grey (1 byte a pixel), 2 YCbCr and
// 3 RGB (3 bytes a pixel).

#include <cstdint>
#include <vector>

namespace ZEFA::KBX {

// The stream replaces `output`; returns its length, or 0 when the library failed or warned (the
// output is then empty). The output grows as needed.
int compressJpeg(const uint8_t* pixels, std::vector<uint8_t>& output, int width, int height, int quality,
                 int kind);

} // namespace ZEFA::KBX
