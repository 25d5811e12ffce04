/*
 * Works out which place each data row came from in a sort and applies that mapping to the grid,
 * forwards for redo and backwards for undo. The row objects serve just to match the two orders;
 * what is kept are plain numbers counted from the first data row.
 */
#include "ui/grids/URActSort.h"

#include <unordered_map>

std::vector<const TObject*> rowObjectOrder(const TAdvStringGrid& grid) {
    std::vector<const TObject*> order;
    // The last row is left out, as it is no data row.
    for (int r = grid.FixedRows(); r < grid.RowCount() - 1; ++r)
        order.push_back(grid.Objects(0, r));
    return order;
}

std::vector<int> sortedPlaces(const std::vector<const TObject*>& before,
                              const std::vector<const TObject*>& after) {
    std::unordered_map<const TObject*, int> placeOf;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i])
            placeOf.emplace(before[i], static_cast<int>(i));
    std::vector<int> places(after.size(), -1);
    std::vector<bool> taken(after.size(), false);
    for (size_t i = 0; i < after.size(); ++i) {
        auto found = after[i] ? placeOf.find(after[i]) : placeOf.end();
        if (found != placeOf.end() && static_cast<size_t>(found->second) < taken.size() &&
            !taken[static_cast<size_t>(found->second)]) {
            places[i] = found->second;
            taken[static_cast<size_t>(found->second)] = true;
        }
    }
    // Unmatched rows take the lowest free places: before A, B, C and after C, X, A gives 2, -1, 0,
    // and X then gets 1.
    size_t free = 0;
    for (int& place : places) {
        if (place >= 0)
            continue;
        while (taken[free])
            ++free;
        place = static_cast<int>(free);
        taken[free] = true;
    }
    return places;
}

void URActSort::put(bool sorted) {
    replay([&] {
        TAdvStringGrid& grid = *manager->grid;
        const int first = grid.FixedRows();
        if (grid.RowCount() - 1 - first != static_cast<int>(places.size()))
            return;
        // Entry i names the current row that goes to place i. Places 2, 0, 1 are used as they
        // stand for redo and inverted to 1, 2, 0 for undo.
        std::vector<int> rows(places.size());
        for (size_t i = 0; i < places.size(); ++i)
            if (sorted)
                rows[i] = first + places[i];
            else
                rows[static_cast<size_t>(places[i])] = first + static_cast<int>(i);
        grid.ReorderRows(first, rows);
        manager->refreshRows();
    });
}

std::string URActSort::description() const {
    return describe("Sort %s by %s", title().c_str(), manager->columnTitle(col).c_str());
}
