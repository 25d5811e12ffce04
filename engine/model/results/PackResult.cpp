/*
 * Holds the elements of a packing result and sums them up: volumes, masses, capacities, quality
 * ratios and item lists. Most totals weight each element by its quantity and treat pallets and
 * vehicles apart, so a loaded pallet is not added to the vehicles' figures. Capacity sums give
 * -1.0 for unlimited, while the quality ratios all run through total(). The rest copies, moves,
 * checks, finds and numbers the elements. Empty handles may stand in the list; the loops here step
 * over them, but they keep their place in the order.
 */
#include "engine/model/results/PackResult.h"

#include "engine/model/items/ItemQMap.h"
#include "framework/genetic/BaseState.h"
#include "framework/storage/FieldClone.h"
#include "framework/util/CalendarClock.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZEFA::KBX {

namespace {

// The largest uint32_t, used as a quantity without limit. It has to be tested before a quantity is
// multiplied, or it would enter the sum as a real count.
constexpr uint32_t unlimitedCount = 4294967295u;

} // namespace

void PackResult::constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) {
    for (const ZEFA::Ptr<PackResultElement>& e : container())
        if (e && e->vehicle_value)
            e->constrainCombine(combiner);
}

ResultQuality PackResult::quality() const {
    return ResultQuality{1, 0, volumeQuality(false), 0.0};
}

// One clone map serves all elements of the copy: the caller's if given, otherwise a local one.
// Empty handles are copied as empty, so positions stay the same.
void PackResult::copyElements(PackResult& target, ZEFA::CloneMap* map) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // The entries are taken first: a result copied into itself keeps what it had.
    const Container entries = container();
    target.clear();
    for (const ZEFA::Ptr<PackResultElement>& e : entries)
        target.push_back(e ? ZEFA::Ptr<PackResultElement>(ZEFA::cloneAs<PackResultElement>(e.get(), used))
                           : nullptr);
}

// The elements themselves are handed over, not cloned, and replace what this result had. The other
// result ends empty with a work time of 0.
void PackResult::takeOver(const ZEFA::Ptr<PackResult>& other) {
    // Taking over from itself, or from nothing, would only lose the elements.
    if (!other || other.get() == this)
        return;
    clear();
    for (const ZEFA::Ptr<PackResultElement>& e : other->container())
        push_back(e);
    work_time = other->work_time;
    other->clear();
    other->work_time = 0.0;
}

// Works through a list of waiting elements instead of recursing: each check receives the list and
// can append further elements to it. A failure does not end the loop, so the remaining elements
// are still checked.
bool PackResult::isValid(const PackAlgParam& alg) const {
    bool valid = true;
    std::vector<const PackResultElement*> waiting;
    for (const ZEFA::Ptr<PackResultElement>& e : container())
        if (e)
            waiting.push_back(e.get());
    // Each element once, however many elements list or carry it.
    std::unordered_set<const PackResultElement*> checked;
    while (!waiting.empty()) {
        const PackResultElement* e = waiting.back();
        waiting.pop_back();
        // The insert comes first, so an element seen before is not checked again; this also ends
        // the loop when elements refer to one another in a circle.
        if (checked.insert(e).second && !e->isValid(alg, &waiting))
            valid = false;
    }
    return valid;
}

// Empty handles are counted too, so the index fits element(). An empty or unlisted element gives
// size(), for which element() returns null.
uint32_t PackResult::indexOf(const ZEFA::Ptr<PackResultElement>& element) const {
    uint32_t i = 0;
    if (element)
        for (const ZEFA::Ptr<PackResultElement>& e : container()) {
            if (e == element)
                return i;
            ++i;
        }
    return static_cast<uint32_t>(size());
}

ZEFA::Ptr<PackResultElement> PackResult::element(uint32_t position) const {
    if (position >= size())
        return nullptr;
    auto it = begin();
    // The list is walked from its start, so the cost grows with the position.
    std::advance(it, position);
    return *it;
}

// The start must be a calendarNow() reading, as the difference is stored in that clock's unit.
void PackResult::setWorkTime(int64_t start) {
    work_time = static_cast<double>(ZEFA::calendarNow() - start);
}

void PackResult::numberElements() {
    // Looked up by vehicle object; the numbers follow the list order.
    std::unordered_map<const IVehicle*, uint32_t> counters;
    // A new counter starts at 0 and is raised before use, so numbers begin at 1: vehicles A, B, A
    // get 1, 1, 2. Elements without a vehicle share one counter.
    for (const ZEFA::Ptr<PackResultElement>& e : container())
        if (e)
            e->setIndex(++counters[e->vehicle_value.get()]);
}

