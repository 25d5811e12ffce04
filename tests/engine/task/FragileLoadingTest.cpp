// Fragile cargo through the whole run: nothing is placed on a glass pane of fragility 1, whatever the
// packing principle, with and without compaction and with the axle loads of a semi-trailer; nor on a
// loaded pallet that carries such a piece.

#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "framework/util/CalendarClock.h"
#include "support/LoadingCheck.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

void addGoods(Objective& task, const char* name, uint32_t l, uint32_t w, uint32_t h, uint32_t quantity,
              double mass, uint32_t fragility) {
    Ptr<IItem3d> item = task.newItem();
    auto* type = dynamic_cast<ItemType*>(item.get());
    type->name_value = name;
    type->size_value[0] = l;
    type->size_value[1] = w;
    type->size_value[2] = h;
    type->mass_value = mass;
    type->dir_restrict_value[2] = 2;
    for (uint32_t& f : type->fragility_value)
        f = fragility;
    item->setQuantity(quantity);
    task.items()->push_back(item);
}

Ptr<IVehicle> vehicle(bool semiTrailer, uint32_t l, uint32_t w, uint32_t h) {
    Ptr<IVehicle> v = createVehicle(semiTrailer ? 4 : 1, nullptr);
    v->setName(semiTrailer ? "semi" : "lorry");
    v->setQuantity(1);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    v->setTonnage(24000.0);
    if (auto* axles = dynamic_cast<IVehAxles*>(v.get())) {
        axles->setFrontAxlePos(1250);
        axles->setFrontAxleTon(12000.0);
        axles->setFrontAxleMas(2400.0);
        axles->setBackAxlePos(4300);
        axles->setBackAxleTon(24000.0);
        axles->setBackAxleMas(4300.0);
        if (auto* semi = dynamic_cast<VehSemiTrailer*>(v.get()))
            semi->setAnchorPos(1250);
    }
    return v;
}

// A task of glass panes of fragility 1 and cartons that outnumber the floor, run with the built-in
// algorithm or the shipped one under a packing principle, compaction on or off.
struct Case {
    const char* algorithm;
    uint16_t principle;
    bool compaction;
    bool semiTrailer;
    uint32_t length, glass, cartons;
};

std::string caseName(const Case& c) {
    return std::string(c.algorithm) + ", principle " + std::to_string(c.principle) +
           (c.compaction ? ", compaction" : "") + (c.semiTrailer ? ", semi-trailer " : ", lorry ") +
           std::to_string(c.length) + ", " + std::to_string(c.cartons) + " cartons";
}

Ptr<Solution> runTask(const Case& c) {
    Ptr<Objective> task(new Objective);
    task->newTask();
    if (std::string(c.algorithm) == "shipped") {
        Ptr<Objective> read(new Objective);
        const StreamResult result = read->loadXml(QUOBEL_DEFAULT_ALG_FILE, dataAlg);
        EXPECT_TRUE(result == streamOk || result == -dataAlg) << int(result);
        task->alg = cloneAs<IKubrix>(read->alg.get());
    }
    task->vehicles()->push_back(vehicle(c.semiTrailer, c.length, 2480, 2700));
    addGoods(*task, "glass", 1200, 800, 1000, c.glass, 300.0, 1);
    addGoods(*task, "carton", 600, 400, 400, c.cartons, 10.0, 0);
    auto* param = dynamic_cast<AlgParam*>(task->alg.get());
    EXPECT_TRUE(param && param->setPackPrinciple(c.principle));
    if (param)
        param->setCompactValue(c.compaction ? 0 : 3);
    Ptr<Solution> s = task->newSolution("plan");
    s->limitTime(600);
    s->run();
    return s;
}

TEST(FragileLoadingTest, NothingIsPlacedOnAGlassPaneOfFragilityOne) {
    initZEFA();
    std::vector<Case> cases;
    for (const auto& [length, glass, cartons] :
         {std::tuple<uint32_t, uint32_t, uint32_t>{7000, 8, 150}, {13600, 6, 60}}) {
        for (uint16_t principle : {0, 2, 3, 256, 257, 258})
            cases.push_back({"built-in", principle, true, false, length, glass, cartons});
        for (uint16_t principle : {0, 258})
            cases.push_back({"built-in", principle, false, true, length, glass, cartons});
        cases.push_back({"shipped", 0, true, false, length, glass, cartons});
        cases.push_back({"shipped", 0, false, true, length, glass, cartons});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(caseName(c));
        const Ptr<Solution> s = runTask(c);
        ASSERT_EQ(s->size(), 1u);
        EXPECT_EQ(s->rest->items()->countItems(true), 0u);
        EXPECT_EQ(testsupport::loadingFaults(*s), testsupport::noFaults);
    }
}

