#include "engine/algorithms/rowsets/RowFooting.h"

#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/RowImpl.h"
#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/interfaces/IBox.h"

#include <algorithm>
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
};

bool carriesNothing(const IBoxPos& box, const PackAlgParam& opts) {
    const auto* placed = dynamic_cast<const IBoxPos3d*>(&box);
    const ZEFA::Ptr<IItem> item = placed ? placed->item() : nullptr;
    return item && item->fragility(Crank3d::itemAxis(placed->crank(), 2), opts) == 1;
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
        out.push_back(c);
    }
}

// A row's positions are few (a layer of a row is one block).
void addBoxes(const IRow& row, std::vector<Cuboid>& out, const PackAlgParam& opts) {
    for (uint32_t i = 0; i < row.size(); ++i)
        addLeaves(row.get(i), out, opts);
}

// The boxes of a row and of the rows it stands on, each row once. A composite row answers with its
// members' boxes, so only the members' stacks are walked below it.
void addStack(const IRow* row, std::vector<Cuboid>& out, std::set<const IRow*>& seen,
              const PackAlgParam& opts) {
    while (row && seen.insert(row).second) {
        if (const auto* multi = dynamic_cast<const MultiRow*>(row)) {
            for (const ZEFA::Ptr<IRow>& member : multi->rows)
                addStack(member.get(), out, seen, opts);
            return;
        }
        addBoxes(*row, out, opts);
        const auto* impl = dynamic_cast<const RowImpl*>(row);
        row = impl ? impl->bottomRowImpl() : nullptr;
    }
}

} // namespace

bool restsOnHalfBases(const IRow& row, const IRow* under, const PackAlgParam& opts) {
    const ZEFA::Ptr<IBox> box = row.bottomBox();
    if (!box)
        return true;
    const int32_t floor = box->corner(0)[2];
    std::vector<Cuboid> all;
    std::set<const IRow*> seen;
    addStack(&row, all, seen, opts);
    addStack(under, all, seen, opts);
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
                const int64_t dx =
                    static_cast<int64_t>(std::min(b.hi[0], u->hi[0])) - std::max(b.lo[0], u->lo[0]);
                const int64_t dy =
                    static_cast<int64_t>(std::min(b.hi[1], u->hi[1])) - std::max(b.lo[1], u->lo[1]);
                if (dx <= 0 || dy <= 0)
                    continue;
                if (u->bare)
                    return false;
                carried += static_cast<long double>(dx) * static_cast<long double>(dy);
            }
        const long double base = static_cast<long double>(b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]);
        if (2.0L * carried < base)
            return false;
    }
    return true;
}

} // namespace ZEFA::KBX
