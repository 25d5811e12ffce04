// The items grid manager: typing new items, the columns a row's kind allows, the switches, loading and
// storing items and groups, and the mended faults of storing, checking and languages.
#include "ItemsGridFixture.h"

#include "engine/model/items/TypedItem.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/TextContainer.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace itemsgrid {
namespace {

using ZEFA::KBX::GroupCode;

TEST_F(ItemsGridTest, TypingIntoTheNewEntryRowMakesOneItem) {
    open();
    type(igcName, 2, "Crate");
    EXPECT_EQ(dataRows(), 1);
    ASSERT_NE(manager->itemAt(2), nullptr);
    EXPECT_EQ(grid->Cells(igcName, 2), "Crate");
    EXPECT_EQ(grid->Cells(igcLength, 2), "1000"); // the new item's own values
    EXPECT_EQ(manager->itemAt(3), nullptr);
    EXPECT_TRUE(grid->HasCheckBox(igcFreeze, 3)); // the fresh new-entry row
    EXPECT_EQ(form.modified, 4);                  // the task counts as changed at once
    // The new row, then the typed name as an edit of it: a redo of the row brings the name back.
    ASSERT_EQ(recorded(), 2);
    EXPECT_EQ(form.undo.actions().front()->kind(), 5);
    EXPECT_EQ(latest()->description(), "Edit Items.Name \"item01\"->\"Crate\"");
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(igcName, 2), "item01");
    form.undo.undo(1);
    EXPECT_EQ(dataRows(), 0);
    form.undo.redo(2);
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(grid->Cells(igcName, 2), "Crate");

    // The untouched colour and an empty cell make nothing.
    type(igcColor, 3, "#FFFFFF");
    type(igcMass, 3, "");
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(recorded(), 2);

    // A faulty typed value is flagged at once.
    type(igcLength, 3, "abc");
    EXPECT_EQ(dataRows(), 2);
    EXPECT_NE(manager->itemAt(3)->alarmBits & (1u << igcLength), 0u);
    EXPECT_FALSE(manager->isValid());
    EXPECT_NE(grid->Cells(1, 3).find("alarm"), std::string::npos);
}

// A redone insert is the row it made: the new item's name and colour come from running counters, and a
// row made anew would take the next ones.
TEST_F(ItemsGridTest, AnInsertRedoneGivesBackTheRowItMade) {
    addItem("Carton A", 40);
    open();
    grid->setSelectionRect({igcName, 2, igcName, 2});
    manager->executeAction(action("actNewItem"));
    const std::vector<std::string> made = {grid->Cells(igcName, 2), grid->Cells(igcColor, 2)};
    const ItmObject* object = manager->itemAt(2);
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(igcName, 2), "Carton A");
    form.undo.redo(1);
    EXPECT_EQ((std::vector<std::string>{grid->Cells(igcName, 2), grid->Cells(igcColor, 2)}), made);
    EXPECT_EQ(manager->itemAt(2), object);
    EXPECT_EQ(grid->Cells(igcName, 3), "Carton A");
}

TEST_F(ItemsGridTest, AKindDecidesWhichColumnsARowEdits) {
    addItem("a", 1);
    Ptr<Item3dImpl> type(new Item3dImpl("t", 10, 10, 10));
    Ptr<ZEFA::KBX::Item3dElem> element(new ZEFA::KBX::Item3dElem(ZEFA::ptr_cast<ZEFA::KBX::IItemType>(type)));
    task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(element));
    addItem("m", 2, groupValue(1, 0, 2));
    open(); // group 1 (row 2), its member (3), "a" (4), the element (5)
    manager->setAdvancedShown(true);
    this->type(igcKind, 4, ItemKindText(3, false));
    const std::set<int> bulkOff = {8, 9, 13, 14, 15, 16, 17, 18, 19, 21};
    for (int col = 3; col < 22; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(manager->isColumnEnabled(col, 4), !bulkOff.count(col));
        EXPECT_EQ(manager->isColumnEnabled(col, 5), col <= 5);
    }
    EXPECT_FALSE(grid->HasCheckBox(igcHFixed, 4));
    EXPECT_FALSE(grid->HasCheckBox(igcLFixed, 4));
    EXPECT_TRUE(grid->HasCheckBox(igcFreeze, 4));
    TEditorType editor = edNormal;
    manager->beginCellEdit(igcLength, 5, editor);
    EXPECT_EQ(editor, edNone);

    // A member is offered no tare; a plain row every kind.
    manager->beginCellEdit(igcKind, 3, editor);
    EXPECT_EQ(editor, edComboList);
    EXPECT_EQ(grid->ComboItems().size(), 3u);
    manager->beginCellEdit(igcKind, 4, editor);
    EXPECT_EQ(grid->ComboItems().size(), 4u);
    ASSERT_TRUE(grid->OnComboListChange);
    grid->OnComboListChange();
    EXPECT_EQ(form.comboDropUps, 1);
    // The colour cell edits through the main window's colour selector.
    manager->beginCellEdit(igcColor, 4, editor);
    EXPECT_EQ(editor, edCustom);
    EXPECT_EQ(grid->EditLink, &form.colorLink);
    EXPECT_EQ(form.colorSelector.SelectedColor(), 0x00AAFFu);
    manager->beginCellEdit(igcPrice, 4, editor);
    EXPECT_EQ(editor, edFloat);
}

