// The packing run of the 3D packing by plane sets: preparing the plane sets, the steps over the pack
// manager's areas and the trials of one step.
#include "engine/algorithms/planesets/PackAlg3d.h"

#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/model/planes/PlaneImpl.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

namespace ZEFA::KBX {

namespace {

// Parameter numbers of the orders and of the pressure rule.
constexpr int8_t pricesCount = 4;
constexpr int8_t packLevelsCount = 16;
constexpr int8_t itemPressCounts = 18;

// The flags of the four tries of a step, in order.
constexpr uint8_t stepTries[4] = {5, 6, 4, 0};

// The process of the steps; its last character is a Cyrillic Es in windows-1251.
constexpr const char* stepsProcess = "A3\xD1";

// Higher price per volume first; plane sets without volume last, in their order.
void sortByPricePerVolume(ListOfPlaneSet3d::SetList& sets, const PlaneSetCache* kept) {
    struct Entry {
        ZEFA::Ptr<PlaneSet3d> set;
        double ratio;
        bool hasVolume;
    };
    std::vector<Entry> entries;
    entries.reserve(sets.size());
    const PackAlgParam plain;
    for (ZEFA::Ptr<PlaneSet3d>& set : sets) {
        ZEFA::askStop();
        const PlaneSetCache::VolumeAndPrice* known = kept && set ? kept->volumeAndPrice(set.get()) : nullptr;
        const double volume = known ? known->volume : set ? set->volume() : 0.0;
        const double price = known ? known->price : set && volume != 0.0 ? set->price(plain) : 0.0;
        entries.push_back(Entry{std::move(set), volume != 0.0 ? price / volume : 0.0, volume != 0.0});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& p, const Entry& q) {
        if (!p.hasVolume)
            return false;
        if (!q.hasVolume)
            return true;
        return p.ratio > q.ratio;
    });
    auto out = sets.begin();
    for (Entry& entry : entries)
        *out++ = std::move(entry.set);
}

// Unlimited sets first, then the strongest.
bool pressBefore(const ZEFA::Ptr<PlaneSet3d>& p, const ZEFA::Ptr<PlaneSet3d>& q) {
    if (!p || !q)
        return p && !q;
    if (p->press_value == -1.0)
        return q->press_value != -1.0;
    return q->press_value != -1.0 && p->press_value > q->press_value;
}

// The lowest pack level first.
bool packLevelBefore(const ZEFA::Ptr<PlaneSet3d>& p, const ZEFA::Ptr<PlaneSet3d>& q) {
    if (!p || !q)
        return p && !q;
    return p->pack_level_value < q->pack_level_value;
}

// Ends the deferred restores of the list's plane sets when it goes, however that comes; a run that
// continues with them (`handsOn`) ends them only where it stops.
class SettleOnExit {
public:
    SettleOnExit(ListOfPlaneSet3d& list, bool active, bool handsOn = false)
        : list_(list), active_(active), handsOn_(handsOn), exceptions_(std::uncaught_exceptions()) {}
    ~SettleOnExit() {
        if (active_ && (!handsOn_ || std::uncaught_exceptions() > exceptions_))
            list_.settleLinks();
    }
    SettleOnExit(const SettleOnExit&) = delete;
    SettleOnExit& operator=(const SettleOnExit&) = delete;

private:
    ListOfPlaneSet3d& list_;
    bool active_;
    bool handsOn_;
    int exceptions_;
};

// Marks a running pack for as long as it lasts.
class RunMark {
public:
    explicit RunMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunMark() { flag_ = false; }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

private:
    bool& flag_;
};

// While it lives, the plane being filled knows the other planes of the manager's loading; a filled
// plane lets them go, so that no plane holds one laid after it.
class StandingBeside {
public:
    StandingBeside(IPackArea3d& area, IPackManager& manager) : plane_(ZEFA::fastCast<PlaneImpl>(&area)) {
        if (!plane_)
            return;
        std::vector<ZEFA::Ptr<IPlane>> others;
        for (auto it = manager.begin(); it != manager.end(); ++it)
            if (auto* other = ZEFA::fastCast<IPlane>((*it).get()); other && other != plane_)
                others.emplace_back(other);
        plane_->standBeside(std::move(others));
    }
    ~StandingBeside() {
        if (plane_)
            plane_->standBeside({});
    }
    StandingBeside(const StandingBeside&) = delete;
    StandingBeside& operator=(const StandingBeside&) = delete;

private:
    PlaneImpl* plane_;
};

} // namespace

