/*
 * Checks the order in which boxes are loaded: a box comes after any box it lies above, and
 * otherwise the vehicle's own order decides. The first tests pin down the list merge sort alone,
 * because its exact sequence of comparisons shapes the result when the predicate is no proper
 * order. The rest build named boxes in a fixture, hand them to BoxPosComparator or
 * sortBoxPositions and read the result back as a string of names. The relation between supports
 * and the vehicle's order can form cycles, so sorted results are also checked directly for a box
 * placed before its support.
 */
#include "engine/model/boxes/BoxPosComparator.h"
#include "engine/model/boxes/ListMergeSort.h"
#include "engine/model/vehicles/Vehicle.h"
#include "support/BoxFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The values are taken by copy, so callers can sort the same input again with another predicate.
std::vector<int> sorted(std::vector<int> values, auto pred) {
    std::list<int> list(values.begin(), values.end());
    mergeSortList(list, pred);
    return std::vector<int>(list.begin(), list.end());
}

TEST(ListMergeSortTest, MergeOrderIsFixed) {
    // Every later element goes before every earlier one when the predicate always says so.
    std::vector<int> values(100);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> reversed(values.rbegin(), values.rend());
    EXPECT_EQ(sorted(values, [](int, int) { return true; }), reversed);
    // A predicate that is false for each pair leaves the input order untouched, so ties keep their
    // order.
    EXPECT_EQ(sorted(values, [](int, int) { return false; }), values);
    // A cycle: 1 before 0, 2 before 1, 0 before 2.
    EXPECT_EQ(sorted({0, 1, 2}, [](int a, int b) { return a == (b + 1) % 3; }), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(sorted({}, [](int, int) { return true; }), std::vector<int>{});
    EXPECT_EQ(sorted({5}, [](int, int) { return true; }), std::vector<int>{5});
}

TEST(ListMergeSortTest, StableForAnOrderWithTies) {
    std::mt19937 gen(7);
    // 64 and 65 lie on both sides of a power of two, where the halving of a merge sort changes
    // from even to uneven.
    for (int n : {2, 3, 7, 64, 65, 300}) {
        std::vector<int> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = static_cast<int>(gen() % 10) * 1000 + i; // key in thousands, input place below
        // Dropping the last three digits leaves only the key: 3002 and 3007 tie, and their place
        // digits reveal whether the tie was kept in input order.
        auto byKey = [](int a, int b) { return a / 1000 < b / 1000; };
        std::vector<int> expected = values;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        EXPECT_EQ(sorted(values, byKey), expected) << n;
    }
}

// Holds the vehicle and the named boxes of one test. Tests describe an input order as a string,
// list() turns it into pointers, and names() turns a sorted list back into a string.
class ComparatorTest : public ::testing::Test {
protected:
    // The boxes in their list order, as names.
    std::string names(const BoxPosList& list) const {
        // Boxes are recognised by identity, not by position, so equal boxes stay distinguishable.
        // A box that was not added leaves no letter in the result.
        std::string out;
        for (const auto& p : list)
            for (const auto& [name, box] : named)
                if (p.get() == static_cast<IBoxPos*>(box.get()))
                    out += name;
        return out;
    }
    // Names may repeat. list() then puts in every box of that name for each time the letter
    // occurs.
    Ptr<BoxPos3dImpl> add(char name, Ptr<BoxPos3dImpl> box) {
        named.emplace_back(name, box);
        return box;
    }
    BoxPosList list(const std::string& order) const {
        BoxPosList out;
        for (char c : order)
            for (const auto& [name, box] : named)
                if (name == c)
                    out.push_back(Ptr<IBoxPos>(box));
        return out;
    }
    // Builds a new list on each call, so one test can sort the same order with and without
    // supports.
    std::string sortedNames(const std::string& order, uint16_t flags, bool support) {
        BoxPosList l = list(order);
        sortBoxPositions(van.get(), l, flags, support);
        return names(l);
    }

    Ptr<Vehicle> van{new Vehicle};
    std::vector<std::pair<char, Ptr<BoxPos3dImpl>>> named;
};

TEST_F(ComparatorTest, EmptyListIsTheVehicleOrder) {
    add('a', boxAt(0, 0, 0, 100, 100, 100));
    add('b', boxAt(0, 0, 100, 100, 100, 100));
    add('c', boxAt(50, 500, 0, 100, 100, 100));
    add('d', boxAt(0, 0, 0, 100, 100, 100));
    for (uint16_t flags : {0, 1, 2, 0x8000, 0x8001, 0x8002}) {
        // With no boxes listed there are no supports to know about, so each of the 16 pairs, a box
        // with itself and the identical a and d included, must get the vehicle's plain answer.
        const BoxPosComparator cmp(van, flags, BoxPosList());
        for (const auto& [n1, a] : named)
            for (const auto& [n2, b] : named)
                EXPECT_EQ(cmp.precedes(Ptr<IBoxPos>(a), Ptr<IBoxPos>(b)), van->comparePositions(a, b, flags))
                    << n1 << n2 << " flags " << flags;
    }
}

TEST_F(ComparatorTest, SupportBeatsTheVehicleOrder) {
    // B stands on A; the vehicle alone would load B first (smaller X).
    const auto a = add('A', boxAt(500, 0, 0, 1000, 1000, 500));
    const auto b = add('B', boxAt(0, 0, 500, 1000, 1000, 500));
    // B spans X 0 to 1000 and A spans 500 to 1500, so they share 500 mm, and B's bottom at 500
    // meets A's top.
    const BoxPosComparator cmp(van, 0, list("AB"));
    EXPECT_TRUE(cmp.precedes(a, b));
    EXPECT_FALSE(cmp.precedes(b, a));
    EXPECT_TRUE(BoxPosComparator(van, 0, BoxPosList()).precedes(b, a));
    EXPECT_EQ(sortedNames("AB", 0, true), "AB");
    EXPECT_EQ(sortedNames("BA", 0, true), "AB");
    // Without supports the vehicle's order wins from either input order, which shows that the
    // results above come from the support rule.
    EXPECT_EQ(sortedNames("AB", 0, false), "BA");
    EXPECT_EQ(sortedNames("BA", 0, false), "BA");

    // A copy answers alike after the original is gone.
    auto copy = std::make_unique<BoxPosComparator>(cmp);
    BoxPosComparator second = *copy;
    // The copy must own or share what it needs, since the comparator it was made from is destroyed
    // here.
    copy.reset();
    EXPECT_TRUE(second.precedes(a, b));
    EXPECT_FALSE(second.precedes(b, a));
}

// From 50 boxes on the merge keeps the vehicle order alone, and a box still comes after the box it
// stands on; the boxes that stand on none keep the vehicle's order.
TEST_F(ComparatorTest, FiftyBoxesOrMoreStillFollowTheirSupports) {
    add('A', boxAt(500, 0, 0, 1000, 1000, 500));
    add('B', boxAt(0, 0, 500, 1000, 1000, 500));
    for (int i = 0; i < 48; ++i)
        add('x', boxAt(10000 + 100 * i, 0, 0, 100, 100, 100));
    BoxPosList fifty = list("AB");
    for (const auto& [name, box] : named)
        if (name == 'x')
            fifty.push_back(Ptr<IBoxPos>(box));
    ASSERT_EQ(fifty.size(), 50u);
    // The input is turned round so that an order left as it was cannot pass.
    std::reverse(fifty.begin(), fifty.end());
    BoxPosList plain = fifty;
    sortBoxPositions(van.get(), fifty, 0, true);
    EXPECT_EQ(names(fifty).substr(0, 2), "AB");
    sortBoxPositions(van.get(), plain, 0, false);
    // B is the one box moved because of its support. With it removed from both lists, the
    // remaining 49 must stand in the same order.
    plain.remove_if([&](const Ptr<IBoxPos>& p) { return names(BoxPosList{p}) == "B"; });
    fifty.remove_if([&](const Ptr<IBoxPos>& p) { return names(BoxPosList{p}) == "B"; });
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), fifty.begin(), fifty.end()));
}

