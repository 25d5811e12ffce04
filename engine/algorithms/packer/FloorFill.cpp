/*
 * Stands leftover pieces one by one on the floors of loaded vehicles first and of unused ones
 * after. For each vehicle a BareFloor is made from its load, a plan of placements is drawn up on
 * that floor alone, and the plan is counted against the rest to see how many vehicles alike it
 * serves. Only then does the plan become sets of the element, and only when the element's own
 * figures accept it are pieces taken from the rest. The piece list is gathered once per fill and
 * shared by all plans, which read the quantities left at that moment.
 */
#include "engine/algorithms/packer/FloorFill.h"

#include "engine/algorithms/managers/ManagedSets.h"
#include "engine/algorithms/packer/PalletRoutines.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/results/PalletItem.h"
#include "framework/util/Tolerance.h"

#include <algorithm>
#include <map>

namespace ZEFA::KBX {

namespace {

// The element's load holds an item of the kind.
template <class Kind> bool holdsKind(const PackResultElement& element) {
    for (const auto& [item, count] : element.placedItemQMap())
        if (count != 0 && ZEFA::fastCast<const Kind>(item.get()))
            return true;
    return false;
}

// A copy of the element for `copies` of its vehicles: its own pack manager over the very same sets.
ZEFA::Ptr<PackResultElement> sharedCopy(const PackResultElement& element, uint32_t copies) {
    const ZEFA::Ptr<IPackManager> manager = element.packManager();
    ZEFA::CloneMap shared;
    // Each set is entered as its own clone, so the copied manager refers to the same sets instead
    // of duplicating them. Sets added to the copy later go into its own list and leave the
    // original's load alone.
    for (auto it = manager->begin(), stop = manager->end(); it != stop; ++it)
        if (const ZEFA::Ptr<IPackedSet> set = *it)
            ZEFA::recordClone(&shared, set.get(), set.get());
    if (element.vehicle_value)
        ZEFA::recordClone(&shared, element.vehicle_value.get(), element.vehicle_value.get());
    const ZEFA::Ptr<IPackManager> own(ZEFA::cloneAs<IPackManager>(manager.get(), &shared));
    if (!own)
        return nullptr;
    ZEFA::Ptr<PackResultElement> copy(new PackResultElement(element.vehicle_value, own, copies));
    copy->addpack_value = element.addpack_value;
    copy->initStorage();
    return copy;
}

// The smallest order of the pieces the set holds (noOrder when none has one).
uint32_t leastOrder(const IPackedSet& set, const PackAlgParam& alg) {
    ItemQMap pieces;
    set.addContentsToItemQMap(pieces, 1);
    uint32_t least = noOrder;
    for (const auto& [item, count] : pieces)
        if (item && count != 0)
            least = std::min(least, item->order(alg));
    return least;
}

// Moves the list's last set, a piece of the order, before the first set that loads a later order.
void moveIntoOrder(ManagedSetList& sets, uint32_t order, const PackAlgParam& alg) {
    if (sets.empty() || order == noOrder)
        return;
    const auto piece = std::prev(sets.end());
    // The search stops short of the moved set itself, and sets without an order are passed over.
    // In a loading of orders 1, 2, 3 a piece of order 2 goes between 2 and 3; with no later order
    // it stays last.
    const auto later = std::find_if(sets.begin(), piece, [&](const ZEFA::Ptr<IPackedSet>& set) {
        const uint32_t least = set ? leastOrder(*set, alg) : noOrder;
        return least != noOrder && least > order;
    });
    sets.splice(later, sets, piece);
}

// A group value the step may place: none, or a group of incompatible items (kinds 1 and 2), whose
// member goes only where that member stands already.
bool placeableGroup(uint32_t g) {
    const uint16_t kind = GroupCode::kind(g);
    return g == 0 || kind == 1 || kind == 2;
}

} // namespace

std::vector<ZEFA::Ptr<IItem3d>> FloorFill::piecesOf(const ItemList& rest) const {
    std::vector<ZEFA::Ptr<IItem3d>> pieces;
    for (const ZEFA::Ptr<IItem>& item : rest) {
        // The list keeps the very items of the rest, not copies, so taking pieces in addTo lowers
        // the quantities that later plans read.
        const ZEFA::Ptr<IItem3d> piece = ZEFA::ptr_cast<IItem3d>(item);
        if (!piece || !piece->isElementary() || piece->quantity() == 0 ||
            !placeableGroup(piece->group(rules_.alg)) ||
            (piece->kind() != kindBox && piece->kind() != kindCylinder) || piece->freezable(rules_.alg) > 0 ||
            ZEFA::fastCast<const PalletItem>(piece.get()) || ZEFA::fastCast<const Item3dUniv>(piece.get()))
            continue;
        pieces.push_back(piece);
    }
    // Larger pieces first, then heavier; ties keep the list's order.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const ZEFA::Ptr<IItem3d>& a, const ZEFA::Ptr<IItem3d>& b) {
                         const long double va = a->volume(), vb = b->volume();
                         if (va != vb)
                             return va > vb;
                         return a->mass() > b->mass();
                     });
    return pieces;
}

