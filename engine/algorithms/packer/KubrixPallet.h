#pragma once
// The pallet layer of the packer ("KubrixPallet"): for one run it takes the pallet types out of the
// vehicle list; per vehicle it loads the items onto pallets no higher than the vehicle, loads the
// pallets into the vehicle, takes back the pallets that did not fit and may pack the loose items
// around the others. It records the loaded pallets of the vehicles in the result and keeps limited
// pallet stocks when a loading is repeated.

#include "engine/algorithms/packer/ItemQMapRepeats.h"
#include "engine/algorithms/packer/KubrixAxles.h"
#include "engine/algorithms/packer/PalletRoutines.h"
#include "engine/model/results/IPalletPackSettings.h"
#include "engine/model/results/PalletItem.h"

namespace ZEFA::KBX {

template <class Base> class KubrixPallet : public Base, public IPalletPackSettings {
public:
    static constexpr int8_t palletParam = 6;
    // What the layer is doing in a pallet pack.
    enum Stage : int32_t { stageNone = 0, stageOnPallets = 1, stageIntoVehicle = 2, stageLoose = 3 };

    KubrixPallet() = default;
    KubrixPallet(const KubrixPallet&) = delete;
    KubrixPallet& operator=(const KubrixPallet&) = delete;
    ~KubrixPallet() override {
        load_vehicle = nullptr;
        m_plist = nullptr;
    }

    std::string typeId() const override { return "KubrixPallet"; }
    // Index 6: use_pallet (out) and whether it is not 0; other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override;
    void setParam(int8_t index, bool on, uint32_t value) override;
    // The task entry: pallet types out of the vehicle list for the run; with pallet types only the
    // items are loaded onto them, else packed into the vehicles and the pallets loaded recorded.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // The pallet pack of one vehicle.
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // A pallet load space is filled along its longer side; other vehicles as the axle layer.
    bool attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IPackManager>& manager) override;
    // A vehicle loading is repeated only as often as limited pallet stocks allow.
    uint32_t repeatCount(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                         uint32_t skip) override;
    uint32_t repeatElement(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                           uint32_t skip) override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::sameClass>(*this, map, target, &KubrixPallet::cloneInto);
    }
    ZEFA::Root* self() override { return this; }
    // The limited stocks of the run's pallet types; none outside a run.
    PalletStocks palletStocksNow() const override { return PalletStocks(m_plist.get()); }

    // Onto pallets compacted in height; loose items after pallets not at all.
    double compactCoef() const override;
    uint16_t compactDir() const override;
    // Height of the vehicle being loaded; 0 when none.
    uint32_t palletSize() const override { return load_vehicle ? load_vehicle->size(2) : 0; }

    // The pallet types of the vehicle list into m_plist (null without a list), each lent this layer.
    void takePallets(const ZEFA::Ptr<IListVehicle>& vehicles);
    // The pallet types back behind the vehicles, without this layer; m_plist dropped.
    void returnPallets(const ZEFA::Ptr<IListVehicle>& vehicles);
    // Loads the items onto the pallet types of m_plist: one pallet item per loaded pallet.
    ZEFA::Ptr<ItemList> packOnPallets(const ZEFA::Ptr<ItemList>& items,
                                      const ZEFA::Ptr<ZEFA::Root>& prepared);
    static void unloadPalletItems(const ZEFA::Ptr<ItemList>& pallets, const ZEFA::Ptr<ItemList>& items) {
        ZEFA::KBX::unloadPalletItems(*pallets, *items);
    }
    static void reducePalletResults(const ZEFA::Ptr<ItemList>& pallets) {
        ZEFA::KBX::reducePalletResults(*pallets);
    }

    // 0 no pallets; 1 pallets into the vehicles; 2 or more also the loose items around them. Stored.
    uint32_t use_pallet = 1;
    // The run's pallet types; null outside a run.
    ZEFA::Ptr<VehicleList> m_plist;
    // The vehicle whose pallets are being built.
    ZEFA::Ptr<IVehicle> load_vehicle;
    // Copied, not stored.
    int32_t pallet_stage = stageNone;

    ZEFA_STORAGE_INLINE(KubrixPallet, Base)
    ZEFA_ATTR(uint32_t, use_pallet, use_pallet)
    ZEFA_STORAGE_END

protected:
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixPallet& copy) const {
        copy.use_pallet = use_pallet;
        copy.pallet_stage = pallet_stage;
        return Base::cloneInto(map, copy);
    }
    ZEFA::Ptr<IPalletPackSettings> settingsHandle() {
        return ZEFA::Ptr<IPalletPackSettings>(static_cast<IPalletPackSettings*>(this));
    }
};

