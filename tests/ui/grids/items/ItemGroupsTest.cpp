// Item groups in the items grid: new groups and their numbers, inserting and deleting in and around
// them, summaries, the group undo actions, moves into and out of groups, headers and the caption.
#include "ItemsGridFixture.h"

#include "engine/model/items/TypedItem.h"
#include "support/ui/FieldNotes.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/GridUndoActions.h"
#include "ui/grids/items/ItemGroupUndo.h"

namespace itemsgrid {
namespace {

using ZEFA::KBX::GroupCode;

TEST_F(ItemsGridTest, ANewGroupTakesTheFirstFreeNumberBeforeThePlainRows) {
    addItem("a", 1, groupValue(1, 0, 1));
    addItem("b", 1, groupValue(3, 0, 1));
    addItem("plain", 1);
    open(); // G1 (2), a (3), G3 (4), b (5), plain (6)
    manager->executeAction(action("actNewItmGroup2"));
    ASSERT_NE(manager->groupAt(6), nullptr);
    EXPECT_EQ(manager->groupAt(6)->number, 2);
    EXPECT_EQ(manager->groupAt(6)->kind, 2);
    EXPECT_NE(grid->Cells(1, 6).find("idx:189"), std::string::npos);
    EXPECT_EQ(grid->Cells(igcName, 6), "group");
    EXPECT_EQ(grid->Cells(igcQuantity, 6), "1");
    EXPECT_EQ(grid->CellComment(igcColor, 6), "Group must be not empty.");
    EXPECT_EQ(grid->Cells(igcName, 7), "plain");
    EXPECT_EQ(latest()->kind(), 11);

    // Undone and redone, the group comes back with the number it freed.
    form.undo.undo(1);
    EXPECT_EQ(manager->groupAt(6), nullptr);
    form.undo.redo(1);
    ASSERT_NE(manager->groupAt(6), nullptr);
    EXPECT_EQ(manager->groupAt(6)->number, 2);
    EXPECT_EQ(recorded(), 1);
}

// An empty group is marked at once: its row's header and the table's caption carry the alarm link as
// soon as the group stands empty, made new or brought back by a redo, so the table shows the same marks
// whichever refresh came last. They came only with the next refresh of the table.
TEST_F(ItemsGridTest, AnEmptyGroupShowsItsAlarmAsSoonAsItIsMade) {
    addItem("plain", 1);
    open(); // plain (2)
    const auto marked = [&] {
        return grid->Cells(1, 2).find("alarm") != std::string::npos &&
               panel->CaptionText().find("alarm") != std::string::npos;
    };
    EXPECT_FALSE(marked());
    manager->executeAction(action("actNewItmGroup0"));
    ASSERT_NE(manager->groupAt(2), nullptr);
    EXPECT_TRUE(marked());
    form.undo.undo(1);
    EXPECT_FALSE(marked());
    form.undo.redo(1);
    EXPECT_TRUE(marked());
}

// The task holds no empty group: what refills the table from it puts the group rows back where they
// stood, with their number, kind and cells.
TEST_F(ItemsGridTest, EmptyGroupsComeBackAtTheirRowsIntoARefilledTable) {
    addItem("Set:Box", 6, groupValue(1, 0, 2));
    addItem("Carton A", 40);
    open(); // Set (2), Box (3), Carton A (4)
    manager->executeAction(action("actNewItmGroup2"));
    type(igcName, 4, "Spare:"); // a name the group refuses stays in its cell
    const EmptyItemGroups kept = manager->emptyGroups();
    ASSERT_EQ(kept.size(), 1u);
    manager->storeToTask();
    manager->loadFromTask();
    ASSERT_EQ(dataRows(), 3);
    manager->putBackEmptyGroups(kept);
    ASSERT_EQ(dataRows(), 4);
    GrpObject* group = manager->groupAt(4);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->number, 2);
    EXPECT_EQ(group->kind, 2);
    EXPECT_EQ(grid->Cells(igcName, 4), "Spare:");
    EXPECT_NE(group->alarmBits & (1u << igcName), 0u);
    EXPECT_EQ(grid->CellComment(igcColor, 4), "Group must be not empty.");
    EXPECT_EQ(grid->Cells(igcName, 5), "Carton A");

