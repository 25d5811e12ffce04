/*
 * Binds a vehicle to a pack manager and derives every load figure by walking the manager's packed
 * sets. Stored references arrive through the three setters, and initStorage then merges the planes
 * into the manager and rebuilds it, so it has to run after reading and before the figures are
 * asked for. Volumes go through a map of items and counts, while centre, height and price go set
 * by set. Axle loads, settled measures, the load top and step lists are kept once computed, so
 * clearCaches must run before a changed load shows in them.
 */
#include "engine/model/results/PackResultElement.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/results/LoadTop.h"
#include "framework/genetic/BaseState.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ZEFA::KBX {

// Only stores the three values: the manager is neither given the vehicle nor rebuilt here, which
// initStorage does.
PackResultElement::PackResultElement(const ZEFA::Ptr<IVehicle>& vehicle,
                                     const ZEFA::Ptr<IPackManager>& manager, uint32_t quantity)
    : pset_value(manager), vehicle_value(vehicle), quantity_value(quantity) {}

PackResultElement::~PackResultElement() {
    clearSteps();
}

// Positions in a bound list hold the address of this element's `replaced` map. They may be shared
// and live on, so they are detached before the list goes, or they would look into a destroyed map.
// Unbound lists were never attached and need no reset.
void PackResultElement::clearSteps() {
    for (auto& entry : stepCache)
        if (entry.second.bound)
            for (const ZEFA::Ptr<IBoxPos>& position : entry.second.list)
                if (position)
                    position->setReplacementMap(nullptr);
    stepCache.clear();
}

// References handed out by steps, settledLoad and loadTop end here. The steps go first, so that no
// position still consults `replaced` while it is emptied.
void PackResultElement::clearCaches() {
    clearSteps();
    replaced.clear();
    axleLoads_.reset();
    settled_.reset();
    loadTop_.reset();
}

bool PackResultElement::initStorage() {
    clearCaches();
    if (planes_value) {
        // The planes object may itself be a pack manager. With no manager set it is adopted whole,
        // and `pset_value` takes hold of it before `planes_value` lets go, which keeps it alive.
        auto* asManager = ZEFA::fastCast<IPackManager>(planes_value.get());
        if (asManager && !pset_value) {
            pset_value = asManager;
            planes_value = nullptr;
        } else if (pset_value) {
            // The sets are taken first: the list may be the manager itself.
            std::vector<ZEFA::Ptr<IPackedSet>> sets;
            for (SetPosition it = planes_value->begin(), stop = planes_value->end(); it != stop; ++it)
                sets.push_back(*it);
            // When the planes are the manager itself, its sets are already in place, and pushing
            // them again would double the load.
            if (!asManager || asManager != pset_value.get())
                for (const ZEFA::Ptr<IPackedSet>& set : sets)
                    pset_value->pushBack(set);
            planes_value = nullptr;
        }
        // Without a manager the planes stay, so nothing read is lost.
    }
    if (pset_value) {
        // The vehicle is handed over before the rebuild, so the rebuild works with the current
        // one. An empty vehicle is passed on as well.
        pset_value->setVehicle(vehicle_value);
        pset_value->rebuild();
    }
    return true;
}

void PackResultElement::dispose() {
    clearCaches();
    planes_value = nullptr;
    pset_value = nullptr;
    vehicle_value = nullptr;
}

// Hand-written: copies the manager before the vehicle and the planes, not in field order, and the
// replacements of universal items, which are no stored field.
ZEFA::Root* PackResultElement::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // A target that is null or of another type is left alone and a new element is made.
    auto* copy = ZEFA::fastCast<PackResultElement>(target);
    if (!copy)
        copy = new PackResultElement;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // Recorded first: a manager that refers back to this element finds its copy.
    ZEFA::recordClone(used, this, copy);
    const ZEFA::Ptr<IPackManager> manager(pset_value ? ZEFA::cloneAs<IPackManager>(pset_value.get(), used)
                                                     : nullptr);
    const ZEFA::Ptr<IVehicle> vehicle(vehicle_value ? ZEFA::cloneAs<IVehicle>(vehicle_value.get(), used)
                                                    : nullptr);
    // Planes are only left here when no manager took them; they are copied so nothing is lost.
    const ZEFA::Ptr<SetList> planes(planes_value ? ZEFA::cloneAs<SetList>(planes_value.get(), used)
                                                 : nullptr);
    copy->pset_value = manager;
    copy->vehicle_value = vehicle;
    copy->planes_value = planes;
    copy->quantity_value = quantity_value;
    copy->index_value = index_value;
    copy->addpack_value = addpack_value;
    ZEFA::copyBaseState(*this, *copy);
    // This has to come before the replacements are copied, because it empties the caches and with
    // them `replaced`.
    copy->initStorage();
    if (!replaced.empty())
        copy->copyReplacements(*this, used);
    return copy;
}

