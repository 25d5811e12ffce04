/*
 * Computes the measures and loads of a two-part brick row and turns its counts into placed blocks.
 * Measures derive from items_in_layer, items_in_roof, basic_quantity, basic_height and the item's
 * sides, so the counts must be final before build fills positions. build lays the basic layers
 * first and then calls buildRoof, which appends to the same list. Trimming and dropping work from
 * the top down, roof layers before basic ones, with RowImpl handling the body.
 */
#include "engine/algorithms/rows/BlockRow.h"

#include "engine/algorithms/rows/RoofGeometry.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "framework/util/CLocale.h"

namespace ZEFA::KBX {

namespace {

uint32_t blkMax(uint32_t a, uint32_t b) {
    return a > b ? a : b;
}

} // namespace

void LayerOfBRow::removeItems(uint32_t n) {
    const uint32_t a = itemsA(), b = itemsB();
    if (n == 0)
        return;
    if (n >= a + b) {
        *this = LayerOfBRow();
        return;
    }
    // Part B survives here and its remainder is regrouped into full lines. With count_b 4, lines_b
    // 3 and rest_b 1, taking 3 of 13 leaves 10: 2 lines and a rest of 2.
    if (n < b) {
        lines_b = (b - n) / count_b;
        rest_b = (b - n) % count_b;
        return;
    }
    // Part B is used up, so what remains of n comes from part A. When n equals b, part A keeps its
    // lines and rest as they are.
    count_b = lines_b = rest_b = 0;
    n -= b;
    if (n == 0)
        return;
    // n is below a here, because larger requests returned earlier. With count_a 5, lines_a 2 and 2
    // items to take, 8 are left: 1 line and a rest of 3.
    lines_a = (a - n) / count_a;
    rest_a = (a - n) % count_a;
}

uint32_t LayerOfBRow::field(uint32_t i) const {
    // The order must match setField, and the four pattern counts must stay first, since layerField
    // exposes just indices 0 to 3.
    const uint32_t fields[fieldCount] = {count_a, lines_a, count_b, lines_b, rest_a, rest_b};
    return i < fieldCount ? fields[i] : 0;
}

bool LayerOfBRow::setField(uint32_t i, uint32_t value) {
    uint32_t* fields[fieldCount] = {&count_a, &lines_a, &count_b, &lines_b, &rest_a, &rest_b};
    if (i >= fieldCount)
        return false;
    *fields[i] = value;
    return true;
}

uint32_t BlockRow::sideIn(uint16_t crank, uint16_t worldAxis) const {
    return item_value ? item_value->size(Crank3d::itemAxis(crank, worldAxis)) : 0;
}

uint32_t BlockRow::unitDepth() const {
    const uint16_t along = direction().axis;
    const LayerOfBRow& l = items_in_layer;
    // The deeper part sets the pitch: 3 items of 40 in part A against 2 of 50 in part B give 120,
    // with 20 of slack for part B.
    return blkMax(l.count_a * sideIn(crank_value, along), l.count_b * sideIn(turnedCrank(), along));
}

uint32_t BlockRow::width() const {
    return basic_quantity * unitDepth();
}

uint32_t BlockRow::length() const {
    const uint16_t across = direction().crossAxis();
    return items_in_layer.lines_a * sideIn(crank_value, across) +
           items_in_layer.lines_b * sideIn(turnedCrank(), across);
}

uint32_t BlockRow::roofItemCount() const {
    uint32_t sum = 0;
    for (const LayerOfBRow& layer : items_in_roof)
        sum += layer.items();
    // Roof counts describe one repetition, so layers of 10 and 6 items over 2 repetitions make 32.
    return basic_quantity * sum;
}

uint32_t BlockRow::itemCount() const {
    return basic_quantity * basic_height * items_in_layer.items() + roofItemCount();
}

bool BlockRow::isEmpty() const {
    if (basic_quantity == 0)
        return true;
    return !((basic_height > 0 && items_in_layer.items() > 0) || roofItemCount() > 0);
}

int32_t BlockRow::top() const {
    int32_t base = 0;
    if (const auto* box = bottomAsBox())
        base = box->corner(0)[2];
    else if (const IRow* row = bottomRow())
        base = row->top();
    return static_cast<int32_t>(static_cast<uint32_t>(base) + itemHeight() * basic_height);
}

double BlockRow::layerLoad() const {
    // This check also keeps basic_height - 1 from wrapping at zero layers. With 4 layers, 3 weigh
    // on the lowest.
    if (basic_height < 2 || !item_value)
        return 0.0;
    return item_value->mass() * basic_quantity * items_in_layer.items() * (basic_height - 1);
}

double BlockRow::layerPressure() const {
    const double floor = area();
    return floor == 0.0 ? 0.0 : layerLoad() / floor;
}

uint32_t BlockRow::layersOf(const ZEFA::Ptr<IItem>& item) const {
    const uint32_t roofLayers = static_cast<uint32_t>(items_in_roof.size());
    const uint32_t per = item_value ? item_value->countAlong(item, Crank3d::itemAxis(crank_value, 2)) : 0;
    return roofLayers * per + RowImpl::layersOf(item);
}

uint32_t BlockRow::trimLayers(const PackAlgParam& opts) {
    if (!opts)
        return 0;
    const ZEFA::Ptr<IItem> own(item_value.get());
    // A cap of 0 means no limit. The loop stops at the bare body, whose own layers are left to
    // RowImpl::trimLayers.
    const uint32_t fragility = layerCap(opts);
    if (fragility != 0)
        while (layersOf(own) > fragility && !items_in_roof.empty())
            items_in_roof.pop_back();
    if (opts->getParam(swItemPress, nullptr)) {
        if (const IRow* below = bottomRow()) {
            const double allowed = below->freeLoad(opts);
            // -1.0 stands for no limit. The allowance is per unit of area of the row beneath, so
            // it is multiplied by that row's area before the comparison with this row's whole
            // mass.
            if (allowed != -1.0)
                while (mass() > below->area() * allowed && !items_in_roof.empty())
                    items_in_roof.pop_back();
        }
        if (itemCount() == 0)
            return 0;
        const double press = item_value ? item_value->pressPerArea(loadFace(), opts) : -1.0;
        if (press != -1.0 && layerPressure() > 0.0)
            while (layerPressure() > press && !items_in_roof.empty())
                items_in_roof.pop_back();
    }
    return RowImpl::trimLayers(opts);
}

bool BlockRow::dropTopLayer() {
    if (items_in_roof.empty())
        return RowImpl::dropTopLayer();
    items_in_roof.pop_back();
    return true;
}

void BlockRow::reset() {
    items_in_layer = LayerOfBRow();
    items_in_roof.clear();
    RowImpl::reset();
}

void BlockRow::placeBlock(uint16_t crank, uint16_t alongAxis, uint32_t along, uint32_t across, uint32_t up,
                          const Point3l& at) {
    // The block counts items along the item's own axes, so each world count goes to the axis the
    // crank puts there. For loading along X with 3 along, 2 across and 4 up, a crank that swaps
    // the item's horizontal axes makes amounts 2, 3, 4. alongAxis must be 0 or 1.
    uint32_t amounts[3] = {1, 1, 1};
    amounts[Crank3d::itemAxis(crank, alongAxis)] = along;
    amounts[Crank3d::itemAxis(crank, static_cast<uint16_t>(1 - alongAxis))] = across;
    amounts[Crank3d::itemAxis(crank, 2)] = up;
    const ZEFA::Ptr<Block3dU> block(new Block3dU(item_value, amounts[0], amounts[1], amounts[2]));
    positions.push_back(ZEFA::Ptr<IBoxPos3d>(new BoxPos3dImpl(block, crank, at)));
}

bool BlockRow::build() {
    if (itemCount() == 0)
        return true;
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!item_value || !box)
        return false;
    // Old placements go only after the checks above, so an early return leaves them in place.
    positions.clear();
    positions.reserve(100);
    int32_t base = 0;
    if (const auto* floor = bottomAsBox())
        base = floor->corner(0)[2];
    else if (const IRow* row = bottomRow())
        base = row->top();
    const RowDirection dir = rowDirection(box.get());
    const uint16_t along = dir.axis, across = dir.crossAxis();
    const uint16_t turned = turnedCrank();
    const LayerOfBRow& l = items_in_layer;
    const uint32_t lenA = sideIn(crank_value, along), lenB = sideIn(turned, along);
    const uint32_t widA = sideIn(crank_value, across);
    const uint32_t unit = unitDepth();
    const Point3l nearCorner = box->corner(0), farCorner = box->corner(7);
    // Part A lies against the low side when loading forward and the high side when loading
    // backward, with part B next to it. Corners are low edges, so backward subtracts the span:
    // with the far side at 240, part A 120 wide and length 240, acrossA is 120 and acrossB is 0.
    const int32_t acrossA =
        dir.backward ? farCorner[across] - static_cast<int32_t>(l.lines_a * widA) : nearCorner[across];
    const int32_t acrossB = dir.backward ? farCorner[across] - static_cast<int32_t>(length())
                                         : nearCorner[across] + static_cast<int32_t>(l.lines_a * widA);
    const bool hasA = l.count_a * l.lines_a > 0, hasB = l.count_b * l.lines_b > 0;
    Point3l at;
    at[2] = base;
    // Along X with both parts, each repetition gets its own blocks so that the shallower part can
    // be centred in its unit: a part 100 deep in a unit of 120 moves by 10. Other cases merge the
    // repetitions into one block per part, so 5 repetitions of count 3 become 15 along.
    if (along == 0 && l.count_a && l.lines_a && l.count_b && l.lines_b) {
        const int32_t offA = static_cast<int32_t>((unit - l.count_a * lenA) / 2);
        const int32_t offB = static_cast<int32_t>((unit - l.count_b * lenB) / 2);
        for (uint32_t i = 0; i < basic_quantity && basic_height > 0; ++i) {
            // Backward repetitions grow away from pos_value: at 1000 with a unit of 120, the first
            // starts at 880 and the second at 760.
            const int32_t start = dir.backward ? pos_value - static_cast<int32_t>(unit * (i + 1))
                                               : pos_value + static_cast<int32_t>(unit * i);
            at[along] = start + offA;
            at[across] = acrossA;
            placeBlock(crank_value, along, l.count_a, l.lines_a, basic_height, at);
            at[along] = start + offB;
            at[across] = acrossB;
            placeBlock(turned, along, l.count_b, l.lines_b, basic_height, at);
        }
    } else if (basic_height > 0 && basic_quantity > 0) {
        at[along] = dir.backward ? pos_value - static_cast<int32_t>(basic_quantity * unit) : pos_value;
        if (hasA) {
            at[across] = acrossA;
            placeBlock(crank_value, along, basic_quantity * l.count_a, l.lines_a, basic_height, at);
        }
        if (hasB) {
            at[across] = acrossB;
            placeBlock(turned, along, basic_quantity * l.count_b, l.lines_b, basic_height, at);
        }
    }
    // Must come after the clearing above, as it appends. If it returns false, the basic blocks
    // stay in positions.
    return buildRoof();
}