    // A place within another group, and a number a group of the task holds, give the place below the
    // groups and a free number.
    manager->putBackEmptyGroups({{3, 1, 0, "group", 1, "group", "1"}});
    ASSERT_NE(manager->groupAt(5), nullptr);
    EXPECT_EQ(manager->groupAt(5)->number, 3);
    EXPECT_EQ(grid->Cells(igcName, 3), "Box");
    EXPECT_EQ(grid->Cells(igcName, 6), "Carton A");
}

TEST_F(ItemsGridTest, GroupNumbersStopWhereTheItemsCanHoldThem) {
    open();
    {
        GridMng::RefreshBatch batch(manager.get());
        grid->InsertRows(2, 4095);
        for (int n = 1; n <= 4095; ++n) {
            grid->AddNode(1 + n, 1);
            grid->setObjects(0, 1 + n, std::make_unique<GrpObject>(static_cast<int16_t>(n)));
        }
    }
    EXPECT_EQ(manager->freeGroupNumber(), -1);
    int rows = grid->RowCount();
    manager->executeAction(action("actNewItmGroup0"));
    EXPECT_EQ(grid->RowCount(), rows);
    EXPECT_EQ(recorded(), 0);
}

TEST_F(ItemsGridTest, RowsGoInAndOutOfGroupsWithTheirRecords) {
    addItem("a", 1, groupValue(1, 0, 1));
    addItem("b", 1, groupValue(1, 0, 1));
    open();                                            // G1 (2), a (3), b (4)
    manager->executeAction(action("actNewItmGroup0")); // G2 (5), empty
    bool handled = true;
    manager->anchorClick(5, 2, "add_in_group", handled);
    EXPECT_EQ(grid->GetNodeSpan(5), 2);
    EXPECT_EQ(grid->GetNodeLevel(6), 1);
    EXPECT_EQ(manager->groupAt(5)->count, 1);
    EXPECT_EQ(manager->itemAt(6)->group, manager->groupAt(5));
    auto* item = dynamic_cast<Item3dImpl*>(manager->itemAt(6)->item.get());
    EXPECT_EQ(GroupCode::number(item->group_value), 2); // the new member has its group bits at once
    EXPECT_FALSE(grid->HasComment(igcColor, 5));

    // The last member records the row above; the only member the group row.
    bool allow = true;
    manager->deleteRow(4, allow, true);
    EXPECT_FALSE(allow);
    auto* deleted = dynamic_cast<URActDelete*>(latest());
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->insertRow, 3);
    EXPECT_EQ(manager->groupAt(2)->count, 1);
    manager->deleteRow(5, allow, true); // now G2's only member
    deleted = dynamic_cast<URActDelete*>(latest());
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->insertRow, 4);
    EXPECT_EQ(manager->groupAt(4)->count, 0);
    EXPECT_NE(manager->groupAt(4)->alarmBits, 0u);
    form.undo.undo(2);
    EXPECT_EQ(manager->groupAt(2)->count, 2);
    EXPECT_EQ(grid->Cells(igcName, 4), "b");
    EXPECT_EQ(manager->groupAt(5)->count, 1);
}

TEST_F(ItemsGridTest, AMemberPutBackJoinsTheGroupThatIsThereNow) {
    addItem("a", 1, groupValue(1, 0, 1));
    Ptr<Item3dImpl> b = addItem("b", 1, groupValue(1, 0, 1));
    open(); // G1 (2), a (3), b (4)
    bool allow = true;
    manager->deleteRow(4, allow, true);
    manager->deleteRow(2, allow, true); // the group goes, and its object with it
    form.undo.undo(2);
    ASSERT_NE(manager->groupAt(2), nullptr);
    ASSERT_NE(manager->itemAt(4), nullptr);
    EXPECT_EQ(manager->itemAt(4)->item, b);
    EXPECT_EQ(manager->itemAt(4)->group, manager->groupAt(2));
    EXPECT_EQ(manager->groupAt(2)->count, 2);
    manager->storeToTask();
    EXPECT_EQ(GroupCode::number(b->group_value), 1);
}

