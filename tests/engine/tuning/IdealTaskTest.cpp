// The ideal test tasks: the grid a container is cut into, the merging of piece lengths, and whole tasks
// made under a fixed clock.

#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/tuning/IdealTester.h"
#include "framework/util/Random.h"
#include "support/FixedClock.h"
#include "support/TuningFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace testsupport;

namespace {

using PieceTable = IdealTester::PieceTable;

// Gives each size as length x width x height * count, in the order of the table, so a failed
// comparison prints readable rows.
std::vector<std::string> sizeRows(const IdealTester::SizeTable& sizes) {
    std::vector<std::string> rows;
    for (const auto& [size, count] : sizes)
        rows.push_back(std::to_string(size[0]) + "x" + std::to_string(size[1]) + "x" +
                       std::to_string(size[2]) + "*" + std::to_string(count));
    return rows;
}

// Piece length along an axis -> number of pieces, from the items of a task whose grid has `along` boxes
// on that axis: each piece is in boxes / along boxes.
std::map<uint32_t, uint64_t> piecesOf(const Ptr<ItemList>& items, uint16_t axis, uint64_t along) {
    // In a grid of 4 x 4 x 3 there are 48 boxes, and each piece along axis 2 is in 48 / 3 = 16 of
    // them. A length found on 32 boxes is therefore 32 * 3 / 48 = 2 pieces. Pieces of equal length
    // share one entry.
    uint64_t boxes = 0;
    std::map<uint32_t, uint64_t> counts;
    for (const Ptr<IItem>& item : *items) {
        boxes += item->quantity();
        counts[item->size(axis)] += item->quantity();
    }
    // An empty item list leaves counts empty too, so the loop does not run and nothing is divided
    // by zero.
    for (auto& [length, count] : counts) {
        // A remainder would mean that the items do not make up a full grid with that many boxes on
        // the axis.
        EXPECT_EQ(count * along % boxes, 0u);
        count = count * along / boxes;
    }
    return counts;
}

// Two pieces of 300 and one of 1400 give 2 * 300 + 1400 = 2000.
uint64_t laidEndToEnd(const std::map<uint32_t, uint64_t>& pieces) {
    uint64_t sum = 0;
    for (const auto& [length, count] : pieces)
        sum += uint64_t(length) * count;
    return sum;
}

// Joins what two tasks must share to count as the same: vehicle sides, then item names, sides and
// quantities. Label, colour and mass are left out.
std::string taskText(const Ptr<ITask>& task) {
    std::string text;
    for (const Ptr<IVehicle>& v : *task->vehicles())
        text += std::to_string(v->size(0)) + "x" + std::to_string(v->size(1)) + "x" +
                std::to_string(v->size(2)) + ";";
    for (const Ptr<IItem>& item : *task->items())
        text += item->name() + ":" + std::to_string(item->size(0)) + "x" + std::to_string(item->size(1)) +
                "x" + std::to_string(item->size(2)) + "*" + std::to_string(item->quantity()) + ";";
    return text;
}

} // namespace

// The grid only comes near the number asked for: 10 gives 2 x 2 x 2 = 8 boxes and 200 gives 6 x 6
// x 6 = 216. The side per box grows as well: 1000 in the rows up to 99, 2000 for 100 and 150, 3000
// for 200.
TEST(IdealTaskTest, GridOfTheContainer) {
    const struct {
        uint32_t n;
        uint32_t sides[3];
        uint32_t boxes;
    } cases[] = {
        {0, {1000, 1000, 1000}, 1},        {1, {1000, 1000, 1000}, 1},
        {2, {1000, 1000, 2000}, 2},        {3, {1000, 2000, 1000}, 2},
        {10, {2000, 2000, 2000}, 8},       {20, {3000, 3000, 2000}, 18},
        {49, {4000, 3000, 4000}, 48},      {64, {4000, 4000, 4000}, 64},
        {99, {5000, 4000, 5000}, 100},     {100, {10000, 8000, 10000}, 100},
        {150, {10000, 10000, 12000}, 150}, {200, {18000, 18000, 18000}, 216},
    };
    for (const auto& c : cases) {
        // cutVehicle sets the sides of the container it is given, so each case starts with a new
        // one.
        const Ptr<IVehicle> container = createVehicle(0, nullptr);
        // The bound of 100000 sizes is above each box count in the table, so no lengths have to be
        // merged.
        const IdealTester::SizeTable sizes = IdealTester::cutVehicle(container, c.n, 100000);
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(container->size(axis), c.sides[axis]) << c.n << " axis " << axis;
        int64_t boxes = 0;
        long double volume = 0;
        for (const auto& [size, count] : sizes) {
            boxes += count;
            // The cast on the first factor keeps the product out of 32-bit arithmetic: 18000 cubed
            // is about 5.8e12.
            volume += (long double)size[0] * size[1] * size[2] * count;
        }
        EXPECT_EQ(boxes, c.boxes) << c.n;
        // Nothing merged: the boxes fill the container.
        EXPECT_EQ(volume, container->volume()) << c.n;
    }
}

