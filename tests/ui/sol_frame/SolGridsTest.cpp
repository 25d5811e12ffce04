// The resume and table grids over hand-built results: the totals, the pallet and zero-quantity rules,
// axle colours, escaped names, block counts by orientation, and the row objects; the report's counts
// against the resume's.
#include "ui/sol_frame/SolGrids.h"
#include "engine/model/results/PalletItem.h"
#include "engine/reports/ReportResult.h"
#include "engine/task/Report.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/HtmlText.h"
#include "ui/platform/QtText.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The text a cell shows.
std::string shown(TAdvStringGrid& grid, int col, int row) {
    HtmlTextDocument document;
    document.setCellHtml(grid.Cells(col, row));
    return fromQString(document.toPlainText());
}

class SolGridsTest : public ::testing::Test {
protected:
    FakeSolutionMain main;
};

TEST(SolGridRules, BlockCountsFollowTheOrientationTable) {
    const uint32_t amount[3] = {2, 3, 5};
    for (uint16_t c = 0; c < 24; ++c) {
        // The rule as written for the table: a = c / 8, b = bit 2.
        const uint16_t a = c / 8, b = (c >> 2) & 1;
        const auto counts = countsAlongAxes(amount, c);
        EXPECT_EQ(counts[0], amount[a % 3]) << c;
        EXPECT_EQ(counts[1], amount[(a + b + 1) % 3]) << c;
        EXPECT_EQ(counts[2], amount[(a + 2 - b) % 3]) << c;
    }
    const auto turned = countsAlongAxes(amount, 8);
    EXPECT_EQ(turned, (std::array<uint32_t, 3>{3, 5, 2}));
}

TEST(SolGridRules, PictureIndexes) {
    EXPECT_EQ(vehicleImageIndex(nullptr), 0);
    const int kinds[] = {5, 6, 7, 202, 203};
    for (int8_t kind = 0; kind < 5; ++kind)
        EXPECT_EQ(vehicleImageIndex(createVehicle(kind, nullptr).get()), kinds[kind]);
    EXPECT_EQ(vehicleImageIndex(palletType(1200, 800, 150, 1800).get()), 3);
    EXPECT_EQ(itemImageIndex(nullptr), 0);
    EXPECT_EQ(itemImageIndex(namedGoods("g", 1, 1, 1, 0).get()), 31);
    Ptr<Block3dUni> block(new Block3dUni);
    EXPECT_EQ(itemImageIndex(block.get()), 92);
}

// A load centred 500 mm ahead of the front axle lifts the back one below 0 kg (its empty share 0 here): the
// vehicle would tip, and the page shows that axle as it shows one over its limit.
TEST_F(SolGridsTest, AnAxleLiftedBelowNothingShowsAsOverloaded) {
    Ptr<Item3dImpl> heavy = namedGoods("Crate", 1000, 1000, 1000, 100.0);
    Ptr<PackResultElement> tipping = loadedElement(axleLorry("Lorry"), {oneBox(placed(heavy, 500, 0, 0))}, 1);
    Ptr<Solution> s = handSolution({tipping}, {}, {});
    SolutionPage page(s);
    page.frame->fillResume();
    TAdvStringGrid& grid = *page.frame->gridSolResume;
    EXPECT_EQ(grid.Cells(9, 3), "-5.49");
    EXPECT_EQ(grid.Colors(9, 3), 0x9999FFu);
    EXPECT_EQ(grid.Colors(8, 3), 0x99FF99u);
}

