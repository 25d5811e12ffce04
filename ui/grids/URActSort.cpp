#include "ui/grids/URActSort.h"

#include "ui/undo_redo/URManager.h"

#include <unordered_map>

std::vector<const TObject*> rowObjectOrder(const TAdvStringGrid& grid) {
    std::vector<const TObject*> order;
    for (int r = grid.FixedRows(); r < grid.RowCount() - 1; ++r)
        order.push_back(grid.Objects(0, r));
    return order;
}

void applyRowObjectOrder(TAdvStringGrid& grid, const std::vector<const TObject*>& order) {
    int first = grid.FixedRows();
    int end = grid.RowCount() - 1;
    std::unordered_map<const TObject*, int> rowOf;
    for (int r = first; r < end; ++r)
        if (const TObject* object = grid.Objects(0, r))
            rowOf[object] = r;
    // The listed objects' rows first, in the list's order; the other data rows after them as they stand.
    std::vector<int> rows;
    std::vector<bool> placed(static_cast<size_t>(end > first ? end - first : 0), false);
    for (const TObject* object : order) {
        auto found = object ? rowOf.find(object) : rowOf.end();
        if (found == rowOf.end() || placed[static_cast<size_t>(found->second - first)])
            continue;
        placed[static_cast<size_t>(found->second - first)] = true;
        rows.push_back(found->second);
    }
    for (int r = first; r < end; ++r)
        if (!placed[static_cast<size_t>(r - first)])
            rows.push_back(r);
    grid.ReorderRows(first, rows);
}

void URActSort::put(const std::vector<const TObject*>& order) {
    replay([&] {
        applyRowObjectOrder(*manager->grid, order);
        manager->refreshRows();
    });
}

std::string URActSort::description() const {
    if (!keptDescription().empty() || !owner)
        return keptDescription();
    auto own = owner->descriptions.find(kind());
    auto fallback = owner->descriptions.find(0);
    const auto& found = own != owner->descriptions.end() ? own : fallback;
    return keepDescription(found == owner->descriptions.end() ? std::string() : found->second.format);
}
