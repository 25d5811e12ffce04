// Column descriptors: reading, writing and checking a cell against the bounds, the comment of a failed
// check, the title and hint HTML, the language texts; and the algorithm-settings rows built on them.
#include "support/ui/GridFixtures.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/lang/TextElement.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::FakeMainForm;

// Gives column descriptors chosen bounds, messages and editors, lets them read, write and check
// cells of a small grid, and compares the value, the cell text and the cell comment that result. A
// read hands back a number or throws, while a check turns the same fault into a comment on the
// cell and a raised flag. Each test gets a new grid from the fixture, but the algorithm table is
// shared, so the test that changes it fills it before and after.
class ObjGridColDescrTest : public testing::Test {
protected:
    ObjGridColDescrTest() {
        grid.setColCount(3);
        grid.setRowCount(3);
    }
    FakeMainForm form;
    TAdvStringGrid grid;
};

TEST_F(ObjGridColDescrTest, CellsAreReadClampedAndCheckedAgainstTheBounds) {
    struct Case {
        const char* name;
        int32_t minimum, maximum, emptyValue;
        const char* minMessage;
        const char* text;
        std::optional<int32_t> value; // none: the read throws
        bool failed;
        const char* comment;
    };
    // Equal bounds switch the check off, so -40 passes 5..5. Otherwise a read clamps into the
    // range, -3 giving 1 in 1..10, though a negative empty value such as -1 comes back unclamped.
    // The check lets the empty value pass even outside the range: with 100 as empty value and
    // 5..50, the text "100" reads as 50 yet is not marked. A blank cell in that same column is not
    // taken as 100; it fails with "min 5".
    const Case cases[] = {
        {"equal bounds", 5, 5, 0, "min %d", "-40", -40, false, ""},
        {"equal zero bounds", 0, 0, 0, "min %d", "99999", 99999, false, ""},
        {"inside", 1, 10, 0, "min %d", "7", 7, false, ""},
        {"below", 1, 10, 0, "Min quantity is %d.", "-3", 1, true, "Min quantity is 1."},
        {"above", 1, 10, 0, "", "11", 10, true, "Max is 10."},
        {"empty unlimited", 0, 1000, -1, "", "", -1, false, ""},
        {"unlimited typed", 0, 1000, -1, "", "-1", -1, false, ""},
        {"below unlimited", 0, 1000, -1, "min %d", "-2", 0, true, "min 0"},
        {"empty positive", 5, 50, 100, "min %d", "", 5, true, "min 5"},
        {"positive empty value", 5, 50, 100, "min %d", "100", 50, false, ""},
        {"dash is 0, the empty value", 1, 10, 0, "min %d", "-", 1, false, ""},
        {"dash below", 1, 10, 5, "min %d", "-", 1, true, "min 1"},
        {"empty message", 1, 10, 0, "", "-5", 1, true, ""},
        {"bad message", 1, 10, 0, "under %s", "-5", 1, true, "under %s"},
        {"word", 1, 10, 0, "min %d", "abc", std::nullopt, true,
         "Cant set value 'abc' for this cell by reason:\nCell does not contain integer value"},
        // Digits past the whole numbers a cell reads name the bound they pass.
        {"past reading above", 1, 10, 0, "min %d", "3000000000", std::nullopt, true, "Max is 10."},
        {"past reading below", 1, 10, 0, "min %d", "-2147483649", std::nullopt, true, "min 1"},
        {"past reading without bounds", 5, 5, 0, "min %d", "4294967295", std::nullopt, true,
         "Cant set value '4294967295' for this cell by reason:\nCell does not contain integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjGridColDescr d(1, 0, "Quantity", -1, c.minimum, c.maximum, "", c.minMessage, "Max is %d.",
                          edNumeric, c.emptyValue);
        grid.setCells(1, 1, c.text);
        // Where the read throws, the check below must still run on the same text and end in a flag
        // and a comment instead of an exception.
        if (c.value)
            EXPECT_EQ(d.getInt(grid, 1), *c.value);
        else
            EXPECT_THROW(d.getInt(grid, 1), EAdvGridError);
        bool failed = false;
        d.checkInt(grid, 1, &failed);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(grid.CellComment(1, 1), c.comment);
        // The cases share cell (1, 1), so a comment left here could carry over into the next one.
        grid.RemoveComment(1, 1);
    }
}

