// The packing operations of the driver: a whole task, the start of a run, the vehicle loop, the
// add-packing into an earlier result, one vehicle, and the repetition of a load.
#include "engine/algorithms/packer/ItemQMapRepeats.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/model/items/ItemList.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/CalendarClock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace ZEFA::KBX {

namespace {

using KubrixSetPosition = IPackManager::SetPosition;

// The position of packed set number `skip` of the element's manager; false when there is none.
bool kubrixSetAt(const PackResultElement& element, uint32_t skip, KubrixSetPosition& position) {
    // The manager is held in a local pointer for the length of the walk, and position is written
    // only on success, so a caller must not read it after false.
    const ZEFA::Ptr<IPackManager> manager = element.packManager();
    if (!manager)
        return false;
    KubrixSetPosition it = manager->begin();
    const KubrixSetPosition stop = manager->end();
    // The test against stop keeps the step from passing the end. With 3 sets, skip 2 gives the
    // last one and skip 3 reaches stop, which yields false.
    for (uint32_t i = 0; i < skip && it != stop; ++i)
        ++it;
    if (it == stop)
        return false;
    position = std::move(it);
    return true;
}

// An element without a manager counts as having no sets, so the add-packing can compare counts
// without a test of its own.
uint32_t kubrixSetCount(const PackResultElement& element) {
    const ZEFA::Ptr<IPackManager> manager = element.packManager();
    return manager ? manager->size() : 0;
}

// Pieces of one vehicle's load, blocks counted by the pieces they hold.
uint32_t kubrixLoadPieces(const PackResultElement& element) {
    uint32_t pieces = 0;
    for (const auto& entry : element.placedItemQMap())
        pieces += entry.second;
    return pieces;
}

// The element has a vehicle, a manager and at least one placed box.
bool kubrixHoldsLoad(const PackResultElement* element) {
    if (!element || !element->vehicle())
        return false;
    const ZEFA::Ptr<IPackManager> manager = element->packManager();
    if (!manager)
        return false;
    // A manager whose sets are null or hold no box counts as no load. The search ends at the first
    // box found, so a full vehicle costs little.
    for (auto it = manager->begin(), stop = manager->end(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> set = *it;
        if (!set)
            continue;
        for (auto p = set->begin(), end = set->end(); p != end; ++p)
            if (*p)
                return true;
    }
    return false;
}

// The quantities of a list's elementary items, to be put back after an interrupted pack.
class KubrixQuantities {
public:
    // A null list gives an empty snapshot whose restore does nothing; packVehicle uses this to
    // skip the walk when no refusal can happen.
    explicit KubrixQuantities(const ItemList* items) {
        if (!items)
            return;
        counts_.reserve(items->size());
        for (const ZEFA::Ptr<IItem>& item : *items)
            if (item && item->isElementary())
                counts_.emplace_back(item, item->quantity());
    }
    // Sets the recorded counts outright instead of adding back what was taken, so it doesn't
    // matter how far the interrupted pack had got.
    void restore() const {
        for (const auto& [item, count] : counts_)
            item->setQuantity(count);
    }

private:
    // Each entry keeps a pointer to its item, so restore reaches the item without the list, even
    // if the list has changed since.
    std::vector<std::pair<ZEFA::Ptr<IItem>, uint32_t>> counts_;
};

// Every set the manager laid beyond the loading it continued keeps clear of its pieces standing on their
// own.
bool laidClear(const IPackManager& manager, const IPackManager& continued) {
    // Sets are told apart by address: one counts as kept only if both managers hold the very same
    // object. A copied set would be checked as newly laid.
    std::vector<const IPackedSet*> kept;
    for (auto it = continued.begin(), stop = continued.end(); it != stop; ++it)
        kept.push_back((*it).get());
    for (auto it = manager.begin(), stop = manager.end(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> set = *it;
        // Null sets and sets taken over from the continued loading are passed over; one new set
        // that fails the test refuses the whole load.
        if (set && std::find(kept.begin(), kept.end(), set.get()) == kept.end() &&
            !manager.clearOfOwnPieces(*set))
            return false;
    }
    return true;
}

int32_t kubrixVehicleTotal(const ZEFA::Ptr<IListVehicle>& vehicles) {
    return vehicles ? vehicles->totalQuantity() : 0;
}

} // namespace

// Loads one vehicle once. The returned element is not null here, but it has no vehicle and no
// manager when nothing could be set up or the load was refused; callers recognise a failed loading
// by that. The items' quantities are those left after the pack.
ZEFA::Ptr<PackResultElement> KubrixImpl::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                     const ZEFA::Ptr<IVehicle>& vehicle,
                                                     const ZEFA::Ptr<ZEFA::Root>& prepared) {
    ZEFA::ILogger* log = currentLogger();
    const std::string name = vehicle ? vehicle->name() : std::string();
    // The counts only go to the log: without one the whole list is not walked for them.
    const uint32_t available = log && items ? items->availableQuantity() : 0;
    ZEFA::logMessage(log, "", "Start pack %s by %d items", name.c_str(), static_cast<int>(available));
    // Null or data of another type gives a null run, and the 3D algorithm then gets no prepared
    // plane sets.
    const ZEFA::Ptr<PreprocImpl> run = ZEFA::ptr_cast<PreprocImpl>(prepared);
    ZEFA::Ptr<PackResultElement> element(new PackResultElement);
    const ZEFA::Ptr<IPackManager> manager = createManager(vehicle);
    const ZEFA::Ptr<IPackAlg3d> alg = currentAlg3d();
    if (!manager || !alg)
        return element;
    // A loaded vehicle with pieces standing on their own: what is laid keeps clear of them, or none of
    // it is kept.
    const auto* loaded = ZEFA::fastCast<const PackResultElement>(vehicle.get());
    // A plain vehicle fails the cast and needs no check. Only a loading being continued, whose
    // manager reports pieces of its own, turns the check and the two snapshots on.
    const bool keepsClear = loaded && loaded->packManager() && loaded->packManager()->ownPieces();
    const KubrixQuantities before(keepsClear ? items.get() : nullptr);
    const PalletStocks stocks = keepsClear ? palletStocksNow() : PalletStocks();
    attachSub(alg.get());
    alg->pack(items, manager, run ? run->prepared : nullptr);
    // Empty sets go before the check and before the sets are counted: addPackElements takes a
    // higher set count as proof that something was added, which an empty set would fake.
    manager->removeEmpty();
    if (keepsClear && !laidClear(*manager, *loaded->packManager())) {
        ZEFA::logMessage(log, "", "End pack %s: the load laid meets a piece standing on its own; none kept",
                         name.c_str());
        // The refused load has already been taken off the items and the pallet stocks, so both are
        // put back before the element goes out without a vehicle.
        before.restore();
        stocks.restore();
        return element;
    }
    element->pset_value = manager;
    // The vehicle passed may itself be a loading, when an earlier result is continued, so what its
    // vehicle() gives is stored, not the argument. The quantity 1 stands for the loading just
    // built; repeatElement adds the copies.
    element->vehicle_value = vehicle->vehicle();
    element->quantity_value = 1;
    const uint32_t remaining = log && items ? items->availableQuantity() : 0;
    ZEFA::logMessage(log, "", "End pack %s, packed: %d items, remainds: %d items", name.c_str(),
                     static_cast<int>(kubrixLoadPieces(*element)), static_cast<int>(remaining));
    return element;
}

// With finishStep the progress step opened by the caller is closed here, inside the try, so an
// interruption raised while closing it also puts the quantities back. Without it the caller closes
// the step itself.
ZEFA::Ptr<PackResultElement> KubrixImpl::packVehicleGuarded(const ZEFA::Ptr<ItemList>& items,
                                                            const ZEFA::Ptr<IVehicle>& vehicle,
                                                            const ZEFA::Ptr<ZEFA::Root>& prepared,
                                                            bool finishStep) {
    // An interrupted loading never reaches the result, so its pieces go back to the items and the
    // pallets it built to their stocks.
    const KubrixQuantities before(items.get());
    const PalletStocks stocks = palletStocksNow();
    try {
        // A virtual call: in a layered packer the pallet or order step runs here, and the
        // snapshots above cover all it takes.
        ZEFA::Ptr<PackResultElement> element = packVehicle(items, vehicle, prepared);
        if (finishStep)
            finishProc();
        return element;
    } catch (...) {
        before.restore();
        stocks.restore();
        // The exception goes on to the caller; only the quantities of this one vehicle are undone,
        // and loadings already in the result stay.
        throw;
    }
}

ZEFA::Ptr<ItemList> KubrixImpl::startPack(const ZEFA::Ptr<ItemList>& items, ICombineConstrainer* constrainer,
                                          ICombineConstrainer* second) {
    if (block_combiner)
        attachSub(block_combiner.get());
    // The run gets a list of its own, so the blocks appended below don't show up in the caller's
    // list.
    ZEFA::Ptr<ItemList> run(new ItemList);
    if (items)
        appendItemList(*run, items);
    ZEFA::ILogger* log = currentLogger();
    ZEFA::logMessage(log, "KubrixImpl_start", "PCK: start pack %d items of %d types.",
                     static_cast<int>(run->availableQuantity()), static_cast<int>(run->countItems(false)));
    size_t blocks = 0;
    if (block_combiner) {
        block_combiner->setContext(this);
        // The limits are reset before the constrainers speak, or those of an earlier run would
        // still hold. The order is reset, the two constrainers, the 3D algorithm, then the cap.
        block_combiner->resetLimits();
        if (constrainer)
            constrainer->constrainCombine(block_combiner);
        if (second)
            second->constrainCombine(block_combiner);
        // The 3D algorithm has its say only if it is a constrainer too; otherwise the cast gives
        // null and it is skipped.
        if (auto* own = ZEFA::fastCast<ICombineConstrainer>(currentAlg3d().get()))
            own->constrainCombine(block_combiner);
        if (block_staff > 0) {
            const uint32_t cap = block_combiner->itemCap();
            // A cap of 0 means none is set, so it must not win as the smaller number. With
            // block_staff 12, a cap of 0 or 20 becomes 12 and a cap of 8 stays; block_staff 0
            // changes nothing.
            if (cap == 0 || cap > block_staff)
                block_combiner->setItemCap(block_staff);
        }
        const ZEFA::Ptr<ItemList> made = block_combiner->translate(run);
        // The combiner may hand back null or the run itself; splicing a list into itself must be
        // avoided.
        if (made && made != run) {
            // Counted before the splice, which moves the entries over. The blocks go behind the
            // single items, which stay in the list.
            blocks = made->size();
            run->splice(run->end(), *made);
        }
    }
    ZEFA::logMessage(log, "KubrixImpl_cmbine", "PCK: block combined, %d items => %d blocks.",
                     static_cast<int>(items ? items->size() : 0), static_cast<int>(blocks));
    return run;
}

ZEFA::Ptr<ZEFA::Root> KubrixImpl::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                       const ZEFA::Ptr<IListVehicle>& vehicles,
                                       const ZEFA::Ptr<ZEFA::Root>& prepared) {
    // A missing result gets one of the run's own, so the loop has somewhere to put its loadings.
    const ZEFA::Ptr<PackResult> target = result ? result : ZEFA::Ptr<PackResult>(new PackResult);
    const ZEFA::Ptr<IPackAlg3d> alg = currentAlg3d();

    // The combiner's size limit: the least of the 3D algorithm's tolerance and the two sizes.
    constexpr uint32_t none = std::numeric_limits<uint32_t>::max();
    uint32_t sizeLimit = none;
    if (alg) {
        // Starts at the largest value, so an algorithm that writes no tolerance doesn't narrow the
        // limit.
        uint32_t tolerance = none;
        alg->getParam(8, &tolerance);
        sizeLimit = std::min(sizeLimit, tolerance);
    }
    // With no tolerance, chink_size 50 and break_size 30 the limit is 30. If all three are at the
    // maximum, nothing limits and 0 is passed on.
    sizeLimit = std::min({sizeLimit, chink_size, break_size});
    if (sizeLimit == none)
        sizeLimit = 0;
    if (block_combiner)
        block_combiner->setMaxMultiWarp(sizeLimit);

    const int64_t start = ZEFA::calendarNow();
    // The height covers the loadings already in the result as well as the vehicles offered, since
    // both may be packed into below.
    uint32_t height = target->maxVehicleHeight();
    if (vehicles)
        height = std::max(height, vehicles->maxVehicleHeight());
    if (alg)
        alg->setHeightLimit(height);

    // Data from an earlier start carries its own item list: the items argument is then not read,
    // and combining and plane preparation are skipped. Data of another type counts as none and is
    // built anew.
    ZEFA::Ptr<PreprocImpl> run = ZEFA::ptr_cast<PreprocImpl>(prepared);
    if (!run) {
        run = new PreprocImpl;
        startProc("CMB", 0.2);
        run->items = startPack(items, target.get(), vehicles.get());
        finishProc();
        if (alg) {
            startSubProc(alg.get(), "PLN-Q", 0.1);
            // Must follow startPack, as the plane sets are prepared from the list that already
            // holds the blocks.
            run->prepared = alg->preparePlaneSets(run->items);
            finishSubProc(alg.get());
        }
    } else {
        setProgress(0.3);
    }
    if (!run->items)
        run->items = new ItemList;
    const ZEFA::Ptr<ItemList> list = run->items;
    const ZEFA::Ptr<ZEFA::Root> runData(run.get());

    if (alg) {
        // The chink limit is at least half the shortest item side: with chink_size 40 a side of
        // 100 gives 50, while a side of 60 gives 30 and 40 stays.
        const int32_t side = static_cast<int32_t>(list->minItemSide() / 2);
        const int32_t chink = std::max(static_cast<int32_t>(chink_size), side);
        const auto breakSize = static_cast<int32_t>(break_size);
        alg->setAreaLimits(chink, breakSize);
    }

    ZEFA::ILogger* log = currentLogger();
    ZEFA::logMessage(log, "KubrixImpl_duplicatind", "PACK: - start addpacking res=%d, itm=%d, veh=%d.",
                     static_cast<int>(target->size()), static_cast<int>(list->size()),
                     kubrixVehicleTotal(vehicles));
    // Nothing to load: the caller gets null instead of the run data, and neither pass touches the
    // result.
    if (list->availableQuantity() == 0)
        return nullptr;

    startProc("ADD", 0.2);
    // Earlier loadings are filled up first, so new vehicles are used only for what is left over.
    if (!target->empty())
        addPackElements(target, list, runData);
    finishProc();
    ZEFA::logMessage(
        log, "KubrixImpl_duplicatind", "PACK: - end addpacking and start packing res=%d, itm=%d, veh=%d.",
        static_cast<int>(target->size()), static_cast<int>(list->size()), kubrixVehicleTotal(vehicles));

    startProc("PCK", 0.5);
    if (kubrixVehicleTotal(vehicles) != 0)
        packVehicles(target, vehicles, list, runData);
    finishProc();
    ZEFA::logMessage(log, "KubrixImpl_duplicatind", "PCK: - end packing res=%d, itm=%d, veh=%d.",
                     static_cast<int>(target->size()), static_cast<int>(list->size()),
                     kubrixVehicleTotal(vehicles));

    setProgress(1.0);
    ZEFA::logMessage(log, "KubrixImpl_finish", "PCK: end pack.");
    target->setWorkTime(start);
    return runData;
}

