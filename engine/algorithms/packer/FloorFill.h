#pragma once
// The last step of a run and of a Run Add Pack ("FloorFill"): the pieces of the rest that a vehicle's
// bare floor takes, stood there each on its own (a set of one box) where it fits as BareFloor finds,
// on the loaded vehicles and on those of the fleet the run left unused, until no piece of the rest
// finds a place. Only plain pieces go (boxes and round pieces, ungrouped or members of a group of
// incompatible items where the load holds that member already; no bulk, tares, freezing pieces,
// loaded pallets or universal items), through the vehicle's door; loaded pallets,
// loads closed to adds and, where pallet use 1 of the planes loads pallets only, vehicles holding or
// offered pallets take none. A load repeated in several vehicles gets its pieces in as many of them
// as the rest allows; the others keep their load as it was. While the orders are in force a piece joins
// the loading where its order is loaded.

#include "engine/algorithms/packer/BareFloor.h"
#include "engine/model/interfaces/IListVehicle.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PackResult.h"

#include <functional>
#include <set>

namespace ZEFA::KBX {

class FloorFill {
public:
    struct Rules {
        PackAlgParam alg;
        // The payload is weighed.
        bool weighs = false;
        // Pallet use 1 of the planes: a vehicle that holds a loaded pallet, or is offered pallets, takes
        // pallets only.
        bool palletsOnly = false;
        // The vehicle's axles where their limits are in force; null otherwise.
        std::function<const IVehAxles*(const IVehicle&)> axlesOf;
        // The orders are in force: a piece's set goes into the loading before the first set of a later
        // order, so that the orders stay loaded one after another.
        bool ordered = false;
    };
    // An element holding nothing for the unused vehicle, its pack manager set up; null when none takes it.
    using MakeElement = std::function<ZEFA::Ptr<PackResultElement>(const ZEFA::Ptr<IVehicle>&)>;

    FloorFill(Rules rules, MakeElement make) : rules_(std::move(rules)), make_(std::move(make)) {}

    // Fills the bare floors of the result's vehicles and of the fleet's unused ones with the pieces of
    // `rest`, taking them from it and the vehicles from the fleet; the pieces placed.
    uint32_t fill(PackResult& result, ItemList& rest, IListVehicle* fleet);
    // The elements the fills so far gave pieces to or made.
    const std::set<const PackResultElement*>& changed() const { return changed_; }

private:
    struct Placement {
        ZEFA::Ptr<IItem3d> piece;
        FloorSpot spot;
    };
    // The pieces the step may place, largest first.
    std::vector<ZEFA::Ptr<IItem3d>> piecesOf(const ItemList& rest) const;
    bool takesPieces(const PackResultElement& element) const;
    BareFloor floorOf(const ZEFA::Ptr<IVehicle>& vehicle) const;
    // The piece is ungrouped, or the element (none for an unused vehicle) holds its member already.
    bool holdsMember(const PackResultElement* element, const IItem3d& piece) const;
    // One vehicle's placements on the floor as it is, each piece within what the rest holds; a member of
    // a group of incompatible items only where `holder` (the vehicle's load) holds that member.
    std::vector<Placement> placeOn(BareFloor& floor, const IVehicle& vehicle,
                                   const PackResultElement* holder) const;
    // How many vehicles alike (at most `most`) the rest gives the placements' pieces for.
    static uint32_t copiesOf(const std::vector<Placement>& placements, uint32_t most);
    // The placements added to the element as sets of one box, `copies` times taken from the rest; false,
    // the element as it was, when its own figures then break a limit.
    bool addTo(PackResultElement& element, const std::vector<Placement>& placements, uint32_t copies);
    // The placements' sets, the manager's last from `before` on, each moved into its order's place.
    void putIntoOrder(IPackManager& manager, uint32_t before, const std::vector<Placement>& placements) const;
    // Fills the element (its copies, split off where the rest gives fewer); the pieces placed.
    uint32_t fillElement(PackResult& result, PackResult::Container::iterator at);
    uint32_t fillUnused(PackResult& result, const ZEFA::Ptr<IVehicle>& vehicle);

    Rules rules_;
    MakeElement make_;
    std::vector<ZEFA::Ptr<IItem3d>> pieces_;
    std::set<const PackResultElement*> changed_;
};

} // namespace ZEFA::KBX
