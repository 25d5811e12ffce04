#include "framework/util/TextConverter.h"

#include <cerrno>
#include <iconv.h>

namespace ZEFA {

namespace {

const iconv_t noDescriptor = reinterpret_cast<iconv_t>(-1);

// Length of the UTF-8 sequence at `p` when it is well formed, else 1 (one bad byte is skipped).
size_t utf8SequenceLength(const unsigned char* p, size_t left) {
    unsigned char lead = p[0];
    size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                    : lead >= 0xE0                 ? 3
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                                                   : 1;
    if (length > left)
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 1;
    return length;
}

// The character whose bytes begin at `p` (in the source's direction), `length` bytes long.
UnheldCharacter unheldAt(const unsigned char* p, size_t length, size_t offset, TextDirection direction) {
    UnheldCharacter unheld{0xFFFD, offset, length};
    if (direction != TextDirection::Utf8ToCp1251 || (length == 1 && p[0] >= 0x80))
        return unheld;
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = p[0] & leadMask[length];
    for (size_t i = 1; i < length; ++i)
        code = code << 6 | (p[i] & 0x3F);
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, surrogates and codes past the last are no characters either.
    if (code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
        unheld.code = code;
    return unheld;
}

// Without a descriptor only ASCII passes; every other byte or sequence becomes "?", or stops the
// conversion when `stop` is given.
ConvertedText asciiOnly(std::string_view text, TextDirection direction,
                        std::optional<UnheldCharacter>* stop) {
    ConvertedText result;
    result.text.reserve(text.size());
    const auto* start = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = start;
    size_t left = text.size();
    while (left > 0) {
        if (*p < 0x80) {
            result.text.push_back(static_cast<char>(*p));
            ++p;
            --left;
            continue;
        }
        size_t skip = direction == TextDirection::Utf8ToCp1251 ? utf8SequenceLength(p, left) : 1;
        if (stop) {
            *stop = unheldAt(p, skip, static_cast<size_t>(p - start), direction);
            return result;
        }
        result.text.push_back('?');
        ++result.replaced;
        p += skip;
        left -= skip;
    }
    return result;
}

} // namespace

TextConverter::TextConverter(TextDirection direction) : direction_(direction), descriptor_(noDescriptor) {
    iconv_t cd = direction == TextDirection::Cp1251ToUtf8 ? iconv_open("UTF-8", "CP1251")
                                                          : iconv_open("CP1251", "UTF-8");
    descriptor_ = cd;
}

TextConverter::~TextConverter() {
    if (isOpen())
        iconv_close(static_cast<iconv_t>(descriptor_));
}

bool TextConverter::isOpen() const {
    return static_cast<iconv_t>(descriptor_) != noDescriptor;
}

ConvertedText TextConverter::convert(std::string_view text) {
    return run(text, nullptr);
}

CheckedText TextConverter::convertChecked(std::string_view text) {
    CheckedText checked;
    ConvertedText converted = run(text, &checked.unheld);
    if (checked.held())
        checked.text = std::move(converted.text);
    return checked;
}

ConvertedText TextConverter::run(std::string_view text, std::optional<UnheldCharacter>* stop) {
    if (!isOpen())
        return asciiOnly(text, direction_, stop);
    auto cd = static_cast<iconv_t>(descriptor_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // fresh state for every text

    ConvertedText result;
    std::string& out = result.text;
    out.resize(direction_ == TextDirection::Cp1251ToUtf8 ? text.size() * 2 + 16 : text.size() + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t used = 0;
    while (true) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        size_t r = inLeft > 0 ? iconv(cd, &in, &inLeft, &outPtr, &outLeft)
                              : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        int err = errno;
        used = out.size() - outLeft;
        if (r != static_cast<size_t>(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        if (err == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        if (err == EILSEQ || err == EINVAL) {
            // A character the target lacks, a byte the source leaves undefined, or a cut sequence.
            const auto* at = reinterpret_cast<const unsigned char*>(in);
            size_t skip = direction_ == TextDirection::Utf8ToCp1251 ? utf8SequenceLength(at, inLeft) : 1;
            if (stop) {
                *stop = unheldAt(at, skip, static_cast<size_t>(in - text.data()), direction_);
                break;
            }
            if (used == out.size())
                out.resize(out.size() * 2 + 16);
            out[used++] = '?';
            ++result.replaced;
            in += skip;
            inLeft -= skip;
            continue;
        }
        break; // no other failure is documented; keep what was converted
    }
    out.resize(used);
    return result;
}

ConvertedText cp1251ToUtf8(std::string_view text) {
    thread_local TextConverter converter(TextDirection::Cp1251ToUtf8);
    return converter.convert(text);
}

ConvertedText utf8ToCp1251(std::string_view text) {
    thread_local TextConverter converter(TextDirection::Utf8ToCp1251);
    return converter.convert(text);
}

CheckedText utf8ToCp1251Checked(std::string_view text) {
    thread_local TextConverter converter(TextDirection::Utf8ToCp1251);
    return converter.convertChecked(text);
}

} // namespace ZEFA
