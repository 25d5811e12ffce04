#pragma once
// The container in which cargo travels ("ItemList"): shared item handles in order, with the sums,
// the count exchange with the count containers, grouping, snapshots, order split and the list
// operations of the packer layers. Entries may be empty; the operations skip empty entries.

#include "engine/model/items/IItem.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

#include <list>
#include <map>
#include <set>
#include <utility>

namespace ZEFA::KBX {

class ItemList;

// Order number -> the items of that order (items without order appended to each), ascending.
using ItemListOrderMap = std::map<uint32_t, ZEFA::Ptr<ItemList>>;

class ItemList : public std::list<ZEFA::Ptr<IItem>>, public virtual ZEFA::IStorage {
public:
    using Container = std::list<ZEFA::Ptr<IItem>>;

    // One row of the group-set table.
    struct GroupQuantityAndVolume {
        uint16_t group;
        // Complete sets of the group the list can supply.
        uint32_t quantity;
        // Volume of one set, mm³.
        double volume;
    };

    std::string typeId() const override { return "ItemList"; }
    Container& container() { return *this; }
    const Container& container() const { return *this; }

    // Removes empty entries and entries of quantity 0; returns how many.
    virtual uint32_t removeEmpty();
    // Adds each item's score to its quality.
    virtual void qualify(const ZEFA::tIQualificator<double>& qualificator);
    // Stable sort by quality, highest first when `descending`; empty entries go last.
    virtual void sortByQuality(bool descending);
    // Each entry adds its elementary goods, quantity times factor.
    virtual void addContentsToItemQMap(ItemQMap& map, const int32_t& factor) const;
    virtual void addContentsToItemQList(ItemQList& list, const int32_t& factor) const;
    // Some entry is a loaded pallet (both pallet checks are defined beside PalletItem).
    virtual bool hasPalletItems() const;
    // At least one loaded pallet and nothing else.
    virtual bool allPalletItems() const;
    // Appends copies of the entries to an ItemList target (else a new list); an item held twice, or
    // already copied through the map, is copied once.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    void dispose() override { clear(); }

    // Pieces still to pack (blocks left out), and all pieces (blocks included).
    uint32_t availableQuantity() const;
    // Some piece is still to pack: availableQuantity() != 0, found without walking on past it.
    bool anyAvailable() const;
    uint32_t totalQuantity() const;
    // Elementary entries, only those with pieces when `withQuantity`.
    uint32_t countItems(bool withQuantity) const;
    // Mass and volume of the elementary pieces; tares (kind 2) left out.
    double totalMass() const;
    double totalVolume() const;
    // Smallest side of the elementary items, bulk left out; 0 when none.
    uint32_t minItemSide() const;
    // The entry at a position from 0; empty past the end.
    ZEFA::Ptr<IItem> itemAt(const uint32_t& position) const;
    // Takes count times factor pieces from each entry the map holds.
    void takeItemQMap(const ItemQMap& map, const int32_t& factor);
    // Gives count times factor pieces to each entry the map (the list) holds.
    void addItemQMap(const ItemQMap& map, const int32_t& factor);
    void addItemQList(const ItemQList& list, const int32_t& factor);
    // Every entry's quantity to 0.
    void clearQuantities();
    // Each elementary entry adds itself with its quantity times factor; blocks are skipped.
    void addElementaryToItemQMap(ItemQMap& map, const int32_t& factor) const;
    // Volume of one set of the group.
    double groupSetVolume(uint16_t group, const PackAlgParam& alg) const;
    // Complete sets per group of one group kind, ordered by set volume (ties by group number).
    std::list<GroupQuantityAndVolume> groupQuantities(uint16_t kind, bool descending,
                                                      const PackAlgParam& alg) const;

    // Pieces of elementary items inside and outside groups.
    uint32_t groupedQuantity(const PackAlgParam& alg) const;
    uint32_t ungroupedQuantity(const PackAlgParam& alg) const;
    // Items of the group get pieces per set times `sets`; every other item 0.
    void selectGroupSets(uint16_t group, uint32_t sets, const PackAlgParam& alg);
    void clearGroupedQuantities(const PackAlgParam& alg);
    // Gives the list's groups that clash with the packed items' groups the lowest free numbers, but for
    // a group of incompatible items that continues a packed one (a member with pieces is the same
    // member as a packed item or as an item of the list without pieces); returns how many groups were
    // renumbered. With `ownIncompatible` the list is what the same run left of its task: each of its
    // groups of incompatible items continues the packed one of its number.
    uint32_t separateGroupsFrom(const ItemQMap& packed, const PackAlgParam& alg,
                                bool ownIncompatible = false);

    // Appends deep copies of the other list's items with their orders moved past this list's orders.
    void appendWithShiftedOrders(const ZEFA::Ptr<ItemList>& other, ZEFA::CloneMap* map);
    // The same with the orders moved by `shift`.
    void appendWithOrderShift(const ZEFA::Ptr<ItemList>& other, ZEFA::CloneMap* map, int32_t shift);
    // Number of lists the order split gives.
    uint32_t orderCount(const PackAlgParam& alg) const;

    double totalPrice(const PackAlgParam& alg) const;
    // The numbers of the plain groups (kind 0) that hold items of different orders (no order counts as
    // one), and whether there is one.
    std::set<uint16_t> mixedOrderGroups(const PackAlgParam& alg) const;
    bool hasMixedOrdersInGroup(const PackAlgParam& alg) const;
    // The first item that is the same type as `type`.
    ZEFA::Ptr<IItem> findSameType(const ZEFA::Ptr<IItemType>& type) const;
    // Moves the items of that kind, in order, into a new list.
    ZEFA::Ptr<ItemList> extractKind(const int8_t& kind);
    // Moves the items of either kind, in order, into a new list of each, in one walk.
    std::pair<ZEFA::Ptr<ItemList>, ZEFA::Ptr<ItemList>> extractKinds(int8_t first, int8_t second);
    // Turns what remains after a pass into what the pass took since the snapshot.
    void takenSince(const ItemQList& snapshot);
    // Stable sort by rowOrderLess.
    void sortForRows();

    ZEFA_STORAGE(ItemList, ZEFA::IStorage)
    ZEFA_LIST(Container, item_list, *self)
    ZEFA_STORAGE_END
};

// Appends the source's entries (the same items) to the destination.
void appendItemList(ItemList::Container& destination, const ZEFA::Ptr<ItemList>& source);
// Sets each entry's quantity from the map (0 when absent) and appends the map's missing items.
void applyItemQMap(ItemList::Container& list, const ItemQMap& map);
// Larger quantity first; then taller, wider, longer, heavier; then the name descending.
bool rowOrderLess(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b);
// Snapshot of the quantities: one pair per entry, in list order.
void toItemQList(const ItemList& list, ItemQList& snapshot);
ItemQList itemQListOf(const ItemList& list);
// Restores a snapshot: the list holds the snapshot's items with its counts.
void copyItemsFrom(ItemList& list, const ItemQList& snapshot);
// The shift that moves appended orders past the list's largest order: 1 past none, or no list.
int32_t orderShiftPast(const ItemList* list);
// One new list per order number; items without order go to every list (or form the only one).
ItemListOrderMap splitByOrder(ItemList::Container::const_iterator first,
                              ItemList::Container::const_iterator last, const PackAlgParam& alg);

} // namespace ZEFA::KBX
