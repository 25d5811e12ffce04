// What the items table shows of an item only in part (the turn rules of its three sides through H-Fixed
// and L-Fixed, each side's fragility through one cell, the freezing class through a tick) is kept as the
// item holds it: a box ticked or cleared changes only what it shows, and a store, a clone, a move into
// and out of a group and the undo of an edit leave the rest as it was.
#include "ItemsGridFixture.h"

#include <array>

namespace itemsgrid {
namespace {

using Turns = std::array<uint16_t, 3>; // length, width, height: 0 x, 1 y, 2 z, 3 any

Turns turnsOf(const Item3dImpl& item) {
    return {item.dir_restrict_value[0], item.dir_restrict_value[1], item.dir_restrict_value[2]};
}

void setTurns(Item3dImpl& item, const Turns& turns) {
    std::copy(turns.begin(), turns.end(), item.dir_restrict_value);
}

class UnshownItemValuesTest : public ItemsGridTest {
protected:
    // A box clicked as the grid does.
    void click(int col, int row, bool on) {
        grid->SetCheckBoxState(col, row, on);
        manager->checkBoxToggled(col, row, on);
    }
    Item3dImpl& itemOfRow(int row) { return dynamic_cast<Item3dImpl&>(*manager->itemAt(row)->item); }
};

TEST_F(UnshownItemValuesTest, ABoxTickedOrClearedChangesOnlyWhatItShows) {
    struct Case {
        const char* what;
        Turns before;
        std::vector<std::pair<int, bool>> clicks;
        Turns after;
    } cases[] = {
        {"height along x stands up", {3, 3, 0}, {{igcHFixed, true}}, {3, 3, 2}},
        {"length across stays as the height stands", {1, 3, 3}, {{igcHFixed, true}}, {1, 3, 2}},
        {"width up gives way to the height", {3, 2, 3}, {{igcHFixed, true}}, {3, 3, 2}},
        {"length along beside width up", {3, 2, 3}, {{igcLFixed, true}}, {0, 2, 3}},
        {"height along x gives way to the length", {3, 3, 0}, {{igcLFixed, true}}, {0, 3, 3}},
        {"height freed, the others held", {0, 1, 2}, {{igcHFixed, false}}, {0, 1, 3}},
        {"length freed, the others held", {0, 1, 2}, {{igcLFixed, false}}, {3, 1, 2}},
        {"width across stays as the height is freed", {3, 1, 2}, {{igcHFixed, false}}, {3, 1, 3}},
        {"ticked and cleared: the height as the clear leaves it",
         {3, 3, 0},
         {{igcHFixed, true}, {igcHFixed, false}},
         {3, 3, 3}},
    };
    for (const Case& c : cases) {
        Ptr<Item3dImpl> item = addItem(c.what, 4, 0, 1200, 800, 400);
        setTurns(*item, c.before);
    }
    open();
    for (size_t i = 0; i < std::size(cases); ++i)
        for (const auto& [col, on] : cases[i].clicks)
            click(col, grid->FixedRows() + static_cast<int>(i), on);
    // Taken in twice, as a run and a save do.
    manager->storeToTask();
    manager->storeToTask();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(turnsOf(itemOfRow(grid->FixedRows() + static_cast<int>(i))), cases[i].after)
            << cases[i].what;
}

TEST_F(UnshownItemValuesTest, FragilityAndFreezingKeepWhatTheirCellsDoNotShow) {
    for (const char* name : {"untouched", "typed", "cleared", "cleared and ticked"}) {
        Ptr<Item3dImpl> item = addItem(name, 4);
        item->fragility_value[2] = 3;
        item->freezable_value = 2;
    }
    open();
    type(igcFragility, 3, "5");
    click(igcFreeze, 4, false);
    click(igcFreeze, 5, false);
    click(igcFreeze, 5, true);
    manager->storeToTask();
    const struct {
        std::array<uint32_t, 3> fragility;
        int32_t freezable;
    } expected[] = {{{0, 0, 3}, 2}, {{5, 5, 5}, 2}, {{0, 0, 3}, 0}, {{0, 0, 3}, 1}};
    for (int i = 0; i < 4; ++i) {
        const Item3dImpl& item = itemOfRow(2 + i);
        EXPECT_EQ((std::array<uint32_t, 3>{item.fragility_value[0], item.fragility_value[1],
                                           item.fragility_value[2]}),
                  expected[i].fragility)
            << item.name_value;
        EXPECT_EQ(item.freezable_value, expected[i].freezable) << item.name_value;
    }
}

// A clone is its source's item whole; a row that moves into a group and out of it keeps its item.
TEST_F(UnshownItemValuesTest, ACloneAndAMovedRowKeepWhatTheCellsDoNotShow) {
    addItem("Member", 2, groupValue(1, 0, 2));
    Ptr<Item3dImpl> board = addItem("Board", 6, 0, 2000, 300, 50);
    setTurns(*board, {1, 3, 3});
    board->fragility_value[1] = 4;
    board->freezable_value = 3;
    open(); // the group (2), Member (3), Board (4)
    grid->setSelectionRect({igcName, 4, igcName, 4});
    manager->executeAction(action("actCloneItem"));
    ASSERT_EQ(dataRows(), 4);
    EXPECT_EQ(grid->Cells(igcName, 4), "Board (1)");
    EXPECT_EQ(manager->rowMoved(4, true, 0), 4); // the clone joins the group
    ASSERT_EQ(manager->itemAt(4)->group, manager->groupAt(2));
    manager->storeToTask();
    manager->rowMoved(4, false, 0); // and leaves it
    ASSERT_EQ(manager->itemAt(4)->group, nullptr);
    manager->storeToTask();
    for (int row : {4, 5}) {
        const Item3dImpl& item = itemOfRow(row);
        EXPECT_EQ(turnsOf(item), (Turns{1, 3, 3})) << item.name_value;
        EXPECT_EQ(item.fragility_value[1], 4u) << item.name_value;
        EXPECT_EQ(item.freezable_value, 3) << item.name_value;
    }
}

// An undone edit gives the row's item back what its cells do not show, though the table was taken in
// after the edit; redone, the edit changes again only what it shows.
TEST_F(UnshownItemValuesTest, AnUndoneEditGivesBackWhatTheCellsDoNotShow) {
    Ptr<Item3dImpl> roll = addItem("Roll", 5, 0, 400, 400, 1500);
    setTurns(*roll, {3, 3, 0});
    roll->fragility_value[2] = 2;
    roll->freezable_value = 4;
    open();
    click(igcHFixed, 2, true);
    type(igcFragility, 2, "7");
    click(igcFreeze, 2, false);
    manager->storeToTask();
    const Item3dImpl& item = itemOfRow(2);
    EXPECT_EQ(turnsOf(item), (Turns{3, 3, 2}));
    form.undo.undo(3);
    manager->storeToTask();
    EXPECT_EQ(turnsOf(item), (Turns{3, 3, 0}));
    EXPECT_EQ(item.fragility_value[2], 2u);
    EXPECT_EQ(item.fragility_value[0], 0u);
    EXPECT_EQ(item.freezable_value, 4);
    form.undo.redo(1);
    manager->storeToTask();
    EXPECT_EQ(turnsOf(item), (Turns{3, 3, 2}));
    EXPECT_EQ(item.fragility_value[2], 2u);
    EXPECT_EQ(item.freezable_value, 4);
}

} // namespace
} // namespace itemsgrid
