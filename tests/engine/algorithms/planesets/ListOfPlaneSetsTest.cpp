// The list of plane sets: filing items by key, the height limit and tolerance, the collector's steps,
// purging, snapshots and the stored form.
#include "support/ChainText.h"
#include "support/PlaneSetFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<ListOfPlaneSet3d> listFor(const Ptr<PackAlg3d>& alg = nullptr) {
    Ptr<ListOfPlaneSet3d> list(new ListOfPlaneSet3d);
    list->algorithm = PackAlgParam(alg.get());
    return list;
}

std::vector<uint32_t> heightsOf(const ListOfPlaneSet3d& list) {
    std::vector<uint32_t> out;
    for (const Ptr<PlaneSet3d>& set : list.container())
        out.push_back(set ? set->height_value : 0);
    return out;
}

std::vector<size_t> sizesOf(const ListOfPlaneSet3d& list) {
    std::vector<size_t> out;
    for (const Ptr<PlaneSet3d>& set : list.container())
        out.push_back(set ? set->ElementList::size() : 0);
    return out;
}

// Refuses to close the n-th process it is asked to close.
class FailingLogger : public RecordingLogger {
public:
    explicit FailingLogger(int failAt) : failAt_(failAt) {}
    bool finishProc() override {
        RecordingLogger::finishProc();
        return ++finished_ != failAt_;
    }

private:
    int failAt_;
    int finished_ = 0;
};

TEST(ListOfPlaneSetsTest, FilesItemsByUprightSide) {
    // Three sides: three sets in axis order; a cube: one set offered the cube three times.
    const Ptr<ListOfPlaneSet3d> list = listFor();
    EXPECT_EQ(list->build(itemListOf({boxItem("box", 1200, 800, 500, 2)})), 3u);
    EXPECT_EQ(heightsOf(*list), (std::vector<uint32_t>{1200, 800, 500}));
    EXPECT_EQ(list->minHeight, 500u);
    EXPECT_EQ(list->keyIndex.size(), 3u);

    const Ptr<ListOfPlaneSet3d> cubes = listFor();
    EXPECT_EQ(cubes->build(itemListOf({boxItem("cube", 600, 600, 600, 2)})), 1u);
    EXPECT_EQ(sizesOf(*cubes), std::vector<size_t>{1});

    // Two types alike: the second joins the sets of the first.
    const Ptr<ListOfPlaneSet3d> twins = listFor();
    twins->build(itemListOf({boxItem("a", 1200, 800, 500, 1), boxItem("b", 1200, 800, 500, 1)}));
    EXPECT_EQ(sizesOf(*twins), (std::vector<size_t>{2, 2, 2}));

    // No limit on one face across the axis makes the key unlimited; limits on both make another key.
    const Ptr<Item3dImpl> open = boxItem("open", 10, 10, 1000, 1, {2}),
                          limited = boxItem("lim", 10, 10, 1000, 1, {2});
    open->press_value[5] = 200.0;
    limited->press_value[4] = 300.0;
    limited->press_value[5] = 200.0;
    const Ptr<ListOfPlaneSet3d> pressed = listFor();
    EXPECT_EQ(pressed->build(itemListOf({open, limited})), 2u);
    EXPECT_EQ(pressed->container().front()->press_value, -1.0);
    EXPECT_EQ(pressed->container().back()->press_value, 3.0);

    // Freezing class and pack level keep items apart.
    const Ptr<Item3dImpl> frozen = boxItem("fr", 1200, 800, 500, 1, {2}),
                          level = boxItem("lv", 1200, 800, 500, 1, {2});
    frozen->freezable_value = 1;
    level->pack_level_value = 1;
    EXPECT_EQ(listFor()->build(itemListOf({boxItem("p", 1200, 800, 500, 1, {2}), frozen, level})), 3u);
}

TEST(ListOfPlaneSetsTest, LimitToleranceAndSkippedKinds) {
    const Ptr<ListOfPlaneSet3d> limited = listFor();
    limited->heightLimit = 1000;
    EXPECT_EQ(limited->build(itemListOf({boxItem("a", 1000, 1001, 400, 1)})), 2u);
    EXPECT_EQ(heightsOf(*limited), (std::vector<uint32_t>{1000, 400}));

    // Without tolerance a lower item stays out of a set; with 50 it joins from 950 up.
    const auto build = [](const Ptr<PackAlg3d>& alg) {
        const Ptr<ListOfPlaneSet3d> list = listFor(alg);
        list->build(
            itemListOf({boxItem("top", 1200, 800, 1000, 1, {2}), boxItem("near", 1200, 800, 960, 1, {2}),
                        boxItem("far", 1200, 800, 940, 1, {2})}));
        return list;
    };
    EXPECT_EQ(sizesOf(*build(nullptr)), (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(sizesOf(*build(Ptr<PackAlg3d>(new PackAlg3d))), (std::vector<size_t>{1, 1, 1}));
    Ptr<PackAlg3d> tolerant(new PackAlg3d);
    tolerant->setParam(8, true, 50);
    const Ptr<ListOfPlaneSet3d> joined = build(tolerant);
    EXPECT_EQ(heightsOf(*joined), (std::vector<uint32_t>{1000, 960, 940}));
    // 1000 takes 960 but not 940; 960 takes 940.
    EXPECT_EQ(sizesOf(*joined), (std::vector<size_t>{2, 2, 1}));
    EXPECT_EQ(joined->minHeight, 940u);

    const Ptr<Item3dImpl> tare = boxItem("t", 500, 500, 500, 1), bulk = boxItem("b", 500, 500, 500, 1);
    tare->kind_value = kindTare;
    bulk->kind_value = kindBulk;
    const Ptr<ListOfPlaneSet3d> skipped = listFor();
    EXPECT_EQ(skipped->build(itemListOf({tare, bulk})), 0u);
    EXPECT_EQ(skipped->build(nullptr), 0u);
}

TEST(ListOfPlaneSetsTest, CollectsStepByStep) {
    // An empty list reports only its end.
    const Ptr<ListOfPlaneSet3d> empty = listFor();
    Ptr<RecordingLogger> quiet(new RecordingLogger);
    empty->attached = quiet;
    EXPECT_EQ(empty->build(Ptr<ItemList>(new ItemList)), 0u);
    EXPECT_EQ(quiet->lines, std::vector<std::string>{"progress|1.000000"});

    // A step that cannot be closed ends the collection there.
    const Ptr<ListOfPlaneSet3d> list = listFor();
    Ptr<FailingLogger> log(new FailingLogger(3));
    list->attached = log;
    list->build(itemListOf({boxItem("1", 100, 100, 1001, 1, {2}), boxItem("2", 100, 100, 1002, 1, {2}),
                            boxItem("3", 100, 100, 1003, 1, {2}), boxItem("4", 100, 100, 1004, 1, {2}),
                            boxItem("5", 100, 100, 1005, 1, {2})}));
    EXPECT_EQ(heightsOf(*list), (std::vector<uint32_t>{1001, 1002, 1003}));
    EXPECT_EQ(log->count("E", "Collector_forEach"), 1u);
    EXPECT_NE(std::find(log->lines.begin(), log->lines.end(),
                        "E|Collector_forEach|Error in step 3. Container collecting stoped."),
              log->lines.end());
    EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), "start|STEP0001"), log->lines.end());
}

