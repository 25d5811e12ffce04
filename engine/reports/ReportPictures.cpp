/*
 * Edits report pages as plain text, without an HTML parser: a tag runs from "<img" or "<IMG" to
 * the next ">", and an attribute is the first "name=" found in it. Two passes rewrite tags, one
 * putting in the sources a callback answers, the other fitting sizes to what a callback reports as
 * drawn. Both copy the input piece by piece and keep one offset for how far they have got. The
 * fitting acts on "kbx:" links alone, so it has to see a tag before its source is replaced by
 * another kind.
 */
#include "engine/reports/ReportPictures.h"

#include "engine/reports/ReportBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace ZEFA::KBX {

namespace {

bool isTagBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isTagDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `key` in the tag: at least `minAfter` characters after the key, the first of them the
// delimiter, and its next occurrence inside the tag.
bool tagValue(std::string_view tag, std::string_view key, size_t minAfter, std::string_view& value) {
    const size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return false;
    const size_t open = at + key.size();
    // The count runs to the end of the tag, not of the value: width="80" at the very end leaves
    // four characters after the key and just meets a minimum of 4. The minimum must be at least 1,
    // as it also keeps tag[open] in range.
    if (tag.size() - open < minAfter)
        return false;
    const size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos)
        return false;
    // The view points into the caller's tag and is set on success alone, so a failed read leaves
    // `value` as it was.
    value = tag.substr(open + 1, close - open - 1);
    return true;
}

// Collects the tags opened by `opener`: tag text start to the position of its ">".
void collectImageTags(const std::string& text, const char* opener, std::map<size_t, size_t>& tags) {
    size_t p = text.find(opener);
    while (p != std::string::npos) {
        // Both openers are four characters long, so the key is the place right behind them. Keying
        // by position lets one call per spelling fill the same map, which then iterates in text
        // order.
        const size_t start = p + 4;
        const size_t end = text.find('>', start);
        if (end == std::string::npos)
            return;
        tags[start] = end;
        p = text.find(opener, end);
    }
}

// Where the value of a tag's "name=" attribute lies, read as the tags are read for their pictures: the
// first occurrence, the character after "=" the delimiter, the value up to its next occurrence.
bool attributeValue(std::string_view tag, std::string_view name, size_t& from, size_t& to) {
    const size_t at = tag.find(name);
    if (at == std::string_view::npos || at + name.size() >= tag.size())
        return false;
    // Offsets count from the start of `tag`; `to` is the closing delimiter itself, outside the
    // value. Both mean something only when the result is true.
    from = at + name.size() + 1;
    to = tag.find(tag[at + name.size()], from);
    return to != std::string_view::npos;
}

// The next "<img" or "<IMG" from `at`.
size_t nextImageTag(const std::string& page, size_t at) {
    // npos is the largest size_t, so the minimum picks the spelling that is found and gives npos
    // only when neither is.
    return std::min(page.find("<img", at), page.find("<IMG", at));
}

} // namespace

