#pragma once
// The values of an item that its row's cells show only in part: the turn rules of its three sides
// (H-Fixed shows whether the height stands along z, L-Fixed whether the length lies along x), the
// fragility of each side (the Fragility cell shows the length's) and its freezing class (Freeze shows
// whether it has one) and the loads on top of both faces of each side (a press cell shows the first
// face's). A cell read into the item changes only what it shows, so a rule or a value it
// cannot show stays as the item holds it, and so does what a box that the row's kind hides holds (a
// round item's L-Fixed, a bulk item's H-Fixed and L-Fixed, a tare's Freeze) until the row takes another
// kind, which clears it; an undone edit of the row gives the values back as they were.

#include <cstdint>

namespace ZEFA::KBX {
class ItemType;
}

class UnshownItemValues {
public:
    explicit UnshownItemValues(const ZEFA::KBX::ItemType& type);
    void putInto(ZEFA::KBX::ItemType& type) const;

    // Whether the column's cell shows such a value: H-Fixed, L-Fixed, Fragility, a press or Freeze.
    static bool showsInPart(int col);
    // A box of H-Fixed, L-Fixed or Freeze read into the item; a box that shows what the item holds
    // changes nothing. A turn box's tick holds its side along its axis (the height along z, the length
    // along x) and frees any other side held there (the item could stand no way), a clear frees the
    // side; a tick of Freeze gives an item without a freezing class class 1, a clear takes its class away.
    static void takeBox(ZEFA::KBX::ItemType& type, int col, bool ticked);
    // A fragility other than the length's shown is every side's.
    static void takeFragility(ZEFA::KBX::ItemType& type, uint32_t value);
    // A load of a press cell other than its side's first face's shown is both faces'.
    static void takePress(ZEFA::KBX::ItemType& type, int col, double value);
    // A kind the row is given other than the item's: the item takes it, and what the boxes it hides held
    // is cleared, a rule they cannot show too (a bulk item holds no turn rule, a round item none of its
    // length), so that what the kind shows is what the item holds.
    static void takeKind(ZEFA::KBX::ItemType& type, int8_t kind);
    // The first column (H-Fixed, L-Fixed, Fragility, a press or Freeze) whose cell cannot show what the item
    // holds, so that the cell read back gives it otherwise: a box the item's kind hides that holds a
    // rule or a class, turn rules that allow other ways than the boxes shown read, sides of different
    // fragility, faces of one side bearing different loads, a freezing class other than 1. 0 when the cells
    // show it all.
    static int unshownColumn(const ZEFA::KBX::ItemType& type);
    // Whether the item's value ticks the box of H-Fixed, L-Fixed or Freeze.
    static bool ticksBox(const ZEFA::KBX::ItemType& type, int col);

private:
    uint16_t turns_[3];
    uint32_t fragility_[3];
    double presses_[6];
    int32_t freezable_;
};
