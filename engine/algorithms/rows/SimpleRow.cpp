/*
 * Lays out an item as a fill layer, a body of equal layers, a top layer and centred roof layers,
 * and answers for extents, loads and free room. The counts in items_in_layer, basic_height and
 * roof are the source; build() turns them into placed boxes, entries 0 to 2 being fixed for fill,
 * body and top layer, with the roof after them. Changed counts leave the boxes as they were until
 * build() runs again. Many answers read those boxes and go on into the simple row underneath, so a
 * stack has to be built from the bottom up.
 */
#include "engine/algorithms/rows/SimpleRow.h"

#include "engine/model/blocks/Block3dU.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "framework/storage/FieldClone.h"
#include "framework/util/CLocale.h"

namespace ZEFA::KBX {

namespace {

uint32_t roofSum(const std::list<uint32_t>& roof) {
    uint32_t sum = 0;
    for (uint32_t entry : roof)
        sum += entry;
    return sum;
}

int32_t smpMax(int32_t a, int32_t b) {
    return a > b ? a : b;
}

int32_t smpMin(int32_t a, int32_t b) {
    return a < b ? a : b;
}

} // namespace

// Null past the end, so the queries also work on a row that has not been built yet.
ZEFA::Ptr<IBoxPos3d> SimpleRow::entry(size_t index) const {
    return index < positions.size() ? positions[index] : nullptr;
}

ZEFA::Ptr<IBoxPos3d> SimpleRow::fillPos() const {
    return entry(0);
}

ZEFA::Ptr<IBoxPos3d> SimpleRow::bodyPos() const {
    return entry(1);
}

// Null on a box, on nothing and on a row of another kind, which is what ends the recursions down
// the stack.
const SimpleRow* SimpleRow::bottomSimple() const {
    const RowImpl* below = bottomRowImpl();
    return below ? ZEFA::fastCast<const SimpleRow>(below) : nullptr;
}

// Extent along the loading axis, while length() measures across it. Two units of an item 600 deep
// give 1200.
uint32_t SimpleRow::width() const {
    return sideAlong(direction().axis) * basic_quantity;
}

// The counts are per unit of depth, hence the factor. With a depth of 2, three body layers of 4, a
// fill of 1, a top layer of 2 and a roof of 2 and 1 the result is 2 * (3 * 4 + 1 + 2 + 3) = 36.
uint32_t SimpleRow::itemCount() const {
    const uint32_t* i = items_in_layer;
    return basic_quantity * (basic_height * i[1] + i[0] + i[2] + roofSum(roof));
}

// Tests the parts one by one, so a product that wraps to zero does not pass for an empty row. A
// body exists only if both its count per layer and its number of layers are non-zero.
bool SimpleRow::isEmpty() const {
    if (basic_quantity == 0)
        return true;
    const uint32_t* i = items_in_layer;
    if (i[0] != 0 || (basic_height != 0 && i[1] != 0) || i[2] != 0)
        return false;
    for (uint32_t entry : roof)
        if (entry != 0)
            return false;
    return true;
}

uint32_t SimpleRow::roofItemCount() const {
    return roofSum(roof) * basic_quantity;
}

// Spans the outermost placed boxes across the loading axis, so gaps between them are included; the
// depth comes from the counts.
double SimpleRow::area() const {
    const uint16_t across = direction().crossAxis();
    const int64_t span = static_cast<int64_t>(farCoord(across)) - nearCoord(across);
    return static_cast<double>(span) * width();
}

// True when the body of the lowest simple row leaves room across the box for at least one more
// item; build() then refuses the row. In a box 2400 wide, four items of 500 fit: a body of 3 gives
// true, one of 4 false.
bool SimpleRow::fitsOnBox() const {
    if (const SimpleRow* below = bottomSimple())
        return below->fitsOnBox();
    if (bottomRow() || items_in_layer[1] == 0)
        return false;
    const ZEFA::Ptr<IBox> box = bottomBox();
    const uint16_t across = rowDirection(box.get()).crossAxis();
    const uint32_t side = sideAlong(across);
    if (!box || side == 0)
        return false;
    return box->size(across) / side > items_in_layer[1];
}

// The unfinished layer, beside which the next row can put its fill. A top layer qualifies whatever
// room is left; a fill qualifies only without a body and while one more item fits. In a forward
// box from 0 to 2400 with items of 500, a fill ending at 1500 leaves 900 and is unfinished, one
// ending at 2000 leaves 400 and is not.
ZEFA::Ptr<IBoxPos3d> SimpleRow::extraPos() const {
    if (positions.size() <= 2)
        return nullptr;
    if (positions[2])
        return positions[2];
    if (positions[1] || !positions[0])
        return nullptr;
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return nullptr;
    const RowDirection dir = rowDirection(box.get());
    const uint16_t across = dir.crossAxis();
    const int64_t side = sideAlong(across);
    const ZEFA::Ptr<IBoxPos3d>& fill = positions[0];
    const int64_t room = dir.backward ? static_cast<int64_t>(fill->nearCoord(across)) - box->corner(0)[across]
                                      : static_cast<int64_t>(box->corner(7)[across]) - fill->farCoord(across);
    return room >= side ? fill : nullptr;
}

// Coordinate across the box where filling goes on: the end of an unfinished layer, or the start of
// a finished one, as a new layer begins there. A finished fill must also clear what the rows
// underneath report. The mutual recursion with freeStart() ends because each round goes down one
// row.
int32_t SimpleRow::fillStart() const {
    const RowDirection dir = direction();
    const uint16_t across = dir.crossAxis();
    // Forward rows fill across from the low side, backward rows from the high side.
    auto leading = [&](const ZEFA::Ptr<IBoxPos3d>& p) {
        return dir.backward ? p->nearCoord(across) : p->farCoord(across);
    };
    auto trailing = [&](const ZEFA::Ptr<IBoxPos3d>& p) {
        return dir.backward ? p->farCoord(across) : p->nearCoord(across);
    };
    if (const ZEFA::Ptr<IBoxPos3d> extra = extraPos())
        return leading(extra);
    if (const ZEFA::Ptr<IBoxPos3d> body = bodyPos())
        return trailing(body);
    const SimpleRow* below = bottomSimple();
    const ZEFA::Ptr<IBoxPos3d> fill = fillPos();
    if (below && fill)
        return dir.backward ? smpMin(below->freeStart(), trailing(fill))
                            : smpMax(below->freeStart(), trailing(fill));
    if (fill)
        return trailing(fill);
    if (below)
        return below->fillStart();
    return 0;
}

// Takes the furthest end of the unfinished layers down the stack, highest for a forward row and
// lowest for a backward one. A row without such a layer answers with fillStart().
int32_t SimpleRow::freeStart() const {
    const ZEFA::Ptr<IBoxPos3d> extra = extraPos();
    if (!extra)
        return fillStart();
    const RowDirection dir = direction();
    const uint16_t across = dir.crossAxis();
    const int32_t own = dir.backward ? extra->nearCoord(across) : extra->farCoord(across);
    const SimpleRow* below = bottomSimple();
    if (!below)
        return own;
    return dir.backward ? smpMin(below->freeStart(), own) : smpMax(below->freeStart(), own);
}

// Highest top among the unfinished layers down the stack; the first row without one ends the walk
// with its top().
int32_t SimpleRow::extraTop() const {
    const ZEFA::Ptr<IBoxPos3d> extra = extraPos();
    if (!extra)
        return top();
    const SimpleRow* below = bottomSimple();
    if (!below)
        return extra->farCoord(2);
    return smpMax(below->extraTop(), extra->farCoord(2));
}

// What is left of length() past the unfinished layer, counted from the edge where filling begins.
// A length of 2400 and a layer from 0 to 1000 leave 1400.
int32_t SimpleRow::widthBesideExtra() const {
    const ZEFA::Ptr<IBoxPos3d> extra = extraPos();
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!extra || !box)
        return static_cast<int32_t>(length());
    const RowDirection dir = rowDirection(box.get());
    const uint16_t across = dir.crossAxis();
    const int64_t used = dir.backward
                             ? static_cast<int64_t>(box->corner(7)[across]) - extra->nearCoord(across)
                             : static_cast<int64_t>(extra->farCoord(across)) - box->corner(0)[across];
    return static_cast<int32_t>(static_cast<int64_t>(length()) - used);
}

