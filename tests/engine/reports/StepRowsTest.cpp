// The step report's values of row steps: the row sentences, colour, numbers and the layers of a
// flacky row, with the flag and the packed set restored on every way out.
#include "engine/reports/ReportResStep.h"
#include "support/RowFixtures.h"
#include "support/StepReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Row values need level -1: there a step is a whole packed set, and a row is one.
const StepStyle rowSetSteps{-1, 0};

// Throws the deadline exception when a template names "deadline".
class DeadlineStepReport : public ReportResStep {
public:
    // Overriding this method is enough to fail in the middle of a template, because the expansion
    // asks for nested tags through the same virtual call. Other tags go on to the normal report.
    std::string value(const std::string& tag) override {
        if (tag == "deadline")
            throw ZEFA::DeadLineException(1);
        return ReportResStep::value(tag);
    }
};

// A step report with short row sentences, aimed at set 0 of an element holding the set.
template <class R = ReportResStep> Ptr<R> reportOnSet(const Ptr<IPackedSet>& set) {
    const Ptr<PackResultElement> e = loadedElement(stepContainer(), {set});
    Ptr<R> r(new R);
    r->rs_descr = "RS(<%name%>)";
    r->rb_descr = "RB(<%name%>)";
    r->rf_descr = "RF[<%lower_row%>|<%upper_row%>]";
    r->rc_descr = "RC(<%name%>@<%min_x%>)";
    r->setStep(resultOf({e}), e, 0, rowSetSteps);
    return r;
}

// A row that answers to the block rows' type name.
class BlockRowStandIn : public StubRow {
public:
    std::string typeId() const override { return "BlockRow"; }
};

// Collects the sentences in the order simple, block, flacky, butt, so an expected list shows which
// kind answered and that the other three stayed empty.
std::vector<std::string> rowSentencesOf(ReportResStep& r) {
    std::vector<std::string> out;
    for (const char* tag : {"rs_descr", "rb_descr", "rf_descr", "rc_descr"})
        out.push_back(r.value(tag));
    return out;
}

struct RowParts {
    // A simple row of three crates spans the floor across.
    Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 6000, 1200, 2500);
    Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 100, 1.0, 0x00FF00);
    Ptr<Item3dImpl> barrel = drum("Barrel", 600, 900);
};

