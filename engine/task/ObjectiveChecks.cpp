// Task container: the checks made before a calculation starts.

#include "engine/task/Objective.h"
#include "framework/util/CLocale.h"

namespace ZEFA::KBX {

namespace {

// Writes the finding to the outputs that are given and answers its code.
uint8_t reportFinding(std::string* key, std::string* text, const char* findingKey, const char* findingText,
                      uint8_t code) {
    if (key)
        *key = findingKey;
    if (text)
        *text = findingText;
    return code;
}

// The pieces to pack, summed without wrapping; an unlimited stock (a tare's) counts as one.
uint64_t piecesToPack(const ItemList& items) {
    uint64_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : items)
        if (item && item->isElementary())
            sum += item->quantity() == countUnlimited ? 1 : item->quantity();
    return sum;
}

} // namespace

uint8_t Objective::checkTask(const ZEFA::Ptr<Solution>& addPackTarget, std::string* key, std::string* text) {
    const ZEFA::Ptr<ItemList> itemList = items();
    const ZEFA::Ptr<VehicleList> vehicleList = vehicles();
    const ZEFA::Ptr<VehicleList> palletList = pallets();
    const bool hasVehicleEntries = vehicleList && !vehicleList->empty();
    const bool hasPalletEntries = palletList && !palletList->empty();

    const uint64_t pieces = itemList ? piecesToPack(*itemList) : 0;
    if (pieces == 0)
        return reportFinding(key, text, "no_items", "No avalible items for calculation.", 2);
    if (pieces > maxRunPieces) {
        const std::string tooMany = ZEFA::formatC(
            "The items hold %llu pieces; a calculation can take at most %llu.",
            static_cast<unsigned long long>(pieces), static_cast<unsigned long long>(maxRunPieces));
        return reportFinding(key, text, "too_many_items", tooMany.c_str(), 2);
    }
    const bool noVehicles = !hasVehicleEntries || vehicleList->totalQuantity() == 0;
    if (noVehicles && !hasPalletEntries && !addPackTarget)
        return reportFinding(key, text, "no_vehicles", "No avalible vehicles for calculation.", 2);
    if (!alg)
        return reportFinding(key, text, "no_alg", "Paramters of algorithm is not defined.", 2);

    const PackAlgParam options(alg.get());
    const auto on = [this](int8_t index) { return alg->getParam(index, nullptr); };
    const auto axleLimits = [&vehicleList] { return vehicleList && vehicleList->hasAxleLimits(); };

    if (on(swOrder) && on(7) && axleLimits() && itemList->orderCount(options) > 1)
        return reportFinding(key, text, "order_vs_axles",
                             "It is impossible to take care about axles and orders of items simultanios.\n"
                             "Axles of vehicles will be ignored.\n"
                             "Do you want continue calculation?",
                             1);
    uint32_t compaction = 0;
    alg->getParam(5, &compaction);
    if (compaction != 3 && on(7) && axleLimits())
        return reportFinding(key, text, "compact_vs_axles",
                             "It is impossible to take care about axles and make compactization of items.\n"
                             "Items will not be compatized.\n"
                             "Do you want continue calculation?",
                             1);
    if (addPackTarget && !addPackTarget->anyAddPack())
        return reportFinding(key, text, "not_addpackable", "This solution can't be add-packed.", 2);
    uint32_t principle = 0;
    alg->getParam(11, &principle);
    const bool rows = ((principle >> 8) & 0xFF) != 0;
    if (rows && on(7) && axleLimits())
        return reportFinding(key, text, "rows_vs_axles",
                             "It is impossible to pack boxes by rows and take care about axles of vehicle.\n"
                             "Axles of vehicles will be ignored.\n"
                             "Do you want continue calculation?",
                             1);
    if (rows && on(6) && hasPalletEntries)
        return reportFinding(key, text, "rows_vs_pallets",
                             "It is impossible to pack boxes by rows on pallet.\n"
                             "Pallets will be ignored.\n"
                             "Do you want continue calculation?",
                             1);
    if (rows && on(swPrice) && itemList->totalPrice(options) > 0.0)
        return reportFinding(key, text, "rows_vs_price",
                             "It is impossible to pack boxes by rows and take care about price of items.\n"
                             "Price of items will be ignored.\n"
                             "Do you want continue calculation?",
                             1);
    if (on(6) && hasPalletEntries && palletList->maxPalletHeight() == -1 && !hasVehicleEntries)
        return reportFinding(key, text, "pallet_inf_size",
                             "Some pallets has no restriciton of height.\n"
                             "Do you want continue calculation?",
                             1);
    if (const uint8_t found = checkOrderGroups(key, text))
        return found;
    return checkPalletsOnly(key, text);
}

uint8_t Objective::checkOrderGroups(std::string* key, std::string* text) const {
    const ZEFA::Ptr<ItemList> itemList = items();
    if (!alg || !itemList || !alg->getParam(swOrder, nullptr) || !alg->getParam(swGroup, nullptr) ||
        !itemList->hasMixedOrdersInGroup(PackAlgParam(alg.get())))
        return 0;
    return reportFinding(key, text, orderVsGroupKey,
                         "It is impossible to pack boxes with other orders in one group.\n"
                         "Group of boxes be ignored. Do you want continue calculation?",
                         1);
}

} // namespace ZEFA::KBX
