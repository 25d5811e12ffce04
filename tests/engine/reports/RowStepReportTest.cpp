// The row-step report: its catalogue, defaults and help, the values of each row kind, the keys that
// answer without a row, and the table lines its default templates make.
#include "engine/model/items/TypedItem.h"
#include "engine/reports/ReportRowStep.h"
#include "support/RowReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The crate's colour 0x00FF00 shows up in the texts as #00FF00. The barrel serves the butt rows,
// whose width can differ between odd and even rows.
struct RowStepParts {
    Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 6000, 2400, 2500);
    Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 100, 1.0, 0x00FF00);
    Ptr<Item3dImpl> barrel = drum("Barrel", 600, 900);
};

// A row-step report holding the record of `row` (first index `first`).
Ptr<ReportRowStep> stepOn(const Ptr<RowImpl>& row, int32_t first = 0) {
    // The row is set on the report and also packed into the element, because some values, such as
    // the name of a universal row, need the element as well. The first index counts from 0, while
    // the printed step counts from 1.
    Ptr<ReportRowStep> step(new ReportRowStep);
    step->row = row;
    step->element = partedElement(stepContainer(), {{asSet(Ptr<IRow>(row)), 0}});
    step->first_index = first;
    return step;
}

size_t countOf(const std::string& text, const std::string& piece) {
    size_t n = 0;
    // The search resumes one character after the last hit, and the end of the text gives npos,
    // which stops the loop.
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(RowStepReportTest, CatalogueDefaultsAndHelp) {
    const Ptr<ReportRowStep> r(new ReportRowStep);
    EXPECT_EQ(r->typeId(), "ReportRowStep");
    EXPECT_EQ(r->variableCount(), 25u);
    EXPECT_EQ(r->variableName(0), "step");
    EXPECT_EQ(r->variableName(24), "struct");
    EXPECT_EQ(r->variableName(25), "");
    EXPECT_EQ(r->variableName(static_cast<uint32_t>(-1)), "");
    EXPECT_EQ(r->variableHelp(6), "Nubmer of boxes undef roof of vehicle");
    EXPECT_EQ(r->variableHelp(25), "");
    EXPECT_EQ(r->attributeHelp("header"), "Header of steps.");
    EXPECT_EQ(r->attributeHelp("footer"), "Footer of steps.");
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    // The first three are real attributes that simply have no help text. The capital H shows that
    // names are matched with their case.
    for (const char* name : {"odd_row", "evn_row", "show", "Header", ""})
        EXPECT_EQ(r->attributeHelp(name), "") << name;
    EXPECT_TRUE(r->show);
    EXPECT_EQ(r->odd_row, "1,3,5...");
    EXPECT_EQ(r->evn_row, "2,4,6...");
    EXPECT_EQ(r->footer, "</table>\n");
    // The sizes pin the default templates: an edit that changes the length of either one fails
    // here and needs a new number.
    EXPECT_EQ(r->header.size(), 868u);
    EXPECT_EQ(r->report.size(), 1198u);
    EXPECT_EQ(r->report.front(), '\t');
    EXPECT_EQ(r->header.back(), '\n');
    EXPECT_EQ(r->pack_principle, 0);
    EXPECT_FALSE(r->row);
}

TEST(RowStepReportTest, WithoutARowOnlyTheCountersAnswer) {
    const Ptr<ReportRowStep> r(new ReportRowStep);
    // The first index starts at 0, so step reads 1 even on a fresh report; with 6 below it reads
    // 7.
    EXPECT_EQ(r->value("step"), "1");
    r->first_index = 6;
    r->running_meter = 1500;
    r->index_span = 2;
    r->pack_principle = 259;
    r->type_total = 40;
    r->type_span = 3;
    // The first six keys read plain fields of the record and work without a row. The rest need the
    // row or its items; types_quant is empty because no merged items were set.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"step", "7"},         {"rmeter", "1500"}, {"span_ind", "2"},   {"pack_principle", "259"},
        {"type_amount", "40"}, {"span_typ", "3"},  {"types_quant", ""}, {"index", ""},
        {"rows", ""},          {"name", ""},       {"color", ""},       {"number", ""}};
    for (const auto& [tag, text] : cases)
        EXPECT_EQ(r->value(tag), text) << tag;
}

TEST(RowStepReportTest, KeysByPrefixAndWholeNames) {
    RowStepParts p;
    // Two items in each of 4 rows, starting at first index 6, so the rows carry the numbers 7 to
    // 10 and hold 2 * 4 = 8 items.
    const Ptr<StubRow> row = countedRow(p.floor, p.crate, 2, 4);
    const Ptr<ReportRowStep> r = stepOn(Ptr<RowImpl>(row), 6);
    r->pack_principle = 259;
    // Some keys match by their beginning, so what follows may be arithmetic or a format: rows+1
    // gives 4 + 1 = 5, and index_endh gives 10 in hex, A. The colour and name keys need the whole
    // name in the right case, so colorX, Color and names give nothing. The pallet keys stay empty
    // for this row.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"rows+1", "5"},      {"index_end", "10"},   {"index_endh", "A"},   {"index_beg", "7"},
        {"index_begin", "7"}, {"index", "7"},        {"stepx", "7"},        {"amount", "8"},
        {"color", "#00FF00"}, {"colorX", ""},        {"Color", ""},         {"name", "Crate"},
        {"names", ""},        {"pal_index_beg", ""}, {"pal_index_end", ""}, {"pal_index", ""},
        {"pallets", ""},      {"pal_size", ""},      {"pal_last", ""},      {"nothing", ""}};
    for (const auto& [tag, text] : cases)
        EXPECT_EQ(r->value(tag), text) << tag;
}

