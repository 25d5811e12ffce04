// The chooser of a packing step: the chain of rows, the best candidate of a row kind, the series of
// rows of one item on the floor and on the previous row, and the comparison of candidates.
#include "engine/algorithms/rowsets/RoofSnapshot.h"
#include "engine/algorithms/rowsets/RowFooting.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"

#include <memory>
#include <vector>

namespace ZEFA::KBX {

namespace {

// The kinds in the order they are tried.
constexpr uint8_t chooserKinds[5] = {6, 2, 8, 5, 1};

// The quantity asked for (all ones: the item's), cut to what the mass budget carries.
uint32_t chooserQuantity(const IItem3d& item, uint32_t quantity, double budget, bool tonnage) {
    // The all-ones mark is replaced by the item's own quantity first, so the mass test below works
    // on a real count.
    uint32_t n = quantity == 4294967295u ? item.quantity() : quantity;
    const double mass = item.mass();
    // A budget of -1.0 means no limit, and an item without mass skips the division. With a mass of
    // 30, a quantity of 10 and a budget of 100, the 300 asked for is too heavy and n becomes 3. A
    // budget of 0.0 gives 0, which callers take as nothing to load.
    if (tonnage && budget != -1.0 && mass > 0.0 && mass * n > budget)
        n = static_cast<uint32_t>(budget / mass);
    return n;
}

// A row that holds items but could not lay them out is no row: its items would count as loaded.
bool chooserUnusable(const ZEFA::Ptr<IRow>& row) {
    return !row || row->isEmpty() || row->size() == 0;
}

uint32_t chooserItems(const IRow& row) {
    // A row that is not a RowImpl counts as 0 items, so the callers then keep their whole
    // remainder.
    const auto* impl = ZEFA::fastCast<const RowImpl>(&row);
    return impl ? impl->itemCount() : 0;
}

// Butt rows for upright round items, block rows for everything else.
bool chooserButt(const IItem3d& item, uint16_t axis) {
    return item.kind() == 1 && axis == 2;
}

} // namespace

// A new row starts at the front edge of the row before it. Without one, it starts at the end of
// the box where the row direction begins: corner 7 when the direction runs backward, corner 0
// otherwise.
int32_t RowsAlg3d::startPosition(const ZEFA::Ptr<IBox>& box, const ZEFA::Ptr<IRow>& previous) {
    if (previous)
        return previous->frontEdge();
    if (!box)
        return 0;
    const RowDirection dir = rowDirection(box.get());
    return dir.backward ? box->corner(7)[dir.axis] : box->corner(0)[dir.axis];
}

ZEFA::Ptr<MultiRow> RowsAlg3d::buildRows(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                         double& budget, const ZEFA::Ptr<IRow>& previous) {
    if (!items || items->empty())
        return nullptr;
    return buildRowChain(items, box, budget, previous);
}

// Lowers the caller's budget as it goes and returns null when not even the first level finds a
// row. The first candidate becomes the chain itself, and later ones are added to it as nested
// rows.
ZEFA::Ptr<MultiRow> RowsAlg3d::buildRowChain(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                             double& budget, const ZEFA::Ptr<IRow>& previous) {
    // Level by level: each level sees what the levels before it left.
    ZEFA::Ptr<MultiRow> chain;
    ZEFA::Ptr<IRow> last = previous;
    for (;;) {
        ZEFA::Ptr<MultiRow> candidate;
        // The first kind that yields a row wins the level. Kinds are not compared with each other,
        // so the order of chooserKinds decides.
        for (uint8_t kind : chooserKinds)
            if ((candidate = bestRowOfKind(items, box, budget, last, kind)))
                break;
        if (!candidate || candidate->isEmpty())
            break;
        // The budget is clamped at 0.0 because a plain subtraction could go negative and even
        // reach -1.0, which means no limit. A budget of 100 with a row of mass 30 leaves 70.
        if (budget != -1.0 && use_tonnage) {
            const double mass = candidate->mass();
            budget = mass >= budget ? 0.0 : budget - mass;
        }
        // The items must be taken before the next pass, which reads the quantities again to choose
        // its row.
        candidate->takeItems();
        // The previous row comes from the candidate, not from the chain, whose last entry may be a
        // whole nested series.
        last = candidate->rows.empty() ? nullptr : candidate->rows.back();
        if (!chain)
            chain = candidate;
        else
            chain->addRow(ZEFA::Ptr<IRow>(candidate.get()));
        if (!last)
            break;
    }
    return chain;
}

ZEFA::Ptr<MultiRow> RowsAlg3d::bestRowOfKind(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                             double& budget, const ZEFA::Ptr<IRow>& previous, uint8_t kind) {
    if ((kind & onPrevious) && !previous)
        return nullptr;
    ZEFA::Ptr<MultiRow> best;
    // The rating is renewed before the factor is applied, so the factor counts once. It matters
    // only where isBetterRow gets down to quality: 0.5 then competes as 4.0.
    if (kind & rowPair) {
        int32_t pos = startPosition(box, previous);
        best = bestRowPair(items, box, pos, budget);
        if (best) {
            rate(*best);
            best->setQuality(best->quality() * 8.0);
        }
    }
    if (kind & (onFloor | onPrevious)) {
        // Candidates on the previous row may lift the roofs under it; each starts from the same roofs.
        std::unique_ptr<RoofSnapshot> roofs;
        if (kind & onPrevious)
            roofs.reset(new RoofSnapshot(previous));
        const PackAlgParam opts = options();
        const std::vector<ZEFA::Ptr<IItem>> entries(items->begin(), items->end());
        // One index covers entry and upright axis together: i = 7 is entry 2 standing on axis 1.
        for (size_t i = 0; i < 3 * entries.size(); ++i) {
            const ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(entries[i / 3]);
            const uint16_t axis = static_cast<uint16_t>(i % 3);
            if (!item || item->quantity() == 0 || !item->axisCanBeVertical(axis, opts))
                continue;
            const ZEFA::Ptr<MultiRow> candidate = singleItemRows(item, axis, box, budget, previous, kind);
            // The roofs go back before the candidate is tested, so a failed or empty one leaves no
            // trace for the next either.
            if (roofs)
                roofs->restore();
            if (!candidate || candidate->isEmpty())
                continue;
            rate(*candidate);
            if (isBetterRow(ZEFA::Ptr<IRow>(candidate.get()), ZEFA::Ptr<IRow>(best.get())))
                best = candidate;
        }
    }
    // Trial changes to the roofs were undone above, so the lift has to be made again for the
    // winner.
    if (use_roof && best)
        liftRoofs(ZEFA::Ptr<IRow>(best.get()));
    return best;
}

ZEFA::Ptr<MultiRow> RowsAlg3d::singleItemRows(const ZEFA::Ptr<IItem3d>& item, uint16_t axis,
                                              const ZEFA::Ptr<IBox>& box, double& budget,
                                              const ZEFA::Ptr<IRow>& previous, uint8_t kind) {
    if ((kind & onPrevious) && !previous)
        return nullptr;
    ZEFA::Ptr<MultiRow> result;
    // Stacking has priority. The floor is tried only when stacking gave nothing and the kind
    // allows it.
    if (kind & onPrevious)
        result = stackedRows(kind, previous, item, axis, budget, 4294967295u);
    if (!result && (kind & onFloor)) {
        // A local position, so the steps rowsAt makes while trying do not reach the caller.
        int32_t pos = startPosition(box, previous);
        result = rowsAt(kind, box, pos, item, axis, budget, 4294967295u);
    }
    return result;
}

// Lays rows of one item one in front of the other until the quantity or the space runs out. With
// 25 items and rows of 10, it makes rows of 10, 10 and 5. The mass budget is applied once, to the
// starting quantity, and is not lowered here.
ZEFA::Ptr<MultiRow> RowsAlg3d::rowsAt(uint8_t kind, const ZEFA::Ptr<IBox>& box, int32_t& pos,
                                      const ZEFA::Ptr<IItem3d>& item, uint16_t axis, double& budget,
                                      uint32_t quantity) {
    if (!item || !box)
        return nullptr;
    uint32_t n = chooserQuantity(*item, quantity, budget, use_tonnage);
    if (n == 0)
        return nullptr;
    const ZEFA::Ptr<MultiRow> rows(new MultiRow);
    do {
        ZEFA::Ptr<IRow> row;
        if (!(kind & blockRows))
            row = ZEFA::Ptr<IRow>(newSimpleRowOnBox(box, pos, item, axis, n).get());
        else if (chooserButt(*item, axis))
            row = makeButtRow(box, pos, item, axis, n);
        else
            row = makeBlockRow(box, pos, item, axis, n);
        // A failed row ends the series, but the rows laid before it are kept.
        if (chooserUnusable(row))
            break;
        const uint32_t used = chooserItems(*row);
        // Clamped because n is unsigned: a row holding more than was asked for would otherwise
        // wrap it to a huge remainder.
        n = used >= n ? 0 : n - used;
        const int32_t next = row->frontEdge();
        rows->addRow(row);
        // A row whose front edge equals its start would be followed by another on the same spot,
        // so the series stops there. A row_style of 1 allows one row per series.
        if (row_style == 1 || next == pos)
            break;
        pos = next;
    } while (n != 0);
    return rows->isEmpty() ? nullptr : rows;
}

// Puts one row on the previous one and lays what is left over on the floor in front of it. If the
// upper row cannot be made, nothing is laid and null lets singleItemRows fall back to the floor.
ZEFA::Ptr<MultiRow> RowsAlg3d::stackedRows(uint8_t kind, const ZEFA::Ptr<IRow>& previous,
                                           const ZEFA::Ptr<IItem3d>& item, uint16_t axis, double& budget,
                                           uint32_t quantity) {
    if (!previous || !item || !previous->canStackOnTop(true))
        return nullptr;
    uint32_t n = chooserQuantity(*item, quantity, budget, use_tonnage);
    if (n == 0)
        return nullptr;
    const PackAlgParam opts = options();
    // An item may not stand on a row of a higher pack level. On a row of level 3, an item of level
    // 2 is refused and one of level 3 passes.
    if (static_cast<int64_t>(item->packLevel(opts)) < previous->packLevel(opts))
        return nullptr;
    ZEFA::Ptr<IRow> row;
    if (!(kind & blockRows))
        row = ZEFA::Ptr<IRow>(newSimpleRowOnRow(previous, item, axis, n).get());
    else if (chooserButt(*item, axis))
        row = makeButtRowOnRow(previous, item, axis, n);
    else
        row = makeBlockRowOnRow(previous, item, axis, n);
    // A row on a row keeps every box of the stack on at least half its base.
    if (chooserUnusable(row) || !restsOnHalfBases(*row, previous.get(), opts))
        return nullptr;
    const ZEFA::Ptr<MultiRow> rows(new MultiRow);
    const uint32_t used = chooserItems(*row);
    n = used >= n ? 0 : n - used;
    rows->addRow(row);
    if (row_style != 1 && n != 0) {
        // The floor series starts at the front edge of the stacked row and gets only the remainder
        // n, so no item is counted twice.
        int32_t pos = row->frontEdge();
        const ZEFA::Ptr<MultiRow> more =
            rowsAt(static_cast<uint8_t>(kind | onFloor), row->bottomBox(), pos, item, axis, budget, n);
        if (more)
            rows->addRow(ZEFA::Ptr<IRow>(more.get()));
    }
    return rows;
}

// The criteria are strictly ranked: a later one is asked only when the earlier ones are equal or
// switched off. An empty candidate never wins, and any filled one beats an empty best.
bool RowsAlg3d::isBetterRow(const ZEFA::Ptr<IRow>& candidate, const ZEFA::Ptr<IRow>& best) const {
    if (!candidate || candidate->isEmpty())
        return false;
    if (!best || best->isEmpty())
        return true;
    const PackAlgParam opts = options();
    if (use_pack_level) {
        // The lower level goes first, because stackedRows refuses to put a lower level on a higher
        // one later.
        const int32_t c = candidate->packLevel(opts), b = best->packLevel(opts);
        if (c != b)
            return c < b;
    }
    // A free load of -1.0 ranks above every number. Between two numbers the larger wins, so 500
    // beats 300.
    const double rc = candidate->freeLoad(opts), rb = best->freeLoad(opts);
    if (rb == -1.0 && rc != -1.0)
        return false;
    if (rc == -1.0 && rb != -1.0)
        return true;
    if (rc != -1.0 && rb != -1.0 && rc != rb)
        return rc > rb;
    if (use_freezable) {
        const ZEFA::Ptr<IBox> box = candidate->bottomBox();
        const int32_t zone = box ? box->freezable() : -1;
        const int32_t fc = candidate->freezable(opts), fb = best->freezable(opts);
        if (zone >= 0 && fc >= 0 && fb >= 0 && fc != fb)
            return fb == zone;
    }
    if (use_price) {
        const double pc = candidate->price(opts), pb = best->price(opts);
        if (pc != pb)
            return pc > pb;
    }
    // The comparison is strict, so on a tie the candidate found earlier stays.
    return candidate->quality() > best->quality();
}

// Tries each ordered pair of different entries on each allowed axis in all nine mode combinations.
// The work grows with the square of the entries: two entries with all axes allowed give 9 * 6 * 3
// = 162 builds.
ZEFA::Ptr<MultiRow> RowsAlg3d::bestRowPair(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                           int32_t& pos, double budget) {
    if (!items || !box)
        return nullptr;
    const PackAlgParam opts = options();
    const std::vector<ZEFA::Ptr<IItem>> entries(items->begin(), items->end());
    const size_t n = 3 * entries.size();
    // Which entry may stand on which axis, asked once.
    std::vector<ZEFA::Ptr<IItem3d>> standing(n);
    for (size_t i = 0; i < n; ++i) {
        ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(entries[i / 3]);
        if (item && item->quantity() != 0 && item->axisCanBeVertical(static_cast<uint16_t>(i % 3), opts))
            standing[i] = item;
    }
    ZEFA::Ptr<MultiRow> best;
    for (uint16_t lowMode = 0; lowMode < 3; ++lowMode)
        for (uint16_t upMode = 0; upMode < 3; ++upMode)
            for (size_t i = 0; i < n; ++i) {
                const ZEFA::Ptr<IItem3d>& low = standing[i];
                // Items of kind 1 are tried in mode 0 only, here and for the upper item below.
                if (!low || (low->kind() == 1 && lowMode != 0))
                    continue;
                for (size_t j = 0; j < n; ++j) {
                    const ZEFA::Ptr<IItem3d>& up = standing[j];
                    // Equal quotients mean the same entry on another axis, which is no pair: i = 3
                    // and j = 5 are both entry 1.
                    if (i / 3 == j / 3 || !up || (up->kind() == 1 && upMode != 0))
                        continue;
                    const ZEFA::Ptr<MultiRow> candidate =
                        buildRowPair(box, pos, low, static_cast<uint16_t>(i % 3), lowMode, up,
                                     static_cast<uint16_t>(j % 3), upMode);
                    if (!candidate || candidate->isEmpty())
                        continue;
                    // A pair takes whole quantities: within a mass budget it must not pass it.
                    if (use_tonnage && budget != -1.0 && candidate->mass() > budget)
                        continue;
                    rate(*candidate);
                    if (isBetterRowPair(ZEFA::Ptr<IRow>(candidate.get()), ZEFA::Ptr<IRow>(best.get())))
                        best = candidate;
                }
            }
    if (use_roof && best)
        liftRoofs(ZEFA::Ptr<IRow>(best.get()));
    return best;
}

bool RowsAlg3d::isBetterRowPair(const ZEFA::Ptr<IRow>& candidate, const ZEFA::Ptr<IRow>& best) const {
    if (!candidate || candidate->isEmpty())
        return false;
    if (!best || best->isEmpty())
        return true;
    // Overhangs within the break allowance of each other count as equal.
    const int64_t oc = candidate->breakSize(), ob = best->breakSize();
    // With an allowance of 50 and a best overhang of 120, a candidate of 60 wins outright, while
    // one of 80 counts as equal and the top decides next.
    if (ob > oc + break_size)
        return true;
    if (oc > ob + break_size)
        return false;
    const bool fc = candidate->topReached(), fb = best->topReached();
    if (fc != fb)
        return fc;
    return isBetterRow(candidate, best);
}

} // namespace ZEFA::KBX
