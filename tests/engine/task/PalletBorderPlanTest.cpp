// A pallet type's border in a vehicle: a loaded pallet takes the floor of its pan when the border insets
// the load, of its load space when the load overhangs; its load stands inset within the pan.

#include "engine/model/items/ItemType.h"
#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

struct Rect {
    int64_t lo[2], hi[2];
};

bool overlap(const Rect& a, const Rect& b) {
    return a.lo[0] < b.hi[0] && b.lo[0] < a.hi[0] && a.lo[1] < b.hi[1] && b.lo[1] < a.hi[1];
}

bool within(const int32_t lo[], const int32_t hi[], const Rect& r) {
    return lo[0] >= r.lo[0] && hi[0] <= r.hi[0] && lo[1] >= r.lo[1] && hi[1] <= r.hi[1];
}

} // namespace

// Pallets of 1200 x 800, each carrying one carton as large as its load space, in a vehicle 1300 long and
// 2352 wide, too low for one pallet on another: pans of 800 fit two across, not three, and so do loads
// overhanging by 25 (850 each). The plan stands no two pans (with the overhang) over one another, and
// every piece and top face of a pallet's load inside its pan less the border.
TEST(PalletBorderPlanTest, APalletTakesItsPanAndItsLoadStandsWithinTheBorder) {
    ZEFA::initZEFA();
    for (const int32_t border : {15, 0, -25}) {
        SCOPED_TRACE("border " + std::to_string(border));
        const Ptr<Objective> task = planObjective(nullptr);
        task->vehicles()->push_back(planVehicle(*task, 1, "lorry", 1300, 2352, 1000, 10000.0, 1));
        planPallet(*task, "EUR", 1200, 800, 3, 1000)->setPanBorder(border);
        const uint32_t l = static_cast<uint32_t>(1200 - 2 * border),
                       w = static_cast<uint32_t>(800 - 2 * border);
        addPlanGoods(*task, {"carton", l, w, 500, 3, 20.0});
        auto* type = dynamic_cast<ItemType*>(task->items()->back().get());
        type->dir_restrict_value[0] = 0;
        type->dir_restrict_value[2] = 2;
        Ptr<Solution> plan;
        const PlanAudit audit = planAudited(*task, false, &plan);
        EXPECT_EQ(audit.faults, noFaults);
        EXPECT_EQ(audit.palletsInVehicles, 2u);

        const int64_t inset = std::max(border, 0);
        std::vector<Rect> pans;
        for (const Ptr<PackResultElement>& e : *plan) {
            if (!e || e->isPallet() || !e->packManager())
                continue;
            BoxPosList leaves;
            for (auto it = e->packManager()->begin(); it != e->packManager()->end(); ++it)
                for (const Ptr<IBoxPos3d>& position : **it)
                    for (const Ptr<IBoxPos>& leaf : position ? position->leaves() : BoxPosList())
                        leaves.push_back(leaf);
            for (const Ptr<IBoxPos>& leaf : leaves) {
                const auto* position = dynamic_cast<const IBoxPos3d*>(leaf.get());
                const PalletItem* pallet = position ? loadedPallet(*position) : nullptr;
                if (!pallet)
                    continue;
                // The pan (with the overhang) from the box's corner and its orientation code.
                const JudgedBox b = judgedBox(*position);
                const bool alongY = b.code == 14 || b.code == 15;
                const int64_t length = 1200 - 2 * std::min(border, 0), width = 800 - 2 * std::min(border, 0);
                Rect pan{{b.lo[0], b.lo[1]},
                         {b.lo[0] + (alongY ? width : length), b.lo[1] + (alongY ? length : width)}};
                EXPECT_TRUE(pan.lo[0] >= 0 && pan.lo[1] >= 0 && pan.hi[0] <= 1300 && pan.hi[1] <= 2352);
                for (const Rect& other : pans)
                    EXPECT_FALSE(overlap(pan, other));
                pans.push_back(pan);
                const Rect load{{pan.lo[0] + inset, pan.lo[1] + inset},
                                {pan.hi[0] - inset, pan.hi[1] - inset}};
                std::vector<PalletItem::LoadPiece> pieces;
                ASSERT_TRUE(pallet->addLoadPieces(*position, pieces, 100));
                ASSERT_EQ(pieces.size(), 1u);
                EXPECT_TRUE(within(pieces[0].lo, pieces[0].hi, load));
                std::vector<TopFace> faces;
                pallet->addTopFaces(*position, faces);
                ASSERT_FALSE(faces.empty());
                for (const TopFace& f : faces)
                    EXPECT_TRUE(within(f.lo, f.hi, load));
            }
        }
        EXPECT_EQ(pans.size(), 2u);
    }
}
