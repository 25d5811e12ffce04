#include "engine/model/planes/PlaneImpl.h"

#include "engine/model/boxes/CloneList.h"
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/planes/BoxContour.h"
#include "engine/model/planes/PlaneSet3dElement.h"
#include "engine/model/results/LoadTop.h"
#include "engine/model/results/PalletItem.h"

#include <algorithm>
#include <set>
#include <typeinfo>
#include <vector>

namespace ZEFA::KBX {

namespace {

// The value asked, or while held the one kept from the first time it was asked.
template <class T, class Ask> T heldOrAsked(bool held, std::optional<T>& kept, Ask ask) {
    if (!held)
        return ask();
    if (!kept)
        kept = ask();
    return *kept;
}

// Whether `target` can be reached from `from` through bottom and border planes.
bool planeReaches(const ZEFA::Ptr<IPlane>& from, const IPlane* target) {
    std::set<const IPlane*> seen;
    std::vector<ZEFA::Ptr<IPlane>> open{from};
    while (!open.empty()) {
        const ZEFA::Ptr<IPlane> plane = open.back();
        open.pop_back();
        if (!plane || !seen.insert(plane.get()).second)
            continue;
        if (plane.get() == target)
            return true;
        open.push_back(plane->bottomPlane());
        open.push_back(plane->borderPlane());
    }
    return false;
}

// Whether `given`, laid the same way as the own box of a plane whose boxes stand on its floor side (its
// lower contour, which a plan read back builds from the box it holds), moves that side.
bool movesFloorSide(const IBox& own, const IBox& given) {
    return given.dir() == own.dir() && PlaneImpl::floorSide(given, true) != PlaneImpl::floorSide(own, true);
}

} // namespace

PlaneImpl::PlaneImpl() : PackArea2dImpl(-1.0) {}

PlaneImpl::PlaneImpl(const ZEFA::Ptr<IBox>& box, const double& freeMass, const ZEFA::Ptr<IPlane>& border,
                     const ZEFA::Ptr<IPlane>& facing)
    : PackArea2dImpl(freeMass), border_(border), box_(box), facing_(facing) {
    if (const auto* before = ZEFA::fastCast<const PlaneImpl>(border.get()))
        clear_ = before->clear_;
    const ZEFA::Ptr<IBox> space = this->box();
    direction_ = space ? static_cast<uint16_t>(space->dir() & 0x7FFF) : 0;
    build();
    PackArea2dImpl::refresh();
}

PlaneImpl::PlaneImpl(const ZEFA::Ptr<IPlane>& bottom, const double& freeMass, const ZEFA::Ptr<IPlane>& border)
    : PackArea2dImpl(freeMass), bottom_(bottom), border_(border) {
    if (const auto* below = ZEFA::fastCast<const PlaneImpl>(bottom.get()))
        clear_ = below->clear_;
    direction_ = bottom ? bottom->direction() : 0;
    build();
    PackArea2dImpl::refresh();
}

double PlaneImpl::coveredArea() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed())
        if (p && p->item())
            sum += static_cast<double>(p->extent(0)) * static_cast<double>(p->extent(1));
    return sum;
}

// The far side of the given box closes the front of the placed boxes; it is walked the way the plane's
// upper contour runs, so that the region keeps the free floor on its right.
double PlaneImpl::depthLeft(const ZEFA::Ptr<IBox>& other) const {
    const Polyline2d& front = currentContour();
    if (!box_ || !other || (other->corner(0) == box_->corner(0) && other->corner(3) == box_->corner(3)))
        return ringArea(front, upper_);
    uint8_t first = 0, second = 0;
    switch (box_->dir()) {
    case 0:
        first = 3, second = 1;
        break;
    case 1:
        first = 2, second = 3;
        break;
    case 0x8000:
        first = 0, second = 2;
        break;
    case 0x8001:
        first = 1, second = 0;
        break;
    default:
        return ringArea(front, upper_);
    }
    const Point3l p = other->corner(first), q = other->corner(second);
    return chordArea(front, Point2l(p[0], p[1]), Point2l(q[0], q[1]));
}

uint32_t PlaneImpl::height() const {
    uint32_t result = 0;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed())
        if (p && p->extent(2) > result)
            result = p->extent(2);
    return result;
}