void PackResultElement::copyReplacements(const PackResultElement& source, ZEFA::CloneMap* map) {
    const auto copied = [map](const ZEFA::Ptr<IBoxPos>& position) {
        return position ? ZEFA::Ptr<IBoxPos>(ZEFA::cloneAs<IBoxPos>(position.get(), map)) : nullptr;
    };
    // The keys are origins and carry over unchanged. Positions are copied through the same clone
    // map as the manager, so a box met in the sets, the replacements and the steps stays one box
    // in the copy.
    for (const auto& [origin, position] : source.replaced)
        replaced[origin] = copied(position);
    // Only this style is copied, since its positions carry the replacements. Lists of other styles
    // start empty in the copy.
    const auto found = source.stepCache.find(replacedSteps);
    if (found == source.stepCache.end())
        return;
    StepList& steps = stepCache[replacedSteps];
    steps.bound = found->second.bound;
    for (const ZEFA::Ptr<IBoxPos>& position : found->second.list) {
        steps.list.push_back(copied(position));
        // Bound to the copy's own map, because the source may be destroyed first.
        if (steps.bound && steps.list.back())
            steps.list.back()->setReplacementMap(&replaced);
    }
}

std::string PackResultElement::name() const {
    if (!vehicle_value)
        return std::string();
    const std::string base = vehicle_value->name();
    if (index_value == 0)
        return base;
    // Sixteen extra characters hold the colon, up to ten digits and the terminator. A base of
    // "Truck" gives "Truck:03" for index 3 and "Truck:120" for index 120.
    std::vector<char> text(base.size() + 16);
    std::snprintf(text.data(), text.size(), "%s:%02u", base.c_str(), static_cast<unsigned>(index_value));
    return text.data();
}

// The load height starts from 0, so the cast to unsigned cannot wrap.
uint32_t PackResultElement::size(const uint16_t& axis) const {
    if (!vehicle_value)
        return 0;
    if (axis == 2 && isPallet())
        return static_cast<uint32_t>(loadHeight());
    return vehicle_value->size(axis);
}

long double PackResultElement::freeVolume() const {
    if (!vehicle_value)
        return 0.0L;
    const double net = netVolume();
    // A pallet of height 0 sets no load space of its own, so its footprint times the vertical
    // extent of the load stands in. With 1200 by 800 and a load from 0 to 1000 that is
    // 960,000,000; goods of 700,000,000 leave 260,000,000 free.
    if (isPallet() && vehicle_value->size(2) == 0) {
        const int32_t h = pset_value ? pset_value->maxCoord(2) - pset_value->minCoord(2) : 0;
        const double v = static_cast<double>(h) * static_cast<double>(vehicle_value->size(0)) *
                         static_cast<double>(vehicle_value->size(1));
        return net < v ? v - net : 0.0;
    }
    const long double v = vehicle_value->volume();
    return v >= net ? v - net : 0.0L;
}

int32_t PackResultElement::itemCount() const {
    uint32_t count = 0;
    forEachSet(SetPosition(), [&](const IPackedSet& set) { count += set.itemCount(); });
    return static_cast<int32_t>(count);
}

// Five items of volume 1000 with a fill ratio of 0.8 give 4000 here and 5000 in grossVolume. The
// item map is built anew on every call, so keep the result when it is needed repeatedly.
double PackResultElement::netVolume() const {
    double sum = 0.0;
    for (const auto& [item, count] : placedItemQMap())
        if (item)
            sum += static_cast<double>(item->volume()) * item->fillRatio() * static_cast<double>(count);
    return sum;
}

double PackResultElement::grossVolume() const {
    double sum = 0.0;
    for (const auto& [item, count] : placedItemQMap())
        if (item)
            sum += static_cast<double>(item->volume()) * static_cast<double>(count);
    return sum;
}

double PackResultElement::mass() const {
    if (!pset_value)
        return 0.0;
    double sum = 0.0;
    if (!replaced.empty()) {
        for (const auto& entry : replaced)
            if (entry.second)
                if (const ZEFA::Ptr<IItem> item = entry.second->item())
                    sum += item->mass();
        return sum;
    }
    forEachSet(SetPosition(), [&](const IPackedSet& set) { sum += set.mass(); });
    return sum;
}