TEST_F(ItemsGridTest, AGroupSummarySumsOneSetWithoutLoss) {
    otherTexts("hints")[textKey(9)].name = "%s|%d|%s|%s";
    addItem("a", 2, groupValue(1, 0, 2));
    addItem("b", 3, groupValue(1, 0, 3));
    open();
    EXPECT_EQ(grid->Cells(igcColor, 2), "5|2|" + FormatMetric(11, 5e9) + "|" + FormatMetric(16, 10));
    EXPECT_TRUE(grid->IsMergedCell(igcColor, 2));

    // Language formats that do not take the values give way to the built-in ones.
    otherTexts("hints")[textKey(9)].name = "%s %s %n";
    otherTexts("hints")[textKey(6)].name = "%s%s%s%s%s";
    form.undo.descriptions[11].format = "%d %s %s";
    manager->updateGroupSummary(2);
    EXPECT_EQ(grid->Cells(igcColor, 2).rfind("<i>items: 5, types: 2, volume: ", 0), 0u);
    EXPECT_NE(panel->CaptionText().find("<b>Items</b> (items: 5, types: 2"), std::string::npos);
    manager->executeAction(action("actNewItmGroup0"));
    EXPECT_EQ(latest()->description(), "Insert new group in " + FormatHint(4));
}

TEST_F(ItemsGridTest, ADeletedGroupComesBackWholeAndContracted) {
    addItem("plain", 1);
    open();
    manager->executeAction(action("actNewItmGroup1")); // an empty group at 2
    grid->setCells(igcName, 2, "Empty");
    grid->setCells(igcQuantity, 2, "4");
    bool allow = true;
    manager->deleteRow(2, allow, true);
    EXPECT_EQ(manager->groupAt(2), nullptr);
    std::string described = latest()->description();
    EXPECT_EQ(described, "Delete/Clear group in row 2");
    int actions = recorded();
    form.undo.undo(1);
    GrpObject* back = manager->groupAt(2);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->number, 1);
    EXPECT_EQ(back->kind, 1);
    EXPECT_EQ(grid->GetNodeSpan(2), 1);
    EXPECT_EQ(grid->Cells(igcName, 2), "Empty");
    EXPECT_EQ(grid->Cells(igcQuantity, 2), "4");
    EXPECT_EQ(grid->Cells(igcName, 3), "plain");
    EXPECT_EQ(recorded(), actions);

    // A contracted group with members: hidden rows go with it and it returns contracted.
    manager->anchorClick(2, 2, "add_in_group", allow);
    manager->anchorClick(2, 2, "add_in_group", allow);
    grid->ContractNode(2);
    manager->deleteRow(2, allow, true);
    EXPECT_EQ(grid->Cells(igcName, 2), "plain");
    // The language changes: the description stays as it was made.
    otherTexts("hints")[textKey(4)].name = "Waren";
    form.undo.descriptions[12].format = "Gruppe %d";
    EXPECT_EQ(latest()->description(), "Delete/Clear group in row 2");
    form.undo.undo(1);
    EXPECT_TRUE(grid->GetNodeState(2));
    EXPECT_EQ(manager->groupAt(2)->count, 2);
    EXPECT_TRUE(grid->IsHiddenRow(3));
    EXPECT_EQ(grid->Cells(igcName, 5), "plain");
}