TEST_F(ObjGridColDescrTest, WritingTheEmptyValueEmptiesTheCell) {
    // The empty value is -1 here, so writing it blanks the cell. Writing does not clamp: -2 is
    // below the minimum of 0 and still lands as typed.
    ObjGridColDescr unlimited(2, 0, "Quantity", -1, 0, 1000, "", "", "", edNumeric, -1);
    unlimited.setInt(grid, 1, -1);
    EXPECT_EQ(grid.Cells(2, 1), "");
    unlimited.setInt(grid, 1, -2);
    EXPECT_EQ(grid.Cells(2, 1), "-2");
    // A stored count keeps its value past 2^31 - 1; all ones is no limit.
    unlimited.setInt(grid, 1, countInCell(3000000000u));
    EXPECT_EQ(grid.Cells(2, 1), "3000000000");
    unlimited.setInt(grid, 1, countInCell(4294967295u));
    EXPECT_EQ(grid.Cells(2, 1), "");
    // A positive empty value is written out in digits, so 100 neither blanks the cell nor is cut
    // to the maximum of 10.
    ObjGridColDescr hundred(2, 0, "Share", -1, 0, 10, "", "", "", edNumeric, 100);
    hundred.setInt(grid, 1, 100);
    EXPECT_EQ(grid.Cells(2, 1), "100");
    // The last argument names the column, so the number lands in column 0 and not in the
    // descriptor's own column 2.
    hundred.setFloat(grid, 1, 0.5, 0);
    EXPECT_EQ(grid.Cells(0, 1), "0.5");
    unlimited.setFloat(grid, 1, -1, 0);
    EXPECT_EQ(grid.Cells(0, 1), "");
}