// Mean of the centres weighted by mass, the vehicle counting with its own loadMass. A vehicle of
// 1000 kg centred at 3000 and a set of 500 kg at 6000 give (3,000,000 + 3,000,000) / 1500 = 4000.
Point3d PackResultElement::massCentre() const {
    const double m0 = vehicle_value ? vehicle_value->loadMass() : 0.0;
    Point3d weighted = vehicle_value ? vehicle_value->massCenter() * m0 : Point3d();
    double total = m0;
    forEachSet(SetPosition(), [&](const IPackedSet& set) {
        const double m = set.mass();
        weighted += set.massCentre() * m;
        total += m;
    });
    // Without any mass there is nothing to divide by, and the origin is returned.
    if (total == 0.0)
        return Point3d();
    for (int i = 0; i < 3; ++i)
        weighted[i] /= total;
    return weighted;
}

double PackResultElement::freeMass() const {
    if (!vehicle_value)
        return 0.0;
    const double t = vehicle_value->tonnage();
    return t == -1.0 ? -1.0 : t - mass();
}

uint32_t PackResultElement::runningLength() const {
    return pset_value ? static_cast<uint32_t>(pset_value->usedLength()) : 0;
}

// With the price switch off in the algorithm the result is 0.0 and no set is asked.
double PackResultElement::price(const PackAlgParam& alg) const {
    if (!pset_value || switchedOff(alg, swPrice))
        return 0.0;
    double sum = 0.0;
    forEachSet(SetPosition(), [&](const IPackedSet& set) { sum += set.price(alg); });
    return sum;
}

// For a pallet size(2) is the load height, so the capacity grows with the load and an empty pallet
// has 0, which the qualities turn into 0.0.
double PackResultElement::capacity() const {
    if (!vehicle_value)
        return 0.0;
    if (isPallet())
        return static_cast<double>(size(0)) * static_cast<double>(size(1)) * static_cast<double>(size(2));
    return static_cast<double>(vehicle_value->volume());
}

PackResultElement::QualityShare PackResultElement::volumeShare() const {
    // A negative capacity becomes 0, meaning nothing is offered, so it cannot reduce the sum when
    // shares are added up.
    return {netVolume(), std::max(capacity(), 0.0)};
}

PackResultElement::QualityShare PackResultElement::packedShare() const {
    return {grossVolume(), std::max(capacity(), 0.0)};
}

// Takes the full box of the three sizes instead of volume(), so space that volume() leaves out
// still counts as offered. A pallet has no such difference and uses its volume share.
PackResultElement::QualityShare PackResultElement::roofShare() const {
    if (!vehicle_value)
        return {};
    if (isPallet())
        return volumeShare();
    const double box = static_cast<double>(vehicle_value->size(0)) *
                       static_cast<double>(vehicle_value->size(1)) *
                       static_cast<double>(vehicle_value->size(2));
    return {netVolume(), std::max(box, 0.0)};
}

PackResultElement::QualityShare PackResultElement::massShare() const {
    if (!vehicle_value)
        return {};
    const double t = vehicle_value->tonnage();
    return {mass(), t < 0.0 ? 0.0 : t};
}

double PackResultElement::volumeQuality() const {
    const double c = capacity();
    return c > 0.0 ? netVolume() / c : 0.0;
}

double PackResultElement::packedQuality() const {
    const double c = capacity();
    return c > 0.0 ? grossVolume() / c : 0.0;
}

double PackResultElement::roofQuality() const {
    const QualityShare share = roofShare();
    return share.offered > 0.0 ? share.used / share.offered : 0.0;
}

// The ratio is not capped: 750 kg on a tonnage of 1000 gives 0.75, and 1200 kg gives 1.2.
double PackResultElement::massQuality() const {
    if (!vehicle_value)
        return 0.0;
    const double t = vehicle_value->tonnage();
    if (t == -1.0 || t == 0.0)
        return 1.0;
    return mass() / t;
}

AxleLoads PackResultElement::axleLoads() const {
    const auto* axles = ZEFA::fastCast<const IVehAxles>(vehicle_value.get());
    if (!axles)
        return {};
    // The centre in whole millimetres, truncated toward zero.
    return axleLoadsByLever(*axles, mass() + vehicle_value->loadMass(),
                            static_cast<int64_t>(massCentre()[0]));
}

// Both axles are worked out together on the first request and then kept, so asking for the other
// one costs nothing more.
double PackResultElement::axleLoad(bool front) const {
    const AxleLoads& loads = axleLoads_.get([this] { return axleLoads(); });
    return front ? loads.front : loads.back;
}

