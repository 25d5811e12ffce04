#include "engine/model/planes/Footing.h"

#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/IBlock.h"
#include "engine/model/planes/IPlane.h"
#include "engine/model/planes/PlaneSet3dElement.h"
#include "engine/model/results/LoadTop.h"
#include "engine/model/results/PalletItem.h"

#include <algorithm>

namespace ZEFA::KBX {

namespace {

// The boxes of a block placed by item, crank and position, worked out on a copy of the position so
// that the placed one's own cache of them stays untouched.
BoxPosList footingLeaves(const ZEFA::Ptr<IItem3d>& item, uint16_t crank, const Point3l& at) {
    const ZEFA::Ptr<BoxPos3dImpl> copy(new BoxPos3dImpl(item, crank, at));
    return copy->leaves();
}

void footingRect(std::vector<FloorRect>& rects, const IBoxPos& box) {
    rects.push_back(FloorRect{{box.nearCoord(0), box.nearCoord(1)}, {box.farCoord(0), box.farCoord(1)}});
}

// The boxes of the element's block stood as the element stands in quarter turn `turn`, from its near
// corner; none for an element that is no block.
BoxPosList blockLeaves(const IItem2d& element, uint16_t turn) {
    const auto* standing = element.planeSetElement();
    if (!standing || !standing->item_value || !blockOf(standing->item_value.get()))
        return {};
    return footingLeaves(standing->item_value,
                         Crank3d::orientationCode(standing->z_value, static_cast<uint16_t>(turn & 3)),
                         Point3l(0, 0, 0));
}

// Some piece of the block has a load limit on some face (asked through `opts`).
bool piecesLimited(const IItem& block, const PackAlgParam& opts) {
    ItemQMap pieces;
    block.addToItemQMap(pieces, 1);
    for (const auto& [piece, count] : pieces)
        for (uint16_t face = 0; piece && face < 6; ++face)
            if (piece->pressPerArea(face, opts) >= 0.0)
                return true;
    return false;
}

// Nothing may stand on the box: its item's fragility along the side it stands upright on is 1.
bool carriesNothing(const IBoxPos& box, const PackAlgParam& opts) {
    const auto* placed = ZEFA::fastCast<const IBoxPos3d>(&box);
    const ZEFA::Ptr<IItem> item = placed ? placed->item() : nullptr;
    return item && item->fragility(Crank3d::itemAxis(placed->crank(), 2), opts) == 1;
}

// The box's top carries as its shape says (a loaded pallet's where its load reaches it).
void addTop(std::vector<FloorRect>& tops, std::vector<FloorRect>& bare, const IBoxPos3d& box,
            const PackAlgParam& opts) {
    const TopShape shape = topShapeOf(box);
    if (shape == TopShape::pallet) {
        std::vector<TopFace> faces;
        addTopOf(box, faces);
        for (const TopFace& f : faces)
            tops.push_back(FloorRect{{f.lo[0], f.lo[1]}, {f.hi[0], f.hi[1]}, f.disc});
    } else if (shape != TopShape::none) {
        footingRect(tops, box);
        tops.back().disc = shape == TopShape::disc;
    }
    if (carriesNothing(box, opts))
        footingRect(bare, box);
}

LoadRect loadRectOf(const FloorRect& r) {
    return LoadRect{{r.lo.x, r.lo.y}, {r.hi.x, r.hi.y}, r.disc};
}

// Area shared by the base and the top (either of them a disc).
long double sharedArea(const FloorRect& base, const FloorRect& top) {
    const int64_t dx = static_cast<int64_t>(std::min(base.hi.x, top.hi.x)) - std::max(base.lo.x, top.lo.x);
    const int64_t dy = static_cast<int64_t>(std::min(base.hi.y, top.hi.y)) - std::max(base.lo.y, top.lo.y);
    if (dx <= 0 || dy <= 0)
        return 0.0L;
    if (!base.disc && !top.disc)
        return static_cast<long double>(dx) * static_cast<long double>(dy);
    return sharedArea(loadRectOf(base), loadRectOf(top));
}

// The rectangle of the box's base, or its disc for a round item standing upright.
FloorRect baseOf(const IBoxPos3d& box) {
    return FloorRect{{box.nearCoord(0), box.nearCoord(1)},
                     {box.farCoord(0), box.farCoord(1)},
                     topShapeOf(box) == TopShape::disc};
}

// A box of a block stood as its element stands, or a box of the load of a loaded pallet in the block,
// and the block's box it belongs to (its own index for a box of the block).
struct StackedBox {
    ZEFA::Ptr<IBoxPos> box;
    const IItem* item;
    // The loaded pallet the box is, or null.
    const PalletItem* pallet;
    int32_t lo[3];
    int32_t hi[3];
    uint32_t fragility;
    size_t owner;
    double mass;
    // What its top bears, kg per mm² (-1.0 no limit).
    double topLimit;
    // The placed box; its top holds only in part (a loaded pallet's or a round item's); a round item
    // standing upright.
    const IBoxPos3d* placed = nullptr;
    bool partTop = false;
    bool round = false;
};

// The loads of the loaded pallets of one block are walked as far as a loaded pallet's top is.
constexpr size_t loadBound = LoadTop::maxFaces;

bool overlapsAcross(const StackedBox& a, const StackedBox& b) {
    for (uint16_t k = 0; k < 2; ++k)
        if (a.hi[k] <= b.lo[k] || b.hi[k] <= a.lo[k])
            return false;
    return true;
}

// The box with its item's values, each asked once; no item for a box without one.
StackedBox stackedBox(const ZEFA::Ptr<IBoxPos>& box, const IBoxPos3d* placed, const int32_t lo[3],
                      const int32_t hi[3], size_t owner, const PackAlgParam& opts) {
    const ZEFA::Ptr<IItem> item = placed ? placed->item() : nullptr;
    StackedBox b{box, item.get(), nullptr, {lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}, 0, owner, 0.0, -1.0};
    b.placed = placed;
    if (item) {
        b.pallet = item->palletItem();
        b.fragility = item->fragility(Crank3d::itemAxis(placed->crank(), 2), opts);
        b.mass = item->mass();
        b.topLimit = item->pressPerArea(Crank3d::topFace(placed->crank()), opts);
        const TopShape shape = topShapeOf(item.get(), placed->crank());
        b.partTop = shape != TopShape::whole;
        b.round = shape == TopShape::disc;
    }
    return b;
}

// Adds the block's box and, for a loaded pallet, the boxes of its load; false past the bound.
bool addStacked(std::vector<StackedBox>& boxes, const ZEFA::Ptr<IBoxPos>& leaf, size_t owner,
                const PackAlgParam& opts) {
    const auto* placed = ZEFA::fastCast<const IBoxPos3d>(leaf.get());
    if (!placed)
        return true;
    const int32_t lo[3] = {placed->nearCoord(0), placed->nearCoord(1), placed->nearCoord(2)};
    const int32_t hi[3] = {placed->farCoord(0), placed->farCoord(1), placed->farCoord(2)};
    const StackedBox box = stackedBox(leaf, placed, lo, hi, owner, opts);
    if (!box.item)
        return true;
    boxes.push_back(box);
    if (!box.pallet)
        return true;
    std::vector<PalletItem::LoadPiece> load;
    if (!box.pallet->addLoadPieces(*placed, load, loadBound))
        return false;
    for (const PalletItem::LoadPiece& piece : load)
        boxes.push_back(stackedBox(piece.box, ZEFA::fastCast<const IBoxPos3d>(piece.box.get()), piece.lo,
                                   piece.hi, owner, opts));
    return true;
}

// Every box of the block standing on a loaded pallet or a round item of the block rests on at least half
// its base where the tops of what it stands on carry: the pallet's only where its load reaches its top, a
// round item's over its lid, one lying on its side nowhere.
bool restsOnLoads(const std::vector<StackedBox>& boxes) {
    for (size_t u = 0; u < boxes.size(); ++u) {
        const StackedBox& upper = boxes[u];
        if (upper.owner != u)
            continue;
        const auto under = [&](size_t l) {
            const StackedBox& lower = boxes[l];
            return lower.owner == l && lower.hi[2] == upper.lo[2] && overlapsAcross(upper, lower);
        };
        bool onPart = false;
        for (size_t l = 0; l < boxes.size() && !onPart; ++l)
            onPart = under(l) && boxes[l].partTop;
        if (!onPart)
            continue;
        std::vector<FloorRect> tops, bare;
        for (size_t l = 0; l < boxes.size(); ++l)
            if (under(l))
                addTop(tops, bare, *boxes[l].placed, PackAlgParam());
        const FloorRect base{{upper.lo[0], upper.lo[1]}, {upper.hi[0], upper.hi[1]}, upper.round};
        long double carried = 0.0L;
        for (const FloorRect& r : tops)
            carried += sharedArea(base, r);
        if (2.0L * carried < static_cast<long double>(faceArea(loadRectOf(base))))
            return false;
    }
    return true;
}

// Every loaded pallet of the block bears what the block stacks on it, each box above pressing its mass
// straight down, shared by the part of its base over the pallet.
bool palletsBearTheirLoads(const std::vector<StackedBox>& boxes) {
    const auto area = [](const StackedBox& b) {
        return static_cast<double>(b.hi[0] - b.lo[0]) * static_cast<double>(b.hi[1] - b.lo[1]);
    };
    for (size_t l = 0; l < boxes.size(); ++l) {
        const StackedBox& lower = boxes[l];
        if (lower.owner != l || !lower.pallet || lower.topLimit < 0.0)
            continue;
        double pressed = 0.0;
        for (size_t u = 0; u < boxes.size(); ++u) {
            const StackedBox& upper = boxes[u];
            if (upper.owner != u || upper.lo[2] < lower.hi[2] || !overlapsAcross(upper, lower) ||
                area(upper) <= 0.0)
                continue;
            const double dx = std::min(upper.hi[0], lower.hi[0]) - std::max(upper.lo[0], lower.lo[0]);
            const double dy = std::min(upper.hi[1], lower.hi[1]) - std::max(upper.lo[1], lower.lo[1]);
            pressed += upper.mass * dx * dy / area(upper);
        }
        if (pressed > lower.topLimit * area(lower) * (1.0 + 1e-9) + 1e-6)
            return false;
    }
    return true;
}

// No box carries anything of another box of the block when its item carries nothing, nor more boxes
// of its own item than its fragility allows. A box of a pallet's load is judged only where the block
// stacks something over it: its own load was packed by these rules.
bool keepsFragility(const std::vector<StackedBox>& boxes) {
    for (const StackedBox& lower : boxes) {
        if (lower.fragility == 0)
            continue;
        uint32_t sameAbove = 0;
        bool stacked = false;
        for (const StackedBox& upper : boxes) {
            if (&upper == &lower || upper.lo[2] < lower.hi[2] || !overlapsAcross(upper, lower))
                continue;
            stacked = stacked || upper.owner != lower.owner;
            if (lower.item && lower.item->isSameKind(upper.item))
                ++sameAbove;
        }
        if (stacked && (lower.fragility == 1 || sameAbove >= lower.fragility))
            return false;
    }
    return true;
}

// A block of these parts stacks soundly however it lays them: none is a loaded pallet or a round item,
// none limits what stands on it along any axis (fragility asked through `opts`). False for no parts.
bool stacksAnyhow(const std::vector<ZEFA::Ptr<IItem>>& parts, const PackAlgParam& opts) {
    for (const ZEFA::Ptr<IItem>& part : parts) {
        if (!part || part->palletItem() || part->kind() == kindCylinder)
            return false;
        for (uint16_t axis = 0; axis < 3; ++axis)
            if (part->fragility(axis, opts) != 0)
                return false;
    }
    return !parts.empty();
}

} // namespace

Footing::Footing(const IPlane& bottom, const PackAlgParam& opts, const Footing* below) : active_(true) {
    // What stands on the layer stands at its highest top: a shorter box the layer holds (under the
    // overfall allowance) holds nothing, and neither does a box of a block below the block's top.
    bool any = false;
    int32_t level = 0;
    for (const ZEFA::Ptr<IBoxPos3d>& pos : bottom)
        if (pos && pos->item() && (!any || pos->farCoord(2) > level)) {
            level = pos->farCoord(2);
            any = true;
        }
    for (const ZEFA::Ptr<IBoxPos3d>& pos : bottom) {
        if (!pos || !pos->item() || pos->farCoord(2) != level)
            continue;
        const ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(pos->item());
        BoxPosList leaves;
        std::vector<const IBoxPos3d*> boxes;
        if (!item || !blockOf(item.get())) {
            boxes.push_back(pos.get());
        } else {
            leaves = footingLeaves(item, pos->crank(),
                                   Point3l(pos->nearCoord(0), pos->nearCoord(1), pos->nearCoord(2)));
            for (const ZEFA::Ptr<IBoxPos>& leaf : leaves)
                if (const auto* box = ZEFA::fastCast<const IBoxPos3d>(leaf.get()))
                    boxes.push_back(box);
        }
        const double pressure = pressureOnTop(boxes, below, opts);
        // The boxes at the top of one block do not overlap, nor do the blocks of one layer.
        for (const IBoxPos3d* box : boxes)
            if (box->farCoord(2) == level)
                addTop(tops_, bare_, *box, opts);
        pressures_.resize(tops_.size(), pressure);
        bounded_ = bounded_ || (pressure >= 0.0 && !tops_.empty());
    }
    sortByNearX();
}

// The tops with their pressures, and the bare tops, ordered by near x, so that a base looks only at
// those within the widest one's reach.
void Footing::sortByNearX() {
    std::vector<size_t> order(tops_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return tops_[a].lo.x < tops_[b].lo.x; });
    std::vector<FloorRect> tops;
    std::vector<double> pressures;
    for (const size_t i : order) {
        tops.push_back(tops_[i]);
        pressures.push_back(pressures_[i]);
    }
    tops_ = std::move(tops);
    pressures_ = std::move(pressures);
    std::stable_sort(bare_.begin(), bare_.end(),
                     [](const FloorRect& a, const FloorRect& b) { return a.lo.x < b.lo.x; });
    topsWidest_ = widest(tops_);
    bareWidest_ = widest(bare_);
}

