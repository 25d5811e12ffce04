// Simple rows: the crank of a new row, the roof layers under a round roof, rows on a box, on a row and
// in the strip beside a narrow row.
#include "engine/algorithms/rows/RoofGeometry.h"
#include "engine/algorithms/rowsets/RowBuildHelpers.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"

namespace ZEFA::KBX {

namespace {

// Side along an axis of the item placed at a position, for its crank; 0 without an item.
uint32_t smpSideAlong(const IBoxPos3d& p, uint16_t axis) {
    // The crank tells which side of the item lies along the given axis of the box.
    const ZEFA::Ptr<IItem> item = p.item();
    return item ? item->size(Crank3d::itemAxis(p.crank(), axis)) : 0;
}

} // namespace

// Both cranks considered keep axis a upright and differ in which of the other two sides runs along
// the row direction. The base may be a box or a row; on a row, pos is not used.
uint16_t RowsAlg3d::chooseCrank(const ZEFA::Ptr<ZEFA::Root>& base, const int32_t& pos,
                                const ZEFA::Ptr<IItem3d>& item, uint16_t a, uint32_t count) const {
    const auto* row = ZEFA::fastCast<const IRow>(base.get());
    ZEFA::Ptr<IBox> box = row ? row->bottomBox() : ZEFA::ptr_cast<IBox>(base);
    const RowDirection dir = rowDirection(box.get());
    const uint16_t d = dir.axis;
    const uint16_t next = static_cast<uint16_t>((a + 1) % 3), last = static_cast<uint16_t>((a + 2) % 3);
    const uint16_t crankA = Crank3d::crankPairCode(a, d == 0 ? next : last);
    const uint16_t crankB = Crank3d::crankPairCode(a, d == 0 ? last : next);
    if (!box || !item)
        return crankA;
    const uint32_t w = box->size(dir.crossAxis());
    // A and B are the same footprint turned by a quarter, so the length of one is the width of the
    // other.
    const uint32_t lA = item->size(next), wA = item->size(last);
    const uint32_t lB = wA, wB = lA;
    const uint32_t room = row ? row->width() : freeLengthFrom(*box, pos);
    const PackAlgParam opts = options();
    // Crank A is also the answer when neither fits. That is no approval: the builders test
    // permission and sizes again.
    if (lB > room || wB > w || !item->isCrankAllowed(crankB, opts))
        return crankA;
    if (!item->isCrankAllowed(crankA, opts) || wA > w || lA > room)
        return crankB;
    // On a row the longer side goes along the row direction, to cover more of the row below.
    if (row)
        return lA > lB ? crankA : crankB;
    // The divisions below need both widths above zero.
    if (wA == 0 || wB == 0)
        return crankB;
    const uint32_t qA = w / wA, qB = w / wB;
    // There are enough items to fill the width either way, so the smaller gap wins. With a width
    // of 240, items 100 wide leave 40 and items 80 wide leave 0, so 80 is taken.
    if (qA <= count && qB <= count)
        return w % wA < w % wB ? crankA : crankB;
    // Neither way fills the width, so the row that takes less length is chosen.
    if (qA > count && qB > count)
        return lA < lB ? crankA : crankB;
    // Just one way fills the width. With a width of 240 and 2 items, a width of 120 needs 2 and a
    // width of 80 needs 3, so the 120 side goes across.
    return qA <= count ? crankA : crankB;
}

// Adds layers above the walls and returns how many items they took, which is never more than the
// count given. The row is not built again after the layers are added; buildSimpleRowOnBox and
// buildSimpleRowOnRow do that afterwards.
uint32_t RowsAlg3d::fillSimpleRowRoof(const ZEFA::Ptr<SimpleRow>& row, uint32_t count) const {
    if (!row || count == 0)
        return 0;
    const ZEFA::Ptr<IBox> box = row->bottomBox();
    const ZEFA::Ptr<IVehRoof> roof = box ? box->roof() : nullptr;
    const ZEFA::Ptr<IVehicle> car = roof ? roof->vehicle() : nullptr;
    if (!roof || !car)
        return 0;
    const int32_t wallTop = boxTop(*car);
    // Only a box that reaches up to the wall top has the roof directly above it.
    if (boxTop(*box) < wallTop || row->fitsOnBox())
        return 0;
    // Old roof layers are dropped and the row rebuilt first, so that the top read below is that of
    // the plain row.
    row->roof.clear();
    row->build();
    if (row->extraPos() || row->basic_quantity != 1 || !row->item_value)
        return 0;
    int64_t top = row->top();
    count = countOf(*row->item_value, count);
    const uint32_t h = row->itemHeight();
    // Without a height the top would not rise and the loops would not measure new layers.
    if (h == 0)
        return 0;
    uint32_t placed = 0;
    if (rowDirection(box.get()).axis == 0) {
        if (!spansCarWidth(*box, *car))
            return 0;
        const int64_t ridge = static_cast<int64_t>(wallTop) + roof->roofSize();
        const uint32_t side = row->sideAlong(1);
        while (count != 0 && top + h < ridge && side != 0) {
            // The width is taken at the upper edge of the layer, where the arc is narrower than at
            // its foot.
            const uint32_t w = roofFreeWidth(*roof, static_cast<int32_t>(top + h));
            // The layer needs more than the 2 mm allowance.
            if (w <= 2)
                break;
            // A free width of 1702 and a side of 400 give 1700 / 400 = 4 items, or fewer if fewer
            // are left.
            const uint32_t n = std::min((w - 2) / side, count);
            if (n == 0)
                break;
            row->roof.push_back(n);
            count -= n;
            top += h;
            placed += n;
        }
    } else {
        // In this direction the roof height is read at both edges of the row, and the lower one
        // limits the whole layer.
        const uint32_t lowRoof = roofHeightAt(*roof, rowLowEdge(*row));
        const uint32_t highRoof = roofHeightAt(*roof, rowHighEdge(*row));
        const int64_t limit = static_cast<int64_t>(std::min(lowRoof, highRoof)) + wallTop;
        const uint32_t across = row->length(), b = row->sideAlong(0);
        // The length does not shrink from layer to layer, only the height runs out. With a limit
        // of 2900, a top of 2500 and a height of 150, layers end at 2650 and 2800; a third would
        // reach 2950.
        while (count != 0 && limit > top + h && b != 0 && across >= b) {
            const uint32_t n = std::min(across / b, count);
            if (n == 0)
                break;
            row->roof.push_back(n);
            count -= n;
            top += h;
            placed += n;
        }
    }
    return placed;
}

// Fills the box in a fixed order: full layers, a partial layer, the roof, then grow with the rest.
// Null means that the item does not fit, is not allowed, or breaks the load limits.
ZEFA::Ptr<SimpleRow> RowsAlg3d::buildSimpleRowOnBox(const ZEFA::Ptr<IBox>& bottom, const int32_t& pos,
                                                    const ZEFA::Ptr<IItem3d>& item, uint16_t crank,
                                                    uint32_t count) {
    if (!item || !bottom)
        return nullptr;
    count = countOf(*item, count);
    const PackAlgParam opts = options();
    if (!item->isCrankAllowed(crank, opts) || !vehicleTakes(*bottom, item))
        return nullptr;
    const RowDirection dir = rowDirection(bottom.get());
    const uint16_t d = dir.axis, across = dir.crossAxis();
    const uint32_t lenD = item->size(Crank3d::itemAxis(crank, d));
    const uint32_t wid = item->size(Crank3d::itemAxis(crank, across));
    const uint32_t h = item->size(Crank3d::itemAxis(crank, 2));
    // Zero sides must be caught here, because width and height are divisors below.
    if (lenD == 0 || wid == 0 || h == 0)
        return nullptr;
    if (bottom->size(d) < lenD || bottom->size(across) < wid || bottom->size(2) < h)
        return nullptr;
    // The row has to end inside the box, seen in its own direction. The 64-bit arithmetic keeps
    // the signed position and the unsigned length from wrapping.
    if (dir.backward ? static_cast<int64_t>(pos) - lenD < bottom->corner(0)[d]
                     : static_cast<int64_t>(bottom->corner(7)[d]) < static_cast<int64_t>(pos) + lenD)
        return nullptr;
    const ZEFA::Ptr<SimpleRow> row(new SimpleRow);
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(bottom.get());
    row->item_value = item;
    row->crank_value = crank;
    row->chink_value = chink_size;
    row->pos_value = pos;
    // The size checks above guarantee at least one item across and one layer up.
    const uint32_t m = bottom->size(across) / wid;
    const uint32_t height = bottom->size(2);
    const uint32_t bottomOnly = item->pileFloorRule(opts);
    // Too few items for one full layer: they all go into the partial layer.
    if (count < m) {
        row->items_in_layer[2] = count;
    } else {
        // With 3 items across, room for 4 layers and 10 items, 12 would be too many, so 3 full
        // layers are made and the tenth item goes into the partial layer. With 20 items, all 4
        // layers are filled and 8 are left over.
        uint32_t layers = height / h;
        if (bottomOnly == 1)
            layers = 1;
        else if (static_cast<uint64_t>(m) * layers > count)
            layers = count / m;
        row->items_in_layer[1] = m;
        row->basic_height = layers;
        if (static_cast<uint64_t>(h) * (layers + 1) <= height && m * layers < count && bottomOnly == 0)
            row->items_in_layer[2] = count - m * layers;
    }
    // What the layers hold is subtracted before the roof is filled, so that no item is placed
    // twice.
    count -= row->itemCount();
    const ZEFA::Ptr<IVehRoof> roof = bottom->roof();
    if (use_roof && bottomOnly == 0)
        count -= fillSimpleRowRoof(row, count);
    const ZEFA::Ptr<IVehicle> car = bottom->vehicle();
    const bool underArc =
        d == 1 && roof && roof->roofSize() != 0 && use_roof && car && boxTop(*bottom) >= boxTop(*car);
    // A row running along axis 1 under the roof arc is not grown; its leftover items stay
    // unplaced.
    if (!underArc)
        row->grow(count);
    // Trimming comes before the build so that the positions match the final layers, and the loads
    // are checked on the built row.
    row->trimLayers(opts);
    row->build();
    if (!keepWithinLoads(*row))
        return nullptr;
    return row;
}

ZEFA::Ptr<SimpleRow> RowsAlg3d::newSimpleRowOnBox(const ZEFA::Ptr<IBox>& bottom, const int32_t& pos,
                                                  const ZEFA::Ptr<IItem3d>& item, uint16_t upright,
                                                  uint32_t count) {
    const uint16_t crank = chooseCrank(ZEFA::Ptr<ZEFA::Root>(bottom.get()), pos, item, upright, count);
    return buildSimpleRowOnBox(bottom, pos, item, crank, count);
}

ZEFA::Ptr<SimpleRow> RowsAlg3d::newSimpleRowOnRow(const ZEFA::Ptr<IRow>& lower,
                                                  const ZEFA::Ptr<IItem3d>& item, uint16_t upright,
                                                  uint32_t count) {
    // The position is 0 because on a row chooseCrank takes the room from the row's width.
    const uint16_t crank = chooseCrank(ZEFA::Ptr<ZEFA::Root>(lower.get()), 0, item, upright, count);
    const ZEFA::Ptr<SimpleRow> simple = ZEFA::ptr_cast<SimpleRow>(lower);
    // A lower row that passes fitsOnBox is handled by the gap builder alone. If that returns null,
    // stacking on top is not tried.
    if (simple && simple->fitsOnBox())
        return buildSimpleRowInGap(simple, item, upright, count);
    return buildSimpleRowOnRow(lower, item, crank, count);
}

ZEFA::Ptr<SimpleRow> RowsAlg3d::buildSimpleRowOnRow(const ZEFA::Ptr<IRow>& lower,
                                                    const ZEFA::Ptr<IItem3d>& item, uint16_t crank,
                                                    uint32_t count) {
    const ZEFA::Ptr<IBox> box = lower ? lower->bottomBox() : nullptr;
    if (!item || !lower || !box)
        return nullptr;
    const PackAlgParam opts = options();
    if (!item->isCrankAllowed(crank, opts) || item->only4bottom(opts) != 0 || lower->basicQuantity() > 1)
        return nullptr;
    // Nothing can be stacked once some row of the stack has layers in the roof.
    if (stackHasRoof(lower.get()))
        return nullptr;
    if (use_pack_level && static_cast<int64_t>(item->packLevel(opts)) < lower->packLevel(opts))
        return nullptr;
    if (!vehicleTakes(*box, item))
        return nullptr;
    const RowDirection dir = rowDirection(box.get());
    const uint16_t d = dir.axis, across = dir.crossAxis();
    const uint32_t lenD = item->size(Crank3d::itemAxis(crank, d));
    const uint32_t wid = item->size(Crank3d::itemAxis(crank, across));
    const uint32_t h = item->size(Crank3d::itemAxis(crank, 2));
    if (lenD == 0 || wid == 0 || h == 0)
        return nullptr;
    const int64_t p = lower->pos();
    if (dir.backward ? p - lenD < box->corner(0)[d] : box->corner(7)[d] < p + lenD)
        return nullptr;
    // The item may stick out over the row below by break_size at most. With a width of 1000 and an
    // allowance of 50, a length of 1040 passes and 1060 does not.
    if (static_cast<uint64_t>(lower->width()) + break_size < lenD)
        return nullptr;
    const auto* lowerSimple = ZEFA::fastCast<const SimpleRow>(lower.get());
    const ZEFA::Ptr<IBoxPos3d> ep = lowerSimple ? lowerSimple->extraPos() : nullptr;
    if (ep) {
        const int64_t besideWidth = lowerSimple->widthBesideExtra();
        if (besideWidth < wid)
            return nullptr;
        const int64_t eh = smpSideAlong(*ep, 2);
        // The new items stand beside the extra item and carry the next layers with it, so their
        // heights may differ by overfall at most.
        if ((h > eh ? h - eh : eh - h) > overfall)
            return nullptr;
    }
    int64_t base = lower->top();
    const int64_t top = boxTop(*box);
    if (top < h + base)
        return nullptr;
    const ZEFA::Ptr<SimpleRow> row(new SimpleRow);
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(lower.get());
    row->item_value = item;
    row->crank_value = crank;
    row->chink_value = chink_size;
    row->pos_value = lower->pos();
    count = countOf(*item, count);
    uint32_t* layer = row->items_in_layer;
    // Slot 0 holds the items standing beside the extra item, slot 1 the number per full layer and
    // slot 2 the partial layer on top.
    if (ep)
        layer[0] = std::min(static_cast<uint32_t>(lowerSimple->widthBesideExtra()) / wid, count);
    // The width that the full layers may use: the extra item plus its neighbours and the chink,
    // the whole box over a row that is not simple, or else the length of the lower row.
    uint64_t w;
    if (ep)
        w = static_cast<uint64_t>(smpSideAlong(*ep, across)) + static_cast<uint64_t>(wid) * layer[0] +
            chink_size;
    else if (!lowerSimple)
        w = box->size(across);
    else
        w = lowerSimple->length();
    if (w > box->size(across))
        w = box->size(across);
    // Full layers start above the items of slot 0 or above the extra item, whichever is higher.
    if (layer[0] > 0)
        base += h;
    if (ep && ep->farCoord(2) > base)
        base = ep->farCoord(2);
    const uint32_t n = static_cast<uint32_t>(w / wid);
    if (n > 0 && layer[0] != count && h + base <= top) {
        if (layer[0] + n > count) {
            layer[2] = count - layer[0];
        } else {
            // With 1300 free, a height of 600, 4 per layer, 2 items in slot 0 and 8 in all, 2
            // layers would make 10. So 1 layer is kept and the last 2 items form the partial
            // layer.
            uint32_t layers = static_cast<uint32_t>((top - base) / h);
            if (static_cast<uint64_t>(layers) * n + layer[0] > count)
                layers = (count - layer[0]) / n;
            layer[1] = n;
            row->basic_height = layers;
            if (base + static_cast<int64_t>(h) * (layers + 1) <= top && n * layers + layer[0] < count)
                layer[2] = count - n * layers - layer[0];
        }
    }
    if (row->itemCount() == 0)
        return nullptr;
    count -= row->itemCount();
    if (use_roof) {
        // The stack top is set before the roof is filled, because the filling measures from the
        // top of the row.
        row->setStackTopBase(rowStackTop(*row));
        fillSimpleRowRoof(row, count);
    }
    row->trimLayers(opts);
    row->build();
    if (!keepWithinLoads(*row))
        return nullptr;
    return row;
}

// Stands full-height columns in the free strip beside a narrow lower row, instead of laying layers
// on it. The result may be an empty row rather than null, which chooserUnusable rejects.
ZEFA::Ptr<SimpleRow> RowsAlg3d::buildSimpleRowInGap(const ZEFA::Ptr<SimpleRow>& lower,
                                                    const ZEFA::Ptr<IItem3d>& item, uint16_t upright,
                                                    uint32_t count) {
    const uint16_t crank = chooseCrank(ZEFA::Ptr<ZEFA::Root>(lower.get()), 0, item, upright, count);
    const ZEFA::Ptr<IBox> box = lower ? lower->bottomBox() : nullptr;
    if (!item || !lower || !box || !lower->fitsOnBox() || count == 0)
        return nullptr;
    const PackAlgParam opts = options();
    if (!item->isCrankAllowed(crank, opts) || item->only4bottom(opts) != 0 || lower->basicQuantity() > 1)
        return nullptr;
    if (!vehicleTakes(*box, item))
        return nullptr;
    const RowDirection dir = rowDirection(box.get());
    const uint16_t c = dir.axis, across = dir.crossAxis();
    const uint32_t lenD = item->size(Crank3d::itemAxis(crank, c));
    const uint32_t wid = item->size(Crank3d::itemAxis(crank, across));
    const uint32_t sZ = item->size(Crank3d::itemAxis(crank, 2));
    if (lenD == 0 || wid == 0 || sZ == 0)
        return nullptr;
    // No column of the item stands in the box.
    const uint32_t k = box->size(2) / sZ;
    if (k == 0)
        return nullptr;
    const int64_t p = lower->pos();
    if (dir.backward ? p - lenD < box->corner(0)[c] : box->corner(7)[c] < p + lenD)
        return nullptr;
    const uint32_t lowLen = lower->sideAlong(c), lowWid = lower->sideAlong(across);
    const int64_t top = boxTop(*box);
    const ZEFA::Ptr<IBoxPos3d> ep = lower->extraPos();
    // True when the item exceeds the lower row's item by more than the allowance in length or
    // width, so it must not stand on the extra item.
    const bool overhangs =
        static_cast<uint64_t>(lowLen) + break_size < lenD || static_cast<uint64_t>(lowWid) + chink_size < wid;
    if (ep && top - ep->farCoord(2) < sZ && overhangs)
        return nullptr;
    int64_t end = lower->acrossEnd();
    const int64_t nearAcross = box->corner(0)[across], farAcross = box->corner(7)[across];
    // At least one item must fit between the end of the lower row and the box wall. A backward
    // direction also reverses the side on which the strip lies.
    if (dir.backward ? end - wid < nearAcross : farAcross < end + wid)
        return nullptr;
    count = countOf(*item, count);
    const ZEFA::Ptr<SimpleRow> row(new SimpleRow);
    row->bottom_value = ZEFA::Ptr<ZEFA::Root>(lower.get());
    row->item_value = item;
    row->crank_value = crank;
    row->chink_value = chink_size;
    row->pos_value = lower->pos();
    uint32_t* layer = row->items_in_layer;
    if (ep) {
        // An overhanging item starts its columns beyond the extra item. Otherwise items are first
        // piled on the extra item: with the box top at 2600, its top at 1000 and a height of 500,
        // 3 go there, and the columns start past the wider of the two.
        if (overhangs) {
            end = dir.backward ? ep->nearCoord(across) : ep->farCoord(across);
        } else {
            const int64_t room = (top - ep->farCoord(2)) / static_cast<int64_t>(sZ);
            layer[0] = room > 0 ? std::min(static_cast<uint32_t>(room), count) : 0;
            count -= layer[0];
            end = dir.backward ? std::min<int64_t>(end - wid, ep->nearCoord(across))
                               : std::max<int64_t>(end + wid, ep->farCoord(across));
        }
    }
    // Captures end by reference, so the second call below measures the strip left after the
    // columns.
    auto roomAcross = [&] { return dir.backward ? end - nearAcross : farAcross - end; };
    const int64_t e = roomAcross();
    // Only whole columns count here. With 4 per column, 10 items and a strip of 1700 for items 800
    // wide, 2 columns are made and 2 items remain.
    uint32_t cols = count / k;
    if (e < 0)
        cols = 0;
    else if (static_cast<uint64_t>(e) / wid < cols)
        cols = static_cast<uint32_t>(e / wid);
    if (cols > 0) {
        row->basic_height = k;
        layer[1] = cols;
        count -= k * cols;
    } else {
        row->basic_height = 0;
        layer[1] = 1;
    }
    // The row must be built before acrossEnd can tell where the columns end.
    row->build();
    if (use_roof)
        count -= fillSimpleRowRoof(row, count);
    if (!row->isEmpty())
        end = row->acrossEnd();
    if (roomAcross() >= wid) {
        // A column's worth of items with room still free means that the columns did not come out
        // as calculated, so the row is given up. A smaller remainder becomes one lower column in
        // slot 2.
        if (count >= k)
            return nullptr;
        if (count > 0) {
            layer[2] = count;
            row->build();
        }
    }
    // A row whose items found no placed boxes would count them as loaded.
    if (row->itemCount() != 0 && row->size() == 0)
        return nullptr;
    if (!row->isEmpty() && !keepWithinLoads(*row))
        return nullptr;
    return row;
}

} // namespace ZEFA::KBX
