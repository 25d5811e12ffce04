/*
 * Checks tIter as a value type. Each handle moves an iterator object of its own, so stepping one
 * copy leaves the others in place. An empty handle can be compared and stepped, and a position
 * keeps its list alive.
 */
#include "ListFixtures.h"

#include <gtest/gtest.h>

using namespace ListFixtures;
using V = std::vector<int>;

TEST(IterTest, CopiesMoveIndependently) {
    auto list = listOf<BoxList>({1, 2, 3});
    auto first = list->begin();
    auto copy = first;
    ++copy;
    EXPECT_EQ((*first)->id(), 1);
    EXPECT_EQ((*copy)->id(), 2);

    tIter<Ptr<IShape>> assigned;
    assigned = copy;
    ++assigned;
    EXPECT_EQ((*copy)->id(), 2);
    EXPECT_EQ((*assigned)->id(), 3);
    EXPECT_NE(assigned.iterator(), copy.iterator());

    assigned = tIter<Ptr<IShape>>();
    EXPECT_TRUE(assigned.empty());
}

TEST(IterTest, EmptyHolders) {
    auto list = listOf<BoxList>({});
    tIter<Ptr<IShape>> a, b;
    EXPECT_TRUE(a == b);
    // An empty handle differs even from the end of an empty list. Both operand orders are tried
    // because either side may be the empty one.
    EXPECT_TRUE(a != list->end());
    EXPECT_TRUE(list->end() != a);
    ++a;
    --a;
    EXPECT_TRUE(a.empty());
}

TEST(IterTest, NeverSharesAnIteratorObjectHeldElsewhere) {
    auto row = Ptr<Row>(new Row({Ptr<IShape>(new Box(1)), Ptr<IShape>(new Box(2))}));
    Ptr<Row::ArrIteratorImpl> held(new Row::ArrIteratorImpl(0, row));
    // The iterator is already owned by held, so the handle has to work on a copy. Index 0 and a
    // reference count of 1 afterwards show that it neither moved nor retained the original.
    tIter<Ptr<IShape>> position(held.get());
    EXPECT_NE(position.iterator(), held.get());
    ++position;
    EXPECT_EQ(held->index(), 0);
    EXPECT_EQ(held->refCount(), 1);
    EXPECT_EQ((*position)->id(), 2);
}

TEST(IterTest, PositionKeepsItsListAlive) {
    int deaths = 0;
    {
        Ptr<BoxList> list(new BoxList(&deaths));
        list->pushBack(Ptr<IShape>(new Box(1)));
        list->pushBack(Ptr<IShape>(new Box(2)));
        auto position = list->begin();
        // The position now holds the last reference, so the list may only die when the inner scope
        // ends.
        list = nullptr;
        EXPECT_EQ(deaths, 0);
        ++position;
        EXPECT_EQ((*position)->id(), 2);
    }
    EXPECT_EQ(deaths, 1);

    deaths = 0;
    {
        // The row is a temporary, and from the end of this statement only the position refers to
        // it.
        auto position = Ptr<Row>(new Row({Ptr<IShape>(new Box(1))}, &deaths))->begin();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ((*position)->id(), 1);
    }
    EXPECT_EQ(deaths, 1);
}
