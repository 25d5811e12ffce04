#pragma once
// Small stand-ins for tests of placed boxes: placed boxes of fresh items and a row block of one item.

#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/IBlock.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "support/ItemFixtures.h"
#include "support/VehicleFixtures.h"

#include <string>

namespace testsupport {

using namespace ZEFA;
using namespace ZEFA::KBX;

// The two handles reach the same object (handles of different interfaces differ in address).
template <class A, class B> bool sameObject(const Ptr<A>& a, const Ptr<B>& b) {
    return dynamic_cast<const void*>(a.get()) == dynamic_cast<const void*>(b.get());
}

inline Ptr<Item3dImpl> makeItem(uint32_t l, uint32_t w, uint32_t h, double mass = 0.0) {
    Ptr<Item3dImpl> item(new Item3dImpl("box", l, w, h));
    item->mass_value = mass;
    return item;
}

inline Ptr<BoxPos3dImpl> place(const Ptr<IItem3d>& item, uint16_t crank, int32_t x, int32_t y, int32_t z) {
    return Ptr<BoxPos3dImpl>(new BoxPos3dImpl(item, crank, Point3l(x, y, z)));
}

// A placed box of the given extents (item in code 0).
inline Ptr<BoxPos3dImpl> boxAt(int32_t x, int32_t y, int32_t z, uint32_t l, uint32_t w, uint32_t h) {
    return place(makeItem(l, w, h), 0, x, y, z);
}

// `count` pieces of one item in a row along the block's X axis.
class RowBlock : public virtual IBlock3d, public virtual Item3dImpl {
public:
    RowBlock(const Ptr<IItem3d>& p, uint32_t n) : piece(p), count(n) {
        size_value[0] = p->size(0) * n;
        size_value[1] = p->size(1);
        size_value[2] = p->size(2);
    }

    int8_t kind() const override { return kindBlock; }
    bool setKind(const int8_t&) override { return false; }
    void setQuantity(const uint32_t&) override {}
    bool isElementary() const override { return false; }
    uint32_t pieceCount() const override { return IBlock::pieceCount(); }
    uint32_t elementCount() const override { return 1; }
    uint32_t minSide() const override { return piece->minSide(); }
    bool isEquivalent(const Ptr<IItem>& other, const PackAlgParam& alg) const override {
        return IBlock3d::isEquivalent(other, alg);
    }
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override {
        map[Ptr<IItem>(piece)] += count * factor;
    }
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override {
        ItemQList::add(list, Ptr<IItem>(piece), count * factor);
    }
    Ptr<ItemList> parts() const override { return itemList(); }
    void fillItemList(ItemList& list) const override { list.push_back(Ptr<IItem>(piece)); }
    Ptr<ItemList> allParts() const override { return itemList(); }
    uint32_t countOf(const Ptr<IItem>& element) const override {
        return sameObject(element, piece) ? count : 0;
    }
    uint32_t elementaryCount() const override { return count; }
    uint32_t countAlong(const Ptr<IItem>& element, const uint16_t& axis) const override {
        if (!sameObject(element, piece))
            return 0;
        return axis == 0 ? count : 1;
    }
    uint32_t fragilityOf(const Ptr<IItem>&, const uint16_t&, const PackAlgParam&) const override { return 0; }
    // Mode 0: one position per piece, placed along the world axis that carries the block's X.
    uint32_t expandPosition(std::list<Ptr<IBoxPos>>& list, const Ptr<IBoxPos3d>& placed,
                            int32_t mode) const override {
        const uint16_t along = Crank3d::worldAxis(placed->crank(), 0);
        for (uint32_t i = 0; i < count; ++i) {
            Point3l p = placed->pos().shifted(along, static_cast<int32_t>(i * piece->size(0)));
            list.push_back(Ptr<IBoxPos>(new BoxPos3dImpl(piece, placed->crank(), p)));
        }
        ++expansions;
        return count;
    }

    Ptr<IItem3d> piece;
    uint32_t count;
    mutable int expansions = 0;
};

} // namespace testsupport