// Goes through the vehicle types in list order and stays on one until its stock is used up or a
// pass loads nothing. Returns whether at least one loading was added to the result.
bool KubrixImpl::packVehicles(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<IListVehicle>& vehicles,
                              const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    if (!result || !vehicles || !items)
        return false;
    ZEFA::ILogger* log = currentLogger();
    bool filled = false;
    int passes = 0;
    // The pieces left, for the log only.
    const auto left = [&] { return log ? static_cast<int>(items->availableQuantity()) : 0; };
    auto it = vehicles->begin();
    const auto stop = vehicles->end();
    while (it != stop && items->anyAvailable()) {
        const ZEFA::Ptr<IVehicle> vehicle = *it;
        // This is also how a type is left after its last vehicle was taken, because a successful
        // pass doesn't advance the iterator.
        if (!vehicle || vehicle->quantity() == 0) {
            ++it;
            continue;
        }
        ZEFA::logMessage(log, "pck_v_start", "~~~: start packing %d items to vehicle '%s'.", left(),
                         vehicle->name().c_str());
        // Parts 1/2, 1/4, ... exact powers of two that keep halving.
        startProc("PCK-V", std::ldexp(1.0, -(passes + 1)));
        const ZEFA::Ptr<PackResultElement> element = packVehicleGuarded(items, vehicle, prepared, true);
        // Stops counting just below the largest int, so that passes + 1 can't overflow.
        if (passes < std::numeric_limits<int>::max() - 1)
            ++passes;
        // These items don't go into this vehicle, and trying again would not end, so the next type
        // gets them.
        if (!kubrixHoldsLoad(element.get())) {
            ++it;
            continue;
        }
        const ZEFA::Ptr<IVehicle> loaded = element->vehicle();
        // Taken before repeating, so the copies are limited by the vehicles really left. With 5
        // vehicles and pieces for 3 more equal loads, 1 goes here and 3 in repeatElement; the
        // element ends at 4 and one vehicle remains for the next pass.
        loaded->takeQuantity(1);
        filled = true;
        repeatElement(element, loaded, 0);
        result->push_back(element);
        ZEFA::logMessage(log, "pck_v_finish",
                         "~~~: vehicle %s packed %d times by %d items, %d items remainds.",
                         element->name().c_str(), static_cast<int>(element->quantity()),
                         static_cast<int>(kubrixLoadPieces(*element)), left());
        // The next pass uses the same prepared data, so it is restored after each loading.
        restorePrepared(prepared);
    }
    return filled;
}

