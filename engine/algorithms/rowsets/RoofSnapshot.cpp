#include "engine/algorithms/rowsets/RoofSnapshot.h"

namespace ZEFA::KBX {

RoofSnapshot::RoofSnapshot(const ZEFA::Ptr<IRow>& row) {
    for (RowImpl* r = dynamic_cast<RowImpl*>(row.get()); r; r = r->bottomRowImpl()) {
        Entry entry;
        entry.row = r;
        if (const auto* block = dynamic_cast<const BlockRow*>(r)) {
            entry.blockRoof = block->items_in_roof;
            entry.roofBottom = block->roof_bottom;
        } else if (const auto* simple = dynamic_cast<const SimpleRow*>(r)) {
            entry.simpleRoof = simple->roof;
        } else {
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

void RoofSnapshot::restore() const {
    for (const Entry& entry : entries_) {
        if (auto* block = dynamic_cast<BlockRow*>(entry.row.get())) {
            if (block->items_in_roof == entry.blockRoof && block->roof_bottom == entry.roofBottom)
                continue;
            block->items_in_roof = entry.blockRoof;
            block->roof_bottom = entry.roofBottom;
            block->build();
        } else if (auto* simple = dynamic_cast<SimpleRow*>(entry.row.get())) {
            if (simple->roof == entry.simpleRoof)
                continue;
            simple->roof = entry.simpleRoof;
            simple->build();
        }
    }
}

} // namespace ZEFA::KBX
