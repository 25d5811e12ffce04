#pragma once
// A GIF encoder for pictures of at most 256 colours (Qt reads GIF but does not write it).

#include <QImage>

#include <string>

namespace shipped {

// The GIF89a bytes of the picture, one frame with a global colour table and LZW data; empty when the
// picture has more than 256 colours.
std::string encodeGif(const QImage& picture);

} // namespace shipped
