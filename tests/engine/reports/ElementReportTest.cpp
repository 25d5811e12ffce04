// The element report: its parts and storage, the step lists, the items table, the numbers and
// qualities, and its catalogue.
#include "engine/reports/ReportResElem.h"
#include "framework/object/RootFactory.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ReportFixtures.h"
#include "support/StepReportFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace testsupport;

namespace {

// An element report over short part templates: steps as "<%step%>;", rows as "<%index%>:<%quantity%>;".
Ptr<ReportResElem> shortElementReport() {
    // The parts are filled in without being created here, so the constructor must supply both step
    // and item. Distinct brackets per part let an expected text such as "[0;1;2;]<0:4;1:1;>" show
    // which part wrote what, and where a list was empty.
    Ptr<ReportResElem> r(new ReportResElem);
    r->step->header = "[";
    r->step->footer = "]";
    r->step->report = "<%step%>;";
    r->step->h_report = "H<%step%>";
    r->item->header = "<";
    r->item->footer = ">";
    r->item->report = "<%index%>:<%quantity%>;";
    return r;
}

// Points a report at one element. The index is looked up in the result, so the result must not be
// null and must hold the element; setting only the element by hand would leave the index of the
// previous one.
void aim(ReportResElem& r, const Ptr<PackResult>& result, const Ptr<PackResultElement>& e, StepStyle style) {
    r.result = result;
    r.element = e;
    r.stepStyle = style;
    r.elementIndex = static_cast<int32_t>(result->indexOf(e));
}

// Four of A in two sets, then one of B.
struct TwoTypes {
    // Members are initialised in the order they stand: the items must come before the element that
    // places them, and the element before the result that holds it. Each item is declared with
    // quantity 1 although A is placed four times, which lets the tests tell placed counts from the
    // item's own quantity.
    Ptr<Item3dImpl> a = reportItem("A", 600, 400, 300, 1, 1000.0);
    Ptr<Item3dImpl> b = reportItem("B", 600, 400, 300, 1, 500.0);
    // Five boxes in a row along x, grouped as 2 + 2 + 1. Step level -1 therefore gives three steps
    // and level 0 gives five.
    Ptr<PackResultElement> element =
        loadedElement(stepContainer(),
                      {setOf({placed(a, 0, 0, 0), placed(a, 600, 0, 0)}),
                       setOf({placed(a, 1200, 0, 0), placed(a, 1800, 0, 0)}), oneBox(placed(b, 2400, 0, 0))});
    Ptr<PackResult> result = resultOf({element});
};

// A report without an element still runs: the one tag of the default template becomes empty text
// and the line break and rule around it stay. With show off even those vanish.
TEST(ElementReportTest, AFreshReportAndItsStorage) {
    // The factory creates by type name, so the creators have to be registered before create is
    // called.
    testsupport::registerReportCreators();
    Ptr<ZEFA::Root> made = ZEFA::RootFactory::instance().create("ReportResElem");
    const Ptr<ReportResElem> r = ZEFA::ptr_cast<ReportResElem>(made);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->typeId(), "ReportResElem");
    EXPECT_TRUE(r->step);
    EXPECT_TRUE(r->item);
    EXPECT_FALSE(r->result);
    EXPECT_FALSE(r->element);
    EXPECT_EQ(r->elementIndex, 0);
    EXPECT_EQ(r->stepStyle.level, 0);
    EXPECT_EQ(r->stepStyle.dir, 0);
    EXPECT_TRUE(r->show);
    EXPECT_EQ(r->report, "<%steps_inc%>\n<hr/>\n");
    EXPECT_EQ(r->run(), "\n<hr/>\n");
    r->show = false;
    EXPECT_EQ(r->run(), "");

    // Only these four are stored, in this order. The result, element, index and step style are not
    // in the chain, so they have to be set again after a report is read.
    const std::vector<std::string> chain = {"step", "item", "show", "report"};
    EXPECT_EQ(chainNames(*r), chain);
    EXPECT_EQ(writtenChainNames(*r), chain);
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    // Attribute names are matched with their case, so "Report" gets no help although "report"
    // does.
    for (const char* name : {"footer", "header", "step", "item", "show", "Report"})
        EXPECT_EQ(r->attributeHelp(name), "") << name;
}