TEST(IdealTaskTest, CutsAndMerges) {
    ZEFA::setRandomState(5);
    // Three cuts make four pieces. Where they fall is random, so only the number and the sum are
    // checked; equal pieces share an entry, which is why the counts are added up.
    const PieceTable cut = IdealTester::cutAxis(2000, 3);
    int32_t pieces = 0, length = 0;
    for (const auto& [l, c] : cut) {
        pieces += c;
        length += l * c;
    }
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(length, 2000);
    EXPECT_EQ(IdealTester::cutAxis(700, 0), (PieceTable{{700, 1}}));

    // The worked example: X ties with Y and merges first.
    PieceTable x{{800, 1}, {1200, 1}}, y{{300, 1}, {1700, 1}}, z{{1000, 2}};
    // The start has 2 * 2 * 1 = 4 sizes for a bound of 2. Merging 800 and 1200 gives two pieces of
    // 1000 and leaves 1 * 2 * 1 = 2 sizes, so y keeps both its lengths.
    IdealTester::limitTypes(x, y, z, 2);
    EXPECT_EQ(x, (PieceTable{{1000, 2}}));
    EXPECT_EQ(y, (PieceTable{{300, 1}, {1700, 1}}));
    // The counts of the three axes multiply: 2 pieces in x, 1 in y and 2 in z make 4 boxes per
    // row.
    EXPECT_EQ(sizeRows(IdealTester::sizeTable(x, y, z)),
              (std::vector<std::string>{"1000x300x1000*4", "1000x1700x1000*4"}));

    // Merging to one length loses the remainders of the weighted means.
    PieceTable side{{300, 1}, {500, 1}, {1200, 1}}, one{{1000, 1}}, other{{1000, 1}};
    // The lengths add up to 2000, and 2000 / 3 = 666.67 is cut to 666, so the three merged pieces
    // cover 1998.
    IdealTester::limitTypes(side, one, other, 1);
    EXPECT_EQ(side, (PieceTable{{666, 3}}));
    // Bound 0 merges every axis down to one length.
    PieceTable a{{1, 2}, {5, 1}}, b{{2, 1}, {4, 1}}, c{{3, 3}};
    // No table can have fewer than one size, so merging ends there: (2 * 1 + 5) / 3 gives 2, (2 +
    // 4) / 2 gives 3, and 3 * 2 * 3 = 18 boxes.
    IdealTester::limitTypes(a, b, c, 0);
    EXPECT_EQ(sizeRows(IdealTester::sizeTable(a, b, c)), std::vector<std::string>{"2x3x3*18"});
}

TEST(IdealTaskTest, TasksUnderAFixedClock) {
    FixedClock clock(1700000000);
    Ptr<IdealTester> tester(new IdealTester);
    // Fifty boxes asked for become 48, and the bound of 1000 sizes is too high to cause merging,
    // so the pieces must fill the container exactly.
    const Ptr<ITask> task = tester->createTask(50, 1000);
    // The same second gives the same task.
    EXPECT_EQ(taskText(tester->createTask(50, 1000)), taskText(task));
    ASSERT_EQ(task->vehicles()->size(), 1u);
    const Ptr<IVehicle> container = task->vehicles()->front();
    EXPECT_EQ(container->typeId(), "VehicleWithInfo");
    EXPECT_EQ(task->itemTypes()->size(), 0u);
    EXPECT_EQ(task->pallets()->size(), 0u);
    EXPECT_EQ(task->label().substr(0, 10), "v/i/t=1/04");
    const uint32_t grid[3] = {4, 4, 3};
    // Names and default colours both follow the place in the list, counted from 0.
    int32_t k = 0;
    for (const Ptr<IItem>& item : *task->items()) {
        char name[16];
        std::snprintf(name, sizeof name, "i%03d", k);
        EXPECT_EQ(item->name(), name);
        EXPECT_EQ(item->color(), defaultItemColor(k));
        EXPECT_EQ(item->mass(), 0.0);
        ++k;
    }
    for (uint16_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(container->size(axis), grid[axis] * 1000);
        EXPECT_EQ(laidEndToEnd(piecesOf(task->items(), axis, grid[axis])), container->size(axis)) << axis;
    }

    // Few sizes: the merged pieces still fit.
    const Ptr<ITask> merged = tester->createTask(150, 3);
    // 150 boxes stand 5 x 5 x 6. Merged lengths are means rounded down, so a side may be covered
    // short but not exceeded, hence the comparison with "at most" below.
    EXPECT_LE(merged->items()->size(), 3u);
    for (uint16_t axis = 0; axis < 3; ++axis)
        EXPECT_LE(laidEndToEnd(piecesOf(merged->items(), axis, axis == 2 ? 6 : 5)),
                  merged->vehicles()->front()->size(axis));

    // Sides above 32767 mm are cut in their first 32767 mm only.
    const Ptr<ITask> large = tester->createTask(500, 100000);
    // 500 boxes asked for become 8 * 8 * 8 = 512.
    EXPECT_EQ(large->items()->availableQuantity(), 512u);
    for (uint16_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(large->vehicles()->front()->size(axis), 48000u);
        const std::map<uint32_t, uint64_t> pieces = piecesOf(large->items(), axis, 8);
        EXPECT_EQ(laidEndToEnd(pieces), 48000u);
        // With no cut beyond 32767, the last piece is at least 48000 - 32767 = 15233 long. The map
        // is sorted by length, so its last entry is the longest piece.
        EXPECT_GE(pieces.rbegin()->first, 15233u) << axis;
    }
}
