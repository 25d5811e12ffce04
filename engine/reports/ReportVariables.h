#pragma once
// The variables of a report, declared once per class in a table: each variable's name, how its tag is
// matched, how its value is read and its help text. ReportBase makes the catalogue (count, names,
// helps) and the value of a tag from the table.

#include "framework/util/DateTime.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ZEFA::KBX {

class ReportBase;

// How a variable's tag is matched.
enum class VariableKind : uint8_t {
    // The tag is the name.
    text,
    // The tag is the name followed by a format or an operation (ReportBase::formatLong and the like).
    formatted,
};

// What a variable's reader gives: nothing (""), a finished text, or a value that the format following
// the name in the tag prints (formatLong, formatDouble, formatDate).
using VariableValue = std::variant<std::monostate, std::string, int32_t, double, ZEFA::DateTime>;

using VariableReader = VariableValue (*)(ReportBase& report, const std::string& tag);
using ReadyTest = bool (*)(ReportBase& report);

struct ReportVariable {
    std::string_view name;
    VariableKind kind;
    // Null: listed but never answered.
    VariableReader read;
    // Null: answered but not listed in the catalogue.
    const char* help;
    // For another spelling of a variable's name, of the same length: the variable it stands for, whose
    // value it gives, printed as that variable's.
    std::string_view aliasOf = {};
};

// One class's variables; a derived class's table reaches its base's table, which is listed first.
struct VariableTable {
    std::span<const ReportVariable> variables;
    // Null: the table always answers; else while false, neither it nor the tables below answer.
    ReadyTest ready = nullptr;
    const VariableTable* base = nullptr;
};

// A reader of a variable of report class R from a lambda taking (R&) or (R&, tag).
template <class R, class F> VariableValue readVariable(ReportBase& report, const std::string& tag) {
    R& typed = static_cast<R&>(report);
    if constexpr (std::is_invocable_v<F, R&, const std::string&>)
        return VariableValue(F{}(typed, tag));
    else
        return VariableValue(F{}(typed));
}
template <class R, class F> constexpr VariableReader variableReader(F) {
    return &readVariable<R, F>;
}

// The ready test of a table of report class R from a lambda taking (R&).
template <class R, class F> bool testReady(ReportBase& report) {
    return F{}(static_cast<R&>(report));
}
template <class R, class F> constexpr ReadyTest readyTest(F) {
    return &testReady<R, F>;
}

} // namespace ZEFA::KBX
