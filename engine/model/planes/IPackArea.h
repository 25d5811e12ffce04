#pragma once
// Interfaces of pack areas. IPackArea2d is the free part of a flat loading surface, bounded by a
// lower and an upper contour, into which flat items are placed one at a time at the corners of its
// outline; it can branch into copies holding one more placement and save and restore its state.
// IPackArea3d is such an area seen as a layer: its floor level and the height free above it.
// An area's quality is its score; a count of 0 means it has none.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/geometry/Contour.h"
#include "engine/model/interfaces/IPackAlg.h"
#include "framework/method/IMethod.h"
#include "framework/quality/tIQualified.h"

namespace ZEFA::KBX {

class IPackArea2d : public virtual ZEFA::IMethod, public virtual ZEFA::tIQualified<double> {
public:
    // Areas are copied by clone and the state operations only.
    IPackArea2d& operator=(const IPackArea2d&) = delete;

    // The axis (0 or 1) along which the area is filled.
    virtual uint16_t direction() const = 0;
    virtual Polyline2d& lowerContour() = 0;
    virtual const Polyline2d& lowerContour() const = 0;
    virtual Polyline2d& upperContour() = 0;
    virtual const Polyline2d& upperContour() const = 0;
    // Empty unless the owner fills it; while it is not, every placed box is cut out of it too.
    virtual Polyline2d& auxContour() = 0;
    virtual const Polyline2d& auxContour() const = 0;
    // The free area, mm²: the signed area of the lower contour closed by the upper one.
    virtual long double contourMeasure() const = 0;
    // Load mass still allowed, kg; -1.0 unlimited.
    virtual double freeMass() const = 0;
    // Closes chinks and levels breaks of the lower contour up to the thresholds; true when it did
    // anything.
    virtual bool smoothContour(uint32_t& chinkLimit, uint32_t& breakLimit) = 0;
    virtual bool containsBox(const ZEFA::Ptr<IBoxPos2d>& box) const { return contains(box); }
    // The box lies inside the free region.
    virtual bool contains(const ZEFA::Ptr<IBoxPos2d>& box) const = 0;
    // Places the item at outline corner `corner` (lower contour points first, then upper), in the
    // quadrant of the side flags (bit 1 towards smaller X, bit 2 towards smaller Y), turned by `crank`;
    // empty when it cannot be placed.
    virtual ZEFA::Ptr<IBoxPos2d> placeItem(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                           const int16_t& sideFlags, const uint16_t& crank) = 0;
    // A copy of this area with the item placed; empty when the placement fails.
    virtual ZEFA::Ptr<IPackArea2d> createSubArea(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                                 const int16_t& sideFlags, const uint16_t& crank) const = 0;
    // The box whose placement made this area; empty for areas that hold none.
    virtual ZEFA::Ptr<IBoxPos2d> lastPosition() const { return nullptr; }
    // Takes the other area's contours, direction, free mass and diameter; the chink and break maxima
    // only grow.
    virtual void assignFrom(const IPackArea2d& other) = 0;
    // Widest chink closed and highest break levelled so far, which are also the smoothing thresholds.
    virtual uint32_t maxChink() const = 0;
    virtual uint32_t maxBreak() const = 0;
    // Largest distance between two outline points.
    virtual uint32_t diameter() const = 0;
    virtual bool accepts(const ZEFA::Ptr<IItem2d>& element, const PackAlgParam& opts) const = 0;
    // While held, `accepts` works out what it asks of the area itself (not of the element) once: for a
    // run over many elements with the same options while the area and those below it stay as they are.
    // Placements made while held ask what they ask of the boxes below (their fragility) through `opts`.
    virtual void holdAcceptance(bool hold, const PackAlgParam& opts) {}
    // Pressure the floor allows, kg/mm²; -1.0 no known limit.
    virtual double allowedPress(const PackAlgParam& opts) const = 0;
    // Copies the state into the target, creating one when the handle is empty.
    virtual void saveState(ZEFA::Ptr<ZEFA::Root>& target) const = 0;
    virtual bool sameState(const ZEFA::Ptr<ZEFA::Root>& other) const = 0;
    virtual void restoreState(const ZEFA::Ptr<ZEFA::Root>& source) = 0;
};

class IPackArea3d : public virtual IPackArea2d {
public:
    // Height free above the area's floor, mm.
    virtual uint32_t availableHeight() const = 0;
    // Level of the floor above the load space's floor, mm.
    virtual int32_t baseLevel() const = 0;
    virtual int32_t topLevel() const {
        return static_cast<int32_t>(static_cast<uint32_t>(baseLevel()) + availableHeight());
    }
    virtual bool onFloor() const { return baseLevel() == 0; }
    // Highest pack level among the items the area stands on.
    virtual uint32_t minPackLevel(const PackAlgParam& opts) const = 0;
    // Where a layer of that height may go: the area itself when the room above is enough, else empty.
    virtual ZEFA::Ptr<IPackArea3d> areaForHeight(const uint32_t& height,
                                                 const PackAlgParam& algorithm) const {
        if (availableHeight() < height)
            return nullptr;
        return ZEFA::Ptr<IPackArea3d>(const_cast<IPackArea3d*>(this));
    }
    // Freezing class of the box the area lies in; -1 none.
    virtual int32_t freezable() const = 0;
};

} // namespace ZEFA::KBX
