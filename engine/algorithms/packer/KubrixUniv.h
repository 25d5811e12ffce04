#pragma once
// The universal-item layer of the packer ("KubrixUniv"): with typify on it packs all item elements of
// one item type as one universal item carrying their summed quantity, then charges the loaded pieces
// back to the caller's elements, lightest first. Its per-vehicle step is the order layer's.

#include "engine/algorithms/packer/KubrixOrder.h"
#include "engine/algorithms/packer/UniversalItems.h"
#include "engine/model/results/PackResult.h"
#include "framework/logging/LogFunctions.h"

#include <string>

namespace ZEFA::KBX {

template <class Base> class KubrixUniv : public Base {
public:
    static constexpr int8_t univParam = 22;

    KubrixUniv() = default;

    std::string typeId() const override { return "KubrixUniv"; }
    // Index 22: use_universum (out untouched); other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override {
        return layerSwitch<Base>(*this, univParam, use_universum, index, value);
    }
    void setParam(int8_t index, bool on, uint32_t value) override {
        setLayerSwitch<Base>(*this, univParam, use_universum, index, on, value);
    }
    // With the switch on and elements to merge: the layer below packs the universal items, then their
    // loaded pieces are taken from the caller's elements. Always returns what the layer below returned.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override {
        return Base::packVehicle(items, vehicle, prepared);
    }
    // With the switch on, a load that holds universal items is not repeated.
    uint32_t repeatCount(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                         uint32_t skip) override;
    // Into a target that is a universal-item layer, else into a new one with every default.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::derived>(*this, map, target, &KubrixUniv::cloneInto);
    }
    ZEFA::Root* self() override { return this; }

    // The layer's switch ("typify"); stored.
    bool use_universum = false;

    ZEFA_STORAGE_INLINE(KubrixUniv, Base)
    ZEFA_ATTR(bool, use_universum, use_universum)
    ZEFA_STORAGE_END

protected:
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixUniv& copy) const {
        copy.use_universum = use_universum;
        return Base::cloneInto(map, copy);
    }
};

template <class Base>
ZEFA::Ptr<ZEFA::Root>
KubrixUniv<Base>::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                       const ZEFA::Ptr<IListVehicle>& vehicles, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    if (!use_universum) {
        ZEFA::logMessage(this, "", "PACK-UNIV: SKIP!");
        return Base::pack(result, items, vehicles, prepared);
    }
    ZEFA::logMessage(this, "", "PACK-UNIV: --> start");
    // Without a result there is nothing to charge the loads back from.
    const UnivTypeMap merged = items && result ? UnivTypeMap(*items) : UnivTypeMap();
    if (merged.empty() || merged.size() == items->size()) {
        ZEFA::logMessage(this, "", "PACK-UNIV: --> not need");
        return Base::pack(result, items, vehicles, prepared);
    }
    const ZEFA::Ptr<ZEFA::Root> kept = Base::pack(result, merged.toItemList(), vehicles, prepared);
    // Only this call's universal items are charged: the result may hold loads of earlier calls.
    chargeUniversalItems(merged, result->vehicleItemQMap());
    ZEFA::logMessage(this, "", "PACK-UNIV: --> finish");
    return kept;
}

template <class Base>
uint32_t KubrixUniv<Base>::repeatCount(ZEFA::Ptr<PackResultElement> element,
                                       const ZEFA::Ptr<IVehicle>& vehicle, uint32_t skip) {
    if (use_universum && element)
        for (const auto& entry : element->itemQMap())
            if (ZEFA::fastCast<const Item3dUniv>(entry.first.get()))
                return 0;
    return Base::repeatCount(element, vehicle, skip);
}

using KubrixImpl7 = KubrixUniv<KubrixImpl6>;
extern template class KubrixUniv<KubrixImpl6>;

} // namespace ZEFA::KBX
