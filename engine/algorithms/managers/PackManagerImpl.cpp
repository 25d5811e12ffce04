/*
 * Starts a loading on a vehicle, derives the box to fill from the vehicle and the fill limits, and
 * works out the mass left for new planes. setup must bind the vehicle, factor and axis before it
 * asks for loadSpace, which reads all three. It then takes over the planes of an earlier loading
 * and leaves behind the facing plane and the pieces to keep clear of, which floorPlaneAfter hands
 * to later floor planes. takeOverAll undoes the appending part of setup, so it runs afterwards
 * with the list length measured before.
 */
#include "engine/algorithms/managers/PackManagerImpl.h"

#include "engine/model/boxes/CloneList.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "framework/logging/BaseState.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace ZEFA::KBX {

namespace {

// A side computed in millimetres, kept within the range of a size.
uint32_t asSide(int64_t v) {
    if (v < 0)
        return 0;
    return v > int64_t(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max()
                                                             : static_cast<uint32_t>(v);
}

// A side as a coordinate: one beyond the coordinates' range (a pallet without a height limit)
// reaches to their end instead of wrapping below 0.
int32_t asCoordinate(int64_t v) {
    constexpr int64_t least = std::numeric_limits<int32_t>::min();
    constexpr int64_t most = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < least ? least : v > most ? most : v);
}

} // namespace

int64_t PackManagerImpl::scaled(long double size, long double factor) {
    const long double product = std::trunc(size * factor);
    constexpr long double top = static_cast<long double>(std::numeric_limits<int64_t>::max());
    // The negated test also catches NaN, whose cast to an integer would be undefined. Truncation
    // works toward zero: 1201 times 0.5 gives 600, and times -0.5 gives -600.
    if (!(product > -top))
        return -std::numeric_limits<int64_t>::max();
    // An equal product is refused too, because where long double rounds the limit up to 2^63 it
    // would not fit.
    return product < top ? static_cast<int64_t>(product) : std::numeric_limits<int64_t>::max();
}

const PackResultElement* PackManagerImpl::loadedElement(const ZEFA::Ptr<IVehicle>& vehicle) {
    const auto* element = ZEFA::fastCast<const PackResultElement>(vehicle.get());
    if (!element || !element->vehicle_value || !element->pset_value || element->pset_value->size() == 0)
        return nullptr;
    BoxPosList placed;
    element->collectSteps(placed, 0);
    return placed.empty() ? nullptr : element;
}

bool PackManagerImpl::setup(const ZEFA::Ptr<IVehicle>& vehicle, double f, uint16_t a) {
    vehicle_value = vehicle ? vehicle->vehicle() : nullptr;
    factor = f;
    axis = a;
    // Cleared first, so a start on a plain vehicle does not inherit these from an earlier loading.
    // The list is not cleared; the sets taken over go behind what it holds.
    facing = nullptr;
    keep_clear = nullptr;
    const auto* element = ZEFA::fastCast<const PackResultElement>(vehicle.get());
    if (element && element->pset_value) {
        // Once the stage counter has left 0 this is empty: the planes then keep their own boxes
        // and no facing plane is found.
        const ZEFA::Ptr<IBox> space = loadSpace();
        for (const ZEFA::Ptr<IPackedSet>& set : setsOf(*element->pset_value)) {
            const bool own = standsOnItsOwn(set.get());
            // Rows are passed over here unless they stand on their own; a strategy that continues
            // on rows fetches them through takeOverAll.
            if (!own && !ZEFA::fastCast<IPlane>(set.get()))
                continue;
            if (!own)
                widenSpace(set, space);
            appendSet(container(), set);
        }
        keep_clear = element->pset_value->ownPieces();
        // Runs after the loop above so that the pieces are known, and reaches the planes that were
        // in the list before this start as well.
        for (const ZEFA::Ptr<IPackedSet>& set : container())
            if (auto* plane = ZEFA::fastCast<PlaneImpl>(set.get()))
                plane->keepClear(keep_clear);
        facing = latestFloorPlane(container(), space, true);
    }
    return true;
}

void PackManagerImpl::takeOverAll(const PackResultElement& element, size_t before) {
    // Without this test, resize could lengthen a shorter list with empty handles.
    if (container().size() > before)
        container().resize(before);
    addPackedSets(element.pset_value);
}

ZEFA::Ptr<PlaneImpl> PackManagerImpl::floorPlaneAfter(const ZEFA::Ptr<IPlane>& previous) const {
    const ZEFA::Ptr<IBox> space = loadSpace();
    // An empty `previous` is never from the other end and passes through as it is. The replacement
    // may be empty too, and the plane then starts from the near side.
    const bool fromOtherEnd = facing && filledFromOtherEnd(ZEFA::Ptr<IPackedSet>(previous), space);
    const ZEFA::Ptr<IPlane> border = fromOtherEnd ? latestFloorPlane(container(), space, false) : previous;
    const ZEFA::Ptr<PlaneImpl> plane(new PlaneImpl(space, freeMass(), border, facing));
    plane->keepClear(keep_clear);
    return plane;
}

Point3d PackManagerImpl::fillLimits() const {
    Point3d limits(1.0, 1.0, 1.0);
    if (axis < 3)
        limits[axis] = factor;
    // With factor 0.5 on axis 0 and a `mod` of (1, 1, 0.5) the limits are (0.5, 1, 0.5).
    for (int i = 0; i < 3; ++i)
        limits[i] *= mod[i];
    return limits;
}

