#pragma once
// The columns of the items grid: their enumeration (3 to 21 are grid columns, 22 to 27 group values
// without a column of their own), the descriptor that checks a group's quantities and size, and the
// module's table of descriptors.

#include "ui/grids/ObjGridColDescr.h"

#include <map>

enum ItmGridColumns : uint8_t {
    igcName = 3,
    igcQuantity = 4,
    igcColor = 5,
    igcKind = 6,
    igcLength = 7,
    igcWidth = 8,
    igcHeight = 9,
    igcMass = 10,
    igcOrder = 11,
    igcPrice = 12,
    igcHFixed = 13,
    igcLFixed = 14,
    igcLevel = 15,
    igcFragility = 16,
    igcLPress = 17,
    igcWPress = 18,
    igcHPress = 19,
    igcFreeze = 20,
    igcBottom = 21,
    igcGQuantity = 22,
    igcIQuantity = 23,
    igcGSize = 24,
    igcGIdent = 25,
    igcGName = 26,
    igcGType = 27,
};

// Whether a row of the item kind shows the column's value: a butt is as wide as its length (which has
// then no side of its own to fix), a tare item keeps no order, price or freezing, a bulk item is a cube
// of its length, and a kind no text names (-100) keeps all.
bool kindKeepsColumn(int kind, int col);

// The largest per-set count the 16 bits of a group value hold.
constexpr int32_t maxPerSetCount = 65535;

class ItmGridColDescr : public ObjGridColDescr {
public:
    ItmGridColDescr() = default;
    ItmGridColDescr(int32_t column, int32_t image, const std::string& caption, int32_t width, int32_t minimum,
                    int32_t maximum, const std::string& description, const std::string& minMessage,
                    const std::string& maxMessage, uint8_t editor, int32_t emptyValue);

    // The group values read and write the quantity cell (4); the group size is the group row's count.
    int32_t getInt(TAdvStringGrid& grid, int row, int col = -1) const override;
    void setInt(TAdvStringGrid& grid, int row, int64_t value, int col = -1) const override;
    // A member's per-set count must also fit its 16 bits and, times the group's quantity, 32 bits;
    // a valid one shows the description as a green note.
    void checkInt(TAdvStringGrid& grid, int row, bool* failed, int col = -1) const override;

private:
    void checkOwn(TAdvStringGrid& grid, int row, bool* failed) const;
};

// Green, the colour of hint comments.
constexpr TColor clHintComment = 0x008000;

extern std::map<ItmGridColumns, ItmGridColDescr> itmGridColDescrs;
// Sets the 25 built-in entries (back) to their built-in values.
void initItmGridColDescrs();
// A copy of the entry, or an undefined descriptor.
ItmGridColDescr itmGridColDescr(ItmGridColumns column);
