/*
 * Exercises the linked pointer list: walking, pushing, erasing, resizing, removing empty handles,
 * scoring and sorting. Most tests build a list from ids, edit it and compare the ids that are
 * left, with 0 for an empty handle. Several also hold a position across the edit, because a
 * position is tied to its node and must survive changes to other nodes.
 */
#include "ListFixtures.h"

#include <gtest/gtest.h>

using namespace ListFixtures;
using V = std::vector<int>;

TEST(StdPtrListTest, EmptyList) {
    Ptr<BoxList> list(new BoxList);
    EXPECT_TRUE(list->begin() == list->end());
    EXPECT_EQ(list->size(), 0u);
    EXPECT_FALSE(list->front());
    EXPECT_FALSE(list->back());
    // Removing and sorting must cope with a list that has no nodes.
    EXPECT_EQ(list->removeEmpty(), 0u);
    list->sortInPlace(true);
    list->sortByQuality(false);
    EXPECT_EQ(list->size(), 0u);
}

TEST(StdPtrListTest, WalksBothWaysAndStopsAtTheEnds) {
    auto list = listOf<BoxList>({1, 2, 3});
    list->pushFront(Ptr<IShape>(new Box(9)));
    EXPECT_EQ(ids(*list), (V{9, 1, 2, 3}));
    EXPECT_EQ(list->front()->id(), 9);
    EXPECT_EQ(list->back()->id(), 3);

    V backwards;
    auto position = list->end();
    while (position != list->begin()) {
        // The end position has no element, so the step back comes before the read.
        --position;
        backwards.push_back((*position)->id());
    }
    EXPECT_EQ(backwards, (V{3, 2, 1, 9}));

    // Stepping outside the list leaves the position where it was.
    --position;
    EXPECT_TRUE(position == list->begin());
    // A position in a Row counts on beyond the end, whereas this one stays at end and still reads
    // as empty.
    auto end = list->end();
    ++end;
    EXPECT_TRUE(end == list->end());
    EXPECT_FALSE(*end);

    V forward;
    for (const Ptr<IShape>& shape : *list)
        forward.push_back(shape->id());
    EXPECT_EQ(forward, (V{9, 1, 2, 3}));
}

TEST(StdPtrListTest, PushOfAnotherTypeStoresAnEmptyHandle) {
    auto list = listOf<BoxList>({1});
    // The list stores boxes and a Disc is not one, so the conversion yields an empty handle. The
    // slot is added all the same, which is why the size becomes 2.
    list->pushBack(Ptr<IShape>(new Disc(2)));
    EXPECT_EQ(list->size(), 2u);
    EXPECT_FALSE(list->back());
    EXPECT_EQ(list->removeEmpty(), 1u);
    EXPECT_EQ(ids(*list), V{1});
}

TEST(StdPtrListTest, EraseReturnsTheFollowingPosition) {
    auto list = listOf<BoxList>({1, 2, 3});
    auto position = list->begin();
    ++position;
    // The erased node is gone, so the walk has to go on from the returned position.
    position = list->erase(position);
    EXPECT_EQ((*position)->id(), 3);
    EXPECT_EQ(ids(*list), (V{1, 3}));

    position = list->erase(position);
    EXPECT_TRUE(position == list->end());
    EXPECT_EQ(ids(*list), V{1});

    // The end position names no element, so nothing is erased and the end comes back.
    position = list->erase(list->end());
    EXPECT_TRUE(position == list->end());
    EXPECT_EQ(list->size(), 1u);
}