// The loaded pallets whose load holds a piece of fragility 1 (read from the pieces themselves) and
// the boxes of the same vehicle that stand over one of them.
std::vector<std::string> boxesOnFragilePallets(const Solution& s) {
    std::vector<std::string> faults;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet() || !e->packManager())
            continue;
        const std::vector<testsupport::JudgedBox> boxes = testsupport::judgedBoxes(*e->packManager());
        for (const Ptr<IBoxPos>& step : e->steps(StepStyle{0, 0})) {
            const auto* box = dynamic_cast<const IBoxPos3d*>(step.get());
            const auto* pallet = box ? dynamic_cast<const PalletItem*>(box->item().get()) : nullptr;
            if (!pallet || !pallet->element() || !pallet->element()->packManager())
                continue;
            bool fragile = false;
            for (const testsupport::JudgedBox& piece :
                 testsupport::judgedBoxes(*pallet->element()->packManager()))
                fragile = fragile || piece.fragility == 1;
            const testsupport::JudgedBox under = testsupport::judgedBox(*box);
            for (const testsupport::JudgedBox& b : boxes)
                if (fragile && b.lo[2] >= under.hi[2] && b.lo[0] < under.hi[0] && under.lo[0] < b.hi[0] &&
                    b.lo[1] < under.hi[1] && under.lo[1] < b.hi[1])
                    faults.push_back(testsupport::describe(b) + " over " + testsupport::describe(under));
        }
    }
    return faults;
}

// A lorry whose floor takes one pallet and whose height takes two; an industrial pallet that must
// stand on the floor, loaded with lamps, and a half pallet of 100 kg of cartons that would fit on it.
// It does unless the lamps carry nothing or their top takes less than the half pallet weighs.
TEST(FragileLoadingTest, NoPalletStandsOnAPalletWhoseLoadCannotCarryIt) {
    initZEFA();
    struct Lamps {
        uint32_t fragility;
        double topLoad;
        uint32_t palletsLoaded;
    };
    for (const Lamps& lamps : {Lamps{1, -1.0, 1}, Lamps{0, 60.0, 1}, Lamps{0, -1.0, 2}, Lamps{0, 500.0, 2}}) {
        SCOPED_TRACE("lamps of fragility " + std::to_string(lamps.fragility) + ", top load " +
                     std::to_string(lamps.topLoad));
        const Ptr<Objective> task = testsupport::planObjective(nullptr);
        task->vehicles()->push_back(
            testsupport::planVehicle(*task, 1, "lorry", 1300, 1100, 2400, 10000.0, 1));
        testsupport::planPallet(*task, "industrial", 1200, 1000, 1, 1000)->setOnly4bottom(1);
        testsupport::planPallet(*task, "half", 800, 600, 1, 1000);
        addGoods(*task, "lamps", 1200, 1000, 500, 1, 20.0, lamps.fragility);
        dynamic_cast<ItemType&>(*task->items()->back()).press_value[5] = lamps.topLoad;
        addGoods(*task, "carton", 800, 600, 400, 2, 50.0, 0);
        task->alg->setParam(6, true, 1);
        Ptr<Solution> s;
        EXPECT_TRUE(testsupport::planAudited(*task, false, &s).faults.empty());
        EXPECT_EQ(boxesOnFragilePallets(*s), testsupport::noFaults);
        uint32_t pallets = 0;
        for (const Ptr<PackResultElement>& e : *s)
            if (e && !e->isPallet())
                for (const auto& [item, n] : e->placedItemQMap())
                    pallets += dynamic_cast<const PalletItem*>(item.get()) ? n : 0;
        EXPECT_EQ(pallets, lamps.palletsLoaded);
    }
}

} // namespace