TEST_F(SolGridsTest, ResumeTotalsCountTheVehiclesAndLeaveThePalletsOut) {
    Ptr<IVehicle> lorry = axleLorry("Lorry <1>");
    auto* axles = dynamic_cast<IVehAxles*>(lorry.get());
    axles->setFrontAxleTon(10.0); // overloaded by any load
    Ptr<Item3dImpl> heavy = namedGoods("Crate <A> & Co", 1000, 1000, 1000, 100.0);
    Ptr<PackResultElement> truck =
        loadedElement(lorry, {oneBox(placed(heavy, 1500, 0, 0)), oneBox(placed(heavy, 2500, 0, 0))}, 2);
    Ptr<Item3dImpl> small = namedGoods("small", 500, 500, 500, 10.0);
    Ptr<PackResultElement> pallet =
        loadedElement(Ptr<IVehicle>(palletType(1200, 800, 150, 1800)), {oneBox(placed(small, 0, 0, 150))}, 3);
    Ptr<PackResultElement> idle = loadedElement(axleLorry("spare"), {oneBox(placed(heavy, 0, 0, 0))}, 0);
    Ptr<Solution> s = handSolution({truck, pallet, idle}, {},
                                   {Ptr<IItem>(namedGoods("left", 1000, 1000, 1000, 1.0, 0xFFFFFF, 2))});

    SolutionPage page(s);
    TFrameSol& frame = *page.frame;
    frame.fillResume();
    TAdvStringGrid& grid = *frame.gridSolResume;
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.ColCount(), 11);
    EXPECT_EQ(grid.Cells(6, 0), "<img src=\"idx:32\"> <b>Mass</b>");
    EXPECT_EQ(grid.CellComment(6, 0), "Summ mass of packed items in kilograms");
    EXPECT_EQ(grid.Cells(0, 3), "<img src=\"idx:6\"/> <b>-</b> Lorry &lt;1&gt;");
    EXPECT_NE(shown(grid, 0, 3).find("- Lorry <1>"), std::string::npos);
    EXPECT_EQ(grid.Cells(1, 3), "2");
    EXPECT_EQ(grid.Cells(4, 3), "2");
    EXPECT_EQ(grid.Cells(6, 3), "200.00");
    // The front axle is over its limit, the back one within.
    EXPECT_EQ(grid.Colors(8, 3), 0x9999FFu);
    EXPECT_EQ(grid.Colors(9, 3), 0x99FF99u);
    EXPECT_EQ(grid.Cells(0, 4).substr(0, 22), "<img src=\"idx:3\"/> <b>");
    EXPECT_EQ(grid.Cells(8, 4), ""); // a pallet has no axles
    EXPECT_EQ(grid.Colors(8, 4), clNone);
    ASSERT_NE(dynamic_cast<PREObject*>(grid.Objects(0, 3)), nullptr);
    EXPECT_EQ(dynamic_cast<PREObject*>(grid.Objects(0, 3))->element.get(), truck.get());
    // Centred at 2,500 mm, behind the front axle at 1,500: the back axle bears 200 x 1,000 / 9,100 kg.
    EXPECT_EQ(grid.Cells(9, 3), "21.98");

    // All vehicles: the truck twice; the pallets and the idle lorry are left out.
    EXPECT_EQ(grid.Cells(1, 2), "2");
    EXPECT_EQ(grid.Cells(4, 2), "4");
    EXPECT_EQ(grid.Cells(6, 2), "400.00");
    EXPECT_EQ(grid.Cells(2, 2), grid.Cells(2, 3));
    // All items: packed on vehicles (4 cubes) against those and the 2 left over.
    EXPECT_EQ(grid.Cells(4, 1), "6");
    EXPECT_EQ(grid.Cells(2, 1), "66.67");
    EXPECT_EQ(grid.Cells(3, 1), "33.33");

    // A second fill frees the first fill's row objects.
    const auto before = truck->refCount();
    frame.fillResume();
    EXPECT_EQ(truck->refCount(), before);
}

// A vehicle of length x 1000 x 1000 mm.
Ptr<IVehicle> boxVehicle(const std::string& name, uint32_t length) {
    Ptr<IVehicle> v = createVehicle(0, nullptr);
    v->setName(name);
    v->setSize(0, length);
    v->setSize(1, 1000);
    v->setSize(2, 1000);
    v->setQuantity(1);
    v->setTonnage(1000.0);
    return v;
}

TEST_F(SolGridsTest, AllVehiclesFilledIsTheirLoadOverTheirCapacityAsTheSummarySays) {
    struct Case {
        uint32_t vanLoad, lorryLoad;   // lengths of the loads, of 2000 and 8000
        const char *van, *lorry, *all; // the Filled cells
        const char* summary;           // the summary's volume quality
    };
    // 1 of 2 m³ and 1 of 8 m³ fill 2 of 10 m³ (not the mean 31.25 %); 1.119 + 4.477 of 10 m³ is 55.96 %,
    // which the summary rounds as the table does.
    for (const Case& c : {Case{1000, 1000, "50.00", "12.50", "20.00", "Volume quality:20 %"},
                          Case{1119, 4477, "55.95", "55.96", "55.96", "Volume quality:56 %"}}) {
        Ptr<Solution> s = handSolution(
            {loadedElement(boxVehicle("van", 2000),
                           {oneBox(placed(namedGoods("a", c.vanLoad, 1000, 1000, 1.0), 0, 0, 0))}, 1),
             loadedElement(boxVehicle("lorry", 8000),
                           {oneBox(placed(namedGoods("b", c.lorryLoad, 1000, 1000, 1.0), 0, 0, 0))}, 1)});
        s->task = Ptr<ITask>(new TaskSimple);
        SolutionPage page(s);
        page.frame->fillResume();
        TAdvStringGrid& grid = *page.frame->gridSolResume;
        EXPECT_EQ(grid.Cells(2, 3), c.van);
        EXPECT_EQ(grid.Cells(2, 4), c.lorry);
        EXPECT_EQ(grid.Cells(2, 2), c.all);
        page.frame->ShowSummary();
        const std::string summary = fromQString(page.frame->htmlSolInfo->toPlainText()).c_str();
        std::string flat;
        for (char ch : summary)
            if (ch != '\n' && ch != '\t')
                flat += ch;
        EXPECT_NE(flat.find(c.summary), std::string::npos) << flat;
    }
}