TEST_F(ItemsGridTest, AClearedGroupReturnsItsRowsAndItems) {
    Ptr<Item3dImpl> type(new Item3dImpl("type", 10, 10, 10));
    type->group_value = groupValue(1, 0, 1);
    Ptr<ZEFA::KBX::Item3dElem> element(new ZEFA::KBX::Item3dElem(ZEFA::ptr_cast<ZEFA::KBX::IItemType>(type)));
    element->quantity_value = 1;
    task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(element));
    Ptr<Item3dImpl> second = addItem("second", 1, groupValue(1, 0, 1));
    Ptr<Item3dImpl> third = addItem("third", 1, groupValue(1, 0, 1));
    third->freezable_value = 1;
    third->order_value = 7; // an advanced, hidden column
    open();                 // G1 (2), element (3), second (4), third (5)
    bool handled = false;
    manager->anchorClick(2, 2, "clear_group", handled);
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(grid->GetNodeSpan(2), 1);
    form.undo.undo(1);
    ASSERT_EQ(dataRows(), 4);
    EXPECT_EQ(manager->groupAt(2)->count, 3);
    EXPECT_EQ(grid->Cells(igcName, 4), "second");
    EXPECT_EQ(grid->Cells(igcName, 5), "third");
    EXPECT_EQ(grid->Cells(igcOrder, 5), "7");
    EXPECT_TRUE(grid->GetCheckBoxState(igcFreeze, 5));
    EXPECT_EQ(grid->AttachedValue(igcFreeze, 5), 1);
    // The members' own items come back, the element with its item type.
    EXPECT_EQ(manager->itemAt(3)->item.get(), static_cast<ZEFA::KBX::IItem3d*>(element.get()));
    EXPECT_EQ(manager->itemAt(5)->item, third);
    EXPECT_EQ(manager->itemAt(4)->group, manager->groupAt(2));
    form.undo.redo(1);
    EXPECT_EQ(dataRows(), 1);
    EXPECT_NE(manager->groupAt(2), nullptr);
    form.undo.undo(1);
    EXPECT_EQ(manager->itemAt(5)->item, third);
    EXPECT_EQ(recorded(), 1);
}

// A group row holds no check box, whatever rebuilds it (the undo of a cleared table, its redo and undo
// again, a header switch, a reload), while the item rows keep theirs with their ticks.
TEST_F(ItemsGridTest, GroupRowsHoldNoCheckBoxWhateverBringsThemBack) {
    Ptr<Item3dImpl> box = addItem("Set:Box", 2, groupValue(1, 0, 1));
    box->freezable_value = 1;
    addItem("Carton", 40);
    open();                                            // Set (2), Box (3), Carton (4)
    manager->executeAction(action("actNewItmGroup0")); // an empty group at 4
    auto expectBoxes = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
            for (int col : {int(igcHFixed), int(igcLFixed), int(igcFreeze)})
                EXPECT_EQ(grid->HasCheckBox(col, r), manager->groupAt(r) == nullptr)
                    << "row " << r << ", column " << col;
        ASSERT_EQ(grid->Cells(igcName, 3), "Box");
        EXPECT_TRUE(grid->GetCheckBoxState(igcFreeze, 3));
        EXPECT_FALSE(grid->GetCheckBoxState(igcFreeze, 5));
    };
    expectBoxes("opened");
    manager->executeAction(action("actClearItems"));
    form.undo.undo(1);
    expectBoxes("the clear undone");
    form.undo.redo(1);
    form.undo.undo(1);
    expectBoxes("the clear redone and undone");
    ASSERT_TRUE(grid->HasCheckBox(igcHFixed, 1));
    for (bool on : {false, true}) {
        grid->SetCheckBoxState(igcHFixed, 1, on);
        manager->checkBoxToggled(igcHFixed, 1, on);
    }
    expectBoxes("a header switch off and on");
    const EmptyItemGroups kept = manager->emptyGroups();
    manager->storeToTask();
    manager->loadFromTask();
    manager->putBackEmptyGroups(kept);
    expectBoxes("reloaded");
}

