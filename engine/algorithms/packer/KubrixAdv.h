#pragma once
// The whole packer chain in one object ("KubrixAdv"): the driver with the compact, axles, pallet, tare,
// group, order and universal-item layers. Its task entry runs the chain, fills the bare floors with what
// the chain left (FloorFill; with the orders in force each piece where its order is loaded), then gives
// the result its after-pack hook; it stores nothing of its own and its speed and defaults are neutral.

#include "engine/algorithms/packer/KubrixUniv.h"

#include <set>

namespace ZEFA::KBX {

class KubrixAdv : public KubrixImpl7 {
public:
    KubrixAdv() = default;

    std::string typeId() const override { return "KubrixAdv"; }
    // The universal-item layer's pack, the bare floors filled, then the result's after-pack hook (its
    // initStorage) once; an exception from below passes without the hook. Returns what the layers below
    // returned.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return false; }
    void setDefaults() override {}
    // Fills a target that is a KubrixAdv (or derived from it), else a new KubrixAdv: every layer's
    // settings and copies of the driver's parts; no working state.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    ZEFA::Root* self() override { return this; }

    ZEFA_STORAGE(KubrixAdv, KubrixImpl7)
    ZEFA_STORAGE_END

protected:
    // The last step: the pieces of the rest stood on the bare floors of the result's vehicles and of the
    // fleet's unused ones; while the orders are in force each where its order is loaded, without the axle
    // control, and nothing more. Where the pieces stood there leave the axles
    // room for the whole sets of groups the run left, those are added to the vehicles the step loaded, as
    // the run adds to a loaded vehicle (from `kept`, the run's prepared data), and the floors filled again.
    // Where the rest then holds ungrouped pieces only, it is added to every loaded vehicle (pallets aside)
    // as a Run Add Pack adds, else packed again as a Run Add Pack packs it; then the floors are filled once
    // more. Neither under pallet use 1 of the planes, whose vehicles holding a pallet take pallets only.
    void fillBareFloors(PackResult& result, ItemList& rest, IListVehicle* fleet,
                        const ZEFA::Ptr<ZEFA::Root>& kept);
    // The rest packed again onto the result and the fleet left, as a Run Add Pack packs it; its groups of
    // incompatible items continue the loaded ones, a member only the rest holds included.
    void packRestAgain(PackResult& result, ItemList& rest, IListVehicle* fleet);
    // The run's items added to the given elements only.
    void addOnlyTo(PackResult& result, const std::set<const PackResultElement*>& elements,
                   const ZEFA::Ptr<ZEFA::Root>& kept);
};

} // namespace ZEFA::KBX