TEST(StdPtrListTest, EraseRefusesPositionsOfOtherLists) {
    auto list = listOf<BoxList>({1, 2});
    auto sameType = listOf<BoxList>({3, 4});
    Ptr<Row> row(new Row({Ptr<IShape>(new Box(5))}));

    // The three strangers are a position in another list of the same type, one in a different kind
    // of list, and an empty handle. Erasing a node through a std::list that does not own it is
    // undefined behaviour, so each must be recognised first and handed back unchanged.
    for (const auto& foreign : {sameType->begin(), row->begin(), tIter<Ptr<IShape>>()}) {
        auto result = list->erase(foreign);
        EXPECT_TRUE(result == foreign);
    }
    EXPECT_EQ(ids(*list), (V{1, 2}));
    EXPECT_EQ(ids(*sameType), (V{3, 4}));
}

TEST(StdPtrListTest, PositionsSurviveEditsOfOtherNodes) {
    // The position rests on 2 while 1 is erased before it, 4 and 5 are added at the ends and the
    // empty handle next to it is removed. Reading on from it then gives 2, 3, 5.
    auto list = listOf<BoxList>({1, 0, 2, 3});
    auto atTwo = list->begin();
    ++atTwo;
    ++atTwo;
    list->erase(list->begin());
    list->pushFront(Ptr<IShape>(new Box(4)));
    list->pushBack(Ptr<IShape>(new Box(5)));
    EXPECT_EQ(list->removeEmpty(), 1u);
    EXPECT_EQ(idsFrom(atTwo, *list), (V{2, 3, 5}));
    EXPECT_EQ(ids(*list), (V{4, 2, 3, 5}));
}

TEST(StdPtrListTest, ResizeGrowsWithEmptyHandlesAndShrinksFromTheBack) {
    Ptr<BoxList> list(new BoxList);
    // The new slots are real entries that count towards the size until removeEmpty takes them out.
    list->resize(3);
    EXPECT_EQ(ids(*list), (V{0, 0, 0}));
    EXPECT_EQ(list->removeEmpty(), 3u);
    EXPECT_EQ(list->size(), 0u);

    list = listOf<BoxList>({1, 2, 3});
    list->resize(1);
    EXPECT_EQ(ids(*list), V{1});
}

TEST(StdPtrListTest, RemoveEmptyByNodesAndThroughTheInterface) {
    for (bool throughInterface : {false, true}) {
        auto list = listOf<BoxList>({0, 1, 0, 0, 2, 0});
        // The qualified call bypasses any override and runs the version in the interface, which
        // must give the same result as the list's own.
        uint32_t removed = throughInterface ? list->tIPtrList<IShape>::removeEmpty() : list->removeEmpty();
        EXPECT_EQ(removed, 4u);
        EXPECT_EQ(ids(*list), (V{1, 2}));
    }
}

TEST(StdPtrListTest, RemoveEmptyFromSkipsToTheNextElement) {
    struct Case {
        int steps; // from begin
        V rest;
    };
    // The whole list is cleaned wherever the position stands, and only the returned position
    // differs. From the 1 it stays put, from the first gap it moves on to the 2, and from the last
    // gap or the end it becomes the end.
    for (const Case& c : {Case{0, V{1, 2}}, Case{1, V{2}}, Case{4, V{}}, Case{5, V{}}}) {
        auto list = listOf<BoxList>({1, 0, 0, 2, 0});
        auto position = list->begin();
        for (int i = 0; i < c.steps; ++i)
            ++position;
        auto result = list->removeEmptyFrom(position);
        EXPECT_EQ(ids(*list), (V{1, 2}));
        EXPECT_EQ(idsFrom(result, *list), c.rest) << "steps " << c.steps;
    }
    auto list = listOf<BoxList>({0, 1});
    // An empty handle comes back empty, yet the list is still cleaned.
    EXPECT_TRUE(list->removeEmptyFrom(tIter<Ptr<IShape>>()).empty());
    EXPECT_EQ(ids(*list), V{1});
}

