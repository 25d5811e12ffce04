// The template expander of ReportBase: tags, if-blocks and their conditions.
#include "engine/reports/ReportBase.h"

#include "framework/logging/LogFunctions.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace ZEFA::KBX {

namespace {

constexpr std::string_view ifOpen = "<%if:";
constexpr std::string_view fiTag = "<%fi%>";
constexpr std::string_view elseTag = "<%else%>";

bool startsAt(const std::string& text, size_t at, std::string_view part) {
    return text.compare(at, part.size(), part) == 0;
}

// The operand itself, or the value of the tag between its brackets.
std::string conditionOperand(ReportBase& report, std::string operand) {
    if (operand.size() >= 2 && operand.front() == '[' && operand.back() == ']')
        return report.value(operand.substr(1, operand.size() - 2));
    return operand;
}

} // namespace

// The tags of one template. The walk finds them as it goes; the if-block tags are indexed in one pass
// when the first block is met, with their nesting level, so that the end of any block is found without
// scanning the block again. The level before a byte counts the "<%if:" before it less the "<%fi%>" before
// it; a block whose scan starts at level v ends at the first "<%fi%>" after it that stands at level v,
// and its else-tag is the last "<%else%>" at level v before that.
class ReportBase::TemplateScan {
public:
    explicit TemplateScan(const std::string& text) : text(text) {}

    // The first "<%" at or after `from` whose "%" lies before `to`. HTML templates hold many "<" and
    // few "%", so the scan looks for the "%" and checks the byte before it.
    size_t nextOpen(size_t from, size_t to) const {
        for (size_t at = text.find('%', from + 1); at != std::string::npos && at < to;
             at = text.find('%', at + 1))
            if (text[at - 1] == '<')
                return at - 1;
        return std::string::npos;
    }
    // How many "<%" begin in [from, to) with their "%" before `to`.
    size_t countOpens(size_t from, size_t to) const {
        size_t count = 0;
        for (size_t at = nextOpen(from, to); at != std::string::npos; at = nextOpen(at + 2, to))
            ++count;
        return count;
    }
    // The first "%>" at or after `from` that ends by `to`.
    size_t nextClose(size_t from, size_t to) const {
        const size_t at = text.find("%>", from);
        return at != std::string::npos && at + 2 <= to ? at : std::string::npos;
    }
    // The fi-tag and else-tag of the block whose scan starts at `from`; the fi-tag must end by `to`.
    bool blockEnd(size_t from, size_t to, size_t& fiAt, size_t& elseAt) {
        if (!indexed_)
            indexBlockTags();
        const size_t before =
            static_cast<size_t>(std::lower_bound(events_.begin(), events_.end(), from) - events_.begin());
        const int64_t level = before < levels_.size() ? levels_[before] : finalLevel_;
        auto fi = std::lower_bound(fis_.begin(), fis_.end(), Mark{level, from});
        if (fi == fis_.end() || fi->level != level || fi->at + fiTag.size() > to)
            return false;
        fiAt = fi->at;
        elseAt = std::string::npos;
        auto next = std::lower_bound(elses_.begin(), elses_.end(), Mark{level, fiAt});
        if (next != elses_.begin()) {
            const Mark& last = *(next - 1);
            if (last.level == level && last.at >= from)
                elseAt = last.at;
        }
        return true;
    }

    const std::string& text;

private:
    struct Mark {
        int64_t level;
        size_t at;
        bool operator<(const Mark& other) const {
            return level != other.level ? level < other.level : at < other.at;
        }
    };

    void indexBlockTags() {
        indexed_ = true;
        int64_t level = 0;
        for (size_t at = nextOpen(0, text.size()); at != std::string::npos;
             at = nextOpen(at + 2, text.size())) {
            if (startsAt(text, at, ifOpen)) {
                events_.push_back(at);
                levels_.push_back(level++);
            } else if (startsAt(text, at, fiTag)) {
                events_.push_back(at);
                levels_.push_back(level);
                fis_.push_back({level--, at});
            } else if (startsAt(text, at, elseTag)) {
                elses_.push_back({level, at});
            }
        }
        finalLevel_ = level;
        std::sort(fis_.begin(), fis_.end());
        std::sort(elses_.begin(), elses_.end());
    }

