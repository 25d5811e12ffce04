#include "engine/model/items/TypedItem.h"
#include "engine/task/PalletsOnlyCheck.h"
#include "engine/task/Solution.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

constexpr double unknownLimit = 4294967295.0;
constexpr double dropThreshold = 0.85;
constexpr int bisectionSteps = 8;
constexpr int probeMisses = 5;

// The extra pieces of a trial: one element of the type under test, with the type's mass.
ZEFA::Ptr<IItem> stubItem(const ZEFA::Ptr<ItemType>& type, const std::string& typeName, uint32_t pieces) {
    ZEFA::Ptr<Item3dElem> stub(new Item3dElem(type, typeName + " (stub)", pieces, colorWhite));
    stub->mass_value = 0.0;
    return ZEFA::Ptr<IItem>(stub);
}

int32_t recomCount(uint64_t n) {
    return static_cast<int32_t>(std::min<uint64_t>(n, std::numeric_limits<int32_t>::max()));
}

// "<task name> + <n> <type>", " - " when nothing was added.
void nameTrial(const ZEFA::Ptr<Solution>& trial, const ZEFA::Ptr<ITask>& taskCopy,
               const ZEFA::Ptr<ItemType>& type, uint32_t added) {
    if (!trial || !trial->task || !type)
        return;
    const std::string base = taskCopy ? taskCopy->name() : std::string();
    trial->task->setName(base + (added != 0 ? " + " : " - ") + std::to_string(added) + " " + type->name());
}

// A task's vehicle and pallet rows, to give back to it or to another task.
struct Fleet {
    explicit Fleet(const ZEFA::Ptr<ITask>& task)
        : vehicles(task ? task->vehicles() : nullptr), pallets(task ? task->pallets() : nullptr) {}
    void giveTo(const ZEFA::Ptr<ITask>& task) const {
        if (!task)
            return;
        task->setVehicles(vehicles);
        task->setPallets(pallets);
    }
    ZEFA::Ptr<VehicleList> vehicles;
    ZEFA::Ptr<VehicleList> pallets;
};

// A trial proves only what a calculation that finished and passed its result check loaded.
bool probeSucceeded(const ZEFA::Ptr<Solution>& trial) {
    if (!trial || trial->empty() || !finishedStatus(trial->status_value))
        return false;
    const ZEFA::Ptr<ItemList> left = trial->rest ? trial->rest->items() : nullptr;
    return !left || left->availableQuantity() == 0;
}

} // namespace

void Solution::recommend() {
    const double mass = freeMass();
    const double volume = freeVolume();
    if (mass == -1.0 && volume == -1.0)
        return;
    status_value = solSuccess;
    recommendations.clear();
    int32_t number = 1;

    const ZEFA::Ptr<ItemList> leftItems = rest ? rest->items() : nullptr;
    if (leftItems && leftItems->availableQuantity() != 0) {
        // Overload: how many pieces of each type to take out.
        const ZEFA::Ptr<ITask> copy(ZEFA::cloneAs<ITask>(rest.get(), nullptr));
        if (copy) {
            copy->bindItemTypes();
            if (const ZEFA::Ptr<ItemTypeList> types = copy->itemTypes())
                for (const ZEFA::Ptr<ItemType>& type : *types)
                    if (type)
                        recommendations.push_back(Recom(type, number++, 0, nullptr));
            if (const ZEFA::Ptr<ItemList> items = copy->items())
                for (const ZEFA::Ptr<IItem>& item : *items) {
                    const auto* element = ZEFA::fastCast<const Item3dElem>(item.get());
                    if (!element || element->quantity_value == 0)
                        continue;
                    const int32_t q = recomCount(element->quantity_value);
                    const ZEFA::Ptr<IItemType> type = element->type();
                    auto found = std::find_if(recommendations.begin(), recommendations.end(),
                                              [&](const Recom& r) { return r.itemType == type; });
                    if (found == recommendations.end())
                        recommendations.push_back(Recom(type, number++, -q, nullptr));
                    else
                        found->quantity -= q;
                }
            recommendations.remove_if([](const Recom& r) { return r.quantity == 0; });
        }
    } else if (task && task->items() && !task->items()->empty()) {
        // Underload: how many pieces of each type can still be added, proved by trials.
        const ZEFA::Ptr<ITask> copy(ZEFA::cloneAs<ITask>(task.get(), nullptr));
        if (copy) {
            copy->bindItemTypes();
            const ZEFA::Ptr<ItemTypeList> types = copy->itemTypes();
            const ItemTypeList::Container entries = types ? types->container() : ItemTypeList::Container();
            const double n = static_cast<double>(entries.size());
            double i = 0.0;
            for (const ZEFA::Ptr<ItemType>& type : entries) {
                if (type) {
                    setProgress(i / n);
                    startProc("RCMD", 1.0 / n);
                    const int32_t k = static_cast<int32_t>(recommendations.size()) + 1;
                    Recom r = recommendType(copy, type, k);
                    finishProc();
                    if (r.quantity != 0)
                        recommendations.push_back(r);
                }
                i += 1.0;
            }
        }
    }

    const int32_t measure = filterRecommendations();
    if (measure < successMin)
        status_value = solOverload;
    else if (measure > successMax)
        status_value = solUnderload;
}

