// The variable tables of ReportBase: the value of a tag and the catalogue.
#include "engine/reports/ReportBase.h"

#include <array>
#include <cstring>

namespace ZEFA::KBX {

namespace {

// Whether the variable answers the tag: one listed only never does.
bool matches(const ReportVariable& variable, const std::string& tag) {
    // An alias has no reader of its own but still matches, since its value comes from the variable
    // it stands for.
    if (!variable.read && variable.aliasOf.empty())
        return false;
    const size_t n = variable.name.size();
    // A formatted name need only begin the tag: "mass:g kg" matches "mass". Shorter tags are
    // refused here, before memcmp would read past their end.
    if (variable.kind == VariableKind::text ? tag.size() != n : tag.size() < n)
        return false;
    return std::memcmp(tag.data(), variable.name.data(), n) == 0;
}

// The variable of the table that an alias stands for.
const ReportVariable* aliasTarget(const VariableTable& table, std::string_view name) {
    // Only the one table is searched, so an alias and its target must stand in the same table.
    for (const ReportVariable& variable : table.variables)
        if (variable.name == name)
            return &variable;
    return nullptr;
}

// Joins several lambdas into one visitor; std::visit then picks the lambda by the type of the
// value held.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Spelled out for compilers without aggregate deduction (clang before 17, used for fuzzing).
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

std::string ReportBase::value(const std::string& tag) {
    const ReportVariable* found = nullptr;
    const VariableTable* foundIn = nullptr;
    for (const VariableTable* table = &variableTable(); table; table = table->base) {
        // Ends the walk rather than skipping one table, so a table that is not ready also silences
        // its bases. Matches already found in derived tables stay.
        if (table->ready && !table->ready(*this))
            break;
        // The longest matching name wins: with formatted names "a" and "ab", the tag "ab+1" gives
        // "ab". At equal length the first match stays, so a derived table overrides its base.
        for (const ReportVariable& variable : table->variables)
            if ((!found || variable.name.size() > found->name.size()) && matches(variable, tag)) {
                found = &variable;
                foundIn = table;
            }
    }
    // An alias is followed once. From here on the target's name and reader count, and a target
    // without a reader gives an empty text.
    if (found && !found->aliasOf.empty())
        found = aliasTarget(*foundIn, found->aliasOf);
    if (!found || !found->read)
        return std::string();
    const std::string name(found->name);
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](std::string text) { return text; },
                          [&](int32_t number) { return formatLong(tag, name, number); },
                          [&](double number) { return formatDouble(tag, name, number); },
                          [&](ZEFA::DateTime time) { return formatDate(tag, name, time); },
                      },
                      found->read(*this, tag));
}

const ReportVariable* ReportBase::listedVariable(uint32_t index) const {
    // The chain of tables from the lowest base up.
    std::array<const VariableTable*, 4> chain{};
    size_t depth = 0;
    // The ready tests are not asked, so the catalogue is the same whether or not a vehicle is set.
    for (const VariableTable* table = &variableTable(); table && depth < chain.size(); table = table->base)
        chain[depth++] = table;
    // Only variables with help use up the index. In the vehicles table "mass" has none, so 6 is
    // "height" and 7 is "tonnage".
    while (depth > 0)
        for (const ReportVariable& variable : chain[--depth]->variables)
            if (variable.help && index-- == 0)
                return &variable;
    return nullptr;
}

// Counts by the same test of `help` as listedVariable; the vehicles table gives 8, so its valid
// indexes are 0 to 7.
uint32_t ReportBase::variableCount() const {
    uint32_t count = 0;
    for (const VariableTable* table = &variableTable(); table; table = table->base)
        for (const ReportVariable& variable : table->variables)
            count += variable.help ? 1 : 0;
    return count;
}

std::string ReportBase::variableName(uint32_t index) const {
    const ReportVariable* variable = listedVariable(index);
    return variable ? std::string(variable->name) : std::string();
}

std::string ReportBase::variableHelp(uint32_t index) const {
    const ReportVariable* variable = listedVariable(index);
    return variable ? std::string(variable->help) : std::string();
}

} // namespace ZEFA::KBX