bool FloorFill::takesPieces(const PackResultElement& element) const {
    const ZEFA::Ptr<IVehicle>& vehicle = element.vehicle_value;
    if (!vehicle || vehicle->isPallet() || !element.packManager() || !element.addPack() ||
        element.quantity() == 0)
        return false;
    if (rules_.palletsOnly && holdsLoadedPallet(element))
        return false;
    // The replacement of universal items weighs the load by the items it put in.
    return !holdsKind<Item3dUniv>(element);
}

BareFloor FloorFill::floorOf(const ZEFA::Ptr<IVehicle>& vehicle) const {
    const double payload = rules_.weighs ? vehicle->tonnage() : -1.0;
    // The callback may be unset, and calling an empty one would throw, so it is tested first. A
    // null result switches the axle limits off for this floor.
    return BareFloor(vehicle, payload, rules_.axlesOf ? rules_.axlesOf(*vehicle) : nullptr);
}

bool FloorFill::holdsMember(const PackResultElement* element, const IItem3d& piece) const {
    if (piece.group(rules_.alg) == 0)
        return true;
    // An unused vehicle has no load, so a grouped piece is never the first of its member there.
    if (!element)
        return false;
    for (const auto& [item, count] : element->placedItemQMap())
        if (count != 0 && item && item->isSameMember(piece, rules_.alg))
            return true;
    return false;
}

std::vector<FloorFill::Placement> FloorFill::placeOn(BareFloor& floor, const IVehicle& vehicle,
                                                     const PackResultElement* holder) const {
    std::vector<Placement> placements;
    const bool axles = rules_.axlesOf && rules_.axlesOf(vehicle);
    // Counts the pieces planned for this one vehicle. The items' own quantities stay as they are
    // until addTo accepts the plan, so the limit has to be kept here.
    std::vector<uint32_t> used(pieces_.size(), 0);
    std::vector<bool> done(pieces_.size(), false);
    // Where the axles are weighed, a piece placed may make room elsewhere for one that found none.
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const ZEFA::Ptr<IItem3d>& piece = pieces_[i];
            if (done[i])
                continue;
            // Neither the door nor the holder's load changes while the plan is made, so a piece
            // refused here is settled for all later passes.
            if (!vehicle.fitsThroughDoor(ZEFA::ptr_cast<IBox>(piece)) || !holdsMember(holder, *piece)) {
                done[i] = true;
                continue;
            }
            while (used[i] < piece->quantity()) {
                const std::optional<FloorSpot> spot = floor.spotFor(*piece, rules_.alg);
                if (!spot)
                    break;
                floor.take(*piece, *spot);
                placements.push_back(Placement{piece, *spot});
                ++used[i];
                more = true;
            }
            // Without axle limits a piece gets a single turn. With them it stays open while it has
            // pieces left, and another pass follows only if this one placed something; since the
            // used counts are bounded by the quantities, the passes come to an end.
            done[i] = used[i] >= piece->quantity() || !axles;
        }
    }
    return placements;
}

uint32_t FloorFill::copiesOf(const std::vector<Placement>& placements, uint32_t most) {
    std::map<const IItem3d*, uint32_t> counts;
    for (const Placement& p : placements)
        ++counts[p.piece.get()];
    uint32_t copies = most;
    // The scarcest piece decides. With 7 left of a piece that stands twice in the plan and 5
    // vehicles alike, 7 / 2 gives 3 copies. A counted piece stands at least once, so the divisor
    // is not 0.
    for (const auto& [piece, count] : counts)
        copies = std::min(copies, piece->quantity() / count);
    return copies;
}

void FloorFill::putIntoOrder(IPackManager& manager, uint32_t before,
                             const std::vector<Placement>& placements) const {
    auto* owner = dynamic_cast<ZEFA::tStdPtrList<IPackedSet>*>(&manager);
    if (!owner)
        return;
    ManagedSetList& sets = owner->container();
    ManagedSetList added;
    // The new sets are taken out together and put back one at a time, because moveIntoOrder works
    // on the last set of the list. Sets and placements are paired by position alone, so addTo must
    // append the sets in the order of the placements.
    added.splice(added.end(), sets, std::next(sets.begin(), before), sets.end());
    for (const Placement& p : placements) {
        sets.splice(sets.end(), added, added.begin());
        moveIntoOrder(sets, p.piece->order(rules_.alg), rules_.alg);
    }
}