TEST_F(ObjGridColDescrTest, ChecksKeepTheFlagAndRepaintOnlyOnChange) {
    ObjGridColDescr d(1, 0, "Mass", -1, 0, 100, "", "", "Max mass is %d.", edFloat, 0);
    bool failed = false;
    grid.setCells(1, 1, "100.5");
    d.checkFloat(grid, 1, &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(grid.CellComment(1, 1), "Max mass is 100.");
    // The cell already carries this comment, so checking it again must leave the repaint counter
    // where it is.
    int repaints = grid.cellRepaints();
    d.checkFloat(grid, 1, &failed);
    EXPECT_EQ(grid.cellRepaints(), repaints);
    grid.setCells(1, 1, "0.5");
    d.checkFloat(grid, 1, &failed);
    EXPECT_TRUE(failed); // never reset
    EXPECT_EQ(grid.CellComment(1, 1), "");
    // Removing the comment costs the one repaint; setting the cell's text before it adds nothing
    // to the counter.
    EXPECT_EQ(grid.cellRepaints(), repaints + 1);
    EXPECT_DOUBLE_EQ(d.getFloat(grid, 1), 0.5);
    grid.setCells(1, 1, "1,5");
    EXPECT_THROW(d.getFloat(grid, 1), EAdvGridError);
    // A new flag is needed, as the first one is already true and would hide a check that does not
    // raise it.
    bool second = false;
    d.checkFloat(grid, 1, &second);
    EXPECT_TRUE(second);
    EXPECT_EQ(grid.CellComment(1, 1),
              "Cant set value '1,5' for this cell by reason:\nCell does not contain a float value");

    // A long translated message is cut.
    d.maxMessage = std::string(400, 'm') + " %d";
    grid.setCells(1, 1, "1000");
    d.checkFloat(grid, 1, &failed);
    // Filled in, the message would have 404 characters: 400 letters, a space and "100".
    EXPECT_EQ(grid.CellComment(1, 1).size(), 255u);

    // A translated message whose conversions do not fit the one bound reads nothing: shown as it stands.
    d.maxMessage = "%s is over %d";
    // The cell still holds 1000, over the maximum of 100, so the check picks maxMessage again.
    d.checkFloat(grid, 1, &failed);
    EXPECT_EQ(grid.CellComment(1, 1), "%s is over %d");
}

// A whole-number column whose range goes below 0 takes the minus sign.
TEST_F(ObjGridColDescrTest, TheCellEditorTakesTheColumnsRange) {
    struct Case {
        int32_t minimum, maximum;
        uint8_t editor;
        TEditorType cellEditor;
    };
    // The positive editor becomes the signed one only when the minimum is below 0 and the bounds
    // differ. That is why -1..-1 keeps it despite its negative minimum. Float and plain editors
    // stay as given whatever the range.
    for (const Case& c :
         {Case{-100000000, 100000000, edPositiveNumeric, edNumeric},
          Case{0, 100000000, edPositiveNumeric, edPositiveNumeric},
          Case{-1, -1, edPositiveNumeric, edPositiveNumeric}, // no bounds
          Case{-100000000, 100000000, edFloat, edFloat}, Case{-100000000, 100000000, edNormal, edNormal}}) {
        ObjGridColDescr d(1, 0, "Pos", -1, c.minimum, c.maximum, "", "", "", c.editor, 1);
        EXPECT_EQ(d.cellEditor(), c.cellEditor) << c.minimum << " " << int(c.editor);
    }
}

TEST_F(ObjGridColDescrTest, TitlesHintsAndLanguageTexts) {
    ObjGridColDescr plain(3, 0, "Name", "The name");
    ObjGridColDescr pictured(4, 12, "Qty", "How many");
    // A negative image number gives two pictures in the title: 206 first, then the number without
    // its sign.
    ObjGridColDescr sub(5, -157, "Bot", "");
    EXPECT_EQ(plain.titleHtml(), "<b>Name</b>");
    EXPECT_EQ(pictured.titleHtml(), "<img src=\"idx:12\"> <b>Qty</b>");
    EXPECT_EQ(sub.titleHtml(), "<img src=\"idx:206\"><img src=\"idx:157\"> <b>Bot</b>");
    EXPECT_EQ(plain.hintHtml(true), "<i>The name</i>");
    EXPECT_EQ(plain.hintHtml(false), "The name");
    EXPECT_EQ(sub.hintHtml(false), "");
    EXPECT_TRUE(plain.defined);
    EXPECT_FALSE(ObjGridColDescr().defined);

    TextElement element("Наименование", "Имя строки", 9);
    element.amin = "";
    element.amax = "не больше %d";
    pictured.minMessage = "min %d";
    // Only the texts are taken over: an empty message replaces a filled one, while the key stays
    // "Qty" and the image stays 12 although the element brings 9.
    pictured.assignTexts(element);
    EXPECT_EQ(pictured.key, "Qty");
    EXPECT_EQ(pictured.caption, "Наименование");
    EXPECT_EQ(pictured.minMessage, "");
    EXPECT_EQ(pictured.maxMessage, "не больше %d");
    EXPECT_EQ(pictured.image, 12);
    TextElement back;
    sub.collectTexts(back);
    EXPECT_EQ(back.name, "Bot");
    // A negative image number is not handed out: sub holds -157 and the element reads 0.
    EXPECT_EQ(back.img, 0);
}

TEST_F(ObjGridColDescrTest, TheAlgorithmRowsAreTwentyFiveKeyedByTheirCaptions) {
    // The key equals the caption only while the table holds its built-in texts, so they are set
    // first.
    initAlgFeatureTexts();
    ASSERT_EQ(algFeatureTable.size(), 25u);
    std::vector<int> negative;
    for (const auto& [key, d] : algFeatureTable) {
        // Here a descriptor stands for a row, so its column field holds the row number it is
        // stored under.
        EXPECT_EQ(d.column, key);
        EXPECT_EQ(d.key, d.caption);
        EXPECT_TRUE(d.minMessage.empty() && d.maxMessage.empty());
        EXPECT_TRUE(d.defined);
        if (d.image < 0) {
            negative.push_back(key);
            EXPECT_EQ(d.titleHtml().rfind("<img src=\"idx:206\">", 0), 0u);
        }
    }
    EXPECT_EQ(negative, (std::vector<int>{7, 8, 9, 11, 12}));
    EXPECT_EQ(algFeatureTable[afSpeed].key, "Speed");
    EXPECT_EQ(algFeatureTable[afBlocks].description, "Maximum block staff (0 means no restriction).");
    EXPECT_EQ(algFeatureTable[afDoorArea].image, 171);

    TextElement speed("Скорость", "Скорость алгоритма", 0);
    speed.amin = "min %d";
    algFeatureTable[afSpeed].assignTexts(speed);
    EXPECT_EQ(algFeatureTable[afSpeed].caption, "Скорость");
    // Filling the table again must overwrite the translated texts and the added message in place,
    // without adding entries.
    initAlgFeatureTexts();
    EXPECT_EQ(algFeatureTable[afSpeed].caption, "Speed");
    EXPECT_EQ(algFeatureTable[afSpeed].description,
              "Speed of algorithm, slower algotithm is little better for quality.");
    EXPECT_EQ(algFeatureTable[afSpeed].minMessage, "");
    EXPECT_EQ(algFeatureTable.size(), 25u);
}

} // namespace