int64_t Footing::widest(const std::vector<FloorRect>& rects) {
    int64_t most = 0;
    for (const FloorRect& r : rects)
        most = std::max(most, static_cast<int64_t>(r.hi.x) - r.lo.x);
    return most;
}

std::pair<size_t, size_t> Footing::reach(const std::vector<FloorRect>& rects, int64_t widest,
                                         const RingPoint& lo, const RingPoint& hi) {
    // A rectangle no wider than `widest` reaching past lo.x starts after lo.x - widest.
    const auto first = std::upper_bound(rects.begin(), rects.end(), static_cast<int64_t>(lo.x) - widest,
                                        [](int64_t x, const FloorRect& r) { return x < r.lo.x; });
    const auto last =
        std::lower_bound(first, rects.end(), hi.x, [](const FloorRect& r, int32_t x) { return r.lo.x < x; });
    return {static_cast<size_t>(first - rects.begin()), static_cast<size_t>(last - rects.begin())};
}

double Footing::pressureOnTop(const std::vector<const IBoxPos3d*>& leaves, const Footing* below,
                              const PackAlgParam& opts) {
    const bool held = below && below->bounded_;
    if (!held && std::none_of(leaves.begin(), leaves.end(),
                              [&](const IBoxPos3d* leaf) { return leaf->topPressure(opts) >= 0.0L; }))
        return -1.0;
    std::vector<LoadBox> boxes;
    std::vector<double> bears;
    std::vector<bool> atTop;
    int32_t base = 0, top = 0;
    for (size_t i = 0; i < leaves.size(); ++i) {
        base = i == 0 ? leaves[i]->nearCoord(2) : std::min(base, leaves[i]->nearCoord(2));
        top = i == 0 ? leaves[i]->farCoord(2) : std::max(top, leaves[i]->farCoord(2));
    }
    for (const IBoxPos3d* leaf : leaves) {
        boxes.push_back(loadBoxOf(*leaf));
        LoadBox& b = boxes.back();
        bears.push_back(bearsOf(*leaf, b, opts));
        atTop.push_back(leaf->farCoord(2) == top);
        if (held && leaf->nearCoord(2) == base) {
            const FloorRect footprint{{leaf->nearCoord(0), leaf->nearCoord(1)},
                                      {leaf->farCoord(0), leaf->farCoord(1)},
                                      b.roundBase};
            b.heldOutside = static_cast<double>(below->carriedArea(footprint));
            b.outsidePressure = below->leastPressure(footprint);
        }
    }
    return pressureLeft(boxes, bears, atTop);
}