void PackAlg3d::warnMissingParts() {
    std::string missing;
    for (const auto& [present, name] :
         {std::pair<bool, const char*>{static_cast<bool>(pset3d_qualificator), "plane-set qualificator"},
          {static_cast<bool>(plane_qualificator), "plane qualificator"},
          {static_cast<bool>(alg2d), "2D algorithm"}}) {
        if (present)
            continue;
        if (!missing.empty())
            missing += ", ";
        missing += name;
    }
    if (!missing.empty())
        ZEFA::logWarning(currentLogger(), "PackAld3d_missing", "ALG3D: no %s.", missing.c_str());
}

void PackAlg3d::orderPlaneSets(ListOfPlaneSet3d& list) const {
    if (getParam(pricesCount, nullptr))
        sortByPricePerVolume(list.container(), &prepared_);
    if (getParam(itemPressCounts, nullptr))
        list.container().sort(&pressBefore);
    if (getParam(packLevelsCount, nullptr))
        list.container().sort(&packLevelBefore);
}

ZEFA::Ptr<ZEFA::Root> PackAlg3d::preparePlaneSets(const ZEFA::Ptr<ItemList>& items) {
    return prepare(items, false);
}

ZEFA::Ptr<ZEFA::Root> PackAlg3d::prepare(const ZEFA::Ptr<ItemList>& items, bool deferLinks) {
    if (!running_)
        warnMissingParts();
    ZEFA::ILogger* log = currentLogger();
    const int itemCount = items ? static_cast<int>(items->ItemList::Container::size()) : 0;
    ZEFA::logMessage(log, "", "Start create LOPS from %d items.", itemCount);

    const ZEFA::Ptr<ListOfPlaneSet3d> list(new ListOfPlaneSet3d);
    attachSub(list.get());
    list->algorithm = PackAlgParam(this);
    list->heightLimit = heightLimit;
    // The same entries under the same settings give the same plane sets, elements and 2D orders; only
    // the scores, which follow the quantities left, are worked out again.
    const bool reused = prepared_.select(*this, items);
    // What follows reads the restored sets only through their kept measures, counts and snapshots.
    const SettleOnExit settle(*list, deferLinks && reused, true);
    if (reused) {
        prepared_.restoreInto(*list, deferLinks);
    } else {
        prepared_.build(*this, items, *list);
    }
    const int setCount = static_cast<int>(list->size());
    ZEFA::logMessage(log, "PackAld3d_pset", "PACK3D: %d plane sets of %d 3d-items created.", setCount,
                     itemCount);
    ZEFA::logMessage(log, "", "%d LOPS created", setCount);

    if (pset3d_qualificator) {
        const auto* scorer = ZEFA::fastCast<const PlaneSet3dQualificator>(pset3d_qualificator.get());
        if (!scorer || !prepared_.qualify(*list, *scorer))
            list->qualify(*pset3d_qualificator);
        list->sortInPlace(true);
    }
    orderPlaneSets(*list);
    ZEFA::logMessage(log, "PackAld3d_pset_qulified",
                     "PACK3D: %d plane sets of 3d-items qualified and sorted.", setCount);

    if (alg2d) {
        attachSub(alg2d.get());
        if (!reused)
            for (const ZEFA::Ptr<PlaneSet3d>& set : list->container())
                if (set) {
                    ZEFA::askStop();
                    if (!prepared_.inOrder(set.get()))
                        alg2d->prepareItems(ZEFA::Ptr<Item2dList>(set.get()));
                }
    }
    ZEFA::Ptr<Snapshot> snapshot;
    list->dump(snapshot);
    if (!reused && snapshot)
        prepared_.remember(*snapshot);
    list->algorithm = nullptr;
    return ZEFA::Ptr<ZEFA::Root>(snapshot.get());
}

void PackAlg3d::refreshPrepared(const ZEFA::Ptr<ZEFA::Root>& prepared) {
    if (auto* snapshot = ZEFA::fastCast<Snapshot>(prepared.get()))
        snapshot->recordQuantities();
}

