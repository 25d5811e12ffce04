// The result summary: the vehicle and pallet lists with their rows texts, the totals of the vehicle
// elements and the qualities.
#include "engine/reports/ReportResult.h"
#include "engine/reports/StepReportText.h"
#include "support/ManagerFixtures.h"
#include "support/RowReportFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The last argument of reportItem is the mass that the expected totals build on: 2.5 for a crate
// and 1.0 for a sack. Each test makes its own copy, so changed items do not leak between tests.
struct SummaryParts {
    Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 6000, 2400, 2500);
    Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 100, 2.5);
    Ptr<Item3dImpl> sack = reportItem("Sack", 500, 500, 200, 100, 1.0);
};

// A summary of the result whose part reports write their element's index only.
Ptr<ReportResult> summaryOf(const Ptr<PackResult>& result) {
    // The constructor already supplies the three part reports, so their templates can be replaced
    // at once. The letters V, P and R then tell in the joined text which part report wrote a
    // piece, and the index tells for which element.
    Ptr<ReportResult> r(new ReportResult);
    r->result = result;
    r->veh->report = "V<%index%>;";
    r->pal->report = "P<%index%>;";
    r->row->report = "R<%v_name%>;";
    return r;
}

TEST(ResultSummaryTest, CatalogueAndDefaults) {
    const Ptr<ReportResult> r(new ReportResult);
    EXPECT_EQ(r->typeId(), "ReportResult");
    EXPECT_EQ(r->report, "<%vehicles%>\n<%pallets%>");
    EXPECT_EQ(r->variableCount(), 10u);
    EXPECT_EQ(r->variableName(9), "mass_quality");
    EXPECT_EQ(r->variableName(10), "");
    // The cast gives the largest uint32_t value, so this checks an index far past the end; the
    // line above checks the first index past it.
    EXPECT_EQ(r->variableHelp(static_cast<uint32_t>(-1)), "");
    EXPECT_EQ(r->variableHelp(2), "Running meter of packed items in all vechicles.");
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    EXPECT_EQ(r->attributeHelp("veh"), "");
    ASSERT_TRUE(r->veh && r->pal && r->row);
    // The two must be separate objects, because a shared one would make the pallet list use the
    // vehicle template.
    EXPECT_NE(r->veh.get(), r->pal.get());
    // No result: nothing at all.
    for (const char* tag : {"vehicles", "pallets", "rmeter", "volume_quality", "x"})
        EXPECT_EQ(r->value(tag), "") << tag;
}

TEST(ResultSummaryTest, ListsHandOverEachElementOnceWithItsIndex) {
    SummaryParts p;
    const Ptr<PackResultElement> a = elementOfItems(stepContainer("A"), p.crate, 2);
    const Ptr<PackResultElement> pal =
        loadedElement(reportPallet("Pal", 5, 500.0), {oneBox(placed(p.sack, 0, 0, 0))});
    const Ptr<PackResultElement> b = elementOfItems(stepContainer("B"), p.sack, 1);
    b->setQuantity(3);
    // The null entry keeps its place in the list: the elements get the indexes 0, 2 and 3, which
    // is why B later prints V3 and not V2.
    const Ptr<PackResult> result = resultOf({a, nullptr, pal, b});
    const Ptr<ReportResult> r = summaryOf(result);
    EXPECT_EQ(r->value("vehicles"), "V0;V3;");
    EXPECT_EQ(r->value("pallets"), "P2;");
    EXPECT_EQ(r->run(), "V0;V3;\nP2;");
    // One vehicle report serves the whole list. It is given the result and then one element after
    // another, so after the run it still holds B, the last vehicle.
    EXPECT_EQ(r->veh->result, result);
    EXPECT_EQ(r->veh->element, b);
    // Quantity 3 counts three times.
    EXPECT_EQ(r->value("items_quantity"), "5");
    // Crate and sack make two types. The pallet's sack adds nothing to the totals: the quantity is
    // 2 + 3 * 1 = 5, and the mass is 2 * 2.5 + 3 * 1.0 = 8.
    EXPECT_EQ(r->value("types_quantity"), "2");
    EXPECT_EQ(r->value("items_mass"), "8.000000");
    EXPECT_EQ(r->value("items_mass:.1f"), "8.0");
    // A tag may carry arithmetic and a format after the colon: 8.0 * 2 with no decimals reads 16.
    EXPECT_EQ(r->value("items_mass*2:.0f"), "16");
    // These keys must match to the last character; a trailing space or letter makes the tag
    // unknown, and it gives empty text.
    EXPECT_EQ(r->value("vehicles "), "");
    EXPECT_EQ(r->value("vehiclesx"), "");
    EXPECT_EQ(r->value("volume_qualityx"), "");
}