bool Footing::takesAnyOn(const IBoxPos3d& box, const PackAlgParam& opts) const {
    if (bounded_)
        return false;
    const ZEFA::Ptr<IItem> item = box.item();
    if (!item || !blockOf(item.get()))
        return box.topPressure(opts) < 0.0L;
    return !piecesLimited(*item, opts);
}

double Footing::mostPressure() const {
    if (!bounded_ || pressures_.empty())
        return -1.0;
    double most = 0.0;
    for (const double p : pressures_) {
        if (p < 0.0)
            return -1.0;
        most = std::max(most, p);
    }
    return most;
}

double Footing::leastPressure(const FloorRect& base) const {
    double least = -1.0;
    const auto [first, last] = reach(tops_, topsWidest_, base.lo, base.hi);
    for (size_t i = first; i < last; ++i)
        if (pressures_[i] >= 0.0 && sharedArea(base, tops_[i]) > 0.0L)
            least = least < 0.0 ? pressures_[i] : std::min(least, pressures_[i]);
    return least;
}

bool Footing::bears(const FloorRect& base, double load) const {
    if (!bounded_)
        return true;
    return withinPressure(load, static_cast<double>(carriedArea(base)), leastPressure(base));
}

long double Footing::carriedArea(const RingPoint& lo, const RingPoint& hi) const {
    return carriedArea(FloorRect{lo, hi});
}

