/*
 * Splits imported rows in two passes, and all the work happens in the constructor. The first pass
 * goes down the rows and puts each into `plainRows` or, through `readMember`, into its group;
 * `settleSets` then works out and checks the numbers of sets, which needs the groups complete
 * because a later row may be the one that tells them. `byNumber_` and the temporary `given` list
 * run alongside `groups`. The first `refuse` stops both passes, so `groups` and `plainRows` are
 * whole only while `fault` is empty.
 */
#include "ui/grids/items/ItemGroupImport.h"

#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/platform/TAdvStringGrid.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace {

// Null means the row has no such column; a column present with an empty text still gives a
// pointer. The pointer looks into the row's own map and lives no longer than the row.
const std::string* textOf(const GridMng::ImportedRow& row, int col) {
    auto found = row.find(col);
    return found == row.end() ? nullptr : &found->second;
}

// A whole number as the column's check read it.
uint32_t numberOf(const std::string& text) {
    double value = 0;
    TAdvStringGrid::ReadNumber(text, true, value);
    // Clamped before the cast, as casting a double outside the range of `uint32_t` is undefined:
    // -3 becomes 0.
    return static_cast<uint32_t>(std::clamp<double>(value, 0, std::numeric_limits<uint32_t>::max()));
}

// Keeps an absent column apart from a 0: a missing quantity is not compared at all, while a
// quantity of 0 must match the sets.
std::optional<uint32_t> numberIn(const GridMng::ImportedRow& row, int col) {
    const std::string* text = textOf(row, col);
    return text ? std::optional<uint32_t>(numberOf(*text)) : std::nullopt;
}

std::string groupName(int16_t number) {
    return "group " + std::to_string(number);
}

} // namespace

// What a group's rows have told so far.
struct ItemGroupImport::Given {
    // Flags rather than a comparison with the defaults, since a row may truly give kind 0 or 1
    // set, the very values `ImportedGroup` starts with.
    bool name = false;
    bool kind = false;
    bool sets = false;
};

ItemGroupImport::ItemGroupImport(const std::vector<GridMng::ImportedRow>& rows) {
    std::vector<Given> given;
    for (size_t row = 0; row < rows.size() && fault.empty(); ++row) {
        const GridMng::ImportedRow& values = rows[row];
        if (textOf(values, igxNumber)) {
            readMember(row, values, given);
            continue;
        }
        for (int col : {igxName, igxKind, igxPerSet, igxSets})
            if (textOf(values, col)) {
                refuse(row, col, "a group's value without the group's number (G-Ident)");
                break;
            }
        plainRows.push_back(row);
    }
    if (fault.empty())
        settleSets(rows, given);
}

// Keeps the first fault only; later calls change nothing.
bool ItemGroupImport::refuse(size_t row, int col, std::string reason) {
    if (fault.empty()) {
        fault = std::move(reason);
        faultRow = row;
        faultCol = col;
    }
    return false;
}

void ItemGroupImport::readMember(size_t row, const GridMng::ImportedRow& values, std::vector<Given>& given) {
    // The dereference relies on the constructor having found `igxNumber` in this row.
    const auto number = static_cast<int16_t>(numberOf(*textOf(values, igxNumber)));
    // The size before the append is the index a new group will get; for a known number `emplace`
    // leaves the stored index alone.
    const auto [found, fresh] = byNumber_.emplace(number, groups.size());
    const size_t at = found->second;
    if (fresh) {
        groups.emplace_back();
        groups.back().number = number;
        given.emplace_back();
    }
    // Taken only after the appends above, which may move the elements of both vectors.
    ImportedGroup& group = groups[at];
    Given& told = given[at];
    const std::optional<uint32_t> perSet = numberIn(values, igxPerSet);
    // A 0 is refused here because `settleSets` divides by this count.
    if (!perSet || *perSet == 0) {
        refuse(row, igxPerSet,
               "a member of " + groupName(number) + " without its count per set (I-Quantity)");
        return;
    }
    if (const std::string* name = textOf(values, igxName)) {
        if (told.name && *name != group.name) {
            refuse(row, igxName, groupName(number) + " is named \"" + group.name + "\" in an earlier row");
            return;
        }
        group.name = *name;
        told.name = true;
    }
    if (const std::optional<uint32_t> kind = numberIn(values, igxKind)) {
        if (told.kind && static_cast<int16_t>(*kind) != group.kind) {
            refuse(row, igxKind,
                   groupName(number) + " is of kind " + std::to_string(group.kind) + " in an earlier row");
            return;
        }
        group.kind = static_cast<int16_t>(*kind);
        told.kind = true;
    }
    if (const std::optional<uint32_t> sets = numberIn(values, igxSets)) {
        if (told.sets && *sets != group.sets) {
            refuse(row, igxSets,
                   groupName(number) + " has " + std::to_string(group.sets) + " sets in an earlier row");
            return;
        }
        group.sets = *sets;
        told.sets = true;
    }
    // `members` and `perSet` grow together, so one index serves both; a refused row returns
    // earlier and enters neither.
    group.members.push_back(row);
    group.perSet.push_back(*perSet);
}

void ItemGroupImport::settleSets(const std::vector<GridMng::ImportedRow>& rows, std::vector<Given>& given) {
    for (size_t g = 0; g < groups.size(); ++g) {
        ImportedGroup& group = groups[g];
        // Without a number of sets the members' quantities tell it (as every export before gave them).
        for (size_t m = 0; m < group.members.size(); ++m) {
            const size_t row = group.members[m];
            const uint32_t perSet = group.perSet[m];
            const std::optional<uint32_t> quantity = numberIn(rows[row], igcQuantity);
            if (quantity && !given[g].sets) {
                // The first member with a quantity settles the sets: 12 pieces at 3 per set make 4
                // sets, while 10 at 4 per set leave a remainder and are refused.
                if (*quantity % perSet != 0) {
                    refuse(row, igcQuantity,
                           "the quantity " + std::to_string(*quantity) + " is no whole number of sets of " +
                               std::to_string(perSet) + " of " + groupName(group.number));
                    return;
                }
                group.sets = *quantity / perSet;
                given[g].sets = true;
            }
            // Multiplied in 64 bits, as 65536 times 65536 would wrap to 0 in 32. With 4 sets, a
            // later member of 2 per set must have a quantity of 8.
            if (quantity && static_cast<uint64_t>(perSet) * group.sets != *quantity) {
                refuse(row, igcQuantity,
                       "the quantity " + std::to_string(*quantity) + " is not the count per set, " +
                           std::to_string(perSet) + ", times the " + std::to_string(group.sets) +
                           " sets of " + groupName(group.number));
                return;
            }
            // The count per set has 16 bits, and the pieces of all sets 32.
            uint64_t largest = maxPerSetCount;
            // Zero sets would divide by zero and leave only the 16-bit bound. With 100000 sets the
            // 32-bit bound is 4294967295 / 100000 = 42949 per set.
            if (group.sets > 0)
                largest = std::min<uint64_t>(largest, std::numeric_limits<uint32_t>::max() / group.sets);
            if (perSet > largest) {
                refuse(row, igxPerSet,
                       "the count per set " + std::to_string(perSet) + " is above " +
                           std::to_string(largest) + ", the most for the " + std::to_string(group.sets) +
                           " sets of " + groupName(group.number));
                return;
            }
        }
    }
}
