#pragma once
// A pallet type ("PalletVehicle"): the pan with its size, height and border, the greatest height of a
// loaded pallet, the load it may carry and what a loaded pallet allows on top. The pallet stage packs
// it like a vehicle whose load space is the space above the pan; while the pallet layer packs, the
// height follows the vehicle that layer is loading.

#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/results/IPalletPackSettings.h"
#include "framework/storage/StorageBindings.h"

#include <string>

namespace ZEFA::KBX {

class PalletVehicle : public virtual IVehicle, public virtual ZEFA::IStorage {
public:
    PalletVehicle() = default;
    PalletVehicle(const PalletVehicle&) = delete;
    PalletVehicle& operator=(const PalletVehicle&) = delete;

    std::string typeId() const override { return "PalletVehicle"; }

    // The greatest height of a loaded pallet, pan included, as set; 0 no limit.
    uint32_t maxHeight() const { return max_height_value; }
    void setMaxHeight(const uint32_t& h) { max_height_value = h; }
    // The height that holds now: the set one, lowered to the pack settings' limit when they give one;
    // 0 no limit.
    uint32_t effectiveMaxHeight() const;

    uint32_t dbId() const override { return db_id; }
    void setDbId(const uint32_t& id) override { db_id = id; }
    bool isPallet() const override { return true; }
    // Usable length and width (pan less the border on each side) and the load height above the pan.
    uint32_t size(const uint16_t& axis) const override;
    // The load space follows from the pan and the heights.
    void setSize(const uint16_t& axis, const uint32_t& value) override {}
    uint32_t fullHeight() const override { return max_height_value; }
    std::string name() const override { return name_value; }
    void setName(const std::string& name) override { name_value = name; }
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    // Unlimited stays unlimited; otherwise never below 0.
    void takeQuantity(const uint32_t& n) override;
    double tonnage() const override { return tonnage_value; }
    void setTonnage(const double& t) override { tonnage_value = t; }
    // The middle of the pan, below the load-space floor.
    Point3d massCenter() const override;
    double loadMass() const override { return pan_mass_value; }
    // Loaded from any side, without a door.
    int8_t loadingKind() const override { return 3; }
    uint32_t doorWidth() const override { return 0; }
    uint32_t doorHeight() const override { return 0; }
    uint32_t doorPosition() const override { return 0; }
    bool setDoorWidth(const uint32_t&) override { return false; }
    bool setDoorHeight(const uint32_t&) override { return false; }
    bool setDoorPosition(const uint32_t&) override { return false; }
    // A box standing on the other comes after it; else near corners along the main axis, then the
    // height (the length when the main axis is the height), then the third axis.
    bool comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                          uint16_t axis) const override;
    // Raises unset or smaller limits to the load space's longest and middle side and to the tonnage.
    void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) override;
    // Inside the footprint, not below the floor and not above the load space (the effective maximum
    // height less the pan).
    bool contains(const Point3l& p) const override;
    uint32_t count() const override { return quantity_value; }
    void setCount(const uint32_t& n) override { quantity_value = n; }
    // Into a pallet type target (which keeps its pack settings), else into a new one without.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    void dispose() override { settings = nullptr; }

    // Pan length (0) and width (1).
    uint32_t panSize(const uint16_t& axis) const { return axis < 2 ? pan_size_value[axis] : 0; }
    void setPanSize(const uint16_t& axis, const uint32_t& v) {
        if (axis < 2)
            pan_size_value[axis] = v;
    }
    uint32_t panHeight() const { return pan_size_value[2]; }
    void setPanHeight(const uint32_t& h) { pan_size_value[2] = h; }
    int32_t panBorder() const { return pan_border_value; }
    void setPanBorder(const int32_t& b) { pan_border_value = b; }
    double panMass() const { return pan_mass_value; }
    void setPanMass(const double& m) { pan_mass_value = m; }
    // The floor codes (only4bottom_value): 0 stands anywhere, 1 only on the vehicle's floor; no other code
    // is meant.
    static constexpr uint32_t highestFloorCode = 1;
    uint32_t only4bottom() const { return only4bottom_value; }
    void setOnly4bottom(const uint32_t& v) { only4bottom_value = v; }
    double maxPress() const { return max_press_value; }
    void setMaxPress(const double& p) { max_press_value = p; }
    uint32_t fragility() const { return fragility_value; }
    void setFragility(const uint32_t& f) { fragility_value = f; }
    // Pan length times width times height, mm³.
    long double panVolume() const;
    ZEFA::Ptr<IPalletPackSettings> packSettings() const { return settings; }
    void setPackSettings(const ZEFA::Ptr<IPalletPackSettings>& s) { settings = s; }

    uint32_t db_id = 0;
    std::string name_value;
    int32_t pan_border_value = 0;
    uint32_t max_height_value = 0;
    double tonnage_value = 0.0;
    double pan_mass_value = 0.0;
    // All ones: unlimited.
    uint32_t quantity_value = 0;
    uint32_t only4bottom_value = 0;
    // -1.0 no limit.
    double max_press_value = -1.0;
    uint32_t fragility_value = 0;
    // Pan length, width and height.
    uint32_t pan_size_value[3] = {0, 0, 0};
    // The pallet layer packing pallets of this type; not stored, not copied.
    ZEFA::Ptr<IPalletPackSettings> settings;

    ZEFA_STORAGE(PalletVehicle, ZEFA::IStorage)
    ZEFA_ATTR(uint32_t, db_id, db_id)
    ZEFA_ARRAY_N(uint32_t, pan_size_value, self->pan_size_value, 2)
    ZEFA_ATTR(uint32_t, pan_height_value, pan_size_value[2])
    ZEFA_ATTR(std::string, name_value, name_value)
    ZEFA_ATTR(int32_t, pan_border_value, pan_border_value)
    ZEFA_ATTR(uint32_t, max_height_value, max_height_value)
    ZEFA_ATTR(double, tonnage_value, tonnage_value)
    ZEFA_ATTR(double, pan_mass_value, pan_mass_value)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(uint32_t, only4bottom_value, only4bottom_value)
    ZEFA_ATTR(double, max_press_value, max_press_value)
    ZEFA_ATTR(uint32_t, fragility_value, fragility_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