int32_t PackAlg3d::pack(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IPackManager>& manager,
                        const ZEFA::Ptr<ZEFA::Root>& prepared) {
    ZEFA::ILogger* log = currentLogger();
    const int itemCount = items ? static_cast<int>(items->ItemList::Container::size()) : 0;
    if (const ZEFA::Ptr<IBox> box = manager ? manager->loadSpace() : nullptr) {
        const ZEFA::Ptr<IVehicle> vehicle = manager->vehicle();
        const std::string name = vehicle ? vehicle->name() : std::string();
        const auto side = [](const IBox* b, uint16_t axis) {
            return b ? static_cast<int>(b->size(axis)) : 0;
        };
        ZEFA::logMessage(log, "PackAld3d_start",
                         "ALG3D: start packind %d items into box [%dx%dx%d] in vehicle %s [%dx%dx%d].",
                         itemCount, side(box.get(), 0), side(box.get(), 1), side(box.get(), 2), name.c_str(),
                         side(vehicle.get(), 0), side(vehicle.get(), 1), side(vehicle.get(), 2));
    }
    if (itemCount == 0 || !manager)
        return 0;
    const RunMark run(running_);
    warnMissingParts();

    setProgress(0.0);
    startProc("A3P", 0.1);
    // The steps of the plain 2D packing read a set's elements only through its handles, count and
    // smallest side, which a deferred restore answers; the first purge ends it, or leaving the pack.
    const bool deferLinks = alg2d && typeid(*alg2d) == typeid(PackAlg2d);
    const ZEFA::Ptr<ListOfPlaneSet3d> list(new ListOfPlaneSet3d);
    const SettleOnExit settle(*list, deferLinks);
    ZEFA::Ptr<Snapshot> snapshot = ZEFA::ptr_cast<Snapshot>(prepared);
    if (!snapshot)
        snapshot = ZEFA::ptr_cast<Snapshot>(prepare(items, deferLinks));
    if (snapshot)
        list->restore(*snapshot, deferLinks);
    finishProc();
    setProgress(0.1);

    int32_t packed = 0;
    int steps = 0;
    ZEFA::Ptr<IPackArea3d> area = manager->currentArea();
    startProc(stepsProcess, 0.9);
    double done = 0.0;
    double share = 0.5;
    EmptyTrials emptyTrials;
    while (area && list->size() > 0) {
        startProc("A3", share);
        emptyTrials.clear();
        int32_t r = 0;
        {
            const StandingBeside beside(*area, *manager);
            for (int i = 0; i < 4; ++i) {
                startProc("A3-i", 0.25);
                r = step(*list, area, stepTries[i], &emptyTrials);
                // A filled area goes to the manager before anything can stop the run.
                if (r != 0) {
                    packed += r;
                    manager->nextArea();
                }
                finishProc();
                setProgress((i + 1) / 4.0);
                if (r != 0)
                    break;
            }
            if (r == 0)
                manager->nextArea();
        }
        area = manager->currentArea();
        // The steps leave the sets listed and their keys as the restore indexed them.
        list->purge(true);
        ++steps;
        ZEFA::logMessage(log, "PackAld3d_step",
                         "ALG3D: step %d passed, %d planes packed, %d plane-sets remained.", steps,
                         static_cast<int>(manager->size()), static_cast<int>(list->size()));
        finishProc();
        done += share;
        share *= 0.5;
        setProgress(done);
    }
    finishProc();
    setProgress(1.0);
    ZEFA::logMessage(log, "PackAld3d_end", "ALG3D: Finish of pack3d process, %d items was packed.", packed);
    return packed;
}