uint8_t PackResultElement::axleLoadStatus(bool front) const {
    const auto* axles = ZEFA::fastCast<const IVehAxles>(vehicle_value.get());
    if (!axles)
        return axleNotApplicable;
    const ZEFA::Ptr<IVehicle> carrier = axles->vehicle();
    if (!carrier)
        return axleNotApplicable;
    const int64_t f = axles->frontAxlePos();
    // The back axle position counts from the rear end, so it is turned into a distance from the
    // front. A length of 13600 with a back position of 2000 gives 11600. A front axle beyond that
    // point makes the status not applicable; equal positions still pass.
    const int64_t d = static_cast<int64_t>(carrier->size(0)) - axles->backAxlePos();
    if (f > d)
        return axleNotApplicable;
    // An axle lifted below nothing does not hold, limited or not: the vehicle tips about the other.
    if (axles->hasAxleLimits() && axleLoad(front) < 0.0)
        return axleOverloaded;
    const double limit = front ? axles->frontAxleTon() : axles->backAxleTon();
    if (limit == -1.0)
        return axleUnlimited;
    // A load equal to the limit is still within it.
    return axleLoad(front) > limit ? axleOverloaded : axleWithinLimit;
}

// The order of the checks sets the precedence: not applicable wins over overloaded, and unlimited
// needs both axles. One unlimited axle beside one within its limit gives within limit.
uint8_t PackResultElement::axleStatus() const {
    const uint8_t f = frontAxleStatus(), b = backAxleStatus();
    if (f == axleNotApplicable || b == axleNotApplicable)
        return axleNotApplicable;
    if (f == axleOverloaded || b == axleOverloaded)
        return axleOverloaded;
    if (f == axleUnlimited && b == axleUnlimited)
        return axleUnlimited;
    return axleWithinLimit;
}

int32_t PackResultElement::loadHeight() const {
    int32_t height = 0;
    forEachSet(SetPosition(), [&](const IPackedSet& set) { height = std::max(height, set.farCoord(2)); });
    return height;
}

const PackResultElement::SettledLoad& PackResultElement::settledLoad() const {
    return settled_.get([this] {
        bool floorOnly = false;
        // Entries without an item or with a count of 0 are ignored, and once one floor-only item
        // is found the rest are no longer asked.
        for (const auto& [item, count] : placedItemQMap())
            floorOnly = floorOnly || (item && count != 0 && item->only4bottom(PackAlgParam()) != 0);
        return SettledLoad{loadHeight(), mass(), price(PackAlgParam()), massCentre(), floorOnly};
    });
}

// The element owns the object, so callers must not hold the reference beyond the next clearCaches.
const LoadTop& PackResultElement::loadTop() const {
    return *loadTop_.get([this] { return std::make_unique<const LoadTop>(LoadTop::of(*this)); });
}

// A non-empty `start` must be a position in this element's own manager, because the walk runs on
// to that manager's end.
void PackResultElement::addPlacedItems(ItemQMap& map, const SetPosition& start,
                                       const uint32_t& factor) const {
    forEachSet(start, [&](const IPackedSet& set) { set.addToItemQMap(map, factor); });
}

ItemQMap PackResultElement::placedItemQMap(const SetPosition& start) const {
    ItemQMap map;
    addPlacedItems(map, start, 1);
    return map;
}

void PackResultElement::addPlacedItemsToQList(ItemQList& list, const SetPosition& start,
                                              const uint32_t& factor) const {
    forEachSet(start, [&](const IPackedSet& set) { set.addToItemQList(list, factor); });
}

ItemQList PackResultElement::placedItemQList(const SetPosition& start) const {
    ItemQList list;
    addPlacedItemsToQList(list, start, 1);
    return list;
}

// An empty reference clears the vehicle, while an object of another type is refused and the old
// value stays. The manager does not hear of the new vehicle until initStorage runs.
bool PackResultElement::setVehicleFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    auto* vehicle = ZEFA::fastCast<IVehicle>(ref.get());
    if (ref && !vehicle)
        return false;
    vehicle_value = vehicle;
    return true;
}

// The planes are only parked here and count in no figure until initStorage hands them to a
// manager.
bool PackResultElement::setPlanesFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    auto* planes = ZEFA::fastCast<SetList>(ref.get());
    if (ref && !planes)
        return false;
    planes_value = planes;
    return true;
}

// Replaces the manager without emptying the caches, so kept figures still describe the previous
// one until initStorage runs.
bool PackResultElement::setPackManagerFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    auto* manager = ZEFA::fastCast<IPackManager>(ref.get());
    if (ref && !manager)
        return false;
    pset_value = manager;
    return true;
}

ZEFA_STORAGE_DEFINE(PackResultElement)

} // namespace ZEFA::KBX