bool BlockRow::buildRoof() {
    if (items_in_roof.empty())
        return true;
    const ZEFA::Ptr<IBox> box = bottomBox();
    const ZEFA::Ptr<IVehRoof> roof = box ? box->roof() : nullptr;
    // Without a round roof, an item or a repetition no roof layer can be laid, which is a failure
    // only if the layers hold items.
    if (!roof || basic_quantity == 0 || !item_value)
        return roofItemCount() == 0;
    const RowDirection dir = rowDirection(box.get());
    const uint16_t along = dir.axis, across = dir.crossAxis();
    const uint16_t turned = turnedCrank();
    const uint32_t lenA = sideIn(crank_value, along), lenB = sideIn(turned, along);
    const uint32_t widA = sideIn(crank_value, across), widB = sideIn(turned, across);
    const uint32_t h = itemHeight();
    const uint32_t unit = unitDepth();
    const uint32_t boxAcross = box->size(across);
    Point3l at;
    at[2] = stackTopBase();
    for (const LayerOfBRow& layer : items_in_roof) {
        const bool partA = layer.count_a > 0 || layer.lines_a > 0,
                   partB = layer.count_b > 0 || layer.lines_b > 0;
        // Such a layer is laid repetition by repetition to keep the offsets of the basic layers. A
        // layer with an incomplete line takes the merged path below.
        if (along == 0 && layer.rest_a == 0 && layer.rest_b == 0 && partA && partB) {
            layTwoPartRoofLayer(layer, at, *box);
        } else {
            const uint32_t depth = blkMax(layer.count_a * lenA, layer.count_b * lenB);
            // Along Y the start depends on the roof at the height of this layer's top; along X it
            // is the low end of the row's body.
            if (along == 1)
                at[1] = roofLayerStart(*roof, *this, at[2] + static_cast<int32_t>(h), depth);
            else
                at[0] = dir.backward ? pos_value - static_cast<int32_t>(unit * basic_quantity) : pos_value;
            const uint32_t spanA = widA * (layer.lines_a + (layer.rest_a > 0 ? 1 : 0));
            const uint32_t spanB = widB * (layer.lines_b + (layer.rest_b > 0 ? 1 : 0));
            const int32_t halfSpan = static_cast<int32_t>((spanA + spanB) / 2);
            const int32_t halfBox = static_cast<int32_t>(boxAcross / 2);
            // Centres the layer across the box, an incomplete line counting as one full line's
            // width. A span of 1800 in a box of 2700 starts 450 above the near side, or 450 below
            // the far side when backward.
            at[across] = dir.backward ? box->corner(7)[across] - halfBox + halfSpan
                                      : box->corner(0)[across] + halfBox - halfSpan;
            struct Piece {
                bool laid;
                uint16_t crank;
                uint32_t along, across, step;
            };
            // This order puts the incomplete lines at the two outer edges, with the full lines
            // between them.
            const Piece pieces[4] = {
                {layer.rest_a > 0, crank_value, layer.rest_a, 1, widA},
                {layer.count_a > 0 && layer.lines_a > 0, crank_value, layer.count_a, layer.lines_a,
                 widA * layer.lines_a},
                {layer.count_b > 0 && layer.lines_b > 0, turned, layer.count_b, layer.lines_b,
                 widB * layer.lines_b},
                {layer.rest_b > 0, turned, layer.rest_b, 1, widB},
            };
            for (const Piece& piece : pieces) {
                if (!piece.laid)
                    continue;
                // at[across] is the low edge of the coming piece when going forward but its high
                // edge when going backward. Blocks are placed by their low corner, so backward
                // steps before placing and forward after.
                if (dir.backward)
                    at[across] -= static_cast<int32_t>(piece.step);
                placeBlock(piece.crank, along, piece.along * basic_quantity, piece.across, 1, at);
                if (!dir.backward)
                    at[across] += static_cast<int32_t>(piece.step);
            }
        }
        if (layer.items() > 0)
            at[2] += static_cast<int32_t>(h);
    }
    return true;
}