bool FloorFill::addTo(PackResultElement& element, const std::vector<Placement>& placements, uint32_t copies) {
    const ZEFA::Ptr<IPackManager> manager = element.packManager();
    const uint32_t before = manager->size();
    // The sets are added before the limits are checked, so that the element's own mass and axle
    // status include them. Its storage is set up anew after each change of the sets.
    for (const Placement& p : placements)
        manager->addPackedSet(ZEFA::Ptr<IPackedSet>(
            new OneBoxPackedSet(ZEFA::Ptr<IBoxPos3d>(new BoxPos3dImpl(p.piece, p.spot.crank, p.spot.pos)))));
    element.initStorage();
    const ZEFA::Ptr<IVehicle>& vehicle = element.vehicle_value;
    const bool axles = rules_.axlesOf && rules_.axlesOf(*vehicle);
    const double payload = vehicle->tonnage();
    // The element's own figures decide, its centre of mass taken as it takes it.
    if ((axles && element.axleStatus() == PackResultElement::axleOverloaded) ||
        (rules_.weighs && payload != -1.0 && !ZEFA::massAtMost(element.mass(), payload))) {
        // Cutting the manager back to its former size drops just the new sets, as they are still
        // the last ones. Nothing has been taken from the rest yet, so the refusal leaves the
        // quantities untouched.
        manager->resize(before);
        element.initStorage();
        return false;
    }
    // Sorting by order comes after the check: once the new sets are spread among the old ones,
    // cutting off the tail would no longer remove the right sets.
    if (rules_.ordered) {
        putIntoOrder(*manager, before, placements);
        element.initStorage();
    }
    // A piece has one placement for each time it stands in the vehicle, so standing twice in 3
    // copies takes 6 from the rest.
    for (const Placement& p : placements)
        p.piece->takeQuantity(copies);
    changed_.insert(&element);
    return true;
}

uint32_t FloorFill::fillElement(PackResult& result, PackResult::Container::iterator at) {
    const ZEFA::Ptr<PackResultElement> element = *at;
    uint32_t placed = 0;
    while (element && takesPieces(*element)) {
        BareFloor floor = floorOf(element->vehicle_value);
        floor.addLoad(*element);
        const std::vector<Placement> placements = placeOn(floor, *element->vehicle_value, element.get());
        if (placements.empty())
            break;
        const uint32_t copies = copiesOf(placements, element->quantity());
        if (copies == 0)
            break;
        // When the plan serves all the copies, the element itself is changed and no split is
        // needed.
        if (copies == element->quantity()) {
            if (addTo(*element, placements, copies))
                placed += static_cast<uint32_t>(placements.size()) * copies;
            break;
        }
        // The rest gives the pieces for fewer vehicles than load alike: those split off.
        const ZEFA::Ptr<PackResultElement> part = sharedCopy(*element, copies);
        if (!part || !addTo(*part, placements, copies))
            break;
        // With 5 vehicles alike and pieces for 3, the part stands for 3 and the element keeps 2
        // with the old load; the next round plans for those 2 with what the rest still has. Copies
        // are fewer than the quantity here, so at least one vehicle remains.
        element->storeQuantity(element->quantity() - copies);
        // The part goes in before the current place, so the forward walk in fill does not visit it
        // again.
        result.container().insert(at, part);
        placed += static_cast<uint32_t>(placements.size()) * copies;
    }
    return placed;
}

uint32_t FloorFill::fillUnused(PackResult& result, const ZEFA::Ptr<IVehicle>& vehicle) {
    uint32_t placed = 0;
    while (vehicle->quantity() > 0) {
        BareFloor floor = floorOf(vehicle);
        const std::vector<Placement> placements = placeOn(floor, *vehicle, nullptr);
        if (placements.empty())
            break;
        // The element is made only after the plan has found a place, so a vehicle that takes
        // nothing adds no empty element to the result.
        const ZEFA::Ptr<PackResultElement> element = make_(vehicle);
        if (!element || !element->packManager())
            break;
        element->packManager()->removeEmpty();
        const uint32_t copies = copiesOf(placements, vehicle->quantity());
        element->storeQuantity(copies);
        if (copies == 0 || !addTo(*element, placements, copies))
            break;
        // The vehicles leave the fleet only once the element has accepted its load. Each round
        // lowers their quantity, which ends the loop.
        vehicle->takeQuantity(copies);
        result.push_back(element);
        placed += static_cast<uint32_t>(placements.size()) * copies;
    }
    return placed;
}

uint32_t FloorFill::fill(PackResult& result, ItemList& rest, IListVehicle* fleet) {
    pieces_ = piecesOf(rest);
    if (pieces_.empty())
        return 0;
    uint32_t placed = 0;
    // Elements for unused vehicles are appended after this walk, so they are not filled a second
    // time here.
    for (auto it = result.container().begin(); it != result.container().end(); ++it)
        placed += fillElement(result, it);
    if (!fleet || (rules_.palletsOnly && fleet->hasPallets()))
        return placed;
    for (auto it = fleet->begin(), stop = fleet->end(); it != stop; ++it) {
        const ZEFA::Ptr<IVehicle> vehicle = *it;
        if (vehicle && !vehicle->isPallet())
            placed += fillUnused(result, vehicle);
    }
    return placed;
}

} // namespace ZEFA::KBX
