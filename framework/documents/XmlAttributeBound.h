#pragma once
// The bound on the attributes of one element in XML read from outside the program. The parser checks
// each attribute against all before it, so one element of 100,000 attributes (a file of 1 MB) would hold
// a read for some 20 s: the text is counted as it passes, before the parser reads it, and refused past
// the bound. Defaults that a document type gives count too, since each element they are given to holds
// them; and a text whose bytes are not its characters (XmlByteEncoding) cannot be counted, so it is
// refused.

#include "framework/documents/XmlByteEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZEFA {

class XmlAttributeBound {
public:
    // The most attributes (namespace declarations included) one element may hold, and the most
    // defaults a document type may give.
    static constexpr uint32_t maxAttributes = 256;

    // `encoding`: the one the reader makes the parser use, nullptr for the text's own.
    explicit XmlAttributeBound(const char* encoding = nullptr);

    // Counts the next piece of the text; false once it was refused.
    bool pass(const char* bytes, size_t count);
    bool exceeded() const { return line_ > 0; }
    // The line at which the text was refused; 0 while it was not.
    long line() const { return line_; }
    // The line at which the text so far ends inside its markup (a tag, declaration, comment, CDATA
    // section, instruction or the document type); 0 when it ends outside.
    long cutLine() const { return state_ == State::text ? 0 : lines_; }
    // The refusal for too many attributes, in the words of the parser's other bounds.
    static std::string message();
    // The refusal's key and text: too many attributes, or an encoding not read.
    const char* refusalKey() const;
    std::string refusal() const;

private:
    enum class State {
        text,
        open,
        tag,
        quoted,
        bang,
        comment,
        cdata,
        instruction,
        declaration,
        subset,
        endTag
    };
    void step(char c);
    void stepBang(char c);
    void stepDeclaration(char c);
    // Where a construct ends: the internal subset of a document type, or the text.
    State rest() const { return inSubset_ ? State::subset : State::text; }
    void refuseAtLine() { line_ = lines_; }

    XmlByteEncoding encoding_;
    State state_ = State::text;
    State beforeQuote_ = State::text;
    char quote_ = 0;
    // The last two characters, for the end of a comment, CDATA section or instruction.
    char last_[2] = {0, 0};
    std::string bang_;    // what follows "<!" while it may still open a comment or CDATA section
    std::string keyword_; // the name of a declaration ("DOCTYPE", "ATTLIST") while it is read
    bool readingKeyword_ = false;
    bool inSubset_ = false;
    bool attributeList_ = false; // an attribute-list declaration in the internal subset
    uint32_t attributes_ = 0;
    uint32_t defaults_ = 0;
    long lines_ = 1;
    long line_ = 0;
};

} // namespace ZEFA