TEST_F(SolGridsTest, TypesCountTheKindsOfItemsNotTheirCopies) {
    // After an add-pack of the restored rest the result holds the task's crates and copies of them
    // (another object, the same name); the rest keeps the copies at 0 and a kind of which none is left.
    Ptr<Item3dImpl> crate = namedGoods("Crate", 1000, 1000, 1000, 10.0);
    Ptr<Item3dImpl> copy = namedGoods("Crate", 1000, 1000, 1000, 10.0, 0xFFFFFF, 0);
    Ptr<Item3dImpl> flat = namedGoods("Flat", 1000, 1000, 500, 2.0);
    Ptr<Item3dImpl> gone = namedGoods("Spare", 1000, 1000, 500, 2.0, 0xFFFFFF, 0);
    // Another item the user happened to give the same name: a kind of its own.
    Ptr<Item3dImpl> namesake = namedGoods("Crate", 500, 500, 500, 3.0);
    Ptr<PackResultElement> first = loadedElement(
        axleLorry("lorry"), {oneBox(placed(crate, 0, 0, 0)), oneBox(placed(flat, 1000, 0, 0)),
                             oneBox(placed(copy, 2000, 0, 0)), oneBox(placed(namesake, 3000, 0, 0))});
    Ptr<PackResultElement> added = loadedElement(axleLorry("lorry"), {oneBox(placed(copy, 0, 0, 0))});
    Ptr<Solution> s = handSolution({first, added}, {}, {Ptr<IItem>(copy), Ptr<IItem>(gone)});
    SolutionPage page(s);
    page.frame->fillResume();
    TAdvStringGrid& grid = *page.frame->gridSolResume;
    EXPECT_EQ(grid.Cells(5, 1), "3"); // all items: crates, flat boxes and the small crates
    EXPECT_EQ(grid.Cells(5, 2), "3"); // all vehicles
    EXPECT_EQ(grid.Cells(5, 3), "3"); // the first lorry: its crate, the added one, a flat box, a small crate
    EXPECT_EQ(grid.Cells(5, 4), "1");
}

// The All Vehicles row against its rows: the vehicles' quantities, and their items, mass and price
// times the quantity; its types those of every item packed, when nothing is left.
void expectAllVehiclesAddUp(TAdvStringGrid& grid) {
    long long quantity = 0, items = 0;
    double mass = 0.0, price = 0.0;
    int rows = 0;
    for (int row = 3; row < grid.RowCount(); ++row) {
        const auto* object = dynamic_cast<PREObject*>(grid.Objects(0, row));
        ASSERT_NE(object, nullptr);
        if (object->element->vehicle()->isPallet())
            continue;
        const long long q = std::stoll(grid.Cells(1, row));
        quantity += q;
        items += std::stoll(grid.Cells(4, row)) * q;
        mass += std::stod(grid.Cells(6, row)) * static_cast<double>(q);
        price += std::stod(grid.Cells(7, row)) * static_cast<double>(q);
        ++rows;
    }
    ASSERT_GT(rows, 0);
    EXPECT_EQ(std::stoll(grid.Cells(1, 2)), quantity);
    EXPECT_EQ(std::stoll(grid.Cells(4, 2)), items);
    EXPECT_NEAR(std::stod(grid.Cells(6, 2)), mass, 0.01 * rows);
    EXPECT_NEAR(std::stod(grid.Cells(7, 2)), price, 1.0 * rows);
    EXPECT_EQ(grid.Cells(4, 1), grid.Cells(4, 2));
    EXPECT_EQ(grid.Cells(5, 1), grid.Cells(5, 2));
}

