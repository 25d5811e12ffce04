// The whole-plan audit's own rules, worked out from the boxes of a loading.
#include "support/PlanScenarios.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A box of 1,000 kg in a lorry 6,000 mm long whose empty axles bear 3,000 and 2,000 kg: over axles that
// stand at one place half of it on each; behind the back axle it presses that with more than its mass
// and lifts the front one.
TEST(PlanAuditTest, AxleLoadsFollowTheLeverRuleFromTheBoxes) {
    struct Case {
        const char* name;
        int32_t frontPos, backPos, x;
        double front, back;
    };
    const std::vector<Case> cases = {
        {"axles at one place", 1000, 5000, 2000, 3500.0, 2500.0},
        {"between the axles", 1000, 1000, 2500, 3000.0 + 1000.0 * 2000.0 / 4000.0,
         2000.0 + 1000.0 * 2000.0 / 4000.0},
        {"behind the back axle", 1000, 1000, 5000, 3000.0 - 1000.0 * 500.0 / 4000.0,
         2000.0 + 1000.0 * 4500.0 / 4000.0},
    };
    for (const Case& c : cases) {
        const Ptr<AxleVehicle> lorry(new AxleVehicle);
        lorry->sides = {6000, 2400, 2400};
        lorry->frontPos = c.frontPos;
        lorry->backPos = c.backPos;
        const Ptr<PackResultElement> loaded =
            loadedElement(lorry, {oneBox(placed(goods(1000, 1000, 1000, 1000.0), c.x, 0, 0))});
        const LeverLoads loads = leverAxleLoads(*loaded, *lorry);
        EXPECT_DOUBLE_EQ(loads.front, c.front) << c.name;
        EXPECT_DOUBLE_EQ(loads.back, c.back) << c.name;
    }
}

} // namespace