TEST_F(ItemsGridTest, MovesJoinAndLeaveGroups) {
    addItem("a", 1, groupValue(1, 0, 1));
    addItem("b", 1, groupValue(1, 0, 1));
    addItem("c", 1, groupValue(2, 0, 1));
    addItem("p", 1);
    Ptr<Item3dImpl> tare = addItem("tare", 1);
    tare->kind_value = 2;
    open(); // G1 (2), a (3), b (4), G2 (5), c (6), p (7), tare (8)

    EXPECT_EQ(manager->rowMoved(7, true, 0), 7); // p joins group 2 in place
    EXPECT_EQ(manager->groupAt(5)->count, 2);
    EXPECT_EQ(manager->itemAt(7)->group, manager->groupAt(5));
    EXPECT_NE(grid->Cells(1, 7).find("idx:52"), std::string::npos);
    manager->rowMoved(7, false, 0); // and leaves it
    EXPECT_EQ(manager->groupAt(5)->count, 1);
    EXPECT_EQ(manager->itemAt(7)->group, nullptr);
    manager->storeToTask();
    EXPECT_EQ(dynamic_cast<Item3dImpl*>(manager->itemAt(7)->item.get())->group_value, 0u);

    // A tare stays out of groups.
    manager->rowMoved(8, true, 0); // swaps with p
    EXPECT_EQ(grid->Cells(igcName, 7), "tare");
    int before = recorded();
    manager->rowMoved(7, true, 0);
    EXPECT_EQ(manager->itemAt(7)->group, nullptr);
    EXPECT_EQ(recorded(), before);
    EXPECT_EQ(form.lockedMask, 0);

    // Group 1's last member into group 2 and back.
    manager->rowMoved(4, false, 0);
    EXPECT_EQ(manager->groupAt(2)->count, 1);
    ASSERT_NE(manager->groupAt(4), nullptr);
    EXPECT_EQ(manager->groupAt(4)->count, 2);
    EXPECT_EQ(grid->Cells(igcName, 5), "b");
    manager->rowMoved(5, true, 0);
    EXPECT_EQ(manager->groupAt(2)->count, 2);
    EXPECT_EQ(grid->Cells(igcName, 4), "b");
    EXPECT_EQ(manager->groupAt(5)->count, 1);

    // Below a contracted group: expanded, joined, recorded once; undone, it leaves again.
    manager->rowMoved(8, true, 0); // p back above the tare
    grid->ContractNode(5);
    manager->rowMoved(7, true, 0); // p, below the contracted group 2
    EXPECT_FALSE(grid->GetNodeState(5));
    EXPECT_EQ(manager->groupAt(5)->count, 2);
    EXPECT_EQ(recorded(), before + 4);
    form.undo.undo(1);
    EXPECT_EQ(manager->groupAt(5)->count, 1);
    EXPECT_EQ(manager->itemAt(7)->group, nullptr);
    EXPECT_EQ(form.lockedMask, 0);

    // The first member of group 2 below a contracted group 1: that one opens and takes it.
    grid->ContractNode(2);
    manager->rowMoved(6, true, 0);
    EXPECT_FALSE(grid->GetNodeState(2));
    EXPECT_EQ(manager->groupAt(2)->count, 3);
    EXPECT_EQ(grid->Cells(igcName, 5), "c");
    ASSERT_NE(manager->groupAt(6), nullptr);
    EXPECT_EQ(manager->groupAt(6)->count, 0);
    EXPECT_EQ(grid->GetNodeSpan(2), 4);
}