// Furthest edge that fill, body and top layer reach in the filling direction; the centred roof
// layers do not count. Without any of the three the row underneath answers, and at the lowest row
// the box edge where filling begins.
int32_t SimpleRow::acrossEnd() const {
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return 0;
    const RowDirection dir = rowDirection(box.get());
    const uint16_t across = dir.crossAxis();
    bool any = false;
    int32_t end = 0;
    for (size_t i = 0; i < 3 && i < positions.size(); ++i) {
        const ZEFA::Ptr<IBoxPos3d>& p = positions[i];
        if (!p)
            continue;
        const int32_t v = dir.backward ? p->nearCoord(across) : p->farCoord(across);
        // The first part found sets the end whatever its value: the initial 0 is itself a valid
        // coordinate and would beat every positive one in a backward row.
        if (!any || (dir.backward ? v < end : v > end))
            end = v;
        any = true;
    }
    if (any)
        return end;
    if (const SimpleRow* below = bottomSimple())
        return below->acrossEnd();
    return dir.backward ? box->corner(7)[across] : box->corner(0)[across];
}

// Reach of the finished layers plus the chink, capped at the box: a body of 2300 with a chink of
// 150 in a box of 2400 gives 2400. An unfinished fill is passed over, and the row underneath or
// the whole box width answers instead.
uint32_t SimpleRow::length() const {
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return 0;
    const RowDirection dir = rowDirection(box.get());
    const uint16_t across = dir.crossAxis();
    const ZEFA::Ptr<IBoxPos3d> body = bodyPos(), fill = fillPos();
    const bool fillFinished = fill && fill != extraPos();
    uint32_t reach;
    if (body) {
        const ZEFA::Ptr<IItem> item = body->item();
        reach = (item ? item->size(Crank3d::itemAxis(body->crank(), across)) : 0) + chink_value;
    } else if (fillFinished && !dir.backward) {
        reach = chink_value + static_cast<uint32_t>(fill->farCoord(across)) -
                static_cast<uint32_t>(box->corner(0)[across]);
    } else if (fillFinished) {
        reach = chink_value + static_cast<uint32_t>(box->corner(7)[across]) -
                static_cast<uint32_t>(fill->nearCoord(across));
    } else if (const SimpleRow* below = bottomSimple()) {
        reach = below->length();
    } else {
        reach = box->size(across);
    }
    return reach < box->size(across) ? reach : box->size(across);
}

