#pragma once
// The base of the filling strategies ("PackManagerImpl"): the list of packed sets, the vehicle, the fill
// factor on one axis and the stage counter. It starts a loading (taking over the planes of a vehicle
// loaded earlier) and gives the load space scaled by the fill limits; the strategies hand out areas.

#include "engine/algorithms/managers/ManagedSets.h"
#include "engine/model/planes/IPlane.h"
#include "engine/model/results/IPackManager.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/storage/StorageBindings.h"

#include <list>

namespace ZEFA::KBX {

class PackResultElement;
class PlaneImpl;

class PackManagerImpl : public std::list<ZEFA::Ptr<IPackedSet>>,
                        public virtual IPackManager,
                        public virtual ZEFA::tStdPtrList<IPackedSet>,
                        public virtual ZEFA::IStorage {
public:
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<IPackedSet>)

    PackManagerImpl() = default;
    PackManagerImpl(const PackManagerImpl&) = delete;
    PackManagerImpl& operator=(const PackManagerImpl&) = delete;

    std::string typeId() const override { return "PackManagerImpl"; }
    // Reading a manager rebuilds the strategy's working state.
    bool initStorage() override { return rebuild(); }

    ZEFA::Ptr<IVehicle> vehicle() const override { return vehicle_value; }
    // The vehicle's box scaled by the fill limits; empty once the stage counter has left 0, for a height
    // limit of 0 or less, and without a vehicle.
    ZEFA::Ptr<IBox> loadSpace() const override;
    void nextStage() override { ++stage_counter; }
    bool rebuild() override { return true; }
    // Binds the vehicle behind the handle and the factor on the axis; a loaded result element hands
    // over its planes, which take the load space as their region (but those filled from its other end),
    // and its pieces standing on their own, which its planes and those laid after keep clear of; the
    // latest floor plane filled from the other end becomes the facing plane. Fills nothing; true.
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override;
    // Replaces the vehicle only.
    void setVehicle(const ZEFA::Ptr<IVehicle>& vehicle) override { vehicle_value = vehicle; }
    uint32_t removeEmpty() override { return removeEmptySets(container()); }
    SetPosition removeEmptyFrom(SetPosition position) override {
        return removeEmptySetsFrom(*this, std::move(position));
    }
    // A plane standing on `below` (on nothing when it is no plane) with the free mass as its budget.
    ZEFA::Ptr<IPackArea3d> newArea(const ZEFA::Ptr<IPackArea3d>& below) override;
    // The tonnage less the masses of the sets in order, 0.0 once one does not fit; -1.0 without a limit
    // (or a vehicle).
    double freeMass() const override;
    void addPackedSet(const ZEFA::Ptr<IPackedSet>& set) override { appendSet(container(), set); }
    bool hasRows() const override { return holdsRow(container()); }
    int32_t packPrinciple() const override { return pack_principle; }
    void setPackPrinciple(int32_t principle) override { pack_principle = principle; }
    // "mng: axis|factor, mod:[..], veh: [length:width:height]".
    std::string toString() const override;
    // Releases the vehicle and the facing plane and empties the list; the factor, axis, stage and principle
    // stay.
    void dispose() override;
    // Copies into a manager target only (any other target is returned untouched): the sets, the vehicle
    // and the facing plane through the map, the factor, axis, stage and principle; never `mod`.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // 1.0 on every axis, the factor on `axis` when it is below 3, each times `mod`.
    Point3d fillLimits() const;
    // The vehicle's box, its height scaled by limit 2; along axes 0 and 1 a limit above 1 keeps a centred
    // band of (limit - 1), a negative one a band at the far end, any other one a band from the near end.
    // Direction `along`, plus 0x8000 when that axis's band lies at the far end.
    ZEFA::Ptr<IBox> loadSpaceBox(const Point3d& limits, const uint16_t& along, int32_t tag) const;

    // A size times a factor, formed in extended precision and truncated toward zero.
    static int64_t scaled(long double size, long double factor);
    // The element when the vehicle is a loaded result element whose loading a start continues: it has
    // its vehicle and a pack manager holding sets, and places at least one box. Null otherwise.
    static const PackResultElement* loadedElement(const ZEFA::Ptr<IVehicle>& vehicle);

    ZEFA::Ptr<IVehicle> vehicle_value;
    double factor = 1.0;
    // 0 length, 1 width, 2 height; 3 and above no axis.
    uint16_t axis = 3;
    uint16_t stage_counter = 0;
    int32_t pack_principle = 0;
    // The latest floor plane of a continued loading filled from the other end of the load space (the rear
    // part of a divided load, laid from the doors): the floor planes of this run end where it reaches.
    // None otherwise; not stored.
    ZEFA::Ptr<IPlane> facing;
    // The pieces of a continued loading standing on their own, which its planes keep clear of; none
    // otherwise; not stored.
    ClearBoxes keep_clear;

    ZEFA_STORAGE(PackManagerImpl, ZEFA::IStorage)
    ZEFA_LIST(Container, plane_list, *self)
    ZEFA_ATTR(int32_t, pack_principle, pack_principle)
    ZEFA_STORAGE_END

protected:
    // The far corner of the vehicle, scaled by the factor along the axis, for the check that a
    // continued loading lies in the space of this run.
    Point3l scaledCorner() const;
    // Continuing on rows: what the base start took over is replaced by every set of the earlier
    // loading, in its order (`before` is the list's length before the start).
    void takeOverAll(const PackResultElement& element, size_t before);
    // A plane over the load space's floor after `previous` (none: from its near side), ending where the
    // facing plane reaches. It never continues a floor plane filled from the other end: it goes on after
    // the latest floor plane filled from this end instead.
    ZEFA::Ptr<PlaneImpl> floorPlaneAfter(const ZEFA::Ptr<IPlane>& previous) const;
};

} // namespace ZEFA::KBX
