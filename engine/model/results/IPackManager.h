#pragma once
// Interface of a pack manager: the loading of one vehicle or load space. It is the list of the packed
// sets placed there, in loading order, and hands the packing algorithms one area after another. The
// loaded-vehicle element keeps its manager as the record of the loading.

#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/planes/IPackArea.h"
#include "engine/model/planes/KeptClear.h"
#include "framework/lists/tIPtrList.h"

#include <string>

namespace ZEFA::KBX {

class IPackManager : public virtual ZEFA::tIPtrList<IPackedSet> {
public:
    using SetPosition = ZEFA::tIter<ZEFA::Ptr<IPackedSet>>;

    virtual ZEFA::Ptr<IVehicle> vehicle() const = 0;
    // The area being filled; empty when there is none (the load space is finished).
    virtual ZEFA::Ptr<IPackArea3d> currentArea() = 0;
    // Finishes the current area and opens the next one.
    virtual void nextArea() = 0;
    // The box of the vehicle that may be filled; empty when none.
    virtual ZEFA::Ptr<IBox> loadSpace() const = 0;
    virtual void nextStage() = 0;
    // Which part of the load space the set lies in.
    virtual int32_t partOf(const ZEFA::Ptr<IPackedSet>& set) const { return 0; }
    virtual int32_t stage() const { return 0; }
    // Rebuilds the strategy's working state from the list and the vehicle.
    virtual bool rebuild() = 0;
    // Starts a loading of the vehicle, filled up to `factor` along `axis`.
    virtual bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) = 0;
    virtual void setVehicle(const ZEFA::Ptr<IVehicle>& vehicle) = 0;
    // Both drop empty handles and sets without positions.
    uint32_t removeEmpty() override = 0;
    SetPosition removeEmptyFrom(SetPosition position) override = 0;
    // A new plane standing on `below`; not added to the list.
    virtual ZEFA::Ptr<IPackArea3d> newArea(const ZEFA::Ptr<IPackArea3d>& below) = 0;
    // Load mass the vehicle may still take, kg; -1.0 no limit.
    virtual double freeMass() const = 0;
    // Greatest far (smallest near) coordinate along the axis over the non-empty sets; 0 when none.
    virtual int32_t maxCoord(const uint16_t& axis) const;
    virtual int32_t minCoord(const uint16_t& axis) const;
    // Length the loading occupies along the vehicle.
    virtual int32_t usedLength() const { return maxCoord(0) - minCoord(0); }
    virtual uint32_t doorArea() const { return 0; }
    virtual void setDoorArea(const uint32_t& area) {}
    // Appends the set, an empty handle too.
    virtual void addPackedSet(const ZEFA::Ptr<IPackedSet>& set) = 0;
    // Appends every set of the other manager, in its order, through addPackedSet.
    virtual void addPackedSets(const ZEFA::Ptr<IPackManager>& other);
    // Some set is a row.
    virtual bool hasRows() const = 0;
    virtual int32_t packPrinciple() const = 0;
    virtual void setPackPrinciple(int32_t principle) = 0;
    // "mod:[m0:m1:m2]".
    virtual std::string toString() const;
    // The latest set that is no piece standing on its own: the plane or row a loading continues (an end
    // marker is empty); empty when there is none.
    ZEFA::Ptr<IPackedSet> lastLaid() const;
    // The pieces of the list standing on their own, as a loading keeps its planes clear of them; null
    // when there are none.
    ClearBoxes ownPieces() const;
    // The set's boxes neither meet a piece of the list standing on its own nor rest on one.
    bool clearOfOwnPieces(const IPackedSet& set) const;

    // Factors of the fill limits per axis; 1.0, never copied.
    double mod[3] = {1.0, 1.0, 1.0};
    // A loaded vehicle continued from the near end whose last plane was filled from the far end starts
    // on its own floor, after the planes of the near end; off, never copied.
    bool own_floor = false;
};

} // namespace ZEFA::KBX
