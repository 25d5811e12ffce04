#pragma once
// The order layer of the packer ("KubrixOrder"): loads the items offered for one vehicle order by order,
// in ascending order number, each order into the vehicle as the orders before it left it; the items
// without an order go with every order. The axle-load control is off during the order pass. The task
// entry is the layer below's.

#include "engine/algorithms/packer/KubrixGroup.h"
#include "engine/algorithms/packer/ScopedRestore.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PackResultElement.h"
#include "framework/logging/LogFunctions.h"

#include <string>

namespace ZEFA::KBX {

template <class Base> class KubrixOrder : public Base {
public:
    static constexpr int8_t orderParam = 3;

    KubrixOrder() = default;

    std::string typeId() const override { return "KubrixOrder"; }
    // Index 3: use_order (out untouched); other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override {
        return layerSwitch<Base>(*this, orderParam, use_order, index, value);
    }
    void setParam(int8_t index, bool on, uint32_t value) override {
        setLayerSwitch<Base>(*this, orderParam, use_order, index, on, value);
    }
    // The orders of the items one after another into the vehicle; with the switch off, or one order
    // only, the layer below's step with the caller's arguments.
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // Into a target that is an order layer, else into a new one with every default.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::derived>(*this, map, target, &KubrixOrder::cloneInto);
    }
    ZEFA::Root* self() override { return this; }

    // The layer's switch; stored.
    bool use_order = true;

    ZEFA_STORAGE_INLINE(KubrixOrder, Base)
    ZEFA_ATTR(bool, use_order, use_order)
    ZEFA_STORAGE_END

protected:
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixOrder& copy) const {
        copy.use_order = use_order;
        return Base::cloneInto(map, copy);
    }
};

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixOrder<Base>::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                            const ZEFA::Ptr<IVehicle>& vehicle,
                                                            const ZEFA::Ptr<ZEFA::Root>& prepared) {
    if (!use_order) {
        ZEFA::logMessage(this, "", "PACK-ODR: SKIP!");
        return Base::packVehicle(items, vehicle, prepared);
    }
    const ItemListOrderMap orders =
        items ? splitByOrder(items->begin(), items->end(), PackAlgParam(this)) : ItemListOrderMap();
    if (orders.size() <= 1) {
        ZEFA::logMessage(this, "", "PACK-ODR: SKIP! (no orders)");
        return Base::packVehicle(items, vehicle, prepared);
    }
    ZEFA::logMessage(this, "", "PACK-ODR: --> start (%d orders of %d items)", static_cast<int>(orders.size()),
                     static_cast<int>(items->size()));

    ZEFA::Ptr<PackResultElement> running(new PackResultElement);
    {
        // The pass runs without the axle-load control; the switch is set back on every way out.
        const bool axles = this->getParam(Base::axlesParam, nullptr);
        this->setParam(Base::axlesParam, false, 0);
        const ScopedRestore restoreAxles([this, axles] { this->setParam(Base::axlesParam, axles, 0); });

        const double share = 1.0 / static_cast<double>(orders.size());
        for (const auto& [order, list] : orders) {
            this->startProc("KBX_ALG_ORDER", share);
            ZEFA::logMessage(this, "KubrixOrder_step", "PACK-ORDER: packing %d order (%d items).",
                             static_cast<int>(order), static_cast<int>(list->size()));
            // The next order continues the running load when it is one; else it starts in the caller's
            // vehicle (as the first order always does).
            const bool loaded = running->vehicle() && running->packManager();
            const ZEFA::Ptr<IVehicle> target = loaded ? ZEFA::Ptr<IVehicle>(running) : vehicle;
            ZEFA::Ptr<PackResultElement> packed = Base::packVehicle(list, target, nullptr);
            // A pass that gives no loading (no manager took the vehicle) leaves the running load as
            // it was: the orders before keep their pieces.
            const bool usable = packed && packed->vehicle() && packed->packManager();
            if (packed && (usable || !loaded))
                running = packed;
            this->finishProc();
        }
    }
    ZEFA::logMessage(this, "KubrixOrder_end", "PACK-ORDER: end of ordering pack.");
    ZEFA::logMessage(this, "", "PACK-ODR: --> finish");
    return running;
}

using KubrixImpl6 = KubrixOrder<KubrixImpl5>;
extern template class KubrixOrder<KubrixImpl5>;

} // namespace ZEFA::KBX
