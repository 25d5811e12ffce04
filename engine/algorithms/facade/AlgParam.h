#pragma once
// The packing algorithm that tasks and solutions hold ("AlgParam"): the whole packer chain with a flat
// face on its settings. Its stored form is 24 user-level attributes that read and write the chain's
// numbered parameters, the speed level and the genome text; it has the speed levels, the defaults a
// reset puts back, and a pack entry that logs the settings in effect.

#include "engine/algorithms/packer/KubrixAdv.h"

namespace ZEFA::KBX {

class AlgParam : public KubrixAdv {
public:
    // The layers' own construction defaults; setDefaults is not applied.
    AlgParam() = default;

    std::string typeId() const override { return "AlgParam"; }
    // Logs the settings in effect under "AlgParam" (after a deadline check), then runs the chain.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // The level (0-3) the limits match; 4 for none or for parts of other kinds.
    uint8_t speed() const override;
    // Sets the limits of level 0-3; false, changing nothing, otherwise.
    bool setSpeed(const int8_t& level) override;
    // Speed 0 and every parameter but the overfall limit (8) to its default.
    void setDefaults() override;
    // Into a target that is an AlgParam, else into a new one; the chain copies the rest.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    ZEFA::Root* self() override { return this; }

    // Genome entries name attributes of the chain below, which the stored form hides: the lookups walk
    // the chain's own attributes.
    ZEFA::Ptr<ZEFA::StorageData> findAttribute(const std::string& name) override;
    ZEFA::Ptr<const ZEFA::StorageData> findConstAttribute(const std::string& name) const override;

    // Accessors of the stored attributes.
    template <int8_t I> bool paramFlag() const { return getParam(I, nullptr); }
    template <int8_t I> bool setParamFlag(const bool& on) {
        setParam(I, on, 0);
        return true;
    }
    // The value whatever the flag; 0 when nothing was written.
    template <int8_t I> uint32_t paramValue() const {
        uint32_t value = 0;
        getParam(I, &value);
        return value;
    }
    // 0 switches the parameter off; a value the driver cannot mean is refused, changing nothing.
    template <int8_t I> bool setParamValue(const uint32_t& value) { return setMeant(I, value != 0, value); }
    // Compaction direction; 3 when compaction is off, 0-2 an axis, any other refused.
    uint16_t compactValue() const;
    bool setCompactValue(const uint16_t& direction);
    // Kind << 8 | style; 0 switches the principle off, one the driver has not is refused.
    uint16_t packPrinciple() const;
    bool setPackPrinciple(const uint16_t& principle);
    uint32_t speedValue() const { return speed(); }
    // A value above 3 is refused before it is taken as a level.
    bool setSpeedValue(const uint32_t& level);
    std::string genomValue() const { return printGenom(); }
    bool setGenomValue(const std::string& text) { return parseGenom(text); }

    // The chain ends after genom: the layers' attributes are not part of the stored form.
    ZEFA_STORAGE(AlgParam, ZEFA::IStorage)
    ZEFA_FUNC(uint32_t, speed, speedValue, setSpeedValue)
    ZEFA_FUNC(bool, tonnage, paramFlag<1>, setParamFlag<1>)
    ZEFA_FUNC(bool, group, paramFlag<2>, setParamFlag<2>)
    ZEFA_FUNC(bool, order, paramFlag<3>, setParamFlag<3>)
    ZEFA_FUNC(bool, price, paramFlag<4>, setParamFlag<4>)
    ZEFA_FUNC(bool, roof, paramFlag<13>, setParamFlag<13>)
    ZEFA_FUNC(uint16_t, compact, compactValue, setCompactValue)
    ZEFA_FUNC(bool, axles, paramFlag<7>, setParamFlag<7>)
    ZEFA_FUNC(uint32_t, overfall, paramValue<8>, setParamValue<8>)
    ZEFA_FUNC(uint32_t, chink_size, paramValue<9>, setParamValue<9>)
    ZEFA_FUNC(uint32_t, break_size, paramValue<10>, setParamValue<10>)
    ZEFA_FUNC(uint32_t, pallet, paramValue<6>, setParamValue<6>)
    ZEFA_FUNC(uint16_t, pack_principle, packPrinciple, setPackPrinciple)
    ZEFA_FUNC(uint32_t, block_staff, paramValue<14>, setParamValue<14>)
    ZEFA_FUNC(bool, fragility, paramFlag<15>, setParamFlag<15>)
    ZEFA_FUNC(bool, pack_level, paramFlag<16>, setParamFlag<16>)
    ZEFA_FUNC(bool, freezable, paramFlag<12>, setParamFlag<12>)
    ZEFA_FUNC(uint32_t, door_area, paramValue<17>, setParamValue<17>)
    ZEFA_FUNC(bool, item_press, paramFlag<18>, setParamFlag<18>)
    ZEFA_FUNC(bool, tare_bulk, paramFlag<19>, setParamFlag<19>)
    ZEFA_FUNC(bool, only4bottom, paramFlag<20>, setParamFlag<20>)
    ZEFA_FUNC(bool, dir_restrict, paramFlag<21>, setParamFlag<21>)
    ZEFA_FUNC(bool, typify, paramFlag<22>, setParamFlag<22>)
    ZEFA_FUNC(std::string, genom, genomValue, setGenomValue)
    ZEFA_STORAGE_END

private:
    // Sets the parameter when the chain can mean the value; false, changing nothing, otherwise.
    bool setMeant(int8_t index, bool on, uint32_t value);
};

} // namespace ZEFA::KBX
