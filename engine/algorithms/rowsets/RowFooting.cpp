#include "engine/algorithms/rowsets/RowFooting.h"

#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/RowImpl.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/interfaces/IBox.h"
#include "engine/model/results/LoadTop.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace ZEFA::KBX {

namespace {

struct Cuboid {
    int32_t lo[3];
    int32_t hi[3];
    // Nothing may stand on it.
    bool bare = false;
    // Its base is the disc inscribed in it.
    bool roundBase = false;
    // Where its top holds what stands on it.
    std::vector<TopFace> top;
};

bool carriesNothing(const IBoxPos& box, const PackAlgParam& opts) {
    const auto* placed = ZEFA::fastCast<const IBoxPos3d>(&box);
    const ZEFA::Ptr<IItem> item = placed ? placed->item() : nullptr;
    return item && item->fragility(Crank3d::itemAxis(placed->crank(), 2), opts) == 1;
}

LoadRect baseOf(const Cuboid& c) {
    return LoadRect{{c.lo[0], c.lo[1]}, {c.hi[0], c.hi[1]}, c.roundBase};
}

// The area of `a`'s base over `b`'s whole top.
double sharedBase(const Cuboid& a, const Cuboid& b) {
    return sharedArea(baseOf(a), LoadRect{{b.lo[0], b.lo[1]}, {b.hi[0], b.hi[1]}});
}

// The area of `a`'s base over where `b`'s top holds.
double baseOnTop(const Cuboid& a, const Cuboid& b) {
    double area = 0.0;
    for (const TopFace& face : b.top)
        area += sharedArea(baseOf(a), loadRectOf(face));
    return area;
}

void addLeaves(const ZEFA::Ptr<IBoxPos3d>& pos, std::vector<Cuboid>& out, const PackAlgParam& opts) {
    if (!pos)
        return;
    // A block is its boxes: each of them must stand.
    for (const ZEFA::Ptr<IBoxPos>& leaf : pos->leaves()) {
        if (!leaf)
            continue;
        Cuboid c;
        for (uint16_t k = 0; k < 3; ++k) {
            c.lo[k] = leaf->nearCoord(k);
            c.hi[k] = leaf->farCoord(k);
        }
        c.bare = carriesNothing(*leaf, opts);
        if (const auto* placed = ZEFA::fastCast<const IBoxPos3d>(leaf.get())) {
            addTopOf(*placed, c.top);
            c.roundBase = topShapeOf(*placed) == TopShape::disc;
        }
        out.push_back(std::move(c));
    }
}

// A row's positions are few (a layer of a row is one block).
void addBoxes(const IRow& row, std::vector<Cuboid>& out, const PackAlgParam& opts) {
    for (uint32_t i = 0; i < row.size(); ++i)
        addLeaves(row.get(i), out, opts);
}

// Visits a row and the rows it stands on, each row once. A composite row answers with its members'
// boxes, so only the members' stacks are walked below it.
void visitStack(const IRow* row, std::set<const IRow*>& seen, const std::function<void(const IRow&)>& visit) {
    while (row && seen.insert(row).second) {
        if (const auto* multi = ZEFA::fastCast<const MultiRow>(row)) {
            for (const ZEFA::Ptr<IRow>& member : multi->rows)
                visitStack(member.get(), seen, visit);
            return;
        }
        visit(*row);
        const auto* impl = ZEFA::fastCast<const RowImpl>(row);
        row = impl ? impl->bottomRowImpl() : nullptr;
    }
}

void visitStack(const IRow& row, const IRow* under, const std::function<void(const IRow&)>& visit) {
    std::set<const IRow*> seen;
    visitStack(&row, seen, visit);
    visitStack(under, seen, visit);
}

// A column of a placed box or uniform block as it presses and bears: `pieces` pieces of `pieceMass`
// kg one on another, the lowest bearing `bears` kg on its top (negative: no limit).
struct Column {
    LoadBox box;
    int32_t pieces = 1;
    double pieceMass = 0.0;
    double bears = -1.0;
};

// The columns of a position: itself when it is one piece, each column of a uniform block, else the
// columns of each of its pieces.
void addColumns(const ZEFA::Ptr<IBoxPos3d>& pos, std::vector<Column>& out, const PackAlgParam& opts) {
    const ZEFA::Ptr<IItem> item = pos ? pos->item() : nullptr;
    if (!item)
        return;
    const auto* block = ZEFA::fastCast<const Block3dUni>(item.get());
    const ZEFA::Ptr<IItem3d> piece = block ? block->item() : ZEFA::ptr_cast<IItem3d>(item);
    if (!piece || (!block && !item->isElementary())) {
        for (const ZEFA::Ptr<IBoxPos>& leaf : pos->leaves())
            addColumns(ZEFA::ptr_cast<IBoxPos3d>(leaf), out, opts);
        return;
    }
    if (!block) {
        Column c;
        c.box = loadBoxOf(*pos);
        c.pieceMass = c.box.mass;
        c.bears = bearsOf(*pos, c.box, opts);
        out.push_back(c);
        return;
    }
    int32_t cell[3];
    for (uint16_t k = 0; k < 3; ++k) {
        cell[k] = static_cast<int32_t>(piece->size(Crank3d::itemAxis(pos->crank(), k)));
        if (cell[k] <= 0)
            return;
    }
    const double press = piece->pressPerArea(Crank3d::topFace(pos->crank()), opts);
    const TopShape shape = topShapeOf(piece.get(), pos->crank());
    const int32_t lo = pos->nearCoord(2), hi = pos->farCoord(2);
    for (int32_t x = pos->nearCoord(0); x + cell[0] <= pos->farCoord(0); x += cell[0])
        for (int32_t y = pos->nearCoord(1); y + cell[1] <= pos->farCoord(1); y += cell[1]) {
            Column c;
            c.box.lo[0] = x, c.box.lo[1] = y, c.box.lo[2] = lo;
            c.box.hi[0] = x + cell[0], c.box.hi[1] = y + cell[1], c.box.hi[2] = hi;
            c.pieces = (hi - lo) / cell[2];
            c.pieceMass = piece->mass();
            c.box.mass = c.pieceMass * c.pieces;
            // Round pieces rest on their discs and hold on their lids, or nowhere lying on their sides.
            shapeLoadBox(c.box, shape);
            c.bears = bearsOf(press, c.box);
            out.push_back(c);
        }
}

// The boxes of the stack of `row` and `under`.
std::vector<Cuboid> stackBoxes(const IRow& row, const IRow* under, const PackAlgParam& opts) {
    std::vector<Cuboid> all;
    visitStack(row, under, [&](const IRow& r) { addBoxes(r, all, opts); });
    return all;
}

// Whether a row of the stack holds an item with a load limit on a face.
bool stackHasLoadLimits(const IRow& row, const IRow* under, const PackAlgParam& opts) {
    bool limited = false;
    visitStack(row, under, [&](const IRow& r) {
        const auto* impl = ZEFA::fastCast<const RowImpl>(&r);
        const IItem3d* item = impl ? impl->item_value.get() : nullptr;
        for (uint16_t face = 0; item && face < 6 && !limited; ++face)
            limited = item->pressPerArea(face, opts) >= 0.0;
    });
    return limited;
}

} // namespace

