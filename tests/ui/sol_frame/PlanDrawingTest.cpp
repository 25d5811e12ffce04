// A planned task drawn as the solution page and the report pictures draw each element: every piece of
// every vehicle and pallet (a loaded pallet in a vehicle as one box) is drawn where the plan puts it,
// turned as placed, and a round piece as a cylinder about its own axis.
#include "engine/task/InitZefa.h"
#include "engine/view3d/GLDraw.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"
#include "support/LoadingCheck.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::GLPrimitive;
using testsupport::GLVertex;
using testsupport::JudgedBox;
using ZEFA::Ptr;

// Every piece of the loading as the loading judge sees it; a loaded pallet a vehicle carries is one box
// there, its load shown by the pallet's own element.
std::vector<JudgedBox> piecesOf(const ZEFA::KBX::IPackManager& manager) {
    return testsupport::judgedBoxes(manager);
}

double along(const GLVertex& v, int k) {
    return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

// Why the polygons drawn inside the piece's box do not make up that box; empty when they do. A box's
// faces lie 1 mm inside it. A round piece's polygons are those within its cylinder and the rings 2 mm
// outside it, so that a piece drawn square, its corners beyond the rings, makes up no box.
std::string drawnFault(const std::vector<GLPrimitive>& polygons, const JudgedBox& piece) {
    constexpr double slack = 0.75; // a cylinder's centre is truncated to whole millimetres
    const int u = (piece.roundAxis + 1) % 3, w = (piece.roundAxis + 2) % 3;
    const double reach = (piece.hi[u] - piece.lo[u]) / 2.0 + 2.0 + slack;
    const auto inside = [&](const GLVertex& v) {
        for (int k = 0; k < 3; ++k)
            if (along(v, k) < piece.lo[k] - slack || along(v, k) > piece.hi[k] + slack)
                return false;
        return piece.roundAxis < 0 || std::hypot(along(v, u) - (piece.lo[u] + piece.hi[u]) / 2.0,
                                                 along(v, w) - (piece.lo[w] + piece.hi[w]) / 2.0) <= reach;
    };
    std::array<double, 3> lo{1e18, 1e18, 1e18}, hi{-1e18, -1e18, -1e18};
    for (const GLPrimitive& p : polygons)
        if (std::all_of(p.vertices.begin(), p.vertices.end(), inside))
            for (const GLVertex& v : p.vertices)
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], along(v, k));
                    hi[k] = std::max(hi[k], along(v, k));
                }
    // A box inside a block shows only its outer faces, which may all lie 1 mm inside it along an axis.
    const double reached = slack + 0.5;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(lo[k] - piece.lo[k]) > reached + 1.0 || std::fabs(hi[k] - piece.hi[k]) > reached + 1.0)
            return "drawn over [" + std::to_string(lo[k]) + ", " + std::to_string(hi[k]) + "] along axis " +
                   std::to_string(k);
    return {};
}

class PlanDrawingTest : public testsupport::HeadlessGLTest {};

TEST_F(PlanDrawingTest, EveryPieceOfEveryElementIsDrawnWhereItStandsTurnedAsPlaced) {
    ZEFA::initZEFA();
    testsupport::PlanScenario scenario =
        testsupport::planScenarios()[7]; // pallets in the vehicles, loose pieces around them
    scenario.round = true;
    SCOPED_TRACE(testsupport::planScenarioName(scenario));
    const Ptr<ZEFA::KBX::Objective> task = testsupport::scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
    const Ptr<ZEFA::KBX::Solution> plan = testsupport::newPlan(*task);
    testsupport::runPlan(*plan);
    size_t pieces = 0, round = 0, turned = 0;
    for (const Ptr<ZEFA::KBX::PackResultElement>& element : *plan) {
        ASSERT_TRUE(element && element->packManager());
        SCOPED_TRACE(element->name());
        const Ptr<ZEFA::KBX::GLDraw> draw(new ZEFA::KBX::GLDraw);
        const Ptr<ZEFA::KBX::IVehicle> vehicle(element.get());
        const std::vector<GLPrimitive> polygons = testsupport::polygonsOf(testsupport::recordFeedback([&] {
            draw->drawScene(vehicle, element->steps(ZEFA::KBX::StepStyle{0, 0}), -1, 0);
        }));
        const std::vector<JudgedBox> drawn = piecesOf(*element->packManager());
        for (const JudgedBox& piece : drawn) {
            const std::string fault = drawnFault(polygons, piece);
            EXPECT_EQ(fault, "") << testsupport::describe(piece);
            ++pieces;
            round += piece.roundAxis >= 0 ? 1 : 0;
            turned += piece.code != 0 ? 1 : 0;
        }
    }
    // The plan holds what the check is about.
    EXPECT_GT(pieces, 50u);
    EXPECT_GT(round, 0u);
    EXPECT_GT(turned, 0u);
}

} // namespace
