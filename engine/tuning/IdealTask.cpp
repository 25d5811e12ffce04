// The ideal test-task generation of IdealTester: one container, its sides cut at drawn positions into a
// grid of boxes, box sizes merged down to a bound.
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/TaskSimple.h"
#include "engine/tuning/IdealTester.h"
#include "framework/util/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace ZEFA::KBX {

namespace {

// The integer part, plus one when the fraction is above one half (2.5 gives 2).
uint32_t roundHalfDown(double value) {
    // The value must not be negative, as the cast to unsigned needs; the callers pass roots and
    // quotients of counts.
    const double whole = std::floor(value);
    return static_cast<uint32_t>(whole) + (value - whole > 0.5 ? 1 : 0);
}

} // namespace

// Equal points answer false both ways, so the size map keeps boxes of the same sides under one
// key. The same sides in another order, 100x200x300 and 100x300x200, stay two sizes.
bool IdealTester::SizeOrder::operator()(const Point3l& a, const Point3l& b) const {
    for (int axis = 0; axis < 3; ++axis)
        if (a[axis] != b[axis])
            return a[axis] < b[axis];
    return false;
}

ZEFA::Ptr<ITask> IdealTester::createTask(uint32_t items, uint32_t types) const {
    ZEFA::Ptr<TaskSimple> task(new TaskSimple);
    // cutVehicle sets the sides of this very container, so it has to be in the list before front()
    // is taken.
    task->vlist->push_back(createVehicle(0, nullptr));
    const SizeTable sizes = cutVehicle(task->vlist->front(), items, types);
    int32_t k = 0;
    for (const auto& [size, count] : sizes) {
        ZEFA::Ptr<Item3dImpl> item(new Item3dImpl);
        char name[16];
        // Three digits are a minimum: 7 gives i007 and 1000 gives i1000.
        std::snprintf(name, sizeof name, "i%03d", k);
        item->setName(name);
        for (int axis = 0; axis < 3; ++axis)
            item->size_value[axis] = static_cast<uint32_t>(size[axis]);
        item->mass_value = 0.0;
        item->setQuantity(static_cast<uint32_t>(count));
        item->setColor(defaultItemColor(k));
        task->ilist->push_back(ZEFA::Ptr<IItem>(item.get()));
        ++k;
    }
    return ZEFA::Ptr<ITask>(task.get());
}

// Each axis takes its share of what the axes before it leave. For n = 100 the cube root 4.64 gives
// nx = 5, the root of 20 (4.47) gives ny = 4, and 100 / 20 gives nz = 5; the unit is 2000, so the
// sides are 10000, 8000 and 10000. The lower bound of 1 keeps the later divisors from being zero
// and nx - 1 from wrapping, also for n = 0.
IdealTester::SizeTable IdealTester::cutVehicle(const ZEFA::Ptr<IVehicle>& vehicle, uint32_t n,
                                               uint32_t types) {
    const uint32_t nx = std::max(1u, roundHalfDown(std::pow(double(n), 1.0 / 3)));
    const uint32_t ny = std::max(1u, roundHalfDown(std::sqrt(double(n) / nx)));
    const uint32_t nz = std::max(1u, roundHalfDown(double(n) / (double(nx) * ny)));
    const uint32_t unit = 1000 * (n / 100 + 1);
    vehicle->setSize(0, nx * unit);
    vehicle->setSize(1, ny * unit);
    vehicle->setSize(2, nz * unit);
    PieceTable x = cutAxis(static_cast<int32_t>(vehicle->size(0)), static_cast<int32_t>(nx - 1));
    PieceTable y = cutAxis(static_cast<int32_t>(vehicle->size(1)), static_cast<int32_t>(ny - 1));
    PieceTable z = cutAxis(static_cast<int32_t>(vehicle->size(2)), static_cast<int32_t>(nz - 1));
    limitTypes(x, y, z, types);
    return sizeTable(x, y, z);
}

// The piece lengths add up to the side: length 1000 with cuts drawn at 700 and 200 gives 200, 500
// and 300. Equal lengths share an entry, so the counts add up to cuts + 1.
IdealTester::PieceTable IdealTester::cutAxis(int32_t length, int32_t cuts) {
    PieceTable pieces;
    if (cuts <= 0 || length <= 0) {
        pieces[length] = 1;
        return pieces;
    }
    std::vector<int32_t> positions;
    positions.reserve(static_cast<size_t>(cuts));
    for (int32_t i = 0; i < cuts; ++i)
        positions.push_back(ZEFA::randomNext() % length);
    // Pieces are differences between neighbouring cuts, which would come out negative in drawn
    // order.
    std::sort(positions.begin(), positions.end());
    int32_t from = 0;
    for (int32_t position : positions) {
        ++pieces[position - from];
        from = position;
    }
    ++pieces[length - from];
    return pieces;
}

IdealTester::SizeTable IdealTester::sizeTable(const PieceTable& x, const PieceTable& y, const PieceTable& z) {
    SizeTable sizes;
    for (const auto& [lx, cx] : x)
        for (const auto& [ly, cy] : y)
            for (const auto& [lz, cz] : z) {
                // Two pieces of 200, one of 300 and three of 500 make 6 boxes of 200x300x500.
                const int64_t boxes = int64_t(cx) * cy * cz;
                if (boxes != 0)
                    sizes[Point3l(lx, ly, lz)] += static_cast<int32_t>(boxes);
            }
    return sizes;
}

// Merging changes whole layers of the grid and keeps the number of pieces per axis, so the number
// of boxes stays the same. On a tie in table size x goes before y and y before z.
void IdealTester::limitTypes(PieceTable& x, PieceTable& y, PieceTable& z, uint32_t types) {
    while (uint64_t(x.size()) * y.size() * z.size() > types) {
        PieceTable* widest = &x;
        if (y.size() > widest->size())
            widest = &y;
        if (z.size() > widest->size())
            widest = &z;
        // Reached when `types` is 0: one size is left, nothing can be merged, and the loop would
        // not end by itself.
        if (widest->size() <= 1)
            return;
        // Copied, not referenced, because the entry is erased next.
        const auto [l1, c1] = *widest->begin();
        widest->erase(widest->begin());
        const auto [l2, c2] = *widest->begin();
        widest->erase(widest->begin());
        // The mean weighted by count, rounded down: 2 pieces of 100 and 1 of 200 become 3 of 133,
        // so the merged pieces never outgrow the length they replace. The result lies below l2, so
        // it cannot meet a remaining entry, and each pass shortens the table by one.
        const int64_t merged = (int64_t(l1) * c1 + int64_t(l2) * c2) / (int64_t(c1) + c2);
        (*widest)[static_cast<int32_t>(merged)] += c1 + c2;
    }
}

} // namespace ZEFA::KBX
