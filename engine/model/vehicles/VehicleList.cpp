/*
 * Answers totals and questions over a list of shared vehicle handles and edits that list in place.
 * The quantity, volume and tonnage totals run through two helpers that skip null handles and give
 * up with -1 once an entry is unlimited, a quantity of UINT32_MAX being that mark. takeOfRow
 * lowers quantities but leaves the entries standing; removeEmpty is the step that drops those at
 * 0. Because handles are shared, a changed quantity or language shows wherever else the same
 * vehicle is held.
 */
#include "engine/model/vehicles/VehicleList.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"
#include "framework/genetic/BaseState.h"

#include <vector>

namespace ZEFA::KBX {

namespace {

// Sum of quantities as the 32-bit counters have it; -1 as soon as one is unlimited.
template <class Pick> int32_t quantitySum(const VehicleList::Container& entries, Pick pick) {
    uint32_t sum = 0;
    for (const ZEFA::Ptr<IVehicle>& v : entries) {
        // The filter comes before the unlimited test, so an unlimited pallet type leaves
        // vehicleQuantity finite: vehicles of 2 and 5 beside it give 7.
        if (!v || !pick(*v))
            continue;
        if (v->quantity() == UINT32_MAX)
            return -1;
        sum += v->quantity();
    }
    return static_cast<int32_t>(sum);
}

template <class Value> double perQuantitySum(const VehicleList::Container& entries, Value value) {
    double sum = 0.0;
    for (const ZEFA::Ptr<IVehicle>& v : entries) {
        if (!v)
            continue;
        const long double each = value(*v);
        // Either mark makes the whole total unlimited, even for an entry of quantity 0 whose value
        // is -1.0. Otherwise 2.0 times 3 plus 1.5 times 2 gives 9.0.
        if (v->quantity() == UINT32_MAX || each == -1.0L)
            return -1.0;
        sum += static_cast<double>(each * v->quantity());
    }
    return sum;
}

bool isVehicleEntry(const IVehicle& v) {
    return !v.isPallet();
}
bool isPalletEntry(const IVehicle& v) {
    return v.isPallet();
}

} // namespace

void VehicleList::takeOfRow(const IVehicle& row, uint32_t n) {
    for (const ZEFA::Ptr<IVehicle>& v : container()) {
        if (n == 0)
            return;
        if (!v || !sameRow(*v, row))
            continue;
        const uint32_t q = v->quantity();
        // With n 5 and quantities 3 and 4 the shares are 3 and 2. What the matching entries cannot
        // cover is dropped without a report.
        const uint32_t taken = q == UINT32_MAX || q > n ? n : q;
        v->takeQuantity(taken);
        n -= taken;
    }
}

uint32_t VehicleList::removeEmpty() {
    return static_cast<uint32_t>(
        container().remove_if([](const ZEFA::Ptr<IVehicle>& v) { return !isAvailable(v); }));
}

ZEFA::tIter<ZEFA::Ptr<IVehicle>> VehicleList::removeEmptyFrom(ZEFA::tIter<ZEFA::Ptr<IVehicle>> position) {
    // Only a position in this very list is moved on; any other is handed back as it is.
    const auto* it = ZEFA::fastCast<const RootIteratorImpl>(position.iterator());
    if (it && it->list() == this) {
        // The position moves past unavailable entries before the removal, because erasing a list
        // node invalidates iterators to it while those to the remaining nodes stay valid.
        const auto stop = end();
        while (position != stop && !isAvailable(*position))
            ++position;
    }
    removeEmpty();
    return position;
}

void VehicleList::append(const ZEFA::Ptr<IListVehicle>& other) {
    if (!other)
        return;
    // Pushing straight from the loop would, for a list appended to itself, keep adding entries
    // ahead of the end it is walking towards.
    std::vector<ZEFA::Ptr<IVehicle>> taken;
    for (auto position = other->begin(), stop = other->end(); position != stop; ++position)
        taken.push_back(*position);
    for (ZEFA::Ptr<IVehicle>& v : taken)
        container().push_back(std::move(v));
}

int32_t VehicleList::totalQuantity() const {
    return quantitySum(container(), [](const IVehicle&) { return true; });
}

int32_t VehicleList::vehicleCount() const {
    int32_t n = 0;
    // Counts entries, not pieces: one vehicle with quantity 10 adds 1, and so does one with
    // quantity 0.
    for (const ZEFA::Ptr<IVehicle>& v : container())
        n += v && !v->isPallet();
    return n;
}

int32_t VehicleList::vehicleQuantity() const {
    return quantitySum(container(), isVehicleEntry);
}

int32_t VehicleList::palletCount() const {
    int32_t n = 0;
    for (const ZEFA::Ptr<IVehicle>& v : container())
        n += v && v->isPallet();
    return n;
}

int32_t VehicleList::palletQuantity() const {
    return quantitySum(container(), isPalletEntry);
}

double VehicleList::totalVolume() const {
    return perQuantitySum(container(), [](const IVehicle& v) { return v.volume(); });
}

double VehicleList::totalTonnage() const {
    return perQuantitySum(container(),
                          [](const IVehicle& v) { return static_cast<long double>(v.tonnage()); });
}

uint32_t VehicleList::maxVehicleHeight() const {
    uint32_t highest = 0;
    for (const ZEFA::Ptr<IVehicle>& v : container())
        if (v && !v->isPallet() && v->fullHeight() > highest)
            highest = v->fullHeight();
    return highest;
}

bool VehicleList::hasPallets() const {
    for (const ZEFA::Ptr<IVehicle>& v : container())
        if (v && v->isPallet())
            return true;
    return false;
}

bool VehicleList::onlyPallets() const {
    // Keeps an empty list, or one of null handles alone, from passing as all pallets.
    bool any = false;
    for (const ZEFA::Ptr<IVehicle>& v : container()) {
        if (!v)
            continue;
        if (!v->isPallet())
            return false;
        any = true;
    }
    return any;
}

void VehicleList::setLanguage(const std::string& language) {
    for (const ZEFA::Ptr<IVehicle>& v : container())
        if (auto* texts = ZEFA::fastCast<IVehInfo>(v.get()))
            texts->setLanguage(language);
}

bool VehicleList::hasAxleLimits() const {
    for (const ZEFA::Ptr<IVehicle>& v : container())
        if (const auto* axles = ZEFA::fastCast<const IVehAxles>(v.get()); axles && isAvailable(v))
            if (axles->hasAxleLimits())
                return true;
    return false;
}

// Hand-written: appends the copies to the target's list; no logger links.
ZEFA::Root* VehicleList::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    // Without a caller's map the local one still remembers copies, so a vehicle held twice stays
    // one shared vehicle in the new list.
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = ZEFA::fastCast<VehicleList>(target);
    if (!copy)
        copy = new VehicleList;
    // The entries are taken first: a list copied into itself doubles once.
    const Container entries = container();
    for (const ZEFA::Ptr<IVehicle>& v : entries)
        copy->container().push_back(v ? ZEFA::Ptr<IVehicle>(ZEFA::cloneAs<IVehicle>(v.get(), used))
                                      : nullptr);
    // Logger links are not copied: a new list starts with none, a target keeps its own.
    ZEFA::recordClone(used, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(VehicleList)

} // namespace ZEFA::KBX