// Writing a part of the wrong class is refused and leaves the old part in place, while writing
// null is accepted and clears it. Tags that need a cleared part then answer with empty text; the
// counts go on working because they do not come from the table part.
TEST(ElementReportTest, PartsAreClassCheckedAndMayBeCleared) {
    TwoTypes t;
    const Ptr<ReportResElem> r = shortElementReport();
    aim(*r, t.result, t.element, StepStyle{-1, 0});
    const Ptr<ReportTskItm> table = r->item;
    EXPECT_FALSE(r->findStorageData("item")->writeRootRef(Ptr<ZEFA::Root>(new ReportResStep)));
    EXPECT_FALSE(r->findStorageData("step")->writeRootRef(Ptr<ZEFA::Root>(new ReportTskItm)));
    EXPECT_EQ(r->item, table);
    EXPECT_TRUE(r->findStorageData("item")->writeRootRef(nullptr));
    // Starts as a real object, so that the check below proves the read overwrote it with null.
    Ptr<ZEFA::Root> back(new ReportTskItm);
    EXPECT_TRUE(r->findStorageData("item")->readRootRef(back));
    EXPECT_FALSE(back);
    EXPECT_EQ(r->value("items"), "");
    EXPECT_EQ(r->value("types_quantity"), "2");
    EXPECT_TRUE(r->setStep(nullptr));
    EXPECT_EQ(r->value("steps"), "");
    EXPECT_EQ(r->value("element"), "");
    EXPECT_EQ(r->value("index"), "0");
}

// The templates contain angle brackets and percent signs, which must come back from the XML text
// unchanged. Both parts and the report's own template are altered first, since a value equal to
// its default would pass even if it were not stored.
TEST(ElementReportTest, AStoredReportBringsItsParts) {
    testsupport::registerReportCreators();
    const Ptr<ReportResElem> r = shortElementReport();
    r->step->l_descr = "Lorry <%veh_name%>";
    r->item->show = false;
    r->report = "<%steps%>|<%items%>";
    const std::string text = writeXmlText(r.get());
    Ptr<ZEFA::Root> fresh = ZEFA::RootFactory::instance().create("ReportResElem");
    EXPECT_TRUE(readXmlText(text, dynamic_cast<ZEFA::IStorage*>(fresh.get())).empty());
    const Ptr<ReportResElem> back = ZEFA::ptr_cast<ReportResElem>(fresh);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->report, "<%steps%>|<%items%>");
    EXPECT_EQ(back->step->l_descr, "Lorry <%veh_name%>");
    EXPECT_EQ(back->step->report, "<%step%>;");
    EXPECT_EQ(back->item->report, "<%index%>:<%quantity%>;");
    EXPECT_FALSE(back->item->show);

    // A clone must own its step part. If it shared the pointer, editing a template in the copy
    // would change the original as well.
    const Ptr<ReportResElem> copy(dynamic_cast<ReportResElem*>(r->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->step == r->step);
    EXPECT_EQ(copy->step->l_descr, "Lorry <%veh_name%>");
}

// At level -1 a set counts as one step, so the five boxes give steps 0 to 2. Descending order
// reverses the rows only; header and footer keep their places.
TEST(ElementReportTest, StepListsInBothOrders) {
    TwoTypes t;
    const Ptr<ReportResElem> r = shortElementReport();
    aim(*r, t.result, t.element, StepStyle{-1, 0});
    EXPECT_EQ(r->value("steps"), "[0;1;2;]");
    EXPECT_EQ(r->value("steps_inc"), r->value("steps"));
    EXPECT_EQ(r->value("steps_dec"), "[2;1;0;]");
    // At level 0 every placed box is a step.
    r->stepStyle = StepStyle{0, 0};
    EXPECT_EQ(r->value("steps"), "[0;1;2;3;4;]");
    // The element as a whole, whatever the report's own style.
    r->stepStyle = StepStyle{-1, 0};
    // The whole element is written with h_report and step number -1. The part's own style is then
    // at level 0 although the report asks for -1, so the part's style is not a copy of the
    // report's.
    EXPECT_EQ(r->value("element"), "H-1");
    EXPECT_EQ(r->step->stepStyle.level, 0);
    // Markers in the part's header and footer are copied as written.
    r->step->header = "<%step%>";
    // An element with nothing packed has no steps, which leaves just header and footer: "<%step%>"
    // followed by "]".
    const Ptr<PackResultElement> bare(new PackResultElement(stepContainer(), nullptr, 1));
    aim(*r, resultOf({bare}), bare, StepStyle{-1, 0});
    EXPECT_EQ(r->value("steps_dec"), "<%step%>]");
    EXPECT_EQ(r->value("steps+1"), "");
}