TEST(RowStepReportTest, EachRowKindGivesItsCounts) {
    RowStepParts p;
    const std::string pair =
        "<nobr><small>1,3,5...</small>-%d</nobr><br/><nobr><small>2,4,6...</small>-%d</nobr>";
    // Builds the expected text for rows that alternate. The first placeholder is filled before the
    // second is searched for; the inserted digits contain no placeholder, so the next search finds
    // the remaining one.
    auto pairOf = [&](int a, int b) {
        std::string text = pair;
        text.replace(text.find("%d"), 2, std::to_string(a));
        text.replace(text.find("%d"), 2, std::to_string(b));
        return text;
    };
    // The first butt row has equal widths of 4 and prints a single number. The second has 5 and 4
    // and prints a pair, with 5 * 2 = 10 and 4 * 2 = 8 items. The third also has 5 and 4, but its
    // count of 1 leaves no even row, so it prints just 5 and 10.
    const Ptr<ButtRow> evenButt = buttRowOn(p.floor, p.barrel, 3, 4, 4, 300, 2);
    const Ptr<ButtRow> oddButt = buttRowOn(p.floor, p.barrel, 3, 5, 4, 300, 2);
    const Ptr<ButtRow> singleButt = buttRowOn(p.floor, p.barrel, 1, 5, 4, 300, 2);
    const Ptr<SimpleRow> simple = simpleRowOn(p.floor, p.crate, 3, 2, 1, {3, 2});
    // The layer and quantity fields are set by hand after the row is built, so the expected
    // numbers for this case depend on these lines as well as on the arguments above.
    simple->items_in_layer[0] = 2;
    simple->basic_quantity = 2;
    Ptr<BlockRow> block(new BlockRow);
    block->item_value = p.crate;
    block->basic_height = 1;
    // The layer counts 3 * 2 + 1 * 2 + 1 = 9 items, and the two products make the struct text 3x2
    // + 1x2.
    block->items_in_layer = LayerOfBRow{3, 2, 1, 2, 1, 0};
    Ptr<BlockRow> halfBlock(new BlockRow);
    halfBlock->item_value = p.crate;
    // The second product is 0 here, which leaves the struct text empty and the width at 3 * 2 + 1
    // = 7. The basic height is not set in this case, and height and number both read 0.
    halfBlock->items_in_layer = LayerOfBRow{3, 2, 0, 0, 1, 0};
    struct Case {
        Ptr<RowImpl> row;
        std::vector<std::string> texts; // bottom, top, width, struct, roof, number, height
    };
    const std::vector<Case> cases = {
        {Ptr<RowImpl>(evenButt), {"0", "0", "4", "", "0", "8", "2"}},
        {Ptr<RowImpl>(oddButt), {"0", "0", pairOf(5, 4), "", "0", pairOf(10, 8), "2"}},
        {Ptr<RowImpl>(singleButt), {"0", "0", "5", "", "0", "10", "2"}},
        {Ptr<RowImpl>(simple), {"2", "1", "3", "", "5", "14", "2"}},
        {Ptr<RowImpl>(block), {"0", "0", "9", "3x2 + 1x2", std::to_string(block->roofItemCount()), "9", "1"}},
        {Ptr<RowImpl>(halfBlock), {"0", "0", "7", "", "0", "0", "0"}},
    };
    // The texts are collected first and compared as one list, so a failure shows the whole set of
    // values, and the index tells which row kind it was.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Ptr<ReportRowStep> r = stepOn(cases[i].row);
        std::vector<std::string> got;
        for (const char* tag : {"bottom", "top", "width", "struct", "roof", "number", "height"})
            got.push_back(r->value(tag));
        EXPECT_EQ(got, cases[i].texts) << i;
    }
}

TEST(RowStepReportTest, ABlockOfNoRowsCountsNothing) {
    RowStepParts p;
    const Ptr<SimpleRow> simple = simpleRowOn(p.floor, p.crate, 3, 2, 1, {3, 2});
    // The row keeps its layers and loses just its quantity, so the zeros must come from the
    // quantity. The counts stay numbers and do not turn into empty text.
    simple->basic_quantity = 0;
    const Ptr<ReportRowStep> r = stepOn(Ptr<RowImpl>(simple));
    EXPECT_EQ(r->value("roof"), "0");
    EXPECT_EQ(r->value("number"), "0");
    EXPECT_EQ(r->value("rows"), "0");
}

