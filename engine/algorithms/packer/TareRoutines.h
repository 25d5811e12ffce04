#pragma once
// The tare layer's work on bulk goods: filling tares with bulk items (largest tare type first, the last
// load into the smallest type that holds it), giving back the filled tares a pack left over, and the
// per-type numbering of filled tares that the layer keeps between the packs of one task run.

#include "engine/model/items/ItemList.h"
#include "engine/model/items/TareItem.h"

#include <map>

namespace ZEFA::KBX {

// Orders handles by the creation serial of their objects; an empty handle comes first.
struct RootSerialLess {
    template <class T> bool operator()(const ZEFA::Ptr<T>& a, const ZEFA::Ptr<T>& b) const {
        const uint64_t sa = a ? a->serial() : 0;
        const uint64_t sb = b ? b->serial() : 0;
        return sa < sb;
    }
};

// Both items are set and the first one's volume is strictly greater.
bool isLargerVolume(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b);
// Stock of the list's tare items (kind 2); 4294967295 as soon as one is unlimited (or the sum reaches it).
uint32_t totalTareStock(const ItemList& list);
// The entries of the map whose item is of the kind, with their counts.
ItemQMap itemQMapOfKind(const ItemQMap& map, int8_t kind);
// One tare of the type filled with bulk (larger items first) and replicated as far as stocks allow;
// empty when no piece fits. The pieces are taken from the bulk items.
ZEFA::Ptr<TareItem> fillTare(const ZEFA::Ptr<IItem>& tareType, const ItemList& bulk);
// Gives the stock of the list's filled tares back (tare types, bulk items) and removes every filled tare
// and every entry made of filled tares; nothing when both the tare and the bulk list are empty.
void returnUnpacked(ItemList& items, const ZEFA::Ptr<ItemList>& tares, const ZEFA::Ptr<ItemList>& bulk);

// The numbering of filled tares: per tare type the last number given, per filled tare its number.
class TareNumbering {
public:
    // New filled tares from the tare types and the bulk, numbered; both lists left sorted by volume,
    // largest first. Stock is taken from both lists (never from an unlimited tare type).
    ZEFA::Ptr<ItemList> fillTares(const ZEFA::Ptr<ItemList>& tares, const ZEFA::Ptr<ItemList>& bulk);
    // Every filled tare of the list without a number gets the next one of its tare type.
    void numberTares(const ItemQList& loaded);
    // The number of one filled tare; a tare numbered already keeps its number.
    uint32_t numberTare(TareItem& tare);
    void clear() {
        tareNumbers.clear();
        tareCounts.clear();
    }

    std::map<ZEFA::Ptr<IItem3d>, uint32_t, RootSerialLess> tareCounts;
    std::map<ZEFA::Ptr<TareItem>, uint32_t, RootSerialLess> tareNumbers;
};

// What one per-vehicle pack of the tare layer took out of the item list: the tare types, the bulk and
// the filled tares not yet handed to the list. Unless settled, its destruction (an exception) gives the
// filled tares' stock back and puts the tares and the bulk back at the end of the list.
class TareRun {
public:
    TareRun(const ZEFA::Ptr<ItemList>& items, bool giveBack);
    TareRun(const TareRun&) = delete;
    TareRun& operator=(const TareRun&) = delete;
    ~TareRun();
    // The filled tares, combined, moved to the end of the item list.
    void append(const ZEFA::Ptr<ItemList>& combined);
    // The normal end: what was not loaded given back (when giving back), tares and bulk put back.
    void settle();

    ZEFA::Ptr<ItemList> items;
    ZEFA::Ptr<ItemList> tares;
    ZEFA::Ptr<ItemList> bulk;
    // Filled tares made but not yet in the item list.
    ZEFA::Ptr<ItemList> pending;

private:
    void giveBackAndRestore();
    bool giveBack;
    bool settled = false;
};

} // namespace ZEFA::KBX
