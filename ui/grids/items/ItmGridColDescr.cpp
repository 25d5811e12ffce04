/*
 * Describes the columns of the items grid and reads, writes and checks their numbers.
 * `initItmGridColDescrs` fills the shared map, from which `itmGridColDescr` hands out copies.
 * Three descriptors have no cell of their own under their column: `igcGQuantity` and
 * `igcIQuantity` both work on the `igcQuantity` cell, and `igcGSize` takes its value from the
 * group object. The last two are checked by `checkOwn`, everything else by the base class.
 */
#include "ui/grids/items/ItmGridColDescr.h"

#include "framework/logging/LogFunctions.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/items/ItmObject.h"

#include <limits>

// Empty until `initItmGridColDescrs` has run.
std::map<ItmGridColumns, ItmGridColDescr> itmGridColDescrs;

namespace {

// Counted in bytes, for bound messages and grid error texts alike.
constexpr size_t ITEM_MESSAGE_LIMIT = 255;

std::string itemBoundText(const std::string& format, int64_t bound) {
    // A format that does not take one integer is shown as it stands instead of being filled with
    // an argument it has no place for.
    std::string text = ZEFA::formatsCompatible(format.c_str(), "%d")
                           ? formatLangText(format, "%d", static_cast<int>(bound))
                           : format;
    if (text.size() > ITEM_MESSAGE_LIMIT)
        text.resize(ITEM_MESSAGE_LIMIT);
    return text;
}

const GrpObject* groupRowObject(const TAdvStringGrid& grid, int row) {
    // The object in column 0 tells what a row is; the cast gives null for a member row and for a
    // row without an object.
    return dynamic_cast<const GrpObject*>(grid.Objects(0, row));
}

// The group of a member row, null for other rows.
const GrpObject* memberGroup(const TAdvStringGrid& grid, int row) {
    const auto* object = dynamic_cast<const ItmObject*>(grid.Objects(0, row));
    return object ? object->group : nullptr;
}

} // namespace

// Tells whether a column applies to items of the given kind; a kind not listed keeps them all.
bool kindKeepsColumn(int kind, int col) {
    switch (kind) {
    case 1:
        return col != igcWidth && col != igcLFixed;
    case 2:
        return col != igcOrder && col != igcPrice && col != igcFreeze;
    case 3:
        // The range test rests on the numeric order of `ItmGridColumns`: a column inserted between
        // `igcHFixed` and `igcHPress` would be dropped for kind 3 too.
        return col != igcWidth && col != igcHeight && !(col >= igcHFixed && col <= igcHPress) &&
               col != igcBottom;
    default:
        return true;
    }
}

ItmGridColDescr::ItmGridColDescr(int32_t column, int32_t image, const std::string& caption, int32_t width,
                                 int32_t minimum, int32_t maximum, const std::string& description,
                                 const std::string& minMessage, const std::string& maxMessage, uint8_t editor,
                                 int32_t emptyValue)
    : ObjGridColDescr(column, image, caption, width, minimum, maximum, description, minMessage, maxMessage,
                      editor, emptyValue) {}

int32_t ItmGridColDescr::getInt(TAdvStringGrid& grid, int row, int col) const {
    // `column` is what this descriptor stands for, `col` the cell to read. The size is no cell
    // text but the group's member count, and a row without a group gives `emptyValue`.
    if (column == igcGSize) {
        const GrpObject* group = groupRowObject(grid, row);
        return group ? group->count : emptyValue;
    }
    if (column == igcGQuantity || column == igcIQuantity)
        col = igcQuantity;
    return ObjGridColDescr::getInt(grid, row, col);
}

void ItmGridColDescr::setInt(TAdvStringGrid& grid, int row, int64_t value, int col) const {
    // The size follows from the member rows, so there is nothing to write.
    if (column == igcGSize)
        return;
    if (column == igcGQuantity || column == igcIQuantity)
        col = igcQuantity;
    ObjGridColDescr::setInt(grid, row, value, col);
    // Puts the explanation of the per-set count on the cell, in place of an earlier error comment.
    // It is compared first so that an unchanged cell is not repainted.
    if (column == igcIQuantity) {
        std::string present = grid.CellComment(igcQuantity, row);
        if (present != description) {
            grid.SetComment(igcQuantity, row, description, clHintComment);
            grid.RepaintCell(igcQuantity, row);
        }
    }
}

void ItmGridColDescr::checkInt(TAdvStringGrid& grid, int row, bool* failed, int col) const {
    // These two need the group object for their check, which the base class check is not given.
    if (column == igcIQuantity || column == igcGSize) {
        checkOwn(grid, row, failed);
        return;
    }
    if (column == igcGQuantity)
        col = igcQuantity;
    ObjGridColDescr::checkInt(grid, row, failed, col);
}