template <class Base> bool KubrixPallet<Base>::getParam(int8_t index, uint32_t* value) const {
    if (index != palletParam)
        return Base::getParam(index, value);
    if (value)
        *value = use_pallet;
    return use_pallet != 0;
}

template <class Base> void KubrixPallet<Base>::setParam(int8_t index, bool on, uint32_t value) {
    if (index == palletParam)
        use_pallet = on ? value : 0;
    else
        Base::setParam(index, on, value);
}

template <class Base> double KubrixPallet<Base>::compactCoef() const {
    if (pallet_stage == stageOnPallets)
        return this->on_coef;
    if (pallet_stage == stageLoose)
        return 1.0;
    return Base::compactCoef();
}

template <class Base> uint16_t KubrixPallet<Base>::compactDir() const {
    if (pallet_stage == stageOnPallets)
        return 2;
    if (pallet_stage == stageLoose)
        return 3;
    return Base::compactDir();
}

template <class Base>
bool KubrixPallet<Base>::attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle,
                                       const ZEFA::Ptr<IPackManager>& manager) {
    if (!vehicle || !manager)
        return false;
    if (vehicle->isPallet() && this->principleKind() == 0)
        return manager->setup(vehicle, (this->low_part + this->high_part) / 2,
                              vehicle->size(0) > vehicle->size(1) ? 1 : 0);
    return Base::attachVehicle(vehicle, manager);
}

template <class Base> void KubrixPallet<Base>::takePallets(const ZEFA::Ptr<IListVehicle>& vehicles) {
    m_plist = nullptr;
    m_plist = takePalletTypes(vehicles, settingsHandle());
}

template <class Base> void KubrixPallet<Base>::returnPallets(const ZEFA::Ptr<IListVehicle>& vehicles) {
    returnPalletTypes(m_plist, vehicles);
    m_plist = nullptr;
}

template <class Base>
ZEFA::Ptr<ItemList> KubrixPallet<Base>::packOnPallets(const ZEFA::Ptr<ItemList>& items,
                                                      const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const ZEFA::Ptr<PackResult> loaded(new PackResult);
    pallet_stage = stageOnPallets;
    {
        const ScopedRestore resetStage([this] { pallet_stage = stageNone; });
        this->KubrixImpl::pack(loaded, items, ZEFA::Ptr<IListVehicle>(m_plist), prepared);
    }
    return palletItemsOf(*loaded);
}

