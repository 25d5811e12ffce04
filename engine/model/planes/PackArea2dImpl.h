#pragma once
// The flat pack area: the free region between a lower and an upper contour, filled item by item at
// the corners of its outline. Each placement moves the lower contour round the placed box; smoothing
// closes the chinks and levels the breaks that no box could use. Planes and search branches build on it.

#include "engine/model/planes/Footing.h"
#include "engine/model/planes/IPackArea.h"

namespace ZEFA::KBX {

class PackArea2dImpl : public virtual IPackArea2d {
public:
    explicit PackArea2dImpl(const double& freeMass = -1.0);
    PackArea2dImpl(const PackArea2dImpl&) = delete;
    PackArea2dImpl& operator=(const PackArea2dImpl&) = delete;

    // Recomputes the diameter.
    virtual bool refresh();
    uint16_t direction() const override { return direction_; }
    Polyline2d& lowerContour() override { return lower_; }
    const Polyline2d& lowerContour() const override { return lower_; }
    Polyline2d& upperContour() override { return upper_; }
    const Polyline2d& upperContour() const override { return upper_; }
    Polyline2d& auxContour() override { return aux_; }
    const Polyline2d& auxContour() const override { return aux_; }
    long double contourMeasure() const override;
    double freeMass() const override { return freeMass_; }
    bool contains(const ZEFA::Ptr<IBoxPos2d>& box) const override;
    ZEFA::Ptr<IBoxPos2d> placeItem(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                   const int16_t& sideFlags, const uint16_t& crank) override;
    ZEFA::Ptr<IPackArea2d> createSubArea(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                         const int16_t& sideFlags, const uint16_t& crank) const override;
    void assignFrom(const IPackArea2d& other) override;
    bool smoothContour(uint32_t& chinkLimit, uint32_t& breakLimit) override;
    double allowedPress(const PackAlgParam& opts) const override { return -1.0; }
    uint32_t maxChink() const override { return maxChink_; }
    uint32_t maxBreak() const override { return maxBreak_; }
    uint32_t diameter() const override { return diameter_; }
    bool accepts(const ZEFA::Ptr<IItem2d>& element, const PackAlgParam& opts) const override { return true; }
    // The state operations work between areas of this class; any other area is left alone.
    void saveState(ZEFA::Ptr<ZEFA::Root>& target) const override;
    bool sameState(const ZEFA::Ptr<ZEFA::Root>& other) const override;
    void restoreState(const ZEFA::Ptr<ZEFA::Root>& source) override;
    // Whether smoothing may fill the rectangle of the probe box to level a break.
    virtual bool acceptFill(const ZEFA::Ptr<IBoxPos2d>& box);
    // A copy of the area part; the copy is not scored.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // Whether placements are this class's own (createSubArea and placeItem as PackArea2dImpl has them),
    // so that placement trials may answer for them; false for a class that does not say so itself.
    virtual bool placesOwnWay() const;
    // What carries the boxes placed in the area; no rule here, every base stands.
    virtual const Footing& footing() const;
    // The footprints no base placed in the area may overlap (pieces the loading keeps clear of at its
    // level); none here.
    virtual std::vector<FloorRect> keptClear() const { return {}; }
    // An item's base placed over [lo, hi) keeps the fragility of what stands below; no rule here.
    virtual bool keepsKindLayers(const RingPoint&, const RingPoint&, const PlaneSet3dElement*) const {
        return true;
    }

    // Largest distance between two points of the lower and upper contours; 0 while either has fewer
    // than two points.
    uint32_t computeDiameter() const;
    // Cuts a placed box out of the lower contour and smooths it with the area's own thresholds.
    bool cutBox(const ZEFA::Ptr<IBoxPos>& box);

protected:
    // A placement at a lower-contour corner that this outline already refuses (the item larger than the
    // free surface, the box outside the region or in the opposite quadrant), found before any copy.
    bool refusedOnOutline(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item, const int16_t& sideFlags,
                          const uint16_t& crank) const;
    // The footing carries the box's base, which keeps clear of the footprints the area keeps clear of
    // and of what its fragility may not stand over.
    bool standsFirm(const IBoxPos2d& box) const;
    // Copies the area part (direction, contours, free mass, chink and break maxima, diameter).
    void copyAreaTo(PackArea2dImpl& copy) const;
    // Processes the first window of four lower-contour points that holds a chink or a break within the
    // limits; false when there is none. `chink` and `step` tell what was closed or levelled.
    bool smoothFirstWindow(int32_t chinkLimit, int32_t breakLimit, uint32_t& chink, uint32_t& step);

    uint16_t direction_ = 0;
    Polyline2d lower_;
    Polyline2d upper_;
    double freeMass_;
    uint32_t maxChink_ = 0;
    uint32_t maxBreak_ = 0;
    uint32_t diameter_ = 0;
    Polyline2d aux_;
};

} // namespace ZEFA::KBX