Solution::Recom Solution::recommendType(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type,
                                        const int32_t& number) {
    if (!type)
        return Recom();
    const double v = static_cast<double>(type->volume());
    const double w = type->mass();
    if (v == 0.0)
        return Recom();
    // Compared in floating point: a quotient beyond 32 bits is no limit.
    double limit = unknownLimit;
    const double V = freeVolume();
    if (V != -1.0)
        limit = std::min(limit, std::trunc(V / v));
    if (alg && alg->getParam(1, nullptr) && w > 0.0) {
        const double M = freeMass();
        if (M != -1.0)
            limit = std::min(limit, std::trunc(M / w));
    }
    if (!(limit > 0.0) || limit >= unknownLimit)
        return Recom();
    const uint32_t L = static_cast<uint32_t>(limit);

    uint32_t principle = 0;
    if (alg)
        alg->getParam(11, &principle);
    Recom r;
    if (((principle >> 8) & 0xFFu) != 0) {
        startProc("RCMD-R", 1.0);
        r = recommendSearch(taskCopy, type, L, number);
    } else {
        startProc("RCMD-A", 1.0);
        r = recommendAddPack(taskCopy, type, L, number);
    }
    finishProc();
    return r;
}

Solution::Recom Solution::recommendAddPack(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type,
                                           uint32_t limit, const int32_t& number) {
    const ZEFA::Ptr<Solution> trial(ZEFA::cloneAs<Solution>(this, nullptr));
    if (!trial)
        return Recom();
    if (trial->alg)
        trial->alg->setParam(5, false, 3);
    trial->prepare();
    startSubProc(trial.get(), "RCMD-A1", 0.5);
    trial->finish(false);
    finishSubProc(trial.get());
    if (!finishedStatus(trial->status_value) ||
        (trial->rest && trial->rest->items() && trial->rest->items()->availableQuantity() > 0))
        return Recom();

    // The add-pack fills only the vehicles loaded; the trial shown is the task with more pieces, its fleet
    // and what the first calculation left of it kept.
    const Fleet fleet(trial->task);
    Fleet unused(trial->rest);
    const ZEFA::Ptr<TaskSimple> stub(new TaskSimple);
    stub->tlist->push_back(type);
    stub->ilist->push_back(stubItem(type, type ? type->name() : std::string(), limit));
    // Where a vehicle holding a loaded pallet takes pallets only, the pieces go onto the plan's pallet
    // rows as the run puts them (the add-pack leaves out the pallets the plan holds), not loose beside;
    // a plan of pallets only, whose pallets stand alone, takes them on those.
    const bool onPallets =
        fleet.pallets && trial->alg && vehiclesTakePalletsOnly(*trial->alg) && !trial->allPallets();
    if (onPallets)
        stub->plist = fleet.pallets;
    trial->addPack(ZEFA::Ptr<ITask>(stub));
    // The trial task's copy of the stub, appended last.
    const ZEFA::Ptr<ItemList> given = trial->task ? trial->task->items() : nullptr;
    const ZEFA::Ptr<IItem> givenStub = given && !given->empty() ? given->back() : nullptr;
    startSubProc(trial.get(), "RCMD-A2", 0.5);
    trial->finish(false);
    finishSubProc(trial.get());
    fleet.giveTo(trial->task);
    // Pallets the second calculation took are gone from the stock it left.
    if (onPallets && trial->rest)
        unused.pallets = trial->rest->pallets();
    unused.giveTo(trial->rest);

    uint32_t added = 0;
    const ZEFA::Ptr<ItemList> left =
        finishedStatus(trial->status_value) && trial->rest ? trial->rest->items() : nullptr;
    if (left) {
        const uint32_t remaining = left->availableQuantity();
        if (remaining < limit) {
            added = limit - remaining;
            // The trial shows no remainder: its task holds the pieces that fitted.
            left->clearQuantities();
            if (givenStub)
                givenStub->setQuantity(added);
        }
    }
    setProgress(1.0);
    nameTrial(trial, taskCopy, type, added);
    return Recom(type, number, recomCount(added), trial);
}

