// The pallets grid's column table through the descriptors' reads, writes and checks on a real grid.
#include "ui/grids/pallets/PalGridColumns.h"
#include "support/ui/GridFixtures.h"

#include <gtest/gtest.h>

namespace {

class PalGridColumnsTest : public testing::Test {
protected:
    PalGridColumnsTest() {
        // Fills the table shared by all the tests. It runs again before each test, and the table
        // must still hold just its 12 entries.
        initPalGridColDescrs();
        // Columns 0 to 14 and two rows; the tests work in row 1.
        grid.setColCount(15);
        grid.setRowCount(2);
    }
    // at() throws for a column that has no descriptor, where operator[] would quietly add an empty
    // one.
    const ObjGridColDescr& column(PalGridColumns c) { return palGridColDescrs.at(c); }
    // The check of a text: whether it failed, and the comment it left.
    std::pair<bool, std::string> check(PalGridColumns c, const std::string& text, bool real = false) {
        // The cases share one grid, so a comment from an earlier case may still be in the cell.
        // Quantity "" follows the failed "1000001" and expects no comment, so a passing check has
        // to clear the old one.
        grid.setCells(c, 1, text);
        bool failed = false;
        if (real)
            column(c).checkFloat(grid, 1, &failed);
        else
            column(c).checkInt(grid, 1, &failed);
        return {failed, grid.CellComment(c, 1)};
    }

    testsupport::FakeMainForm form;
    TAdvStringGrid grid;
};

TEST_F(PalGridColumnsTest, TheTableHoldsColumnsThreeToFourteen) {
    // Columns 3 to 14 make 12; the keys tried next include the neighbours on both sides, 2 and 15.
    EXPECT_EQ(palGridColDescrs.size(), 12u);
    for (int key : {0, 1, 2, 15})
        EXPECT_EQ(palGridColDescrs.count(static_cast<PalGridColumns>(key)), 0u);
    for (const auto& [key, d] : palGridColDescrs) {
        EXPECT_EQ(d.column, key);
        EXPECT_EQ(d.key, d.caption);
        EXPECT_TRUE(d.defined);
    }
    EXPECT_EQ(column(pgcTonnage).emptyValue, -1);
    EXPECT_EQ(column(pgcMaxPress).emptyValue, -1);
    EXPECT_EQ(column(pgcIndent).editor, edNumeric);
    EXPECT_EQ(column(pgcBottom).width, 90);
    EXPECT_EQ(column(pgcFragility).maxMessage, "Max fralility value of item is %d.");
    EXPECT_NE(column(pgcIndent).description.find("can be greate, less"), std::string::npos);
    // A search backwards from position 0 can only match at the start, so this tests how the
    // description begins.
    EXPECT_EQ(column(pgcName).description.rfind("Name of pallete.\n", 0), 0u);
}

TEST_F(PalGridColumnsTest, ChecksUseTheBoundsAndTheEmptyValue) {
    struct Case {
        PalGridColumns column;
        const char* text;
        bool real;
        bool failed;
        const char* comment;
    };
    // An empty text is checked as the column's empty value. For the pan height that is 0, which is
    // within its bounds. For the quantity it is -1, which passes as "not given". An empty length
    // fails because it is below the minimum of 1. The name and the bottom column accept their
    // texts without a bounds check.
    const Case cases[] = {
        {pgcName, "-7", false, false, ""},
        {pgcBottom, "5", false, false, ""},
        {pgcPanHeight, "", false, false, ""},
        {pgcPanHeight, "100000001", false, true, "Max height of pan is 100000000."},
        {pgcPanHeight, "-1", false, true, "Min height of pan is 0."},
        {pgcPanMass, "", true, false, ""},
        {pgcIndent, "-50", false, false, ""},
        {pgcIndent, "-100000001", false, true, "Min indent of pallet is -100000000."},
        {pgcFragility, "10001", false, true, "Max fralility value of item is 10000."},
        {pgcQuantity, "1000001", false, true, "Max quantity of pallets is 1000000."},
        {pgcQuantity, "", false, false, ""},
        {pgcTonnage, "0.5", true, false, ""},
        {pgcLength, "", false, true, "Min length of pallete is 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
        auto [failed, comment] = check(c.column, c.text, c.real);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(comment, c.comment);
    }
}

TEST_F(PalGridColumnsTest, EmptyCellsStandForTheirValue) {
    grid.setCells(pgcHeight, 1, "");
    EXPECT_EQ(column(pgcHeight).getInt(grid, 1), 0);
    // Writing the empty value clears the cell, so a height of 0 shows as no text.
    column(pgcHeight).setInt(grid, 1, 0);
    EXPECT_EQ(grid.Cells(pgcHeight, 1), "");
    grid.setCells(pgcPanHeight, 1, "");
    EXPECT_EQ(column(pgcPanHeight).getInt(grid, 1), 0);
    grid.setCells(pgcPanMass, 1, "");
    EXPECT_EQ(column(pgcPanMass).getFloat(grid, 1), 0.0);
    grid.setCells(pgcQuantity, 1, "");
    EXPECT_EQ(column(pgcQuantity).getInt(grid, 1), -1);
    // The quantity's empty value is -1, so 0 is a real number here and is written as "0".
    column(pgcQuantity).setInt(grid, 1, 0);
    EXPECT_EQ(grid.Cells(pgcQuantity, 1), "0");
    // The same rule holds for real numbers: -1.0 is the tonnage's empty value and leaves the cell
    // blank.
    column(pgcTonnage).setFloat(grid, 1, -1.0);
    EXPECT_EQ(grid.Cells(pgcTonnage, 1), "");
    grid.setCells(pgcName, 1, "-5");
    EXPECT_EQ(column(pgcName).getInt(grid, 1), -5); // no bounds: never clamped
}

} // namespace
