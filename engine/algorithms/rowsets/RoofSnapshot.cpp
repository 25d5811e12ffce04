/*
 * Walks a stack of rows from the given row downwards, copies the roof values of its block and
 * simple rows, and writes them back on request. Each entry holds its row by pointer, so restore()
 * changes the very rows that were read and rebuilds just those whose roof differs by then.
 */
#include "engine/algorithms/rowsets/RoofSnapshot.h"

namespace ZEFA::KBX {

RoofSnapshot::RoofSnapshot(const ZEFA::Ptr<IRow>& row) {
    for (RowImpl* r = ZEFA::fastCast<RowImpl>(row.get()); r; r = r->bottomRowImpl()) {
        Entry entry;
        entry.row = r;
        if (const auto* block = ZEFA::fastCast<const BlockRow>(r)) {
            entry.blockRoof = block->items_in_roof;
            entry.roofBottom = block->roof_bottom;
        } else if (const auto* simple = ZEFA::fastCast<const SimpleRow>(r)) {
            entry.simpleRoof = simple->roof;
        } else {
            // A row of another kind gets no entry, but the walk still goes on to the rows under
            // it.
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

void RoofSnapshot::restore() const {
    for (const Entry& entry : entries_) {
        if (auto* block = ZEFA::fastCast<BlockRow>(entry.row.get())) {
            if (block->items_in_roof == entry.blockRoof && block->roof_bottom == entry.roofBottom)
                continue;
            block->items_in_roof = entry.blockRoof;
            block->roof_bottom = entry.roofBottom;
            // Both roof values have to be back before build(), which lays the row out again.
            block->build();
        } else if (auto* simple = ZEFA::fastCast<SimpleRow>(entry.row.get())) {
            if (simple->roof == entry.simpleRoof)
                continue;
            simple->roof = entry.simpleRoof;
            simple->build();
        }
    }
}

} // namespace ZEFA::KBX