// Rows are numbered from 0 by type: A is row 0 with 4 pieces and B is row 1 with 1, giving
// "<0:4;1:1;>".
TEST(ElementReportTest, TheItemsTableAndCounts) {
    TwoTypes t;
    const Ptr<ReportResElem> r = shortElementReport();
    aim(*r, t.result, t.element, StepStyle{0, 0});
    EXPECT_EQ(r->value("items"), "<0:4;1:1;>");
    EXPECT_EQ(r->value("types_quantity"), "2");
    EXPECT_EQ(r->value("items_quantity"), "5");
    // The row shows what this vehicle holds, not the item's own quantity.
    EXPECT_EQ(t.a->quantity(), 1u);
    // Rows are joined without a separator, so the quantities 4 and 1 read as "41".
    r->item->report = "<%quantity%>";
    EXPECT_EQ(r->value("items"), "<41>");
    // Hiding the item part drops its rows but keeps its header and footer, unlike a cleared part,
    // which gives empty text.
    r->item->show = false;
    EXPECT_EQ(r->value("items"), "<>");

    const Ptr<PackResultElement> bare(new PackResultElement(stepContainer(), nullptr, 1));
    // For an empty load the counts and the running meter are "0" and not empty text; empty text is
    // kept for what cannot be answered.
    aim(*r, resultOf({bare}), bare, StepStyle{0, 0});
    EXPECT_EQ(r->value("items"), "<>");
    for (const char* tag : {"types_quantity", "items_quantity", "rmeter"})
        EXPECT_EQ(r->value(tag), "0") << tag;
}

// A lorry with two alike loaded pallets (two of A each, and one of B on a pan of 25 kg) beside a loose A:
// the table lists the goods as the counts count them, never the pallets.
TEST(ElementReportTest, TheItemsTableListsTheGoodsOfLoadedPallets) {
    TwoTypes t;
    // The boxes stand at z = 150, on top of the pallet's height. The final 2 is the element's
    // quantity, and the last check shows that it does not multiply the pallet's own table.
    const Ptr<PackResultElement> pallet = loadedElement(
        Ptr<IVehicle>(palletType(1200, 800, 150, 1800, 25.0)),
        {oneBox(placed(t.a, 0, 0, 150)), oneBox(placed(t.b, 600, 0, 150)), oneBox(placed(t.a, 0, 400, 150))},
        2);
    // Wraps the packed pallet as an item so that it can be placed in the lorry like any box. The
    // same wrapper is placed twice below.
    const Ptr<IItem3d> loaded(new PalletItem(pallet));
    const Ptr<PackResultElement> lorry =
        loadedElement(stepContainer(), {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(loaded, 1200, 0, 0)),
                                        oneBox(placed(t.a, 2400, 0, 0))});
    const Ptr<ReportResElem> r = shortElementReport();
    r->item->report = "<%name%>:<%quantity%>:<%mass%>;";
    // Two pallets of 2 A and 1 B give 4 A and 2 B, and the loose A makes 5 A and 2 B, 7 pieces of
    // 2 types. The mass column is that of a single piece: 1000 for A, not 5000.
    aim(*r, resultOf({lorry, pallet}), lorry, StepStyle{0, 0});
    EXPECT_EQ(r->value("items_quantity"), "7");
    EXPECT_EQ(r->value("types_quantity"), "2");
    EXPECT_EQ(r->value("items"), "<A:5:1000.000000;B:2:500.000000;>");
    // The pallet's own table is its load.
    aim(*r, resultOf({lorry, pallet}), pallet, StepStyle{0, 0});
    EXPECT_EQ(r->value("items"), "<A:2:1000.000000;B:1:500.000000;>");
}