ZEFA::Ptr<IBox> PackManagerImpl::loadSpace() const {
    if (stage_counter != 0 || !vehicle_value)
        return nullptr;
    const Point3d limits = fillLimits();
    // Stricter than loadSpaceBox, which accepts a height limit of 0 and builds a flat box. NaN
    // ends here as well.
    if (!(limits[2] > 0.0))
        return nullptr;
    // A pallet is filled along its width, any other vehicle along its length.
    return loadSpaceBox(limits, vehicle_value->isPallet() ? 1 : 0, -1);
}

ZEFA::Ptr<IBox> PackManagerImpl::loadSpaceBox(const Point3d& limits, const uint16_t& along,
                                              int32_t tag) const {
    Point3d k(limits);
    if (k[2] < 0.0 || !vehicle_value)
        return nullptr;
    const IVehicle& v = *vehicle_value;
    ZEFA::Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->freezable_value = tag;
    box->vehicle_value = vehicle_value;
    box->pos_value = v.pos();
    // The height has no shift, so the box always starts at the vehicle's own base.
    box->size_value[2] = asSide(scaled(v.size(2), k[2]));
    for (uint16_t i = 0; i < 2; ++i) {
        const uint32_t side = v.size(i);
        int64_t shift = 0;
        // Side 1000 with limit 1.5: k becomes 0.5, the shift is 500 - 250 = 250 and the size 500,
        // so the band runs from 250 to 750.
        if (k[i] > 1.0) {
            k[i] -= 1.0;
            shift = int64_t(side / 2) - scaled(side, k[i] * 0.5);
        } else if (k[i] < 0.0) {
            // Side 1000 with limit -0.25: the shift is -250 + 1000 = 750 and the size 250, so the
            // band ends at the far side.
            shift = scaled(side, k[i]) + side;
        }
        box->pos_value[i] = static_cast<int32_t>(box->pos_value[i] + shift);
        box->size_value[i] = asSide(scaled(side, std::fabs(k[i])));
    }
    // Centred bands have left k positive by now, so only a far-end band sets 0x8000, the
    // difference filledFromOtherEnd looks for. The test of `along` comes first to keep the index
    // in range.
    box->dir_value = static_cast<uint16_t>(along + (along < 3 && k[along] < 0.0 ? 0x8000 : 0));
    return box;
}

Point3l PackManagerImpl::scaledCorner() const {
    Point3l hi;
    if (!vehicle_value)
        return hi;
    for (uint16_t i = 0; i < 3; ++i)
        hi[i] = asCoordinate(vehicle_value->size(i));
    // Only the factor counts here; unlike fillLimits, `mod` plays no part.
    if (axis < 3)
        hi[axis] = asCoordinate(scaled(vehicle_value->size(axis), factor));
    return hi;
}

ZEFA::Ptr<IPackArea3d> PackManagerImpl::newArea(const ZEFA::Ptr<IPackArea3d>& below) {
    const ZEFA::Ptr<IPlane> bottom(ZEFA::fastCast<IPlane>(below.get()));
    return ZEFA::Ptr<IPackArea3d>(new PlaneImpl(bottom, freeMass(), ZEFA::Ptr<IPlane>()));
}

double PackManagerImpl::freeMass() const {
    if (!vehicle_value)
        return -1.0;
    double left = vehicle_value->tonnage();
    // -1.0 marks a vehicle without a limit and is returned before any mass is subtracted from it.
    if (left == -1.0)
        return -1.0;
    for (const ZEFA::Ptr<IPackedSet>& set : container()) {
        if (!set)
            continue;
        const double m = set->mass();
        // Stopping at 0.0 keeps the remainder from going negative, where -1.0 would read as no
        // limit. Tonnage 1000 with sets of 600 and 500 leaves 400 after the first, and the second
        // gives 0.0.
        if (m > left)
            return 0.0;
        left -= m;
    }
    return left;
}

std::string PackManagerImpl::toString() const {
    std::ostringstream text;
    // The classic locale keeps the text the same everywhere, with a decimal point and no digit
    // grouping.
    text.imbue(std::locale::classic());
    text << "mng: " << axis << "|" << factor << ", " << IPackManager::toString() << ", veh: [";
    if (vehicle_value)
        text << vehicle_value->size(0) << ":" << vehicle_value->size(1) << ":" << vehicle_value->size(2);
    text << "]";
    return text.str();
}

void PackManagerImpl::dispose() {
    vehicle_value = nullptr;
    facing = nullptr;
    keep_clear = nullptr;
    container().clear();
}

// Hand-written: also copies the vehicle, factor, axis and stage, which are not stored.
ZEFA::Root* PackManagerImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<PackManagerImpl>(target);
    if (!copy || copy == this)
        return target;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // The copy is recorded before its members are cloned, so that a reference back to this manager
    // can resolve to it.
    ZEFA::recordClone(used, this, copy);
    cloneList(container(), copy->container(), used);
    copy->vehicle_value = vehicle_value ? ZEFA::cloneAs<IVehicle>(vehicle_value.get(), used) : nullptr;
    // The facing plane is also in the list, so it goes through the same map to stay one shared
    // plane in the copy.
    copy->facing = facing ? ZEFA::Ptr<IPlane>(ZEFA::cloneAs<IPlane>(facing.get(), used)) : nullptr;
    copy->keep_clear = keep_clear;
    copy->factor = factor;
    copy->axis = axis;
    copy->stage_counter = stage_counter;
    copy->pack_principle = pack_principle;
    ZEFA::copyBaseState(*this, *copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(PackManagerImpl)

} // namespace ZEFA::KBX