void ItmGridColDescr::checkOwn(TAdvStringGrid& grid, int row, bool* failed) const {
    // The size has no cell of its own, so its comment goes on the group row's `igcColor` cell.
    int col = column == igcIQuantity ? igcQuantity : igcColor;
    std::string message;
    std::string note;
    bool bad = false;
    // Text that is not a number makes the grid throw; the error then becomes the cell's message
    // and the check fails instead of the exception leaving this method.
    try {
        int64_t value = 0;
        if (column == igcGSize) {
            const GrpObject* group = groupRowObject(grid, row);
            value = group ? group->count : emptyValue;
        } else if (grid.Cells(igcQuantity, row).empty()) {
            // An empty cell must not pass as a valid count. `igcIQuantity` has an `emptyValue` of
            // 1, so an empty cell is taken as 0 and fails the minimum of 1; an `emptyValue` of 0
            // or less would stand for itself and pass.
            value = emptyValue <= 0 ? emptyValue : 0;
        } else {
            value = grid.Ints(igcQuantity, row);
        }
        // `emptyValue` passes whatever the bounds are, and equal bounds mean no limits. A group
        // without members has size 0, below the minimum of 1, and gets the minimum's message.
        bool inside = value == emptyValue || minimum == maximum || (value >= minimum && value <= maximum);
        if (!inside) {
            message =
                itemBoundText(value < minimum ? minMessage : maxMessage, value < minimum ? minimum : maximum);
            bad = true;
        } else if (column == igcIQuantity) {
            // The per-set count has 16 bits, and the pieces of all sets 32.
            const GrpObject* group = memberGroup(grid, row);
            // A member's pieces are its count times the group's quantity; without a group there is
            // one set.
            uint64_t sets = group ? group->quantity : 1;
            int64_t largest = maxPerSetCount;
            // Zero sets would divide by zero, and then only the 16-bit bound holds. With 300000
            // sets the 32-bit bound is 4294967295 / 300000 = 14316, so 20000 is refused although
            // the column's own maximum is 1000000.
            if (sets > 0)
                largest = std::min<int64_t>(largest, std::numeric_limits<uint32_t>::max() / sets);
            if (value > largest) {
                // Names the bound just worked out, not the column's fixed maximum.
                message = itemBoundText(maxMessage, largest);
                bad = true;
            } else {
                note = description;
            }
        }
    } catch (const EAdvGridError& error) {
        message = FormatHint(0, grid.Cells(igcQuantity, row), error.what());
        if (message.size() > ITEM_MESSAGE_LIMIT)
            message.resize(ITEM_MESSAGE_LIMIT);
        bad = true;
    }
    // Only ever set to true, so one flag can gather the result of several checks; it may also be
    // null.
    if (bad && failed)
        *failed = true;
    std::string present = grid.CellComment(col, row);
    // At most one of the two texts is filled: an error in `message`, the explanation in `note`.
    // With neither, as for a valid group size, an old comment is removed. Comment and repaint are
    // skipped where the cell already shows the same text.
    if (message.empty() && note.empty()) {
        if (!present.empty()) {
            grid.RemoveComment(col, row);
            grid.RepaintCell(col, row);
        }
    } else if (note.empty()) {
        if (message != present) {
            grid.SetComment(col, row, message);
            grid.RepaintCell(col, row);
        }
    } else if (message.empty() && note != present) {
        // The hint colour sets the explanation apart from an error, which gets the default one.
        grid.SetComment(col, row, note, clHintComment);
        grid.RepaintCell(col, row);
    }
}

