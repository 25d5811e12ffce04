// Block rows: line and depth counts of two-part layers, the roof layers of a block row, the builders
// on a box and on a row, and the lifting of the roofs of a stack.
#include "engine/algorithms/rows/RoofGeometry.h"
#include "engine/algorithms/rowsets/RoofSnapshot.h"
#include "engine/algorithms/rowsets/RowBuildHelpers.h"
#include "engine/algorithms/rowsets/RowFooting.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"

#include <algorithm>
#include <list>

namespace ZEFA::KBX {

namespace {

// Builds rows whose layer puts items lying one way (part A) beside the same items turned by a
// quarter (part B), on a box or on a row already placed. Both builders choose the layer, cap the
// layers by height and count, trim, build and check the loads, and return null when nothing can
// stand. Roof layers come from fillRoof, which starts at the row's stack top base, so that base
// must be set first. When a row is put on a stack, liftRoofs takes the roofs below and lays them
// again above the new row, lowest first, through relayRoof.
uint32_t blkDiff(uint64_t a, uint64_t b) {
    // Subtracts the smaller from the larger, since an unsigned difference the other way round
    // would wrap.
    return static_cast<uint32_t>(a > b ? a - b : b - a);
}

// A layer of part A only, or of part B only, across the width.
LayerOfBRow blkOnePart(bool partA, uint32_t w, uint32_t breadth) {
    LayerOfBRow layer;
    if (partA) {
        layer.count_a = 1;
        // A zero breadth, or one wider than w, leaves zero lines. The builders then find no items
        // in the layer and give up.
        layer.lines_a = breadth ? w / breadth : 0;
    } else {
        layer.count_b = 1;
        layer.lines_b = breadth ? w / breadth : 0;
    }
    return layer;
}

// Item sides of a block row standing on side a: height, length and breadth of part A.
struct BlkSides {
    uint32_t h, lenA, widA;
    // The other two sides follow a in a cycle: for a = 2 the length is side 0 and the breadth side
    // 1. The index a must be checked to be at most 2 before this runs.
    BlkSides(const IItem3d& item, uint16_t a)
        : h(item.size(a)), lenA(item.size(static_cast<uint16_t>((a + 1) % 3))),
          widA(item.size(static_cast<uint16_t>((a + 2) % 3))) {}
    bool valid() const { return h != 0 && lenA != 0 && widA != 0; }
};

// Where the roofs lifted over a new row start: above all of it that stays in place. A block or butt row
// ends at its top; a simple row's unfinished top layer and its roof lie above its top and stay there.
int32_t liftedRoofsBase(const RowImpl& row) {
    if (ZEFA::fastCast<const SimpleRow>(&row))
        return std::max(row.top(), row.farCoord(2));
    return row.top();
}

} // namespace

// Lines of breadth p and of breadth q that together leave the least of w unused. The wanted counts
// serve only as flags: a zero means that part is absent and the other one gets the whole width.
// With w 235, p 80 and q 50, one line of p leaves room for three of q and 5 over, two leave room
// for one and 25 over, so the answer is {1, 3}.
RowsAlg3d::Count2 RowsAlg3d::splitWidth(uint32_t w, uint32_t p, uint32_t q, Count2 wanted) {
    if ((wanted.first == 0 && wanted.second == 0) || w == 0)
        return {0, 0};
    if (wanted.first == 0)
        return {0, q ? w / q : 0};
    if (wanted.second == 0)
        return {p ? w / p : 0, 0};
    Count2 answer{0, 0};
    if (p == 0 || q == 0)
        return answer;
    // Each try uses at least one line of p, so the first one always beats this start value. If p
    // is wider than w the loop does not run and the answer stays {0, 0}.
    uint32_t bestLeft = w;
    for (uint32_t i = 1; i <= w / p; ++i) {
        // No wrap here, as i stops at w / p. The best split may have j = 0, and makeBlockRow then
        // falls back to a layer of one part.
        const uint32_t j = (w - i * p) / q;
        const uint32_t left = w - i * p - j * q;
        // On a tie the smaller i, found first, stays.
        if (left < bestLeft) {
            answer = {i, j};
            bestLeft = left;
        }
    }
    return answer;
}

// How many items of depth p and of depth q to put one behind the other so that both parts end at
// nearly the same depth, at most m. For w 200, p 120, q 80 and m 240, one item of p misses both 80
// and 160 by 40, which is not below the bound of 40. Two of p meet three of q at 240, so the
// answer is {2, 3}. A zero in the answer makes makeBlockRow use one part only.
RowsAlg3d::Count2 RowsAlg3d::matchDepth(uint32_t w, uint32_t p, uint32_t q, uint32_t m) {
    if (w < p)
        return {0, 1};
    if (w < q || p == q)
        return {1, 0};
    // Has to come before the remainders below, which divide by p and q.
    if (p == 0 || q == 0)
        return {0, 0};
    // A mismatch in depth counts only if it is smaller than the width that the better of the two
    // sizes would leave over, or under 5.
    uint32_t bound = w % q < w % p ? w % q : w % p;
    Count2 answer{0, 0};
    for (uint32_t i = 1; i <= 25; ++i) {
        const uint64_t depth = static_cast<uint64_t>(i) * p;
        if (depth > m)
            break;
        // The multiple of q just below the depth is tried first, then the one above it. Both
        // products are 64 bits wide, so large sizes do not overflow.
        uint32_t j = static_cast<uint32_t>(depth / q);
        uint32_t d = blkDiff(depth, static_cast<uint64_t>(j) * q);
        // A difference under 5 ends the search at once, even if a later pair would match more
        // closely.
        if (d < 5)
            return {i, j};
        if (d < bound) {
            bound = d;
            answer = {i, j};
        }
        ++j;
        // Part B would end beyond m. The search stops with the best pair so far.
        if (static_cast<uint64_t>(j) * q > m)
            break;
        d = blkDiff(depth, static_cast<uint64_t>(j) * q);
        if (d < 5)
            return {i, j};
        if (d < bound) {
            bound = d;
            answer = {i, j};
        }
    }
    return answer;
}

// Lays layers from the row's stack top base upwards while the roof leaves room and count lasts,
// and returns the number of items in the roof. The caller takes that number off its own count or
// compares it with the number it wanted.
uint32_t RowsAlg3d::fillRoof(const ZEFA::Ptr<BlockRow>& row, uint32_t count) const {
    if (!row)
        return 0;
    const ZEFA::Ptr<IBox> box = row->bottomBox();
    const ZEFA::Ptr<IVehRoof> roof = box ? box->roof() : nullptr;
    const ZEFA::Ptr<IVehicle> car = roof ? roof->vehicle() : nullptr;
    if (!roof || !row->item_value || !car)
        return 0;
    if (boxTop(*box) < boxTop(*car))
        return 0;
    count = countOf(*row->item_value, count);
    const LayerOfBRow pattern = row->items_in_layer;
    // Roof layers are measured from a single unit of the row, so a row of several units gets none.
    if (row->basic_quantity != 1 || pattern.items() == 0)
        return 0;
    // The refusals above leave the old roof layers in place, but from here on they are gone. A
    // caller that may need them again has to copy them first, as relayBlockRowRoof does.
    row->items_in_roof.clear();
    const RowDirection dir = rowDirection(box.get());
    const uint16_t along = dir.axis, across = dir.crossAxis();
    const uint16_t c = row->crank_value, turned = row->turnedCrank();
    const uint32_t bA = row->sideIn(c, across), bB = row->sideIn(turned, across);
    const uint32_t lA = row->sideIn(c, along), lB = row->sideIn(turned, along);
    const uint32_t h = row->sideIn(c, 2);
    const uint32_t s = box->size(across);
    if (h == 0 || bA == 0 || bB == 0 || lA == 0 || lB == 0)
        return 0;
    // z is the upper edge of the layer being laid, and the free room is asked for at that height.
    int64_t z = static_cast<int64_t>(row->stackTopBase()) + h;
    LayerOfBRow layer;
    // Loading along axis 0, the roof limits the width, so the items in depth stay as in the
    // pattern and the lines are worked out anew at each height. Otherwise it limits the depth, and
    // the lines span the full size of the box.
    if (along == 0) {
        if (!spansCarWidth(*box, *car))
            return 0;
        layer.count_a = pattern.count_a;
        layer.count_b = pattern.count_b;
        auto split = [&] {
            const Count2 lines = splitWidth(roofFreeWidth(*roof, static_cast<int32_t>(z)), bA, bB,
                                            {pattern.count_a, pattern.count_b});
            layer.lines_a = lines.first;
            layer.lines_b = lines.second;
        };
        split();
        while (layer.items() > 0 && count > 0) {
            // The last layer may be a partial one. It must not hold more than count, because count
            // is unsigned and the subtraction below would wrap.
            if (layer.items() > count)
                layer.removeItems(layer.items() - count);
            count -= layer.items();
            row->items_in_roof.push_back(layer);
            z += h;
            split();
        }
    } else {
        if (boxTop(*box) != boxTop(*car))
            return 0;
        const int32_t lo = rowLowEdge(*row), hi = rowHighEdge(*row);
        int64_t free = roofFreeLength(*roof, static_cast<int32_t>(z), lo, hi);
        // Depth of the deeper part. The whole pattern is used as long as this fits the free
        // length.
        const uint64_t depth = std::max<uint64_t>(static_cast<uint64_t>(pattern.count_a) * lA,
                                                  static_cast<uint64_t>(pattern.count_b) * lB);
        const PackAlgParam opts = options();
        const bool allowedA = row->item_value->isCrankAllowed(c, opts);
        const bool allowedB = row->item_value->isCrankAllowed(turned, opts);
        while (static_cast<int64_t>(bA < bB ? bA : bB) <= free && count > 0) {
            if (static_cast<int64_t>(depth) <= free) {
                layer = pattern;
            } else {
                // Too short for the pattern: the layer becomes one part only, the one with more
                // items in depth, or on a tie the one leaving less of the width. With free 250, lA
                // 120 and lB 80 this gives nA 2 and nB 3, so B is taken if its crank is allowed.
                const uint32_t nA = static_cast<uint32_t>(free / lA), nB = static_cast<uint32_t>(free / lB);
                bool takeA;
                if (allowedA && (nA > nB || (nA == nB && s % bA < s % bB)))
                    takeA = true;
                else if (allowedB)
                    takeA = false;
                else if (allowedA)
                    takeA = true;
                else
                    break;
                layer.count_a = takeA ? nA : 0;
                layer.lines_a = takeA ? s / bA : 0;
                layer.count_b = takeA ? 0 : nB;
                layer.lines_b = takeA ? 0 : s / bB;
            }
            if (layer.items() > count)
                layer.removeItems(layer.items() - count);
            count -= layer.items();
            row->items_in_roof.push_back(layer);
            z += h;
            free = roofFreeLength(*roof, static_cast<int32_t>(z), lo, hi);
        }
    }
    return row->roofItemCount();
}

// Chooses the layer, then the number of layers, and spends what is left of count on the roof and
// on growth. The result may hold fewer items than asked for, so callers should read its item
// count.
ZEFA::Ptr<IRow> RowsAlg3d::makeBlockRow(const ZEFA::Ptr<IBox>& bottom, int32_t pos,
                                        const ZEFA::Ptr<IItem3d>& item, uint16_t a, uint32_t count) {
    const PackAlgParam opts = options();
    if (!item || !bottom || a > 2 || !item->axisCanBeVertical(a, opts) || !vehicleTakes(*bottom, item))
        return nullptr;
    const BlkSides sides(*item, a);
    if (!sides.valid())
        return nullptr;
    count = countOf(*item, count);
    const RowDirection dir = rowDirection(bottom.get());
    // The second side depends on the loading axis, so that lenA lies along it in both cases. For a
    // = 2 that is side 0 for axis 0 and side 1 for axis 1, and side 0 points in the loading
    // direction each time.
    const uint16_t crankA =
        Crank3d::crankPairCode(a, static_cast<uint16_t>((a + (dir.axis == 0 ? 1 : 2)) % 3));
    const uint16_t crankB = Crank3d::turnedCode(crankA);
    const ZEFA::Ptr<BlockRow> row(new BlockRow);
    row->pos_value = pos;
    row->crank_value = crankA;
    row->basic_height = 1;
    row->item_value = item;
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(bottom.get());
    const uint32_t w = bottom->size(dir.crossAxis()), height = bottom->size(2);
    // Part B is the same item turned, so its length and breadth are those of part A swapped.
    const uint32_t lenA = sides.lenA, widA = sides.widA, lenB = widA, widB = lenA;
    const uint32_t free = freeLengthFrom(*bottom, pos);
    const bool allowedA = item->isCrankAllowed(crankA, opts), allowedB = item->isCrankAllowed(crankB, opts);
    // An item of 120 by 80 in a width of 200 with at least 240 free gives counts {2, 3} and lines
    // {1, 1}. Two items of A, 80 wide, stand beside three of B, 120 wide, and the five fill 200 by
    // 240 exactly.
    const Count2 counts = matchDepth(w, lenA, lenB, free);
    const Count2 lines = splitWidth(w, widA, widB, counts);
    LayerOfBRow two;
    two.count_a = counts.first;
    two.count_b = counts.second;
    two.lines_a = lines.first;
    two.lines_b = lines.second;
    // A mixed layer is used only if the count fills it over the full height. With five items a
    // layer, height 240 and h 100, that takes 10 items. Both item checks come before the division
    // by two.items(), which they keep from being zero.
    const bool twoParts = lenA != widA && two.count_a > 0 && two.count_b > 0 && two.itemsA() > 0 &&
                          two.itemsB() > 0 &&
                          std::max<uint64_t>(static_cast<uint64_t>(lenA) * two.count_a,
                                             static_cast<uint64_t>(lenB) * two.count_b) <= free &&
                          allowedA && allowedB && count / two.items() >= height / sides.h;
    if (twoParts) {
        row->items_in_layer = two;
    } else {
        const bool possibleA = allowedA && lenA <= free, possibleB = allowedB && lenB <= free;
        // Part A needs the strictly smaller remainder across the width. On a tie B goes first, and
        // A is taken after all if B is not allowed or too long.
        if (possibleA && w % widA < w % widB)
            row->items_in_layer = blkOnePart(true, w, widA);
        else if (possibleB)
            row->items_in_layer = blkOnePart(false, w, widB);
        else if (possibleA)
            row->items_in_layer = blkOnePart(true, w, widA);
        else
            return nullptr;
    }
    const uint32_t perLayer = row->items_in_layer.items();
    if (perLayer == 0)
        return nullptr;
    row->basic_height = height / sides.h;
    // An item that stands only on the floor lies one layer high, where the height takes one.
    const bool floorOnly = item->pileFloorRule(opts) == 1;
    if (floorOnly && row->basic_height > 1)
        row->basic_height = 1;
    // Too few items for the full height: only whole layers stay. With 13 items, five a layer and
    // room for four layers, two are kept and three items remain for the roof or for growth.
    if (row->itemCount() > count)
        row->basic_height = count / perLayer;
    count -= row->itemCount();
    if (count != 0) {
        // Roof layers stand on the row's top layer: none of an item that stands only on the floor.
        if (use_roof && !floorOnly)
            count -= fillRoof(row, count);
        bool underArc = false;
        if (dir.axis == 1 && use_roof) {
            const ZEFA::Ptr<IVehRoof> roof = bottom->roof();
            const ZEFA::Ptr<IVehicle> car = bottom->vehicle();
            // Loaded along axis 1 under a roof with a rise, the row is not lengthened by what is
            // left over.
            underArc = roof && roof->roofSize() != 0 && car && boxTop(*bottom) >= boxTop(*car);
        }
        if (!underArc)
            row->grow(count);
    }
    if (row->itemCount() == 0)
        return nullptr;
    // Trimming changes the number of layers, so it comes before the build, and the loads are
    // checked on the finished layout.
    row->trimLayers(opts);
    row->build();
    if (!keepWithinLoads(*row))
        return nullptr;
    return ZEFA::Ptr<IRow>(row.get());
}

// Puts a row of one part, one item deep, on a placed row. The roofs below have to move above it,
// so a failure after that point puts them back before returning null.
ZEFA::Ptr<IRow> RowsAlg3d::makeBlockRowOnRow(const ZEFA::Ptr<IRow>& lower, const ZEFA::Ptr<IItem3d>& item,
                                             uint16_t a, uint32_t count) {
    if (const auto* simple = ZEFA::fastCast<const SimpleRow>(lower.get()); simple && simple->extraPos())
        return nullptr;
    const PackAlgParam opts = options();
    if (!item || !lower || a > 2 || !item->axisCanBeVertical(a, opts) || item->only4bottom(opts) != 0)
        return nullptr;
    const ZEFA::Ptr<IBox> box = lower->bottomBox();
    if (!box || !vehicleTakes(*box, item))
        return nullptr;
    const BlkSides sides(*item, a);
    if (!sides.valid())
        return nullptr;
    count = countOf(*item, count);
    const RowDirection dir = rowDirection(box.get());
    const uint16_t crankA =
        Crank3d::crankPairCode(a, static_cast<uint16_t>((a + (dir.axis == 0 ? 1 : 2)) % 3));
    const uint16_t crankB = Crank3d::turnedCode(crankA);
    const ZEFA::Ptr<BlockRow> row(new BlockRow);
    row->pos_value = lower->pos();
    row->crank_value = crankA;
    row->basic_height = 1;
    row->item_value = item;
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(lower.get());
    const uint32_t w = box->size(dir.crossAxis());
    const uint32_t lenA = sides.lenA, widA = sides.widA, lenB = widA, widB = lenA;
    const uint64_t depth = lower->width();
    const uint64_t free = freeLengthFrom(*box, row->pos_value);
    // The row may reach past the lower one by less than overfall, but not past the free length.
    // The 64-bit sum cannot wrap.
    const uint64_t limit = std::min<uint64_t>(free, depth + overfall);
    const bool allowedA = item->isCrankAllowed(crankA, opts), allowedB = item->isCrankAllowed(crankB, opts);
    int part = 0; // 1: part A, 2: part B
    if (allowedA && lenA <= depth)
        part = w % widA < w % widB ? 1 : (allowedB && lenB <= depth ? 2 : 1);
    if (!part && allowedB && lenB <= depth)
        part = 2;
    // Reached only if neither part stands wholly on the lower row. With a depth of 100, overfall
    // 25, lenA 120 and lenB 110, both stay under 125 and the shorter B is taken.
    if (!part && allowedA && lenA < limit)
        part = lenA < lenB || !allowedB ? 1 : 2;
    if (!part && allowedB && lenB < limit)
        part = 2;
    if (!part)
        return nullptr;
    row->items_in_layer = part == 1 ? blkOnePart(true, w, widA) : blkOnePart(false, w, widB);
    const uint32_t perLayer = row->items_in_layer.items();
    if (perLayer == 0)
        return nullptr;
    const int64_t above = static_cast<int64_t>(boxTop(*box)) - lower->top();
    // No room above the lower row gives zero layers. The row can still come to hold roof items
    // below.
    row->basic_height = above > 0 ? static_cast<uint32_t>(above / sides.h) : 0;
    if (row->itemCount() > count)
        row->basic_height = count / perLayer;
    count -= row->itemCount();
    // The roofs underneath as they stand, put back whenever this row is not placed.
    const RoofSnapshot roofs(lower);
    const ZEFA::Ptr<IRow> asRow(row.get());
    if (use_roof) {
        // Gives up one layer at a time until the roofs underneath fit above the row.
        while (row->basic_height > 0 && !liftRoofs(asRow))
            --row->basic_height;
        // The row's own roof starts above the lifted ones, so its base is set only after they are
        // in place.
        row->setStackTopBase(rowStackTop(*row));
        fillRoof(row, count);
    }
    if (row->itemCount() == 0) {
        roofs.restore();
        return nullptr;
    }
    // With layers trimmed the row ends lower, and the roofs are laid once more to follow it.
    if (row->trimLayers(opts) > 0 && !liftRoofs(asRow)) {
        roofs.restore();
        return nullptr;
    }
    row->build();
    if (!keepWithinLoads(*row)) {
        roofs.restore();
        return nullptr;
    }
    return asRow;
}

// Moves the roofs of a whole stack above the given row. For a multi row it does so member by
// member and stops at the first that fails. A caller that needs the former roofs back has to keep
// a snapshot.
bool RowsAlg3d::liftRoofs(const ZEFA::Ptr<IRow>& row) const {
    if (auto* multi = ZEFA::fastCast<MultiRow>(row.get())) {
        for (const ZEFA::Ptr<IRow>& member : multi->rows)
            if (!liftRoofs(member))
                return false;
        return true;
    }
    auto* impl = ZEFA::fastCast<RowImpl>(row.get());
    if (!impl)
        return true;
    std::list<ZEFA::Ptr<RowImpl>> stack;
    // Walks down from the new row, and push_front turns the order round, so the lowest row's roof
    // is laid first and the later ones go on top of it.
    for (RowImpl* r = impl; r; r = r->bottomRowImpl())
        if (r->roofItemCount() > 0)
            stack.push_front(ZEFA::Ptr<RowImpl>(r));
    if (stack.empty())
        return true;
    int32_t height = liftedRoofsBase(*impl);
    bool laid = true;
    for (auto entry = stack.begin(); laid && entry != stack.end(); ++entry) {
        laid = relayRoof(*entry, height);
        height = rowStackTop(**entry);
    }
    // The roofs lifted rest as any row of the stack does, on at least half of each box's base.
    if (laid) {
        impl->build();
        laid = restsOnHalfBases(*impl, nullptr, options());
    }
    // The roofs do not fit above this row, so they are laid again for the stack without it. The
    // recursion ends at the row that has no row below, and the answer stays false whatever it
    // achieves.
    if (!laid)
        if (RowImpl* below = impl->bottomRowImpl())
            liftRoofs(ZEFA::Ptr<IRow>(below));
    return laid;
}

bool RowsAlg3d::liftRoofsUnder(RowImpl& row) const {
    // True without any work when roofs are off or none lies underneath. The pointer is made from a
    // plain reference, so the row must already be held by a Ptr elsewhere.
    return !use_roof || !stackHasRoof(row.bottomRow()) || liftRoofs(ZEFA::Ptr<IRow>(&row));
}

// Takes layers off the top until the rows below bear the row. After each cut the row is built
// again and the roofs are lifted anew, since its top has moved. On false the row stays as it was
// last cut, and the caller has to discard it.
bool RowsAlg3d::keepWithinLoads(RowImpl& row) const {
    const PackAlgParam opts = options();
    while (!pressedWithinLoads(row, row.bottomRow(), opts)) {
        if (!row.dropTopLayer())
            return false;
        row.build();
        if (row.isEmpty() || !liftRoofsUnder(row))
            return false;
    }
    return true;
}

bool RowsAlg3d::relayRoof(const ZEFA::Ptr<RowImpl>& row, int32_t height) const {
    if (!row || row->stackTopLayers() == 0)
        return true;
    // The roof of an item that stands only on the floor or in a pile of its own stays on its own row.
    if (height != row->top() && row->item_value && row->item_value->only4bottom(options()) != 0)
        return false;
    if (auto* block = ZEFA::fastCast<BlockRow>(row.get()))
        return relayBlockRowRoof(*block, height);
    if (auto* simple = ZEFA::fastCast<SimpleRow>(row.get()))
        return relaySimpleRowRoof(*simple, height);
    return true;
}

// All or nothing: the roof moves only if as many items fit at the new height. If 12 items lie
// there and fillRoof places 9 at the new base, the old base and layers return.
bool RowsAlg3d::relayBlockRowRoof(BlockRow& row, int32_t height) const {
    if (row.items_in_roof.empty())
        return true;
    // A copy, because fillRoof clears the layers. The item count is likewise read before the
    // refill.
    const std::vector<LayerOfBRow> kept = row.items_in_roof;
    const uint32_t n = row.roofItemCount();
    const int32_t oldBottom = row.stackTopBase();
    row.setStackTopBase(height);
    if (fillRoof(ZEFA::Ptr<BlockRow>(&row), n) == n) {
        row.build();
        return true;
    }
    row.setStackTopBase(oldBottom);
    row.items_in_roof = kept;
    row.build();
    return false;
}

// The same rule for a simple row, refilled by fillSimpleRowRoof from the new base. Both outcomes
// end in a build, so the layout matches the roof that is kept.
bool RowsAlg3d::relaySimpleRowRoof(SimpleRow& row, int32_t height) const {
    if (row.roof.empty())
        return true;
    const std::list<uint32_t> kept = row.roof;
    const uint32_t n = row.roofItemCount();
    const int32_t oldBottom = row.stackTopBase();
    row.setStackTopBase(height);
    if (fillSimpleRowRoof(ZEFA::Ptr<SimpleRow>(&row), n) == n) {
        row.build();
        return true;
    }
    row.setStackTopBase(oldBottom);
    row.roof = kept;
    row.build();
    return false;
}

} // namespace ZEFA::KBX