long double Footing::carriedArea(const FloorRect& base) const {
    long double sum = 0.0L;
    const auto [first, last] = reach(tops_, topsWidest_, base.lo, base.hi);
    for (size_t i = first; i < last; ++i)
        sum += sharedArea(base, tops_[i]);
    return sum;
}

bool Footing::carries(const RingPoint& lo, const RingPoint& hi) const {
    return carries(FloorRect{lo, hi});
}

bool Footing::carries(const FloorRect& base) const {
    if (!active_)
        return true;
    if (static_cast<int64_t>(base.hi.x) <= base.lo.x || static_cast<int64_t>(base.hi.y) <= base.lo.y)
        return true;
    const auto [first, last] = reach(bare_, bareWidest_, base.lo, base.hi);
    for (size_t i = first; i < last; ++i)
        if (sharedArea(base, bare_[i]) > 0.0L)
            return false;
    return 2.0L * carriedArea(base) >= static_cast<long double>(faceArea(loadRectOf(base)));
}

bool Footing::carries(const RingPoint& lo, const RingPoint& hi, const std::vector<FloorRect>& parts,
                      const PlaneSet3dElement* element, uint16_t turn, double mass) const {
    if (!active_)
        return true;
    if (parts.empty())
        return carries(FloorRect{lo, hi}) && bears(FloorRect{lo, hi}, mass);
    static const std::vector<double> none;
    const std::vector<double>& loads = bounded_ && element ? element->baseLoads(turn) : none;
    for (size_t i = 0; i < parts.size(); ++i) {
        const FloorRect& part = parts[i];
        const FloorRect at{
            {lo.x + part.lo.x, lo.y + part.lo.y}, {lo.x + part.hi.x, lo.y + part.hi.y}, part.disc};
        if (!carries(at) || !bears(at, i < loads.size() ? loads[i] : mass))
            return false;
    }
    return true;
}

