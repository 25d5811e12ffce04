/*
 * Counts the attributes of each start tag and the quoted defaults of attribute lists, and refuses
 * the text at the line where either count passes maxAttributes. pass() gives a byte first to
 * encoding_ and then to step(), a state machine that follows just enough markup to know whether a
 * '=' or a quote counts. The state lasts between calls, so the text may be cut into pieces
 * anywhere, but they must come in order. Once line_ is set, pass() takes no further bytes.
 */
#include "framework/documents/XmlAttributeBound.h"

#include "framework/util/CLocale.h"

#include <string_view>

namespace ZEFA {

namespace {

constexpr std::string_view commentOpen = "--";
constexpr std::string_view cdataOpen = "[CDATA[";
constexpr std::string_view attributeListName = "ATTLIST";
// One more than the seven letters of "ATTLIST", so a longer name that begins with it is not cut
// down to a match.
constexpr size_t longestKeyword = 8;

// Whether `seen` is a beginning of `marker`; false once `seen` is longer.
bool opens(std::string_view marker, const std::string& seen) {
    return marker.substr(0, seen.size()) == seen;
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

XmlAttributeBound::XmlAttributeBound(const char* encoding) : encoding_(encoding) {
    if (encoding_.refused())
        refuseAtLine();
}

std::string XmlAttributeBound::message() {
    return formatC("An element holds more than %u attributes, the most a file may hold.", maxAttributes);
}

const char* XmlAttributeBound::refusalKey() const {
    return encoding_.refused() ? "XMLEncodingNotRead" : "XMLAttributesTooMany";
}

std::string XmlAttributeBound::refusal() const {
    if (encoding_.refused())
        return XmlByteEncoding::refusal(encoding_.refusedEncoding());
    return message();
}

bool XmlAttributeBound::pass(const char* bytes, size_t count) {
    for (size_t i = 0; i < count && !exceeded(); ++i) {
        // The encoding is checked before the byte is counted, as a byte that may not be its
        // character means nothing to step().
        if (!encoding_.pass(bytes[i])) {
            refuseAtLine();
            break;
        }
        step(bytes[i]);
    }
    return !exceeded();
}

void XmlAttributeBound::step(char c) {
    if (c == '\n')
        ++lines_;
    // The two characters before this one.
    const char first = last_[0], second = last_[1];
    last_[0] = second;
    last_[1] = c;
    switch (state_) {
    case State::text:
        if (c == '<')
            state_ = State::open;
        return;
    case State::subset:
        if (c == '<') {
            state_ = State::open;
        } else if (c == ']') {
            // The rest of the document type, to its '>'.
            inSubset_ = false;
            readingKeyword_ = attributeList_ = false;
            state_ = State::declaration;
        }
        return;
    case State::open:
        state_ = c == '!'   ? State::bang
                 : c == '?' ? State::instruction
                 : c == '/' ? State::endTag
                            : State::tag;
        bang_.clear();
        // Each '<' starts a new count, so the bound holds for one element and not for the sum over
        // the text.
        attributes_ = 0;
        // The internal subset holds declarations, comments and instructions only: a tag there is
        // where the parser has left it.
        if (state_ == State::tag || state_ == State::endTag)
            inSubset_ = false;
        if (state_ == State::tag && c == '>')
            state_ = rest();
        return;
    case State::tag:
        if (c == '"' || c == '\'') {
            beforeQuote_ = state_;
            quote_ = c;
            state_ = State::quoted;
        } else if (c == '=') {
            // Each '=' outside quotes is one attribute: <a b="x=1" c="2"> counts 2, since the
            // quoted state passes over the inner '='. The 257th refuses the text.
            if (++attributes_ > maxAttributes)
                refuseAtLine();
        } else if (c == '>') {
            state_ = rest();
        }
        return;
    case State::declaration:
        stepDeclaration(c);
        return;
    case State::quoted:
        if (c == quote_)
            state_ = beforeQuote_;
        return;
    case State::bang:
        stepBang(c);
        return;
    case State::comment:
    case State::cdata: {
        const char closing = state_ == State::comment ? '-' : ']';
        if (c == '>' && first == closing && second == closing)
            state_ = rest();
        return;
    }
    case State::instruction:
        if (c == '>' && second == '?')
            state_ = rest();
        return;
    case State::endTag:
        if (c == '>')
            state_ = rest();
        return;
    }
}

void XmlAttributeBound::stepBang(char c) {
    bang_ += c;
    if (bang_ == commentOpen || bang_ == cdataOpen) {
        state_ = bang_ == commentOpen ? State::comment : State::cdata;
        bang_.clear();
        // Forgets the opening dashes, or the '>' of "<!-->" would find two of them before it and
        // end the comment at once.
        last_[0] = last_[1] = 0;
        return;
    }
    if (opens(commentOpen, bang_) || opens(cdataOpen, bang_))
        return;
    // A declaration ("<!DOCTYPE", "<!ATTLIST"): its name is read, its quoted texts passed over.
    const std::string seen = bang_;
    // Set before the replay below, so that step() sends the characters held back to
    // stepDeclaration(). For "<!DOCTYPE" that is the 'D', the first character that fits neither
    // marker.
    state_ = State::declaration;
    keyword_.clear();
    readingKeyword_ = true;
    attributeList_ = false;
    // A newline held back was already counted in lines_, so it is replayed as a blank.
    for (char d : seen)
        step(d == '\n' ? ' ' : d);
}

void XmlAttributeBound::stepDeclaration(char c) {
    if (readingKeyword_) {
        if (isLetter(c) && keyword_.size() < longestKeyword) {
            keyword_ += c;
            return;
        }
        // The character that ends the name is not used up: it may itself be a quote, '[' or '>'
        // and is handled below.
        readingKeyword_ = false;
        attributeList_ = inSubset_ && keyword_ == attributeListName;
    }
    if (c == '"' || c == '\'') {
        // Each default an attribute-list declaration gives is one quoted value.
        if (attributeList_ && ++defaults_ > maxAttributes)
            refuseAtLine();
        beforeQuote_ = state_;
        quote_ = c;
        state_ = State::quoted;
    } else if (c == '[' && !inSubset_) {
        inSubset_ = true;
        state_ = State::subset;
    } else if (c == '>') {
        // Returns to the internal subset for a declaration inside it, and to the text for the
        // document type itself.
        state_ = rest();
    } else if (c == '<') {
        // No declaration holds a '<' outside its quoted texts: the parser has left it here.
        state_ = State::open;
    }
}

} // namespace ZEFA
