#include "support/PlaneSetFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

TEST(PackAlg3dRunTest, Smoke) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    Ptr<RecordingLogger> log(new RecordingLogger);
    alg->attached = log;
    const Ptr<ItemList> items =
        itemListOf({boxItem("A", 1200, 800, 500, 20), boxItem("B", 600, 400, 400, 30)});
    const Ptr<LayerStackManager> manager = stackManager(6000, 2400, 2000);
    const int32_t packed = alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    std::cout << packed << " " << manager->size() << "\n";
    for (auto& l : planText(manager->boxes()))
        std::cout << l << "\n";
    for (auto& l : log->lines)
        if (l[0] == 'M' || l[0] == 'W')
            std::cout << l << "\n";
}

} // namespace