TEST(ElementReportTest, NumbersAndQualities) {
    // Two of these are loaded in each case: mass 2 * 1250 = 2500, volume 2 * 10^9, and a running
    // meter of 2000 as they stand one behind the other.
    const Ptr<Item3dImpl> crate = reportItem("Crate", 1000, 1000, 1000, 10, 1250.0);
    struct Case {
        Ptr<IVehicle> vehicle;
        int32_t index;
        std::map<std::string, std::string> values;
    };
    // The quantity is the largest unsigned value and must print as -1, so that "+2" gives 1. The
    // tonnage is chosen backwards from the load, which makes the mass quality exactly 85.32%.
    const Ptr<IVehicle> lorry =
        reportVehicle(1, "Bob's <van>", 13600, 2450, 2700, static_cast<uint32_t>(-1), 2500.0 / 0.8532);
    // The lorry row covers arithmetic and formats: a format other than a fixed number of decimals,
    // such as "n" or "%s%s", falls back to six decimals, and the vehicle name is escaped for HTML.
    // The other rows cover limits: tonnage 0 counts as 100%, a negative or NaN tonnage as "non",
    // and a height of 0 gives 0.00%. In the 2000 by 2000 box the crates fill half of the floor and
    // of the volume, hence 50.00%.
    const std::vector<Case> cases = {
        {lorry,
         4,
         {{"index", "4"},
          {"index+1", "5"},
          {"pack_elementh", "4"},
          {"pack_element+1", "5"},
          {"veh_quantity", "-1"},
          {"veh_quantity+2", "1"},
          {"scheme_quantity", "3"},
          {"scheme_quantity*2", "6"},
          {"items_mass", "2500.000000"},
          {"items_mass/1000:.3f", "2.500"},
          {"items_mass:.1f", "2500.0"},
          {"items_mass:n", "2500.000000"},
          {"items_mass:%s%s", "2500.000000"},
          {"items_volume/1000000000", "2.000000"},
          {"packed_volume:.0f", "2000000000"},
          {"veh_tonnage:.1f", "2930.1"},
          {"mass_quality", "85.32%"},
          {"veh_size_x", "13600"},
          {"veh_size_y", "2450"},
          {"veh_size_yh", ""},
          {"veh_size_x+1", ""},
          {"veh_name", "Bob&#39;s &lt;van&gt;"},
          {"rmeter", "2000"},
          {"steps+1", ""},
          {"Items", ""},
          {"steps_all", ""},
          {"veh_kind", ""}}},
        {reportVehicle(0, "Box", 1000, 1000, 1000, 2, 0.0),
         0,
         {{"mass_quality", "100.00%"}, {"veh_tonnage", "0.000000"}}},
        {reportVehicle(0, "Box", 1000, 1000, 1000, 2, -2500.0), 0, {{"mass_quality", "non"}}},
        {reportVehicle(0, "Box", 1000, 1000, 1000, 2, std::nan("")), 0, {{"mass_quality", "non"}}},
        {reportVehicle(0, "Flat", 1000, 1000, 0, 2, -1.0),
         0,
         {{"volume_quality", "0.00%"}, {"roof_quality", "0.00%"}, {"packed_quality", "0.00%"}}},
        {reportVehicle(0, "Box", 2000, 2000, 1000, 2, -1.0),
         0,
         {{"volume_quality", "50.00%"}, {"roof_quality", "50.00%"}, {"packed_quality", "50.00%"}}},
    };
    for (const Case& c : cases) {
        const Ptr<PackResultElement> e =
            loadedElement(c.vehicle, {oneBox(placed(crate, 0, 0, 0)), oneBox(placed(crate, 1000, 0, 0))}, 3);
        // Filled by hand, not through aim, because the index under test is 4 while the element is
        // the only one in its result.
        Ptr<ReportResElem> r(new ReportResElem);
        r->result = resultOf({e});
        r->element = e;
        r->elementIndex = c.index;
        for (const auto& [tag, text] : c.values)
            EXPECT_EQ(r->value(tag), text) << c.vehicle->name() << " " << tag;
    }
}

