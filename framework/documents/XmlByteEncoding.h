#pragma once
// Whether the bytes of an XML text are its characters, as a reader that reads the markup byte by byte
// needs: in UTF-7, UTF-16, ISO-2022-JP or Shift_JIS a byte such as '=' or '"' may stand for another
// character or be part of one. The text's first bytes, the encoding it declares and the one the reader
// gives it must all read each byte below 0x80 as that character.

#include <cstddef>
#include <string>

namespace ZEFA {

class XmlByteEncoding {
public:
    // `given`: the encoding the reader makes the parser use, nullptr for the text's own.
    explicit XmlByteEncoding(const char* given);

    // Takes the next byte of the text; false once its encoding is known not to be read byte by byte.
    bool pass(char c);
    bool refused() const { return !refused_.empty(); }
    // The encoding that was refused.
    const std::string& refusedEncoding() const { return refused_; }

    // True when each byte below 0x80 reads as that character in `encoding`, alone and after any other
    // byte (also when the parser knows no such encoding, since it then reads nothing in it).
    static bool readsAsBytes(const std::string& encoding);
    // The encoding that a text's first four bytes tell as the parser tells them (UTF-16, UCS-4,
    // EBCDIC), or UTF-32 by its byte-order mark, when its bytes are not its characters; empty for any
    // other start.
    static std::string startEncoding(const char* bytes, size_t count);
    // Why a text in `encoding` is refused.
    static std::string refusal(const std::string& encoding);

private:
    enum class Phase { opening, seek, equals, value, name, done };
    void checkStart();
    void declaration(char c);
    void refuse(const std::string& encoding);

    std::string start_;   // the first four bytes
    std::string opening_; // what may still open the declaration, "<?xml" and a blank
    bool markPassed_ = false;
    Phase phase_ = Phase::opening;
    size_t matched_ = 0; // of "encoding"
    char quote_ = 0;
    std::string name_;
    std::string refused_;
};

} // namespace ZEFA