// A plan of the engine: pallets and loose pieces beside them in two containers.
Ptr<Solution> palletsPlan() {
    ZEFA::initZEFA();
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    o->setSpeed(0);
    o->alg->setParam(6, true, 2);
    Ptr<IVehicle> container = boxVehicle("container", 2400);
    container->setSize(1, 2300);
    container->setSize(2, 2300);
    container->setQuantity(2);
    o->vehicles()->push_back(container);
    Ptr<PalletVehicle> eur = palletType(1200, 800, 150, 1600, 25.0);
    eur->setTonnage(-1.0);
    o->pallets()->push_back(ptr_cast<IVehicle>(eur));
    addGoods(*o, {{"Box A", 600, 400, 400, 14, 0, 10.0},
                  {"Box B", 400, 400, 300, 10, 0, 5.0},
                  {"Sofa", 2100, 900, 800, 1, 0, 60.0}});
    for (const Ptr<IItem>& item : *o->items())
        dynamic_cast<ItemType&>(*item).price_value = 2.0;
    Ptr<Solution> s = o->newSolution("plan");
    s->limitTime(600);
    s->run();
    EXPECT_LT(s->status(), solFailed);
    return s;
}

TEST_F(SolGridsTest, EveryRowCountsTheGoodsOfLoadedPalletsAndTheSummaryAddsThemUp) {
    // Two pallets of two crates each travel in the lorry beside a loose crate and a flat box; the
    // pallets have a row of their own.
    Ptr<Item3dImpl> crate = namedGoods("Crate", 500, 400, 400, 20.0);
    crate->price_value = 7.0;
    Ptr<Item3dImpl> flat = namedGoods("Flat", 500, 400, 200, 5.0);
    flat->price_value = 3.0;
    Ptr<PackResultElement> pallet =
        loadedElement(Ptr<IVehicle>(palletType(1200, 800, 150, 1800, 25.0)),
                      {oneBox(placed(crate, 0, 0, 150)), oneBox(placed(crate, 500, 0, 150))}, 2);
    Ptr<IItem3d> loaded(new PalletItem(pallet));
    Ptr<PackResultElement> lorry = loadedElement(
        boxVehicle("lorry", 6000), {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(loaded, 1200, 0, 0)),
                                    oneBox(placed(crate, 2400, 0, 0)), oneBox(placed(flat, 2900, 0, 0))});
    crate->setQuantity(0);
    flat->setQuantity(0);
    SolutionPage page(handSolution({lorry, pallet}, {}, {Ptr<IItem>(crate), Ptr<IItem>(flat)}));
    page.frame->fillResume();
    TAdvStringGrid& grid = *page.frame->gridSolResume;
    ASSERT_EQ(grid.RowCount(), 5);
    // The lorry: 2 x 2 crates on pallets, a crate and a flat box, of two types (not the pallet).
    EXPECT_EQ(grid.Cells(4, 3), "6");
    EXPECT_EQ(grid.Cells(5, 3), "2");
    EXPECT_EQ(grid.Cells(7, 3), "38");
    EXPECT_EQ(grid.Cells(4, 4), "2");
    EXPECT_EQ(grid.Cells(5, 4), "1");
    // The price of the pallets' crates is the lorry's, once.
    EXPECT_EQ(grid.Cells(7, 2), "38");
    expectAllVehiclesAddUp(grid);

    // A plan of the engine.
    const Ptr<Solution> s = palletsPlan();
    SolutionPage planned(s);
    planned.frame->fillResume();
    TAdvStringGrid& plan = *planned.frame->gridSolResume;
    EXPECT_EQ(plan.Cells(4, 1), "25");
    EXPECT_EQ(plan.Cells(5, 1), "3");
    bool pallets = false;
    for (int row = 3; row < plan.RowCount(); ++row)
        pallets = pallets || dynamic_cast<PREObject*>(plan.Objects(0, row))->element->isPallet();
    EXPECT_TRUE(pallets);
    expectAllVehiclesAddUp(plan);
}

