#include "framework/util/UnheldText.h"

#include "framework/util/Escape.h"

#include <array>
#include <cstdio>
#include <map>

namespace ZEFA {

namespace {

// Each character beyond ASCII that windows-1251 holds, with its byte there (as iconv has them).
const std::map<char32_t, char>& heldCharacters() {
    static const std::map<char32_t, char> table = [] {
        std::map<char32_t, char> held;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char c = static_cast<char>(byte);
            ConvertedText utf8 = cp1251ToUtf8(std::string_view(&c, 1));
            CheckedText back = utf8ToCp1251Checked(utf8.text);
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

constexpr size_t quotedBefore = 30;
constexpr size_t quotedAfter = 29;

} // namespace

std::string cp1251WithReferences(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const auto [code, length] = utf8CharacterAt(utf8, at);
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
    const size_t at = std::min(unheld.offset, utf8.size());
    const size_t first = charactersBefore(utf8, at, quotedBefore);
    const size_t end = charactersAfter(utf8, std::min(at + unheld.length, utf8.size()), quotedAfter);
    const std::string quoted = (first > 0 ? "..." : "") +
                               cp1251WithReferences(utf8.substr(first, end - first)) +
                               (end < utf8.size() ? "..." : "");
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unheld.code));
    return "\"" + quoted + "\" holds \"" + reference(unheld.code) + "\" (" + code +
           "), which windows-1251 cannot hold";
}

std::string htmlEscapeKeepingUnheld(std::string_view cp1251) {
    const std::string escaped = htmlEscape(cp1251);
    static const std::string_view ampersand = "&amp;#";
    std::string html;
    html.reserve(escaped.size());
    size_t from = 0;
    for (size_t at = escaped.find(ampersand); at != std::string::npos; at = escaped.find(ampersand, at + 1)) {
        size_t digits = at + ampersand.size();
        size_t end = digits;
        char32_t code = 0;
        while (end < escaped.size() && end - digits < 8 && escaped[end] >= '0' && escaped[end] <= '9')
            code = code * 10 + static_cast<char32_t>(escaped[end++] - '0');
        if (end == digits || end >= escaped.size() || escaped[end] != ';' || code > 0x10FFFF || held(code))
            continue;
        html.append(escaped, from, at - from);
        html += reference(code);
        from = end + 1;
    }
    html.append(escaped, from, std::string::npos);
    return html;
}

} // namespace ZEFA
