#pragma once
// An item of the task standing with one of its axes upright, the right way up or turned over, seen
// from above as a flat item ("PlaneSet3dElement"). Planes place elements; each placed element becomes
// a placed box of its item. Counts, mass and price are the item's: the element forwards them.

#include "engine/model/items/IItem.h"
#include "engine/model/planes/Footing.h"
#include "framework/storage/StorageBindings.h"

#include <array>
#include <memory>

namespace ZEFA::KBX {

class PlaneSet3dElement : public virtual IItem2d, public virtual ZEFA::IStorage {
public:
    PlaneSet3dElement() = default;
    PlaneSet3dElement(const ZEFA::Ptr<IItem3d>& item, uint16_t upright);
    PlaneSet3dElement(const PlaneSet3dElement&) = delete;
    PlaneSet3dElement& operator=(const PlaneSet3dElement&) = delete;

    std::string typeId() const override { return "PlaneSet3dElement"; }
    const PlaneSet3dElement* planeSetElement() const override { return this; }
    // The item axis standing upright.
    uint16_t vertical() const { return z_value % 3; }
    // Element axis a is item axis (vertical + a + 1) mod 3; axis 2 is the upright one.
    uint16_t itemAxisOf(uint16_t axis) const { return static_cast<uint16_t>((vertical() + axis + 1) % 3); }
    // The item face the element stands on: the low face of the upright axis the right way up.
    uint16_t standingFace() const { return static_cast<uint16_t>(2 * vertical() + (z_value < 3 ? 0 : 1)); }
    // The item may stand on that face (a block of two parts, or a column whose lowest piece would carry
    // beyond its limit, may stand on one end only), and some quarter turn of the element stands it in
    // an orientation it allows.
    bool isValid(const PackAlgParam& alg) const;

    uint32_t size(const uint16_t& axis) const override;
    int8_t kind() const override { return 0; }
    bool setKind(const int8_t&) override { return false; }
    // "{name|+v}" for the right way up, "{name|-v}" turned over.
    std::string name() const override;
    void setName(const std::string&) override {}
    double mass() const override;
    double fillRatio() const override;
    double price(const PackAlgParam& alg) const override;
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t) override {}
    uint32_t group(const PackAlgParam& alg) const override;
    Point3d massCenter() const override;
    // The pressure the item's top face allows while the item is not fragile upright, else 0.
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    bool isBottomFace(const uint16_t&, const PackAlgParam&) const override { return true; }
    uint16_t bottomMask(const PackAlgParam&) const override { return 0xFF; }
    uint32_t fragility(const uint16_t&, const PackAlgParam&) const override { return 3; }
    using IBox::freezable;
    int32_t freezable(const PackAlgParam& alg) const override;
    uint32_t packLevel(const PackAlgParam& alg) const override;
    uint32_t only4bottom(const PackAlgParam& alg) const override;
    uint32_t quantity() const override;
    void setQuantity(const uint32_t& n) override;
    void takeQuantity(const uint32_t& n) override;
    uint32_t color() const override;
    void setColor(const uint32_t&) override {}
    bool isElementary() const override { return false; }
    uint32_t pieceCount() const override;
    uint32_t elementCount() const override;
    uint32_t baseItemCount() const override;
    uint32_t minSide() const override;
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override;
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override;
    // Another element of the very same item with an equal footprint.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;
    // The item is copied through the map, so elements of one item share its copy.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The bases of the boxes at the bottom of the item laid in quarter turn `turn`, from its near corner;
    // empty for an item of one box. Worked out once for the item and upright code in use.
    const std::vector<FloorRect>& baseParts(uint16_t turn) const;
    // The load each of those boxes presses down, kg, in their order (Footing::baseParts); worked out
    // once, when first asked.
    const std::vector<double>& baseLoads(uint16_t turn) const;
    // Footing::ownStacking of the element (sound, withinLimits), worked out once for the item, upright
    // code and options in use.
    bool stacksSoundly(const PackAlgParam& opts) const;
    bool keepsOwnLimits(const PackAlgParam& opts) const;

    // What decides whether the element is in use (its quantity above 0): the quantity of `item` being
    // at least `need` (1 for an item, the pieces per block for a block of one item). Other blocks and
    // an element without item give no item: their quantity must be asked.
    struct InUse {
        const IItem* item = nullptr;
        uint32_t need = 0;
    };
    InUse inUseRule() const;
    // The elementary items the element's item is made of in the block's order (an item that is no
    // block: itself). Worked out once for the item in place.
    const std::vector<ZEFA::Ptr<IItem>>& itemParts() const;

    // The items of the element's item (itemQMap) with those of the loads of the loaded pallets among
    // them, in that order, and whether there were any loads. Worked out once for the item in place.
    struct Stacked {
        std::vector<ZEFA::Ptr<IItem>> items;
        bool loads = false;
    };
    const Stacked& stackedItems() const;

    // The stored item reference: empty clears it, an object that is no 3D item is refused.
    ZEFA::Ptr<ZEFA::Root> itemRef() const { return ZEFA::Ptr<ZEFA::Root>(item_value.get()); }
    bool setItemRef(const ZEFA::Ptr<ZEFA::Root>& item);

    ZEFA::Ptr<IItem3d> item_value;
    // 0 to 5: mod 3 the upright item axis; 3 and above turned over.
    uint16_t z_value = 0;

private:
    // baseParts by quarter turn, for the item and upright code they were worked out for.
    mutable const IItem3d* partsItem_ = nullptr;
    mutable uint16_t partsUpright_ = 0;
    // Bits 0-3: parts_ known by quarter turn; bits 4-7: loads_.
    mutable uint8_t partsKnown_ = 0;
    mutable std::vector<FloorRect> parts_[4];
    // baseLoads by quarter turn, made when first asked.
    mutable std::unique_ptr<std::array<std::vector<double>, 4>> loads_;
    // Footing::ownStacking and the item, upright code and options it was worked out for.
    struct Answers {
        bool known = false;
        const IItem3d* item = nullptr;
        const IPackAlg* opts = nullptr;
        uint16_t upright = 0;
        Footing::OwnStacking own;
    };
    const Footing::OwnStacking& ownStacking(const PackAlgParam& opts) const;
    mutable Answers answers_;
    // inUseRule, for the item it was worked out for.
    mutable const IItem3d* ruleItem_ = nullptr;
    mutable InUse rule_;
    // itemParts, for the item they were worked out for.
    mutable const IItem3d* itemPartsOf_ = nullptr;
    mutable std::vector<ZEFA::Ptr<IItem>> itemParts_;
    // stackedItems, for the item they were worked out for.
    mutable const IItem3d* stackedOf_ = nullptr;
    mutable Stacked stacked_;

public:
    ZEFA_STORAGE(PlaneSet3dElement, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, itemRef, setItemRef)
    ZEFA_ATTR(uint16_t, z_value, z_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
