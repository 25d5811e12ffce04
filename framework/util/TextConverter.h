#pragma once
// Conversion of text between windows-1251 (the code page of text in memory) and UTF-8 through iconv.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZEFA {

enum class TextDirection : uint8_t { Cp1251ToUtf8, Utf8ToCp1251 };

// The converted text and how many characters the target could not hold (each became "?").
struct ConvertedText {
    std::string text;
    uint32_t replaced = 0;
};

// A character that the target cannot hold (from UTF-8: its code point; U+FFFD for bytes that are no
// UTF-8 or a byte windows-1251 leaves undefined) and where its bytes stand in the source text.
struct UnheldCharacter {
    char32_t code = 0;
    size_t offset = 0;
    size_t length = 0;
};

// The checked conversion: the whole text converted, or, when the target cannot hold all of it, the
// first character it cannot hold and no text.
struct CheckedText {
    std::string text;
    std::optional<UnheldCharacter> unheld;
    bool held() const { return !unheld; }
};

// One character of a UTF-8 text: its code point and how many bytes it takes.
struct Utf8Character {
    char32_t code = 0;
    size_t length = 0;
};

// The character whose UTF-8 begins at byte `at` (below the text's size). A lead byte with as many
// continuation bytes as it announces is one character of that length, U+FFFD when it is no character
// (an overlong form, a surrogate, a code past U+10FFFF); any other byte is U+FFFD of length 1.
Utf8Character utf8CharacterAt(std::string_view utf8, size_t at);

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
    // Every character the target lacks becomes "?" (for text that leaves the program).
    ConvertedText convert(std::string_view text);
    // Stops at the first character the target lacks (for text that enters it).
    CheckedText convertChecked(std::string_view text);

private:
    // Converts until the end or, when `stop` is given, until the first character the target lacks,
    // which goes there.
    ConvertedText run(std::string_view text, std::optional<UnheldCharacter>* stop);

    TextDirection direction_;
    void* descriptor_;
};

// Thread-safe conversions (a converter per thread).
ConvertedText cp1251ToUtf8(std::string_view text);
ConvertedText utf8ToCp1251(std::string_view text);
CheckedText utf8ToCp1251Checked(std::string_view text);

} // namespace ZEFA
