#pragma once
// Interface of a loading plane: one horizontal layer of boxes in a load space. It is a pack area over
// the floor (length X, width Y) that keeps its placed boxes as a packed set, stands on the load space
// or on the plane below (its bottom plane) and continues the plane before it (its border plane).

#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/planes/IPackArea.h"
#include "framework/storage/IStorage.h"

namespace ZEFA::KBX {

class IPlane : public virtual IPackedSet,
               public virtual IPackArea3d,
               public virtual ZEFA::IStorage,
               public virtual ZEFA::tIQualified<double> {
public:
    std::string typeId() const override { return "IPlane"; }
    // The lower contour as the last build left it, before any box was cut out of it.
    virtual const Polyline2d& baseContour() const = 0;
    // How far the placed boxes reach: the auxiliary contour when it holds more than one point, else the
    // lower contour.
    virtual const Polyline2d& currentContour() const = 0;
    // Floor area under the placed boxes, mm².
    virtual double coveredArea() const = 0;
    // Free floor area left before the closing side of a box of the load space, mm².
    virtual double depthLeft(const ZEFA::Ptr<IBox>& box) const = 0;
    virtual ZEFA::Ptr<IPlane> bottomPlane() const = 0;
    virtual ZEFA::Ptr<IPlane> borderPlane() const = 0;
    // Largest upright side of a placed box.
    virtual uint32_t height() const = 0;
    // Room left above the layer: the available height less the layer's, never below 0.
    virtual uint32_t freeHeight() const = 0;
    int32_t topLevel() const override {
        return static_cast<int32_t>(static_cast<uint32_t>(baseLevel()) + height());
    }
    // The most pressure the top of a box of the layer may still take, kg/mm² (Footing); -1.0 when one
    // may take any, or without boxes.
    virtual double remainingPress(const PackAlgParam& opts) const = 0;
    // The load space: the plane's own box, else the bottom plane's, else the border plane's.
    virtual ZEFA::Ptr<IBox> box() const = 0;
    using IPackedSet::setBottom;
    // Replaces the own box and builds the upper contour again; false, unchanged, without an own box and
    // where boxes stand on the own box's floor side and the new box, laid the same way, has that side
    // elsewhere (a plan read back builds the lower contour from the box).
    virtual bool setBottom(const ZEFA::Ptr<IBox>& box) = 0;
    // Mean fill ratio of the placed items, weighted by their counts.
    virtual double meanFillRatio() const = 0;
    // Pieces of the item in the column under a new layer on this plane.
    virtual int32_t stackCount(const ZEFA::Ptr<IItem>& item) const = 0;

    // Every placed box lies within [lo, hi], both ends included.
    static bool isInside(const ZEFA::Ptr<IPlane>& plane, const Point3l& lo, const Point3l& hi);
};

} // namespace ZEFA::KBX