TEST_F(ComparatorTest, ChainsCloseTheRelation) {
    add('A', boxAt(0, 0, 0, 1000, 1000, 500));
    add('B', boxAt(600, 0, 500, 1000, 1000, 500));
    add('C', boxAt(1200, 0, 1000, 1000, 1000, 500));
    const BoxPosComparator cmp(van, 0x8000, list("ABC"));
    const BoxPosList abc = list("ABC");
    const auto a = abc.front(), c = abc.back();
    // A ends at X 1000 and C starts at 1200, so they share no footprint. C is above A only by way
    // of B, which overlaps both, and the comparator has to find that from its list.
    EXPECT_FALSE(BoxPosComparator::liesAbove(*c, *a));
    EXPECT_TRUE(cmp.isAbove(c, a));
    EXPECT_TRUE(cmp.precedes(a, c));
    EXPECT_FALSE(cmp.precedes(c, a));
    // next_permutation visits all six orders only when it starts from the sorted one.
    std::string order = "ABC";
    do {
        EXPECT_EQ(sortedNames(order, 0x8000, true), "ABC") << order;
        // With supports left out, flag 0x8000 puts the largest X first, the exact opposite of the
        // supported order.
        EXPECT_EQ(sortedNames(order, 0x8000, false), "CBA") << order;
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ComparatorTest, FootprintsMustOverlapWithArea) {
    const auto a = add('A', boxAt(0, 0, 0, 100, 100, 100));
    // Higher but meeting A only along an edge, and only at a corner.
    const auto edge = add('E', boxAt(100, 0, 200, 100, 100, 100));
    const auto corner = add('K', boxAt(100, 100, 200, 100, 100, 100));
    // Floating above A with a gap.
    const auto floating = add('F', boxAt(50, 50, 300, 100, 100, 100));
    EXPECT_FALSE(BoxPosComparator::liesAbove(*edge, *a));
    EXPECT_FALSE(BoxPosComparator::liesAbove(*corner, *a));
    EXPECT_TRUE(BoxPosComparator::liesAbove(*floating, *a));
    const BoxPosComparator cmp(van, 0x8000, list("AEKF"));
    // Reversed along X: the vehicle puts E (far X 200) before A.
    EXPECT_TRUE(cmp.precedes(edge, a));
    EXPECT_FALSE(cmp.precedes(a, edge));
    // F reaches X 150 and A only 100, so the reversed vehicle order alone would put F first. Lying
    // above A decides it, even with a gap of 200 between them.
    EXPECT_TRUE(cmp.precedes(a, floating));
    EXPECT_FALSE(cmp.precedes(floating, a));
}

TEST_F(ComparatorTest, BoxesOutsideTheListAndBoxesListedTwice) {
    const auto a = add('A', boxAt(0, 0, 0, 100, 100, 100));
    const auto b = add('B', boxAt(500, 0, 0, 100, 100, 100));
    const BoxPosComparator cmp(van, 0, list("AB"));
    // Outside the list: the direct test, then the vehicle.
    const auto top = boxAt(550, 0, 100, 100, 100, 100);
    // The new box spans X 550 to 650 and rests over B, which ends at 600. It shares nothing with
    // A, so that pair falls back to the vehicle's order by X.
    EXPECT_TRUE(cmp.precedes(b, top));
    EXPECT_FALSE(cmp.precedes(top, b));
    EXPECT_TRUE(cmp.precedes(a, top));
    EXPECT_FALSE(cmp.precedes(top, a));

    // A listed twice is related through its later place.
    const auto onA = add('T', boxAt(0, 0, 100, 100, 100, 100));
    const BoxPosComparator twice(van, 0x8000, list("ATA"));
    EXPECT_TRUE(twice.precedes(a, onA));
    EXPECT_FALSE(twice.precedes(onA, a));
}

TEST_F(ComparatorTest, EqualBoxesEndReversed) {
    add('1', boxAt(0, 0, 0, 100, 100, 100));
    add('2', boxAt(0, 0, 0, 100, 100, 100));
    add('3', boxAt(0, 0, 0, 100, 100, 100));
    // This is the order the always-true predicate gave for the bare merge sort. Callers cannot
    // count on equal boxes keeping their input order.
    EXPECT_EQ(sortedNames("123", 0, true), "321");
    EXPECT_EQ(sortedNames("123", 0, false), "321");
    EXPECT_EQ(sortedNames("", 0, true), "");
    EXPECT_EQ(sortedNames("1", 0x8002, true), "1");
}

TEST_F(ComparatorTest, ABoxNeverEndsBeforeTheBoxItStandsOn) {
    // Z stands on X; Y is unrelated to both. By X coordinate Z < Y < X, and from "XYZ" the merges
    // compare (Y, X) and then (Z, Y) only.
    add('X', boxAt(1000, 0, 0, 1000, 1000, 500));
    add('Y', boxAt(700, 2000, 0, 100, 1000, 500));
    add('Z', boxAt(500, 0, 500, 1000, 1000, 500));
    // Those two comparisons alone would give ZYX, with Z ahead of its support X although the pair
    // was never compared. The sort must still move Z behind X, which gives YXZ.
    EXPECT_EQ(sortedNames("XYZ", 0, true), "YXZ");
    std::string order = "XYZ";
    do {
        const std::string result = sortedNames(order, 0, true);
        EXPECT_EQ(result.size(), 3u) << order;
        EXPECT_LT(result.find('X'), result.find('Z')) << order << " gives " << result;
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ComparatorTest, ALayerOfCartonsOnAPalletLoadsBottomUp) {
    // Two columns of two 400 mm cartons along X, 250 mm cartons laid across both columns' tops; on a
    // pallet and along a trailer of eight such pallets (more than 50 boxes).
    for (const int32_t pallets : {1, 8}) {
        // The fixture outlives the loop round, so the boxes of the previous round have to go
        // first.
        named.clear();
        // A pallet holds 12 large and 8 top cartons: 20 boxes for one pallet and 160 for eight,
        // below and above the limit of 50. The cartons span 1200 along X and pallets start 1300
        // apart, so no carton overlaps one of the next pallet.
        for (int32_t p = 0; p < pallets; ++p) {
            for (int32_t x : {0, 400, 800})
                for (int32_t y : {0, 400})
                    for (int32_t z : {0, 600})
                        add('c', boxAt(1300 * p + x, y, z, 400, 400, 600));
            for (int32_t x : {0, 300, 600, 900})
                for (int32_t y : {0, 400})
                    add('t', boxAt(1300 * p + x, y, 1200, 300, 400, 250));
        }
        BoxPosList all;
        for (const auto& entry : named)
            all.push_back(Ptr<IBoxPos>(entry.second));
        // The fixed seed gives the same shuffles on each run with the same library.
        std::mt19937 gen(11);
        std::vector<Ptr<IBoxPos>> shuffled(all.begin(), all.end());
        for (int round = 0; round < 20; ++round) {
            std::shuffle(shuffled.begin(), shuffled.end(), gen);
            for (uint16_t flags : {0, 1, 2, 0x8000}) {
                BoxPosList l(shuffled.begin(), shuffled.end());
                sortBoxPositions(van.get(), l, flags, true);
                // Checked before the pairs, because a lost box could not show up as a wrong pair.
                ASSERT_EQ(l.size(), all.size());
                // Looks at each pair in which one box comes earlier in the list, and requires that
                // the earlier one does not lie above the later one.
                for (auto lower = l.begin(); lower != l.end(); ++lower)
                    for (auto upper = l.begin(); upper != lower; ++upper)
                        EXPECT_FALSE(BoxPosComparator::liesAbove(**upper, **lower))
                            << pallets << " pallets, round " << round << " flags " << flags
                            << ": a carton at z " << (*upper)->nearCoord(2)
                            << " comes before the one under it";
            }
        }
    }
}

// P and Q overlap, and each has its bottom level with the other's top, so height alone cannot say
// which is the support. The test asks only that sorting ends and returns each box once, in
// whatever order.
TEST_F(ComparatorTest, ZeroHeightBoxesStillBuild) {
    add('P', boxAt(0, 0, 0, 100, 100, 0));
    add('Q', boxAt(50, 50, 0, 100, 100, 0));
    add('R', boxAt(0, 0, 0, 100, 100, 100));
    const std::string result = sortedNames("PQR", 0, true);
    std::string letters = result;
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "PQR");
}

} // namespace