// A universal item holds nothing of its own but its quantity: the type's values show greyed and take
// no editor, so nothing is typed there that the item would drop.
TEST_F(ItemsGridTest, AUniversalItemTakesOnlyItsQuantity) {
    Ptr<Item3dImpl> type(new Item3dImpl("drum", 500, 500, 900));
    type->mass_value = 30;
    Ptr<ZEFA::KBX::Item3dUniv> universal(
        new ZEFA::KBX::Item3dUniv(ZEFA::ptr_cast<ZEFA::KBX::IItemType>(type)));
    universal->quantity_value = 4;
    task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(universal));
    open();
    manager->setAdvancedShown(true);
    EXPECT_EQ(grid->Cells(igcMass, 2), "30");
    for (int col = igcName; col <= igcBottom; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(manager->isColumnEnabled(col, 2), col == igcQuantity);
        TEditorType editor = edNormal;
        manager->beginCellEdit(col, 2, editor);
        EXPECT_EQ(editor == edNone, col != igcQuantity);
    }
    this->type(igcQuantity, 2, "9");
    manager->storeToTask();
    EXPECT_EQ(universal->quantity(), 9u);
}

TEST_F(ItemsGridTest, ASwitchGreysItsColumnsAndReachesTheAlgorithm) {
    addItem("a", 1);
    open();
    grid->SetCheckBoxState(igcHFixed, 1, false);
    manager->checkBoxToggled(igcHFixed, 1, false);
    EXPECT_FALSE(manager->isColumnEnabled(igcHFixed, 2));
    EXPECT_FALSE(manager->isColumnEnabled(igcLFixed, 2));
    EXPECT_FALSE(grid->HasCheckBox(igcHFixed, 2));
    TGridBrush brush;
    TGridFont font;
    manager->cellColors(igcLFixed, 2, 0, brush, font);
    EXPECT_EQ(brush.Color, 0xDDDDDDu);
    manager->storeToTask();
    EXPECT_FALSE(task->alg->getParam(21, nullptr));
    EXPECT_TRUE(task->alg->getParam(20, nullptr));
}