// A member's quantity cell holds its count per set: a row moving into, out of or between groups keeps its
// pieces (a plain 12 joining 3 sets shows 4), and one whose pieces do not part into the new group's sets
// stays where it was, with a note at its cell. A new member has one piece a set.
TEST_F(ItemsGridTest, AMovedRowKeepsItsPiecesInGroupsOfSeveralSets) {
    addItem("a", 6, groupValue(1, 0, 3));
    addItem("b", 4, groupValue(1, 0, 2));
    addItem("c", 3, groupValue(2, 0, 1));
    addItem("p", 12);
    addItem("q", 13);
    open(); // G1 of 2 sets (2), a (3), b (4), G2 of 3 sets (5), c (6), p (7), q (8)
    const auto quantities = [this] {
        std::vector<std::string> cells;
        for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
            cells.push_back(grid->Cells(igcQuantity, r));
        return cells;
    };
    const std::vector<std::string> start = quantities();
    ASSERT_EQ(start, (std::vector<std::string>{"2", "3", "2", "3", "1", "12", "13"}));
    const int64_t pieces = manager->totalQuantity();
    ASSERT_EQ(pieces, 6 + 4 + 3 + 12 + 13);
    type(igcName, 5, "Crates"); // G2's name as the note names it
    struct Move {
        int row;
        bool up;
        int at;               // where the moved row stands afterwards
        const char* quantity; // its cell then
        int group;            // its group row then, 0 for none
        bool refused;         // with a note, and nothing recorded
    };
    const Move moves[] = {
        {7, true, 7, "4", 5, false},   // p joins G2: 12 pieces, 4 a set
        {7, false, 7, "12", 0, false}, // and leaves it
        {8, true, 7, "13", 0, false},  // q swaps with p ...
        {7, true, 7, "13", 0, true},   // ... and its 13 pieces do not part into 3 sets
        {4, false, 4, "2", 2, true},   // b's 4 pieces do not part into G2's 3 sets either
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.row);
        const int recordedBefore = recorded();
        manager->rowMoved(move.row, move.up, 0);
        EXPECT_EQ(grid->Cells(igcQuantity, move.at), move.quantity);
        EXPECT_EQ(manager->groupRowOf(move.at), move.group);
        EXPECT_EQ(recorded(), recordedBefore + (move.refused ? 0 : 1));
        EXPECT_EQ(manager->totalQuantity(), pieces);
        EXPECT_EQ(testsupport::fieldNoteText(grid->viewport())
                          .find("pieces into the 3 sets of the group \"Crates\"") != std::string::npos,
                  move.refused);
        if (FieldNote* note = FieldNote::shownAt(grid->viewport()))
            note->hide();
    }
    // b with 3 a set (6 pieces) passes into G2 with 2 a set and comes back with its 3.
    type(igcQuantity, 4, "3");
    manager->rowMoved(4, false, 0);
    EXPECT_EQ(manager->groupRowOf(5), 4);
    EXPECT_EQ(grid->Cells(igcQuantity, 5), "2");
    manager->storeToTask();
    EXPECT_EQ(manager->itemAt(5)->item->quantity(), 6u);
    manager->rowMoved(5, true, 0);
    EXPECT_EQ(grid->Cells(igcQuantity, 4), "3");

    // Undone to the start, every move gives its pieces back.
    form.undo.undo(recorded());
    EXPECT_EQ(quantities(), start);
    EXPECT_EQ(manager->totalQuantity(), pieces);

    // A new member of G1 has one piece in each of its 2 sets, and its cell passes its check.
    bool handled = true;
    manager->anchorClick(2, 2, "add_in_group", handled);
    EXPECT_EQ(grid->Cells(igcQuantity, 3), "1");
    EXPECT_EQ(manager->itemAt(3)->alarmBits, 0u);
    manager->storeToTask();
    EXPECT_EQ(manager->itemAt(3)->item->quantity(), 2u);
    EXPECT_EQ(GroupCode::perSet(dynamic_cast<Item3dImpl*>(manager->itemAt(3)->item.get())->group_value), 1u);
}

// An item of a group is named "group:item" and parted at its first ":" ("Kit: A" with "shelf" came back
// as group "Kit" with " A:shelf"). The group's name cell refuses a ":" as other cells refuse a wrong
// value: marked, the row incorrect, the group keeping its name; a task's item whose group part holds a
// ":" already keeps its whole name through the grid.
TEST_F(ItemsGridTest, AGroupNameHoldingAColonIsRefusedInItsCell) {
    addItem("Kit:shelf", 2, groupValue(1, 0, 1));
    addItem("Old: B:door", 2, groupValue(2, 0, 1));
    open(); // Kit (2), shelf (3), Old (4), " B:door" (5)
    EXPECT_EQ(grid->Cells(igcName, 4), "Old");
    EXPECT_EQ(grid->Cells(igcName, 5), " B:door");
    EXPECT_TRUE(manager->isValid());

    type(igcName, 2, "Kit: A");
    EXPECT_EQ(
        grid->CellComment(igcName, 2),
        "Cant set value 'Kit: A' for this cell by reason:\na group's name cannot hold \":\", which ends it "
        "in the names of the group's items (\"group:item\")");
    EXPECT_EQ(manager->firstIncorrectRow(), 2);
    manager->storeToTask();
    EXPECT_EQ(task->items()->front()->name(), "Kit:shelf");
    EXPECT_EQ(task->items()->back()->name(), "Old: B:door");

    type(igcName, 2, "Kit A");
    EXPECT_EQ(grid->CellComment(igcName, 2), "");
    EXPECT_TRUE(manager->isValid());
    manager->storeToTask();
    EXPECT_EQ(task->items()->front()->name(), "Kit A:shelf");
}