uint32_t PlaneImpl::freeHeight() const {
    const uint32_t available = availableHeight(), own = height();
    return available > own ? available - own : 0;
}

// Worked out on each question, with the items' limits as they stand now; one top that takes any pressure
// answers at once.
double PlaneImpl::remainingPress(const PackAlgParam& opts) const {
    if (placed().empty())
        return -1.0;
    static const Footing none;
    const auto* bottom = ZEFA::fastCast<const PlaneImpl>(bottom_.get());
    const Footing& below = bottom ? bottom->topsWith(opts) : none;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed())
        if (p && below.takesAnyOn(*p, opts))
            return -1.0;
    return Footing(*this, opts, &below).mostPressure();
}

ZEFA::Ptr<IBox> PlaneImpl::box() const {
    if (box_)
        return box_;
    if (bottom_)
        return bottom_->box();
    if (border_)
        return border_->box();
    return nullptr;
}

bool PlaneImpl::setBottom(const ZEFA::Ptr<IBox>& box) {
    if (!box_)
        return false;
    // Boxes laid from the own box's floor side keep it: the lower contour stays where they stand.
    if (box && !border_ && !bottom_ && !placed().empty() && movesFloorSide(*box_, *box))
        return false;
    box_ = box;
    return buildUpperContour();
}

double PlaneImpl::meanFillRatio() const {
    double weighted = 0.0, count = 0.0;
    for (const auto& [item, n] : itemQMap()) {
        if (!item)
            continue;
        weighted += item->fillRatio() * static_cast<double>(n);
        count += static_cast<double>(n);
    }
    return count == 0.0 ? 0.0 : weighted / count;
}

int32_t PlaneImpl::stackCount(const ZEFA::Ptr<IItem>& item) const {
    int32_t result = 0;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed()) {
        if (!p)
            continue;
        const int32_t n = p->stackCount(item);
        if (n > result)
            result = n;
    }
    if (bottom_)
        result += bottom_->stackCount(item);
    return result;
}

void PlaneImpl::standBeside(std::vector<ZEFA::Ptr<IPlane>> planes) {
    beside_ = std::move(planes);
    layersOver_.clear();
}

namespace {

// A box of the item's kind: its footprint, bottom and top, and its layers of the item, spread evenly
// over its height.
struct KindLayers {
    FloorRect base;
    int32_t bottom, top;
    int32_t layers;
    int32_t height(int32_t k) const {
        return bottom + static_cast<int32_t>(int64_t(top - bottom) * k / layers);
    }
};

// The pieces of the item's kind in a loaded pallet's load, where the pallet puts them (those of the
// pallets it carries too); false, with none added, where its load cannot be laid out.
bool addPalletKindLayers(const PalletItem& pallet, const BoxPos3dImpl& placed, const ZEFA::Ptr<IItem>& item,
                         std::vector<KindLayers>& out) {
    if (placed.stackCount(item) <= 0)
        return true;
    std::vector<PalletItem::LoadPiece> load;
    if (!pallet.addLoadPieces(placed, load, LoadTop::maxFaces))
        return false;
    for (const PalletItem::LoadPiece& piece : load) {
        const auto* box = ZEFA::fastCast<const IBoxPos3d>(piece.box.get());
        const ZEFA::Ptr<IItem> own = box ? box->item() : ZEFA::Ptr<IItem>();
        if (!own || own->palletItem())
            continue;
        const int32_t layers = box->stackCount(item);
        if (layers > 0)
            out.push_back(
                {FloorRect{RingPoint{piece.lo[0], piece.lo[1]}, RingPoint{piece.hi[0], piece.hi[1]}},
                 piece.lo[2], piece.hi[2], layers});
    }
    return true;
}

void addKindLayers(const PlaneImpl& plane, const ZEFA::Ptr<IItem>& item, std::vector<KindLayers>& out) {
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : static_cast<const PlaneImpl::ElementList&>(plane)) {
        if (!p)
            continue;
        const ZEFA::Ptr<IItem> own = p->item();
        if (!own)
            continue;
        // A loaded pallet whose load cannot be laid out counts as a box: its footprint with its count.
        if (const PalletItem* pallet = own->palletItem();
            pallet && addPalletKindLayers(*pallet, *p, item, out))
            continue;
        const int32_t n = p->stackCount(item);
        const Point3l lo = p->pos(), hi = p->farCorner();
        if (n > 0)
            out.push_back({FloorRect{RingPoint{lo[0], lo[1]}, RingPoint{hi[0], hi[1]}}, lo[2], hi[2], n});
    }
}

} // namespace