TEST(ResultSummaryTest, RowsTextComesBeforeTheElementText) {
    SummaryParts p;
    const Ptr<PackResultElement> rows =
        partedElement(stepContainer("Van"), {{asSet(Ptr<IRow>(countedRow(p.floor, p.crate, 2))), 0}});
    // This element is loaded with single items and not with rows, so it adds V1 without a row text
    // in front.
    const Ptr<PackResultElement> plain = elementOfItems(stepContainer("Box"), p.crate, 1);
    const Ptr<ReportResult> r = summaryOf(resultOf({rows, plain}));
    EXPECT_EQ(r->value("vehicles"), "RVan;V0;V1;");
    // The row report still points at the van, although the element with index 1 was listed after
    // it.
    EXPECT_EQ(r->row->elementIndex, 0);
    // Hiding the row report drops its text and leaves the vehicle texts as they were.
    r->row->show = false;
    EXPECT_EQ(r->value("vehicles"), "V0;V1;");
    r->row->show = true;
    // Both setters accept null and report success. With neither part report left, the vehicle list
    // has nothing to write and must come out empty.
    EXPECT_TRUE(r->setRow(nullptr));
    EXPECT_TRUE(r->setVeh(nullptr));
    EXPECT_EQ(r->value("vehicles"), "");
}

TEST(ResultSummaryTest, PalletsOnlyGiveNoVehicleTotals) {
    SummaryParts p;
    // The quantity of 2 would show up in the totals if pallets were counted there, so the zeros
    // below are a real check.
    const Ptr<PackResultElement> pal =
        loadedElement(reportPallet("Pal", 5, 500.0), {oneBox(placed(p.sack, 0, 0, 0))}, 2);
    const Ptr<ReportResult> r = summaryOf(resultOf({pal}));
    EXPECT_EQ(r->value("vehicles"), "");
    EXPECT_EQ(r->value("pallets"), "P0;");
    for (const char* tag : {"rmeter", "items_quantity", "types_quantity"})
        EXPECT_EQ(r->value(tag), "0") << tag;
    EXPECT_EQ(r->value("items_mass"), "0.000000");
    EXPECT_EQ(r->value("items_volume"), "0.000000");
    // Unlike the totals, the quality does take in pallets: with a single pallet element it equals
    // that element's own quality.
    EXPECT_EQ(r->value("volume_quality"), ZEFA::KBX::steptext::quality(pal->volumeQuality()));
    // Without this line the comparison above would also hold if both sides were zero.
    EXPECT_NE(r->value("volume_quality"), "0.00%");
}

TEST(ResultSummaryTest, QualitiesArePercentsOrNon) {
    SummaryParts p;
    // An empty result still gives a number, in contrast to the NaN case below, which gives a word.
    EXPECT_EQ(summaryOf(resultOf({}))->value("mass_quality"), "0.00%");
    // A mass that is no number makes the mass quality none.
    const Ptr<Item3dImpl> odd = reportItem("Odd", 600, 400, 300, 1, std::nan(""));
    const Ptr<PackResultElement> e =
        elementOfItems(reportVehicle(0, "T", 6000, 2400, 2500, 1, 1000.0), odd, 1);
    EXPECT_EQ(summaryOf(resultOf({e}))->value("mass_quality"), "non");
    const Ptr<PackResultElement> half =
        elementOfItems(reportVehicle(0, "T", 6000, 2400, 2500, 1, 1000.0), p.crate, 1);
    // One crate of 2.5 against the vehicle's limit of 1000.0 is 0.0025, printed as 0.25%.
    EXPECT_EQ(summaryOf(resultOf({half}))->value("mass_quality"), "0.25%");
}

} // namespace
