// Load limits through the whole run: no piece is pressed beyond the load its top may bear, by rows laid
// on a row of weaker cartons under the rows algorithm, nor by pieces a pallet's load stacks on one lying
// on a weaker side, nor at the slower speed levels, nor on round pieces read from a task file; every piece
// that may load still loads.

#include "engine/task/InitZefa.h"
#include "support/LoadingCheck.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testsupport;

namespace {

// The loads each pair of opposite faces bears, kg, across the length, width and height.
void setLoads(Objective& o, const std::string& name, double length, double width, double height) {
    for (const Ptr<IItem>& item : *o.items())
        if (auto* type = dynamic_cast<Item3dImpl*>(item.get()); type && type->name() == name)
            for (uint16_t face = 0; face < 6; ++face)
                type->press_value[face] = face < 2 ? length : face < 4 ? width : height;
}

void setFragility(Objective& o, const std::string& name, uint32_t fragility) {
    for (const Ptr<IItem>& item : *o.items())
        if (auto* type = dynamic_cast<Item3dImpl*>(item.get()); type && type->name() == name)
            for (uint32_t& f : type->fragility_value)
                f = fragility;
}

// Cartons of 36 kg that carry at most three of their kind over cartons of 10 kg that bear 21 kg on
// top, in a lorry without pallets.
Ptr<Objective> heavyOverWeak(uint16_t principle) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry72(*o, 1));
    addPlanGoods(*o, {"heavy", 600, 460, 300, 12, 36.0});
    addPlanGoods(*o, {"weak", 460, 400, 350, 16, 10.0});
    setFragility(*o, "heavy", 4);
    setLoads(*o, "weak", 11.0, 9.0, 21.0);
    o->alg->setParam(6, false, 0);
    dynamic_cast<AlgParam*>(o->alg.get())->setPackPrinciple(principle);
    return o;
}

// Ten pieces of 36 kg that bear 30 kg on their ends, 24 kg on a broad side and 25 kg on a narrow one,
// on an industrial pallet in a 7.2 m lorry.
Ptr<Objective> palletOfLongPieces(uint16_t principle) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry72(*o, 1));
    planPallet(*o, "industrial", 1200, 1000, 2, 0)->setTonnage(1000.0);
    addPlanGoods(*o, {"long piece", 610, 150, 110, 10, 36.0});
    setLoads(*o, "long piece", 30.0, 24.0, 25.0);
    o->alg->setParam(6, true, 1);
    dynamic_cast<AlgParam*>(o->alg.get())->setPackPrinciple(principle);
    return o;
}

void expectNonePressed(const PlanAudit& audit) {
    for (const std::string& fault : audit.faults)
        EXPECT_EQ(fault.find("pressed "), std::string::npos) << fault;
}