// A list with no elements, or with empty handles alone, is not "all pallets"; hence the flag.
bool PackResult::allPallets() const {
    bool any = false;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e)
            continue;
        if (!e->isPallet())
            return false;
        any = true;
    }
    return any;
}

bool PackResult::anyAddPack() const {
    for (const ZEFA::Ptr<PackResultElement>& e : container())
        if (e && e->addPack())
            return true;
    return false;
}

uint32_t PackResult::maxVehicleHeight() const {
    uint32_t highest = 0;
    forEachElement(false, [&](const PackResultElement& e) {
        if (e.vehicle_value && e.vehicle_value->fullHeight() > highest)
            highest = e.vehicle_value->fullHeight();
    });
    return highest;
}

uint32_t PackResult::itemsQuantity() const {
    return static_cast<uint32_t>(sumsOf(vehicleItemQMap()).count);
}

double PackResult::packedVolume() const {
    double sum = 0.0;
    forEachElement(false, [&](const PackResultElement& e) { sum += e.netVolume() * e.quantity(); });
    return sum;
}

double PackResult::grossVolume() const {
    double sum = 0.0;
    forEachElement(false, [&](const PackResultElement& e) { sum += e.grossVolume() * e.quantity(); });
    return sum;
}

double PackResult::packedMass() const {
    double sum = 0.0;
    forEachElement(false, [&](const PackResultElement& e) { sum += e.mass() * e.quantity(); });
    return sum;
}

int32_t PackResult::runningLength() const {
    uint32_t sum = 0;
    forEachElement(false, [&](const PackResultElement& e) { sum += e.runningLength() * e.quantity(); });
    return static_cast<int32_t>(sum);
}

double PackResult::palletPackedVolume() const {
    double sum = 0.0;
    forEachElement(true, [&](const PackResultElement& e) { sum += e.netVolume() * e.quantity(); });
    return sum;
}

double PackResult::palletMass() const {
    double sum = 0.0;
    forEachElement(true, [&](const PackResultElement& e) { sum += e.mass() * e.quantity(); });
    return sum;
}

// The capacity totals end at -1.0 as soon as one element is unlimited.
double PackResult::vehicleVolume() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e || e->isPallet())
            continue;
        // Tested before the vehicle is looked at, so an unlimited element decides the result even
        // if it has no vehicle.
        if (e->quantity() == unlimitedCount)
            return -1.0;
        if (e->vehicle_value)
            sum += static_cast<double>(e->vehicle_value->volume()) * e->quantity();
    }
    return sum;
}

double PackResult::vehicleTonnage() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e || e->isPallet())
            continue;
        if (e->quantity() == unlimitedCount)
            return -1.0;
        if (!e->vehicle_value)
            continue;
        // One vehicle without a tonnage limit leaves the whole sum without one; adding its -1.0
        // would merely lower the figure.
        if (e->vehicle_value->tonnage() == -1.0)
            return -1.0;
        sum += e->vehicle_value->tonnage() * e->quantity();
    }
    return sum;
}

double PackResult::palletVolume() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e || !e->isPallet())
            continue;
        if (e->vehicle_value->quantity() == unlimitedCount)
            return -1.0;
        sum += static_cast<double>(e->vehicle_value->volume()) * e->quantity();
    }
    return sum;
}

double PackResult::palletTonnage() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e || !e->isPallet())
            continue;
        if (e->vehicle_value->quantity() == unlimitedCount || e->vehicle_value->tonnage() == -1.0)
            return -1.0;
        sum += e->vehicle_value->tonnage() * e->quantity();
    }
    return sum;
}

// Here the vehicle's own quantity decides about unlimited, while the element's quantity weights
// the sum.
double PackResult::freeVolume() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e || e->isPallet() || !e->vehicle_value)
            continue;
        if (e->vehicle_value->quantity() == unlimitedCount)
            return -1.0;
        sum += static_cast<double>(e->freeVolume()) * e->quantity();
    }
    return sum;
}

double PackResult::freeMass() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<PackResultElement>& e : container()) {
        if (!e || e->isPallet() || !e->vehicle_value)
            continue;
        // Either an unlimited number of vehicles or a vehicle without a mass limit makes the free
        // mass unlimited.
        if (e->vehicle_value->quantity() == unlimitedCount || e->vehicle_value->freeTonnage() == -1.0)
            return -1.0;
        sum += e->freeMass() * e->quantity();
    }
    return sum;
}