const std::vector<PlaneImpl::KindLayersBelow>&
PlaneImpl::kindLayersBelow(const ZEFA::Ptr<IItem>& item) const {
    static const std::vector<KindLayersBelow> none;
    if (beside_.empty() || !bottom_ || !item)
        return none;
    const auto known = layersOver_.find(item->serial());
    if (known != layersOver_.end())
        return known->second;
    std::vector<KindLayers> below, all;
    std::set<const IPlane*> chain;
    for (ZEFA::Ptr<IPlane> p = bottom_; p && chain.insert(p.get()).second; p = p->bottomPlane())
        if (const auto* plane = ZEFA::fastCast<const PlaneImpl>(p.get()))
            addKindLayers(*plane, item, below);
    all = below;
    for (const ZEFA::Ptr<IPlane>& p : beside_)
        if (p && p.get() != this && !chain.count(p.get()))
            if (const auto* plane = ZEFA::fastCast<const PlaneImpl>(p.get()))
                addKindLayers(*plane, item, all);
    std::vector<KindLayersBelow> counted;
    for (const KindLayers& b : below) {
        std::set<int32_t> heights;
        for (int32_t k = 0; k < b.layers; ++k)
            heights.insert(b.height(k));
        for (const KindLayers& u : all)
            if (u.bottom >= b.top && meets(b.base, u.base.lo, u.base.hi))
                for (int32_t k = 0; k < u.layers; ++k)
                    heights.insert(u.height(k));
        counted.push_back({b.base, static_cast<int32_t>(heights.size())});
    }
    return layersOver_.emplace(item->serial(), std::move(counted)).first->second;
}

bool PlaneImpl::keepsKindLayers(const RingPoint& lo, const RingPoint& hi,
                                const PlaneSet3dElement* standing) const {
    if (beside_.empty() || !standing || !standing->item_value)
        return true;
    const IItem3d& placed = *standing->item_value;
    const uint16_t vertical = standing->vertical();
    for (const ZEFA::Ptr<IItem>& entry : standing->stackedItems().items) {
        const uint32_t cap = placed.fragilityOf(entry, vertical, heldOpts_);
        if (cap == 0)
            continue;
        const int64_t adds = placed.countAlong(entry, vertical);
        for (const KindLayersBelow& b : kindLayersBelow(entry))
            if (b.layers + adds > cap && meets(b.base, lo, hi))
                return false;
    }
    return true;
}

uint32_t PlaneImpl::availableHeight() const {
    if (bottom_)
        return bottom_->freeHeight();
    return box_ ? box_->size(2) : 0;
}

int32_t PlaneImpl::baseLevel() const {
    if (bottom_)
        return bottom_->topLevel();
    return box_ ? box_->pos()[2] : 0;
}

uint32_t PlaneImpl::minPackLevel(const PackAlgParam& opts) const {
    return bottom_ ? bottom_->maxPackLevel(opts) : 0;
}

int32_t PlaneImpl::freezable() const {
    const ZEFA::Ptr<IBox> space = box();
    return space ? space->freezable() : -1;
}

int32_t PlaneImpl::nearCoord(const uint16_t& axis) const {
    if (axis == 2)
        return baseLevel();
    bool any = false;
    int32_t result = 0;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed()) {
        if (!p)
            continue;
        const int32_t v = p->nearCoord(axis);
        if (!any || v < result)
            result = v;
        any = true;
    }
    return result;
}

int32_t PlaneImpl::farCoord(const uint16_t& axis) const {
    if (axis == 2)
        return topLevel();
    bool any = false;
    int32_t result = 0;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed()) {
        if (!p)
            continue;
        const int32_t v = p->farCoord(axis);
        if (!any || v > result)
            result = v;
        any = true;
    }
    return result;
}

void PlaneImpl::setBottom(const ZEFA::Ptr<IPackedSet>& bottom) {
    if (!bottom)
        setBottom(ZEFA::Ptr<IBox>());
    else if (auto* space = ZEFA::fastCast<IBox>(bottom.get()))
        setBottom(ZEFA::Ptr<IBox>(space));
}