std::vector<FloorRect> Footing::baseParts(const IItem2d& element, uint16_t turn, std::vector<double>* loads) {
    std::vector<FloorRect> parts;
    // A round item standing upright rests on its disc.
    const auto* standing = element.planeSetElement();
    if (standing && standing->item_value && !blockOf(standing->item_value.get()) &&
        topShapeOf(standing->item_value.get(),
                   Crank3d::orientationCode(standing->z_value, static_cast<uint16_t>(turn & 3))) ==
            TopShape::disc) {
        parts.push_back(FloorRect{{0, 0},
                                  {static_cast<int32_t>(element.size(turn & 1)),
                                   static_cast<int32_t>(element.size((turn + 1) & 1))},
                                  true});
        if (loads)
            loads->push_back(element.mass());
        return parts;
    }
    const BoxPosList leaves = blockLeaves(element, turn);
    bool any = false;
    int32_t bottom = 0;
    for (const ZEFA::Ptr<IBoxPos>& leaf : leaves)
        if (leaf && (!any || leaf->nearCoord(2) < bottom)) {
            bottom = leaf->nearCoord(2);
            any = true;
        }
    // The loads go down the block's own boxes first.
    std::vector<LoadBox> boxes;
    if (loads)
        for (const ZEFA::Ptr<IBoxPos>& leaf : leaves)
            if (const auto* box = ZEFA::fastCast<const IBoxPos3d>(leaf.get()))
                boxes.push_back(loadBoxOf(*box));
    const std::vector<double> pressed = loads ? pressedOnTops(boxes) : std::vector<double>();
    size_t i = 0;
    for (const ZEFA::Ptr<IBoxPos>& leaf : leaves) {
        if (!ZEFA::fastCast<const IBoxPos3d>(leaf.get()))
            continue;
        if (leaf->nearCoord(2) == bottom) {
            parts.push_back(baseOf(dynamic_cast<const IBoxPos3d&>(*leaf)));
            if (loads)
                loads->push_back(boxes[i].mass + pressed[i]);
        }
        ++i;
    }
    return parts;
}