TEST_F(ItemsGridTest, HeadersNumberGroupsMembersAndPlainRows) {
    addItem("a", 1, groupValue(1, 0, 1));
    addItem("b", 1, groupValue(2, 2, 1));
    addItem("c", 1, groupValue(2, 2, 1));
    addItem("p1", 1);
    Ptr<Item3dImpl> tare = addItem("p2", 1);
    tare->kind_value = 2;
    addItem("p3", 1);
    open(); // G1 (2), a (3), G2 (4), b (5), c (6), p1 (7), p2 (8), p3 (9)
    struct Expect {
        int row;
        const char* header;
    };
    const Expect rows[] = {{2, "<img src=\"idx:34\"/> <b>1</b>"},  {3, "<img src=\"idx:52\"/> <b>1</b>"},
                           {4, "<img src=\"idx:189\"/> <b>2</b>"}, {6, "<img src=\"idx:52\"/> <b>2</b>"},
                           {7, "<img src=\"idx:31\"/> <b>1</b>"},  {8, "<img src=\"idx:182\"/> <b>2</b>"},
                           {9, "<img src=\"idx:31\"/> <b>3</b>"}};
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(grid->Cells(1, e.row), e.header);
    }
    EXPECT_NE(grid->Cells(2, 2).find("clear_group"), std::string::npos);
    EXPECT_NE(grid->Cells(2, 7).find("\"up\""), std::string::npos);
    EXPECT_TRUE(grid->IsMergedCell(0, 10));
}

TEST_F(ItemsGridTest, TheCaptionCountsEverySetAndLeadsToAHiddenFault) {
    otherTexts("hints")[textKey(6)].name = "%s pieces, %d rows, %s, %s";
    addItem("a", 6, groupValue(1, 0, 2));
    addItem("b", 12, groupValue(1, 0, 4));
    open();
    EXPECT_EQ(grid->Cells(igcQuantity, 2), "3");
    EXPECT_EQ(manager->totalQuantity(), 18);
    EXPECT_NE(panel->CaptionText().find("18 pieces, 2 rows"), std::string::npos);

    // A faulty advanced cell of a member of a contracted group: the caption's link opens both.
    type(igcOrder, 4, "20000");
    grid->ContractNode(2);
    EXPECT_NE(panel->CaptionText().find("alarm"), std::string::npos);
    EXPECT_FALSE(manager->isAdvancedShown());
    manager->titleAnchorClick("alarm");
    EXPECT_FALSE(grid->GetNodeState(2));
    EXPECT_TRUE(manager->isAdvancedShown());
    EXPECT_EQ(grid->Selection().Left, igcOrder);
    EXPECT_EQ(grid->Selection().Top, 4);
}

