#include "engine/task/InitZefa.h"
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