TEST(LoadLimitPlanTest, NoPieceIsPressedBeyondItsLoadLimit) {
    ZEFA::initZEFA();
    struct Case {
        const char* name;
        Ptr<Objective> (*task)(uint16_t);
        uint16_t principle;
    };
    for (const Case& c : {Case{"heavy over weak, rows", heavyOverWeak, 256},
                          Case{"heavy over weak, plane sets", heavyOverWeak, 0},
                          Case{"pallet of long pieces, plane sets", palletOfLongPieces, 0},
                          Case{"pallet of long pieces, principle 2", palletOfLongPieces, 2}}) {
        SCOPED_TRACE(c.name);
        const Ptr<Objective> o = c.task(c.principle);
        const PlanAudit audit = planAudited(*o, false);
        for (const std::string& fault : audit.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
    }
}

// At speed level 2 the block combiner offers blocks whose parts press unevenly: in a generated task in
// the covered wagon, a block with a part of 27 kg could stand over pieces that have 12 kg left, on average
// within the limit. No piece is pressed beyond what its top bears.
TEST(LoadLimitPlanTest, TheSlowerSpeedLevelsKeepLoadLimits) {
    ZEFA::initZEFA();
    const PlanScenario scenario = limitScenario(7005, PlanScenario::roofedWagon, 0);
    const Ptr<Objective> o = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
    o->setSpeed(2);
    expectNonePressed(planAudited(*o, scenario.palletsOnly));
}

// A forwarder's day: a table top of 40 kg on four chairs that bear 8 kg each (principle 0), a sack of
// 25 kg on a pallet whose top is two cartons that bear 10 kg each (principle 2), each holding part of
// the base. Every piece loads, none pressed beyond its limit.
TEST(LoadLimitPlanTest, AForwardersDayPressesNoPieceBeyondItsLimit) {
    ZEFA::initZEFA();
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "data" / "forwarder-day-2.kbx";
    for (const uint16_t principle : {0, 2}) {
        SCOPED_TRACE(principle);
        Ptr<Objective> o(new Objective);
        ASSERT_EQ(o->loadXml(file.string().c_str(), dataWhole), streamOk);
        o->setSpeed(0);
        dynamic_cast<AlgParam*>(o->alg.get())->setPackPrinciple(principle);
        const PlanAudit audit = planAudited(*o, false);
        expectNonePressed(audit);
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
    }
}

// Four upright barrels of 60 kg whose tops bear 100 kg, stored as a task file holds round items (a
// diameter of 400 and no width), in a container 400 x 400 mm across.
Ptr<Objective> barrelsOfTheirFile() {
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "data" / "round-limit.kbx";
    Ptr<Objective> o(new Objective);
    EXPECT_EQ(o->loadXml(file.string().c_str(), dataWhole), streamOk);
    return o;
}

// The height of the highest top in the plan's vehicles, mm, by the judge's boxes.
int64_t highestTop(const Solution& s) {
    int64_t top = 0;
    for (const Ptr<PackResultElement>& e : s)
        if (e && e->packManager())
            for (const JudgedBox& b : judgedBoxes(*e->packManager()))
                top = std::max(top, b.hi[2]);
    return top;
}

// A barrel carries one more (60 of its 100 kg), not two: the column stands two high, and the other two
// barrels stay behind.
void expectTwoHigh(const PlanAudit& audit, const Solution& plan) {
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ(audit.loadedPieces, 2u);
    EXPECT_EQ(highestTop(plan), 2 * 600);
    EXPECT_EQ(audit.givenPieces, 4u);
}

TEST(LoadLimitPlanTest, BarrelsReadFromTheirFileCarryNoMoreThanTheirLimit) {
    ZEFA::initZEFA();
    const Ptr<Objective> o = barrelsOfTheirFile();
    ASSERT_EQ(o->items()->size(), 1u);
    const auto& barrel = dynamic_cast<const ItemType&>(*o->items()->front());
    ASSERT_EQ(barrel.kind(), kindCylinder);
    ASSERT_EQ(barrel.size_value[1], 0u);
    {
        SCOPED_TRACE("planned from the file");
        Ptr<Solution> plan;
        const PlanAudit audit = planAudited(*o, false, &plan);
        expectTwoHigh(audit, *plan);
    }
    // A plan of one barrel saved in the task file with three more to load, opened again, and Run Add Pack
    // of the task onto it as the main window makes it.
    SCOPED_TRACE("Run Add Pack onto the plan read back");
    o->items()->front()->setQuantity(1);
    Ptr<Solution> first;
    ASSERT_EQ(planAudited(*o, false, &first).loadedPieces, 1u);
    o->items()->front()->setQuantity(3);
    o->addSolution(first);
    TempDir dir;
    const std::string file = dir.file("barrels.kbx");
    ASSERT_EQ(o->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
    ASSERT_EQ(read->solutions.size(), 1u);
    const Ptr<Solution> reopened = ZEFA::ptr_cast<Solution>(read->solutions.front());
    ASSERT_TRUE(reopened);
    PlanAudit planned;
    planned.loaded = {{barrel.name(), 1}};
    Ptr<Solution> added;
    const PlanAudit audit = addPackAudited(reopened, planned, *read, false, nullptr, nullptr, &added);
    expectTwoHigh(audit, *added);
}

} // namespace