// Rules in order: a plane-set element only; through the vehicle's door; on a bottom plane, room for its
// longest side and its area; the pressure below; the pack level below; a block's own boxes on nothing
// fragile; the fragility of the column.
bool PlaneImpl::accepts(const ZEFA::Ptr<IItem2d>& element, const PackAlgParam& opts) const {
    const PlaneSet3dElement* standing = element ? element->planeSetElement() : nullptr;
    if (!standing || !standing->item_value)
        return false;
    const ZEFA::Ptr<IItem3d>& item = standing->item_value;
    const uint16_t vertical = standing->vertical();

    if (const ZEFA::Ptr<IBox> space = box()) {
        const ZEFA::Ptr<IVehicle> vehicle = space->vehicle();
        if (vehicle && !vehicle->fitsThroughDoor(ZEFA::Ptr<IBox>(item.get())))
            return false;
    }
    const uint32_t side0 = element->size(0), side1 = element->size(1);
    const long double square = element->square();
    if (bottom_) {
        if (diameter() < (side0 > side1 ? side0 : side1))
            return false;
        if (heldOrAsked(acceptanceHeld_, heldContour_, [&] { return contourMeasure(); }) < square)
            return false;
    }
    const double press = acceptedPress(opts);
    if (square > 0 && press != -1.0 && press < static_cast<double>(element->mass() / square))
        return false;
    if (element->packLevel(opts) < acceptedPackLevel(opts))
        return false;

    // A block whose own boxes stand on what carries nothing, whatever its parts answer together.
    if (!standing->stacksSoundly(opts) || !standing->keepsOwnLimits(opts))
        return false;
    // The items of the loads of the loaded pallets it holds count as its own, where they limit.
    // A block of two items answers for its least fragile part: each of its kinds is asked on its own.
    const PlaneSet3dElement::Stacked& stacked = standing->stackedItems();
    if (!stacked.loads && stacked.items.size() <= 1 && item->fragility(vertical, opts) == 0)
        return true;
    for (const ZEFA::Ptr<IItem>& entry : stacked.items) {
        const uint32_t cap = item->fragilityOf(entry, vertical, opts);
        if (cap == 0)
            continue;
        const uint32_t below = bottom_ ? static_cast<uint32_t>(bottom_->stackCount(entry)) : 0;
        if (cap < below + item->countAlong(entry, vertical))
            return false;
    }
    return true;
}

double PlaneImpl::acceptedPress(const PackAlgParam& opts) const {
    return heldOrAsked(acceptanceHeld_, heldPress_, [&] { return allowedPress(opts); });
}

uint32_t PlaneImpl::acceptedPackLevel(const PackAlgParam& opts) const {
    return heldOrAsked(acceptanceHeld_, heldLevel_, [&] { return minPackLevel(opts); });
}

double PlaneImpl::allowedPress(const PackAlgParam& opts) const {
    return bottom_ ? bottom_->remainingPress(opts) : -1.0;
}

bool PlaneImpl::refresh() {
    if (const ZEFA::Ptr<IBox> space = box())
        direction_ = static_cast<uint16_t>(space->dir() & 0x7FFF);
    // A layer placed in the arch's band: the band of a layer as tall as its boxes, or a narrower one
    // on whose edge a box stands when the layer was taller than its boxes.
    const BoxPos3dImpl* failed = nullptr;
    for (std::optional<Band> band = layerBand(); band;) {
        if (cutPlaced(band, failed))
            return PackArea2dImpl::refresh();
        const std::optional<Band> narrower = failed ? edgeBand(*failed) : std::nullopt;
        band = narrower && narrower->y0 > band->y0 ? narrower : std::nullopt;
    }
    const bool cut = cutPlaced(std::nullopt, failed);
    const bool refreshed = PackArea2dImpl::refresh();
    return cut && refreshed;
}

bool PlaneImpl::cutPlaced(const std::optional<Band>& band, const BoxPos3dImpl*& failed) {
    failed = nullptr;
    if (!build() || (band && !cutToBand(band->y0, band->y1)))
        return false;
    for (const ZEFA::Ptr<BoxPos3dImpl>& p : placed()) {
        if (p && !cutBox(p)) {
            failed = p.get();
            return false;
        }
    }
    return true;
}

