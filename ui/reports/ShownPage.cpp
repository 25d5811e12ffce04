#include "ui/reports/ShownPage.h"

#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/LangFormat.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>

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

// Where a printed part's head ends: after the body's opening tag, else after the head's closing tag, else
// at the start.
size_t printedHeadEnd(std::string_view page) {
    if (const size_t body = bodyContentStart(page); body > 0)
        return body;
    for (size_t at = page.find("</"); at != std::string_view::npos; at = page.find("</", at + 2))
        if (elementNamedAt(page, at + 2, "head")) {
            const size_t end = pastTagEnd(page, at);
            return end == std::string_view::npos ? 0 : end;
        }
    return 0;
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The name of the element whose tag begins at `at`, in small letters; empty for a comment, a declaration
// or a processing instruction.
std::string tagName(std::string_view page, size_t at, bool& closing) {
    size_t i = at + 1;
    closing = i < page.size() && page[i] == '/';
    if (closing)
        ++i;
    std::string name;
    for (; i < page.size() && isEntityNameByte(page[i]); ++i)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[i])));
    return name;
}

// Elements that hold nothing and have no closing tag.
bool isVoidElement(std::string_view name) {
    return isOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                          "source", "track", "wbr"});
}

// Elements that a printed part opens again where the one before it ended inside them.
bool isReopenable(std::string_view name) {
    return isOneOf(name, {"html", "body", "table",  "tbody",      "thead", "tfoot", "ul",   "ol",
                          "dl",   "div",  "center", "blockquote", "form",  "font",  "span", "b",
                          "i",    "u",    "em",     "strong",     "small", "big"});
}

// Closes the innermost open element of `closes` and those inside it, unless one of `stops` is met first.
template <class Open>
void closeInner(std::vector<Open>& open, std::initializer_list<std::string_view> closes,
                std::initializer_list<std::string_view> stops) {
    for (size_t i = open.size(); i-- > 0;) {
        if (isOneOf(open[i].name, closes)) {
            open.resize(i);
            return;
        }
        if (isOneOf(open[i].name, stops))
            return;
    }
}

// What the opening tag of an element closes without a closing tag of its own: a cell the next cell, a
// row the next row, a block the paragraph it would stand in.
template <class Open> void closeImplied(std::vector<Open>& open, std::string_view name) {
    if (name == "td" || name == "th")
        closeInner(open, {"td", "th"}, {"tr", "table"});
    else if (name == "tr")
        closeInner(open, {"tr"}, {"table", "tbody", "thead", "tfoot"});
    else if (isOneOf(name, {"tbody", "thead", "tfoot"}))
        closeInner(open, {"tbody", "thead", "tfoot"}, {"table"});
    else if (name == "li")
        closeInner(open, {"li"}, {"ul", "ol"});
    else if (name == "dt" || name == "dd")
        closeInner(open, {"dt", "dd"}, {"dl"});
    else if (name == "option")
        closeInner(open, {"option"}, {"select"});
    if (isOneOf(name, {"p", "div", "table", "ul", "ol", "dl", "h1", "h2", "h3", "h4", "h5", "h6", "pre",
                       "blockquote", "center", "hr", "form"}))
        closeInner(open, {"p"}, {"td", "th", "li", "dd", "dt", "div", "blockquote", "center", "table"});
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
            "The page is longer than the viewer holds: it shows the first %d KB of %d KB; printing and the "
            "export to HTML keep the whole.",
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

PrintedParts::PrintedParts(const std::string& page, size_t longestPart)
    : page_(page), longestPart_(longestPart), headEnd_(printedHeadEnd(page)), at_(headEnd_) {}

bool PrintedParts::follow(size_t at, size_t end, std::vector<Open>& open) const {
    bool closing = false;
    const std::string name = tagName(page_, at, closing);
    // A comment, a declaration, a script or a style is whole in its markup.
    if (name.empty() || name == "script" || name == "style")
        return true;
    if (closing) {
        closeInner(open, {name}, {});
        return true;
    }
    closeImplied(open, name);
    if (isVoidElement(name) || (end - at >= 2 && page_.compare(end - 2, 2, "/>") == 0))
        return true;
    open.push_back({name, std::string_view(page_).substr(at, end - at)});
    return false;
}

bool PrintedParts::next(std::string& part) {
    if (started_ && at_ >= page_.size())
        return false;
    started_ = true;
    std::string text = page_.substr(0, headEnd_);
    for (const Open& element : open_)
        text += element.tag;
    const size_t room =
        std::max(longestPart_ > text.size() ? longestPart_ - text.size() : 0, longestPart_ / 2);
    // The places a part may end, best first: after an element, after a blank; with what is open there.
    struct End {
        size_t at = std::string::npos;
        std::vector<Open> open;
    };
    End afterElement, afterBlank;
    std::vector<Open> open = open_;
    size_t at = at_;
    std::optional<End> cut;
    while (at < page_.size()) {
        const char c = page_[at];
        size_t end = at + 1;
        if (c == '<') {
            end = pastMarkup(page_, at);
            if (end == std::string::npos)
                end = page_.size();
        } else if (!breaksRun(c)) {
            end = at + letterBytes(page_, at);
        }
        if (end - at_ > room && at > at_) {
            cut = afterElement.at != std::string::npos ? std::move(afterElement)
                  : afterBlank.at != std::string::npos ? std::move(afterBlank)
                                                       : End{at, open};
            break;
        }
        const bool closed = c == '<' && follow(at, end, open);
        at = end;
        if (!std::all_of(open.begin(), open.end(),
                         [](const Open& element) { return isReopenable(element.name); }))
            continue;
        if (closed)
            afterElement = {at, open};
        else if (breaksRun(c))
            afterBlank = {at, open};
    }
    if (!cut)
        cut = End{page_.size(), std::move(open)};
    text.append(page_, at_, cut->at - at_);
    part = shownPageOf(text, longestShownRun, std::string::npos).html;
    at_ = cut->at;
    open_ = std::move(cut->open);
    return true;
}
