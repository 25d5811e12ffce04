/*
 * Walks positions over an array-backed list, including steps beyond either end, where a position
 * reads as an empty handle instead of failing.
 */
#include "ListFixtures.h"

#include <gtest/gtest.h>

using namespace ListFixtures;
using V = std::vector<int>;

namespace {

Ptr<Row> rowOf(std::initializer_list<int> shapeIds, int* deaths = nullptr) {
    std::vector<Ptr<IShape>> shapes;
    for (int id : shapeIds)
        shapes.push_back(Ptr<IShape>(new Box(id)));
    return Ptr<Row>(new Row(shapes, deaths));
}

} // namespace

TEST(ArrPtrListTest, WalksIndexesAndReadsEmptyOutsideTheList) {
    auto row = rowOf({1, 2, 3});
    EXPECT_EQ(ids(*row), (V{1, 2, 3}));
    EXPECT_EQ(row->front()->id(), 1);
    EXPECT_EQ(row->back()->id(), 3);

    auto past = row->begin();
    for (int i = 0; i < 3; ++i)
        ++past;
    EXPECT_TRUE(past == row->end());
    EXPECT_FALSE(*past);
    // The position keeps counting outside the list: it is now at index 4, one beyond end at 3, so
    // two steps back land on index 2 with id 3.
    ++past;
    EXPECT_TRUE(past != row->end());
    EXPECT_FALSE(*past);
    --past;
    --past;
    EXPECT_EQ((*past)->id(), 3);

    auto before = row->begin();
    // This is index -1, from which a single step forward returns to the first element.
    --before;
    EXPECT_TRUE(before != row->begin());
    EXPECT_FALSE(*before);
    ++before;
    EXPECT_TRUE(before == row->begin());
    EXPECT_EQ((*before)->id(), 1);
}

TEST(ArrPtrListTest, EmptyRow) {
    auto row = rowOf({});
    EXPECT_TRUE(row->begin() == row->end());
    EXPECT_EQ(row->size(), 0u);
    EXPECT_FALSE(row->front());
    EXPECT_FALSE(row->back());
}

TEST(ArrPtrListTest, PositionsOfDifferentRowsDiffer) {
    auto a = rowOf({1});
    auto b = rowOf({1});
    // Equal indexes and equal contents are not enough, because a position also belongs to one
    // particular row.
    EXPECT_TRUE(a->begin() != b->begin());
    EXPECT_TRUE(a->end() != b->end());
}
