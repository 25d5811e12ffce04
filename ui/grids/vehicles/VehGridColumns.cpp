/*
 * Holds the vehicles grid's column descriptions: hint, limits, limit messages, editor and empty
 * value for each column. The initializer writes the rows into one shared map, and the lookup by
 * column number reads that map, so the initializer has to run first; until then each lookup gives
 * a default description. The semi-trailer's anchor is described apart from the map, since it
 * travels beside the grid's columns, and needs no initialization call.
 */
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/grids/ColumnTableTexts.h"

// Empty at program start and filled by initVehGridColDescrs. It has no lock, so the filling must
// not overlap with lookups from another thread.
std::map<VehGridColumns, ObjGridColDescr> vehGridColDescrs;

void initVehGridColDescrs() {
    // The empty value of the tonnage: no limit, -1.0 as a whole number.
    const auto unlimited = static_cast<int32_t>(-1.0);
    // A row starts with its column's enum value and ends with the value that stands for an empty
    // cell. For the quantity and the tonnage that value is -1, just below their minimum of 0, so
    // an unlimited cell stays distinct from a typed 0. The %d in a limit message takes the limit's
    // number, so a reworded message must keep it. These limits are constants per column; a rule
    // that depends on another cell, such as a roof of at most half the car's width (1400 for a
    // width of 2800), can't be expressed here and belongs to the grid manager.
    const ColumnTableRow columns[] = {
        {vgcName, 0, "Name", -1, -1, -1,
         "Name of vehicle.\nFor information purpose only, not using in calculation.", "", "", edNormal, 0},
        {vgcQuantity, 0, "Quantity", -1, 0, 1000000,
         "Quantity of avalible for packing vehicles of such type.\nIf without limits, use empty string.",
         "Min quantity of vehicles is %d.", "Max quantity of vehicles is %d.", edPositiveNumeric, -1},
        {vgcKind, 2, "Kind", -1, 0, 0, "Kind of vehicle.", "", "", edComboList, 0},
        {vgcLength, 8, "Length", -1, 1, 100000000, "Length of vehicle in millimeters.",
         "Min length of vehicle is %d.", "Max length of vehicle is %d.", edPositiveNumeric, 1},
        {vgcWidth, 9, "Width", -1, 1, 100000000, "Width of vehicle in millimeters.",
         "Min width of vehicle is %d.", "Max width of vehicle is %d.", edPositiveNumeric, 1},
        {vgcHeight, 10, "Height", -1, 1, 100000000, "Height of vehicle in millimeters.",
         "Min height of vehicle is %d.", "Max height of vehicle is %d.", edPositiveNumeric, 1},
        {vgcTonnage, 11, "Tonn.", -1, 0, 100000000,
         "Tonnage of vehicle in kilogramms.\nIf without limits, use empty string.",
         "Min tonnage of vehicle is %d.", "Max tonnage of vehicle is %d.", edFloat, unlimited},
        {vgcDWidth, 16, "D-Width", 90, 0, 100000000,
         "Width of vehicles door in millimeters.\nThis value make sence only for FreightCar.",
         "Min width of door is %d.", "Max width of door is %d.", edPositiveNumeric, 1},
        {vgcDHeight, 17, "D-Height", 90, 0, 100000000,
         "Height of vehicles door in millimeters.\nThis value make sence only for FreightCar.",
         "Min height of door is %d.", "Max height of door is %d.", edPositiveNumeric, 1},
        {vgcDPos, 170, "D-Pos", 90, 0, 100000000,
         "Position of vehicles door in millimeters.\nThis value make sence only for FreightCar.",
         "Min position of door is %d.", "Max position of door is %d.", edPositiveNumeric, 1},
        {vgcRoof, 166, "Roof", 90, -100000000, 100000000,
         "Size of round roof in center of vehicle.\nThis value make sence only for Freight Car.\nValue "
         "means distance between top of main part of vehicle and top of roof.",
         "Min position for size of roof is %d.", "Max position for size of roof is %d.", edPositiveNumeric,
         1},
        {vgcFATon, 140, "FA-Ton.", 90, 0, 100000000,
         "Restriction of pressure on front axle of vehicle.\nThis value make sence only for Lorry.\nIf "
         "without limits, use empty string.",
         "Min press-restriction for axle is %d.", "Max press-restriction for axle is %d.", edPositiveNumeric,
         1},
        {vgcBATon, 141, "BA-Ton.", 90, 0, 100000000,
         "Restriction of pressure on back axle of vehicle.\nThis value make sence only for Lorry.\nIf "
         "without limits, use empty string.",
         "Min press-restriction for axle is %d.", "Max press-restriction for axle is %d.", edPositiveNumeric,
         1},
        {vgcFAPos, 142, "FA-Pos.", 90, -100000000, 100000000,
         "Position of front axle of vehicle.\nThis value make sence only for Lorry.\nValue means distance "
         "between axle and front side of vehicle.",
         "Min position for axle is %d.", "Max position for axle is %d.", edPositiveNumeric, 1},
        {vgcBAPos, 143, "BA-Pos.", 90, -100000000, 100000000,
         "Position of back axle of vehicle.\nThis value make sence only for Lorry.\nValue means distance "
         "between axle and back side of vehicle.",
         "Min position for axle is %d.", "Max position for axle is %d.", edPositiveNumeric, 1},
        {vgcFAMass, 179, "FA-Mas.", 90, 0, 100000000,
         "Pressure on front axle of empty vehicle.\nThis value make sence only for Lorry.",
         "Min empty press for axle is %d.", "Max empty press for axle is %d.", edPositiveNumeric, 1},
        {vgcBAMass, 180, "BA-Mas.", 90, 0, 100000000,
         "Pressure on back axle of empty vehicle.\nThis value make sence only for Lorry.",
         "Min empty press for axle is %d.", "Max empty press for axle is %d.", edPositiveNumeric, 1},
    };
    // The rows are local and end with this call; later lookups see only the map.
    assignColumnTable(vehGridColDescrs, columns);
}

// Returns a copy, so a caller that changes the result leaves the shared table as it was. An
// unknown column is no error: it yields a default description.
ObjGridColDescr vehGridColDescr(int col) {
    // The bounds are the first and last columns of the enum, tested before the cast: -1, for
    // example, returns here. A column added after vgcBAMass needs the upper bound moved, or its
    // description is never found.
    if (col < vgcName || col > vgcBAMass)
        return ObjGridColDescr();
    // A find, not operator[], which would insert an entry for each missing column.
    auto found = vehGridColDescrs.find(static_cast<VehGridColumns>(col));
    return found == vehGridColDescrs.end() ? ObjGridColDescr() : found->second;
}

const ObjGridColDescr& vehAnchorColDescr() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Negative positions are within the limits, and 0 is the empty value.
    static const ObjGridColDescr anchor(
        vgxAnchor, 0, "Anchor", -1, -100000000, 100000000,
        "Position of the anchor (king-pin) of a semi-trailer in millimeters.\nThis value makes sense "
        "only for SemiTrailer.\nValue means distance between anchor and front side of vehicle.",
        "Min position for anchor is %d.", "Max position for anchor is %d.", edNumeric, 0);
    return anchor;
}
