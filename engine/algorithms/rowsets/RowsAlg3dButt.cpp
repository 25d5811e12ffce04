// Butt rows of upright round items, the room above a row and the stacked pairs of two item types.
#include "engine/algorithms/rowsets/RowBuildHelpers.h"
#include "engine/algorithms/rowsets/RowFooting.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"

#include <algorithm>
#include <cmath>

namespace ZEFA::KBX {

namespace {

// The crank of a butt row: side 2 upright, side 0 along the loading direction.
uint16_t buttCrank(const RowDirection& dir) {
    // A backward direction is given as the axis number plus 3, so axis 1 becomes 4.
    return Crank3d::crankPairCode(2, static_cast<uint16_t>(dir.backward ? dir.axis + 3 : dir.axis));
}

// A row of one item for a pair: a butt row for a round item, a block row for mode 0, else a simple
// row with the item's length along the next (mode 1) or the next but one (mode 2) axis.
ZEFA::Ptr<RowImpl> pairRow(RowsAlg3d& alg, const ZEFA::Ptr<IBox>& box, int32_t& pos,
                           const ZEFA::Ptr<IItem3d>& item, uint16_t axis, uint16_t mode, bool buttAllowed) {
    ZEFA::Ptr<IRow> row;
    // Only the lower row of a pair is built with butt rows allowed. A round item on top gets a
    // block or simple row.
    if (buttAllowed && item->kind() == 1)
        row = alg.makeButtRow(box, pos, item, axis, item->quantity());
    else if (mode == 0)
        row = alg.makeBlockRow(box, pos, item, axis, item->quantity());
    else
        row = ZEFA::Ptr<IRow>(
            alg.buildSimpleRowOnBox(box, pos, item,
                                    Crank3d::crankPairCode(axis, static_cast<uint16_t>((axis + mode) % 3)),
                                    item->quantity())
                .get());
    return ZEFA::ptr_cast<RowImpl>(row);
}

// Fewest units of the lower row that still cover the upper row along the loading axis.
void fitLowerRow(RowImpl& lower, const RowImpl& upper) {
    // Takes units off until the row is narrower than the upper one, then puts the last one back.
    // With units of 100, five of them and an upper width of 240, the count falls to 2 and ends at
    // 3. A row that was narrower from the start is left alone.
    const uint32_t kept = lower.basic_quantity;
    while (lower.basic_quantity != 0 && lower.width() >= upper.width())
        --lower.basic_quantity;
    if (lower.basic_quantity < kept)
        ++lower.basic_quantity;
    // An unchanged row keeps its layout.
    if (lower.basic_quantity != kept)
        lower.build();
}

} // namespace

BoxImpl3d& assignBox(BoxImpl3d& target, const IBox& source) {
    target.pos_value = source.pos();
    for (uint16_t i = 0; i < 3; ++i)
        target.size_value[i] = source.size(i);
    target.dir_value = source.dir();
    target.vehicle_value = source.vehicle();
    target.freezable_value = source.freezable();
    // Only the roof's size is taken over. A source without a roof leaves the target's value as it
    // was, so the target should be a new box.
    if (const ZEFA::Ptr<IVehRoof> roof = source.roof())
        target.roof_size = roof->roofSize();
    return target;
}

// The room over a row as a box of its own: from the row's highest point to the top of its box,
// across the full width, and as long as the row plus break_size within the box. It keeps the
// vehicle and the roof size, so a row built in it can have a roof. A row without a box gives a box
// with nothing filled in.
ZEFA::Ptr<BoxImpl3d> RowsAlg3d::spaceAboveRow(const RowImpl& row) const {
    const ZEFA::Ptr<IBox> bottom = row.bottomBox();
    const ZEFA::Ptr<BoxImpl3d> space(new BoxImpl3d);
    if (!bottom)
        return space;
    assignBox(*space, *bottom);
    const RowDirection dir = rowDirection(bottom.get());
    const uint16_t e = dir.axis;
    const int32_t floor = row.farCoord(2);
    const int64_t height = static_cast<int64_t>(boxTop(*bottom)) - floor;
    space->pos_value[2] = floor;
    // A row that reaches the top or beyond gives height 0, where an unsigned difference would
    // wrap.
    space->size_value[2] = height > 0 ? static_cast<uint32_t>(height) : 0;
    int64_t length = static_cast<int64_t>(row.width()) + break_size;
    if (!dir.backward) {
        space->pos_value[e] = row.pos();
        // Cuts off what reaches past the box. A row at 1000 with a width of 480 and break_size 50
        // would end at 1530, so in a box that ends at 1500 the length becomes 500.
        const int64_t over = static_cast<int64_t>(row.pos()) + length - bottom->corner(7)[e];
        if (over > 0)
            length -= over;
    } else {
        const int64_t under = static_cast<int64_t>(bottom->corner(0)[e]) - (row.pos() - length);
        if (under > 0)
            length -= under;
        // Loading backward, the row runs from pos towards lower coordinates. The box's low corner
        // depends on the length, so it is set only after the cut.
        space->pos_value[e] = static_cast<int32_t>(row.pos() - length);
    }
    space->size_value[e] = length > 0 ? static_cast<uint32_t>(length) : 0;
    return space;
}

// Sets upright round items in lines across the box, neighbouring lines offset so that they nest.
// It tries different numbers of items for two lines together and keeps the densest. Null is
// returned if the count does not fill one line.
ZEFA::Ptr<IRow> RowsAlg3d::makeButtRow(const ZEFA::Ptr<IBox>& bottom, int32_t pos,
                                       const ZEFA::Ptr<IItem3d>& item, uint16_t a, uint32_t count) {
    const PackAlgParam opts = options();
    if (!item || !bottom || item->kind() != 1)
        return nullptr;
    if (a != 2 || !item->axisCanBeVertical(a, opts) || !vehicleTakes(*bottom, item))
        return nullptr;
    const RowDirection dir = rowDirection(bottom.get());
    const uint32_t delta = item->size(0), h = item->size(2);
    if (delta == 0 || h == 0)
        return nullptr;
    // One item must fit between pos and the end of the box in the loading direction. The 64-bit
    // values keep the subtraction from wrapping.
    const int64_t nearEnd = bottom->corner(0)[dir.axis], farEnd = bottom->corner(7)[dir.axis];
    if (dir.backward ? nearEnd > static_cast<int64_t>(pos) - delta
                     : farEnd < static_cast<int64_t>(pos) + delta)
        return nullptr;
    count = countOf(*item, count);
    const uint32_t free = freeLengthFrom(*bottom, pos);
    const uint32_t w = bottom->size(dir.crossAxis());
    const uint32_t n = w / delta;
    if (count < n)
        return nullptr;
    uint32_t layers = bottom->size(2) / h;
    if (item->pileFloorRule(opts) == 1 && layers > 1)
        layers = 1;
    // An item wider than the box makes n zero, and this test returns before n is used as a
    // divisor.
    if (delta > w || delta > free || layers == 0)
        return nullptr;
    const ZEFA::Ptr<ButtRow> row(new ButtRow);
    row->item_value = item;
    row->pos_value = pos;
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(bottom.get());
    row->crank_value = buttCrank(dir);
    row->items_in_row0 = row->items_in_row1 = n;
    row->shift_value = delta / 2;
    // Too few items for one line at full height: one line with whole layers only. With n 4, three
    // layers and 10 items, two layers of four are kept.
    if (static_cast<uint64_t>(n) * layers > count) {
        row->basic_quantity = 1;
        row->basic_height = count / n;
    } else {
        row->basic_height = layers;
        uint32_t bestC = 2 * n;
        double bestDensity = 0.0;
        row->basic_quantity = 1;
        row->shift_value = 0;
        const uint32_t p = count / layers;
        uint32_t s = w % delta < delta / 2 ? w % delta : (w - delta) / (2 * n - 1);
        // c is the number of items in two neighbouring lines, s their sideways offset. Take w 240,
        // delta 60, 28 items a layer and a free length of 500. For c 8, s is 0 and seven straight
        // lines need 420. For c 7, s is 30, e is 51 and eight lines need 417. Smaller c comes out
        // less dense, so 7 wins with lines of four and three.
        for (uint32_t c = 2 * n; c > n; --c) {
            uint32_t d = 2 * p / c;
            // Items in d lines, rounded up because the first line has the larger half of c. For c
            // 7 and three lines this is 4 + 3 + 4 = 11.
            uint64_t k = (static_cast<uint64_t>(d) * c + 1) / 2;
            const uint32_t rowsDeep = p > k ? d + 1 : d;
            // Touching circles have centres delta apart. With s of that sideways, the rest along
            // the loading axis is the other leg of a right triangle.
            const int64_t radicand = static_cast<int64_t>(delta) * delta - static_cast<int64_t>(s) * s;
            const uint32_t e =
                radicand > 0 ? static_cast<uint32_t>(std::sqrt(static_cast<double>(radicand))) : 0;
            // Lines two apart stand behind each other, so the two steps e and other must add up to
            // at least delta. With delta 60 and e 23, other is 37.
            const uint32_t other = e > delta - e ? e : delta - e;
            uint64_t depth = delta + static_cast<uint64_t>(rowsDeep / 2) * e +
                             static_cast<uint64_t>(rowsDeep == 0 ? 0 : (rowsDeep - 1) / 2) * other;
            if (depth > free) {
                // Recounts the lines from the free length. If two steps of e exceed delta, the
                // lines are evenly e apart. Otherwise each pair of lines takes delta, and the two
                // kinds are counted apart: with delta 60, e 23 and free 150, two and two make four
                // lines.
                if (delta < 2 * e)
                    d = (free - delta) / e + 1;
                else
                    d = free / delta + (free > e ? (free - e) / delta : 0);
                k = (static_cast<uint64_t>(d) * c + 1) / 2;
                depth = free;
            }
            const double density = depth ? static_cast<double>(k) / static_cast<double>(depth) : 0.0;
            // Ties keep the larger c, which is tried first.
            if (density > bestDensity) {
                bestC = c;
                bestDensity = density;
                row->basic_quantity = d;
                row->shift_value = s;
            }
            // The offset for the next pass, where c is one less: the room beside one item, shared
            // among the gaps between c items. The test keeps the divisor above zero.
            s = c - 1 > 1 ? (w - delta) / (c - 2) : 0;
        }
        // The odd item goes to items_in_row0, in line with the rounding of k above.
        row->items_in_row1 = bestC / 2;
        row->items_in_row0 = bestC - row->items_in_row1;
    }
    row->trimLayers(opts);
    row->build();
    if (!keepWithinLoads(*row))
        return nullptr;
    return ZEFA::Ptr<IRow>(row.get());
}

// Puts one straight line of round items on a placed row, as many layers high as the room and the
// count allow.
ZEFA::Ptr<IRow> RowsAlg3d::makeButtRowOnRow(const ZEFA::Ptr<IRow>& lower, const ZEFA::Ptr<IItem3d>& item,
                                            uint16_t a, uint32_t count) {
    if (const auto* simple = ZEFA::fastCast<const SimpleRow>(lower.get()); simple && simple->extraPos())
        return nullptr;
    // A stack that already has a roof is refused, so no roofs have to be lifted for this row.
    if (stackHasRoof(lower.get()) || !item || !lower)
        return nullptr;
    const PackAlgParam opts = options();
    if (!item->axisCanBeVertical(a, opts) || item->only4bottom(opts) != 0 || a != 2 || item->kind() != 1)
        return nullptr;
    const ZEFA::Ptr<IBox> box = lower->bottomBox();
    if (!box || !vehicleTakes(*box, item))
        return nullptr;
    count = countOf(*item, count);
    const RowDirection dir = rowDirection(box.get());
    const uint32_t delta = item->size(0), h = item->size(2);
    const uint32_t w = box->size(dir.crossAxis());
    // The row may reach past the lower one by the overfall allowance, never past the load space.
    const uint64_t depth = std::min<uint64_t>(freeLengthFrom(*box, lower->pos()),
                                              static_cast<uint64_t>(lower->width()) + overfall);
    if (delta == 0 || h == 0 || delta > w || delta > depth)
        return nullptr;
    const uint32_t n = w / delta;
    if (n > count)
        return nullptr;
    const int64_t above = static_cast<int64_t>(boxTop(*box)) - lower->top();
    uint32_t layers = above > 0 ? static_cast<uint32_t>(above / h) : 0;
    // Only full layers are placed. With four in a line, three layers of room and 10 items, two
    // layers remain.
    if (count < static_cast<uint64_t>(n) * layers)
        layers = count / n;
    const ZEFA::Ptr<ButtRow> row(new ButtRow);
    row->item_value = item;
    row->pos_value = lower->pos();
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(lower.get());
    row->crank_value = buttCrank(dir);
    row->items_in_row0 = row->items_in_row1 = n;
    row->basic_quantity = 1;
    row->basic_height = layers;
    row->shift_value = 0;
    row->trimLayers(opts);
    row->build();
    if (!keepWithinLoads(*row))
        return nullptr;
    return ZEFA::Ptr<IRow>(row.get());
}

// Puts a row of one item type on a row of another and returns both as one result, or null. The
// first attempt lowers the box for the lower row to keep height for the upper one. If that does
// not give both rows, a round lower item may get a butt row of full height, with the upper row set
// in the room that remains up to the roof.
ZEFA::Ptr<MultiRow> RowsAlg3d::buildRowPair(const ZEFA::Ptr<IBox>& box, int32_t& pos,
                                            const ZEFA::Ptr<IItem3d>& low, uint16_t lowAxis, uint16_t lowMode,
                                            const ZEFA::Ptr<IItem3d>& up, uint16_t upAxis, uint16_t upMode) {
    const PackAlgParam opts = options();
    if (!low || !up || !box || up->only4bottom(opts) != 0)
        return nullptr;
    if (use_pack_level && up->packLevel(opts) < low->packLevel(opts))
        return nullptr;
    ZEFA::Ptr<RowImpl> lower, upper;
    // The upper row on the lower one, the lower row cut to the fewest units that carry it.
    auto putUpper = [&] {
        const ZEFA::Ptr<BoxImpl3d> above = spaceAboveRow(*lower);
        upper = pairRow(*this, ZEFA::Ptr<IBox>(above.get()), pos, up, upAxis, upMode, false);
        if (!upper || upper->isEmpty()) {
            upper = nullptr;
            return;
        }
        // The upper row was sized in a temporary box. It now gets the lower row as its support and
        // is laid out again, since trimming and the load check go by what it stands on.
        upper->bottom_value = ZEFA::Ptr<ZEFA::Root>(lower.get());
        upper->build();
        // An upper row that cannot be laid out on the lower one (a narrow simple row) is none.
        if (upper->size() == 0) {
            upper = nullptr;
            return;
        }
        fitLowerRow(*lower, *upper);
        // The upper row was cut before it stood on the lower one: cut it to what that row carries,
        // the roofs of the lower row laid above it.
        const uint32_t count = upper->itemCount();
        upper->trimLayers(opts);
        if (upper->itemCount() != count && !upper->isEmpty())
            upper->build();
        // The roofs are lifted here first, because keepWithinLoads lifts them only after dropping
        // a layer.
        if (upper->isEmpty() || !liftRoofsUnder(*upper) || !keepWithinLoads(*upper))
            upper = nullptr;
    };
    const uint32_t fragility = up->kind() != 1 && use_fragility ? up->fragility(upAxis, opts) : 0;
    const uint32_t h = up->size(upAxis), height = box->size(2);
    // Keeps room for as many upper layers as the fragility value says, provided one more such
    // height remains. With height 240, h 50 and a value of 2, 150 fits and the reserve is 100. A
    // roof rise of 30 supplies part of it, so the reserve falls to 70 and the lower row is built
    // in a box 170 high.
    if (fragility != 0 && h != 0 && static_cast<uint64_t>(fragility + 1) * h <= height) {
        uint64_t reserve = static_cast<uint64_t>(fragility) * h;
        if (const ZEFA::Ptr<IVehRoof> roof = box->roof()) {
            const uint32_t rise = roof->roofSize();
            reserve = reserve < rise ? 0 : reserve - rise;
        }
        if (upMode != 0) {
            const uint16_t d = rowDirection(box.get()).axis;
            const uint32_t w = d == 0 ? up->size(static_cast<uint16_t>((upAxis + upMode) % 3))
                                      : up->size(static_cast<uint16_t>((upAxis + 3 - upMode) % 3));
            const uint32_t across = w ? box->size(static_cast<uint16_t>(1 - d)) / w : 0;
            // The layers that the whole quantity needs, rounded up: 10 items at 4 across make 3. A
            // reserve higher than that is cut down to it.
            const uint64_t layers = across ? (up->quantity() + across - 1) / across : 0;
            if (h * layers < reserve)
                reserve = h * layers;
        }
        const ZEFA::Ptr<BoxImpl3d> lowered(new BoxImpl3d);
        assignBox(*lowered, *box);
        lowered->size_value[2] = static_cast<uint32_t>(height - reserve);
        lower = pairRow(*this, ZEFA::Ptr<IBox>(lowered.get()), pos, low, lowAxis, lowMode, true);
        if (auto* simple = ZEFA::fastCast<SimpleRow>(lower.get());
            simple && (simple->items_in_layer[2] != 0 || simple->roofItemCount() != 0)) {
            // spaceAboveRow measures from the row's highest point, so these go, and the row is
            // built again, before the room above is asked for.
            simple->items_in_layer[2] = 0;
            simple->roof.clear();
            simple->build();
        }
        if (!lower || lower->isEmpty() || lower->basic_quantity == 0) {
            lower = nullptr;
        } else {
            // Back from the lowered copy to the real box. Otherwise spaceAboveRow would measure up
            // to the lowered top, and the height kept for the upper row would be missing.
            lower->bottom_value = ZEFA::Ptr<ZEFA::Root>(box.get());
            lower->build();
            putUpper();
            // The upper row may reach beyond the fitted lower one by the break allowance, as far as
            // the space above the lower row reaches.
            if (upper && static_cast<uint64_t>(lower->width()) + break_size < upper->width())
                return nullptr;
        }
    }
    // Second attempt, for a round item below and another kind above, in a box that reaches the
    // vehicle's top under a roof with a rise. The upper row of the first attempt is discarded and
    // both are built anew.
    if ((!lower || !upper) && low->kind() == 1 && up->kind() != 1 && use_roof) {
        const ZEFA::Ptr<IVehRoof> roof = box->roof();
        const ZEFA::Ptr<IVehicle> car = box->vehicle();
        if (roof && roof->roofSize() != 0 && car && boxTop(*box) == boxTop(*car)) {
            upper = nullptr;
            lower = ZEFA::ptr_cast<RowImpl>(makeButtRow(box, pos, low, lowAxis, low->quantity()));
            if (lower && lower->basic_quantity != 0)
                putUpper();
            else
                lower = nullptr;
        }
    }
    // Both rows need at least one ordinary layer. Items in the roof alone do not make a row of the
    // pair.
    if (!lower || !upper || lower->basic_height == 0 || upper->basic_height == 0)
        return nullptr;
    // A simple upper row may be only one unit deep, while a block row, mode 0, may be deeper.
    if (upMode != 0 && upper->basic_quantity >= 2)
        return nullptr;
    // The upper row keeps every box on at least half its base.
    if (!restsOnHalfBases(*upper, lower.get(), opts))
        return nullptr;
    // Two new rows, neither empty: nothing to dissolve or refuse on the way in.
    const ZEFA::Ptr<FlackyRow> pair(new FlackyRow);
    // The lower row goes in first. The upper one also points to it through bottom_value, set in
    // putUpper.
    pair->rows.push_back(ZEFA::Ptr<IRow>(lower.get()));
    pair->rows.push_back(ZEFA::Ptr<IRow>(upper.get()));
    const ZEFA::Ptr<MultiRow> result(new MultiRow);
    result->rows.push_back(ZEFA::Ptr<IRow>(pair.get()));
    return result;
}

} // namespace ZEFA::KBX