TEST(RowStepReportTest, ARowWithoutAnItemHasNoColourOrName) {
    RowStepParts p;
    const Ptr<ReportRowStep> r = stepOn(Ptr<RowImpl>(stubRow(p.floor, 0, 100)));
    EXPECT_EQ(r->value("color"), "");
    EXPECT_EQ(r->value("name"), "");
    // The index comes from the record's first index, 0 + 1, and so does not depend on the item.
    EXPECT_EQ(r->value("index"), "1");
}

TEST(RowStepReportTest, CountsOfARunInItsItemsColours) {
    RowStepParts p;
    const Ptr<Item3dImpl> sack = reportItem("Sack", 500, 500, 200, 100, 1.0, 0x0000FF);
    const Ptr<ReportRowStep> r(new ReportRowStep);
    // No row is set here: the merged counts are read from the record's own map, and each count
    // takes the colour of the item that is its key.
    r->type_items[Ptr<IItem>(p.crate)] = 5;
    EXPECT_EQ(r->value("types_quant"), "<hr/>=<font color='#00FF00'>5</font>");
    r->type_items[Ptr<IItem>(sack)] = 3;
    // The first count follows an equals sign, later ones a plus sign on a new line. The extra
    // letter in the key does no harm, as this key matches by its beginning.
    EXPECT_EQ(r->value("types_quantx"),
              "<hr/>=<font color='#00FF00'>5</font><br/>+<font color='#0000FF'>3</font>");
}

TEST(RowStepReportTest, NamesAreEscapedAndAUniversalRowListsItsItems) {
    RowStepParts p;
    const Ptr<Item3dImpl> odd = reportItem("A<B&C", 600, 400, 300, 100);
    // The name goes into HTML, so the angle bracket and the ampersand must be replaced or they
    // would be read as markup.
    EXPECT_EQ(stepOn(Ptr<RowImpl>(countedRow(p.floor, odd, 1)))->value("name"), "A&lt;B&amp;C");

    const Ptr<Item3dImpl> first = reportItem("Tea", 600, 400, 300, 100, 1.0, 0x112233);
    const Ptr<Item3dImpl> second = reportItem("Rum&Co", 600, 400, 300, 100, 1.0, 0x445566);
    // The universal item is built on the first type, yet the name must list what is really placed
    // in the row, which is why the store below is filled with two kinds.
    Ptr<Item3dUniv> universal(new Item3dUniv(Ptr<IItemType>(first)));
    Ptr<StubRow> row = stubRow(p.floor, 0, 100, Ptr<IItem3d>(universal));
    row->store().push_back(placed(first, 0, 0, 0));
    row->store().push_back(placed(second, 600, 0, 0));
    row->store().push_back(placed(first, 1200, 0, 0));
    const Ptr<ReportRowStep> r = stepOn(Ptr<RowImpl>(row));
    // The two Tea boxes at 0 and 1200 merge into one line with the count 2, although the other
    // item stands between them. The escaping applies here too.
    EXPECT_EQ(r->value("name"),
              "<font color='#112233'>Tea</font><font color='black'> - 2</font><br/>"
              "<font color='#445566'>Rum&amp;Co</font><font color='black'> - 1</font><br/>");
    // With the element gone the list cannot be made, even though the row and its store are still
    // there.
    r->element = nullptr;
    EXPECT_EQ(r->value("name"), "");
}

TEST(RowStepReportTest, DefaultTemplatesMakeTheTableLines) {
    RowStepParts p;
    const Ptr<ReportRowStep> r = stepOn(Ptr<RowImpl>(countedRow(p.floor, p.crate, 2)));
    // Spans of 1 make the record the first of its stack and of its run, so the line has its full
    // number of cells.
    r->index_span = 1;
    r->type_span = 1;
    // Header cells with and without attributes are counted apart and added. The header's 10
    // columns must equal the cells of a line, or the table would be skewed.
    EXPECT_EQ(countOf(r->expand(r->header), "<th>") + countOf(r->expand(r->header), "<th "), 10u);
    EXPECT_EQ(countOf(r->run(), "<td"), 10u);
    // This packing principle adds two columns. Header and line must both grow to 12, since the two
    // templates test the value separately.
    r->pack_principle = 259;
    const std::string head = r->expand(r->header);
    EXPECT_EQ(countOf(head, "<th>") + countOf(head, "<th "), 12u);
    EXPECT_EQ(countOf(r->run(), "<td"), 12u);
    r->pack_principle = 0;
    // A record inside a stack leaves out two cells, 10 - 2 = 8, because the cells of the base
    // record span its line.
    r->index_span = 0;
    EXPECT_EQ(countOf(r->run(), "<td"), 8u);
    r->index_span = 1;
    // A record inside a run leaves out one cell, 10 - 1 = 9, for the same reason.
    r->type_span = 0;
    EXPECT_EQ(countOf(r->run(), "<td"), 9u);
    r->show = false;
    EXPECT_EQ(r->run(), "");
    // Hiding the report empties its line but not its header or footer. Of the 10 header cells one
    // has attributes, so the plain tag is found 9 times.
    EXPECT_EQ(countOf(r->expand(r->header), "<th>"), 10u - 1u);
    EXPECT_EQ(r->expand(r->footer), "</table>\n");
}

} // namespace