TEST_F(ItemsGridTest, GroupsLoadAndStoreTheirSetsNamesAndMembers) {
    Ptr<Item3dImpl> box = addItem("Pal:Box", 10, groupValue(1, 0, 5));
    Ptr<Item3dImpl> can = addItem("Can", 6, groupValue(1, 0, 3));
    // Members giving different numbers of sets: the smallest decides, over all members.
    Ptr<Item3dImpl> big = addItem("big", 12, groupValue(2, 1, 2));
    Ptr<Item3dImpl> small = addItem("small", 6, groupValue(2, 1, 3));
    Ptr<Item3dImpl> plain = addItem("plain", 4);
    open();
    ASSERT_NE(manager->groupAt(2), nullptr);
    EXPECT_EQ(manager->groupAt(2)->name, "Pal");
    EXPECT_EQ(grid->Cells(igcName, 2), "Pal");
    EXPECT_EQ(grid->Cells(igcQuantity, 2), "2");
    EXPECT_EQ(grid->Cells(igcName, 3), "Box");
    EXPECT_EQ(grid->Cells(igcQuantity, 3), "5");
    EXPECT_EQ(grid->Cells(igcQuantity, 4), "3");
    EXPECT_EQ(grid->GetNodeSpan(2), 3);
    EXPECT_EQ(grid->GetNodeLevel(3), 1);
    EXPECT_EQ(grid->Cells(igcQuantity, 5), "2"); // group 2
    EXPECT_EQ(grid->Cells(igcQuantity, 6), "6");
    EXPECT_EQ(grid->Cells(igcQuantity, 7), "3");
    EXPECT_EQ(manager->cellText(3, igcQuantity), "10");
    EXPECT_EQ(manager->cellText(3, 25), "5");
    EXPECT_EQ(manager->cellText(3, 22), "1");
    EXPECT_EQ(manager->cellText(3, 23), "Pal");

    grid->setCells(igcName, 3, "Crate");
    manager->storeToTask();
    EXPECT_EQ(task->items()->size(), 5u);
    EXPECT_EQ(box->name(), "Pal:Crate");
    EXPECT_EQ(box->quantity(), 10u);
    EXPECT_EQ(can->quantity(), 6u);
    EXPECT_EQ(big->quantity(), 12u);
    EXPECT_EQ(small->quantity(), 6u);
    EXPECT_EQ(big->group_value, groupValue(2, 1, 6));
    EXPECT_EQ(plain->group_value, 0u);
    EXPECT_EQ(task->items()->back(), plain);
}

// A rest of a group or a pack's part of it need not be whole sets: its pieces load and store unchanged,
// in as many sets as divide every member's pieces.
TEST_F(ItemsGridTest, AGroupOfPartSetsLoadsAndStoresEveryPiece) {
    struct Member {
        uint32_t quantity, perSet;
    };
    struct Case {
        const char* what;
        uint32_t kind;
        std::vector<Member> members;
        uint32_t sets;
        std::vector<uint32_t> shownPerSet;
    };
    const std::vector<Case> cases = {
        {"whole sets", 0, {{2, 1}, {4, 2}, {8, 4}}, 2, {1, 2, 4}},
        {"a member below its count per set", 2, {{4, 10}, {0, 6}}, 4, {1, 0}},
        {"sets that leave a member's piece over", 0, {{3, 1}, {4, 2}}, 1, {3, 4}},
        {"fewer sets than a member would give", 1, {{6, 1}, {8, 2}}, 2, {3, 4}},
        {"nothing left", 0, {{0, 1}, {0, 2}}, 0, {1, 2}},
    };
    std::vector<std::vector<Ptr<Item3dImpl>>> items;
    for (size_t c = 0; c < cases.size(); ++c) {
        items.emplace_back();
        for (size_t m = 0; m < cases[c].members.size(); ++m) {
            const Member& member = cases[c].members[m];
            items.back().push_back(
                addItem("g" + std::to_string(c) + ":m" + std::to_string(m), member.quantity,
                        groupValue(static_cast<uint32_t>(c + 1), cases[c].kind, member.perSet)));
        }
    }
    open();
    int row = grid->FixedRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(manager->groupAt(row), nullptr);
        EXPECT_EQ(manager->groupAt(row)->quantity, c.sets);
        for (size_t m = 0; m < c.members.size(); ++m)
            EXPECT_EQ(grid->Cells(igcQuantity, row + 1 + static_cast<int>(m)),
                      std::to_string(c.shownPerSet[m]));
        row += 1 + static_cast<int>(c.members.size());
    }
    manager->storeToTask();
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].what);
        for (size_t m = 0; m < cases[c].members.size(); ++m)
            EXPECT_EQ(items[c][m]->quantity(), cases[c].members[m].quantity);
    }
}