int32_t PackAlg3d::step(ListOfPlaneSet3d& list, const ZEFA::Ptr<IPackArea3d>& area, uint8_t flags,
                        EmptyTrials* emptyTrials) {
    if (!area || !alg2d)
        return 0;
    const bool onFloor = area->onFloor();
    if (((flags & floorSetsOnly) && !onFloor) || ((flags & freezableSeparation) && !use_freezable))
        return 0;
    area->addQuality(plane_qualificator ? plane_qualificator->qualify(area.get()) : 0.0);

    const PackAlgParam self(this);
    ZEFA::Ptr<ZEFA::Root> startState;
    area->saveState(startState);
    const uint16_t direction = area->direction();
    const bool acrossWidth = direction == 1 || direction == 0x8001;
    const int32_t areaClass = area->freezable();
    const double n = static_cast<double>(list.size());

    // A trial changes only its own plane set's item quantities, so the best one is kept as that set's
    // snapshot. Areas keep running means of their scores (restoring a state adds the saved one), so
    // trials are compared by their own scores.
    int32_t best = 0;
    double bestScore = 0.0;
    ZEFA::Ptr<ZEFA::Root> bestState;
    ZEFA::Ptr<PlaneSet3d> bestSet;
    PlaneSet3d::Dump bestDump;
    PlaneSet3d::Dump saved;
    uint32_t tried = 0;

    for (const ZEFA::Ptr<PlaneSet3d>& entry : list.container()) {
        const ZEFA::Ptr<PlaneSet3d> set = entry;
        if (!set)
            continue;
        if ((flags & floorSetsOnly) && onFloor && set->only4bottom_value == 0)
            continue;
        if (!onFloor && set->only4bottom_value != 0)
            continue;
        if ((flags & freezableSeparation) && areaClass >= 0 && set->freezable_value >= 0 &&
            areaClass == set->freezable_value)
            continue;
        const bool whole = acrossWidth && (flags & wholeArea);
        if (emptyTrials && emptyTrials->contains(set.get(), whole))
            continue;
        ZEFA::Ptr<IPackArea3d> target;
        if (whole) {
            if (set->height_value <= area->availableHeight())
                target = area;
        } else {
            target = area->areaForHeight(set->height_value, self);
        }
        if (!target)
            continue;

        set->dump(saved);
        const bool onArea = target == area;
        // A trial stopped half-way (a passed deadline) is undone before the stop goes on.
        try {
            startSubProc(alg2d.get(), "A2D", 1.0 / n);
            const int32_t k =
                alg2d->pack(ZEFA::Ptr<Item2dList>(set.get()), ZEFA::Ptr<IPackArea2d>(target.get()), true);
            finishSubProc(alg2d.get());
            if (k <= 0) {
                if (emptyTrials)
                    emptyTrials->add(set.get(), whole);
                continue;
            }
            const double score = plane_qualificator ? plane_qualificator->qualify(target.get()) : 0.0;
            target->addQuality(score);
            if (best == 0 || isBetterArea(*target, score, bestState, bestScore, list)) {
                if (auto* quality = ZEFA::fastCast<ZEFA::tIQualified<double>>(bestState.get()))
                    quality->resetQuality();
                target->saveState(bestState);
                set->dump(bestDump);
                bestSet = set;
                best = k;
                bestScore = score;
            }
            ++tried;
            setProgress(tried / n);
        } catch (...) {
            set->restoreFrom(saved);
            if (onArea)
                area->restoreState(startState);
            throw;
        }
        set->restoreFrom(saved);
        if (onArea)
            area->restoreState(startState);
    }

    setProgress(1.0);
    // Nothing below can stop the step: the best trial is applied whole.
    if (best > 0) {
        bestSet->restoreFrom(bestDump);
        area->restoreState(bestState);
    }
    ZEFA::logMessage(currentLogger(), "PackAld3d_end_step",
                     "PACK3D: Finish one step of pack3d process, %d items was packed in this step.", best);
    return best;
}

bool PackAlg3d::isBetterArea(const IPackArea3d& candidate, double candidateScore,
                             const ZEFA::Ptr<ZEFA::Root>& best, double bestScore,
                             const ListOfPlaneSet3d& list) const {
    const auto* saved = ZEFA::fastCast<const IPackArea3d>(best.get());
    if (saved && getParam(itemPressCounts, nullptr)) {
        const PackAlgParam self(this);
        const double pc = candidate.allowedPress(self);
        const double pb = saved->allowedPress(self);
        if (pc != pb) {
            const uint32_t m = list.minHeight;
            const bool candidateRoom = candidate.availableHeight() >= m;
            const bool bestRoom = saved->availableHeight() >= m;
            if (pc == -1.0 && candidateRoom)
                return true;
            if (pb == -1.0 && bestRoom)
                return false;
            if (pc != -1.0 && pb != -1.0) {
                if (candidateRoom && !bestRoom)
                    return true;
                if (bestRoom && !candidateRoom)
                    return false;
                if (candidateRoom && bestRoom)
                    return pc > pb;
            }
        }
    }
    return candidateScore > bestScore;
}

} // namespace ZEFA::KBX
