// The template expander of ReportBase: tags, if-blocks and their conditions.
#include "engine/reports/ReportBase.h"

#include <algorithm>
#include <climits>

namespace ZEFA::KBX {

namespace {

constexpr std::string_view tagClose = "%>";
constexpr std::string_view ifOpen = "<%if:";
constexpr std::string_view fiTag = "<%fi%>";
constexpr std::string_view elseTag = "<%else%>";

bool startsAt(const std::string& text, size_t at, std::string_view part) {
    return text.compare(at, part.size(), part) == 0;
}

// The first "<%" at or after `from`. HTML templates hold many "<" and few "%", so the scan looks for
// the "%" and checks the byte before it.
size_t findTagOpen(const std::string& text, size_t from) {
    for (size_t at = text.find('%', from + 1); at != std::string::npos; at = text.find('%', at + 1))
        if (text[at - 1] == '<')
            return at - 1;
    return std::string::npos;
}

// The operand itself, or the value of the tag between its brackets.
std::string conditionOperand(ReportBase& report, std::string operand) {
    if (operand.size() >= 2 && operand.front() == '[' && operand.back() == ']')
        return report.value(operand.substr(1, operand.size() - 2));
    return operand;
}

} // namespace

std::string ReportBase::expand(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    size_t n = 1;
    for (size_t at = findTagOpen(text, 1); at != std::string::npos; at = findTagOpen(text, at + 2))
        ++n;
    const double share = 1.0 / static_cast<double>(n);

    size_t p = 0;
    size_t o = findTagOpen(text, 0);
    while (o != std::string::npos) {
        result.append(text, p, o - p);
        const size_t c = text.find(tagClose, o + 2);
        if (c == std::string::npos)
            return result;
        const std::string tag = text.substr(o + 2, c - o - 2);
        startProc("Key_" + tag, share);
        if (tag == "fi") {
            p = c + 2;
        } else if (tag.compare(0, 3, "if:") == 0) {
            size_t end = c;
            result += expandIfBlock(text, o + 2, end);
            p = end;
        } else {
            result += value(tag);
            p = c + 2;
        }
        o = findTagOpen(text, p);
        finishProc();
    }
    result.append(text, p, std::string::npos);
    return result;
}

std::string ReportBase::expandIfBlock(const std::string& text, size_t start, size_t& end) {
    const std::string condition = text.substr(start + 3, end - start - 3);
    int depth = 0;
    size_t elseAt = std::string::npos;
    size_t fiAt = std::string::npos;
    for (size_t i = findTagOpen(text, end + 2); i != std::string::npos; i = findTagOpen(text, i + 2)) {
        if (startsAt(text, i, ifOpen)) {
            ++depth;
        } else if (startsAt(text, i, fiTag)) {
            if (depth == 0) {
                fiAt = i;
                break;
            }
            --depth;
        } else if (depth == 0 && startsAt(text, i, elseTag)) {
            elseAt = i;
        }
    }
    if (fiAt == std::string::npos) {
        end += 2;
        return std::string();
    }
    const size_t thenBegin = end + 2;
    const size_t thenEnd = elseAt == std::string::npos ? fiAt : elseAt;
    std::string chosen;
    end = fiAt + fiTag.size();
    if (evalCondition(condition))
        chosen = text.substr(thenBegin, thenEnd - thenBegin);
    else if (elseAt != std::string::npos)
        chosen = text.substr(elseAt + elseTag.size(), fiAt - elseAt - elseTag.size());
    return chosen.empty() ? std::string() : expand(chosen);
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
