#include "engine/model/items/TypedItem.h"
#include "engine/task/Solution.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/CalendarClock.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

namespace ZEFA::KBX {

namespace {

// Moves the pallets among the vehicles for the packing and back afterwards, in their order; also when
// the packing throws, so the rest never lists pallets as vehicles.
class PalletsAmongVehicles {
public:
    PalletsAmongVehicles(const ZEFA::Ptr<VehicleList>& vehicles, const ZEFA::Ptr<VehicleList>& pallets)
        : vehicles_(vehicles), pallets_(pallets) {
        if (!vehicles_ || !pallets_)
            return;
        const VehicleList::Container moved = pallets_->container();
        for (const ZEFA::Ptr<IVehicle>& p : moved)
            vehicles_->push_back(p);
        pallets_->clear();
    }
    ~PalletsAmongVehicles() { restore(); }
    PalletsAmongVehicles(const PalletsAmongVehicles&) = delete;
    PalletsAmongVehicles& operator=(const PalletsAmongVehicles&) = delete;

    void restore() {
        if (!vehicles_ || !pallets_)
            return;
        for (auto it = vehicles_->begin(); it != vehicles_->end();) {
            if (*it && (*it)->isPallet()) {
                pallets_->push_back(*it);
                it = vehicles_->erase(it);
            } else {
                ++it;
            }
        }
        vehicles_ = nullptr;
        pallets_ = nullptr;
    }

private:
    ZEFA::Ptr<VehicleList> vehicles_;
    ZEFA::Ptr<VehicleList> pallets_;
};

// Ends the packer's packing however the packing is left, so that nothing the run built lives on in it.
class PackingEnd {
public:
    explicit PackingEnd(IKubrix& packer) : packer_(packer) {}
    ~PackingEnd() { packer_.endPacking(); }
    PackingEnd(const PackingEnd&) = delete;
    PackingEnd& operator=(const PackingEnd&) = delete;

private:
    IKubrix& packer_;
};

using NameCounts = std::map<std::string, uint64_t>;

void addByName(NameCounts& counts, const ItemQMap& map) {
    for (const auto& [item, count] : map)
        if (item)
            counts[item->name()] += count;
}

NameCounts countedByName(const ItemQMap& map) {
    NameCounts counts;
    addByName(counts, map);
    return counts;
}

// The pieces a result accounts for by name: those it carries, as its pages count them (in its vehicles,
// or on its pallets in a plan of pallets only), and those its working task has left.
NameCounts accountedByName(const Solution& s) {
    ItemQMap outcome = s.carriedItemQMap();
    if (const ZEFA::Ptr<ItemList> left = s.rest ? s.rest->items() : nullptr)
        left->addContentsToItemQMap(outcome, 1);
    return countedByName(outcome);
}

void dropZeroCounts(NameCounts& counts) {
    for (auto it = counts.begin(); it != counts.end();)
        it = it->second == 0 ? counts.erase(it) : std::next(it);
}

uint32_t piecesLeft(const Solution& s) {
    const ZEFA::Ptr<ItemList> items = s.rest ? s.rest->items() : nullptr;
    return items ? items->availableQuantity() : 0;
}

double volumeLeft(const Solution& s) {
    const ZEFA::Ptr<ItemList> items = s.rest ? s.rest->items() : nullptr;
    return items ? items->totalVolume() : 0.0;
}

// Whether candidate c beats the best so far, by the selection's rules in order.
bool selectionBetter(const Solution& c, const Solution* b) {
    if (!b)
        return true;
    const uint32_t leftB = piecesLeft(*b);
    const uint32_t leftC = piecesLeft(c);
    if (leftB > 0 && leftC == 0)
        return true;
    const double volB = volumeLeft(*b);
    const double volC = volumeLeft(c);
    if (volB == volC && c.freeVolume() < b->freeVolume())
        return true;
    if (leftB > 0 && leftC > 0 && volC < volB)
        return true;
    return leftB == 0 && leftC == 0 && c.freeVolume() < b->freeVolume();
}

// The vehicles of a result's elements.
std::unordered_set<const IVehicle*> vehiclesOf(const PackResult& result) {
    std::unordered_set<const IVehicle*> vehicles;
    for (const ZEFA::Ptr<PackResultElement>& e : result)
        if (e && e->vehicle_value)
            vehicles.insert(e->vehicle_value.get());
    return vehicles;
}

// After a run into a result that held elements (Run Add Pack), the elements of the vehicles the run
// brought number on after those of the earlier vehicles of the same row: the added task's row is the
// plan's row again, and two pallets on one page are never both "EUR:01".
void numberOnAfterEarlier(PackResult& result, const std::unordered_set<const IVehicle*>& earlier) {
    if (earlier.empty())
        return;
    std::vector<const PackResultElement*> before;
    for (const ZEFA::Ptr<PackResultElement>& e : result)
        if (e && e->vehicle_value && earlier.count(e->vehicle_value.get()))
            before.push_back(e.get());
    for (const ZEFA::Ptr<PackResultElement>& e : result) {
        if (!e || !e->vehicle_value || earlier.count(e->vehicle_value.get()))
            continue;
        bool found = false;
        uint32_t highest = 0;
        for (const PackResultElement* b : before)
            if (VehicleList::sameRow(*b->vehicle_value, *e->vehicle_value)) {
                found = true;
                highest = std::max(highest, b->index());
            }
        if (found)
            e->setIndex(highest + e->index());
    }
}

// What a Run Add Pack may add of each row of the tables: the row less what the result already holds of
// it, its vehicles and the pallets it recorded.
void leaveOutWhatIsHeld(const PackResult& result, VehicleList* vehicles, VehicleList* pallets) {
    for (const ZEFA::Ptr<PackResultElement>& e : result)
        if (e && e->vehicle_value)
            if (VehicleList* rows = e->isPallet() ? pallets : vehicles)
                rows->takeOfRow(*e->vehicle_value, e->quantity());
}

} // namespace

void Solution::finish(bool recomm) {
    if (!alg || !rest || !rest->items() || !rest->vehicles()) {
        status_value = solFailed;
        return;
    }
    status_value = solRunning;
    if (alg->getParam(swTypify, nullptr))
        rest->bindItemTypes();
    const ZEFA::Ptr<ItemList> items = rest->items();
    const ZEFA::Ptr<VehicleList> vehicles = rest->vehicles();
    PalletsAmongVehicles pallets(vehicles, rest->pallets());

    const int64_t start = ZEFA::calendarNow();
    const std::unordered_set<const IVehicle*> earlier = vehiclesOf(*this);
    setProgress(0.0);
    startSubProc(alg.get(), "RUN", recomm ? 0.6 : 0.9);
    {
        const PackingEnd end(*alg);
        alg->pack(ZEFA::Ptr<PackResult>(this), items, ZEFA::Ptr<IListVehicle>(vehicles), nullptr);
    }
    finishProc();
    pallets.restore();

    recommendations.clear();
    ZEFA::logMessage(this, "Solution_finish", "Finish calculation");
    status_value = solDone;

    startSubProc(alg.get(), "VALID", 0.1);
    if (!checkResult())
        status_value = solCheckFailed;
    finishProc();

    if (recomm && status() <= solCanceled) {
        setProgress(0.7);
        startSubProc(alg.get(), "RCMD", 0.3);
        recommend();
        finishProc();
    }
    setProgress(1.0);
    numberElements();
    numberOnAfterEarlier(*this, earlier);
    setProgress(1.0);
    setWorkTime(start);

    qualityRecord = PackResult::quality();
    const ZEFA::Ptr<ItemList> left = rest ? rest->items() : nullptr;
    if (left && left->availableQuantity() != 0 && (!alg->getParam(1, nullptr) || massQuality(false) < 0.9)) {
        qualityRecord.leftoverCount = qualityRecord.count;
        qualityRecord.leftoverQuality = qualityRecord.volumeQuality;
    }
}

bool Solution::checkResult() const {
    if (!alg || !task || !rest)
        return false;
    if (!isValid(PackAlgParam(alg)))
        return false;
    NameCounts given = countedByName(makeItemQMap(task->items()));
    NameCounts accounted = accountedByName(*this);
    dropZeroCounts(given);
    dropZeroCounts(accounted);
    return given == accounted;
}

bool Solution::checkPartialResult() const {
    if (!alg || !task)
        return empty();
    if (!isValid(PackAlgParam(alg)))
        return false;
    const NameCounts given = countedByName(makeItemQMap(task->items()));
    const NameCounts accounted = accountedByName(*this);
    return std::all_of(accounted.begin(), accounted.end(), [&given](const auto& entry) {
        const auto found = given.find(entry.first);
        return entry.second <= (found != given.end() ? found->second : 0);
    });
}

void Solution::select(bool recomm) {
    if (!empty()) {
        finish(recomm);
        return;
    }
    if (!alg || !rest || !rest->items() || !rest->vehicles()) {
        status_value = solFailed;
        return;
    }
    const VehicleList::Container entries = rest->vehicles()->container();
    if (entries.size() < 2) {
        finish(recomm);
        return;
    }
    const int64_t start = ZEFA::calendarNow();
    startProc("SELECT", 1.0);
    const double share = 1.0 / static_cast<double>(entries.size());
    ZEFA::Ptr<Solution> best;
    for (const ZEFA::Ptr<IVehicle>& entry : entries) {
        ZEFA::Ptr<Solution> candidate(ZEFA::cloneAs<Solution>(this, nullptr));
        startSubProc(candidate.get(), "SEL", share);
        if (candidate->rest && candidate->rest->vehicles()) {
            const ZEFA::Ptr<VehicleList> own = candidate->rest->vehicles();
            own->clear();
            ZEFA::Ptr<IVehicle> vehicle(entry ? ZEFA::cloneAs<IVehicle>(entry.get(), nullptr) : nullptr);
            if (vehicle) {
                vehicle->setQuantity(1);
                own->push_back(vehicle);
            }
        }
        candidate->finish(false);
        if (selectionBetter(*candidate, best.get()))
            best = candidate;
        finishProc();
    }
    finishProc();
    if (!best)
        return;
    if (recomm) {
        best->prepare();
        best->finish(recomm);
    }
    takeFrom(best);
    setProgress(1.0);
    setWorkTime(start);
}

bool Solution::addPack(const ZEFA::Ptr<ITask>& other) {
    const ZEFA::Ptr<ITask> added(other ? ZEFA::cloneAs<ITask>(other.get(), nullptr) : nullptr);
    if (options.find("-a") == std::string::npos)
        options += " -a";
    alg = alg ? ZEFA::cloneAs<IKubrix>(alg.get(), nullptr) : nullptr;
    if (rest && rest->items()) {
        // The pieces the plan loaded: those in its vehicles, or on its pallets in a plan of pallets
        // only, whose pieces stand in no vehicle.
        const ItemQMap loaded = carriedItemQMap();
        applyItemQMap(rest->items()->container(), loaded);
        task = ZEFA::cloneAs<ITask>(rest.get(), nullptr);
    }
    // The orders the merge moves the added items' orders by; their working copies take the same.
    int32_t orderShift = 0;
    if (!task) {
        task = added;
    } else if (added) {
        const PackAlgParam param(alg);
        const ZEFA::Ptr<ItemList> addedItems = added->items();
        if (addedItems && addedItems->groupedQuantity(param) > 0)
            addedItems->separateGroupsFrom(makeItemQMap(task->items()), param);
        // The added task's rows are the task's, as its pallets are: beside them the rows of the plan,
        // with what it left of them, would list each row twice.
        if (added->vehicles() && task->vehicles())
            task->vehicles()->clear();
        orderShift = orderShiftPast(task->items().get());
        task->addTask(added);
    }
    if (task) {
        task->confirm();
        task->setCreateTime(task->confirmTime());
        task->setStatus(3);
    }

    auto* working = ZEFA::fastCast<TaskSimple>(rest.get());
    if (!working || empty())
        return false;
    // One map, so that the copied items refer to the copied types.
    ZEFA::CloneMap map;
    const ZEFA::Ptr<ItemTypeList> addedTypes = added ? added->itemTypes() : nullptr;
    if (addedTypes) {
        if (!working->tlist)
            working->tlist = new ItemTypeList;
        for (const ZEFA::Ptr<ItemType>& type : *addedTypes)
            working->tlist->push_back(type ? ZEFA::Ptr<ItemType>(ZEFA::cloneAs<ItemType>(type.get(), &map))
                                           : nullptr);
    }
    if (!working->ilist)
        working->ilist = new ItemList;
    else
        working->ilist->clearQuantities();
    if (added)
        working->ilist->appendWithOrderShift(added->items(), &map, orderShift);
    working->vlist = added ? ZEFA::cloneAs<VehicleList>(added->vehicles().get(), &map) : nullptr;
    working->plist = added ? ZEFA::cloneAs<VehicleList>(added->pallets().get(), &map) : nullptr;
    leaveOutWhatIsHeld(*this, working->vlist.get(), working->plist.get());
    return true;
}

} // namespace ZEFA::KBX
