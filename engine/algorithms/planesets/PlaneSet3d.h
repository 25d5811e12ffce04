#pragma once
// A plane set ("PlaneSet3d"): a key and the elements that fit it, in the order they were added. It is the
// list of flat items that the 2D layer packing fills a layer with, and the object the plane-set scorer
// rates. Dump is its snapshot: key, element handles and the quantities of its items, which a trial
// packing is undone from.

#include "engine/algorithms/planesets/KeyOfPlaneSet3d.h"
#include "engine/algorithms/qualificators/IPlaneSet3d.h"
#include "engine/model/items/ItemList.h"
#include "framework/lists/tStdPtrList.h"

#include <list>
#include <vector>

namespace ZEFA::KBX {

class PlaneSet3d : public std::list<ZEFA::Ptr<PlaneSet3dElement>>,
                   public virtual KeyOfPlaneSet3d,
                   public virtual IPlaneSet3d,
                   public virtual ZEFA::tStdPtrList<PlaneSet3dElement, IItem2d> {
public:
    using ElementList = std::list<ZEFA::Ptr<PlaneSet3dElement>>;
    using Position = ZEFA::tIter<ZEFA::Ptr<IItem2d>>;
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<PlaneSet3dElement, IItem2d>)

    // The state of one plane set at one moment: its key and element handles (the same elements), and
    // the distinct elementary items of its elements with their quantities then.
    struct Dump {
        PlaneSetKey key;
        std::vector<ZEFA::Ptr<PlaneSet3dElement>> elements;
        std::vector<ItemQPair> quantities;

        // Removes the used-up elements; returns how many.
        uint32_t purge();
        void clear();
        // Takes the items' present quantities as the recorded ones.
        void recordQuantities();
    };

    PlaneSet3d() = default;
    // An empty set of that key.
    explicit PlaneSet3d(const PlaneSetKey& key) : KeyOfPlaneSet3d(key) {}
    PlaneSet3d(const PlaneSet3d&) = delete;
    PlaneSet3d& operator=(const PlaneSet3d&) = delete;

    std::string typeId() const override { return "PlaneSet3d"; }

    // IPlaneSet3d
    uint32_t layerHeight() const override { return height_value; }
    const ElementList& elementList() const override { return *this; }
    // The mean fill ratio of the set's distinct items, weighted by their counts; 0.0 for none.
    double meanFillRatio() const override;

    // Appends the element of the item standing on `axis` when it fits the key and is not equivalent to
    // one of the last two elements; true when it was appended.
    bool tryAdd(const ZEFA::Ptr<IItem3d>& item, uint16_t axis, const PackAlgParam& alg);
    // Offers the items on every axis that may stand upright and is lower than the set; returns how many
    // elements were added.
    uint32_t addShorter(const ZEFA::Ptr<ItemList>& items, const PackAlgParam& alg);
    // The elements' prices, one per element; 0.0 when the algorithm has prices switched off.
    double price(const PackAlgParam& alg) const;
    // The height times the elements' footprint areas; 0.0 for a set of height 0.
    double volume() const;
    // Appends the distinct elementary items of the elements (a block gives its parts), in creation order;
    // returns how many.
    uint32_t collectItems(ItemList& out) const;
    // Adds the distinct items to the map, each `factor` times.
    void countItems(ItemQMap& map, uint32_t factor) const;

    // Overwrites the snapshot with the present state.
    void dump(Dump& d) const;
    Dump snapshot() const;
    // Puts the recorded key, elements and item quantities back.
    void restoreFrom(const Dump& d);

    // An element is used up when its handle is empty or its item has no quantity left.
    static bool usedUp(const ZEFA::Ptr<IItem2d>& element) { return !element || element->quantity() == 0; }
    // Removes the used-up elements; returns how many.
    uint32_t purge();
    // Purges; returns the first element at or after the position that stays (or the end).
    Position purgeFrom(Position position);
    uint32_t removeEmpty() override { return purge(); }
    Position removeEmptyFrom(Position position) override { return purgeFrom(position); }
    void clear() override { ElementList::clear(); }
    void dispose() override { clear(); }
    // Key, quality and loggers, and the elements copied through the map.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(PlaneSet3d, KeyOfPlaneSet3d)
    ZEFA_LIST(ElementList, elements, *self)
    ZEFA_STORAGE_END

private:
    // The distinct elementary items of the elements, in creation order.
    void distinctItems(std::vector<ZEFA::Ptr<IItem>>& out) const;
};

} // namespace ZEFA::KBX
