// The ideal tester: its prepared algorithm, text and stored form, the drawing of a test's size, the
// choice of distinct tests, and a scored run with its result file.

#include "engine/tuning/IdealTester.h"
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/util/Random.h"
#include "support/DocumentHelpers.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"
#include "support/TuningFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Records what newTest asks of createTask and makes no task.
class AskingTester : public IdealTester {
public:
    // The method is const, so the record it fills has to be mutable.
    Ptr<ITask> createTask(uint32_t items, uint32_t types) const override {
        asked.emplace_back(items, types);
        return nullptr;
    }
    mutable std::vector<std::pair<uint32_t, uint32_t>> asked;
};

// Hands out tests with the labels of its table, in turn.
class LabelTester : public IdealTester {
public:
    explicit LabelTester(std::vector<std::string> l) : labels(std::move(l)) {}
    Ptr<ZEFA::GEN::IGenTest> newTest() override {
        // at() throws once the table is used up, so a selection that asks for more tests than
        // expected fails the test.
        return Ptr<ZEFA::GEN::IGenTest>(new LabelTest(labels.at(made++)));
    }
    std::vector<std::string> labels;
    // Counts each test handed out, including those the selection drops as repeats.
    size_t made = 0;
};

std::vector<std::string> labelsOf(const std::list<Ptr<ZEFA::GEN::IGenTest>>& tests) {
    std::vector<std::string> labels;
    for (const Ptr<ZEFA::GEN::IGenTest>& test : tests)
        labels.push_back(test->label());
    return labels;
}

} // namespace

TEST(IdealTesterTest, PreparedAlgorithmTextAndStoredForm) {
    ensureTuningTypes();
    Ptr<IdealTester> tester(new IdealTester);
    ASSERT_TRUE(dynamic_cast<AlgParam*>(tester->alg.get()));
    Ptr<AlgParam> fresh(new AlgParam);
    for (int8_t index = 1; index <= 22; ++index) {
        // Both values start with the same number, so a parameter that getParam does not write
        // still compares equal.
        uint32_t value = 12345, expected = 12345;
        const bool on = tester->alg->getParam(index, &value);
        // These parameters must match a fresh AlgParam; the others up to 22 must be switched off.
        if (index == 8 || index == 11 || index >= 19) {
            EXPECT_EQ(on, fresh->getParam(index, &expected)) << int(index);
            EXPECT_EQ(value, expected) << int(index);
        } else {
            EXPECT_FALSE(on) << int(index);
        }
    }
    EXPECT_EQ(tester->alg->speed(), 0);
    EXPECT_TRUE(tester->genomable());
    EXPECT_EQ(tester->description(), "items=(20-200), types=(1-20)");

    // Without an algorithm the stored form holds an empty reference. The bounds set next differ
    // from the initial 20-200 and 1-20, so equal text after reading proves they were read.
    tester->alg = nullptr;
    tester->min_items = 5;
    tester->max_items = 50;
    tester->min_types = 2;
    tester->max_types = 9;
    EXPECT_EQ(tester->description(), "items=(5-50), types=(2-9)");
    const std::string text = writeXmlText(tester.get());
    EXPECT_NE(text.find("ULong"), std::string::npos) << text;
    // A new tester starts with its own algorithm, so finding none after the reading shows that the
    // empty reference cleared it.
    Ptr<IdealTester> read(new IdealTester);
    EXPECT_TRUE(readXmlText(text, read.get()).empty());
    EXPECT_FALSE(read->alg);
    EXPECT_FALSE(read->genomable());
    EXPECT_EQ(read->description(), "items=(5-50), types=(2-9)");

    // Only a packing algorithm is taken.
    Ptr<IKubrix> held = read->alg = Ptr<IKubrix>(new AlgParam);
    // The refusal has to show twice: in the returned false and in the algorithm still being the
    // one held before.
    EXPECT_FALSE(read->setAlg(Ptr<ZEFA::Root>(new ItemList)));
    EXPECT_EQ(read->alg, held);
}

