// Task container: the checks made before a calculation starts.

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/task/Objective.h"
#include "framework/util/CLocale.h"

#include <algorithm>

namespace ZEFA::KBX {

namespace {

// The walk of the checks: tells the answer each finding and keeps the code of the last one.
class CheckWalk {
public:
    explicit CheckWalk(const FindingAnswer& answer) : answer_(answer) {}
    // Tells the finding; true when the walk ends there: at an error, or at a warning the answer refuses.
    bool endsAt(uint8_t code, std::string key, std::string text) {
        code_ = code;
        const bool goOn = answer_(TaskFinding{code, std::move(key), std::move(text)});
        return code == 2 || !goOn;
    }
    uint8_t code() const { return code_; }

private:
    const FindingAnswer& answer_;
    uint8_t code_ = 0;
};

// The pieces to pack, summed without wrapping; an unlimited stock (a tare's) counts as one.
uint64_t piecesToPack(const ItemList& items) {
    uint64_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : items)
        if (item && item->isElementary())
            sum += item->quantity() == countUnlimited ? 1 : item->quantity();
    return sum;
}

// The entries a run takes: it drops those of quantity 0 (`ItemList::removeEmpty`), which plan nothing.
ZEFA::Ptr<ItemList> itemsTaken(const ZEFA::Ptr<ItemList>& items) {
    ZEFA::Ptr<ItemList> taken(new ItemList);
    appendItemList(taken->container(), items);
    taken->removeEmpty();
    return taken;
}

// The orders other than none that the entries carry.
uint32_t orderNumbers(const ItemList& items, const PackAlgParam& options) {
    const ItemListOrderMap split = splitByOrder(items.begin(), items.end(), options);
    return static_cast<uint32_t>(split.size() - split.count(noOrder));
}

// The orders the run loads each vehicle by. A Run Add Pack packs the plan's rows (at quantity 0, the
// pieces its vehicles carry among them) beside every row of the added task, whose orders it moves past
// the plan's: each order of either side is one of the run's.
uint32_t runOrders(const ZEFA::Ptr<ItemList>& items, const Solution* addPackTarget,
                   const PackAlgParam& options) {
    const ZEFA::Ptr<ITask> working = addPackTarget ? addPackTarget->rest : nullptr;
    if (!working || !working->items() || addPackTarget->empty())
        return itemsTaken(items)->orderCount(options);
    const ZEFA::Ptr<ItemList> plan(new ItemList);
    appendItemList(plan->container(), working->items());
    for (const auto& [item, count] : addPackTarget->carriedItemQMap())
        plan->push_back(item);
    return std::max(1u, orderNumbers(*plan, options) + orderNumbers(*items, options));
}

// Some vehicle the result loaded has axles whose data can control a load.
bool loadsAxleLimited(const Solution& result) {
    for (const ZEFA::Ptr<PackResultElement>& element : result)
        if (const auto* axles = element ? ZEFA::fastCast<const IVehAxles>(element->vehicle().get()) : nullptr)
            if (axles->hasAxleLimits())
                return true;
    return false;
}

} // namespace

uint8_t Objective::checkTask(const ZEFA::Ptr<Solution>& addPackTarget, std::string* key, std::string* text) {
    return walkChecks(addPackTarget, [key, text](const TaskFinding& finding) {
        if (key)
            *key = finding.key;
        if (text)
            *text = finding.text;
        return false;
    });
}