TEST(ListOfPlaneSetsTest, PurgeSnapshotAndRestore) {
    const Ptr<Item3dImpl> a = boxItem("a", 1200, 800, 500, 4, {2}), b = boxItem("b", 600, 400, 300, 2, {2});
    const Ptr<ListOfPlaneSet3d> list = listFor();
    list->build(itemListOf({a, b}));
    ASSERT_EQ(heightsOf(*list), (std::vector<uint32_t>{500, 300}));

    Ptr<ListOfPlaneSet3d::DumpObject> snapshot;
    list->dump(snapshot);
    a->takeQuantity(3);
    b->setQuantity(0);
    list->container().push_back(nullptr);
    EXPECT_EQ(list->purge(), 2u);
    EXPECT_EQ(list->minHeight, 500u);
    EXPECT_EQ(list->keyIndex.size(), 1u);

    // Back to the snapshot: sets, elements and quantities; after recording, to the later quantities.
    list->restore(*snapshot);
    EXPECT_EQ(heightsOf(*list), (std::vector<uint32_t>{500, 300}));
    EXPECT_EQ(a->quantity(), 4u);
    EXPECT_EQ(b->quantity(), 2u);
    EXPECT_EQ(list->minHeight, 300u);
    a->setQuantity(1);
    snapshot->recordQuantities();
    a->setQuantity(0);
    list->restore(*snapshot);
    EXPECT_EQ(a->quantity(), 1u);

    // Purging from a used-up set gives the next one that stays, or the end.
    b->setQuantity(0);
    ListOfPlaneSet3d::Position at = list->purgeFrom(list->begin());
    EXPECT_TRUE(at == list->begin());
    list->restore(*snapshot);
    a->setQuantity(0);
    at = list->purgeFrom(list->begin());
    ASSERT_FALSE(at == list->end());
    EXPECT_EQ((*at)->height_value, 300u);
    b->setQuantity(0);
    EXPECT_TRUE(list->purgeFrom(list->begin()) == list->end());
    EXPECT_EQ(list->minHeight, 0u);
}

TEST(ListOfPlaneSetsTest, CopyAssignAndStoredForm) {
    const Ptr<Item3dImpl> a = boxItem("a", 1200, 800, 500, 4);
    const Ptr<ListOfPlaneSet3d> list = listFor();
    list->heightLimit = 900;
    list->build(itemListOf({a}));
    ASSERT_EQ(list->size(), 2u);

    const Ptr<ListOfPlaneSet3d> copy(cloneAs<ListOfPlaneSet3d>(list.get()));
    EXPECT_EQ(heightsOf(*copy), heightsOf(*list));
    EXPECT_EQ(copy->heightLimit, 900u);
    EXPECT_EQ(copy->keyIndex.size(), 2u);
    EXPECT_FALSE(copy->container().front() == list->container().front());
    // Both copied sets share the one copy of the item.
    EXPECT_TRUE(copy->container().front()->ElementList::front()->item_value ==
                copy->container().back()->ElementList::front()->item_value);

    const Ptr<ListOfPlaneSet3d> other = listFor();
    other->assign(*list);
    EXPECT_TRUE(other->container().front() == list->container().front());
    EXPECT_EQ(other->minHeight, 500u);

    EXPECT_EQ(chainText(*list), std::vector<std::string>{"elements:Block"});
    Ptr<StorageData> elements = list->findStorageData("elements");
    EXPECT_EQ(elements->getULong(), 2u);
    EXPECT_TRUE(elements->setULong(5));
    EXPECT_EQ(list->size(), 5u);
    EXPECT_TRUE(elements->elements()->setRootRef(Ptr<Root>(standing(a).get())));
    EXPECT_FALSE(list->container().front());
    EXPECT_TRUE(elements->setULong(0));
    EXPECT_EQ(list->size(), 0u);
}

} // namespace
