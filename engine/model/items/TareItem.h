#pragma once
// A filled tare travelling as one item ("TareItem"): the container item, the items packed into one
// tare with their counts, and how many identical filled tares it stands for.

#include "engine/model/items/IItem.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class TareItem : public virtual IItem3d, public virtual ZEFA::IStorage {
public:
    TareItem() = default;
    explicit TareItem(const ZEFA::Ptr<IItem3d>& tare) : tare_value(tare) {}

    std::string typeId() const override { return "TareItem"; }
    int8_t kind() const override { return kindFilledTare; }
    bool setKind(const int8_t& kind) override { return false; }
    // The tare's name (or "tare") and the index: "name:07".
    std::string name() const override;
    void setName(const std::string& name) override {}
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    // Share of the tare's volume taken by the contents.
    double fillRatio() const override;
    // The tare's mass plus its contents' (per filled tare).
    double mass() const override;
    double price(const PackAlgParam& alg) const override;
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    // The largest order among the contents; 0 when none has one.
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t delta) override {}
    // The group of the first item packed.
    uint32_t group(const PackAlgParam& alg) const override;
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    uint32_t color() const override;
    void setColor(const uint32_t& color) override {}
    bool isElementary() const override { return true; }
    uint32_t pieceCount() const override;
    uint32_t elementCount() const override { return static_cast<uint32_t>(contents.size()); }
    uint32_t baseItemCount() const override { return static_cast<uint32_t>(contents.size()); }
    uint32_t minSide() const override { return tare_value ? tare_value->minSide() : 0; }
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override { map[selfHandle()] += factor; }
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override {
        ItemQList::add(list, selfHandle(), factor);
    }
    // The container item once and every packed item with its count.
    void addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const override;
    void addContentsToItemQList(ItemQList& list, const uint32_t& factor) const override;
    // Another tare item on the same tare object.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;
    Point3d massCenter() const override { return tare_value ? tare_value->massCenter() : Point3d(); }
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override {
        return tare_value ? tare_value->pressPerArea(face, alg) : 0.0;
    }
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override {
        return tare_value ? tare_value->isBottomFace(face, alg) : true;
    }
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override {
        return tare_value ? tare_value->fragility(axis, alg) : 0;
    }
    // The freezing class common to the contents; -1 when they differ or there are none.
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam& alg) const override;
    uint32_t packLevel(const PackAlgParam& alg) const override {
        return tare_value ? tare_value->packLevel(alg) : 0;
    }
    uint32_t only4bottom(const PackAlgParam& alg) const override {
        return tare_value ? tare_value->only4bottom(alg) : 0;
    }
    uint32_t size(const uint16_t& axis) const override { return tare_value ? tare_value->size(axis) : 0; }
    // Copies quantity, index, tare and contents; the tare and the packed items go through the clone map,
    // so a deep copy of a task shares them with the copied item list.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Volumes, mm³.
    double tareVolume() const;
    double contentsVolume() const;
    // Never negative.
    double freeVolume() const;
    // After one tare was filled, makes as many more identical filled tares as the tares and items
    // left allow, taking their pieces from the items.
    void replicate();

    ZEFA::Ptr<IItem3d> tare_value;
    uint32_t quantity_value = 1;
    uint32_t index_value = 0;
    // Items in one tare with their pieces per tare; not stored.
    ItemQList contents;

    ZEFA_STORAGE(TareItem, ZEFA::IStorage)
    ZEFA_REF(IItem3d, tare_value, tare_value)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(uint32_t, index_value, index_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