// Worked out from the counts; a placed box is needed only for the unfinished layer underneath. The
// row's own top layer and roof are left out, because the next row's fill starts at this level,
// beside the top layer. The order of the cases matters, as each relies on the earlier ones having
// failed.
int32_t SimpleRow::top() const {
    const uint32_t* i = items_in_layer;
    const uint32_t n = basic_height;
    const int32_t h = static_cast<int32_t>(itemHeight());
    const int32_t body = static_cast<int32_t>(itemHeight() * n);
    const bool hasBody = i[1] != 0 && n != 0;
    const auto* box = bottomAsBox();
    const SimpleRow* below = bottomSimple();
    const IRow* row = bottomRow();
    const ZEFA::Ptr<IBoxPos3d> lowerExtra = below ? below->extraPos() : nullptr;
    if (box && hasBody)
        return box->corner(0)[2] + body;
    // The body rests on the higher of the fill and the lower unfinished layer. With an item height
    // of 300, a lower top of 1000, an unfinished layer up to 1250 and two body layers: max(1300,
    // 1250) + 600 = 1900.
    if (lowerExtra && i[0] != 0 && hasBody)
        return smpMax(h + below->top(), lowerExtra->farCoord(2)) + body;
    if (lowerExtra && hasBody)
        return lowerExtra->farCoord(2) + body;
    if (row && hasBody)
        return row->top() + body;
    if (lowerExtra && i[0] != 0)
        return smpMax(h + below->top(), lowerExtra->farCoord(2));
    if (lowerExtra)
        return lowerExtra->farCoord(2);
    if (row && i[0] != 0)
        return h + row->top();
    if (row)
        return row->top();
    if (box)
        return box->corner(0)[2];
    return 0;
}