void BlockRow::layTwoPartRoofLayer(const LayerOfBRow& layer, Point3l& at, const IBox& box) {
    const bool backward = rowDirection(&box).backward;
    const uint16_t turned = turnedCrank();
    const uint32_t lenA = sideIn(crank_value, 0), lenB = sideIn(turned, 0);
    const uint32_t widA = sideIn(crank_value, 1), widB = sideIn(turned, 1);
    const uint32_t unit = unitDepth();
    const uint32_t spanA = widA * layer.lines_a, spanB = widB * layer.lines_b;
    const int32_t halfSpan = static_cast<int32_t>((spanA + spanB) / 2);
    const int32_t halfBox = static_cast<int32_t>(box.size(1) / 2);
    // The offsets use the basic layer's counts, as build does, so roof items line up with the
    // body. unit is the larger of these two depths, so the unsigned subtraction cannot wrap; this
    // layer's own counts would not guarantee that.
    const int32_t offA = static_cast<int32_t>((unit - lenA * items_in_layer.count_a) / 2);
    const int32_t offB = static_cast<int32_t>((unit - lenB * items_in_layer.count_b) / 2);
    at[0] = backward ? pos_value - static_cast<int32_t>(unit) : pos_value;
    for (uint32_t i = 0; i < basic_quantity; ++i) {
        at[1] = backward ? box.corner(7)[1] + halfSpan - halfBox : box.corner(0)[1] + halfBox - halfSpan;
        auto lay = [&](bool laid, uint16_t crank, uint32_t count, uint32_t lines, uint32_t span,
                       int32_t off) {
            if (!laid)
                return;
            if (backward)
                at[1] -= static_cast<int32_t>(span);
            // Shifting a copy keeps one part's offset from leaking into the next part or
            // repetition.
            Point3l shifted = at;
            shifted[0] += off;
            placeBlock(crank, 0, count, lines, 1, shifted);
            if (!backward)
                at[1] += static_cast<int32_t>(span);
        };
        lay(layer.count_a > 0 && layer.lines_a > 0, crank_value, layer.count_a, layer.lines_a, spanA, offA);
        lay(layer.count_b > 0 && layer.lines_b > 0, turned, layer.count_b, layer.lines_b, spanB, offB);
        at[0] += backward ? -static_cast<int32_t>(unit) : static_cast<int32_t>(unit);
    }
}

