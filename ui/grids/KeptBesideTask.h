#pragma once
// What the task tables show that no task holds: the items table's groups without members, the ticks
// of check boxes that rows hide (an item's kind or a column's switch hides a box; storing reads nothing
// from a hidden box, and a kind given to a row clears the boxes it hides), and the texts of cells
// marked for a value the task does not take (which Save waits for). Whatever refills the tables from a
// task (an import, a restore, their undo and redo) keeps it beside the task and puts it back, so that a
// refill takes nothing from what the user set.

#include "ui/grids/items/EmptyItemGroup.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A table's ticked hidden boxes as (data row, column), the data rows counted without the nodes (an items
// table's group rows).
using HiddenTicks = std::vector<std::pair<int, int>>;

// A marked cell's text by (real row, column).
using RefusedCells = std::map<std::pair<int, int>, std::string>;

struct KeptBesideTask {
    EmptyItemGroups emptyGroups;
    // By table: its manager's language key.
    std::map<std::string, HiddenTicks> hiddenTicks;
    std::map<std::string, RefusedCells> refusedCells;

    // Drops what is kept of a table that a read replaces.
    void forget(const std::string& table) {
        hiddenTicks.erase(table);
        refusedCells.erase(table);
    }
};