TEST_F(ItemsGridTest, CellsShowStoredValuesAndKeepWhatTheyHold) {
    Ptr<Item3dImpl> roll = addItem("roll", 1, 0, 800, 500, 300);
    roll->kind_value = 1; // takes its width from its length
    roll->price_value = 12.5;
    roll->order_value = ZEFA::KBX::noOrder;
    roll->only4bottom_value = 2;
    open();
    EXPECT_EQ(grid->Cells(igcWidth, 2), "800"); // the diameter it is packed with
    EXPECT_EQ(grid->Cells(igcPrice, 2), "12.5");
    EXPECT_EQ(grid->Cells(igcOrder, 2), "");
    EXPECT_EQ(grid->Cells(igcColor, 2), "#FFAA00");
    EXPECT_EQ(grid->CellComment(igcLength, 0), "Length of item in millimeters.");
    manager->storeToTask();
    EXPECT_DOUBLE_EQ(roll->price_value, 12.5); // not cut to 12 by a save
    EXPECT_EQ(roll->order_value, ZEFA::KBX::noOrder);
    EXPECT_EQ(roll->size_value[1], 500u); // its own, which its greyed cell does not show

    // After a language switch the list cells speak the new language and still store their codes.
    otherTexts("items")[textKey(1)].name = "Rolle";
    otherTexts("only4bottom")[textKey(2)].name = "Stapel";
    TextContainer section;
    manager->applyTexts(section);
    EXPECT_EQ(grid->Cells(igcKind, 2), "Rolle");
    EXPECT_EQ(grid->Cells(igcBottom, 2), "Stapel");
    otherTexts("items")[textKey(1)].name = "Walze"; // a second switch the cells have not seen
    manager->storeToTask();
    EXPECT_EQ(roll->kind(), 1);
    EXPECT_EQ(roll->only4bottom_value, 2u);
}

TEST_F(ItemsGridTest, FaultyLoadedValuesShowAsAlarmsAndCountsSaturate) {
    Ptr<Item3dImpl> flat = addItem("flat", 1, 0, 0, 10, 10);
    Ptr<Item3dImpl> member = addItem("m", 1, groupValue(1, 0, 1));
    open(); // group (2), member (3), flat (4)
    EXPECT_NE(manager->itemAt(4)->alarmBits & (1u << igcLength), 0u);
    EXPECT_EQ(grid->CellComment(igcLength, 4), "Min length of item is 1.");
    EXPECT_EQ(flat->size_value[0], 0u);
    EXPECT_FALSE(manager->isValid());

    // A per-set count past 16 bits, and sets times count past 32 bits: flagged, stored saturated.
    type(igcQuantity, 3, "70000");
    EXPECT_NE(manager->itemAt(3)->alarmBits & (1u << igcQuantity), 0u);
    manager->storeToTask();
    EXPECT_EQ(GroupCode::perSet(member->group_value), 65535u);
    type(igcQuantity, 2, "100000");
    type(igcQuantity, 3, "50000");
    EXPECT_EQ(grid->CellComment(igcQuantity, 3), "Max quantity of items in group is 42949.");
    manager->storeToTask();
    EXPECT_EQ(member->quantity(), 4294967295u);
}

// The caption sums the pieces without a 32-bit bound: 2,200 rows of 1,000,000 are 2,200,000,000.
TEST_F(ItemsGridTest, TheCaptionsCountOfPiecesIsNeverCutShort) {
    for (int i = 0; i < 2200; ++i)
        addItem("box", 1000000);
    open();
    EXPECT_NE(panel->CaptionText().find("(items: 2200000000, types: 2200,"), std::string::npos)
        << panel->CaptionText();
    EXPECT_EQ(manager->totalQuantity(), 2200000000);
}

// The volumes count the sides the engine packs: a bulk row is a cube of its length, a cylinder as wide
// as its diameter whatever its width cell keeps. 3 x 0.5^3 + 0.4 x 0.4 x 1 = 0.535 m3.
TEST_F(ItemsGridTest, TheVolumesCountWhatIsPacked) {
    addItem("sand", 2, 0, 500, 350, 150)->setKind(ZEFA::KBX::kindBulk);
    addItem("roll", 1, 0, 400, 300, 1000)->setKind(ZEFA::KBX::kindCylinder);
    addItem("m", 1, groupValue(1, 0, 1), 500, 350, 150)->setKind(ZEFA::KBX::kindBulk);
    open(); // the group (2) and its member (3), sand (4), roll (5)
    EXPECT_NE(panel->CaptionText().find("volume: 535000 cm^3"), std::string::npos) << panel->CaptionText();
    EXPECT_NE(grid->Cells(igcColor, 2).find("125000 cm^3"), std::string::npos) << grid->Cells(igcColor, 2);
}