TEST(IdealTesterTest, DrawsTheTestSizeFromOrderedRanges) {
    Ptr<AskingTester> tester(new AskingTester);
    // A bound above the boxes is lowered to them.
    tester->min_items = tester->max_items = 20;
    // Equal bounds leave only one possible draw, 20 boxes and 25 sizes, so no random state is
    // needed. The sizes are then lowered to 20.
    tester->min_types = tester->max_types = 25;
    tester->newTest();
    ASSERT_EQ(tester->asked.size(), 1u);
    EXPECT_EQ(tester->asked[0], std::make_pair(20u, 20u));

    // The rows have at least one pair of bounds in reverse order, and the last one spans the whole
    // 32-bit range.
    const struct {
        uint32_t minItems, maxItems, minTypes, maxTypes;
    } ranges[] = {{50, 10, 9, 3}, {5, 4, 1, 0}, {0, 4294967295u, 4294967295u, 0}};
    for (const auto& r : ranges) {
        tester->asked.clear();
        tester->min_items = r.minItems;
        tester->max_items = r.maxItems;
        tester->min_types = r.minTypes;
        tester->max_types = r.maxTypes;
        // A fixed state makes the 200 draws the same on each run.
        ZEFA::setRandomState(3);
        for (int i = 0; i < 200; ++i)
            tester->newTest();
        for (const auto& [items, types] : tester->asked) {
            EXPECT_GE(items, std::min(r.minItems, r.maxItems));
            EXPECT_LE(items, std::max(r.minItems, r.maxItems));
            // The comparison is signed: a number of boxes from 2147483648 up counts as negative
            // here, 4294967295 as -1. The bounds of the sizes are checked only when the boxes are
            // not below the sizes in that order.
            if (static_cast<int32_t>(items) >= static_cast<int32_t>(types)) {
                EXPECT_GE(types, std::min(r.minTypes, r.maxTypes));
                EXPECT_LE(types, std::max(r.minTypes, r.maxTypes));
            }
        }
        // The bounds are put in order for the draw only; the fields must keep the values they were
        // given, reversed or not.
        EXPECT_EQ(tester->min_items, r.minItems);
        EXPECT_EQ(tester->max_items, r.maxItems);
    }
}

TEST(IdealTesterTest, SelectsTestsOfDistinctLabels) {
    Ptr<LabelTester> repeats(new LabelTester({"a", "b", "a", "c"}));
    EXPECT_EQ(labelsOf(repeats->selectTests(3)), (std::vector<std::string>{"a", "b", "c"}));
    // Three distinct labels take four tests, as the second "a" is dropped and "c" is fetched in
    // its place.
    EXPECT_EQ(repeats->made, 4u);

    // A label inside an accepted one is still new.
    Ptr<LabelTester> nested(new LabelTester({"v/i/t=1/216/1000", "v/i/t=1/216/100"}));
    // The second label is the beginning of the first. A search for it inside the accepted labels
    // would drop it and run past the end of the table.
    EXPECT_EQ(labelsOf(nested->selectTests(2)),
              (std::vector<std::string>{"v/i/t=1/216/1000", "v/i/t=1/216/100"}));

    // The table is empty, so a single call of newTest would already throw.
    Ptr<LabelTester> none(new LabelTester({}));
    EXPECT_TRUE(none->selectTests(0).empty());
    EXPECT_EQ(none->made, 0u);
}

TEST(IdealTesterTest, RunScoresTheSolutionAndWritesIt) {
    ensureTuningTypes();
    registerTestPackManager();
    FixedClock clock(1700000000);
    Ptr<IdealTester> tester(new IdealTester);
    // One size left: eight cubes of 1000 mm in a container of 2000 mm.
    const Ptr<ITask> task = tester->createTask(10, 1);
    ASSERT_EQ(task->items()->size(), 1u);
    EXPECT_EQ(task->items()->front()->size(0), 1000u);
    EXPECT_EQ(task->items()->front()->quantity(), 8u);
    Ptr<GenomableStubPacker> packer(new GenomableStubPacker);
    Ptr<RecordingLogger> log(new RecordingLogger);
    tester->attached = log;
    const Ptr<ZEFA::GEN::IGenTest> test(task.get());
    const Ptr<ZEFA::GEN::IGenomable> subject(packer.get());

    TempDir dir;
    // A null and an empty file name both score the run and leave no result file in the directory.
    EXPECT_DOUBLE_EQ(tester->runTest(test, subject, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(tester->runTest(test, subject, ""), 1.0);
    EXPECT_TRUE(dir.entries().empty());
    // Each run packs once, so two runs make two.
    EXPECT_EQ(packer->packs, 2);
    // The task itself is not consumed.
    EXPECT_EQ(task->items()->front()->quantity(), 8u);

    const std::string file = dir.file("i0001g001t001.kbx");
    EXPECT_DOUBLE_EQ(tester->runTest(test, subject, file.c_str()), 1.0);
    const std::string text = TempDir::read(file);
    EXPECT_NE(text.find("encoding=\"windows-1251\""), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("<zefa"), std::string::npos);
    EXPECT_NE(text.find("\"solution\""), std::string::npos);
    EXPECT_NE(text.find("\"1.4\""), std::string::npos);
    // Reading the file back into an empty solution shows that it holds the same result as the
    // score: one loaded vehicle, filled completely.
    Ptr<Solution> read(new Solution(0, 0));
    readXmlText(text, read.get(), Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX));
    EXPECT_EQ(read->status_value, solDone);
    EXPECT_EQ(read->size(), 1u);
    EXPECT_DOUBLE_EQ(read->volumeQuality(false), 1.0);

    // A subject that loads nothing scores 0.
    Ptr<GenomableStubPacker> idle(new GenomableStubPacker);
    // The deadline raised by the packer must end as a score of 0 and not leave runTest as an
    // exception.
    idle->fault = StubPacker::Fault::deadline;
    EXPECT_EQ(tester->runTest(test, Ptr<ZEFA::GEN::IGenomable>(idle.get()), nullptr), 0.0);
}