// Divides the summed use by the summed offer, so large elements weigh more than small ones. Using
// 30 of 40 twice and 10 of 40 once gives 70 / 120, about 0.58, not the mean of the single ratios.
// Pallets take part only when the list holds nothing else.
double PackResult::total(bool leaveOutLast, Share share, double noLimit) const {
    const bool pallets = allPallets();
    double used = 0.0;
    double offered = 0.0;
    bool counted = false;
    for (auto it = begin(); it != end(); ++it) {
        // The last element is the last list entry, whatever it is: an empty handle or a pallet at
        // the end is the one left out.
        if (leaveOutLast && std::next(it) == end())
            break;
        const ZEFA::Ptr<PackResultElement>& e = *it;
        if (!e || (e->isPallet() && !pallets) || e->quantity() == 0)
            continue;
        const PackResultElement::QualityShare s = ((*e).*share)();
        // A negative use takes the element out altogether. One that offers nothing is still marked
        // as counted, which separates "no limit anywhere" (noLimit) from "nothing to measure"
        // (0.0).
        if (s.used < 0.0)
            continue;
        counted = true;
        if (s.offered <= 0.0)
            continue;
        used += s.used * e->quantity();
        offered += s.offered * e->quantity();
    }
    if (offered > 0.0)
        return used / offered;
    return counted ? noLimit : 0.0;
}

double PackResult::volumeQuality(bool leaveOutLast) const {
    return total(leaveOutLast, &PackResultElement::volumeShare, 0.0);
}

double PackResult::packedQuality(bool leaveOutLast) const {
    return total(leaveOutLast, &PackResultElement::packedShare, 0.0);
}

double PackResult::roofQuality(bool leaveOutLast) const {
    return total(leaveOutLast, &PackResultElement::roofShare, 0.0);
}

// When the counted elements offer no mass share, the result is 1.0, where the other ratios give
// 0.0.
double PackResult::massQuality(bool leaveOutLast) const {
    return total(leaveOutLast, &PackResultElement::massShare, 1.0);
}

// The factor multiplies the element's quantity: a quantity of 3 with factor 2 adds its placed
// items 6 times. Entries already in the map are not cleared here, so several results can be added
// into one map.
void PackResult::addVehiclePlacedItems(ItemQMap& map, const uint32_t& factor) const {
    forEachElement(false, [&](const PackResultElement& e) {
        e.addPlacedItems(map, PackResultElement::SetPosition(), e.quantity() * factor);
    });
}

ItemQMap PackResult::vehiclePlacedItemQMap() const {
    ItemQMap map;
    addVehiclePlacedItems(map, 1);
    return map;
}

void PackResult::addVehiclePlacedItemsToQList(ItemQList& list, const uint32_t& factor) const {
    forEachElement(false, [&](const PackResultElement& e) {
        e.addPlacedItemsToQList(list, PackResultElement::SetPosition(), e.quantity() * factor);
    });
}

ItemQList PackResult::vehicleItemQList() const {
    ItemQList list;
    addVehiclePlacedItemsToQList(list, 1);
    return list;
}

void PackResult::addVehicleItems(ItemQMap& map, const uint32_t& factor) const {
    forEachElement(false, [&](const PackResultElement& e) {
        e.addContents(map, factor * e.quantity(), PackResultElement::SetPosition());
    });
}

void PackResult::addPalletItems(ItemQMap& map, const uint32_t& factor) const {
    forEachElement(true, [&](const PackResultElement& e) {
        e.addContents(map, factor * e.quantity(), PackResultElement::SetPosition());
    });
}

ItemQMap PackResult::vehicleItemQMap() const {
    ItemQMap map;
    addVehicleItems(map, 1);
    return map;
}

// Follows the same rule as total(): pallets count only in a list of pallets alone. In a mixed list
// the pallet elements are left out and the vehicles' contents are taken.
void PackResult::addCarriedItems(ItemQMap& map, const uint32_t& factor) const {
    if (allPallets())
        addPalletItems(map, factor);
    else
        addVehicleItems(map, factor);
}

ItemQMap PackResult::carriedItemQMap() const {
    ItemQMap map;
    addCarriedItems(map, 1);
    return map;
}

// Keeps the order and the quantities of the list; pairs without an item are dropped.
ItemQList itemsOfKind(const ItemQList& list, int8_t kind) {
    ItemQList out;
    for (const ItemQPair& pair : list)
        if (pair.first && pair.first->kind() == kind)
            out.push_back(pair);
    return out;
}

ZEFA_STORAGE_DEFINE(PackResult)
ZEFA_CLONE_DEFINE(PackResult)

} // namespace ZEFA::KBX
