#pragma once
// The values of an item that its row's cells show only in part: the turn rules of its three sides
// (H-Fixed shows whether the height stands along z, L-Fixed whether the length lies along x), the
// fragility of each side (the Fragility cell shows the length's) and its freezing class (Freeze shows
// whether it has one). A cell read into the item changes only what it shows, so a rule or a value it
// cannot show stays as the item holds it; an undone edit of the row gives the values back as they were.

#include <cstdint>

namespace ZEFA::KBX {
class ItemType;
}

class UnshownItemValues {
public:
    explicit UnshownItemValues(const ZEFA::KBX::ItemType& type);
    void putInto(ZEFA::KBX::ItemType& type) const;

    // Whether the column's cell shows such a value: H-Fixed, L-Fixed, Fragility or Freeze.
    static bool showsInPart(int col);
    // A turn box of the side (held along `axis` when ticked) read into the item: a box that shows what
    // the item holds changes nothing; a tick holds the side along the axis and frees any other side held
    // there (the item could stand no way), a clear frees the side.
    static void takeTurnBox(ZEFA::KBX::ItemType& type, uint16_t side, uint16_t axis, bool ticked);
    // A fragility other than the length's shown is every side's.
    static void takeFragility(ZEFA::KBX::ItemType& type, uint32_t value);
    // A tick of an item without a freezing class gives it class 1; a clear takes its class away.
    static void takeFreezeBox(ZEFA::KBX::ItemType& type, bool ticked);
    // The first column (H-Fixed, Fragility or Freeze) whose cell cannot show what the item holds, so
    // that the cell read back gives it otherwise: turn rules that allow other ways than the two boxes
    // read, sides of different fragility, a freezing class other than 1. 0 when the cells show it all.
    static int unshownColumn(const ZEFA::KBX::ItemType& type);

private:
    uint16_t turns_[3];
    uint32_t fragility_[3];
    int32_t freezable_;
};