// Marks out the number by hand and leaves the conversion to from_chars, which neither skips blanks
// nor takes a leading plus. Text behind the number is ignored: " +1.5e2px" gives 150.
double readTagNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isTagBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t first = i;
    size_t digits = 0;
    for (; i < text.size() && isTagDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isTagDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0.0;
    bool smallExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        bool exponentNegative = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            exponentNegative = text[e++] == '-';
        // An exponent counts only with a digit in it: "2e" and "2e+" stay 2, because `i` moves
        // past the "e" only here.
        if (e < text.size() && isTagDigit(text[e])) {
            while (e < text.size() && isTagDigit(text[e]))
                ++e;
            i = e;
            smallExponent = exponentNegative;
        }
    }
    double value = 0.0;
    const auto read =
        std::from_chars(text.data() + first, text.data() + i, value, std::chars_format::general);
    // from_chars leaves `value` untouched when the number is out of range, so the sign of the
    // exponent decides: "1e400" gives the largest double, "1e-400" gives 0.
    if (read.ec == std::errc::result_out_of_range)
        value = smallExponent ? 0.0 : std::numeric_limits<double>::max();
    else if (read.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

// An attribute that tagValue cannot read keeps its ImageTag default: src="a.png" width="80" gives
// width 80, height 0 and scale 1.
ImageTag readImageTag(std::string_view tag) {
    ImageTag out;
    std::string_view value;
    if (tagValue(tag, "src=", 3, value))
        out.source = std::string(value);
    if (tagValue(tag, "width=", 4, value))
        out.width = ReportBase::readInteger(value);
    if (tagValue(tag, "height=", 4, value))
        out.height = ReportBase::readInteger(value);
    if (tagValue(tag, "scale=", 4, value))
        out.scale = readTagNumber(value);
    // Text that is no number reads as 0 too and so ends up as 1; a negative scale passes
    // unchanged.
    if (out.scale == 0.0)
        out.scale = 1.0;
    return out;
}

std::string replaceImageSources(const std::string& text,
                                const std::function<std::string(const std::string& tag)>& request,
                                const std::function<void(double)>& progress) {
    std::map<size_t, size_t> tags;
    collectImageTags(text, "<img", tags);
    collectImageTags(text, "<IMG", tags);
    progress(0.1);

    std::string out;
    out.reserve(text.size());
    // `out` holds the result for the input up to this offset; everything from here on is still to
    // be copied.
    size_t copied = 0;
    size_t handled = 0;
    const double count = static_cast<double>(tags.size());
    for (const auto& [start, end] : tags) {
        // A tag that begins inside text already copied (an "<IMG" inside an "<img" tag) is passed over.
        if (start >= copied) {
            size_t src = text.find("src=", start);
            size_t close = std::string::npos;
            // The source counts only when its delimiters both lie inside the tag.
            if (src != std::string::npos && src + 4 < end) {
                close = text.find(text[src + 4], src + 5);
                if (close != std::string::npos && close >= end)
                    close = std::string::npos;
            } else {
                src = std::string::npos;
            }
            // Asked even for a tag without a usable source; the answer is then dropped and the tag
            // copied as it stands.
            const std::string answer = request(text.substr(start, end - start));
            if (!answer.empty() && src != std::string::npos && close != std::string::npos) {
                // The copy includes the opening delimiter, and `copied` stops at the closing one,
                // which the next copy brings in. In <img src="a"> the source starts at 10 and
                // closes at 11: characters 0 to 9 are copied, the answer follows, and copying
                // resumes at 11.
                out.append(text, copied, src + 5 - copied);
                out += answer;
                copied = close;
            } else {
                out.append(text, copied, end - copied);
                copied = end;
            }
        }
        // Passed-over tags count too, so the share still climbs to 1: three tags report 0.4, 0.7
        // and 1. Without tags the loop does not run, nothing is divided by a zero count and 0.1
        // stays the last report.
        ++handled;
        progress(static_cast<double>(handled) * 0.9 / count + 0.1);
    }
    out.append(text, copied, std::string::npos);
    return out;
}

namespace {

// The settings of a "kbx:" link, each in brackets, the link's white space dropped.
std::string bracketedSettings(const std::string& full) {
    std::string name;
    name.reserve(full.size() + 16);
    // Starts behind the "kbx:" prefix, which the caller has checked: "kbx:a=1 b=2" becomes
    // "[a=1][b=2]".
    size_t i = 4;
    while (i < full.size()) {
        while (i < full.size() && (full[i] == ' ' || full[i] == '\t' || full[i] == '\n'))
            ++i;
        // Blanks at the end of the link would otherwise add an empty "[]".
        if (i == full.size())
            break;
        name += '[';
        while (i < full.size() && full[i] != ' ' && full[i] != '\t' && full[i] != '\n')
            name += full[i++];
        name += ']';
    }
    return name;
}

} // namespace

std::string fitPictureTags(const std::string& page,
                           const std::function<std::pair<int, int>(const std::string& source)>& drawn) {
    std::string out;
    size_t done = 0;
    for (size_t at = nextImageTag(page, 0); at != std::string::npos; at = nextImageTag(page, at + 1)) {
        const size_t end = page.find('>', at);
        if (end == std::string::npos)
            break;
        const std::string_view tag(page.data() + at, end - at);
        const ImageTag image = readImageTag(tag.substr(4));
        if (!isReportPictureSource(image.source) || image.width <= 0 || image.height <= 0)
            continue;
        const auto [drawnWidth, drawnHeight] = drawn(image.source);
        size_t widthFrom = 0, widthTo = 0, heightFrom = 0, heightTo = 0;
        if (drawnWidth <= 0 || drawnHeight <= 0 || !attributeValue(tag, "width=", widthFrom, widthTo) ||
            !attributeValue(tag, "height=", heightFrom, heightTo))
            continue;
        // The smaller ratio makes both sides fit: a scene of 800 x 400 in a tag of 400 x 300 gives
        // min(0.5, 0.75) = 0.5, so 400 x 200. The casts keep the division from dropping the
        // fraction.
        const double scale = std::min(static_cast<double>(image.width) / drawnWidth,
                                      static_cast<double>(image.height) / drawnHeight);
        // A thin scene could round to nothing: 1000 x 1 in 100 x 100 scales by 0.1, and the height
        // of 0.1 would become 0 without the lower bound of 1.
        const std::string width = std::to_string(std::max(1L, std::lround(drawnWidth * scale)));
        const std::string height = std::to_string(std::max(1L, std::lround(drawnHeight * scale)));
        // The two values replaced in the order they stand in the tag.
        const bool widthFirst = widthFrom < heightFrom;
        const std::pair<size_t, size_t> first =
            widthFirst ? std::pair{widthFrom, widthTo} : std::pair{heightFrom, heightTo};
        const std::pair<size_t, size_t> second =
            widthFirst ? std::pair{heightFrom, heightTo} : std::pair{widthFrom, widthTo};
        // Attribute offsets are relative to the tag, so `at` turns them into page offsets. The
        // text between the two values, delimiters included, is copied as it is.
        out.append(page, done, at + first.first - done);
        out += widthFirst ? width : height;
        out.append(page, at + first.second, second.first - first.second);
        out += widthFirst ? height : width;
        done = at + second.second;
    }
    // A rewritten tag moves `done` above 0, so 0 means that no tag changed and `out` is still
    // empty.
    if (done == 0)
        return page;
    out.append(page, done, std::string::npos);
    return out;
}

std::string makeReportImageName(const std::string& source, const StepStyle& style, int width, int height) {
    // With 32-bit integers the longer form needs at most 83 characters and the terminator, so it
    // is never cut short.
    char suffix[96];
    if (width == 0 && height == 0)
        std::snprintf(suffix, sizeof suffix, " sstyle.lev=%d sstyle.dir=%d", static_cast<int>(style.level),
                      static_cast<int>(style.dir));
    else
        std::snprintf(suffix, sizeof suffix, " sstyle.lev=%d sstyle.dir=%d width=%d height=%d",
                      static_cast<int>(style.level), static_cast<int>(style.dir), width, height);
    std::string full = source + suffix;
    std::string name;
    // The suffix starts with a blank, so for a link its parts become settings of their own:
    // "kbx:top" with level 0, direction 0 and no size gives "[top][sstyle.lev=0][sstyle.dir=0]".
    // The character replacement below runs on both forms.
    if (!isReportPictureSource(full))
        name = std::move(full);
    else
        name = bracketedSettings(full);
    // Names become file names beside a saved report: no folder separators or other characters that file
    // names cannot hold.
    for (char& c : name)
        switch (c) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '<':
        case '>':
        case '"':
        case '\'':
        case '|':
            c = '_';
            break;
        default:
            break;
        }
    return name;
}

} // namespace ZEFA::KBX
