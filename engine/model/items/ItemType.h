#pragma once
// The stored item type ("ItemType"): kind, name, sides, mass, face loads, bottom faces, turning
// restrictions, price, fragility, order, group, freezing, pack level and the floor rule.

#include "engine/model/items/IItemType.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class ItemType : public virtual IItemType, public virtual ZEFA::IStorage {
public:
    ItemType();
    ItemType(const std::string& name, uint32_t length, uint32_t width, uint32_t height, double mass);
    // Reads every field through the other type's answers with no algorithm.
    explicit ItemType(const IItemType& other);
    ItemType(const ItemType&) = default;
    ItemType& operator=(const ItemType&) = default;

    std::string typeId() const override { return "ItemType"; }
    // Clears a group value without group number (and any group of a tare). The kind stays as stored,
    // whatever the sides.
    bool initStorage() override;
    uint16_t dim() const override { return 3; }
    int8_t kind() const override { return static_cast<int8_t>(kind_value & 0xFF); }
    bool setKind(const int8_t& kind) override;
    std::string name() const override { return name_value; }
    void setName(const std::string& name) override { name_value = name; }
    double mass() const override { return mass_value; }
    // A cylinder is as wide as its diameter; bulk has side 0 on every axis.
    uint32_t size(const uint16_t& axis) const override;
    double fillRatio() const override { return 1.0; }
    double price(const PackAlgParam& alg) const override;
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t delta) override;
    uint32_t group(const PackAlgParam& alg) const override;
    Point3d massCenter() const override { return Point3d(); }
    // The face's load over its area, the sides as size() answers them.
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    double maxLoad(const uint16_t& face, const PackAlgParam& alg) const override;
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override;
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override;
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam& alg) const override;
    uint32_t packLevel(const PackAlgParam& alg) const override;
    uint32_t only4bottom(const PackAlgParam& alg) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Group number (bits 0-11), group kind (12-15) and pieces per set (16-31); the other bits stay.
    void setGroupLow(uint16_t value);
    void setGroupMid(uint16_t value);
    void setGroupHigh(uint16_t value);

    // The floor codes (only4bottom_value): 0 stands anywhere, 1 alone on the floor, 2 in piles of its own
    // on the floor; no other code is meant.
    static constexpr uint32_t highestFloorCode = 2;
    // The turn codes of a side (dir_restrict_value): 0-2 the vehicle's axis it lies along, 3 any. The 4
    // (no turn at all) that a block of two items answers whose rules disagree is no type's code: no file
    // of the program's own holds it.
    static constexpr uint16_t highestTurnCode = 3;
    // The code a kind is stored as: its sign kept over 16 bits (-100 as 65436).
    static constexpr uint16_t storedKindCode(int8_t kind) {
        return static_cast<uint16_t>(static_cast<int16_t>(kind));
    }
    // Whether a stored kind code (kind_value) is a kind the files hold: box, round, tare, bulk or the
    // kind without a name (-100, stored as 65436).
    static bool knownStoredKind(uint16_t code);
    // Whether the type has a height but no width while its kind packs a width of its own: all but a
    // round item (its width is its diameter) and a bulk item (its length).
    bool lacksOwnWidth() const;

    uint16_t kind_value = 0;
    std::string name_value;
    uint32_t size_value[3] = {0, 0, 0};
    double mass_value = 0.0;
    double press_value[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    uint16_t bottom_value = 255;
    double price_value = 0.0;
    uint16_t dir_restrict_value[3] = {3, 3, 3};
    uint32_t fragility_value[3] = {0, 0, 0};
    uint32_t order_value = noOrder;
    uint32_t group_value = 0;
    int32_t freezable_value = 0;
    uint32_t pack_level_value = 0;
    uint32_t only4bottom_value = 0;

    // Blocks cover the first elements of each array: as many as the type has axes (a 2D type stores
    // one load and one fragility).
    ZEFA_STORAGE(ItemType, ZEFA::IStorage)
    ZEFA_ATTR(uint16_t, kind_value, kind_value)
    ZEFA_ATTR(std::string, name_value, name_value)
    ZEFA_ARRAY_N(uint32_t, size_value, self->size_value, self->dim())
    ZEFA_ATTR(double, mass_value, mass_value)
    ZEFA_ARRAY_N(double, press_value, self->press_value, self->dim() == 3 ? 6 : 1)
    ZEFA_ATTR(uint16_t, bottom_value, bottom_value)
    ZEFA_ATTR(double, price_value, price_value)
    ZEFA_ARRAY_N(uint16_t, dir_restrict_value, self->dir_restrict_value, self->dim())
    ZEFA_ARRAY_N(uint32_t, fragility_value, self->fragility_value, self->dim() == 3 ? 3 : 1)
    ZEFA_ATTR(uint32_t, order_value, order_value)
    ZEFA_ATTR(uint32_t, group_value, group_value)
    ZEFA_ATTR(int32_t, freezable_value, freezable_value)
    ZEFA_ATTR(uint32_t, pack_level_value, pack_level_value)
    ZEFA_ATTR(uint32_t, only4bottom_value, only4bottom_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