Footing::OwnStacking Footing::ownStacking(const IItem2d& element, const PackAlgParam& opts) {
    OwnStacking own;
    const auto* standing = element.planeSetElement();
    // One box has no boxes of its own.
    const IBlock* block = standing ? blockOf(standing->item_value.get()) : nullptr;
    if (!block)
        return own;
    // The answers depend on the block, its upright code and the algorithm's fragility and load
    // switches only.
    BlockStackingAnswers* kept = block->stackingAnswers();
    const uint64_t alg = opts ? opts->serial() : 0;
    const uint8_t switches = static_cast<uint8_t>((switchedOff(opts, swFragility) ? 1 : 0) |
                                                  (switchedOff(opts, swItemPress) ? 2 : 0));
    if (const BlockStackingAnswers::Answer* known =
            kept ? kept->find(standing->z_value, alg, switches) : nullptr)
        return OwnStacking{known->sound, known->withinLimits};
    const bool stacks = !stacksAnyhow(standing->itemParts(), opts);
    const bool limited = piecesLimited(*standing->item_value, opts);
    if (stacks || limited) {
        // The block's boxes stood as the element stands, laid once for both answers.
        const BoxPosList leaves = blockLeaves(element, 0);
        own.sound = !stacks || stacksSoundly(leaves, opts);
        own.withinLimits = !limited || keepsOwnLimits(leaves, opts);
    }
    if (kept)
        kept->keep({standing->z_value, alg, switches, own.sound, own.withinLimits});
    return own;
}

bool Footing::stacksSoundly(const BoxPosList& leaves, const PackAlgParam& opts) {
    std::vector<StackedBox> boxes;
    for (const ZEFA::Ptr<IBoxPos>& leaf : leaves)
        if (!addStacked(boxes, leaf, boxes.size(), opts))
            return false;
    return restsOnLoads(boxes) && palletsBearTheirLoads(boxes) && keepsFragility(boxes);
}

bool Footing::keepsOwnLimits(const BoxPosList& leaves, const PackAlgParam& opts) {
    std::vector<LoadBox> boxes;
    std::vector<double> bears;
    for (const ZEFA::Ptr<IBoxPos>& leaf : leaves)
        if (const auto* box = ZEFA::fastCast<const IBoxPos3d>(leaf.get())) {
            boxes.push_back(loadBoxOf(*box));
            bears.push_back(bearsOf(*box, boxes.back(), opts));
        }
    if (std::none_of(bears.begin(), bears.end(), [](double b) { return b >= 0.0; }))
        return true;
    const std::vector<double> pressed = pressedOnTops(boxes);
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!withinLoad(pressed[i], bears[i]))
            return false;
    return true;
}

} // namespace ZEFA::KBX
