#pragma once
// Conversion of text between windows-1251 (the code page of text in memory) and UTF-8 through iconv.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZEFA {

enum class TextDirection : uint8_t { Cp1251ToUtf8, Utf8ToCp1251 };

// The converted text and how many characters the target could not hold (each became "?").
struct ConvertedText {
    std::string text;
    uint32_t replaced = 0;
};

// One iconv descriptor for one direction. Each call starts from a fresh conversion state and converts
// the whole text, however long. Used by one thread at a time; the free functions below are the
// thread-safe form.
class TextConverter {
public:
    explicit TextConverter(TextDirection direction);
    ~TextConverter();
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    TextDirection direction() const { return direction_; }
    bool isOpen() const;
    ConvertedText convert(std::string_view text);

private:
    TextDirection direction_;
    void* descriptor_;
};

// Thread-safe conversions (a converter per thread).
ConvertedText cp1251ToUtf8(std::string_view text);
ConvertedText utf8ToCp1251(std::string_view text);

} // namespace ZEFA
