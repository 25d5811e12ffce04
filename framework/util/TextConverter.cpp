/*
 * Drives iconv over a whole text and decides what happens at each character it refuses. The
 * replacing and the checking conversion share one loop: a null `stop` means write "?" and go on, a
 * given one means record the character and end there. iconv tells only where it got stuck, so the
 * UTF-8 decoder here measures how many bytes to skip and which code point to report. When no
 * descriptor could be opened, an ASCII-only path with the same two outcomes takes over.
 */
#include "framework/util/TextConverter.h"

#include <cerrno>
#include <iconv.h>

namespace ZEFA {

namespace {

// iconv_open reports failure as this value, not as null.
const iconv_t noDescriptor = reinterpret_cast<iconv_t>(-1);

// The character the source holds at `offset` (in the source's direction): from windows-1251 the one
// byte it leaves undefined.
UnheldCharacter unheldAt(std::string_view text, size_t offset, TextDirection direction) {
    if (direction != TextDirection::Utf8ToCp1251)
        return {0xFFFD, offset, 1};
    const Utf8Character character = utf8CharacterAt(text, offset);
    return {character.code, offset, character.length};
}

// The bytes a character the target lacks takes in the source.
size_t unheldLength(std::string_view text, size_t offset, TextDirection direction) {
    return direction == TextDirection::Utf8ToCp1251 ? utf8CharacterAt(text, offset).length : 1;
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
        const size_t offset = static_cast<size_t>(p - start);
        if (stop) {
            *stop = unheldAt(text, offset, direction);
            // The ASCII gathered so far goes back too; convertChecked drops it because `unheld` is
            // set.
            return result;
        }
        const size_t skip = unheldLength(text, offset, direction);
        result.text.push_back('?');
        ++result.replaced;
        p += skip;
        left -= skip;
    }
    return result;
}

} // namespace

Utf8Character utf8CharacterAt(std::string_view utf8, size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // C0 and C1 could only begin overlong forms and F5 upwards only codes past U+10FFFF, so they
    // count as no lead byte.
    const size_t length = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // A sequence cut off by the end of the text has length 1, never 0, so callers that step by the
    // length always move on.
    if (length == 0 || length > utf8.size() - at)
        return {0xFFFD, 1};
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = lead & leadMask[length];
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at + i]);
        if ((next & 0xC0) != 0x80)
            return {0xFFFD, 1};
        // Each continuation byte adds six bits: C3 BC gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x3C =
        // 0xFC.
        code = code << 6 | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it is refused as one
    // character of length 3.
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0xFFFD, length};
    return {code, length};
}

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
    // After a stop the text is only a prefix, so it is left out.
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
    // A first guess only: some windows-1251 characters take three bytes in UTF-8, and the E2BIG
    // branch grows the buffer for them.
    out.resize(direction_ == TextDirection::Cp1251ToUtf8 ? text.size() * 2 + 16 : text.size() + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t used = 0;
    while (true) {
        // Taken anew in each round, since a resize may have moved the buffer.
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        // With no input left (an empty text, or a last character just replaced) the call only
        // writes out what the conversion state still holds.
        size_t r = inLeft > 0 ? iconv(cd, &in, &inLeft, &outPtr, &outLeft)
                              : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        int err = errno;
        // iconv moves its pointers and counts on failure too, so what it wrote before stopping is
        // kept and the next round resumes at `in`.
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
            const size_t offset = static_cast<size_t>(in - text.data());
            if (stop) {
                *stop = unheldAt(text, offset, direction_);
                break;
            }
            const size_t skip = unheldLength(text, offset, direction_);
            // iconv may have filled the buffer to its last byte just before the refused character.
            if (used == out.size())
                out.resize(out.size() * 2 + 16);
            out[used++] = '?';
            ++result.replaced;
            in += skip;
            // Cannot wrap below zero: the decoder never reports more bytes than the text still
            // has.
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
