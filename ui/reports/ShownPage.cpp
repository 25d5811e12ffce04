#include "ui/reports/ShownPage.h"

#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/LangFormat.h"

#include <algorithm>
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

ShownPage shownPageOf(std::string_view page, size_t longestRun, size_t longestPage) {
    ShownPage shown;
    std::string& out = shown.html;
    out.reserve(std::min(page.size(), longestPage) + std::min(page.size(), longestPage) / 16);
    size_t run = 0;
    for (size_t at = 0; at < page.size();) {
        const char c = page[at];
        size_t end = at + 1;
        if (c == '<') {
            end = pastMarkup(page, at);
            if (end == std::string_view::npos)
                end = page.size();
        } else if (!breaksRun(c)) {
            end = at + letterBytes(page, at);
        }
        if (end > longestPage) {
            shown.cut = true;
            break;
        }
        if (c != '<' && !breaksRun(c)) {
            if (longestRun > 0 && run == longestRun) {
                out.append(zeroWidthBreak);
                ++shown.breaks;
                run = 0;
            }
            ++run;
        } else if (c != '<') {
            run = 0;
        }
        out.append(page.substr(at, end - at));
        at = end;
    }
    return shown;
}

std::string shownReportPage(const std::string& page) {
    ShownPage shown = shownPageOf(page, longestShownRun, longestShownPage);
    std::string notes;
    if (shown.cut) {
        const std::string note = formatLangText(
            otherTexts("report")["cut_page"].name,
            "The page is longer than the viewer holds: it shows the first %d KB of %d KB; the export to HTML "
            "keeps the whole.",
            static_cast<int>(shown.html.size() / 1024), static_cast<int>(page.size() / 1024));
        notes += "<p><i>" + ZEFA::htmlEscape(note) + "</i></p>";
        shown.html += "<p><i>" + ZEFA::htmlEscape(note) + "</i></p>";
    }
    if (shown.breaks > 0) {
        const std::string note = formatLangText(
            otherTexts("report")["long_words"].name,
            "Words longer than %d letters are broken to be shown here; the export to HTML keeps them whole.",
            static_cast<int>(longestShownRun));
        notes += "<p><i>" + ZEFA::htmlEscape(note) + "</i></p>";
    }
    if (!notes.empty())
        shown.html.insert(bodyContentStart(shown.html), notes);
    return shown.html;
}