// The item counts inside the sentences come from the rows: 3 crates across in 2 layers make 6, and
// rows of 4 and 3 barrels make 7. A plane is a packed set but no row, so it has no row sentence
// and no row numbers.
TEST(StepRowsTest, EachRowKindAnswersItsOwnSentence) {
    RowParts p;
    const Ptr<ReportResStep> simple = reportOnSet(Ptr<IPackedSet>(simpleRowOn(p.floor, p.crate, 3, 2, 0)));
    EXPECT_EQ(rowSentencesOf(*simple), (std::vector<std::string>{"RS({Crate-6})", "", "", ""}));
    const Ptr<ReportResStep> butt =
        reportOnSet(Ptr<IPackedSet>(buttRowOn(p.floor, p.barrel, 2, 4, 3, 300, 1)));
    EXPECT_EQ(rowSentencesOf(*butt), (std::vector<std::string>{"", "", "", "RC({Barrel-7}@0)"}));
    Ptr<BlockRowStandIn> blockRow(new BlockRowStandIn);
    blockRow->store().push_back(placed(p.crate, 0, 0, 0));
    const Ptr<ReportResStep> block = reportOnSet(Ptr<IPackedSet>(blockRow));
    EXPECT_EQ(rowSentencesOf(*block), (std::vector<std::string>{"", "RB({Crate-1})", "", ""}));
    const Ptr<ReportResStep> plane = reportOnSet(Ptr<IPackedSet>(floorPlane(p.floor)));
    EXPECT_EQ(rowSentencesOf(*plane), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(plane->value("color"), "#FFFFFF");
    for (const char* tag : {"row_width", "row_amount", "lower_row"})
        EXPECT_EQ(plane->value(tag), "") << tag;
}

// Within a row sentence the tags of the row, plane and item sentences are all empty, so just the
// outer letters remain.
TEST(StepRowsTest, RowSentencesDoNotNest) {
    RowParts p;
    const Ptr<ReportResStep> r = reportOnSet(Ptr<IPackedSet>(simpleRowOn(p.floor, p.crate, 3, 2, 0)));
    r->rs_descr = "A<%rs_descr%><%rc_descr%><%pl_descr%><%i_descr%>B";
    EXPECT_EQ(r->value("rs_descr"), "AB");
    EXPECT_FALSE(r->describing);
}

// Most expected numbers are taken from the row itself, which proves that the report passes them
// on. The literal 4 and 1200 below, the latter being 3 crates of 400, also fix two results
// independently of the row's methods.
TEST(StepRowsTest, TheNumbersAndColourOfARow) {
    RowParts p;
    const Ptr<SimpleRow> row = simpleRowOn(p.floor, p.crate, 3, 4, 2, {2});
    row->basic_quantity = 2;
    const Ptr<ReportResStep> r = reportOnSet(Ptr<IPackedSet>(row));
    EXPECT_EQ(r->value("color"), "#00FF00");
    const std::vector<std::pair<const char*, int64_t>> numbers = {
        {"row_amount", row->itemCount()},
        {"row_height", 4},
        {"row_quanity", 2},
        {"row_width", row->width()},
        {"row_length", row->length()},
        {"row_rmeter", row->reach()},
        {"row_roof_amount", row->roofItemCount()},
    };
    for (const auto& [tag, number] : numbers)
        EXPECT_EQ(r->value(tag), std::to_string(number)) << tag;
    EXPECT_EQ(r->value("row_roof_amount"), "4");
    EXPECT_EQ(r->value("row_width"), "1200");
    // Row numbers take no suffix, and only the spelling used in the list above is answered.
    for (const char* tag : {"row_amount+1", "row_widthh", "Row_amount", "row_quantity", "row_"})
        EXPECT_EQ(r->value(tag), "") << tag;

    const Ptr<ButtRow> butt = buttRowOn(p.floor, p.barrel, 2, 4, 3, 300, 1);
    EXPECT_EQ(reportOnSet(Ptr<IPackedSet>(butt))->value("row_roof_amount"), "0");
    // A row without an item shows white.
    butt->item_value = nullptr;
    EXPECT_EQ(reportOnSet(Ptr<IPackedSet>(butt))->value("color"), "#FFFFFF");
}

// The lower layer is the first row and the upper layer the last; the middle one is not described.
// It would read {Crate-3}, so the 6 in the upper text proves that the last row was taken.
TEST(StepRowsTest, TheLayersOfAFlackyRow) {
    RowParts p;
    const Ptr<ButtRow> lower = buttRowOn(p.floor, p.barrel, 2, 4, 3, 300, 1);
    const Ptr<SimpleRow> middle = simpleRowOn(p.floor, p.crate, 3, 1, 0);
    const Ptr<SimpleRow> upper = simpleRowOn(p.floor, p.crate, 3, 2, 0);
    const Ptr<FlackyRow> flacky = flackyOf({Ptr<IRow>(lower), Ptr<IRow>(middle), Ptr<IRow>(upper)});
    ASSERT_EQ(flacky->rows.size(), 3u);
    const Ptr<ReportResStep> r = reportOnSet(Ptr<IPackedSet>(flacky));
    EXPECT_EQ(rowSentencesOf(*r),
              (std::vector<std::string>{"", "", "RF[RC({Barrel-7}@0)|RS({Crate-6})]", ""}));
    EXPECT_EQ(r->value("lower_row"), "RC({Barrel-7}@0)");
    // To describe a layer, the report puts that row in the place of its packed set for a while.
    // Afterwards the flacky row must be back, or the following values would describe the layer
    // instead.
    EXPECT_TRUE(r->packedSet == flacky);
    EXPECT_FALSE(r->describing);
    EXPECT_EQ(r->value("color"), "#FFFFFF");
    EXPECT_EQ(r->value("row_amount"), "");

    // Outside its sentence a layer leaves the later row sentences working.
    r->report = "<%lower_row%>|<%upper_row%>|<%rf_descr%>";
    EXPECT_EQ(r->run(), "RC({Barrel-7}@0)|RS({Crate-6})|RF[RC({Barrel-7}@0)|RS({Crate-6})]");

    // With a single row there is no pair of layers, so both tags are empty. The sentence itself
    // still answers and shows its brackets with nothing between them.
    const Ptr<ReportResStep> one = reportOnSet(Ptr<IPackedSet>(flackyOf({Ptr<IRow>(middle)})));
    EXPECT_EQ(one->value("lower_row"), "");
    EXPECT_EQ(one->value("upper_row"), "");
    EXPECT_EQ(one->value("rf_descr"), "RF[|]");
}

// An exception in the middle of a layer passes through the code that swapped the packed set and
// raised the flag. Both must be put back on this way out too, or the report would stay on the
// layer and give empty sentences from then on.
TEST(StepRowsTest, ADeadlineLeavesFlagAndPackedSetAsTheyWere) {
    RowParts p;
    const Ptr<SimpleRow> lower = simpleRowOn(p.floor, p.crate, 3, 1, 0);
    const Ptr<SimpleRow> upper = simpleRowOn(p.floor, p.crate, 3, 2, 0);
    const Ptr<FlackyRow> flacky = flackyOf({Ptr<IRow>(lower), Ptr<IRow>(upper)});
    const Ptr<DeadlineStepReport> r = reportOnSet<DeadlineStepReport>(Ptr<IPackedSet>(flacky));
    r->rs_descr = "<%deadline%>";
    EXPECT_THROW(r->value("lower_row"), ZEFA::DeadLineException);
    EXPECT_TRUE(r->packedSet == flacky);
    EXPECT_FALSE(r->describing);
    // The same failure one level deeper: the flacky sentence asks for the lower layer, whose
    // sentence then throws. Both levels have to be undone.
    EXPECT_THROW(r->value("rf_descr"), ZEFA::DeadLineException);
    EXPECT_TRUE(r->packedSet == flacky);
    EXPECT_FALSE(r->describing);
    // The run after the failure is the normal one.
    r->rs_descr = "RS";
    EXPECT_EQ(r->value("rf_descr"), "RF[RS|RS]");

    // Repeats the check through run with a simple row, where no layer is swapped in. The "x"
    // expanded before the failure must not turn up in the later output, which is just "y".
    const Ptr<DeadlineStepReport> single = reportOnSet<DeadlineStepReport>(Ptr<IPackedSet>(lower));
    single->rs_descr = "x<%deadline%>";
    single->report = "<%rs_descr%>";
    EXPECT_THROW(single->run(), ZEFA::DeadLineException);
    EXPECT_FALSE(single->describing);
    single->rs_descr = "y";
    EXPECT_EQ(single->run(), "y");
}

} // namespace