TEST(StdPtrListTest, QualifyAveragesScoresAndSkipsUnqualified) {
    // A BoxList would turn the Disc into an empty handle, so the list must store plain shapes to
    // hold an element without a quality.
    Ptr<ShapeList> list(new ShapeList);
    list->pushBack(Ptr<IShape>(new Box(1)));
    list->pushBack(Ptr<IShape>(new Disc(2)));
    list->pushBack(Ptr<IShape>());
    list->pushBack(Ptr<IShape>(new Box(3)));

    // Box 1 scores 2 and 4, mean 3, and box 3 scores 6 and 12, mean 9. The Disc and the empty
    // handle between them must be passed over.
    list->qualify(ScoreById(2.0));
    list->qualify(ScoreById(4.0));

    // The cast to a reference throws std::bad_cast for a shape without a quality, so only the
    // indexes of the boxes, 0 and 3, may be asked for.
    auto quality = [&](int index) -> const tIQualified<double>& {
        auto position = list->begin();
        for (int i = 0; i < index; ++i)
            ++position;
        return dynamic_cast<tIQualified<double>&>(**position);
    };
    EXPECT_DOUBLE_EQ(quality(0).quality(), 3.0);
    EXPECT_EQ(quality(0).qualityCount(), 2u);
    EXPECT_DOUBLE_EQ(quality(3).quality(), 9.0);
}

// Ids 2 and 3 tie at quality 5 and must stay in that order in both directions. A descending sort
// made by reversing the ascending one would give 3, 2.
TEST(StdPtrListTest, SortsAreStable) {
    struct Case {
        bool inPlace;
        bool descending;
        V order;
    };
    // Ids 1..4 carry qualities 2, 5, 5, 1.
    for (const Case& c : {Case{true, true, V{2, 3, 1, 4}}, Case{true, false, V{4, 1, 2, 3}},
                          Case{false, true, V{2, 3, 1, 4}}, Case{false, false, V{4, 1, 2, 3}}}) {
        Ptr<BoxList> list(new BoxList);
        const double qualities[] = {2, 5, 5, 1};
        for (int id = 1; id <= 4; ++id)
            list->pushBack(Ptr<IShape>(new Box(id, qualities[id - 1])));
        if (c.inPlace)
            list->sortInPlace(c.descending);
        else
            list->sortByQuality(c.descending);
        EXPECT_EQ(ids(*list), c.order) << c.inPlace << c.descending;
    }
}

TEST(StdPtrListTest, SortInPlaceKeepsPositions) {
    Ptr<BoxList> list(new BoxList);
    // The qualities are 3, 2 and 1, so ascending order turns the list round.
    for (int id = 1; id <= 3; ++id)
        list->pushBack(Ptr<IShape>(new Box(id, 4.0 - id)));
    auto atThree = list->begin();
    ++atThree;
    ++atThree;
    list->sortInPlace(false);
    // The position follows its element to the front, so the sort must move nodes and not swap the
    // handles stored in them.
    EXPECT_EQ((*atThree)->id(), 3);
    EXPECT_EQ(idsFrom(atThree, *list), (V{3, 2, 1}));
}

TEST(StdPtrListTest, ElementsWithoutQualitySortLast) {
    for (bool inPlace : {true, false}) {
        Ptr<ShapeList> list(new ShapeList);
        list->pushBack(Ptr<IShape>(new Disc(1)));
        list->pushBack(Ptr<IShape>(new Box(2, 1.0)));
        list->pushBack(Ptr<IShape>());
        list->pushBack(Ptr<IShape>(new Box(3, 7.0)));
        if (inPlace)
            list->sortInPlace(true);
        else
            list->sortByQuality(true);
        // The boxes come first by quality, 7 before 1. The Disc and the empty handle follow in the
        // order they were pushed.
        EXPECT_EQ(ids(*list), (V{3, 2, 1, 0}));
    }
}

TEST(StdPtrListTest, DisposeClears) {
    auto list = listOf<BoxList>({1, 2});
    list->dispose();
    EXPECT_EQ(list->size(), 0u);
    EXPECT_TRUE(list->begin() == list->end());
}
