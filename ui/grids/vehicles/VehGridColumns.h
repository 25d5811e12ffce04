#pragma once
// The vehicles grid's column table: one descriptor per data column 3 to 19 (caption, picture, width,
// bounds with their messages, hint, editor, the value of an empty cell), keyed by the grid column.
// Columns 10 to 19 (door, roof, axles) are the advanced ones. The solution pages' table of vehicles
// left over takes its headers from entries 3 to 9. A workbook's column 20, a semi-trailer's anchor, has a
// descriptor of its own.

#include "ui/grids/ObjGridColDescr.h"

#include <cstdint>
#include <map>

enum VehGridColumns : int8_t {
    vgcName = 3,
    vgcQuantity = 4,
    vgcKind = 5,
    vgcLength = 6,
    vgcWidth = 7,
    vgcHeight = 8,
    vgcTonnage = 9,
    vgcDWidth = 10,
    vgcDHeight = 11,
    vgcDPos = 12,
    vgcRoof = 13,
    vgcFATon = 14,
    vgcBATon = 15,
    vgcFAPos = 16,
    vgcBAPos = 17,
    vgcFAMass = 18,
    vgcBAMass = 19,
};

// The spreadsheet exchange's column after the grid's own: a semi-trailer's anchor (king-pin), which the
// grid does not show.
constexpr int vgxAnchor = 20;
constexpr int vgxEnd = 21;
// Its descriptor, with built-in texts.
const ObjGridColDescr& vehAnchorColDescr();

extern std::map<VehGridColumns, ObjGridColDescr> vehGridColDescrs;

// Sets the 17 entries with their built-in values and texts over what the table held.
void initVehGridColDescrs();
// A copy of a column's entry, or a default descriptor (not defined, empty texts) when it has none.
ObjGridColDescr vehGridColDescr(int col);
