#pragma once
// The loading plane ("PlaneImpl"): a pack area over the floor of a load space that keeps the boxes
// placed in it, in placing order. Its contours are built from the box it lies in, the plane it stands
// on and the plane it continues; it accepts the elements that its floor, its door, the boxes below
// and their fragility allow. Only its references, its boxes and its chink and break maxima are stored:
// reading it rebuilds the rest.

#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/planes/IPlane.h"
#include "engine/model/planes/KeptClear.h"
#include "engine/model/planes/PackArea2dImpl.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/storage/StorageBindings.h"

#include <list>
#include <map>
#include <optional>

namespace ZEFA::KBX {

class PlaneImpl : public std::list<ZEFA::Ptr<BoxPos3dImpl>>,
                  public virtual PackArea2dImpl,
                  public virtual IPlane,
                  public virtual ZEFA::IStorage,
                  public virtual ZEFA::tStdPtrList<BoxPos3dImpl, IBoxPos3d> {
public:
    using ElementList = std::list<ZEFA::Ptr<BoxPos3dImpl>>;
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<BoxPos3dImpl, IBoxPos3d>)

    // No box, no bottom or border plane, no boxes; nothing is built until refresh.
    PlaneImpl();
    // A plane on the floor of a load space (or continuing the border plane over it), ending at the far
    // side of the box or, facing a floor plane laid from the box's other end, where that plane's boxes
    // reach.
    PlaneImpl(const ZEFA::Ptr<IBox>& box, const double& freeMass, const ZEFA::Ptr<IPlane>& border,
              const ZEFA::Ptr<IPlane>& facing = nullptr);
    // A plane stacked on the bottom plane.
    PlaneImpl(const ZEFA::Ptr<IPlane>& bottom, const double& freeMass, const ZEFA::Ptr<IPlane>& border);
    PlaneImpl(const PlaneImpl&) = delete;
    PlaneImpl& operator=(const PlaneImpl&) = delete;

    std::string typeId() const override { return "PlaneImpl"; }
    // Reading a plane rebuilds its contours and cuts its boxes out again.
    bool initStorage() override { return refresh(); }

    // IPlane
    const Polyline2d& baseContour() const override { return baseContour_; }
    const Polyline2d& currentContour() const override { return aux_.size() > 1 ? aux_ : lower_; }
    double coveredArea() const override;
    double depthLeft(const ZEFA::Ptr<IBox>& box) const override;
    ZEFA::Ptr<IPlane> bottomPlane() const override { return bottom_; }
    ZEFA::Ptr<IPlane> borderPlane() const override { return border_; }
    uint32_t height() const override;
    uint32_t freeHeight() const override;
    double remainingPress(const PackAlgParam& opts) const override;
    ZEFA::Ptr<IBox> box() const override;
    bool setBottom(const ZEFA::Ptr<IBox>& box) override;
    double meanFillRatio() const override;
    int32_t stackCount(const ZEFA::Ptr<IItem>& item) const override;

    // IPackArea3d
    uint32_t availableHeight() const override;
    int32_t baseLevel() const override;
    uint32_t minPackLevel(const PackAlgParam& opts) const override;
    // Under an arched roof a layer reaching above the wall top gets a copy of the plane cut to the band
    // of the width where the arch is high enough.
    ZEFA::Ptr<IPackArea3d> areaForHeight(const uint32_t& height,
                                         const PackAlgParam& algorithm) const override;
    int32_t freezable() const override;

    // IPackedSet: the height axis gives the base and top levels.
    int32_t nearCoord(const uint16_t& axis) const override;
    int32_t farCoord(const uint16_t& axis) const override;
    // A box (or nothing) replaces the own box as setBottom does; another packed set changes nothing.
    void setBottom(const ZEFA::Ptr<IPackedSet>& bottom) override;

