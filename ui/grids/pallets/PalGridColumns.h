#pragma once
// The pallets grid's column table: one descriptor per data column 3 to 14 (caption, picture, width,
// bounds with their messages, hint, editor, the value of an empty cell), keyed by the grid column.
// Columns 10 to 14 are the advanced ones.

#include "ui/grids/ObjGridColDescr.h"

#include <cstdint>
#include <map>

enum PalGridColumns : int8_t {
    pgcName = 3,
    pgcQuantity = 4,
    pgcPanHeight = 5,
    pgcLength = 6,
    pgcWidth = 7,
    pgcHeight = 8,
    pgcTonnage = 9,
    pgcPanMass = 10,
    pgcIndent = 11,
    pgcFragility = 12,
    pgcMaxPress = 13,
    pgcBottom = 14,
};

extern std::map<PalGridColumns, ObjGridColDescr> palGridColDescrs;

// Sets the 12 entries with their built-in values and texts over what the table held.
void initPalGridColDescrs();