bool PlaneImpl::acceptFill(const ZEFA::Ptr<IBoxPos2d>& box) {
    return box && boxInRegion(*box, baseContour_, upper_);
}

bool PlaneImpl::placesOwnWay() const {
    return typeid(*this) == typeid(PlaneImpl);
}

std::vector<FloorRect> PlaneImpl::keptClear() const {
    return clear_ ? clearAtLevel(clear_, baseLevel()) : std::vector<FloorRect>();
}

const Footing& PlaneImpl::footing() const {
    static const Footing none;
    const auto* bottom = ZEFA::fastCast<const PlaneImpl>(bottom_.get());
    return bottom ? bottom->topsWith(heldOpts_) : none;
}

// The layer stays as it is while the one on it is filled: its tops are kept while it holds the same
// boxes on the same plane, asked with the same switches.
const Footing& PlaneImpl::topsWith(const PackAlgParam& opts) const {
    static const Footing none;
    const uint32_t count = static_cast<uint32_t>(placed().size());
    const IBoxPos3d* last = count != 0 ? placed().back().get() : nullptr;
    const int8_t switches = static_cast<int8_t>((switchedOff(opts, swFragility) ? 1 : 0) |
                                                (switchedOff(opts, swItemPress) ? 2 : 0));
    if (!tops_.active() || topsCount_ != count || topsLast_ != last || topsBottom_ != bottom_.get() ||
        topsSwitches_ != switches) {
        const auto* bottom = ZEFA::fastCast<const PlaneImpl>(bottom_.get());
        // Worked out before the fields are set: the planes below keep their own.
        Footing tops(*this, opts, bottom ? &bottom->topsWith(opts) : &none);
        tops_ = std::move(tops);
        topsCount_ = count;
        topsLast_ = last;
        topsBottom_ = bottom_.get();
        topsSwitches_ = switches;
    }
    return tops_;
}

// Hand-written: copies the working area and contour, which are not stored.
ZEFA::Root* PlaneImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = ZEFA::fastCast<PlaneImpl>(target);
    if (!copy)
        copy = new PlaneImpl;
    // Recorded first: planes that refer to each other reach this copy instead of copying it again.
    ZEFA::recordClone(used, this, copy);
    if (copy == this)
        return copy;
    cloneList(placed(), copy->placed(), used);
    copy->baseContour_ = baseContour_;
    copy->beyondBand_ = beyondBand_;
    copy->bottom_ = bottom_ ? ZEFA::Ptr<IPlane>(ZEFA::cloneAs<IPlane>(bottom_.get(), used)) : nullptr;
    copy->border_ = border_ ? ZEFA::Ptr<IPlane>(ZEFA::cloneAs<IPlane>(border_.get(), used)) : nullptr;
    copy->box_ = box_ ? ZEFA::Ptr<IBox>(ZEFA::cloneAs<IBox>(box_.get(), used)) : nullptr;
    copy->facing_ = facing_ ? ZEFA::Ptr<IPlane>(ZEFA::cloneAs<IPlane>(facing_.get(), used)) : nullptr;
    copy->clear_ = clear_;
    copyAreaTo(*copy);
    return copy;
}

bool PlaneImpl::setBottomPlaneFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        bottom_ = nullptr;
        return true;
    }
    const ZEFA::Ptr<IPlane> plane = ZEFA::ptr_cast<IPlane>(ref);
    if (!plane || planeReaches(plane, this))
        return false;
    bottom_ = plane;
    return true;
}

bool PlaneImpl::setBorderPlaneFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        border_ = nullptr;
        return true;
    }
    const ZEFA::Ptr<IPlane> plane = ZEFA::ptr_cast<IPlane>(ref);
    if (!plane || planeReaches(plane, this))
        return false;
    border_ = plane;
    return true;
}

bool PlaneImpl::setVehicleFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        box_ = nullptr;
        return true;
    }
    const ZEFA::Ptr<IBox> space = ZEFA::ptr_cast<IBox>(ref);
    if (!space)
        return false;
    box_ = space;
    return true;
}

ZEFA_STORAGE_DEFINE(PlaneImpl)

} // namespace ZEFA::KBX