// A row or a group deleted, the table filled again from a copy of the task (as an import's undo fills
// it) and the deletion undone: the items go back into the task where they stood, so the task and its
// file are as they were. They went in as rows added since, after the row above them.
TEST_F(ItemsGridTest, ADeletedRowBroughtBackAfterARefillStandsInTheTaskWhereItStood) {
    addItem("G1:a", 1, groupValue(1, 1, 1));
    addItem("p", 1);
    addItem("G1:b", 1, groupValue(1, 1, 1));
    open(); // G1 (2), a (3), b (4), p (5)
    const auto names = [&] {
        manager->storeToTask();
        std::vector<std::string> listed;
        for (const Ptr<ZEFA::KBX::IItem>& item : *task->items())
            listed.push_back(item->name());
        return listed;
    };
    const std::vector<std::string> start = names();
    ASSERT_EQ(start, (std::vector<std::string>{"G1:a", "p", "G1:b"}));
    for (const int row : {5, 2}) {
        SCOPED_TRACE(row);
        grid->setSelectionRect({igcName, row, igcName, row});
        manager->executeAction(action("actDelItem"));
        manager->storeToTask();
        std::vector<Ptr<ZEFA::KBX::IItem>> copies;
        for (const Ptr<ZEFA::KBX::IItem>& item : *task->items())
            copies.push_back(ZEFA::deepCopy(item));
        task->items()->clear();
        for (const Ptr<ZEFA::KBX::IItem>& copy : copies)
            task->items()->push_back(copy);
        manager->loadFromTask();
        form.undo.undo(1);
        EXPECT_EQ(names(), start);
        // Redone and undone again, the same.
        form.undo.redo(1);
        form.undo.undo(1);
        EXPECT_EQ(names(), start);
    }
}

// A task whose groups' members alternate with each other and with a plain item keeps its own order when
// the table stores it back (before, it took the table's, group by group, and was saved so); a row added
// goes after the row above it; while a row stands moved, the rows' order is the task's (undone, the task's
// own again), and a member of a group without a name keeps its own name (before, it became ":d").
TEST_F(ItemsGridTest, TheTaskKeepsItsOrderUntilARowIsMoved) {
    addItem("G1:a", 1, groupValue(1, 1, 1));
    addItem("p", 1);
    addItem("G2:c", 1, groupValue(2, 1, 1));
    addItem("G1:b", 1, groupValue(1, 1, 1));
    addItem("d", 1, groupValue(3, 1, 1));
    open(); // G1 (2), a (3), b (4), G2 (5), c (6), G3 (7), d (8), p (9)
    const auto names = [&] {
        std::vector<std::string> listed;
        for (const Ptr<ZEFA::KBX::IItem>& item : *task->items())
            listed.push_back(item->name());
        return listed;
    };
    ASSERT_EQ(grid->Cells(igcName, 4), "b");
    manager->storeToTask();
    EXPECT_EQ(names(), (std::vector<std::string>{"G1:a", "p", "G2:c", "G1:b", "d"}));

    grid->setSelectionRect({igcName, 9, igcName, 9});
    manager->executeAction(action("actNewItem")); // a plain row above p, below group 3
    const std::string added = grid->Cells(igcName, 9);
    ASSERT_EQ(grid->Cells(igcName, 10), "p");
    manager->storeToTask();
    EXPECT_EQ(names(), (std::vector<std::string>{"G1:a", added, "p", "G2:c", "G1:b", "d"}));
    // Filled again from the task (an import's undo does so), the table shows it where it stood. It went
    // after d, the row above it, so below p, and the later steps met other rows than theirs.
    manager->loadFromTask();
    EXPECT_EQ(grid->Cells(igcName, 9), added);
    EXPECT_EQ(grid->Cells(igcName, 10), "p");
    manager->storeToTask();
    EXPECT_EQ(names(), (std::vector<std::string>{"G1:a", added, "p", "G2:c", "G1:b", "d"}));

    // Moved, the rows give the order; the member of the group without a name keeps its own.
    manager->rowMoved(4, true, 0); // b above a
    ASSERT_EQ(grid->Cells(igcName, 3), "b");
    manager->storeToTask();
    EXPECT_EQ(names(), (std::vector<std::string>{"G1:b", "G1:a", "G2:c", "d", added, "p"}));
    // The move undone, the task's order is back; redone, the rows' again.
    form.undo.undo(1);
    ASSERT_EQ(grid->Cells(igcName, 3), "a");
    manager->storeToTask();
    EXPECT_EQ(names(), (std::vector<std::string>{"G1:a", added, "p", "G2:c", "G1:b", "d"}));
    form.undo.redo(1);
    manager->storeToTask();
    EXPECT_EQ(names(), (std::vector<std::string>{"G1:b", "G1:a", "G2:c", "d", added, "p"}));
}

} // namespace
} // namespace itemsgrid
