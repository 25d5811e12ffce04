#pragma once
// Items that refer to a shared item type and answer the item-type questions through it: the typed
// item base, the universal item ("Item3dUniv") and the item element ("Item3dElem").

#include "engine/model/items/ElementaryItem.h"
#include "engine/model/items/IItem.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class TypedItem : public virtual IItem3d, public virtual ZEFA::IStorage {
public:
    explicit TypedItem(const ZEFA::Ptr<IItemType>& type = nullptr) : type_value(type) {}

    std::string typeId() const override { return "TypedItem"; }
    // An item read without a usable type is reported; its questions get neutral answers meanwhile.
    bool initStorage() override { return static_cast<bool>(type_value); }
    int8_t kind() const override { return typeOrNeutral().kind(); }
    // The kind belongs to the type.
    bool setKind(const int8_t& kind) override { return false; }
    std::string name() const override { return typeOrNeutral().name(); }
    void setName(const std::string& name) override {}
    double mass() const override { return typeOrNeutral().mass(); }
    double price(const PackAlgParam& alg) const override { return typeOrNeutral().price(alg); }
    uint32_t color() const override { return colorWhite; }
    void setColor(const uint32_t& color) override {}
    Point3d massCenter() const override { return typeOrNeutral().massCenter(); }
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override {
        return typeOrNeutral().pressPerArea(face, alg);
    }
    double maxLoad(const uint16_t& face, const PackAlgParam& alg) const override {
        return typeOrNeutral().maxLoad(face, alg);
    }
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override {
        return typeOrNeutral().isBottomFace(face, alg);
    }
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override {
        return typeOrNeutral().dirRestrict(axis, alg);
    }
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override {
        return typeOrNeutral().fragility(axis, alg);
    }
    uint32_t order(const PackAlgParam& alg) const override { return typeOrNeutral().order(alg); }
    // Changes the order of the shared type, for every item of that type.
    void addOrder(int32_t delta) override;
    uint32_t group(const PackAlgParam& alg) const override { return typeOrNeutral().group(alg); }
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam& alg) const override { return typeOrNeutral().freezable(alg); }
    uint32_t packLevel(const PackAlgParam& alg) const override { return typeOrNeutral().packLevel(alg); }
    uint32_t only4bottom(const PackAlgParam& alg) const override { return typeOrNeutral().only4bottom(alg); }
    uint32_t size(const uint16_t& axis) const override { return typeOrNeutral().size(axis); }
    // Copies the type into a typed-item target through the map; null for any other target.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA::Ptr<IItemType> type() const { return type_value; }
    void setType(const ZEFA::Ptr<IItemType>& type) { type_value = type; }
    ZEFA::Ptr<ZEFA::Root> typeRef() const { return ZEFA::Ptr<ZEFA::Root>(type_value); }
    // Takes an item type or nothing; refuses any other object.
    bool setTypeRef(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IItemType> type_value;

    ZEFA_STORAGE(TypedItem, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, type_value, typeRef, setTypeRef)
    ZEFA_STORAGE_END

protected:
    // The type, or a default item type's answers while there is none.
    const IItemType& typeOrNeutral() const;
};

// One item of one type with nothing but a quantity; stands for all the elements of its type.
class Item3dUniv : public virtual IItem3d, public virtual TypedItem, public virtual ElementaryItem {
public:
    explicit Item3dUniv(const ZEFA::Ptr<IItemType>& type = nullptr) : TypedItem(type) {}

    std::string typeId() const override { return "Item3dUniv"; }
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    double fillRatio() const override { return 1.0; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    uint32_t quantity_value = 0;

    ZEFA_STORAGE(Item3dUniv, TypedItem)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_STORAGE_END
};

// A typed item with its own name, mass, colour, quantity and initial quantity.
class Item3dElem : public virtual IItem3d, public virtual TypedItem, public virtual ElementaryItem {
public:
    explicit Item3dElem(const ZEFA::Ptr<IItemType>& type = nullptr, const std::string& name = std::string(),
                        uint32_t pieces = 1, uint32_t color = colorWhite)
        : TypedItem(type), name_value(name), color_value(color), quantity_value(pieces),
          initial_quantity(pieces) {}

    std::string typeId() const override { return "Item3dElem"; }
    // The element's own name, empty when it has none (never the type's).
    std::string name() const override { return name_value; }
    void setName(const std::string& name) override { name_value = name; }
    // The own mass when set, else the type's.
    double mass() const override;
    uint32_t quantity() const override { return quantity_value; }
    double fillRatio() const override { return 1.0; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    uint32_t color() const override { return color_value; }
    void setColor(const uint32_t& color) override { color_value = color; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    std::string name_value;
    // 0.0: the type's mass applies.
    double mass_value = 0.0;
    uint32_t color_value = colorWhite;
    // Pieces still to be placed, and pieces before packing.
    uint32_t quantity_value = 1;
    uint32_t initial_quantity = 1;

    ZEFA_STORAGE(Item3dElem, TypedItem)
    ZEFA_ATTR(std::string, name_value, name_value)
    ZEFA_ATTR(double, mass_value, mass_value)
    ZEFA_ATTR(uint32_t, color_value, color_value)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(uint32_t, initial_quantity, initial_quantity)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
