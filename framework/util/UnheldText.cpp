/*
 * Writes text for messages in windows-1251 without losing the characters it lacks, and finds them
 * again when the message becomes HTML. What the code page holds is asked of the converter once, as
 * a table, and both directions consult it, so a reference is recognised only for a character that
 * would have been written as one. Everything else that looks like a reference is ordinary text and
 * gets escaped.
 */
#include "framework/util/UnheldText.h"

#include "framework/util/Escape.h"

#include <array>
#include <cstdio>
#include <map>

namespace ZEFA {

namespace {

// Each character beyond ASCII that windows-1251 holds, with its byte there (as iconv has them).
const std::map<char32_t, char>& heldCharacters() {
    // Built on the first call, then only read, so threads can share it.
    static const std::map<char32_t, char> table = [] {
        std::map<char32_t, char> held;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char c = static_cast<char>(byte);
            ConvertedText utf8 = cp1251ToUtf8(std::string_view(&c, 1));
            CheckedText back = utf8ToCp1251Checked(utf8.text);
            // A byte counts only if it survives the way there and back. Without iconv none does,
            // and every character beyond ASCII becomes a reference.
            if (utf8.replaced == 0 && back.held() && back.text.size() == 1)
                held.emplace(utf8CharacterAt(utf8.text, 0).code, c);
        }
        return held;
    }();
    return table;
}

std::string reference(char32_t code) {
    return "&#" + std::to_string(static_cast<uint32_t>(code)) + ";";
}

bool held(char32_t code) {
    return code < 0x80 || heldCharacters().count(code) != 0;
}

// Where the text is cut `count` characters before or after a place (a byte offset).
size_t charactersBefore(std::string_view utf8, size_t at, size_t count) {
    while (at > 0 && count > 0) {
        --at;
        // Continuation bytes (10xxxxxx) are passed over, so the cut falls on a lead byte and not
        // inside a character.
        while (at > 0 && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80)
            --at;
        --count;
    }
    return at;
}

size_t charactersAfter(std::string_view utf8, size_t at, size_t count) {
    for (; at < utf8.size() && count > 0; --count)
        at += utf8CharacterAt(utf8, at).length;
    return at;
}

// 30 before, the character itself and 29 after make the 60 quoted.
constexpr size_t quotedBefore = 30;
constexpr size_t quotedAfter = 29;

} // namespace

std::string cp1251WithReferences(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const auto [code, length] = utf8CharacterAt(utf8, at);
        // Bytes that are no UTF-8 arrive as U+FFFD and so come out as "&#65533;".
        at += length;
        if (code < 0x80)
            text.push_back(static_cast<char>(code));
        else if (auto found = heldCharacters().find(code); found != heldCharacters().end())
            text.push_back(found->second);
        else
            text += reference(code);
    }
    return text;
}

std::string unheldReason(std::string_view utf8, const UnheldCharacter& unheld) {
    // Clamped, because substr throws for a start past the end.
    const size_t at = std::min(unheld.offset, utf8.size());
    const size_t first = charactersBefore(utf8, at, quotedBefore);
    const size_t end = charactersAfter(utf8, std::min(at + unheld.length, utf8.size()), quotedAfter);
    const std::string quoted = (first > 0 ? "..." : "") +
                               controlsShown(cp1251WithReferences(utf8.substr(first, end - first))) +
                               (end < utf8.size() ? "..." : "");
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unheld.code));
    return "\"" + quoted + "\" holds \"" + reference(unheld.code) + "\" (" + code +
           "), which windows-1251 cannot hold";
}

size_t unheldReferenceLength(std::string_view cp1251, size_t at, char32_t* code) {
    static constexpr std::string_view opening = "&#";
    if (cp1251.substr(at, opening.size()) != opening)
        return 0;
    const size_t digits = at + opening.size();
    size_t end = digits;
    char32_t read = 0;
    // Eight digits stay below 100000000, so `read` cannot overflow; a ninth digit then stands
    // where ";" must be, and the result is 0.
    while (end < cp1251.size() && end - digits < 8 && cp1251[end] >= '0' && cp1251[end] <= '9')
        read = read * 10 + static_cast<char32_t>(cp1251[end++] - '0');
    // "&#65;" is turned down because "A" is held, while "&#252;" passes and gives 6.
    if (end == digits || end >= cp1251.size() || cp1251[end] != ';' || read > 0x10FFFF || held(read))
        return 0;
    if (code)
        *code = read;
    return end + 1 - at;
}

std::string htmlEscapeKeepingUnheld(std::string_view cp1251) {
    std::string html;
    html.reserve(cp1251.size());
    size_t from = 0;
    for (size_t at = cp1251.find('&'); at != std::string_view::npos;) {
        char32_t code = 0;
        const size_t length = unheldReferenceLength(cp1251, at, &code);
        if (length == 0) {
            // `from` stays put, so this "&" is escaped later with the text around it.
            at = cp1251.find('&', at + 1);
            continue;
        }
        html += htmlEscape(cp1251.substr(from, at - from));
        // Written anew from the code, so "&#0252;" comes out as "&#252;".
        html += reference(code);
        from = at + length;
        at = cp1251.find('&', from);
    }
    html += htmlEscape(cp1251.substr(from));
    return html;
}

} // namespace ZEFA