// Tries to put more items into each earlier loading that allows it. A loading of quantity 4 stands
// for four equal vehicles: those that take more are split off into a new element and the rest stay
// in the old one.
bool KubrixImpl::addPackElements(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                 const ZEFA::Ptr<ZEFA::Root>& prepared) {
    if (!result)
        return false;
    ZEFA::ILogger* log = currentLogger();
    bool added = false;
    double divisor = 2.0;
    PackResult::Container& elements = result->container();
    auto it = elements.begin();
    while (it != elements.end()) {
        const ZEFA::Ptr<PackResultElement> e = *it;
        if (!e || !e->addPack()) {
            ++it;
            restorePrepared(prepared);
            continue;
        }
        // Every copy has moved to extended loadings, so the old element goes; erase hands back the
        // next position.
        if (e->quantity() == 0) {
            it = elements.erase(it);
            continue;
        }
        startProc("ADD-V", 1.0 / divisor);
        const ZEFA::Ptr<PackResultElement> r =
            packVehicleGuarded(items, ZEFA::Ptr<IVehicle>(e.get()), prepared, false);
        // The extended loading starts from the sets of e, so only a higher count shows that
        // something was laid.
        const uint32_t ce = kubrixSetCount(*e);
        const uint32_t cr = r ? kubrixSetCount(*r) : 0;
        if (r && r->vehicle() && r->packManager() && cr > ce) {
            // One copy of e has become r. This comes before repeatElement, which takes further
            // copies from what is left of e.
            e->takeQuantity(1);
            added = true;
            // With ce as the skip, only the new sets are charged to the items. If e has 3 sets and
            // r has 5, each copy costs the pieces of the last two; the first three were paid for
            // earlier.
            repeatElement(r, ZEFA::Ptr<IVehicle>(e.get()), ce);
            ZEFA::logMessage(
                log, "KubrixImpl_addpacked",
                "PACK: %d planes was addpacked to %d planes, result was %d (from %d) time duplicating.",
                static_cast<int>(cr - ce), static_cast<int>(ce), static_cast<int>(r->quantity()),
                static_cast<int>(r->quantity() + e->quantity() + 1));
            // Placed before e while the iterator still names e, so e is tried again with the
            // remaining items. This needs a container whose insert leaves iterators valid, as
            // std::list does.
            elements.insert(it, r);
        } else {
            ++it;
        }
        finishProc();
        // Progress nears 1 without reaching it, as the number of rounds isn't known: 0.5, 0.75,
        // 0.875 and so on.
        setProgress(1.0 - 1.0 / divisor);
        divisor *= 2.0;
        restorePrepared(prepared);
    }
    return added;
}

