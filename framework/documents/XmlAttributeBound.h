#pragma once
// The bound on the attributes of one element in XML read from outside the program. The parser checks
// each attribute against all before it, so one element of 100,000 attributes (a file of 1 MB) held a
// read for 22 s: the text is counted as it passes, before the parser reads it, and refused past the
// bound.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZEFA {

class XmlAttributeBound {
public:
    // The most attributes (namespace declarations included) one element may hold.
    static constexpr uint32_t maxAttributes = 256;

    // Counts the next piece of the text; false once an element has passed the bound.
    bool pass(const char* bytes, size_t count);
    bool exceeded() const { return line_ > 0; }
    // The line at which the bound was passed; 0 while it was not.
    long line() const { return line_; }
    // The refusal, in the words of the parser's other bounds.
    static std::string message();

private:
    enum class State { text, open, tag, quoted, bang, comment, cdata, instruction, declaration, endTag };
    void step(char c);
    void stepBang(char c);

    State state_ = State::text;
    State beforeQuote_ = State::text;
    char quote_ = 0;
    // The last two characters, for the end of a comment, CDATA section or instruction.
    char last_[2] = {0, 0};
    std::string bang_; // what follows "<!" while it may still open a comment or CDATA section
    int brackets_ = 0; // of a document type's internal subset
    uint32_t attributes_ = 0;
    long lines_ = 1;
    long line_ = 0;
};

} // namespace ZEFA