uint8_t Objective::walkChecks(const ZEFA::Ptr<Solution>& addPackTarget, const FindingAnswer& answer) const {
    CheckWalk walk(answer);
    const ZEFA::Ptr<ItemList> itemList = items();
    const ZEFA::Ptr<VehicleList> vehicleList = vehicles();
    const ZEFA::Ptr<VehicleList> palletList = pallets();
    const bool hasVehicleEntries = vehicleList && !vehicleList->empty();
    const bool hasPalletEntries = palletList && !palletList->empty();

    const uint64_t pieces = itemList ? piecesToPack(*itemList) : 0;
    if (pieces == 0 && walk.endsAt(2, "no_items", "No avalible items for calculation."))
        return walk.code();
    if (pieces > maxRunPieces &&
        walk.endsAt(2, "too_many_items",
                    ZEFA::formatC("The items hold %llu pieces; a calculation can take at most %llu.",
                                  static_cast<unsigned long long>(pieces),
                                  static_cast<unsigned long long>(maxRunPieces))))
        return walk.code();
    const bool noVehicles = !hasVehicleEntries || vehicleList->totalQuantity() == 0;
    // The warnings judge what the run takes: it drops the rows of quantity 0.
    const bool palletsTaken =
        hasPalletEntries && std::ranges::any_of(palletList->container(), VehicleList::isAvailable);
    if (noVehicles && !hasPalletEntries && !addPackTarget &&
        walk.endsAt(2, "no_vehicles", "No avalible vehicles for calculation."))
        return walk.code();
    if (!alg && walk.endsAt(2, "no_alg", "Paramters of algorithm is not defined."))
        return walk.code();

    const PackAlgParam options(alg.get());
    const auto on = [this](int8_t index) { return alg->getParam(index, nullptr); };
    // The rows the run takes and, for an add, the loaded vehicles it adds to.
    const auto axleLimits = [&vehicleList, &addPackTarget] {
        return (vehicleList && vehicleList->hasAxleLimits()) ||
               (addPackTarget && loadsAxleLimited(*addPackTarget));
    };

    // Orders pack with the axle control off, and so compacted: once that is told, the compaction
    // question does not apply.
    const bool axlesIgnoredForOrders =
        on(swOrder) && on(7) && axleLimits() && runOrders(itemList, addPackTarget.get(), options) > 1;
    if (axlesIgnoredForOrders &&
        walk.endsAt(1, "order_vs_axles",
                    "It is impossible to take care about axles and orders of items simultanios.\n"
                    "Axles of vehicles will be ignored.\n"
                    "Do you want continue calculation?"))
        return walk.code();
    uint32_t compaction = 0;
    alg->getParam(5, &compaction);
    if (compaction != 3 && on(7) && axleLimits() && !axlesIgnoredForOrders &&
        walk.endsAt(1, "compact_vs_axles",
                    "It is impossible to take care about axles and make compactization of items.\n"
                    "Items will not be compatized.\n"
                    "Do you want continue calculation?"))
        return walk.code();
    if (addPackTarget && !addPackTarget->anyAddPack() &&
        walk.endsAt(2, "not_addpackable", "This solution can't be add-packed."))
        return walk.code();
    uint32_t principle = 0;
    alg->getParam(11, &principle);
    const bool rows = ((principle >> 8) & 0xFF) != 0;
    if (rows && on(7) && axleLimits() &&
        walk.endsAt(1, "rows_vs_axles",
                    "It is impossible to pack boxes by rows and take care about axles of vehicle.\n"
                    "Axles of vehicles will be ignored.\n"
                    "Do you want continue calculation?"))
        return walk.code();
    if (rows && on(6) && palletsTaken &&
        walk.endsAt(1, "rows_vs_pallets",
                    "It is impossible to pack boxes by rows on pallet.\n"
                    "Pallets will be ignored.\n"
                    "Do you want continue calculation?"))
        return walk.code();
    if (rows && on(swPrice) && itemList->totalPrice(options) > 0.0 &&
        walk.endsAt(1, "rows_vs_price",
                    "It is impossible to pack boxes by rows and take care about price of items.\n"
                    "Price of items will be ignored.\n"
                    "Do you want continue calculation?"))
        return walk.code();
    if (on(6) && palletsTaken && palletList->maxPalletHeight() == -1 && noVehicles &&
        walk.endsAt(1, "pallet_inf_size",
                    "Some pallets has no restriciton of height.\n"
                    "Do you want continue calculation?"))
        return walk.code();
    std::string key, text;
    if (checkOrderGroups(&key, &text) && walk.endsAt(1, key, text))
        return walk.code();
    if (checkPalletsOnly(&key, &text) && walk.endsAt(1, key, text))
        return walk.code();
    return 0;
}

uint8_t Objective::checkOrderGroups(std::string* key, std::string* text) const {
    const ZEFA::Ptr<ItemList> itemList = items();
    if (!alg || !itemList || !alg->getParam(swOrder, nullptr) || !alg->getParam(swGroup, nullptr) ||
        !itemsTaken(itemList)->hasMixedOrdersInGroup(PackAlgParam(alg.get())))
        return 0;
    if (key)
        *key = orderVsGroupKey;
    if (text)
        *text = "It is impossible to pack boxes with other orders in one group.\n"
                "Group of boxes be ignored. Do you want continue calculation?";
    return 1;
}

} // namespace ZEFA::KBX
