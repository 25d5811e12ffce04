// What the items table shows of an item only in part (the turn rules of its three sides through H-Fixed
// and L-Fixed, each side's fragility through one cell, the freezing class through a tick) is kept as the
// item holds it: a box ticked or cleared changes only what it shows, and a store, a clone, a move into
// and out of a group and the undo of an edit leave the rest as it was. So does a box the row's kind hides
// (a round item's L-Fixed, a bulk item's H-Fixed and L-Fixed, a tare's Freeze), until the row takes
// another kind, which clears what its hidden boxes held.
#include "ItemsGridFixture.h"

#include "ui/common/HintTexts.h"

#include <array>
#include <vector>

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

// A row of a kind (0 box, 1 round, 2 tare, 3 bulk), its rules and freezing class, what the user does to
// it, and what the item then holds.
struct KindCase {
    const char* what;
    int8_t kind;
    Turns turns;
    int32_t freezable;
    std::vector<int8_t> chosenKinds; // one after another
    int tickedBox;                   // 0: no box clicked
    Turns turnsAfter;
    int32_t freezableAfter;
};

TEST_F(UnshownItemValuesTest, ABoxTheKindHidesKeepsWhatItHoldsUntilTheRowTakesAnotherKind) {
    const KindCase cases[] = {
        {"round, length along", 1, {0, 3, 3}, 0, {}, 0, {0, 3, 3}, 0},
        {"bulk, length along and height up", 3, {0, 3, 2}, 0, {}, 0, {0, 3, 2}, 0},
        {"tare of class 2", 2, {3, 3, 3}, 2, {}, 0, {3, 3, 3}, 2},
        {"tare of class 1", 2, {3, 3, 3}, 1, {}, 0, {3, 3, 3}, 1},
        {"round, its height ticked", 1, {0, 3, 3}, 0, {}, igcHFixed, {0, 3, 2}, 0},
        {"round, the same kind chosen", 1, {0, 3, 3}, 0, {1}, 0, {0, 3, 3}, 0},
        {"round made a box shows the length held", 1, {0, 3, 3}, 0, {0}, 0, {0, 3, 3}, 0},
        {"round made bulk", 1, {0, 3, 2}, 0, {3}, 0, {3, 3, 3}, 0},
        {"box made round", 0, {0, 3, 2}, 0, {1}, 0, {3, 3, 2}, 0},
        {"box made a tare", 0, {3, 3, 3}, 2, {2}, 0, {3, 3, 3}, 0},
        {"tare made bulk shows its class", 2, {3, 3, 3}, 2, {3}, 0, {3, 3, 3}, 2},
        // What a hidden box held is gone when a later kind shows the box again.
        {"box of class 2 made a tare and a box again", 0, {0, 3, 2}, 2, {2, 0}, 0, {0, 3, 2}, 0},
        {"round made bulk and round again", 1, {0, 3, 2}, 0, {3, 1}, 0, {3, 3, 3}, 0},
        // A rule the hidden box cannot show goes with it; one of a box the kind shows stays.
        {"box, length across, made round", 0, {1, 3, 3}, 0, {1}, 0, {3, 3, 3}, 0},
        {"box, length up, made round", 0, {2, 3, 3}, 0, {1}, 0, {3, 3, 3}, 0},
        {"box, width up, made bulk", 0, {3, 2, 3}, 0, {3}, 0, {3, 3, 3}, 0},
        {"box, width up, made round", 0, {3, 2, 3}, 0, {1}, 0, {3, 2, 3}, 0},
        {"box, height along x, made round", 0, {3, 3, 0}, 0, {1}, 0, {3, 3, 0}, 0},
    };
    for (const KindCase& c : cases) {
        Ptr<Item3dImpl> item = addItem(c.what, 4, 0, 600, 400, 900);
        item->setKind(c.kind);
        setTurns(*item, c.turns);
        item->freezable_value = c.freezable;
    }
    open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int row = grid->FixedRows() + static_cast<int>(i);
        for (const int8_t kind : cases[i].chosenKinds)
            type(igcKind, row, ItemKindText(kind, false));
        if (cases[i].tickedBox != 0)
            click(cases[i].tickedBox, row, true);
    }
    // Taken in twice, as a run and a save do.
    manager->storeToTask();
    manager->storeToTask();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Item3dImpl& item = itemOfRow(grid->FixedRows() + static_cast<int>(i));
        EXPECT_EQ(turnsOf(item), cases[i].turnsAfter) << cases[i].what;
        EXPECT_EQ(item.freezable_value, cases[i].freezableAfter) << cases[i].what;
    }
}

