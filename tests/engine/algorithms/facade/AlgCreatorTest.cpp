// The algorithm creator: exact names in its order, each class's own defaults, its place among the
// creators.
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/facade/CalcIdKey.h"
#include "engine/algorithms/facade/Kubrix.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/KbxCreator.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

TEST(AlgCreatorTest, NamesAreExactAndInTheirOrder) {
    initZEFA();
    const std::vector<std::string> names = algTypeNames();
    for (const std::string& name : names) {
        const Ptr<Root> made = createAlgObject(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
        EXPECT_EQ(made->refCount(), 1) << name;
        EXPECT_EQ(RootFactory::instance().create(name)->typeId(), name);
    }
    for (const char* name : {"KubrixIm", "PackAlg3dX", "", "kubrix", " Kubrix", "Kubrix ", "calcIdKey"}) {
        EXPECT_FALSE(createAlgObject(name)) << name;
        EXPECT_FALSE(RootFactory::instance().create(name)) << name;
    }
    const std::vector<std::string> order{"BlockCombinerU",
                                         "BlockCombinerM",
                                         "BlockCombinerUM",
                                         "KubrixImpl",
                                         "PackAlg2d",
                                         "PackAlg3d",
                                         "RowsAlg3d",
                                         "KubrixAdv",
                                         "Kubrix",
                                         "PlaneSet3dQualificator",
                                         "Item2dQualificator",
                                         "PackVol2dQualificator",
                                         "PlaneQualificator",
                                         "AlgParam",
                                         "CalcIdKey",
                                         "RowQualificator"};
    EXPECT_EQ(names, order);
}

TEST(AlgCreatorTest, FacadeAndKeyAreTheirClasses) {
    const Ptr<Root> facade = createAlgObject("Kubrix");
    const auto* typed = dynamic_cast<Kubrix*>(facade.get());
    ASSERT_TRUE(typed);
    // A plain driver, not the whole chain.
    ASSERT_TRUE(typed->alg);
    EXPECT_EQ(dynamic_cast<Root*>(typed->alg.get())->typeId(), "KubrixImpl");
    EXPECT_TRUE(dynamic_cast<CalcIdKey*>(createAlgObject("CalcIdKey").get()));
    EXPECT_TRUE(dynamic_cast<KubrixImpl*>(createAlgObject("KubrixImpl").get()));
}

TEST(AlgCreatorTest, RegisteredThird) {
    const size_t before = RootFactory::instance().creators().size();
    initZEFA();
    const std::vector<RootCreator>& creators = RootFactory::instance().creators();
    ASSERT_EQ(creators.size(), before + 4);
    EXPECT_EQ(creators[before], &GEN::createGenObject);
    EXPECT_EQ(creators[before + 1], &createKbxObject);
    EXPECT_EQ(creators[before + 2], &createAlgObject);
    EXPECT_EQ(creators[before + 3], &createNumObject);
}

} // namespace