// The report counts as the Resume does: the heading of each loaded vehicle and pallet in the loading
// table gives its row's quantity and items, its items and types are the row's, and the summary's those
// of All Vehicles; a loaded pallet counts as its load.
TEST_F(SolGridsTest, TheReportCountsAsTheResume) {
    const Ptr<Solution> s = palletsPlan();
    SolutionPage planned(s);
    planned.frame->fillResume();
    TAdvStringGrid& grid = *planned.frame->gridSolResume;
    const Ptr<Report> report(new Report);
    report->sol = s;
    report->tab->show = true;
    const std::string table = report->value("table");
    const Ptr<ReportResult> counts(new ReportResult);
    counts->result = s;
    counts->veh->report = "<%items_quantity%>/<%types_quantity%>;";
    counts->pal->report = counts->veh->report;
    std::string vehicles, pallets;
    bool carried = false;
    for (int row = 3; row < grid.RowCount(); ++row) {
        const Ptr<PackResultElement> e = dynamic_cast<PREObject*>(grid.Objects(0, row))->element;
        const std::string heading = std::string("<p><b>") + (e->isPallet() ? "Pallet " : "Vehicle ") +
                                    std::to_string(s->indexOf(e) + 1) + ": " + e->vehicle()->name() +
                                    "</b> (" + grid.Cells(1, row) + " alike, " + grid.Cells(4, row) +
                                    " items each)</p>";
        EXPECT_NE(table.find(heading), std::string::npos) << heading << "\n" << table;
        (e->isPallet() ? pallets : vehicles) += grid.Cells(4, row) + "/" + grid.Cells(5, row) + ";";
        for (const auto& [item, n] : e->placedItemQMap())
            carried = carried || (!e->isPallet() && dynamic_cast<const PalletItem*>(item.get()));
    }
    ASSERT_TRUE(carried);
    EXPECT_EQ(counts->value("vehicles"), vehicles);
    EXPECT_EQ(counts->value("pallets"), pallets);
    EXPECT_EQ(counts->value("items_quantity"), grid.Cells(4, 2));
    EXPECT_EQ(counts->value("types_quantity"), grid.Cells(5, 2));
}

TEST_F(SolGridsTest, ResultWithoutElementsAndItemsWithoutVolume) {
    Ptr<Solution> s = handSolution({});
    SolutionPage page(s);
    page.frame->fillResume();
    TAdvStringGrid& grid = *page.frame->gridSolResume;
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 2), "0");
    EXPECT_EQ(grid.Cells(2, 2), "0.00");
    EXPECT_EQ(grid.Cells(3, 2), "100.00");
    EXPECT_EQ(grid.Cells(4, 2), "0");
    EXPECT_EQ(grid.Cells(5, 2), "0");
    EXPECT_EQ(grid.Cells(7, 2), "0");
    EXPECT_EQ(grid.Cells(10, 2), "0");
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(grid.Cells(3, 1), "");
}

TEST_F(SolGridsTest, TableListsEachElementsBoxesWithCornersAndBlockCounts) {
    Ptr<Item3dImpl> crate = namedGoods("Crate <A> & Co", 1200, 800, 1000, 50.0);
    Ptr<Block3dUni> block(new Block3dUni(Ptr<IItem3d>(crate), 2, 3, 1));
    Ptr<PackResultElement> e =
        loadedElement(axleLorry("Lorry"),
                      {oneBox(placed(crate, 0, 0, 0)), oneBox(placed(Ptr<IItem3d>(block), 1200, 0, 0, 8))});
    Ptr<Solution> s = handSolution({e});
    SolutionPage page(s);
    TFrameSol& frame = *page.frame;
    frame.SetStepLevel(2);
    TAdvStringGrid& grid = *frame.gridSolTable;
    const int steps = static_cast<int>(e->steps(frame.stepStyle).size());
    ASSERT_EQ(grid.RowCount(), 2 + steps);
    EXPECT_EQ(grid.ColWidths(0), designWidth(20, grid.font()));
    EXPECT_EQ(grid.ColWidths(1), designWidth(40, grid.font()));
    EXPECT_TRUE(grid.IsNode(1));
    EXPECT_EQ(grid.GetNodeSpan(1), steps + 1);
    EXPECT_EQ(grid.Cells(1, 1), "<img src=\"idx:6\"/> <b>1</b>");
    EXPECT_EQ(grid.Cells(6, 1), "13600");
    EXPECT_EQ(grid.Colors(5, 1), 0xECE9D8u);
    EXPECT_EQ(grid.Cells(2, 2), "Crate &lt;A&gt; &amp; Co");
    EXPECT_EQ(shown(grid, 2, 2), "Crate <A> & Co");
    EXPECT_EQ(grid.Cells(6, 2), "1200");
    EXPECT_EQ(grid.Cells(9, 2), "1");
    EXPECT_EQ(grid.Cells(11, 2), "1");
    // The hint of column 2 is the whole cell; other columns keep theirs.
    std::string hint = "grid";
    frame.gridSolTableGridHint(&grid, 2, 2, hint);
    EXPECT_EQ(hint, grid.Cells(2, 2));
    hint = "grid";
    frame.gridSolTableGridHint(&grid, 2, 3, hint);
    EXPECT_EQ(hint, "grid");

    // A negative level: one row per element.
    frame.SetStepLevel(-1);
    EXPECT_EQ(grid.RowCount(), 2);
}

} // namespace