uint32_t SimpleRow::chinkSize() const {
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return 0;
    const uint16_t across = rowDirection(box.get()).crossAxis();
    const uint32_t far = static_cast<uint32_t>(box->corner(7)[across]);
    uint32_t result = 0;
    auto consider = [&](const ZEFA::Ptr<IBoxPos3d>& p) {
        const uint32_t free = far - static_cast<uint32_t>(p->farCoord(across));
        if (free > result)
            result = free;
    };
    const ZEFA::Ptr<IBoxPos3d> fill = fillPos(), body = bodyPos();
    if (fill && fill != extraPos())
        consider(fill);
    if (body)
        consider(body);
    // Only without a fill in this row does the gap beside the lower unfinished layer stay open.
    if (const SimpleRow* below = bottomSimple())
        if (const ZEFA::Ptr<IBoxPos3d> lowerExtra = below->extraPos(); lowerExtra && !fill)
            consider(lowerExtra);
    return result;
}

// Height step between the lower unfinished layer and the fill beside it, in either direction: tops
// at 1250 and 1300 give 50. It is 0 when either is absent.
uint32_t SimpleRow::overfallSize() const {
    const SimpleRow* below = bottomSimple();
    const ZEFA::Ptr<IBoxPos3d> lowerExtra = below ? below->extraPos() : nullptr;
    const ZEFA::Ptr<IBoxPos3d> fill = fillPos();
    if (!lowerExtra || !fill)
        return 0;
    const int64_t step = static_cast<int64_t>(lowerExtra->farCoord(2)) - fill->farCoord(2);
    return static_cast<uint32_t>(step < 0 ? -step : step);
}

// Picks the first layer present from below: fill, body, top layer. Roof layers are not considered,
// so a row with nothing else returns false and leaves `count` untouched.
bool SimpleRow::lowestLayer(uint32_t& count) const {
    const uint32_t* i = items_in_layer;
    if (i[0] != 0)
        count = i[0];
    else if (i[1] != 0 && basic_height != 0)
        count = i[1];
    else if (i[2] != 0)
        count = i[2];
    else
        return false;
    return true;
}

// The lowest layer does not rest on itself, so its own mass is taken off; without such a layer the
// whole mass remains.
double SimpleRow::layerLoad() const {
    uint32_t count = 0;
    if (!lowestLayer(count) || !item_value)
        return mass();
    return mass() - item_value->mass() * static_cast<double>(basic_quantity * count);
}

double SimpleRow::layerArea() const {
    uint32_t count = 0;
    if (!lowestLayer(count) || !item_value)
        return 0.0;
    // The footprint is the product of the two item sides that are not upright: for upright axis 1
    // these are axes 2 and 0.
    const uint16_t upright = Crank3d::itemAxis(crank_value, 2);
    const double sides = static_cast<double>(item_value->size((upright + 1) % 3)) *
                         static_cast<double>(item_value->size((upright + 2) % 3));
    return sides * static_cast<double>(basic_quantity * count);
}

double SimpleRow::layerPressure() const {
    const double footprint = layerArea();
    return footprint == 0.0 ? 0.0 : layerLoad() / footprint;
}

// Fill, top layer and each roof entry count as one layer each, however many items they hold; the
// base class adds its own count.
uint32_t SimpleRow::layersOf(const ZEFA::Ptr<IItem>& item) const {
    const uint32_t same = holdsItem(item) ? 1 : 0;
    uint32_t layers = same * static_cast<uint32_t>(roof.size());
    if (items_in_layer[2] != 0)
        layers += same;
    if (items_in_layer[0] != 0)
        layers += same;
    return layers + RowImpl::layersOf(item);
}