// The index tags depend on the elementIndex field alone, so they answer even without an element.
// The other listed names must give empty text and not fail on the null pointers.
TEST(ElementReportTest, WithoutElementOrVehicle) {
    const Ptr<ReportResElem> r = shortElementReport();
    r->elementIndex = 2;
    r->report = "<%index%>|<%pack_element+1%>|<%steps%>|<%items%>|<%element%>|<%items_mass%>|<%veh_name%>";
    EXPECT_EQ(r->run(), "2|3|||||");
    for (uint32_t i = 0; i < r->variableCount(); ++i) {
        const std::string name = r->variableName(i);
        if (name != "index" && name != "pack_element") {
            EXPECT_EQ(r->value(name), "") << name;
        }
    }

    // With an element but no vehicle, just the vehicle's tags are empty. The step list still
    // writes its brackets, and the scheme quantity is the 1 given to the constructor.
    const Ptr<PackResultElement> noVehicle(new PackResultElement(nullptr, nullptr, 1));
    aim(*r, resultOf({noVehicle}), noVehicle, StepStyle{0, 0});
    for (const char* tag :
         {"veh_name", "veh_tonnage", "veh_quantity", "veh_size_x", "veh_size_y", "veh_size_z"})
        EXPECT_EQ(r->value(tag), "") << tag;
    EXPECT_EQ(r->value("steps"), "[]");
    EXPECT_EQ(r->value("scheme_quantity"), "1");
}

// The step and item parts are reused from run to run, so anything left over from one element would
// show in the next text. Running other, t.element and other again must give the first text once
// more, with rows numbered from 0 each time.
TEST(ElementReportTest, TwoElementsInTurnGiveIndependentTexts) {
    TwoTypes t;
    const Ptr<PackResultElement> other =
        elementOfItems(stepContainer("Other"), reportItem("C", 600, 400, 300, 1), 2);
    const Ptr<PackResult> both = resultOf({t.element, other});
    const Ptr<ReportResElem> r = shortElementReport();
    r->report = "<%index%>:<%veh_name%>:<%steps%><%items%><%types_quantity%>";
    aim(*r, both, other, StepStyle{-1, 0});
    const std::string alone = r->run();
    EXPECT_EQ(alone, "1:Other:[0;1;]<0:2;>1");
    aim(*r, both, t.element, StepStyle{-1, 0});
    EXPECT_EQ(r->run(), "0:Box:[0;1;2;]<0:4;1:1;>2");
    aim(*r, both, other, StepStyle{-1, 0});
    EXPECT_EQ(r->run(), alone);
}

TEST(ElementReportTest, TheCatalogue) {
    Ptr<ReportResElem> r(new ReportResElem);
    ASSERT_EQ(r->variableCount(), 24u);
    std::set<std::string> names;
    // Names go into a set, so its size of 24 proves that no name is listed twice.
    for (uint32_t i = 0; i < 24; ++i)
        names.insert(r->variableName(i));
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(r->variableName(0), "steps");
    // Help texts are compared letter for letter; a reworded text has to be changed here too.
    EXPECT_EQ(r->variableHelp(1), "List of increasing steps of packing (same as <%steps%>).");
    EXPECT_EQ(r->variableHelp(5), "Index of packed vehicle in current result (same as <%index%>).");
    EXPECT_EQ(r->variableHelp(6), "Running meter of packed items in vechicle.");
    EXPECT_EQ(r->variableHelp(14), "Quantity of avalible vehicles of this type.");
    EXPECT_EQ(r->variableName(23), "packed_quality");
    EXPECT_EQ(r->variableHelp(23), "Quality of packing.");
    // The first index past the end and the largest possible one must both give empty text.
    for (uint32_t i : {24u, static_cast<uint32_t>(-1)}) {
        EXPECT_EQ(r->variableName(i), "");
        EXPECT_EQ(r->variableHelp(i), "");
    }
    // Every listed name is answered for a loaded lorry.
    TwoTypes t;
    const Ptr<PackResultElement> e =
        loadedElement(reportVehicle(1, "Truck", 6000, 2400, 2500, 1, 4000.0), {oneBox(placed(t.a, 0, 0, 0))});
    aim(*r, resultOf({e}), e, StepStyle{0, 0});
    // An unknown tag yields empty text, so a name in the catalogue that value does not handle is
    // caught here. The lorry has a tonnage, sizes and a load, which leaves no listed name a reason
    // to be empty.
    for (const std::string& name : names)
        EXPECT_NE(r->value(name), "") << name;
}

} // namespace
