/*
 * Moves pallets between the stock counts of their types, the pallet items offered as goods and the
 * result elements that describe one built pallet. A pallet pack's elements become items through
 * palletItemsOf; what no vehicle took goes back to the goods and the stock. The repeat functions
 * work out how often a loading can recur and book its pallets. PalletStocks remembers the stocks,
 * so that a dropped loading can be undone.
 */
#include "engine/algorithms/packer/PalletRoutines.h"

#include "engine/model/results/PalletItem.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace ZEFA::KBX {

namespace {

// A stock of this value is left out of all counting here: it limits no repeat and is not changed.
constexpr uint32_t unlimitedStock = 4294967295u;

// Pallet types by creation serial, with a count each.
struct PalletTypeTotal {
    ZEFA::Ptr<PalletVehicle> type;
    uint32_t total = 0;
};
using PalletTotals = std::map<uint64_t, PalletTypeTotal>;

// Adds each limited pallet type's pallets of the loading.
PalletTotals palletTotals(const ItemQMap& items) {
    PalletTotals totals;
    for (const auto& [item, k] : items) {
        const auto* pallet = ZEFA::fastCast<const PalletItem>(item.get());
        if (!pallet || k == 0)
            continue;
        const ZEFA::Ptr<PalletVehicle> type = pallet->palletType();
        if (!type || type->quantity() == unlimitedStock)
            continue;
        // Several pallet items can share one type, so their counts add up under its serial: items
        // with 2 and 3 pallets of one type give a total of 5.
        PalletTypeTotal& t = totals[type->serial()];
        t.type = type;
        t.total += k;
    }
    return totals;
}

// The pallets of the type that the element's vehicle loading carries; 0 without element.
uint32_t palletsOfType(const PackResultElement* element, const PalletVehicle* type) {
    if (!element)
        return 0;
    uint32_t n = 0;
    for (const auto& [item, k] : element->placedItemQMap()) {
        const auto* pallet = ZEFA::fastCast<const PalletItem>(item.get());
        if (pallet && pallet->palletType().get() == type)
            n += k;
    }
    return n;
}

} // namespace

bool holdsLoadedPallet(const PackResultElement& element) {
    for (const auto& [item, k] : element.placedItemQMap())
        if (k != 0 && ZEFA::fastCast<const PalletItem>(item.get()))
            return true;
    return false;
}

ZEFA::Ptr<VehicleList> takePalletTypes(const ZEFA::Ptr<IListVehicle>& vehicles,
                                       const ZEFA::Ptr<IPalletPackSettings>& settings) {
    if (!vehicles)
        return nullptr;
    ZEFA::Ptr<VehicleList> pallets(new VehicleList);
    auto it = vehicles->begin();
    while (it != vehicles->end()) {
        // A copy of the pointer, not a reference into the list, since the entry may be erased
        // below.
        const ZEFA::Ptr<IVehicle> vehicle = *it;
        if (auto* type = ZEFA::fastCast<PalletVehicle>(vehicle.get())) {
            type->setPackSettings(settings);
            pallets->push_back(vehicle);
            it = vehicles->erase(it);
        } else {
            ++it;
        }
    }
    return pallets;
}

void returnPalletTypes(const ZEFA::Ptr<VehicleList>& pallets, const ZEFA::Ptr<IListVehicle>& vehicles) {
    if (!pallets || !vehicles)
        return;
    for (const ZEFA::Ptr<IVehicle>& vehicle : pallets->container()) {
        auto* type = ZEFA::fastCast<PalletVehicle>(vehicle.get());
        if (!type)
            continue;
        type->setPackSettings(nullptr);
        vehicles->pushBack(vehicle);
    }
}

ZEFA::Ptr<ItemList> palletItemsOf(const PackResult& result) {
    ZEFA::Ptr<ItemList> pallets(new ItemList);
    // Null elements give no item, so the list can be shorter than the result.
    for (const ZEFA::Ptr<PackResultElement>& element : result.container())
        if (element)
            pallets->push_back(ZEFA::Ptr<IItem>(new PalletItem(element)));
    return pallets;
}

void unloadPalletItems(const ItemList& pallets, ItemList& items) {
    for (const ZEFA::Ptr<IItem>& entry : pallets.container()) {
        auto* pallet = ZEFA::fastCast<PalletItem>(entry.get());
        if (!pallet)
            continue;
        // The count is read once, before it is zeroed below. reducePalletResults reads the same
        // quantity, so it has to run before this function or it would take nothing off the
        // elements.
        const uint32_t n = pallet->quantity();
        if (pallet->res_value)
            items.addItemQMap(pallet->res_value->placedItemQMap(), static_cast<int32_t>(n));
        if (const ZEFA::Ptr<PalletVehicle> type = pallet->palletType())
            if (type->quantity() != unlimitedStock)
                type->setQuantity(type->quantity() + n);
        pallet->setQuantity(0);
    }
}

