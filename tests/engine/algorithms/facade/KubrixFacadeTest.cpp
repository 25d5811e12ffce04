// The facade: forwarding to the held algorithm, the checked "alg" attribute, copies and the pack entry.
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/algorithms/facade/Kubrix.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "framework/util/CalendarClock.h"
#include "support/AlgorithmCreators.h"
#include "support/DocumentHelpers.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Registering the creators in SetUpTestSuite makes it happen once, before the first test of the
// suite, and not again for each test.
class KubrixFacadeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

// Records what the facade hands it.
class RecordingKubrix : public virtual IKubrix {
public:
    // Logger and times are copied at the moment of the call, so a test can tell whether the facade
    // had passed them on before it forwarded. Returning preproc unchanged lets the caller
    // recognise its own argument.
    Ptr<Root> pack(const Ptr<PackResult>&, const Ptr<ItemList>&, const Ptr<IListVehicle>&,
                   const Ptr<Root>& preproc) override {
        ++packs;
        seenLogger = currentLogger();
        seenDeadline = deadline;
        seenStart = startTime;
        return preproc;
    }
    uint8_t speed() const override { return 2; }
    bool setSpeed(const int8_t& level) override { return level == 1; }
    void setDefaults() override { ++defaults; }
    // Writes 40 whatever the index and accepts a null pointer; only the return value depends on
    // the index, true for 9 alone.
    bool getParam(int8_t index, uint32_t* value) const override {
        if (value)
            *value = 40;
        return index == 9;
    }
    // The flag is dropped; only the latest index and value are kept.
    void setParam(int8_t index, bool, uint32_t value) override { lastSet = {index, value}; }

    int packs = 0, defaults = 0;
    ILogger* seenLogger = nullptr;
    int64_t seenDeadline = 0, seenStart = 0;
    std::pair<int, uint32_t> lastSet{-1, 0};
};

TEST_F(KubrixFacadeTest, NewFacadeHoldsADriverAndForwards) {
    const Ptr<Kubrix> facade(new Kubrix);
    EXPECT_EQ(facade->typeId(), "Kubrix");
    ASSERT_TRUE(dynamic_cast<KubrixImpl*>(facade->alg.get()));
    EXPECT_EQ(dynamic_cast<KubrixImpl*>(facade->alg.get())->typeId(), "KubrixImpl");
    uint32_t value = 0;
    // Parameter 17 reads 1000 from a new driver, and writing 300 through the facade must show up
    // in the driver's own door_area.
    EXPECT_TRUE(facade->getParam(17, &value));
    EXPECT_EQ(value, 1000u);
    facade->setParam(17, true, 300);
    EXPECT_EQ(dynamic_cast<KubrixImpl*>(facade->alg.get())->door_area, 300u);

    const Ptr<RecordingKubrix> held(new RecordingKubrix);
    // The Ptr<Root> is built from a raw pointer that held keeps as well, so both have to share one
    // count kept in the object.
    ASSERT_TRUE(facade->setAlg(Ptr<Root>(held.get())));
    EXPECT_EQ(facade->speed(), 2);
    // The answers come from the held object, which accepts level 1 and refuses 3; the facade adds
    // no check of its own here.
    EXPECT_TRUE(facade->setSpeed(1));
    EXPECT_FALSE(facade->setSpeed(3));
    facade->setDefaults();
    EXPECT_EQ(held->defaults, 1);
    facade->setParam(14, false, 7);
    EXPECT_EQ(held->lastSet, std::make_pair(14, 7u));
    EXPECT_TRUE(facade->getParam(9, &value));
    EXPECT_EQ(value, 40u);
}

TEST_F(KubrixFacadeTest, StoredAlgAcceptsOnlyPackersAndEmpty) {
    const Ptr<Kubrix> facade(new Kubrix);
    // Kept to prove that the refused write further down leaves the held algorithm as it was.
    const Ptr<Root> before = facade->getAlg();
    const Ptr<StorageData> node = facade->storageData();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name(), "alg");
    EXPECT_EQ(node->typeCode(), dtRootRef);
    EXPECT_FALSE(node->next());
    EXPECT_FALSE(node->constNext());

    // A plane-set algorithm has parameters but packs no task.
    EXPECT_FALSE(node->setRootRef(Ptr<Root>(new PackAlg3d)));
    EXPECT_EQ(facade->getAlg(), before);
    // Null is a valid value, unlike an object of the wrong kind: the write succeeds and empties
    // the facade.
    EXPECT_TRUE(node->setRootRef(nullptr));
    EXPECT_FALSE(facade->alg);
    // Starts as a non-null pointer, so finding it empty afterwards shows that reading an empty
    // attribute overwrites the variable.
    Ptr<Root> read = before;
    EXPECT_TRUE(node->readRootRef(read));
    EXPECT_FALSE(read);
}

TEST_F(KubrixFacadeTest, WithoutAlgorithmAnswersNeutrallyAndRefusesToPack) {
    // A stored facade whose "alg" is empty.
    const Ptr<Kubrix> written(new Kubrix);
    written->alg = nullptr;
    // The reading facade starts with a driver of its own, so an empty alg afterwards can only come
    // from the stored text.
    const Ptr<Kubrix> facade(new Kubrix);
    const std::vector<std::string> log = readXmlText(writeXmlText(written.get()), facade.get());
    // The streamed log.front() is evaluated only when the expectation fails, which is just when
    // the log has a first line.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(facade->alg);

    // The 5 must survive: without an algorithm getParam returns false and leaves the output
    // untouched.
    uint32_t value = 5;
    EXPECT_FALSE(facade->getParam(17, &value));
    EXPECT_EQ(value, 5u);
    facade->setParam(17, true, 9);
    facade->setDefaults();
    EXPECT_EQ(facade->speed(), 0);
    EXPECT_FALSE(facade->setSpeed(0));
    EXPECT_EQ(facade->genomSize(), 0u);
    // The null arguments are not what makes this throw: a facade that holds an algorithm forwards
    // the same three nulls in the next test.
    EXPECT_THROW(facade->pack(nullptr, nullptr, nullptr, nullptr), std::runtime_error);
}

