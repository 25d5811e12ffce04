#pragma once
// The pallet layer's routines that need nothing of the packer: taking the pallet types out of a
// vehicle list and back, turning a pallet result into pallet items, unloading the pallets a vehicle
// did not take, and the pallet stock's share in repeating a loading.

#include "engine/model/items/ItemList.h"
#include "engine/model/results/IPalletPackSettings.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"

#include <utility>
#include <vector>

namespace ZEFA::KBX {

// A new list of the pallet types taken out of `vehicles` in their order, each given `settings`; the
// other entries stay. Empty when there is no vehicle list.
ZEFA::Ptr<VehicleList> takePalletTypes(const ZEFA::Ptr<IListVehicle>& vehicles,
                                       const ZEFA::Ptr<IPalletPackSettings>& settings);
// Appends the pallet types of `pallets` to `vehicles`, each without settings (nothing without a
// vehicle list).
void returnPalletTypes(const ZEFA::Ptr<VehicleList>& pallets, const ZEFA::Ptr<IListVehicle>& vehicles);
// One pallet item per element of the pallet result, in order, with the element's quantity.
ZEFA::Ptr<ItemList> palletItemsOf(const PackResult& result);
// Each pallet item's pallets left over go back: their goods to the matching entries of `items`, the
// count to a limited stock of the pallet type; the pallet item keeps 0. Other entries are passed over.
void unloadPalletItems(const ItemList& pallets, ItemList& items);
// Each pallet item's element loses the pallet item's quantity (to 0 at least).
void reducePalletResults(const ItemList& pallets);

// Takes out of the result the pallet elements whose pallets its vehicles carry: they only record
// those pallets, are not packed into, and are recorded anew from the vehicles after a run.
void takeOutCarriedPallets(PackResult& result);
// Records each pallet the result's vehicles carry: its element, with the number carried as its
// quantity, appended to the result unless it is there.
void recordCarriedPallets(PackResult& result);

// Whether the element's loading holds a loaded pallet.
bool holdsLoadedPallet(const PackResultElement& element);

// Number of packed sets of the element's loading.
uint32_t packedSetCount(const PackResultElement& element);
// The placed items from packed set `skip` on (the element must hold more than `skip` sets).
ItemQMap placedItemsFrom(const PackResultElement& element, uint32_t skip);
// `count` lowered so that limited pallet stocks can give the pallets `items` holds that many times.
uint32_t limitByPalletStock(uint32_t count, const ItemQMap& items);
// For a loading of `items` repeated `count` times: each pallet element gains its pallets, each limited
// pallet stock loses them.
void takeRepeatedPallets(const ItemQMap& items, uint32_t count);

// The limited stocks of a run's pallet types at one moment, so that the pallets of a loading that is
// dropped can be given back: a pallet pack takes the pallets it builds from the stock, and only the
// loading kept may keep them.
class PalletStocks {
public:
    PalletStocks() = default;
    // The stocks of the limited pallet types of the list (none without a list).
    explicit PalletStocks(const VehicleList* pallets);
    // Each stock as it was, less the pallets that `element` carries beyond those of `base` (either
    // may be null: no pallets).
    void settle(const PackResultElement* element, const PackResultElement* base) const;
    // Each stock as it was.
    void restore() const { settle(nullptr, nullptr); }
    // Whether `element` carries fewer pallets of some limited type than `other` (either may be null: no
    // pallets), so that it leaves more of that stock.
    bool leavesMore(const PackResultElement* element, const PackResultElement* other) const;

private:
    std::vector<std::pair<ZEFA::Ptr<PalletVehicle>, uint32_t>> stocks_;
};

} // namespace ZEFA::KBX