void takeOutCarriedPallets(PackResult& result) {
    // The plain pointers serve only to compare identity with the result's elements. Pallet
    // elements that no vehicle carries stay in the result.
    std::vector<const PackResultElement*> carried;
    for (const ItemQPair& entry : itemsOfKind(result.vehicleItemQList(), kindPallet))
        if (const auto* pallet = ZEFA::fastCast<const PalletItem>(entry.first.get()))
            carried.push_back(pallet->element().get());
    PackResult::Container& elements = result.container();
    for (auto it = elements.begin(); it != elements.end();) {
        const bool record =
            *it && (*it)->isPallet() && std::find(carried.begin(), carried.end(), it->get()) != carried.end();
        it = record ? elements.erase(it) : std::next(it);
    }
}

void recordCarriedPallets(PackResult& result) {
    for (const ItemQPair& entry : itemsOfKind(result.vehicleItemQList(), kindPallet)) {
        auto* pallet = ZEFA::fastCast<PalletItem>(entry.first.get());
        if (!pallet || !pallet->res_value)
            continue;
        // The quantity is overwritten, not added to, so recording again gives the same numbers,
        // and the search below keeps an element from entering the result twice.
        pallet->res_value->quantity_value = entry.second;
        if (std::find(result.begin(), result.end(), pallet->res_value) == result.end())
            result.push_back(pallet->res_value);
    }
}

void reducePalletResults(const ItemList& pallets) {
    for (const ZEFA::Ptr<IItem>& entry : pallets.container()) {
        auto* pallet = ZEFA::fastCast<PalletItem>(entry.get());
        if (pallet && pallet->res_value)
            pallet->res_value->takeQuantity(pallet->quantity());
    }
}

uint32_t packedSetCount(const PackResultElement& element) {
    return element.pset_value ? element.pset_value->size() : 0;
}

ItemQMap placedItemsFrom(const PackResultElement& element, uint32_t skip) {
    if (!element.pset_value)
        return {};
    const ZEFA::Ptr<IPackManager> sets = element.pset_value;
    PackResultElement::SetPosition start = sets->begin();
    // Stops at the end when there are fewer sets than skipped, which gives an empty map. With 5
    // sets and a skip of 3, the last two sets count.
    for (uint32_t i = 0; i < skip && start != sets->end(); ++i)
        ++start;
    if (start == sets->end())
        return {};
    return element.placedItemQMap(start);
}

uint32_t limitByPalletStock(uint32_t count, const ItemQMap& items) {
    // The scarcest type decides. With 7 in stock, 2 per loading and a count of 5, the division
    // gives 3; a stock below one loading's need gives 0.
    for (const auto& [serial, t] : palletTotals(items))
        if (t.total > 0 && t.type->quantity() / t.total < count)
            count = t.type->quantity() / t.total;
    return count;
}

// Expects a count already lowered by limitByPalletStock, so that total times count fits the stock:
// 2 pallets repeated 3 times take 6 of 7.
void takeRepeatedPallets(const ItemQMap& items, uint32_t count) {
    for (const auto& [item, k] : items) {
        auto* pallet = ZEFA::fastCast<PalletItem>(item.get());
        if (pallet && k > 0 && pallet->res_value)
            pallet->res_value->quantity_value += k * count;
    }
    for (const auto& [serial, t] : palletTotals(items))
        t.type->takeQuantity(t.total * count);
}

PalletStocks::PalletStocks(const VehicleList* pallets) {
    if (!pallets)
        return;
    for (const ZEFA::Ptr<IVehicle>& vehicle : pallets->container()) {
        const ZEFA::Ptr<PalletVehicle> type = ZEFA::ptr_cast<PalletVehicle>(vehicle);
        if (type && type->quantity() != unlimitedStock)
            stocks_.emplace_back(type, type->quantity());
    }
}

void PalletStocks::settle(const PackResultElement* element, const PackResultElement* base) const {
    // Starts from the remembered stock, not the present one, so it can be called again for another
    // element. With a stock of 10, 4 carried and 1 of them in the base, 3 are taken and 7 remain.
    // Both differences stop at 0 instead of wrapping.
    for (const auto& [type, stock] : stocks_) {
        const uint32_t carried = palletsOfType(element, type.get());
        const uint32_t before = palletsOfType(base, type.get());
        const uint32_t taken = carried > before ? carried - before : 0;
        type->setQuantity(taken < stock ? stock - taken : 0);
    }
}

bool PalletStocks::leavesMore(const PackResultElement* element, const PackResultElement* other) const {
    // One type with fewer pallets is enough, whatever the others show, so two loadings can each
    // leave more than the other.
    for (const auto& [type, stock] : stocks_)
        if (palletsOfType(element, type.get()) < palletsOfType(other, type.get()))
            return true;
    return false;
}

} // namespace ZEFA::KBX