// A clone, a row moved into a group and out of it, and the undo of a kind chosen keep what the boxes
// that the row's kind hides held.
TEST_F(UnshownItemValuesTest, ACloneAMoveAndAnUndoneKindKeepWhatTheHiddenBoxesHold) {
    addItem("Member", 2, groupValue(1, 0, 2));
    Ptr<Item3dImpl> sand = addItem("Sand", 6, 0, 1200, 800, 600);
    sand->setKind(3);
    setTurns(*sand, {0, 3, 2});
    Ptr<Item3dImpl> tare = addItem("Tare", 6, 0, 800, 600, 500);
    tare->setKind(2);
    tare->freezable_value = 2;
    open(); // the group (2), Member (3), Sand (4), Tare (5)
    grid->setSelectionRect({igcName, 4, igcName, 4});
    manager->executeAction(action("actCloneItem"));
    ASSERT_EQ(grid->Cells(igcName, 4), "Sand (1)");
    EXPECT_EQ(manager->rowMoved(4, true, 0), 4); // the clone joins the group
    ASSERT_EQ(manager->itemAt(4)->group, manager->groupAt(2));
    manager->storeToTask();
    manager->rowMoved(4, false, 0); // and leaves it
    manager->storeToTask();
    for (int row : {4, 5})
        EXPECT_EQ(turnsOf(itemOfRow(row)), (Turns{0, 3, 2})) << grid->Cells(igcName, row);

    type(igcKind, 5, ItemKindText(0, false)); // Sand a box: its boxes show what it holds
    type(igcKind, 5, ItemKindText(1, false)); // and round: L-Fixed hidden, read cleared
    type(igcKind, 6, ItemKindText(3, false)); // the tare bulk: Freeze shows its class
    type(igcKind, 6, ItemKindText(2, false)); // and a tare again: its Freeze hidden, read cleared
    manager->storeToTask();
    EXPECT_EQ(turnsOf(itemOfRow(5)), (Turns{3, 3, 2}));
    EXPECT_EQ(itemOfRow(6).freezable_value, 0);
    form.undo.undo(4);
    manager->storeToTask();
    EXPECT_EQ(turnsOf(itemOfRow(5)), (Turns{0, 3, 2}));
    EXPECT_EQ(itemOfRow(5).kind(), 3);
    EXPECT_EQ(itemOfRow(6).freezable_value, 2);
    EXPECT_EQ(itemOfRow(6).kind(), 2);
}

using Presses = std::array<double, 6>; // two faces a side: the loads on top with that side up

Presses pressesOf(const Item3dImpl& item) {
    Presses presses{};
    std::copy(std::begin(item.press_value), std::end(item.press_value), presses.begin());
    return presses;
}

// A press cell shows one face of its side: the other face keeps its own load until the cell is given
// another value, which both then take; a clone and an undone edit keep the pair too.
TEST_F(UnshownItemValuesTest, APressCellKeepsTheOtherFaceOfItsSide) {
    const Presses held{100, 40, 300, 300, -1, 500};
    for (const char* name : {"untouched", "L-Press typed", "H-Press typed"}) {
        Ptr<Item3dImpl> item = addItem(name, 4);
        std::copy(held.begin(), held.end(), item->press_value);
    }
    open();
    type(igcLPress, 3, "80");
    type(igcHPress, 4, "250");
    manager->storeToTask();
    EXPECT_EQ(pressesOf(itemOfRow(2)), held);
    EXPECT_EQ(pressesOf(itemOfRow(3)), (Presses{80, 80, 300, 300, -1, 500}));
    EXPECT_EQ(pressesOf(itemOfRow(4)), (Presses{100, 40, 300, 300, 250, 250}));

    form.undo.undo(1); // the H-Press typed
    manager->storeToTask();
    EXPECT_EQ(pressesOf(itemOfRow(4)), held);
    grid->setSelectionRect({igcName, 2, igcName, 2});
    manager->executeAction(action("actCloneItem"));
    ASSERT_EQ(grid->Cells(igcName, 2), "untouched (1)");
    manager->storeToTask();
    for (int row : {2, 3})
        EXPECT_EQ(pressesOf(itemOfRow(row)), held) << row;
    // Such a row cannot be written to a sheet whole.
    EXPECT_NE(manager->workbookUnheldPlace(), "");
}

} // namespace
} // namespace itemsgrid
