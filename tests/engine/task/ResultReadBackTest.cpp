// What the program calculated reads back whole: a plan in every kind of vehicle of the shipped list,
// saved in a task and as a results file and opened again, keeps its result box for box; a plan with
// recommendation pages keeps every page; a lorry loaded in two parts for its axles and a covered wagon
// loaded high across its centre take a Run Add Pack as calculated; a results file whose pallets share
// the pallets they carry is checked in one walk; a forwarder's day packed in rows reads back whole; pieces
// stood on a bare floor by the last step of a run read back and keep a Run Add Pack clear of them; pallets
// with a border read back on their pans, or on their load spaces as a result stored so had them.
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/planes/IPlane.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "support/NestedPallets.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testsupport;
using testsupport::TempDir;

namespace {

// Every element's vehicle, count and placed boxes (item, place, turn), pallets with their loads.
void describe(const PackResultElement& element, std::string& text, int depth) {
    text += std::string(depth * 2, ' ') + element.name() + " x" + std::to_string(element.quantity()) + "\n";
    BoxPosList placed;
    element.collectSteps(placed, 0);
    for (const Ptr<IBoxPos>& entry : placed) {
        const auto* box = dynamic_cast<const IBoxPos3d*>(entry.get());
        if (!box || !box->item()) {
            text += "?\n";
            continue;
        }
        const Point3l at = box->pos();
        text += std::string(depth * 2 + 1, ' ') + box->item()->name() + " " + std::to_string(at[0]) + "," +
                std::to_string(at[1]) + "," + std::to_string(at[2]) + " " + std::to_string(box->crank()) +
                "\n";
        if (const auto* pallet = dynamic_cast<const PalletItem*>(box->item().get());
            pallet && pallet->element())
            describe(*pallet->element(), text, depth + 1);
    }
}

// The highest top of a box the plan placed in a vehicle.
int32_t highestTop(const Solution& s) {
    int32_t top = 0;
    for (const Ptr<PackResultElement>& e : s) {
        BoxPosList placed;
        e->collectSteps(placed, 0);
        for (const Ptr<IBoxPos>& entry : placed)
            if (const auto* box = dynamic_cast<const IBoxPos3d*>(entry.get()))
                top = std::max(top, box->farCoord(2));
    }
    return top;
}

std::string describe(const Solution& s) {
    std::string text = "status " + std::to_string(s.status_value) + "\n";
    for (const Ptr<PackResultElement>& e : s)
        if (e)
            describe(*e, text, 0);
    return text;
}

// A task of the shipped algorithm with the vehicle (none: pallets only), the pallet type "EUR" when asked
// and the goods, packed by the principle.
Ptr<Objective> taskOf(const Ptr<IVehicle>& vehicle, bool pallet, const std::vector<PlanGoods>& goods,
                      uint16_t principle = 0) {
    Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    if (vehicle)
        task->vehicles()->push_back(vehicle);
    if (pallet)
        planPallet(*task, "EUR", 1200, 800, 4294967295u)->setTonnage(1000.0);
    for (const PlanGoods& g : goods)
        addPlanGoods(*task, g);
    if (principle != 0)
        dynamic_cast<AlgParam&>(*task->alg).setPackPrinciple(principle);
    return task;
}

// The task planned as Run plans it, with the option text.
Ptr<Solution> planOf(Objective& task, const std::string& options = "") {
    Ptr<Solution> plan = newPlan(task);
    plan->options = options;
    runPlan(*plan);
    return plan;
}

// The stored results of the task saved whole and opened again, with the warnings of the read.
std::list<Ptr<ZEFA::IStorage>> savedAndOpened(Objective& task, const std::string& file,
                                              std::vector<std::string>& warnings) {
    EXPECT_EQ(task.saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    EXPECT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
    for (const ZEFA::ReadReport::Entry& e : read->loadReport()->entries())
        warnings.push_back(e.text);
    return read->solutions;
}

// The plan added to its task, saved with it and opened again without a message: the reopened plan, or
// null where the file did not hold it alone.
Ptr<Solution> reopenedSilently(Objective& task, const Ptr<Solution>& plan, const std::string& file) {
    task.addSolution(plan);
    std::vector<std::string> warnings;
    const auto read = savedAndOpened(task, file, warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_EQ(read.size(), 1u);
    return read.size() == 1 ? Ptr<Solution>(dynamic_cast<Solution*>(read.front().get())) : Ptr<Solution>();
}

// The plan saved as a results file and imported as results; the read's messages, then its text.
std::string resultFileReadBack(Objective& task, const Ptr<Solution>& plan, const std::string& file) {
    EXPECT_EQ(task.saveFile(file.c_str(), dataSolution, plan, 1), streamOk);
    Ptr<Objective> read(new Objective);
    const StreamResult code = read->loadFile(file.c_str(), dataSolution);
    std::string messages;
    for (const ZEFA::ReadReport::Entry& e : read->loadReport()->entries())
        messages += e.text + "\n";
    if (code != -dataSolution || read->solutions.size() != 1)
        return messages + "not read";
    return messages + describe(dynamic_cast<Solution&>(*read->solutions.front()));
}

// The plan saved with its task, opened again without a message, and saved as a results file and imported
// reads back as calculated both times; the reopened plan.
Ptr<Solution> readBackAsCalculated(Objective& task, const Ptr<Solution>& plan, const TempDir& dir) {
    const std::string calculated = describe(*plan);
    const Ptr<Solution> reopened = reopenedSilently(task, plan, dir.file("task.kbx"));
    EXPECT_EQ(reopened ? describe(*reopened) : "not read", calculated);
    EXPECT_EQ(resultFileReadBack(task, plan, dir.file("plan.kbr")), calculated);
    return reopened;
}

// A Run Add Pack of the goods onto the plan read back loads as one onto the plan calculated.
void expectSameRunAddPack(const Ptr<Solution>& calculated, const Ptr<Solution>& read,
                          const PlanGoods& goods) {
    const auto addedOnto = [&goods](const Ptr<Solution>& onto) {
        Ptr<Objective> more = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        addPlanGoods(*more, goods);
        Ptr<Solution> added = newAddPack(onto, *more);
        runPlan(*added);
        return added;
    };
    const Ptr<Solution> ontoCalculated = addedOnto(calculated);
    const Ptr<Solution> ontoRead = addedOnto(read);
    EXPECT_EQ(ontoRead->status(), ontoCalculated->status());
    EXPECT_EQ(describe(*ontoRead), describe(*ontoCalculated));
}

TEST(ResultReadBackTest, PlansInEveryKindOfShippedVehicleReadBackAsCalculated) {
    ZEFA::initZEFA();
    const Ptr<VehicleList> shipped = shippedVehicles(QUOBEL_DEFAULT_ALG_FILE);
    const Ptr<IVehicle> semi = shippedVehicle(shipped, "Semi-Trailer 13.6 m Curtain-Sider");
    Ptr<IVehicle> trailer = createVehicle(3, semi);
    trailer->setName("Trailer");
    Ptr<IVehicle> flat = shippedVehicle(shipped, "Covered Wagon, Two-Axle");
    dynamic_cast<IVehRoof&>(*flat).setRoofSize(0);
    flat->setName("Wagon without roof");
    const PlanGoods cartons{"Carton", 600, 400, 400, 700, 12.0};
    struct Case {
        const char* what;
        Ptr<IVehicle> vehicle;
        bool pallet;
        std::vector<PlanGoods> goods;
        uint16_t principle = 0;
    };
    const std::vector<Case> cases = {
        {"covered wagon, its roof loaded",
         shippedVehicle(shipped, "Covered Wagon, Two-Axle"),
         false,
         {cartons}},
        {"covered wagon packed in rows",
         shippedVehicle(shipped, "Covered Wagon, Two-Axle"),
         false,
         {cartons},
         256},
        {"freight car without roof", flat, false, {cartons}},
        {"lorry", shippedVehicle(shipped, "Lorry 7.5 t"), false, {{"Carton", 600, 400, 400, 120, 12.0}}},
        {"trailer", trailer, false, {{"Carton", 600, 400, 400, 300, 12.0}}},
        {"semi-trailer", semi, false, {{"Carton", 600, 400, 400, 300, 12.0}}},
        {"container", shippedVehicle(shipped, "20' Standard"), false, {{"Carton", 600, 400, 400, 200, 12.0}}},
        {"pallets only", nullptr, true, {{"Carton", 600, 400, 400, 40, 12.0}}},
        {"pallets in a lorry",
         shippedVehicle(shipped, "Lorry 7.5 t"),
         true,
         {{"Carton", 600, 400, 400, 60, 12.0}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<Objective> task = taskOf(c.vehicle, c.pallet, c.goods, c.principle);
        const Ptr<Solution> plan = planOf(*task);
        ASSERT_EQ(plan->status(), solDone);
        ASSERT_FALSE(plan->empty());
        if (c.vehicle && c.vehicle->name() == "Covered Wagon, Two-Axle") {
            EXPECT_GT(highestTop(*plan), 2260) << "the roof holds boxes";
        }
        const std::string calculated = describe(*plan);
        const Ptr<Solution> reopened = reopenedSilently(*task, plan, dir.file("task.kbx"));
        ASSERT_TRUE(reopened);
        EXPECT_EQ(describe(*reopened), calculated);
        EXPECT_EQ(resultFileReadBack(*task, plan, dir.file("plan.kbr")), calculated);
    }
}

// Run and recommend with pallets and loose pieces ("both"): the plan and each recommendation's page (named
// as the results frame names it), saved in a task and each as a results file, read back whole.
TEST(ResultReadBackTest, RecommendationPagesReadBackAsCalculated) {
    ZEFA::initZEFA();
    const Ptr<Objective> task =
        taskOf(shippedVehicle(shippedVehicles(QUOBEL_DEFAULT_ALG_FILE), "20' Standard"), true,
               {{"Carton L", 600, 400, 400, 60, 12.0},
                {"Carton S", 400, 300, 300, 40, 6.0},
                {"Crate", 800, 600, 500, 10, 30.0}});
    task->alg->setParam(6, true, 2);
    const Ptr<Solution> plan = planOf(*task, "-r");
    ASSERT_EQ(plan->status(), solUnderload);
    std::vector<Ptr<Solution>> pages = {plan};
    for (const Solution::Recom& r : plan->recommendations)
        if (r.quantity > 0 && r.solution) {
            r.solution->task->setName("+" + std::to_string(r.quantity) + " " + r.itemType->name());
            pages.push_back(r.solution);
        }
    ASSERT_GT(pages.size(), 1u);
    std::vector<std::string> calculated;
    for (const Ptr<Solution>& page : pages) {
        task->addSolution(page);
        calculated.push_back(page->task->name() + "\n" + describe(*page));
    }
    TempDir dir;
    std::vector<std::string> warnings;
    std::vector<std::string> read;
    for (const Ptr<ZEFA::IStorage>& page : savedAndOpened(*task, dir.file("task.kbx"), warnings)) {
        const Solution& s = dynamic_cast<Solution&>(*page);
        read.push_back(s.task->name() + "\n" + describe(s));
    }
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_EQ(read, calculated);
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->task->name() + "\n" + resultFileReadBack(*task, pages[i], dir.file("page.kbr")),
                  calculated[i]);
}

// A lorry loaded within its axle limits in a front and a rear part, pallets and loose pieces ("both"):
// the plan reads back without a fault, and a Run Add Pack onto the plan read back loads as one onto the
// plan calculated.
TEST(ResultReadBackTest, AnAxleLoadingReadsBackAndTakesARunAddPackAsCalculated) {
    ZEFA::initZEFA();
    const Ptr<Objective> task =
        taskOf(shippedVehicle(shippedVehicles(QUOBEL_DEFAULT_ALG_FILE), "Lorry 7.5 t"), true,
               {{"Drum", 600, 600, 900, 6, 180.0},
                {"Crate", 1000, 800, 700, 6, 200.0},
                {"Carton", 600, 400, 400, 20, 15.0},
                {"Worktop", 2000, 600, 100, 4, 40.0}});
    task->alg->setParam(6, true, 2);
    task->alg->setParam(7, true, 0);
    const Ptr<Solution> plan = planOf(*task);
    ASSERT_EQ(plan->status(), solDone);
    TempDir dir;
    const Ptr<Solution> reopened = reopenedSilently(*task, plan, dir.file("task.kbx"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(describe(*reopened), describe(*plan));

    expectSameRunAddPack(plan, reopened, {"Small carton", 500, 400, 300, 30, 10.0});
}

// Whether a layer across the width of a vehicle (the centre of a freight car) reaches above the height
// of its walls and stands on a layer of another extent across the width.
bool layerAcrossAboveWalls(const Solution& s) {
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || !e->packManager() || !e->vehicle())
            continue;
        const int32_t wallTop = e->vehicle()->corner(7)[2];
        for (auto it = e->packManager()->begin(); it != e->packManager()->end(); ++it) {
            const Ptr<IPackedSet> set = *it;
            const auto* plane = dynamic_cast<const IPlane*>(set.get());
            const Ptr<IPlane> bottom = plane ? plane->bottomPlane() : nullptr;
            if (bottom && plane->size() != 0 && plane->direction() != 0 && plane->farCoord(2) > wallTop &&
                bottom->nearCoord(1) != plane->nearCoord(1))
                return true;
        }
    }
    return false;
}

// A covered wagon under its roof, shortened so that its centre fills: layers of half pallets and
// cartons above its wall top across the centre, cut to the arch and standing on layers of another
// extent, read back without a message in a task and as a results file, and take a Run Add Pack as
// calculated; under a height tolerance a layer is taller than its boxes and was cut to a narrower band.
TEST(ResultReadBackTest, LayersUnderAWagonsArchAcrossItsCentreReadBackAsCalculated) {
    ZEFA::initZEFA();
    struct Case {
        const char* what;
        uint32_t heightTolerance;
        std::vector<PlanGoods> goods;
    };
    const PlanGoods halfPallet{"Half pallet", 800, 600, 1144, 24, 250.0};
    const PlanGoods carton{"Carton", 600, 400, 400, 150, 12.0};
    const Case cases[] = {
        {"layers as tall as their boxes", 0, {halfPallet, carton}},
        {"a layer taller than its boxes",
         100,
         {halfPallet, carton, {"Low carton", 600, 400, 350, 100, 10.0}}},
    };
    const Ptr<VehicleList> shipped = shippedVehicles(QUOBEL_DEFAULT_ALG_FILE);
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<IVehicle> wagon = shippedVehicle(shipped, "Covered Wagon, Two-Axle");
        wagon->setSize(0, 6000);
        const Ptr<Objective> task = taskOf(wagon, false, c.goods);
        if (c.heightTolerance != 0)
            task->alg->setParam(8, true, c.heightTolerance);
        const Ptr<Solution> plan = planOf(*task);
        ASSERT_EQ(plan->status(), solDone);
        ASSERT_TRUE(layerAcrossAboveWalls(*plan));
        const Ptr<Solution> reopened = reopenedSilently(*task, plan, dir.file("task.kbx"));
        ASSERT_TRUE(reopened);
        EXPECT_EQ(describe(*reopened), describe(*plan));
        EXPECT_EQ(resultFileReadBack(*task, plan, dir.file("plan.kbr")), describe(*plan));
        expectSameRunAddPack(plan, reopened, {"Small carton", 500, 400, 300, 60, 10.0});
    }
}

// A forwarder's day as a user typed it (five vehicles, three pallet rows, 783 pieces among them a TV
// set whose length keeps to the loading direction) packed in rows under each row principle: the plan
// passes the result check, opens from its task and imports from a results file without a message, as
// calculated. An upper row of a pair laid the TV sets across the semi-trailer.
TEST(ResultReadBackTest, AForwardersDayPackedInRowsReadsBackAsCalculated) {
    ZEFA::initZEFA();
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "data" / "forwarder-day-2.kbx";
    TempDir dir;
    for (const uint16_t principle : {256, 257, 258}) {
        SCOPED_TRACE("principle " + std::to_string(principle));
        Ptr<Objective> task(new Objective);
        ASSERT_EQ(task->loadXml(file.string().c_str(), dataWhole), streamOk);
        dynamic_cast<AlgParam&>(*task->alg).setPackPrinciple(principle);
        const Ptr<Solution> plan = planOf(*task);
        ASSERT_EQ(plan->status(), solDone);
        EXPECT_TRUE(plan->checkResult());
        const std::string calculated = describe(*plan);
        const Ptr<Solution> reopened = reopenedSilently(*task, plan, dir.file("task.kbx"));
        ASSERT_TRUE(reopened);
        EXPECT_EQ(describe(*reopened), calculated);
        EXPECT_EQ(resultFileReadBack(*task, plan, dir.file("plan.kbr")), calculated);
    }
}

// A centre-axle trailer with pallets of limited stock, machines and loose pieces, orders off: the last step
// of the run stands pieces of the rest on its bare floor beside the planes. The plan opens from its task and
// imports from a results file without a message, as calculated, and a Run Add Pack onto it read back loads as
// one onto the plan calculated, its new boxes clear of those pieces and resting on none.
TEST(ResultReadBackTest, PiecesStoodOnABareFloorReadBackAndKeepARunAddPackClear) {
    ZEFA::initZEFA();
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "data" / "centre-axle-trailer-pallets.kbx";
    Ptr<Objective> task(new Objective);
    ASSERT_EQ(task->loadXml(file.string().c_str(), dataWhole), streamOk);
    task->alg->setParam(3, false, 0);
    const Ptr<Solution> plan = planOf(*task);
    ASSERT_EQ(plan->status(), solDone);
    uint32_t own = 0;
    for (const Ptr<PackResultElement>& e : *plan)
        for (auto it = e->packManager()->begin(), stop = e->packManager()->end(); it != stop; ++it)
            own += standsOnItsOwn((*it).get()) ? 1 : 0;
    ASSERT_GT(own, 0u);
    TempDir dir;
    const Ptr<Solution> reopened = readBackAsCalculated(*task, plan, dir);
    ASSERT_TRUE(reopened);
    expectSameRunAddPack(plan, reopened, {"Small carton", 500, 400, 300, 60, 10.0});

    Ptr<Objective> more = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    addPlanGoods(*more, {"Small carton", 500, 400, 300, 60, 10.0});
    const Ptr<Solution> added = newAddPack(plan, *more);
    runPlan(*added);
    EXPECT_EQ(added->status(), solDone);
    for (const std::string& fault : loadingFaults(*added))
        ADD_FAILURE() << fault;
}

// A pallet's heights count from the top of its pan: a plan of two cartons filling its load space to the
// limit (1,656 mm over a pan of 144 under a greatest height of 1,800) reads back; its highest box (the
// two cartons' block) raised 1 mm or a pan's height lies outside the pallet, for the check after a run
// and for the read alike.
TEST(ResultReadBackTest, APalletHoldsNoBoxAboveItsLoadSpace) {
    ZEFA::initZEFA();
    const Ptr<Objective> task = taskOf(nullptr, true, {{"Carton", 1200, 800, 828, 2, 12.0}});
    const Ptr<Solution> plan = planOf(*task);
    ASSERT_EQ(plan->status(), solDone);
    ASSERT_EQ(plan->size(), 1u);
    ASSERT_EQ(highestTop(*plan), 1656);
    TempDir dir;
    const std::string file = dir.file("pallet.kbr");
    EXPECT_EQ(resultFileReadBack(*task, plan, file), describe(*plan));
    const PackResultElement& pallet = *plan->front();
    BoxPosList placed;
    pallet.collectSteps(placed, 0);
    IBoxPos3d* upper = nullptr;
    for (const Ptr<IBoxPos>& entry : placed)
        if (auto* box = dynamic_cast<IBoxPos3d*>(entry.get()); box && box->farCoord(2) == 1656)
            upper = box;
    ASSERT_NE(upper, nullptr);
    const PackAlgParam alg(plan->alg.get());
    const Point3l at = upper->pos();
    for (int32_t raised : {1, 144}) {
        SCOPED_TRACE("raised " + std::to_string(raised));
        upper->setCoord(2, at[2] + raised);
        EXPECT_FALSE(pallet.isValid(alg));
        EXPECT_EQ(resultFileReadBack(*task, plan, file),
                  "\"" + file + "\": The box of \"" + upper->item()->name() + "\" at (" +
                      std::to_string(at[0]) + ", " + std::to_string(at[1]) + ", " +
                      std::to_string(at[2] + raised) + ") lies outside \"EUR\".\nnot read");
    }
    upper->setCoord(2, at[2]);
    EXPECT_TRUE(pallet.isValid(alg));
}

// Pallets that carry pallets through storage references: each loaded element is checked once and
// counted by how many times it is loaded, so eight levels of twelve boxes (12^8 cartons, whose walk
// box by box would take hours) are read at once to the result check, which refuses their boxes laid on
// one another, and counts past what a calculation counts are refused, never wrapped. Eight levels of
// one box each are a sound part of a plan and open.
TEST(ResultReadBackTest, SharedPalletsOnPalletsAreCheckedOnceEach) {
    ZEFA::initZEFA();
    const Ptr<Objective> task = taskOf(nullptr, true, {{"Carton", 600, 400, 400, 4, 12.0}});
    const Ptr<Solution> plan = planOf(*task);
    ASSERT_EQ(plan->status(), solDone);
    TempDir dir;
    const std::string file = dir.file("nested.kbr");
    ASSERT_EQ(task->saveFile(file.c_str(), dataSolution, plan, 1), streamOk);
    const std::string saved = TempDir::read(file);
    struct Case {
        int boxes;
        uint32_t quantity;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {1, 1, ""},
        {12, 1,
         "The result does not pass the result check: its boxes or its pieces do not agree with its task."},
        {20, 1, "The result loads more than 2147483647 pieces, more than a calculation counts."},
        {2, 65536, "\"EUR\" stands for more than 2147483647 vehicles of the result."},
        {2, 4294967295u, "\"EUR\" stands for more than 2147483647 vehicles of the result."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxes) + " boxes, " + std::to_string(c.quantity) + " alike");
        TempDir::write(file, nestedPallets(saved, 8, c.boxes, c.quantity));
        Ptr<Objective> read(new Objective);
        const StreamResult result = read->loadFile(file.c_str(), 0);
        std::string error;
        for (const ZEFA::ReadReport::Entry& e : read->loadReport()->entries())
            if (e.error && error.empty())
                error = e.text;
        if (c.fault.empty()) {
            EXPECT_EQ(result, -dataSolution) << error;
            EXPECT_EQ(read->solutions.size(), 1u);
        } else {
            EXPECT_EQ(result, streamIOError);
            EXPECT_EQ(error, "\"" + file + "\": " + c.fault);
        }
    }
}

} // namespace

// Pallets with a border of 15 mm: a plan stands them on their pans and reads back so; a result stored with
// three such pallets across a lorry 2,352 mm wide on their load spaces of 770 mm (their pans over one
// another) opens as it was stored, without a message.
TEST(ResultReadBackTest, BorderedPalletsReadBackOnWhatTheyWerePlacedOn) {
    ZEFA::initZEFA();
    Ptr<Objective> task = planObjective(nullptr);
    task->vehicles()->push_back(planVehicle(*task, 1, "lorry", 1300, 2352, 1000, 10000.0, 1));
    planPallet(*task, "EUR", 1200, 800, 3, 1000)->setPanBorder(15);
    addPlanGoods(*task, {"carton", 1170, 770, 500, 3, 20.0});
    auto* type = dynamic_cast<ItemType*>(task->items()->back().get());
    type->dir_restrict_value[0] = 0;
    type->dir_restrict_value[2] = 2;
    const Ptr<Solution> plan = planOf(*task);
    ASSERT_EQ(plan->status(), solDone);
    TempDir dir;
    const Ptr<Solution> reopened = readBackAsCalculated(*task, plan, dir);
    ASSERT_TRUE(reopened);

    const std::filesystem::path stored = std::filesystem::path(__FILE__).parent_path() / "data" /
                                         "bordered-pallets-stored-on-their-load-space.kbx";
    Ptr<Objective> old(new Objective);
    ASSERT_EQ(old->loadFile(stored.string().c_str(), dataWhole), streamOk);
    EXPECT_TRUE(old->loadReport()->entries().empty());
    ASSERT_EQ(old->solutions.size(), 1u);
    const auto& read = dynamic_cast<Solution&>(*old->solutions.front());
    EXPECT_EQ(read.readFault(), "");
    std::vector<int32_t> across;
    for (const Ptr<PackResultElement>& e : read)
        for (auto it = e->packManager()->begin(); !e->isPallet() && it != e->packManager()->end(); ++it)
            for (const Ptr<IBoxPos3d>& position : **it)
                for (const Ptr<IBoxPos>& leaf : position ? position->leaves() : BoxPosList())
                    if (const auto* box = dynamic_cast<const IBoxPos3d*>(leaf.get());
                        box && loadedPallet(*box))
                        across.push_back(box->pos()[1]);
    std::sort(across.begin(), across.end());
    EXPECT_EQ(across, (std::vector<int32_t>{0, 770, 1540}));
}
