#pragma once
// The tare layer of the packer ("KubrixTare"): per vehicle it fills the tares with the bulk goods,
// loads the filled tares with the other items through the pallet layer and gives back what stayed
// out; it keeps tares and bulk out of the block combining of every run and numbers the loaded tares
// per tare type after a whole task.

#include "engine/algorithms/packer/KubrixPallet.h"
#include "engine/algorithms/packer/ScopedRestore.h"
#include "engine/algorithms/packer/TareRoutines.h"
#include "framework/logging/LogFunctions.h"

namespace ZEFA::KBX {

template <class Base> class KubrixTare : public Base {
public:
    static constexpr int8_t tareParam = 19;

    KubrixTare() = default;
    ~KubrixTare() override { numbering.clear(); }

    std::string typeId() const override { return "KubrixTare"; }
    // Index 19: the tare switch; other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override {
        return layerSwitch<Base>(*this, tareParam, packTares, index, value);
    }
    void setParam(int8_t index, bool on, uint32_t value) override {
        setLayerSwitch<Base>(*this, tareParam, packTares, index, on, value);
    }
    // The task entry: the layers below pack, then the loaded tares are numbered from 1 per tare type.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // Fills the tares, loads them with the other items and gives back what stayed out; tares and bulk
    // end at the end of the list. The caller's prepared data never goes down.
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // A run's list without tares and bulk combined; they follow uncombined, and end the given list too.
    ZEFA::Ptr<ItemList> startPack(const ZEFA::Ptr<ItemList>& items, ICombineConstrainer* constrainer,
                                  ICombineConstrainer* second) override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::sameClass>(*this, map, target, &KubrixTare::cloneInto);
    }
    ZEFA::Root* self() override { return this; }

    ZEFA::Ptr<ItemList> fillTares(const ZEFA::Ptr<ItemList>& tares, const ZEFA::Ptr<ItemList>& bulk) {
        return numbering.fillTares(tares, bulk);
    }
    static ZEFA::Ptr<TareItem> fillTare(const ZEFA::Ptr<IItem>& tareType, const ZEFA::Ptr<ItemList>& bulk) {
        return bulk ? ZEFA::KBX::fillTare(tareType, *bulk) : nullptr;
    }
    void returnUnpacked(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<ItemList>& tares,
                        const ZEFA::Ptr<ItemList>& bulk) {
        if (items)
            ZEFA::KBX::returnUnpacked(*items, tares, bulk);
    }
    void numberTares(const ItemQList& loaded) { numbering.numberTares(loaded); }

    // The tare switch (parameter 19); copied, not stored.
    bool packTares = true;
    // The numbers of the filled tares (tareCounts, tareNumbers); emptied by the task entry.
    TareNumbering numbering;

    ZEFA_STORAGE_INLINE(KubrixTare, Base)
    ZEFA_STORAGE_END

protected:
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixTare& copy) const {
        copy.packTares = packTares;
        return Base::cloneInto(map, copy);
    }
};

template <class Base>
ZEFA::Ptr<ZEFA::Root>
KubrixTare<Base>::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                       const ZEFA::Ptr<IListVehicle>& vehicles, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    numbering.clear();
    ZEFA::Ptr<ZEFA::Root> kept = Base::pack(result, items, vehicles, prepared);
    numbering.clear();
    if (result)
        numbering.numberTares(result->vehicleItemQList());
    return kept;
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixTare<Base>::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                           const ZEFA::Ptr<IVehicle>& vehicle,
                                                           const ZEFA::Ptr<ZEFA::Root>&) {
    if (!items)
        return Base::packVehicle(items, vehicle, nullptr);
    TareRun run(items, packTares);
    ZEFA::Ptr<PackResultElement> element;
    if (packTares) {
        ZEFA::logMessage(this, "", "PACK-TARE: --> start (veh: %s, items: %d)",
                         vehicle ? vehicle->name().c_str() : "", static_cast<int>(items->size()));
        run.pending = fillTares(run.tares, run.bulk);
        run.append(this->KubrixImpl::startPack(run.pending, vehicle.get(), nullptr));
        element = Base::packVehicle(items, vehicle, nullptr);
        run.settle();
        ZEFA::logMessage(this, "", "PACK-TARE: --> finish");
    } else {
        ZEFA::logMessage(this, "", "PACK-TARE: SKIP!");
        element = Base::packVehicle(items, vehicle, nullptr);
        run.settle();
    }
    return element;
}

template <class Base>
ZEFA::Ptr<ItemList> KubrixTare<Base>::startPack(const ZEFA::Ptr<ItemList>& items,
                                                ICombineConstrainer* constrainer,
                                                ICombineConstrainer* second) {
    if (!items)
        return Base::startPack(items, constrainer, second);
    TareRun run(items, false);
    ZEFA::Ptr<ItemList> combined = Base::startPack(items, constrainer, second);
    run.settle();
    appendItemList(*combined, run.tares);
    appendItemList(*combined, run.bulk);
    return combined;
}

using KubrixImpl4 = KubrixTare<KubrixImpl3>;
extern template class KubrixTare<KubrixImpl3>;

} // namespace ZEFA::KBX