TEST_F(ItemsGridTest, ClearingMarksTheTaskChanged) {
    addItem("m", 2, groupValue(1, 0, 1));
    addItem("p", 2);
    open();
    form.modified = 0;
    bool handled = true;
    manager->anchorClick(2, 2, "clear_group", handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(form.modified, 4);
    EXPECT_EQ(manager->groupAt(2)->count, 0);
    form.modified = 0;
    manager->executeAction(action("actClearItems"));
    EXPECT_EQ(form.modified, 4);
    EXPECT_EQ(dataRows(), 0);
}

TEST_F(ItemsGridTest, AClearedTableComesBackWithItsGroupRowsMerged) {
    addItem("Set:Box", 2, groupValue(1, 0, 1));
    addItem("p", 2);
    open();
    ASSERT_TRUE(grid->IsMergedCell(igcColor, 2));
    manager->executeAction(action("actClearItems"));
    form.undo.undo(1);
    EXPECT_TRUE(grid->IsMergedCell(igcColor, 2));
    EXPECT_FALSE(grid->IsMergedCell(igcColor, 3));
}

TEST_F(ItemsGridTest, AnEditThroughTheEditorIsCheckedUndoneAndRedone) {
    addItem("a", 1);
    open();
    grid->OnGetEditorType = [this](int col, int row, TEditorType& editor) {
        manager->beginCellEdit(col, row, editor);
    };
    auto edit = [&](const char* text) {
        QModelIndex index = grid->model()->index(2, igcLength);
        QStyleOptionViewItem option;
        std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(grid->viewport(), option, index));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        EXPECT_NE(line->validator(), nullptr); // positive numbers only
        line->setText(QString::fromLatin1(text));
        grid->itemDelegate()->setModelData(line, grid->model(), index);
        manager->endCellEdit(igcLength, 2);
    };
    edit("1200");
    edit("0");
    EXPECT_EQ(grid->CellComment(igcLength, 2), "Min length of item is 1.");
    auto shown = [&] { return grid->model()->data(grid->model()->index(2, igcLength)).toString(); };
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(igcLength, 2), "1200");
    EXPECT_FALSE(grid->HasComment(igcLength, 2));
    EXPECT_EQ(shown(), "1200");
    EXPECT_TRUE(manager->isValid());
    form.undo.redo(1);
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(grid->CellComment(igcLength, 2), "Min length of item is 1.");
    EXPECT_NE(grid->Cells(1, 2).find("alarm"), std::string::npos);
}

TEST_F(ItemsGridTest, UndoAndRedoTakeAGroupsSetsAndSwitchesAsAHandEditDoes) {
    addItem("a", 6, groupValue(1, 0, 2));
    addItem("b", 12, groupValue(1, 0, 4));
    addItem("plain", 1);
    open();
    ASSERT_EQ(grid->Cells(igcQuantity, 2), "3");
    type(igcQuantity, 2, "5");
    EXPECT_EQ(manager->groupAt(2)->quantity, 5u);
    form.undo.undo(1);
    EXPECT_EQ(manager->groupAt(2)->quantity, 3u);
    EXPECT_EQ(manager->totalQuantity(), 19);
    form.undo.redo(1);
    EXPECT_EQ(manager->groupAt(2)->quantity, 5u);

    // A switch undone greys its column again in every row and is told to the other tables.
    grid->SetCheckBoxState(igcBottom, 1, false);
    manager->checkBoxToggled(igcBottom, 1, false);
    EXPECT_FALSE(manager->isColumnEnabled(igcBottom, 5));
    form.notices.clear();
    form.undo.undo(1);
    EXPECT_TRUE(manager->isColumnEnabled(igcBottom, 5));
    EXPECT_EQ(form.notices, (std::vector<std::pair<int32_t, int32_t>>{{20, 1}}));
    grid->SetCheckBoxState(igcHFixed, 1, false);
    manager->checkBoxToggled(igcHFixed, 1, false);
    EXPECT_FALSE(grid->HasCheckBox(igcHFixed, 5));
    form.undo.undo(1);
    EXPECT_TRUE(grid->HasCheckBox(igcHFixed, 5));
}

} // namespace
} // namespace itemsgrid