template <class Base>
ZEFA::Ptr<ZEFA::Root>
KubrixPallet<Base>::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                         const ZEFA::Ptr<IListVehicle>& vehicles, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    ZEFA::Ptr<ZEFA::Root> kept = prepared;
    ZEFA::logMessage(this, "", "PALLETS: --> start (veh: %d, items: %d)",
                     vehicles ? static_cast<int>(vehicles->size()) : 0,
                     items ? static_cast<int>(items->size()) : 0);
    // An add-pack onto loaded vehicles with pallet rows only is no plan of pallets only: the vehicles
    // take the new pallets.
    const bool palletsOnly = vehicles && vehicles->size() > 0 && vehicles->onlyPallets() &&
                             (!result || result->empty() || result->allPallets());
    takePallets(vehicles);
    // The pallet types go back into the vehicle list on every way out.
    const ScopedRestore giveBack([&] { returnPallets(vehicles); });
    const int palletTypes = m_plist ? static_cast<int>(m_plist->size()) : 0;
    if (palletsOnly) {
        ZEFA::logMessage(this, "", "PALLETS: only pallets: veh: %d, pal: %d",
                         static_cast<int>(vehicles->size()), palletTypes);
        const ZEFA::Ptr<ItemList> pallets = packOnPallets(items, nullptr);
        returnPallets(vehicles);
        for (const ZEFA::Ptr<IItem>& entry : pallets->container()) {
            auto* pallet = ZEFA::fastCast<PalletItem>(entry.get());
            if (!pallet || !pallet->res_value)
                continue;
            pallet->res_value->quantity_value = pallet->quantity();
            if (result)
                result->push_back(pallet->res_value);
        }
    } else {
        ZEFA::logMessage(this, "", "PALLETS: vahicles and pallets: veh: %d, pal: %d",
                         vehicles ? static_cast<int>(vehicles->size()) : 0, palletTypes);
        // A result packed into again (add-pack) records the pallets of its earlier loadings: the
        // records go out for the run and come back, on every way out, with the new loadings' pallets.
        if (result)
            takeOutCarriedPallets(*result);
        {
            const ScopedRestore record([&] {
                if (result)
                    recordCarriedPallets(*result);
            });
            kept = this->KubrixImpl::pack(result, items, vehicles, prepared);
        }
        returnPallets(vehicles);
    }
    if (result)
        result->numberElements();
    ZEFA::logMessage(this, "", "PALLETS: --> finish");
    return kept;
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixPallet<Base>::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                                             const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const bool isPallet = vehicle && vehicle->isPallet();
    uint32_t principle = 0;
    this->KubrixImpl::getParam(KubrixImpl::packPrincipleParam, &principle);
    if (use_pallet == 0 || !m_plist || m_plist->empty() || isPallet || !items || !vehicle ||
        ZEFA::KBX::principleKind(principle) != 0) {
        // The list is named by its creation serial, never by its address.
        ZEFA::logMessage(this, "", "PACK-PLT: SKIP! (use=%d, m_plist=%X, pl-size=%d, is-pal=%d, princ=%04X)",
                         static_cast<int>(use_pallet),
                         m_plist ? static_cast<unsigned>(m_plist->serial()) : 0u,
                         m_plist ? static_cast<int>(m_plist->size()) : 0, isPallet ? 1 : 0,
                         static_cast<unsigned>(principle));
        // Under pallet use 1 of the planes a loading holding a pallet takes pallets only: with no pallet
        // types to pack (a Run Add Pack of a task without pallet rows) it takes nothing more.
        if (use_pallet == 1 && !isPallet && ZEFA::KBX::principleKind(principle) == 0)
            if (const auto* loading = ZEFA::fastCast<const PackResultElement>(vehicle.get());
                loading && holdsLoadedPallet(*loading))
                return nullptr;
        return Base::packVehicle(items, vehicle, prepared);
    }
    ZEFA::logMessage(this, "", "PACK-PLT: --> start (veh: %s, items: %d)", vehicle->name().c_str(),
                     static_cast<int>(items->size()));
    const ScopedRestore reset([this] {
        load_vehicle = nullptr;
        pallet_stage = stageNone;
    });
    load_vehicle = vehicle->vehicle();

    this->startProc("PAL1", 1.0 / 3);
    const ZEFA::Ptr<ItemList> pallets = packOnPallets(items, prepared);
    this->finishProc();

    this->startProc("PAL2", 1.0 / 6);
    const ZEFA::Ptr<ItemList> combined = this->KubrixImpl::startPack(pallets, vehicle.get(), nullptr);
    this->finishProc();

    this->startProc("PAL3", 1.0 / 6);
    pallet_stage = stageIntoVehicle;
    ZEFA::Ptr<PackResultElement> kept = Base::packVehicle(combined, vehicle, nullptr);
    pallet_stage = stageNone;
    this->finishProc();

    // Each pallet element counts the pallets the vehicle took; the others go back.
    ZEFA::KBX::reducePalletResults(*pallets);
    ZEFA::KBX::unloadPalletItems(*pallets, *items);
    load_vehicle = nullptr;

    this->startProc("PAL4", 1.0 / 3);
    pallet_stage = stageLoose;
    if (use_pallet > 1) {
        // Around the pallets; into the vehicle itself when the pallets gave no loading.
        const bool loaded = kept && kept->vehicle_value && kept->pset_value;
        kept = Base::packVehicle(items, loaded ? ZEFA::Ptr<IVehicle>(kept) : vehicle, nullptr);
    }
    pallet_stage = stageNone;
    this->finishProc();

    this->setProgress(1.0);
    ZEFA::logMessage(this, "", "PACK-PLT: --> finish");
    return kept;
}

template <class Base>
uint32_t KubrixPallet<Base>::repeatCount(ZEFA::Ptr<PackResultElement> element,
                                         const ZEFA::Ptr<IVehicle>& vehicle, uint32_t skip) {
    const uint32_t count = Base::repeatCount(element, vehicle, skip);
    if (!element || element->isPallet())
        return count;
    if (count == 0 || packedSetCount(*element) < skip + 1)
        return 0;
    return limitByPalletStock(count, placedItemsFrom(*element, skip));
}

template <class Base>
uint32_t KubrixPallet<Base>::repeatElement(ZEFA::Ptr<PackResultElement> element,
                                           const ZEFA::Ptr<IVehicle>& vehicle, uint32_t skip) {
    if (element && element->isPallet()) {
        const uint32_t count = this->repeatCount(element, vehicle, skip);
        if (count == 0 || packedSetCount(*element) < skip + 1)
            return 0;
        ZEFA::KBX::takeItemQMap(placedItemsFrom(*element, skip), count);
        if (vehicle)
            vehicle->takeQuantity(count);
        element->quantity_value += count;
        return count;
    }
    const uint32_t count = Base::repeatElement(element, vehicle, skip);
    if (count == 0 || !element || packedSetCount(*element) < skip + 1)
        return 0;
    takeRepeatedPallets(placedItemsFrom(*element, skip), count);
    return count;
}

using KubrixImpl3 = KubrixPallet<KubrixImpl2>;
extern template class KubrixPallet<KubrixImpl2>;

} // namespace ZEFA::KBX