Solution::Recom Solution::recommendSearch(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type,
                                          uint32_t limit, const int32_t& number) {
    ZEFA::Ptr<Solution> best;
    uint32_t lo = 0;
    uint32_t found = 0;
    uint32_t hi = limit;
    uint32_t mid = limit / 2;
    for (int steps = 0; steps < bisectionSteps;) {
        startProc("RCMD+", 0.0625);
        const ZEFA::Ptr<Solution> trial = stubTrial(taskCopy, type, mid);
        if (probeSucceeded(trial)) {
            lo = mid;
            found = mid;
            best = trial;
        } else {
            hi = mid;
        }
        finishProc();
        if (hi - lo < 2)
            break;
        mid = static_cast<uint32_t>((static_cast<uint64_t>(lo) + hi) / 2);
        ++steps;
    }
    setProgress(0.5);

    // With unlimited vehicles every larger stub would fit: there the size limit ends the probing.
    const bool capped = freeVolume() == -1.0;
    int misses = probeMisses;
    mid = found;
    double share = 0.5;
    while (misses > 0) {
        if (mid == std::numeric_limits<uint32_t>::max() || (capped && mid >= limit))
            break;
        ++mid;
        share /= 2.0;
        startProc("RCMD+", share);
        const ZEFA::Ptr<Solution> trial = stubTrial(taskCopy, type, mid);
        if (probeSucceeded(trial)) {
            misses = probeMisses;
            found = mid;
            best = trial;
        } else {
            --misses;
        }
        finishProc();
    }
    setProgress(1.0);
    nameTrial(best, taskCopy, type, found);
    return Recom(type, number, recomCount(found), best);
}

ZEFA::Ptr<Solution> Solution::stubTrial(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type,
                                        const uint32_t& pieces) {
    if (!alg)
        return nullptr;
    ZEFA::CloneMap map;
    const ZEFA::Ptr<Solution> trial(new Solution(0, 0));
    trial->task = taskCopy ? ZEFA::cloneAs<ITask>(taskCopy.get(), &map) : nullptr;
    trial->alg = ZEFA::cloneAs<IKubrix>(alg.get(), &map);
    trial->user = user;
    trial->host = host;
    trial->successMin = successMin;
    trial->successMax = successMax;
    if (trial->alg)
        trial->alg->setParam(5, false, 3);
    // The stub's type is the trial task's own copy of the type.
    const ZEFA::Ptr<ItemType> typeCopy(type ? ZEFA::cloneAs<ItemType>(type.get(), &map) : nullptr);
    if (trial->task && trial->task->items())
        trial->task->items()->push_back(stubItem(typeCopy, type ? type->name() : std::string(), pieces));
    trial->prepare();
    startSubProc(trial.get(), "RCMD+R", 1.0);
    trial->finish(false);
    finishSubProc(trial.get());
    return trial;
}

int32_t Solution::filterRecommendations() {
    double largest = 0.0;
    for (const Recom& r : recommendations)
        largest = std::max(largest, r.volume());
    if (largest != 0.0)
        recommendations.remove_if([&](const Recom& r) { return r.volume() < dropThreshold * largest; });
    return averageRecommendation();
}

int32_t Solution::averageRecommendation() const {
    int64_t sum = 0;
    int64_t count = 0;
    for (const Recom& r : recommendations) {
        const int64_t q = r.quantity;
        if (q == 0 || q * sum < 0)
            continue;
        sum += q;
        ++count;
    }
    if (sum > 0)
        return static_cast<int32_t>(sum / count);
    return static_cast<int32_t>(std::max<int64_t>(sum, std::numeric_limits<int32_t>::min()));
}

} // namespace ZEFA::KBX
