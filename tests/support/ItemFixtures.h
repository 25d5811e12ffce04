/*
 * Builds three kinds of item by hand: an elementary 3D item, a block made of (item, pieces) pairs,
 * and an item with two sides. The block answers its counts and lists from the pairs given at
 * construction, which no method changes afterwards. Its sides live in the ItemType base and its
 * own quantity in a separate field, so taking blocks does not alter the pairs. The flat item has a
 * fixed quantity and colour, so its setters do nothing.
 */
#pragma once
// Small items for tests of the item model and its users: plain items, a block of parts and a flat
// item.

#include "engine/model/items/ElementaryItem.h"
#include "engine/model/items/IBlock.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// No algorithm: every option-dependent answer comes from the stored values.
inline const PackAlgParam none;

inline Ptr<Item3dImpl> plainItem(const std::string& name, uint32_t l, uint32_t w, uint32_t h,
                                 uint32_t quantity = 1, double mass = 0.0) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, l, w, h, quantity));
    // The constructor call carries no mass, so it is written into the field afterwards.
    item->mass_value = mass;
    return item;
}

// A block of parts (item, pieces); its sides are set directly.
class TestBlock : public virtual IBlock3d, public virtual ItemType {
public:
    explicit TestBlock(std::vector<std::pair<Ptr<IItem>, uint32_t>> parts = {}, uint32_t quantity = 1)
        : parts_(std::move(parts)), quantity_(quantity) {}
    std::string typeId() const override { return "TestBlock"; }
    int8_t kind() const override { return IBlock::kind(); }
    bool setKind(const int8_t& k) override { return IBlock::setKind(k); }
    uint16_t dim() const override { return 3; }
    uint32_t size(const uint16_t& axis) const override { return ItemType::size(axis); }
    uint32_t quantity() const override { return quantity_; }
    void setQuantity(const uint32_t& n) override { quantity_ = n; }
    // Taking more than is left stops at 0, because the unsigned subtraction would wrap: 3 less 5
    // gives 0, not 4294967294.
    void takeQuantity(const uint32_t& n) override { quantity_ = n > quantity_ ? 0 : quantity_ - n; }
    uint32_t color() const override { return colorWhite; }
    void setColor(const uint32_t&) override {}
    // Counts the pairs, not their pieces: parts {A, 2} and {B, 3} give 2.
    uint32_t baseItemCount() const override { return static_cast<uint32_t>(parts_.size()); }
    // Adds to what the map already holds, so one map can gather several blocks. With the part {A,
    // 2} and factor 3, the entry of A rises by 6.
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override {
        for (const auto& [item, n] : parts_)
            map[item] += n * factor;
    }
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override {
        for (const auto& [item, n] : parts_)
            ItemQList::add(list, item, n * factor);
    }
    Ptr<ItemList> parts() const override { return itemList(); }
    // Appends one entry for each pair whatever its number of pieces, in constructor order, behind
    // anything already in the list.
    void fillItemList(ItemList& list) const override {
        for (const auto& part : parts_)
            list.push_back(part.first);
    }
    Ptr<ItemList> allParts() const override { return itemList(); }
    // The first matching pair answers, and an item that is not a part gives 0.
    uint32_t countOf(const Ptr<IItem>& element) const override {
        for (const auto& [item, n] : parts_)
            if (item == element)
                return n;
        return 0;
    }
    uint32_t elementaryCount() const override { return pieceCount(); }
    // From here down the answers are constants: the arguments are ignored, and expandPosition
    // leaves the list of positions as it was.
    uint32_t countAlong(const Ptr<IItem>&, const uint16_t&) const override { return 1; }
    uint32_t fragilityOf(const Ptr<IItem>&, const uint16_t&, const PackAlgParam&) const override { return 0; }
    uint32_t expandPosition(std::list<Ptr<IBoxPos>>&, const Ptr<IBoxPos3d>&, int32_t) const override {
        return 0;
    }

private:
    std::vector<std::pair<Ptr<IItem>, uint32_t>> parts_;
    uint32_t quantity_;
};

// A flat item of two sides.
class TestFlat : public virtual IItem2d, public virtual ItemType, public virtual ElementaryItem {
public:
    TestFlat(uint32_t l, uint32_t w) : ItemType("flat", l, w, 0, 0.0) {}
    uint16_t dim() const override { return 2; }
    uint32_t quantity() const override { return 1; }
    void setQuantity(const uint32_t&) override {}
    void takeQuantity(const uint32_t&) override {}
    uint32_t color() const override { return colorWhite; }
    void setColor(const uint32_t&) override {}
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        // The two sides are all the constructor needs, since it fixes the name and the zero height
        // itself.
        auto* copy = new TestFlat(size_value[0], size_value[1]);
        ZEFA::recordClone(map, this, copy);
        return copy;
    }
};

// The list's entries as raw pointers, for comparing orders.
inline std::vector<const IItem*> entries(const ItemList& list) {
    // These pointers own nothing, so they are valid only while the list or another owner keeps the
    // items.
    std::vector<const IItem*> out;
    for (const auto& item : list)
        out.push_back(item.get());
    return out;
}

} // namespace testsupport