TEST_F(KubrixFacadeTest, PackHandsLoggerAndDeadlineToTheHeldAlgorithm) {
    const Ptr<Kubrix> facade(new Kubrix);
    const Ptr<RecordingKubrix> held(new RecordingKubrix);
    facade->alg = held;
    const Ptr<RecordingLogger> logger(new RecordingLogger);
    facade->attached = logger;
    facade->limitTime(3600);
    // Serves only as a recognisable object to pass through; it is never packed with.
    const Ptr<Root> preproc(new Kubrix);
    EXPECT_EQ(facade->pack(nullptr, nullptr, nullptr, preproc), preproc);
    EXPECT_EQ(held->packs, 1);
    EXPECT_EQ(held->seenLogger, logger.get());
    EXPECT_EQ(held->seenDeadline, facade->deadline);
    EXPECT_EQ(held->seenStart, facade->startTime);
    EXPECT_TRUE(logger->lines.empty());

    // A passed deadline stops before the held algorithm.
    facade->startTime = 1;
    facade->deadline = 2;
    EXPECT_THROW(facade->pack(nullptr, nullptr, nullptr, nullptr), DeadLineException);
    EXPECT_EQ(held->packs, 1);
}

TEST_F(KubrixFacadeTest, CopiesHoldCopiesSharedOnceWithinOneMap) {
    const Ptr<Kubrix> facade(new Kubrix);
    const Ptr<Kubrix> copy(dynamic_cast<Kubrix*>(facade->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy && copy->alg);
    EXPECT_NE(copy->alg, facade->alg);
    // Changing the copy to 200 must leave the source at 1000, which fails if both share one
    // driver.
    copy->setParam(17, true, 200);
    uint32_t value = 0;
    facade->getParam(17, &value);
    EXPECT_EQ(value, 1000u);

    // Two facades holding one driver, copied with one map, hold one copy.
    const Ptr<Kubrix> second(new Kubrix);
    second->alg = facade->alg;
    // The first clone enters its copy of the driver in the map and the second finds it there, so a
    // and b share one new driver. The map also records the given target as the copy of second.
    CloneMap map;
    const Ptr<Kubrix> a(dynamic_cast<Kubrix*>(facade->clone(&map, nullptr)));
    const Ptr<Kubrix> target(new Kubrix);
    const Ptr<Kubrix> b(dynamic_cast<Kubrix*>(second->clone(&map, target.get())));
    EXPECT_EQ(b, target);
    EXPECT_EQ(a->alg, b->alg);
    EXPECT_NE(a->alg, facade->alg);
    EXPECT_EQ(map[static_cast<const Root*>(second.get())], static_cast<Root*>(target.get()));

    // A held algorithm whose copy is no packer leaves the copy without one.
    facade->alg = Ptr<IKubrix>(new RecordingKubrix);
    const Ptr<Kubrix> none(dynamic_cast<Kubrix*>(facade->clone(nullptr, nullptr)));
    EXPECT_FALSE(none->alg);
}

TEST_F(KubrixFacadeTest, GenomeAndStoredFormAreTheHeldAlgorithms) {
    const Ptr<Kubrix> facade(new Kubrix);
    const auto* driver = dynamic_cast<KubrixImpl*>(facade->alg.get());
    // Checked first, since two empty genomes would make the comparisons below pass without proving
    // anything.
    ASSERT_GT(driver->genomSize(), 0u);
    EXPECT_EQ(facade->genomSize(), driver->genomSize());
    EXPECT_EQ(facade->printGenom(), driver->printGenom());
    EXPECT_EQ(facade->geneName(0), driver->geneName(0));

    facade->setParam(17, true, 250);
    // A new facade reads 1000 for parameter 17, so the 250 found below must have come through the
    // text.
    const Ptr<Kubrix> read(new Kubrix);
    const std::vector<std::string> log = readXmlText(writeXmlText(facade.get()), read.get());
    EXPECT_TRUE(log.empty());
    const auto* readDriver = dynamic_cast<KubrixImpl*>(read->alg.get());
    ASSERT_TRUE(readDriver);
    EXPECT_EQ(readDriver->door_area, 250u);

    // The whole chain with its user-level settings.
    const Ptr<AlgParam> params(new AlgParam);
    params->setDefaults();
    params->setSpeed(2);
    params->setParam(6, true, 2);
    params->setParam(22, true, 0);
    facade->alg = params;
    // This facade starts with a plain driver, so reading has to replace the held object by one of
    // another class, not just fill in its fields.
    const Ptr<Kubrix> readChain(new Kubrix);
    EXPECT_TRUE(readXmlText(writeXmlText(facade.get()), readChain.get()).empty());
    const auto* readParams = dynamic_cast<AlgParam*>(readChain->alg.get());
    ASSERT_TRUE(readParams);
    EXPECT_EQ(readParams->speed(), 2);
    uint32_t value = 0;
    EXPECT_TRUE(readParams->getParam(6, &value));
    EXPECT_EQ(value, 2u);
    // A null pointer asks for the flag alone, without the value.
    EXPECT_TRUE(readParams->getParam(22, nullptr));
    EXPECT_EQ(readChain->printGenom(), params->printGenom());
}

} // namespace