// How many more times the load can be made, beyond the one already built. A skip at or past the
// last set leaves nothing to repeat and gives 0.
uint32_t KubrixImpl::repeatCount(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                                 uint32_t skip) {
    KubrixSetPosition from;
    if (!element || !vehicle || !kubrixSetAt(*element, skip, from))
        return 0;
    const ItemQMap load = element->placedItemQMap(from);
    // The smaller of vehicles and item stock decides: 4 vehicles left and pieces for 6 more loads
    // give 4.
    return std::min(vehicle->quantity(), itemQMapRepeats(load));
}

uint32_t KubrixImpl::repeatElement(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                                   uint32_t skip) {
    // A virtual call: the pallet layer lowers the count to what limited pallet stocks allow, and
    // everything below is taken by that same number.
    const uint32_t n = repeatCount(element, vehicle, skip);
    KubrixSetPosition from;
    if (n == 0 || !element || !vehicle || !kubrixSetAt(*element, skip, from))
        return 0;
    // Pieces, vehicles and the element's quantity must move by the same n, or the result would no
    // longer match the stocks. An element of quantity 1 repeated 3 times ends at 4.
    takeItemQMap(element->placedItemQMap(from), n);
    vehicle->takeQuantity(n);
    element->setQuantity(element->quantity() + n);
    // The pallet layer uses the returned count to take the pallets of the copies from their
    // stocks.
    return n;
}

} // namespace ZEFA::KBX
