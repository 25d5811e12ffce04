#pragma once
// The record of one plain row of a loaded vehicle for the loading tables ("Row4Report"), with the
// spans and totals that merge the table's cells, and the builder of a vehicle's records.

#include "engine/algorithms/rows/RowImpl.h"
#include "engine/model/items/ItemQMap.h"
#include "engine/model/results/PackResultElement.h"

#include <cstdint>
#include <list>

namespace ZEFA::KBX {

struct Row4Report {
    ZEFA::Ptr<RowImpl> row;
    ZEFA::Ptr<PackResultElement> element;
    // Lines the index cell spans: 1 on a base plus 1 per row stacked on it; 0 on a stacked row.
    int32_t index_span = 0;
    int32_t running_meter = 0;
    // Index of the first row the record stands for, counted from 0.
    int32_t first_index = 0;
    // Lines the item cell spans: 1 on a run start plus 1 per further row of the run; 0 on the others.
    int32_t type_span = 0;
    // Boxes of the whole run, on its first record.
    int32_t type_total = 0;
    // Items of the whole run with their counts, on its first record.
    ItemQMap type_items;
};

// Records are appended only, and the builder keeps pointers to two of them: a list, never a vector.
using Row4ReportList = std::list<Row4Report>;

// Appends the records of the element's rows lying in `part` (-1 every part), grouped from scratch.
// An element without a pack manager adds none.
void buildRowRecords(Row4ReportList& records, const ZEFA::Ptr<PackResultElement>& element, int32_t part);
// One record per plain row, composite rows walked in order; moves the base and the run start on.
void addRowRecords(Row4ReportList& records, const ZEFA::Ptr<PackResultElement>& element,
                   const ZEFA::Ptr<IRow>& row, Row4Report*& base, Row4Report*& runStart);

} // namespace ZEFA::KBX
