/*
 * Supplies the built-in column table of the pallets grid: captions, limits, hints, messages,
 * editors and empty values. The rows are written as a local array and carried into a map keyed by
 * column. GridMngPallets has the map filled at the start of its constructor and then looks
 * descriptors up in it to check, read and write cells. Its applyTexts later puts other texts into
 * the same map.
 */
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/ColumnTableTexts.h"

// One map for the whole program and empty until initPalGridColDescrs has run; a change to an entry
// shows in whatever reads the table afterwards.
std::map<PalGridColumns, ObjGridColDescr> palGridColDescrs;

void initPalGridColDescrs() {
    // The empty value of the real-number columns without a limit: -1.0 as a whole number.
    const auto unlimited = static_cast<int32_t>(-1.0);
    // Limits are whole numbers even for the real-number columns. The empty value -1 of Quantity,
    // Tonn. and Max Press lies below their minimum of 0, so it cannot be confused with an amount
    // in range. Indent's range reaches below zero because a negative indent widens the packing
    // area: by the formula in its hint, a 1200 x 800 pallet with indent -50 packs 1300 x 900.
    const ColumnTableRow columns[] = {
        {pgcName, 0, "Name", -1, -1, -1,
         "Name of pallete.\nFor information purpose only, not using in calculation.", "", "", edNormal, 0},
        {pgcQuantity, 0, "Quantity", -1, 0, 1000000,
         "Quantity of avalible for using pallets of such type.\nIf without limits, use empty string.",
         "Min quantity of pallets is %d.", "Max quantity of pallets is %d.", edPositiveNumeric, -1},
        {pgcPanHeight, 68, "Pan H.", -1, 0, 100000000, "Height of pan for pallets of such type",
         "Min height of pan is %d.", "Max height of pan is %d.", edPositiveNumeric, 100},
        {pgcLength, 8, "Length", -1, 1, 100000000, "Length of pallete in millimeters.",
         "Min length of pallete is %d.", "Max length of pallete is %d.", edPositiveNumeric, 1},
        {pgcWidth, 9, "Width", -1, 1, 100000000, "Width of pallete in millimeters.",
         "Min width of pallete is %d.", "Max width of pallete is %d.", edPositiveNumeric, 1},
        {pgcHeight, 10, "Height", -1, 0, 100000000,
         "Height of pallete in millimeters.\nThis value means maximum height of\nfilled pallet including "
         "height of pan.\nUse zero (or empty string) if no limits.",
         "Min height of pallete is %d.", "Max height of pallete is %d.", edPositiveNumeric, 0},
        {pgcTonnage, 69, "Tonn.", -1, 0, 100000000,
         "Tonnage of pallet in kilogramms.\nThis value means maximum summ mass\nof items in pallet of such "
         "type.",
         "Min tonnage of pallet is %d.", "Max tonnage of pallet is %d.", edFloat, unlimited},
        {pgcPanMass, 32, "Pan Mass", 90, 0, 100000000, "Mass of pan (empty pallet) in kilogramms.",
         "Min mass of pan is %d.", "Max mass of pan is %d.", edFloat, 1},
        {pgcIndent, 70, "Indent", 90, -100000000, 100000000,
         "Indent of pallet\n(can be greate, less or equal of zero).\nThis value are used if square for "
         "packing\nin pallet less or greater of square of pan.\nTherefore real square of packing "
         "is\n[length-2*indent] x [width-2*indent].",
         "Min indent of pallet is %d.", "Max indent of pallet is %d.", edNumeric, 0},
        {pgcFragility, 58, "Fragil.", -1, 0, 10000,
         "Fragility of pallet:\n - 0 - means that pallet has no limits by fragility (pallet not fragile),\n "
         "- 1 - means that, any other items can't be placed on top of this item,\n - N>1 -means than only "
         "(N-1) or less items of same type can be placed on top of this item.",
         "Min fralility value of item is %d.", "Max fralility value of item is %d.", edPositiveNumeric, 0},
        {pgcMaxPress, 102, "Max Press", 90, 0, 100000000,
         "Maximal total mass of items,\nwhich can be placed on top of that pallet.",
         "Min press value of item is %d.", "Max press value of item is %d.", edFloat, unlimited},
        {pgcBottom, 101, "Bottom", 90, 0, 0, "Pallet must be placed on bottom of vehicle.", "", "", edNone,
         0},
    };
    assignColumnTable(palGridColDescrs, columns);
}
