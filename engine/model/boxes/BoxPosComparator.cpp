#include "engine/model/boxes/BoxPosComparator.h"

#include "engine/model/boxes/ListMergeSort.h"

#include <algorithm>
#include <set>
#include <vector>

namespace ZEFA::KBX {

BoxPosComparator::BoxPosComparator(const ZEFA::Ptr<IVehicle>& vehicle, uint16_t flags,
                                   const BoxPosList& positions)
    : vehicle(vehicle), flags(flags), positions(positions) {
    buildAbove();
}

bool BoxPosComparator::liesAbove(const IBoxPos& x, const IBoxPos& y) {
    return x.nearCoord(2) >= y.farCoord(2) && x.farCoord(0) > y.nearCoord(0) &&
           x.nearCoord(0) < y.farCoord(0) && x.farCoord(1) > y.nearCoord(1) && x.nearCoord(1) < y.farCoord(1);
}

bool BoxPosComparator::buildAbove() {
    const uint32_t n = static_cast<uint32_t>(positions.size());
    above.resize(0, 0);
    above.resize(n, n);
    index.clear();
    uint32_t k = 0;
    for (const ZEFA::Ptr<IBoxPos>& p : positions)
        index[p.get()] = k++;
    for (const ZEFA::Ptr<IBoxPos>& r : positions) {
        int* row = above.row(index[r.get()]);
        for (const ZEFA::Ptr<IBoxPos>& c : positions)
            row[index[c.get()]] = r && c && liesAbove(*r, *c) ? 1 : 0;
    }

    // Closure in topological order: a box is taken once every box it stands on directly has been
    // taken, and what it stands on is handed to every box standing on it.
    ZEFA::tVector<int> below(n, 0), done(n, 0);
    int64_t total = 0;
    for (uint32_t j = 0; j < n; ++j) {
        const int* row = above.row(j);
        for (uint32_t c = 0; c < n; ++c)
            if (c != j)
                below[j] += row[c];
        total += below[j];
    }
    while (total > 0) {
        uint32_t i = 0;
        while (i < n && (below[i] != 0 || done[i]))
            ++i;
        if (i == n)
            return false;
        const int* lower = above.row(i);
        for (uint32_t c = 0; c < n; ++c) {
            int* upper = above.row(c);
            if (upper[i] != 1)
                continue;
            for (uint32_t j = 0; j < n; ++j)
                if (lower[j] == 1)
                    upper[j] = 1;
            --below[c];
            --total;
        }
        done[i] = 1;
    }
    return true;
}

bool BoxPosComparator::isAbove(const ZEFA::Ptr<IBoxPos>& x, const ZEFA::Ptr<IBoxPos>& y) const {
    if (above.rows() > 0 && !index.empty()) {
        auto fx = index.find(x.get());
        auto fy = index.find(y.get());
        if (fx != index.end() && fy != index.end() && fx->second < above.rows() &&
            fy->second < above.columns())
            return above.get(fx->second, fy->second) > 0;
    }
    return x && y && liesAbove(*x, *y);
}

bool BoxPosComparator::precedes(const ZEFA::Ptr<IBoxPos>& a, const ZEFA::Ptr<IBoxPos>& b) const {
    if (!positions.empty()) {
        if (isAbove(b, a))
            return true;
        if (isAbove(a, b))
            return false;
    }
    // Without a vehicle, or for a box that is not three-dimensional, the list keeps its order.
    const ZEFA::Ptr<IBoxPos3d> a3 = ZEFA::ptr_cast<IBoxPos3d>(a), b3 = ZEFA::ptr_cast<IBoxPos3d>(b);
    if (!vehicle || !a3 || !b3)
        return false;
    return vehicle->comparePositions(a3, b3, flags);
}

namespace {

// The merges compare only some pairs, and the support relation beside the vehicle order is no strict
// ordering; from 50 boxes on the merge keeps the vehicle order alone. Either way a box may end before one
// it stands on. Each place then takes the first box left that stands on none of the others left, so a
// sorted list where every box follows its supports stays as it is; a cycle (boxes of no height) takes the
// first box left. Only boxes whose spans along X meet are compared.
void supportsFirst(BoxPosList& list) {
    const std::vector<ZEFA::Ptr<IBoxPos>> boxes(list.begin(), list.end());
    const size_t n = boxes.size();
    std::vector<size_t> byX(n);
    for (size_t i = 0; i < n; ++i)
        byX[i] = i;
    std::stable_sort(byX.begin(), byX.end(),
                     [&](size_t a, size_t b) { return boxes[a]->nearCoord(0) < boxes[b]->nearCoord(0); });
    // For each box the boxes standing on it, and how many boxes each stands on.
    std::vector<std::vector<size_t>> upper(n);
    std::vector<size_t> lower(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const IBoxPos& a = *boxes[byX[k]];
        for (size_t m = k + 1; m < n && boxes[byX[m]]->nearCoord(0) < a.farCoord(0); ++m) {
            const size_t i = byX[k], j = byX[m];
            if (BoxPosComparator::liesAbove(*boxes[j], *boxes[i]))
                upper[i].push_back(j), ++lower[j];
            if (BoxPosComparator::liesAbove(*boxes[i], *boxes[j]))
                upper[j].push_back(i), ++lower[i];
        }
    }
    std::set<size_t> ready, left;
    for (size_t i = 0; i < n; ++i) {
        left.insert(i);
        if (lower[i] == 0)
            ready.insert(i);
    }
    BoxPosList ordered;
    while (!left.empty()) {
        const size_t next = ready.empty() ? *left.begin() : *ready.begin();
        ready.erase(next);
        left.erase(next);
        ordered.push_back(boxes[next]);
        for (const size_t j : upper[next])
            if (left.count(j) && --lower[j] == 0)
                ready.insert(j);
    }
    list.swap(ordered);
}

} // namespace

void sortBoxPositions(IVehicle* vehicle, BoxPosList& list, uint16_t flags, bool support) {
    const bool supported = support && list.size() < 50;
    const BoxPosComparator comparator(ZEFA::Ptr<IVehicle>(vehicle), flags, supported ? list : BoxPosList());
    mergeSortList(list, comparator);
    if (support)
        supportsFirst(list);
}

} // namespace ZEFA::KBX