    // IPackArea2d
    // Accepts one placing step: takes the branch's state and appends its box as a placed box at the
    // floor level. A branch without a box of a plane-set element is left alone.
    void assignFrom(const IPackArea2d& other) override;
    uint32_t maxChink() const override { return maxChink_; }
    uint32_t maxBreak() const override { return maxBreak_; }
    bool accepts(const ZEFA::Ptr<IItem2d>& element, const PackAlgParam& opts) const override;
    void holdAcceptance(bool hold, const PackAlgParam& opts) override {
        acceptanceHeld_ = hold;
        heldOpts_ = hold ? opts : PackAlgParam();
        heldPress_.reset();
        heldLevel_.reset();
        heldContour_.reset();
    }
    double allowedPress(const PackAlgParam& opts) const override;
    // Snapshots share the placed boxes. Targets and sources other than planes are left alone.
    void saveState(ZEFA::Ptr<ZEFA::Root>& target) const override;
    bool sameState(const ZEFA::Ptr<ZEFA::Root>& other) const override;
    void restoreState(const ZEFA::Ptr<ZEFA::Root>& source) override;

    // PackArea2dImpl
    // Builds the contours again and cuts the placed boxes out of them, a layer across the width of a
    // roofed car reaching above its wall top cut first to the band of the arch its boxes stand in, else
    // the whole plane; false when the boxes do not stand as a loading leaves them.
    bool refresh() override;
    // A break is levelled only inside the floor as it was built.
    bool acceptFill(const ZEFA::Ptr<IBoxPos2d>& box) override;
    bool placesOwnWay() const override;
    // On a bottom plane, the tops of its boxes carry the boxes placed here.
    const Footing& footing() const override;
    // The footprints of the pieces the loading keeps clear of whose tops reach this plane's level.
    std::vector<FloorRect> keptClear() const override;
    // The pieces the loading keeps clear of; a plane stood on this one or continuing it keeps clear of
    // them too. Neither stored nor rebuilt: a loading that continues the plane gives them anew.
    void keepClear(const ClearBoxes& boxes) { clear_ = boxes; }
    const ClearBoxes& clearBoxes() const { return clear_; }
    // What the tops of this plane's boxes offer the boxes of a plane on it, with the switches of `opts`.
    const Footing& topsWith(const PackAlgParam& opts) const;
    // The other planes of the loading: the stacks beside this plane's own also stand over the boxes
    // below it, and a fragile item's box there counts the layers of its kind in all of them. Not
    // stored: the loading hands them over for each area it fills.
    void standBeside(std::vector<ZEFA::Ptr<IPlane>> planes);
    // The boxes of the item below this plane, each with the layers of the item it has, itself and those
    // over it in every plane of the loading counted once per height (a loaded pallet's by the pieces of
    // its load, where it puts them); none with no planes beside.
    struct KindLayersBelow {
        FloorRect base;
        int32_t layers = 0;
    };
    const std::vector<KindLayersBelow>& kindLayersBelow(const ZEFA::Ptr<IItem>& item) const;
    // A fragile item's box placed over [lo, hi) puts no box of its kind below under more layers of it
    // than the item's fragility allows, counted over the planes beside (the options of the hold).
    bool keepsKindLayers(const RingPoint& lo, const RingPoint& hi,
                         const PlaneSet3dElement* standing) const override;

    // Empties the element list.
    void clearElements() { ElementList::clear(); }
    void dispose() override { clearElements(); }
    // Boxes and referenced planes and box go through the map, so shared objects stay shared.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The side of the box's floor where a floor plane in it starts (lower) or ends; empty for a box
    // whose direction names no side.
    static Polyline2d floorSide(const IBox& box, bool lower);
    // Builds both contours and the base contour.
    bool build();
    bool buildLowerContour();
    bool buildUpperContour();

