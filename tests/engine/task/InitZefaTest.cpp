/*
 * Checks that initZEFA fills the shared RootFactory with creators that can make framework objects
 * by name, and that they are added in a fixed order.
 */
#include "engine/task/InitZefa.h"
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/model/creator/KbxCreator.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"

#include <gtest/gtest.h>

using namespace ZEFA;

TEST(InitZefaTest, RegistersTheFrameworkCreators) {
    initZEFA();
    RootFactory& factory = RootFactory::instance();
    for (const char* name : {"Genom", "Population", "GetAlgImpl", "tVector<Real>", "tMatrix<Long>"}) {
        Ptr<Root> made = factory.create(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
    }
    EXPECT_FALSE(factory.create("tVector<Unknown>"));
}

TEST(InitZefaTest, AlgorithmCreatorRegisteredThird) {
    // The list is shared by the whole process and another test may already have filled it, so
    // positions count from its present size; a further call adds four more entries.
    const size_t before = RootFactory::instance().creators().size();
    initZEFA();
    const std::vector<RootCreator>& creators = RootFactory::instance().creators();
    ASSERT_EQ(creators.size(), before + 4);
    EXPECT_EQ(creators[before], &GEN::createGenObject);
    EXPECT_EQ(creators[before + 1], &KBX::createKbxObject);
    EXPECT_EQ(creators[before + 2], &KBX::createAlgObject);
    EXPECT_EQ(creators[before + 3], &createNumObject);
}