bool BlockRow::resizeRoof(uint32_t rows, uint32_t columns) {
    // Another column count is refused and the roof stays as it was. Otherwise the layers that
    // remain keep their values and added ones start at zero.
    if (columns != LayerOfBRow::fieldCount)
        return false;
    items_in_roof.resize(rows);
    return true;
}

uint32_t BlockRow::roofField(uint32_t r, uint32_t c) const {
    return r < items_in_roof.size() ? items_in_roof[r].field(c) : 0;
}

bool BlockRow::setRoofField(uint32_t r, uint32_t c, const uint32_t& v) {
    return r < items_in_roof.size() && items_in_roof[r].setField(c, v);
}

std::string BlockRow::text(bool withQuality) const {
    std::string line = "Blk: ";
    if (withQuality && qualityCount() != 0)
        line += ZEFA::formatC("Q=%f:", quality());
    const LayerOfBRow& l = items_in_layer;
    line += ZEFA::formatC("[%dx%d:%dx%d]:", static_cast<int>(l.count_a), static_cast<int>(l.lines_a),
                          static_cast<int>(l.count_b), static_cast<int>(l.lines_b));
    line += ZEFA::formatC("(%d,%d,%d)-(%d,%d,%d):", nearCoord(0), nearCoord(1), nearCoord(2), farCoord(0),
                          farCoord(1), farCoord(2));
    if (item_value)
        line += item_value->name();
    return line;
}

// Hand-written: copies whole layers, whose incomplete lines are not stored.
ZEFA::Root* BlockRow::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<BlockRow>(target);
    if (!copy)
        copy = new BlockRow;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // Cloning onto itself only records the pair, as there is nothing to copy.
    if (copy == this) {
        ZEFA::recordClone(used, this, copy);
        return copy;
    }
    copy->items_in_layer = items_in_layer;
    copy->items_in_roof = items_in_roof;
    copy->roof_bottom = roof_bottom;
    copyRowInto(*copy, used);
    return copy;
}

ZEFA_STORAGE_DEFINE(BlockRow)

} // namespace ZEFA::KBX
