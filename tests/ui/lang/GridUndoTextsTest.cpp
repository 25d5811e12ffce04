// The texts of grids and of undo descriptions.
#include "ui/lang/LangText.h"
#include "ui/lang/TableTexts.h"

#include <gtest/gtest.h>

namespace {

// One grid column's texts; the key names the column's element in the section and stays the same
// when the caption is translated.
struct Column {
    std::string key, caption, description, minMessage, maxMessage;
    int32_t image = 0;
};

// A grid of two columns, as the grid managers carry their texts.
class FakeGrid : public TableTexts {
public:
    std::vector<Column> columns = {{"Name", "Name", "The name", "", "", -3},
                                   {"Quantity", "Quantity", "How many", "Min %d", "Max %d", 7}};
    int applied = 0;

    // Assigning a Column to an element replaces its texts and picture but leaves the mark and the
    // help, as the test below relies on, so the element is updated in place and not rebuilt.
    void collectTexts(TextContainer& section) override {
        for (const Column& c : columns)
            section[c.key] = c;
    }
    void applyTexts(TextContainer& section) override {
        ++applied;
        // The loop runs over the columns, not the elements, so an element without a column is
        // ignored and a column without an element keeps its texts.
        for (Column& c : columns) {
            auto found = section.find(c.key);
            if (found == section.end())
                continue;
            c.caption = found->second.name;
            c.description = found->second.desc;
            c.minMessage = found->second.amin;
            c.maxMessage = found->second.amax;
        }
    }
    std::string gridKey() const override { return "veh"; }
    std::string tableTitle() const override { return "Vehicles"; }
};

TEST(GridUndoTextsTest, AGridTakesItsSectionAndFillsItBack) {
    LangText language;
    language.tables.charset = 204;
    FakeGrid grid;
    // Applying comes first and finds no section, so it makes an empty one with the group's charset
    // and the columns stay as they are; collecting then fills it.
    language.applyToGrid(grid).collectFromGrid(grid);
    ASSERT_EQ(language.tables.count("veh"), 1u);
    TextContainer& section = language.tables["veh"];
    EXPECT_EQ(grid.applied, 1);
    EXPECT_EQ(section.name, "Vehicles");
    EXPECT_EQ(section.charset, 204);
    EXPECT_EQ(grid.columns[0].caption, "Name"); // no element: the column keeps its texts
    // The column's image is -3, and a negative image is stored as 0; the 7 of the other column
    // passes unchanged.
    EXPECT_EQ(section["Name"].img, 0);
    EXPECT_EQ(section["Quantity"].img, 7);
    EXPECT_EQ(section["Quantity"].amin, "Min %d");

    section["Name"].name = "";
    section["Name"].check = true;
    section["Name"].help = "help";
    section["Name"].img = 40;
    section["stale"].name = "no column";
    language.applyToGrid(grid);
    EXPECT_EQ(grid.columns[0].caption, ""); // an empty text is applied too
    language.collectFromGrid(grid);
    EXPECT_TRUE(section["Name"].check);
    EXPECT_EQ(section["Name"].help, "help");
    // The 40 is replaced by the column's image, again -3 stored as 0: a grid's picture comes from
    // the grid, unlike a form control's, which the entry keeps.
    EXPECT_EQ(section["Name"].img, 0);
    EXPECT_EQ(section["stale"].name, "no column");

    // The base class can be used as it is: its key and title are empty, so its section is filed
    // under "".
    TableTexts base;
    language.applyToGrid(base).collectFromGrid(base);
    EXPECT_EQ(language.tables.count(""), 1u);
    EXPECT_EQ(language.tables[""].name, "");
}

// An element's id is the number of an undo kind written with three digits: kind 5 is "005" and
// kind 41 is "041".
TEST(GridUndoTextsTest, UndoDescriptionsTravelThroughUndoRedo) {
    LangText language;
    TextContainer& undo = language.others["undo_redo"];
    undo["005"];
    undo["abc"] = TextElement("action %s", "hint", 0);
    undo["zzz"].check = true;
    std::map<int32_t, URActDesc> descriptions = {{5, {"built-in", "built-in hint"}}, {41, {"edit %s", "e"}}};
    language.applyUndoTexts(descriptions);
    // The empty element "005" wipes the built-in texts, as with grids; undo texts have no fallback
    // to what was there before.
    EXPECT_EQ(descriptions[5].format, "");
    EXPECT_EQ(descriptions[5].hint, "");
    // "abc" and "zzz" both give kind 0: the id that sorts last wins.
    EXPECT_EQ(descriptions[0].format, "");
    language.collectUndoTexts(descriptions);
    EXPECT_EQ(undo["041"].name, "edit %s");
    // Kind 0 came into the map through "abc" and "zzz" when applying, so collecting now writes it
    // out under its regular id.
    EXPECT_EQ(undo["000"].name, "");
    EXPECT_TRUE(undo["zzz"].check); // no kind of its own: left as it is
    EXPECT_EQ(undo.count("abc"), 1u);

    LangText fresh;
    std::map<int32_t, URActDesc> none;
    fresh.applyUndoTexts(none);
    // Applying creates the section even when there is nothing to apply, but invents no
    // descriptions.
    EXPECT_EQ(fresh.others.count("undo_redo"), 1u);
    EXPECT_TRUE(none.empty());
}

} // namespace
