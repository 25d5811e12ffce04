/*
 * Encodes a picture as a single-frame GIF: encodeGif collects the distinct colours and one palette
 * index per pixel, then writes the header, colour table and image data. compress turns the indices
 * into LZW codes of growing width, and CodeStream packs those into bytes and length-prefixed
 * blocks. An empty string reports an empty picture or one with too many colours.
 */
#include "support/shipped/GifWriter.h"

#include <map>
#include <vector>

namespace shipped {
namespace {

// Codes go out least significant bit first, packed into sub-blocks of at most 255 bytes.
class CodeStream {
public:
    // At most 7 bits are left over between calls and codes have at most 12, so the 32-bit buffer
    // cannot overflow.
    void put(uint32_t code, int width) {
        bits_ |= code << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Pads the last partial byte with zero bits and ends the chain with a zero-length block; 300
    // bytes become blocks of 255 and 45.
    std::string blocks() {
        if (count_ > 0)
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
        std::string out;
        for (size_t at = 0; at < bytes_.size(); at += 255) {
            const size_t n = std::min<size_t>(255, bytes_.size() - at);
            out += static_cast<char>(n);
            out.append(bytes_, at, n);
        }
        return out + '\0';
    }

private:
    uint32_t bits_ = 0;
    int count_ = 0;
    std::string bytes_;
};

// LZW over the colour indices, the table started again before it passes 4095 codes.
std::string compress(const std::vector<uint8_t>& indices, int minCodeSize) {
    const uint32_t clear = 1u << minCodeSize;
    CodeStream stream;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
    int width = minCodeSize + 1;
    uint32_t next = clear + 2;
    stream.put(clear, width);
    uint32_t current = indices.front();
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint8_t value = indices[i];
        auto found = table.find({current, value});
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        stream.put(current, width);
        table[{current, value}] = next;
        // The width grows once the entry just stored no longer fits: storing entry 8 moves from 3
        // to 4 bits.
        if (next >= (1u << width))
            ++width;
        ++next;
        if (next == 4095) {
            stream.put(clear, width);
            table.clear();
            width = minCodeSize + 1;
            next = clear + 2;
        }
        current = value;
    }
    // The match still pending when the pixels run out has to be written before the end code.
    stream.put(current, width);
    stream.put(clear + 1, width);
    return stream.blocks();
}

// Low byte first, as GIF requires: 300 becomes 0x2C, 0x01.
void putWord(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

std::string encodeGif(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> palette;
    std::map<QRgb, uint8_t> indexOf;
    std::vector<uint8_t> indices;
    indices.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y) | 0xFF000000u;
            // For a 257th colour the cast wraps to 0, but the function returns before that index
            // is used.
            auto [at, added] = indexOf.emplace(colour, static_cast<uint8_t>(palette.size()));
            if (added) {
                if (palette.size() == 256)
                    return {};
                palette.push_back(colour);
            }
            indices.push_back(at->second);
        }
    if (indices.empty())
        return {};
    // The table size is a power of two of at least 2: five colours give 3 bits and 8 entries, the
    // unused ones filled with black.
    int tableBits = 1;
    while ((1u << tableBits) < palette.size())
        ++tableBits;
    std::string out = "GIF89a";
    putWord(out, image.width());
    putWord(out, image.height());
    // The top bit announces the global table, and both 3-bit fields hold the bits less one; for 3
    // bits the byte is 0xA2.
    out += static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1));
    out += '\0'; // background colour
    out += '\0'; // square pixels
    for (size_t i = 0; i < (1u << tableBits); ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : 0;
        out += static_cast<char>(qRed(colour));
        out += static_cast<char>(qGreen(colour));
        out += static_cast<char>(qBlue(colour));
    }
    out += ',';
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, image.width());
    putWord(out, image.height());
    out += '\0'; // no local table, not interlaced
    // GIF needs a code size of at least 2, even for a two-colour table.
    const int minCodeSize = std::max(2, tableBits);
    out += static_cast<char>(minCodeSize);
    out += compress(indices, minCodeSize);
    out += ';';
    return out;
}

} // namespace shipped
