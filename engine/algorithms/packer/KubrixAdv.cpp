#include "engine/algorithms/packer/KubrixAdv.h"

#include "engine/algorithms/packer/FloorFill.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/items/ItemType.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/CalendarClock.h"

#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

ZEFA::Ptr<ZEFA::Root> KubrixAdv::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                      const ZEFA::Ptr<IListVehicle>& vehicles,
                                      const ZEFA::Ptr<ZEFA::Root>& prepared) {
    ZEFA::Ptr<ZEFA::Root> kept = KubrixImpl7::pack(result, items, vehicles, prepared);
    if (result && items)
        fillBareFloors(*result, *items, vehicles.get(), kept);
    if (result)
        result->initStorage();
    return kept;
}

namespace {

// The result's vehicles open to adds, not pallets.
std::set<const PackResultElement*> openLoads(PackResult& result) {
    std::set<const PackResultElement*> open;
    for (const ZEFA::Ptr<PackResultElement>& e : result)
        if (e && e->addPack() && e->vehicle_value && !e->isPallet())
            open.insert(e.get());
    return open;
}

} // namespace

void KubrixAdv::fillBareFloors(PackResult& result, ItemList& rest, IListVehicle* fleet,
                               const ZEFA::Ptr<ZEFA::Root>& kept) {
    const PackAlgParam alg(static_cast<const IPackAlg*>(this));
    // With the orders in force the pieces join their orders' loading, as the orders pass loads them:
    // without the axle control, and with no add after it, which would load them after later orders.
    const bool ordered = getParam(3, nullptr) && rest.orderCount(alg) > 1;
    FloorFill::Rules rules;
    rules.alg = alg;
    rules.weighs = getParam(tonnageParam, nullptr);
    uint32_t use = 0;
    const bool palletsOnly = getParam(palletParam, &use) && use == 1 && principleKind() == 0;
    rules.palletsOnly = palletsOnly;
    rules.ordered = ordered;
    if (!ordered)
        rules.axlesOf = [this](const IVehicle& vehicle) {
            return balancedAxles(ZEFA::Ptr<IVehicle>(const_cast<IVehicle*>(&vehicle)));
        };
    FloorFill fill(
        std::move(rules), [this](const ZEFA::Ptr<IVehicle>& vehicle) -> ZEFA::Ptr<PackResultElement> {
            const ZEFA::Ptr<IPackManager> manager = createManager(vehicle);
            if (!manager)
                return nullptr;
            return ZEFA::Ptr<PackResultElement>(new PackResultElement(vehicle->vehicle(), manager, 1));
        });
    uint32_t placed = fill.fill(result, rest, fleet);
    const auto run = ZEFA::ptr_cast<PreprocImpl>(kept);
    const bool adds = !ordered && !use_universum && run && run->items;
    if (adds && !fill.changed().empty() && rest.groupedQuantity(alg) != 0) {
        addOnlyTo(result, fill.changed(), kept);
        placed += fill.fill(result, rest, fleet);
    }
    // Pieces no floor took may stand on a load: ungrouped ones added as a Run Add Pack adds, a rest with
    // members of groups packed again as a Run Add Pack packs it, whole sets kept.
    if (adds && !palletsOnly && rest.anyAvailable()) {
        if (rest.groupedQuantity(alg) == 0)
            addOnlyTo(result, openLoads(result), kept);
        else
            packRestAgain(result, rest, fleet);
        placed += fill.fill(result, rest, fleet);
    }
    if (placed != 0)
        ZEFA::logMessage(this, "KubrixAdv_floor", "PACK: %d pieces of the rest stood on bare floors.",
                         static_cast<int>(placed));
}

void KubrixAdv::packRestAgain(PackResult& result, ItemList& rest, IListVehicle* fleet) {
    // The rest's groups of incompatible items continue the loaded ones, and the pack's separation of groups
    // leaves the rest its groups' numbers.
    const PackAlgParam alg(static_cast<const IPackAlg*>(this));
    std::vector<std::pair<ItemType*, uint16_t>> numbers;
    for (const ZEFA::Ptr<IItem>& item : rest) {
        const uint32_t g = item ? item->group(alg) : 0;
        if (g == 0)
            continue;
        if (auto* type = ZEFA::fastCast<ItemType>(item.get()))
            numbers.emplace_back(type, GroupCode::number(g));
    }
    packingOwnRest = true;
    const ScopedRestore giveBack([this, &numbers] {
        packingOwnRest = false;
        for (const auto& [type, number] : numbers)
            type->setGroupLow(number);
    });
    // The run's working time takes this pack's in.
    const double worked = result.workTime();
    const int64_t start = ZEFA::calendarNow();
    // The run has spent the progress.
    startProc("ADD-R", 0.0);
    KubrixImpl7::pack(ZEFA::Ptr<PackResult>(&result), ZEFA::Ptr<ItemList>(&rest),
                      ZEFA::Ptr<IListVehicle>(fleet), nullptr);
    finishProc();
    result.work_time = worked + static_cast<double>(ZEFA::calendarNow() - start);
}

void KubrixAdv::addOnlyTo(PackResult& result, const std::set<const PackResultElement*>& elements,
                          const ZEFA::Ptr<ZEFA::Root>& kept) {
    std::vector<PackResultElement*> closed;
    for (const ZEFA::Ptr<PackResultElement>& e : result)
        if (e && e->addPack() && !elements.count(e.get())) {
            e->addpack_value = false;
            closed.push_back(e.get());
        }
    const ScopedRestore reopen([&closed] {
        for (PackResultElement* e : closed)
            e->addpack_value = true;
    });
    const ZEFA::Ptr<PreprocImpl> run = ZEFA::ptr_cast<PreprocImpl>(kept);
    addPackElements(ZEFA::Ptr<PackResult>(&result), run->items, kept);
}

ZEFA_STORAGE_DEFINE(KubrixAdv)
ZEFA_CLONE_DEFINE(KubrixAdv)

} // namespace ZEFA::KBX