    bool indexed_ = false;
    // The if- and fi-tags in text order, each with the level before it.
    std::vector<size_t> events_;
    std::vector<int64_t> levels_;
    int64_t finalLevel_ = 0;
    // Fi- and else-tags by level, then position.
    std::vector<Mark> fis_;
    std::vector<Mark> elses_;
};

std::string ReportBase::expand(const std::string& text) {
    TemplateScan scan(text);
    std::string result;
    result.reserve(text.size());
    expandPart(scan, 0, text.size(), 0, result);
    return result;
}

void ReportBase::expandPart(TemplateScan& scan, size_t from, size_t to, int depth, std::string& out) {
    const std::string& text = scan.text;
    const double share = 1.0 / static_cast<double>(1 + scan.countOpens(from + 1, to));
    size_t p = from;
    size_t o = scan.nextOpen(from, to);
    while (o != std::string::npos) {
        out.append(text, p, o - p);
        const size_t c = scan.nextClose(o + 2, to);
        if (c == std::string::npos)
            return;
        const std::string tag = text.substr(o + 2, c - o - 2);
        startProc("Key_" + tag, share);
        if (tag == "fi") {
            p = c + 2;
        } else if (tag.compare(0, 3, "if:") == 0) {
            p = expandBlock(scan, o + 2, c, to, depth, out);
        } else {
            out += value(tag);
            p = c + 2;
        }
        o = scan.nextOpen(p, to);
        finishProc();
    }
    out.append(text, p, to - p);
}

size_t ReportBase::expandBlock(TemplateScan& scan, size_t start, size_t end, size_t to, int depth,
                               std::string& out) {
    size_t fiAt = 0;
    size_t elseAt = 0;
    if (!scan.blockEnd(end + 2, to, fiAt, elseAt))
        return end + 2;
    const size_t after = fiAt + fiTag.size();
    if (depth >= maxIfNesting) {
        logError(this, "Report_IfNesting",
                 "The report template nests if-blocks deeper than %d levels; the deeper blocks are left out.",
                 maxIfNesting);
        out += "[if-blocks nested too deep]";
        return after;
    }
    const std::string condition = scan.text.substr(start + 3, end - start - 3);
    size_t partBegin = end + 2;
    size_t partEnd = elseAt == std::string::npos ? fiAt : elseAt;
    if (!evalCondition(condition)) {
        partBegin = elseAt == std::string::npos ? fiAt : elseAt + elseTag.size();
        partEnd = fiAt;
    }
    if (partBegin < partEnd)
        expandPart(scan, partBegin, partEnd, depth + 1, out);
    return after;
}

std::string ReportBase::expandIfBlock(const std::string& text, size_t start, size_t& end) {
    TemplateScan scan(text);
    std::string result;
    end = expandBlock(scan, start, end, text.size(), 0, result);
    return result;
}

bool ReportBase::evalCondition(const std::string& condition) {
    const size_t op = condition.find_first_of("=!<>");
    if (op == std::string::npos)
        return false;
    const std::string left = conditionOperand(*this, condition.substr(0, op));
    const std::string right = conditionOperand(*this, condition.substr(op + 1));
    switch (condition[op]) {
    case '=':
        return left == right;
    case '!':
        return left != right;
    case '<':
        return readInteger(left) < readInteger(right);
    default:
        return readInteger(left) > readInteger(right);
    }
}

int32_t ReportBase::readInteger(std::string_view text) {
    size_t i = 0;
    // The blanks of isspace in the "C" locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t magnitude = 0;
    const int64_t limit = static_cast<int64_t>(INT32_MAX) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (magnitude < limit)
            magnitude = magnitude * 10 + (text[i] - '0');
    if (negative)
        return static_cast<int32_t>(-std::min(magnitude, limit));
    return static_cast<int32_t>(std::min(magnitude, limit - 1));
}

} // namespace ZEFA::KBX
