#include "framework/documents/XmlAttributeBound.h"

#include "framework/util/CLocale.h"

#include <string_view>

namespace ZEFA {

namespace {

constexpr std::string_view commentOpen = "--";
constexpr std::string_view cdataOpen = "[CDATA[";

bool opens(std::string_view marker, const std::string& seen) {
    return marker.substr(0, seen.size()) == seen;
}

} // namespace

std::string XmlAttributeBound::message() {
    return formatC("An element holds more than %u attributes, the most a file may hold.", maxAttributes);
}

bool XmlAttributeBound::pass(const char* bytes, size_t count) {
    for (size_t i = 0; i < count && !exceeded(); ++i)
        step(bytes[i]);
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
    case State::open:
        state_ = c == '!'   ? State::bang
                 : c == '?' ? State::instruction
                 : c == '/' ? State::endTag
                            : State::tag;
        bang_.clear();
        attributes_ = 0;
        if (state_ == State::tag && c == '>')
            state_ = State::text;
        return;
    case State::tag:
    case State::declaration:
        if (c == '"' || c == '\'') {
            beforeQuote_ = state_;
            quote_ = c;
            state_ = State::quoted;
        } else if (state_ == State::tag && c == '=') {
            if (++attributes_ > maxAttributes)
                line_ = lines_;
        } else if (state_ == State::declaration && (c == '[' || c == ']')) {
            brackets_ += c == '[' ? 1 : -1;
        } else if (c == '>' && (state_ == State::tag || brackets_ <= 0)) {
            state_ = State::text;
        }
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
            state_ = State::text;
        return;
    }
    case State::instruction:
        if (c == '>' && second == '?')
            state_ = State::text;
        return;
    case State::endTag:
        if (c == '>')
            state_ = State::text;
        return;
    }
}

void XmlAttributeBound::stepBang(char c) {
    bang_ += c;
    if (bang_ == commentOpen || bang_ == cdataOpen) {
        state_ = bang_ == commentOpen ? State::comment : State::cdata;
        bang_.clear();
        last_[0] = last_[1] = 0;
        return;
    }
    if (opens(commentOpen, bang_) || opens(cdataOpen, bang_))
        return;
    // A declaration ("<!DOCTYPE", "<!ATTLIST"): its quoted texts and internal subset are passed over.
    const std::string seen = bang_;
    state_ = State::declaration;
    brackets_ = 0;
    for (char d : seen)
        step(d == '\n' ? ' ' : d);
}

} // namespace ZEFA
