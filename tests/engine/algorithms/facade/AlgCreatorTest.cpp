// The algorithm creator: exact names in its order and each class's own defaults.
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/facade/Kubrix.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "framework/object/RootFactory.h"
#include "support/AlgorithmCreators.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

TEST(AlgCreatorTest, NamesAreExactAndInTheirOrder) {
    // The creators must be registered before the first lookup by name.
    testsupport::registerAlgorithmCreators();
    const std::vector<std::string> names = algTypeNames();
    for (const std::string& name : names) {
        const Ptr<Root> made = createAlgObject(name);
        // ASSERT ends the test on a null object, since the next lines dereference it. The count of
        // 1 below means that the returned pointer is the only owner.
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
        EXPECT_EQ(made->refCount(), 1) << name;
        EXPECT_EQ(RootFactory::instance().create(name)->typeId(), name);
    }
    // The places kept for classes of higher floors make nothing until those floors add them.
    for (const char* name : {"KubrixIm", "PackAlg3dX", "", "kubrix", " Kubrix", "Kubrix ", "calcIdKey",
                             "CalcIdKey", "KubrixTest", "IdealTester", "CalcRequest"}) {
        // A name must match as a whole: another case, a space at either end or an empty string
        // gives null from both lookups, not an exception.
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
                                         "RowQualificator"};
    // The whole list is compared, so a creator that is added, removed or moved must be changed in
    // the expected order too.
    EXPECT_EQ(names, order);
}

TEST(AlgCreatorTest, FacadeAndDriverAreTheirClasses) {
    const Ptr<Root> facade = createAlgObject("Kubrix");
    const auto* typed = dynamic_cast<Kubrix*>(facade.get());
    ASSERT_TRUE(typed);
    // A plain driver, not the whole chain.
    ASSERT_TRUE(typed->alg);
    // typeId tells the exact class, whereas a dynamic_cast would also accept a class derived from
    // KubrixImpl.
    EXPECT_EQ(dynamic_cast<Root*>(typed->alg.get())->typeId(), "KubrixImpl");
    // The temporary pointer owns the object until the end of this statement, so the raw result is
    // tested here and not kept.
    EXPECT_TRUE(dynamic_cast<KubrixImpl*>(createAlgObject("KubrixImpl").get()));
}

} // namespace