    // The stored references; a setter refuses an object of the wrong kind, and a plane that would make
    // this one stand on or continue itself, and keeps its field.
    ZEFA::Ptr<ZEFA::Root> bottomPlaneAsRoot() const { return ZEFA::Ptr<ZEFA::Root>(bottom_.get()); }
    bool setBottomPlaneFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> borderPlaneAsRoot() const { return ZEFA::Ptr<ZEFA::Root>(border_.get()); }
    bool setBorderPlaneFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> vehicleAsRoot() const { return ZEFA::Ptr<ZEFA::Root>(box_.get()); }
    bool setVehicleFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA_STORAGE(PlaneImpl, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, bottom_plane, bottomPlaneAsRoot, setBottomPlaneFromRoot)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, border_plane, borderPlaneAsRoot, setBorderPlaneFromRoot)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, vehicle, vehicleAsRoot, setVehicleFromRoot)
    ZEFA_LIST(ElementList, element_list, *self)
    ZEFA_ATTR(uint32_t, max_chink, maxChink_)
    ZEFA_ATTR(uint32_t, max_break, maxBreak_)
    ZEFA_STORAGE_END

private:
    // What the arch of a roofed car leaves a layer: all of the plane, a band of the width, nothing.
    enum class ArchCut { none, band, closed };
    // The cut for a layer up to `layerTop`; the band's sides in y0 and y1.
    ArchCut archBand(int32_t layerTop, int32_t& y0, int32_t& y1) const;
    // Cuts the contours to the band between y0 and y1; false without contours.
    bool cutToBand(int32_t y0, int32_t y1);
    // The sides of a band of the width.
    struct Band {
        int32_t y0, y1;
    };
    // Across the width, the band the arch gives a layer as tall as the plane's boxes; none when the
    // layer stays below the wall top.
    std::optional<Band> layerBand() const;
    // Across the width, the band on whose edge the box stands (a layer taller than its boxes gets a
    // narrower one), when the arch gives such a band to a layer at least as tall as the box.
    std::optional<Band> edgeBand(const BoxPos3dImpl& placed) const;
    // Builds the contours, cuts them to the band, if any, and cuts the boxes out; false at the first
    // failure, with the box that failed (none when the contours failed).
    bool cutPlaced(const std::optional<Band>& band, const BoxPos3dImpl*& failed);
    const ElementList& placed() const { return *this; }
    ElementList& placed() { return *this; }
    // Copies the plane's own part (boxes, base contour, references) from another plane.
    void takePlanePart(const PlaneImpl& from);
    // allowedPress and minPackLevel, kept while acceptance is held.
    double acceptedPress(const PackAlgParam& opts) const;
    uint32_t acceptedPackLevel(const PackAlgParam& opts) const;

    Polyline2d baseContour_;
    // Across the width, the parts of the start beyond the band on the side the plane fills towards: the
    // cut to the band frees them, but a plane continuing this one finds them taken.
    std::vector<FloorRect> beyondBand_;
    ZEFA::Ptr<IPlane> bottom_;
    ZEFA::Ptr<IPlane> border_;
    ZEFA::Ptr<IBox> box_;
    ClearBoxes clear_;
    // The floor plane laid from the box's other end that closes this floor plane; not stored: read back,
    // the plane ends at its box's far side, and a loading that continues it faces that plane anew.
    ZEFA::Ptr<IPlane> facing_;
    // The tops last worked out, and the box count, last box, bottom plane and switches (bit 0 fragility
    // off, bit 1 load limits off) they were worked out for.
    mutable Footing tops_;
    mutable uint32_t topsCount_ = 0;
    mutable const IBoxPos3d* topsLast_ = nullptr;
    mutable const IPlane* topsBottom_ = nullptr;
    mutable int8_t topsSwitches_ = 0;
    // The planes beside (standBeside) and kindLayersBelow by the item's serial.
    std::vector<ZEFA::Ptr<IPlane>> beside_;
    mutable std::map<uint64_t, std::vector<KindLayersBelow>> layersOver_;
    // What acceptedPress, acceptedPackLevel and accepts' contour measure keep.
    bool acceptanceHeld_ = false;
    // The options of the hold; outside one, none (the items' own values).
    PackAlgParam heldOpts_;
    mutable std::optional<double> heldPress_;
    mutable std::optional<uint32_t> heldLevel_;
    // Nothing is placed on a held area: its contours stay as they are.
    mutable std::optional<long double> heldContour_;
};

} // namespace ZEFA::KBX