void initItmGridColDescrs() {
    struct Row {
        ItmGridColumns column;
        int32_t image;
        const char* caption;
        // Equal bounds switch the range check off, as for `igcName` (-1 and -1) and `igcColor` (0
        // and 0).
        int32_t minimum;
        int32_t maximum;
        const char* description;
        // A `%d` in either message receives the bound that was broken.
        const char* minMessage;
        const char* maxMessage;
        TEditorType editor;
        // The value that stands for an empty cell. For `igcOrder` and the press columns it is -1,
        // below their minimum of 0, so that empty can be told from an entered 0.
        int32_t emptyValue;
    };
    // A column without a line here has no entry in the map, and its lookup gives a default
    // descriptor.
    static const Row rows[] = {
        {igcName, 0, "Name", -1, -1, "Name of item.\nFor information purpose only, not using in calculation.",
         "", "", edNormal, 0},
        {igcQuantity, 0, "Quantity", 0, 1000000, "Quantity of avalible for packing items of that type.",
         "Min quantity of items is %d.", "Max quantity of items is %d.", edPositiveNumeric, 0},
        {igcColor, 33, "Color", 0, 0, "Color of item, it's using for draw items on packing schemes.", "", "",
         edNormal, 0},
        {igcKind, 184, "Kind", 0, 0, "Kind of item.", "", "", edComboList, 0},
        {igcLength, 8, "Length", 1, 100000000, "Length of item in millimeters.", "Min length of item is %d.",
         "Max length of item is %d.", edPositiveNumeric, 1},
        {igcWidth, 9, "Width", 1, 100000000, "Width of item in millimeters.", "Min width of item is %d.",
         "Max width of item is %d.", edPositiveNumeric, 1},
        {igcHeight, 10, "Height", 1, 100000000, "Height of item in millimeters.", "Min height of item is %d.",
         "Max height of item is %d.", edPositiveNumeric, 1},
        {igcMass, 32, "Mass", 0, 100000000, "Mass of item in kilogramms.", "Min mass of item is %d.",
         "Max mass of item is %d.", edFloat, 0},
        {igcOrder, 54, "Order", 0, 10000, "Order of packing for item.", "Min order value of item is %d.",
         "Max order value of item is %d.", edPositiveNumeric, -1},
        {igcPrice, 55, "Price", 0, 1000000000,
         "Price of packing item, algorithms prefer items with maximum price.", "Min price of item is %d.",
         "Max price of item is %d.", edPositiveNumeric, 0},
        {igcHFixed, 56, "H-Fixed", 0, 0,
         "Do not turn over, height of item must be directed along the height of vehicle.", "", "", edNone, 0},
        {igcLFixed, 57, "L-Fixed", 0, 0, "Leight of item must be directed along the length of vehicle.", "",
         "", edNone, 0},
        {igcLevel, 168, "Level", 0, 100,
         "Level of item: N>0 - means item can be placed only over items of level N or less.",
         "Min level value of item is %d.", "Max level value of item is %d.", edPositiveNumeric, 0},
        {igcFragility, 58, "Fragil.", 0, 10000,
         "Fragility of item:\n - 0 - means that item has no limits by fragility (item not fragile),\n - 1 - "
         "means that, any other items can't be placed on top of this item,\n - N>1 -means than only (N-1) or "
         "less items of same type can be placed on top of this item.",
         "Min fralility value of item is %d.", "Max fralility value of item is %d.", edPositiveNumeric, 0},
        {igcLPress, 59, "L-Press", 0, 100000000,
         "Maximal total mass of items,\nwhich can be placed on top of that item,\nwhen its length directed "
         "verticaly.\nThis value to make no sense if H-Fixed is checked.",
         "Min press value of item is %d.", "Max press value of item is %d.", edFloat, -1},
        {igcWPress, 60, "W-Press", 0, 100000000,
         "Maximal total mass of items,\nwhich can be placed on top of that item,\nwhen its width directed "
         "verticaly.\nThis value to make no sense if H-Fixed is checked.",
         "Min press value of item is %d.", "Max press value of item is %d.", edFloat, -1},
        {igcHPress, 61, "H-Press", 0, 100000000,
         "Maximal total mass of items,\nwhich can be placed on top of that item,\nwhen its height directed "
         "verticaly.",
         "Min press value of item is %d.", "Max press value of item is %d.", edFloat, -1},
        {igcFreeze, 169, "Freeze.", 0, 0,
         "Item is freezable and must be placed as far as possible from door.", "", "", edNone, 0},
        {igcBottom, 192, "Bottom", 0, 0, "Item must be placed only on bottom of vehicle.", "", "", edNone, 0},
        {igcGQuantity, 0, "G-Quantity", 0, 1000000, "Quantity of avalible for packing groups of that type.",
         "Min quantity of groups is %d.", "Max quantity of groups is %d.", edPositiveNumeric, 0},
        {igcIQuantity, 0, "I-Quantity", 1, 1000000,
         "This value means quantity of items in group.\nReal quantity of such items is equal to this value "
         "multiplied by group quantity.",
         "Min quantity of items in group is %d.", "Max quantity of items in group is %d.", edPositiveNumeric,
         1},
        {igcGSize, 0, "G-Size", 1, 1000000, "Number of types of items in group.", "Group must be not empty.",
         "Max number of items in is %d.", edPositiveNumeric, 1},
        {igcGIdent, 0, "G-Ident", 1, 1, "Identifier of items group.", "", "", edPositiveNumeric, 0},
        {igcGName, 0, "G-Name", -1, -1,
         "Name of items group.\nFor information purpose only, not using in calculation.", "", "", edNormal,
         0},
        {igcGType, 0, "G-Type", -1, -1, "Type of items group.", "", "", edPositiveNumeric, 0},
    };
    // Assigns over existing entries, so another call puts the table's values back and loses any
    // change made to the map since. The width is -1 for every column.
    for (const Row& r : rows)
        itmGridColDescrs[r.column] =
            ItmGridColDescr(r.column, r.image, r.caption, -1, r.minimum, r.maximum, r.description,
                            r.minMessage, r.maxMessage, r.editor, r.emptyValue);
}

// Returns a copy, so changing it leaves the map as it was. `find` is used because `[]` would add
// an entry for an unknown column.
ItmGridColDescr itmGridColDescr(ItmGridColumns column) {
    auto found = itmGridColDescrs.find(column);
    return found == itmGridColDescrs.end() ? ItmGridColDescr() : found->second;
}
