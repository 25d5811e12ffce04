#include "ui/reports/HtmlPageEncoding.h"

#include "framework/util/TextConverter.h"

namespace {

constexpr std::string_view utf8Label = "utf-8";
constexpr std::string_view utf8Declaration = "<meta charset=\"utf-8\">";
constexpr size_t none = std::string::npos;

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// Whether `word` (lower case) stands at `at`, in any letter case.
bool wordAt(const std::string& text, size_t at, std::string_view word) {
    if (at > text.size() || text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (lowered(text[at + i]) != word[i])
            return false;
    return true;
}

// The first `word` (lower case) in any letter case that begins at or after `from` and ends by `to`.
size_t findWord(const std::string& text, std::string_view word, size_t from, size_t to) {
    for (size_t at = from; at + word.size() <= to; ++at)
        if (wordAt(text, at, word))
            return at;
    return none;
}

// Whether the tag `open` ("<meta", ...) begins at `at`: its name whole, not the start of a longer one.
bool tagAt(const std::string& text, size_t at, std::string_view open) {
    if (!wordAt(text, at, open))
        return false;
    const size_t next = at + open.size();
    return next == text.size() || isBlank(text[next]) || text[next] == '>' || text[next] == '/';
}

size_t findTag(const std::string& text, std::string_view open, size_t from) {
    for (size_t at = findWord(text, open, from, text.size()); at != none;
         at = findWord(text, open, at + 1, text.size()))
        if (tagAt(text, at, open))
            return at;
    return none;
}

// Just past the ">" that ends the tag beginning at `at` (a quoted attribute value may hold ">"); the
// text's end when there is none.
size_t tagEnd(const std::string& text, size_t at) {
    bool afterEquals = false;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (afterEquals && (c == '"' || c == '\'')) {
            const size_t close = text.find(c, i + 1);
            if (close == none)
                return text.size();
            i = close;
            afterEquals = false;
        } else if (c == '>') {
            return i + 1;
        } else if (c == '=') {
            afterEquals = true;
        } else if (!isBlank(c)) {
            afterEquals = false;
        }
    }
    return text.size();
}

// Every value of `name` ("=" after it, blanks around that allowed; the value quoted, or up to a blank,
// ";", a quote or ">") between `from` and `to` becomes "utf-8"; `to` follows the change. True when
// there was one.
bool relabel(std::string& text, std::string_view name, size_t from, size_t& to) {
    bool found = false;
    for (size_t at = findWord(text, name, from, to); at != none; at = findWord(text, name, at + 1, to)) {
        size_t begin = skipBlanks(text, at + name.size());
        if (begin >= to || text[begin] != '=')
            continue;
        begin = skipBlanks(text, begin + 1);
        size_t end = begin;
        if (begin < to && (text[begin] == '"' || text[begin] == '\'')) {
            const char quote = text[begin++];
            end = text.find(quote, begin);
            if (end == none || end >= to)
                continue;
        } else {
            while (end < to && !isBlank(text[end]) && text[end] != ';' && text[end] != '"' &&
                   text[end] != '\'' && text[end] != '>')
                ++end;
        }
        text.replace(begin, end - begin, utf8Label);
        to = to - (end - begin) + utf8Label.size();
        at = begin;
        found = true;
    }
    return found;
}

// Where a declaration goes: just inside the first head tag; else past the leading doctype and html tag
// that follow `prolog`.
size_t declarationPlace(const std::string& page, size_t prolog) {
    if (const size_t head = findTag(page, "<head", 0); head != none)
        return tagEnd(page, head);
    size_t place = prolog;
    for (std::string_view open : {std::string_view("<!doctype"), std::string_view("<html")}) {
        const size_t at = skipBlanks(page, place);
        if (tagAt(page, at, open))
            place = tagEnd(page, at);
    }
    return place;
}

} // namespace

std::string utf8HtmlPage(std::string_view cp1251Page) {
    std::string page = ZEFA::cp1251ToUtf8(cp1251Page).text;
    size_t prolog = skipBlanks(page, 0);
    if (wordAt(page, prolog, "<?xml")) {
        const size_t close = page.find("?>", prolog);
        size_t end = close == none ? page.size() : close + 2;
        relabel(page, "encoding", prolog, end);
        prolog = end;
    }
    bool declared = false;
    for (size_t at = findTag(page, "<meta", 0); at != none; at = findTag(page, "<meta", at + 1)) {
        size_t end = tagEnd(page, at);
        declared = relabel(page, "charset", at, end) || declared;
    }
    if (!declared)
        page.insert(declarationPlace(page, prolog), utf8Declaration);
    return page;
}
