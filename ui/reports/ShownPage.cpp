#include "ui/reports/ShownPage.h"

#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/platform/LangFormat.h"

#include <cctype>

namespace {

constexpr std::string_view zeroWidthBreak = "&#8203;";
constexpr size_t longestEntityName = 32;

bool breaksRun(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isEntityNameByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether the element name starts at `at`, in any letter case, and ends there.
bool elementNamedAt(std::string_view page, size_t at, std::string_view name) {
    if (page.size() - at < name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(page[at + i])) != name[i])
            return false;
    return at + name.size() == page.size() || !isEntityNameByte(page[at + name.size()]);
}

// Past the ">" of the tag that begins at `at`; a quoted value may hold ">". npos when it never ends.
size_t pastTagEnd(std::string_view page, size_t at) {
    for (size_t i = at + 1; i < page.size(); ++i) {
        if (page[i] == '>')
            return i + 1;
        if ((page[i] == '"' || page[i] == '\'') && page[i - 1] == '=') {
            i = page.find(page[i], i + 1);
            if (i == std::string_view::npos)
                return i;
        }
    }
    return std::string_view::npos;
}

// Past the markup that begins with the "<" at `at`: a comment to its "-->", a script or a style element
// to the end of its closing tag, any other tag to its ">". npos when it never ends.
size_t pastMarkup(std::string_view page, size_t at) {
    if (page.substr(at, 4) == "<!--") {
        const size_t end = page.find("-->", at + 4);
        return end == std::string_view::npos ? end : end + 3;
    }
    const size_t end = pastTagEnd(page, at);
    if (end == std::string_view::npos)
        return end;
    for (std::string_view element : {std::string_view("script"), std::string_view("style")}) {
        if (!elementNamedAt(page, at + 1, element))
            continue;
        for (size_t close = page.find("</", end); close != std::string_view::npos;
             close = page.find("</", close + 2))
            if (elementNamedAt(page, close + 2, element))
                return pastTagEnd(page, close);
        return std::string_view::npos;
    }
    return end;
}

// The bytes of the letter at `at`: an entity ("&name;", "&#...;") whole, else one.
size_t letterBytes(std::string_view page, size_t at) {
    if (page[at] != '&')
        return 1;
    size_t i = at + 1;
    if (i < page.size() && page[i] == '#')
        ++i;
    while (i < page.size() && i - at <= longestEntityName && isEntityNameByte(page[i]))
        ++i;
    return i < page.size() && page[i] == ';' && i > at + 1 ? i + 1 - at : 1;
}

// Where a note goes: after the body's opening tag, or at the very start of a page without one.
size_t bodyContentStart(std::string_view page) {
    for (size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
        if (!elementNamedAt(page, at + 1, "body"))
            continue;
        const size_t end = pastTagEnd(page, at);
        return end == std::string_view::npos ? 0 : end;
    }
    return 0;
}

} // namespace

std::string withBreakableRuns(std::string_view page, size_t longest, size_t* breaks) {
    std::string out;
    out.reserve(page.size() + page.size() / 16);
    size_t run = 0;
    size_t count = 0;
    for (size_t at = 0; at < page.size();) {
        const char c = page[at];
        if (c == '<') {
            const size_t end = pastMarkup(page, at);
            const size_t stop = end == std::string_view::npos ? page.size() : end;
            out.append(page.substr(at, stop - at));
            at = stop;
            continue;
        }
        if (breaksRun(c)) {
            run = 0;
            out += c;
            ++at;
            continue;
        }
        if (longest > 0 && run == longest) {
            out.append(zeroWidthBreak);
            ++count;
            run = 0;
        }
        const size_t length = letterBytes(page, at);
        out.append(page.substr(at, length));
        at += length;
        ++run;
    }
    if (breaks)
        *breaks = count;
    return out;
}

std::string shownReportPage(const std::string& page) {
    size_t breaks = 0;
    std::string shown = withBreakableRuns(page, longestShownRun, &breaks);
    if (breaks == 0)
        return shown;
    const std::string note = formatLangText(
        otherTexts("report")["long_words"].name,
        "Words longer than %d letters are broken to be shown here; the export to HTML keeps them whole.",
        static_cast<int>(longestShownRun));
    shown.insert(bodyContentStart(shown), "<p><i>" + ZEFA::htmlEscape(note) + "</i></p>");
    return shown;
}