bool restsOnHalfBases(const IRow& row, const IRow* under, const PackAlgParam& opts) {
    const ZEFA::Ptr<IBox> box = row.bottomBox();
    if (!box)
        return true;
    const int32_t floor = box->corner(0)[2];
    const std::vector<Cuboid> all = stackBoxes(row, under, opts);
    // The boxes by the height of their tops.
    std::map<int32_t, std::vector<const Cuboid*>> byTop;
    for (const Cuboid& c : all)
        byTop[c.hi[2]].push_back(&c);
    for (const Cuboid& b : all) {
        if (b.lo[2] <= floor)
            continue;
        long double carried = 0.0L;
        const auto level = byTop.find(b.lo[2]);
        if (level != byTop.end())
            for (const Cuboid* u : level->second) {
                if (sharedBase(b, *u) <= 0.0)
                    continue;
                if (u->bare)
                    return false;
                carried += static_cast<long double>(baseOnTop(b, *u));
            }
        if (2.0L * carried < static_cast<long double>(faceArea(baseOf(b))))
            return false;
    }
    return true;
}

bool pressedWithinLoads(const IRow& row, const IRow* under, const PackAlgParam& opts) {
    if (!stackHasLoadLimits(row, under, opts))
        return true;
    std::vector<Column> columns;
    visitStack(row, under, [&](const IRow& r) {
        for (uint32_t i = 0; i < r.size(); ++i)
            addColumns(r.get(i), columns, opts);
    });
    std::vector<LoadBox> boxes;
    boxes.reserve(columns.size());
    for (const Column& c : columns)
        boxes.push_back(c.box);
    const std::vector<double> pressed = pressedOnTops(boxes);
    // The lowest piece of a column carries the pieces above it and what stands on the column.
    for (size_t i = 0; i < columns.size(); ++i)
        if (!withinLoad(pressed[i] + columns[i].pieceMass * (columns[i].pieces - 1), columns[i].bears))
            return false;
    return true;
}

} // namespace ZEFA::KBX