// Checks the layer limit first, then the load on the row underneath, then the pressure on the
// lowest layer, and leaves the body to the base class. Only counts change here, so the boxes have
// to be rebuilt afterwards.
uint32_t SimpleRow::trimLayers(const PackAlgParam& opts) {
    if (!opts)
        return 0;
    const ZEFA::Ptr<IItem> own(item_value.get());
    // Drops roof layers while `tooMuch` holds, then the top layer if it still does.
    auto lower = [&](auto tooMuch) {
        // The condition is evaluated again after each removal, so no more layers go than the limit
        // demands.
        while (tooMuch() && !roof.empty())
            roof.pop_back();
        if (tooMuch() && items_in_layer[2] != 0)
            items_in_layer[2] = 0;
    };
    const uint32_t fragility = layerCap(opts);
    if (fragility != 0)
        lower([&] { return fragility < layersOf(own); });
    if (opts->getParam(swItemPress, nullptr)) {
        if (const IRow* below = bottomRow()) {
            const double allowed = below->freeLoad(opts);
            // A value of -1.0 means no limit here and for the item's pressure below. The allowance
            // is per area, hence the factor.
            if (allowed != -1.0)
                lower([&] { return mass() > allowed * below->area(); });
        }
        // The removals above can take the last items, and then there is no layer left to test.
        if (itemCount() == 0)
            return 0;
        const double press = item_value ? item_value->pressPerArea(loadFace(), opts) : -1.0;
        if (press != -1.0 && layerPressure() > 0.0)
            lower([&] { return layerPressure() > press; });
    }
    const uint32_t removed = RowImpl::trimLayers(opts);
    // The fill layer lies under the body: it goes last, when the stack still holds more layers of the
    // item than it may.
    if (fragility != 0 && fragility < layersOf(own))
        items_in_layer[0] = 0;
    return removed;
}

// Takes from the top down: last roof entry, top layer, one body layer at a time, and the fill last
// because it lies lowest. At a basic_height of 0 the body count per layer may stay non-zero, which
// the other methods treat as no body.
bool SimpleRow::dropTopLayer() {
    uint32_t* i = items_in_layer;
    if (!roof.empty())
        roof.pop_back();
    else if (i[2] != 0)
        i[2] = 0;
    else if (i[1] != 0 && basic_height != 0)
        --basic_height;
    else if (i[0] != 0)
        i[0] = 0;
    else
        return false;
    return true;
}

void SimpleRow::reset() {
    items_in_layer[0] = items_in_layer[1] = items_in_layer[2] = 0;
    roof.clear();
    RowImpl::reset();
}