namespace itemsgrid {
namespace {

TEST_F(ItemsGridTest, ExchangedTablesCarryCodesAndImportAsPlainRows) {
    open();
    std::vector<GridMng::ImportedRow> rows = {
        {{igcName, "Drum"},
         {igcQuantity, "3"},
         {igcKind, "1"},
         {igcLength, "900"},
         {igcBottom, "2"},
         {igcFreeze, "1"}},
        {{igcName, "Box"}, {igcLength, "0"}},
    };
    manager->importRows(rows);
    ASSERT_EQ(dataRows(), 2);
    EXPECT_EQ(grid->Cells(igcKind, 2), ItemKindText(1, false));
    EXPECT_EQ(grid->Cells(igcBottom, 2), Only4BottomText(2));
    EXPECT_TRUE(grid->GetCheckBoxState(igcFreeze, 2));
    EXPECT_EQ(manager->itemAt(2)->group, nullptr);
    EXPECT_EQ(
        grid->Cells(igcColor, 3), "#" + [] {
            char text[8];
            std::snprintf(text, sizeof text, "%06X", ZEFA::KBX::defaultItemColor(1));
            return std::string(text);
        }());
    EXPECT_NE(manager->itemAt(3)->alarmBits & (1u << igcLength), 0u); // shown as faulty, not changed
    ASSERT_EQ(task->items()->size(), 2u);
    auto* drum = dynamic_cast<Item3dImpl*>(task->items()->front().get());
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->name(), "Drum");
    EXPECT_EQ(drum->kind(), 1);
    EXPECT_EQ(drum->only4bottom_value, 2u);
    EXPECT_EQ(drum->freezable_value, 1);
    EXPECT_EQ(manager->cellText(2, igcKind), "1");
    EXPECT_EQ(manager->cellText(2, igcBottom), "2");
    EXPECT_EQ(manager->cellText(2, igcFreeze), "1");
    int firstRow = 0, endRow = 0, firstCol = 0, endCol = 0, basic = 0;
    EXPECT_TRUE(manager->exchangeRange(firstRow, endRow, firstCol, endCol, basic));
    EXPECT_EQ(endCol, 27); // the group columns after the grid's own
}

TEST_F(ItemsGridTest, ClonesKeysAndSwitchesOfOtherGrids) {
    addItem("a", 1, groupValue(1, 0, 1));
    addItem("b", 2, groupValue(1, 0, 1));
    open(); // G1 (2), a (3), b (4)
    grid->setSelectionRect(TGridRect{igcName, 4, igcName, 4});
    manager->executeAction(action("actCloneItem"));
    EXPECT_EQ(manager->groupAt(2)->count, 3);
    EXPECT_EQ(grid->Cells(igcName, 4), "b (1)");
    EXPECT_EQ(grid->Cells(igcName, 5), "b");
    EXPECT_EQ(manager->itemAt(4)->group, manager->groupAt(2));
    EXPECT_NE(manager->itemAt(4)->item, manager->itemAt(5)->item);
    EXPECT_EQ(manager->itemAt(4)->item->color(), manager->itemAt(5)->item->color()); // taken at once
    EXPECT_EQ(latest()->kind(), 8);
    grid->setSelectionRect(TGridRect{igcName, 2, igcName, 2});
    int before = recorded();
    manager->executeAction(action("actCloneItem")); // a group row is not cloned
    EXPECT_EQ(recorded(), before);

    // Shift with the arrows: a move, the advanced columns, a group closed.
    grid->setSelectionRect(TGridRect{igcName, 5, igcName, 5});
    int key = Qt::Key_Up;
    manager->keyDown(key, Qt::ShiftModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(grid->Cells(igcName, 4), "b");
    key = Qt::Key_Right;
    manager->keyDown(key, Qt::ShiftModifier);
    EXPECT_TRUE(manager->isAdvancedShown());
    grid->setSelectionRect(TGridRect{igcName, 2, igcName, 2});
    key = Qt::Key_Left;
    manager->keyDown(key, Qt::ShiftModifier);
    EXPECT_TRUE(grid->GetNodeState(2));
    key = Qt::Key_Up;
    manager->keyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, Qt::Key_Up);

    // Another grid announces a switch by its parameter.
    manager->settingChanged(21, 0, false);
    EXPECT_FALSE(grid->GetCheckBoxState(igcHFixed, 1));
    manager->settingChanged(99, 0, false);
    EXPECT_TRUE(grid->GetCheckBoxState(igcOrder, 1));
}

} // namespace
} // namespace itemsgrid
