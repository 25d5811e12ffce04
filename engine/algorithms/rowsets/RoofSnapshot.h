#pragma once
// The roofs of a stack of rows as they stood: each row's roof layers and roof bottom. A builder that
// lays the roofs of a stack again above a new row keeps them first and puts them back when the new
// row is not placed, so no roof stays lifted over a row that is not there.

#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/SimpleRow.h"

#include <list>
#include <vector>

namespace ZEFA::KBX {

class RoofSnapshot {
public:
    // Keeps the roofs of `row` and of every row under it.
    explicit RoofSnapshot(const ZEFA::Ptr<IRow>& row);
    // Puts back the roofs that changed and lays those rows out again.
    void restore() const;

private:
    struct Entry {
        ZEFA::Ptr<RowImpl> row;
        std::vector<LayerOfBRow> blockRoof;
        std::list<uint32_t> simpleRoof;
        int32_t roofBottom = 0;
    };
    std::vector<Entry> entries_;
};

} // namespace ZEFA::KBX