// An empty row succeeds at once and keeps its earlier boxes. Otherwise the parts are stacked by
// raising `height` after each one, in the order fill, body, top layer, roof. The row underneath
// must already be built, since its unfinished layer decides where this row starts.
bool SimpleRow::build() {
    if (itemCount() == 0)
        return true;
    positions.reserve(10);
    // Clearing comes before the checks, so a refused row is left without placed boxes. The three
    // entries must exist even for absent parts, because the index tells what a part is.
    positions.assign(3, nullptr);
    if (fitsOnBox())
        return false;

    // Height at which the row starts.
    const SimpleRow* below = bottomSimple();
    const ZEFA::Ptr<IBoxPos3d> lowerExtra = below ? below->extraPos() : nullptr;
    int32_t height;
    // A row without a fill stands on the lower unfinished layer; with one it starts at the lower
    // row's top, so that the fill lies beside that layer.
    if (const auto* floor = bottomAsBox())
        height = floor->pos()[2];
    else if (lowerExtra && items_in_layer[0] == 0)
        height = lowerExtra->farCoord(2);
    else if (const IRow* row = bottomRow())
        height = row->top();
    else
        return false;
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box || !item_value)
        return false;

    const RowDirection dir = rowDirection(box.get());
    const uint16_t along = dir.axis, across = dir.crossAxis();
    const uint32_t q = basic_quantity, n = basic_height;
    // A block of copies of the item: `wide` across, q deep along the loading axis, `high` upright.
    auto block = [&](uint32_t wide, uint32_t high) {
        // Amounts are per item axis, not world axis, because the block is turned by the same crank
        // as the item when it is placed.
        uint32_t amounts[3] = {1, 1, 1};
        amounts[Crank3d::itemAxis(crank_value, across)] = wide;
        amounts[Crank3d::itemAxis(crank_value, along)] = q;
        amounts[Crank3d::itemAxis(crank_value, 2)] = high;
        return ZEFA::Ptr<Block3dU>(new Block3dU(item_value, amounts[0], amounts[1], amounts[2]));
    };
    Point3l corner;
    // The position is the end from which the row extends, while a box is placed by its low corner.
    // Backward, a position of 5000 with two units of 600 gives 3800.
    corner[along] = dir.backward
                        ? static_cast<int32_t>(static_cast<uint32_t>(pos_value) - sideAlong(along) * q)
                        : pos_value;
    for (size_t part = 0; part < 3; ++part) {
        const uint32_t count = items_in_layer[part];
        if (count == 0 || (part == 1 && n == 0))
            continue;
        // The fill layer goes beside the unfinished layer of the simple row underneath.
        const bool beside = part == 0 && lowerExtra;
        if (!dir.backward) {
            corner[across] = beside ? lowerExtra->farCoord(across) : box->corner(0)[across];
        } else {
            // Backward layers grow down from the high edge: three items of 500 from 2400 start at
            // 900.
            const uint32_t wide = sideAlong(across) * count;
            const int32_t edge = beside ? lowerExtra->nearCoord(across) : box->corner(7)[across];
            corner[across] = static_cast<int32_t>(static_cast<uint32_t>(edge) - wide);
        }
        corner[2] = height;
        ZEFA::Ptr<BoxPos3dImpl> placed;
        // A single item is placed as itself; anything larger becomes a block.
        if (q == 1 && count == 1 && (part != 1 || n == 1))
            placed = new BoxPos3dImpl(item_value, crank_value, corner);
        else
            placed = new BoxPos3dImpl(block(count, part == 1 && n > 1 ? n : 1), crank_value, corner);
        positions[part] = placed;
        // What follows must clear both the fill and the unfinished layers beside it, so it starts
        // at the higher of the two.
        height = beside ? smpMax(below->extraTop(), placed->farCoord(2)) : placed->farCoord(2);
    }
    for (uint32_t wide : roof) {
        const ZEFA::Ptr<Block3dU> layer = block(wide, 1);
        const uint32_t side = layer->size(Crank3d::itemAxis(crank_value, across));
        // Centres the layer across the box: between 0 and 2400 a layer 1000 wide starts at 1200 -
        // 500 = 700. The 64-bit sum keeps large coordinates from overflowing.
        const int64_t middle = (static_cast<int64_t>(box->corner(0)[across]) + box->corner(7)[across]) / 2;
        corner[across] = static_cast<int32_t>(middle - side / 2);
        corner[2] = height;
        const ZEFA::Ptr<BoxPos3dImpl> placed(new BoxPos3dImpl(layer, crank_value, corner));
        positions.push_back(placed);
        height = placed->farCoord(2);
    }
    return size() > 0;
}

// Coordinates come from the placed boxes, so the text shows the state of the last build. Quality
// appears only when asked for and when its count is not zero.
std::string SimpleRow::text(bool withQuality) const {
    std::string line = "Smp: ";
    if (withQuality && qualityCount() != 0)
        line += ZEFA::formatC("Q=%f:", quality());
    line += ZEFA::formatC("(%d,%d,%d)-(%d,%d,%d):", nearCoord(0), nearCoord(1), nearCoord(2), farCoord(0),
                          farCoord(1), farCoord(2));
    if (item_value)
        line += item_value->name();
    return line;
}

ZEFA_STORAGE_DEFINE(SimpleRow)
ZEFA_CLONE_DEFINE(SimpleRow)

} // namespace ZEFA::KBX
