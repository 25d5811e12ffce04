// The vehicles grid's column table: every entry against the built-in table, the copy lookup, and the
// descriptors' reads and checks of the vehicle columns on a real grid.
#include "ui/grids/vehicles/VehGridColumns.h"
#include "support/ui/GridFixtures.h"

#include <gtest/gtest.h>

namespace {

// Compares the vehicle grid's global column table with expected values, then runs its descriptors
// against a real grid. The constructor fills the table and sizes the grid, so both are ready
// before a test body starts. Column numbers serve as table keys and grid column indexes alike, and
// row 1 is where cells are written and read. The first test reads just the table; the second sends
// text through check(), which returns the failure flag with the comment left on the cell.
class VehGridColumnsTest : public testing::Test {
protected:
    // Twenty columns make 19 the highest index, which is the last column in the table; two rows
    // make row 1 available to check().
    VehGridColumnsTest() {
        initVehGridColDescrs();
        grid.setColCount(20);
        grid.setRowCount(2);
    }
    // Uses at() so that looking up a column without an entry adds nothing to the table, whose size
    // a test compares.
    const ObjGridColDescr& column(VehGridColumns c) { return vehGridColDescrs.at(c); }
    // The flag starts as false, so a check that leaves it untouched counts as passed. The text
    // stays in the cell afterwards, and later steps of a test see it.
    std::pair<bool, std::string> check(VehGridColumns c, const std::string& text, bool real = false) {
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

TEST_F(VehGridColumnsTest, EveryEntryHoldsItsBuiltInValues) {
    struct Row {
        int column;
        const char* caption;
        int32_t image, width, minimum, maximum;
        uint8_t editor;
        int32_t emptyValue;
        const char* minMessage;
    };
    const Row rows[] = {
        {3, "Name", 0, -1, -1, -1, edNormal, 0, ""},
        {4, "Quantity", 0, -1, 0, 1000000, edPositiveNumeric, -1, "Min quantity of vehicles is %d."},
        {5, "Kind", 2, -1, 0, 0, edComboList, 0, ""},
        {6, "Length", 8, -1, 1, 100000000, edPositiveNumeric, 1, "Min length of vehicle is %d."},
        {7, "Width", 9, -1, 1, 100000000, edPositiveNumeric, 1, "Min width of vehicle is %d."},
        {8, "Height", 10, -1, 1, 100000000, edPositiveNumeric, 1, "Min height of vehicle is %d."},
        {9, "Tonn.", 11, -1, 0, 100000000, edFloat, -1, "Min tonnage of vehicle is %d."},
        {10, "D-Width", 16, 90, 0, 100000000, edPositiveNumeric, 1, "Min width of door is %d."},
        {11, "D-Height", 17, 90, 0, 100000000, edPositiveNumeric, 1, "Min height of door is %d."},
        {12, "D-Pos", 170, 90, 0, 100000000, edPositiveNumeric, 1, "Min position of door is %d."},
        {13, "Roof", 166, 90, -100000000, 100000000, edPositiveNumeric, 1,
         "Min position for size of roof is %d."},
        {14, "FA-Ton.", 140, 90, 0, 100000000, edPositiveNumeric, 1, "Min press-restriction for axle is %d."},
        {15, "BA-Ton.", 141, 90, 0, 100000000, edPositiveNumeric, 1, "Min press-restriction for axle is %d."},
        {16, "FA-Pos.", 142, 90, -100000000, 100000000, edPositiveNumeric, 1, "Min position for axle is %d."},
        {17, "BA-Pos.", 143, 90, -100000000, 100000000, edPositiveNumeric, 1, "Min position for axle is %d."},
        {18, "FA-Mas.", 179, 90, 0, 100000000, edPositiveNumeric, 1, "Min empty press for axle is %d."},
        {19, "BA-Mas.", 180, 90, 0, 100000000, edPositiveNumeric, 1, "Min empty press for axle is %d."},
    };
    // Equal sizes, together with the lookup of 17 distinct columns below, rule out an extra entry
    // as well as a missing one. The assertion stops the test before at() could be asked for an
    // absent column.
    ASSERT_EQ(vehGridColDescrs.size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        const ObjGridColDescr& d = column(static_cast<VehGridColumns>(r.column));
        EXPECT_TRUE(d.defined);
        EXPECT_EQ(d.column, r.column);
        EXPECT_EQ(d.key, r.caption);
        EXPECT_EQ(d.caption, r.caption);
        EXPECT_EQ(d.image, r.image);
        EXPECT_EQ(d.width, r.width);
        EXPECT_EQ(d.minimum, r.minimum);
        EXPECT_EQ(d.maximum, r.maximum);
        EXPECT_EQ(d.editor, r.editor);
        EXPECT_EQ(d.emptyValue, r.emptyValue);
        EXPECT_EQ(d.minMessage, r.minMessage);
        EXPECT_FALSE(d.description.empty());
    }
    // The loop only requires a description to be non-empty; these two are compared in full, line
    // breaks included.
    EXPECT_EQ(column(vgcRoof).description,
              "Size of round roof in center of vehicle.\nThis value make sence only for Freight Car.\nValue "
              "means distance between top of main part of vehicle and top of roof.");
    EXPECT_EQ(
        column(vgcQuantity).description,
        "Quantity of avalible for packing vehicles of such type.\nIf without limits, use empty string.");

    EXPECT_EQ(vehGridColDescr(vgcTonnage).caption, "Tonn.");
    // 2 and 20 lie just outside the range 3 to 19. 259 is 256 + 3, so a lookup that cut its
    // argument to eight bits would find Name.
    for (int missing : {0, 2, 20, 259})
        EXPECT_FALSE(vehGridColDescr(missing).defined) << missing;
    // Runs after the lookup of 20 above, so it also shows that a failed lookup leaves no entry
    // behind.
    EXPECT_EQ(vehGridColDescrs.count(static_cast<VehGridColumns>(20)), 0u);
}

TEST_F(VehGridColumnsTest, ChecksUseTheBoundsAndTheEmptyValue) {
    struct Case {
        VehGridColumns column;
        const char* text;
        bool real;
        bool failed;
        const char* comment;
    };
    // Name (-1/-1) and Kind (0/0) have equal bounds, and -7 and 9 are expected to pass there.
    // Failing numbers lie one step outside a bound, such as 1000001 for Quantity, and the bound
    // appears in the comment.
    const Case cases[] = {
        {vgcName, "-7", false, false, ""},
        {vgcKind, "9", false, false, ""},
        {vgcQuantity, "", false, false, ""},
        {vgcQuantity, "1000001", false, true, "Max quantity of vehicles is 1000000."},
        {vgcLength, "", false, true, "Min length of vehicle is 1."},
        {vgcLength, "100000001", false, true, "Max length of vehicle is 100000000."},
        {vgcTonnage, "", true, false, ""},
        {vgcTonnage, "0.5", true, false, ""},
        {vgcRoof, "-5", false, false, ""},
        {vgcFAPos, "-5", false, false, ""},
        {vgcBAPos, "-100000001", false, true, "Min position for axle is -100000000."},
        {vgcDWidth, "", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
        auto [failed, comment] = check(c.column, c.text, c.real);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(comment, c.comment);
    }
    // Emptied again because the loop left 1000001 here. An empty Quantity reads as -1, below its
    // minimum of 0, yet its check above passes.
    grid.setCells(vgcQuantity, 1, "");
    EXPECT_EQ(column(vgcQuantity).getInt(grid, 1), -1);
    // Writing Tonnage's empty value must blank the cell, which still holds 0.5 from the loop.
    column(vgcTonnage).setFloat(grid, 1, -1.0);
    EXPECT_EQ(grid.Cells(vgcTonnage, 1), "");
    // An empty Length reads as 1, which is within its bounds, yet checking it fails above: the
    // check's verdict cannot be derived from getInt().
    grid.setCells(vgcLength, 1, "");
    EXPECT_EQ(column(vgcLength).getInt(grid, 1), 1);
}

} // namespace
