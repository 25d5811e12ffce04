// The tuning names in the algorithm creator: their rows, the classes made, and a repeated registration.

#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/tuning/IdealTester.h"
#include "engine/tuning/KubrixTester.h"
#include "framework/object/RootFactory.h"
#include "support/TuningFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testsupport;

// Checks the list of algorithm type names and the objects made from them. The registration runs
// twice before the names are read, so the counts of one further down show that a repeated call
// adds no second row. Objects then come from the root factory and from createAlgObject, and each
// is cast to its class before its fields are read.
TEST(TuningTypesTest, RowsOfTheAlgorithmCreator) {
    ensureTuningTypes();
    ZEFA::KBX::registerTuningTypes();
    const std::vector<std::string> names = algTypeNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "KubrixTest");
    EXPECT_EQ(names[1], "KubrixTester");
    EXPECT_EQ(names[2], "BlockCombinerU");
    const auto algParam = std::find(names.begin(), names.end(), "AlgParam");
    // find answers the end when AlgParam is absent, and this stops the test before the two rows
    // after it are read.
    ASSERT_LT(algParam + 2, names.end());
    EXPECT_EQ(*(algParam + 1), "IdealTester");
    // The calculation key's place comes next, filled when the records join.
    EXPECT_EQ(*(algParam + 2), "RowQualificator");
    for (const char* name : {"KubrixTest", "KubrixTester", "IdealTester"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;

    const Ptr<ZEFA::Root> test = ZEFA::RootFactory::instance().create("KubrixTest");
    auto* typedTest = dynamic_cast<KubrixTest*>(test.get());
    ASSERT_TRUE(typedTest);
    EXPECT_FALSE(typedTest->veh);
    EXPECT_FALSE(typedTest->ilist);
    const Ptr<ZEFA::Root> tester = ZEFA::RootFactory::instance().create("KubrixTester");
    auto* typedTester = dynamic_cast<KubrixTester*>(tester.get());
    ASSERT_TRUE(typedTester);
    EXPECT_EQ(typedTester->deadline, 0);
    EXPECT_FALSE(typedTester->attached);
    const Ptr<ZEFA::Root> ideal = createAlgObject("IdealTester");
    auto* typedIdeal = dynamic_cast<IdealTester*>(ideal.get());
    ASSERT_TRUE(typedIdeal);
    ASSERT_TRUE(typedIdeal->alg);
    EXPECT_EQ(dynamic_cast<ZEFA::Root*>(typedIdeal->alg.get())->typeId(), "AlgParam");
    // Each object has one count, held by its Ptr; the raw pointers from dynamic_cast add none.
    for (const Ptr<ZEFA::Root>* made : {&test, &tester, &ideal})
        EXPECT_EQ((*made)->refCount(), 1);
}
