// Typing a task into the real main window's tables with real keys: a row typed into the new-entry row
// with Tab between the cells holds every typed value, and Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z take edits
// back and apply them again, also from an editor still open; an undone wrong entry leaves its row valid,
// so the task saves, and letters windows-1251 lacks are refused as they are typed or pasted, the keys
// after one staying in the field, as is a paste longer than a file holds. An axle position takes its
// minus sign, and -1 where an empty cell means no limit is no limit. Home and End land on cells that take
// typing, and Space toggles a check box as a click does. A speed chosen, undone or redone marks the task. A
// number an algorithm setting cannot take is noted at its cell and holds Save back, also through another
// table's import. A colour picked in an item's Color cell is the item's colour. Yes on closing saves a
// number still in its editor.
#include "support/ResultFixtures.h"
#include "support/TempDir.h"
#include "support/ui/FieldNotes.h"
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/main/MainFormFixture.h"
#include "ui/main/MessageCapture.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PalletVehicle.h"

#include "ui/examp_form/TExampForm.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/EditLinks.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iterator>

namespace mainform {
namespace {

using testsupport::key;
using testsupport::type;

class MainFormEditingTest : public MainFormTest {
protected:
    TMainForm& shown() { return shownActive(make()); }
    static void expand(TMainForm& f, TAdvPanel* panel) { expandTable(f, panel); }
    // A lorry of the given length (2,400 mm wide and high) with its axles, shown as the vehicles
    // table's one row.
    static void showLorry(TMainForm& f, int32_t length, int32_t frontAxle, int32_t backAxle) {
        ZEFA::Ptr<ZEFA::KBX::IVehicle> lorry = f.objective->newVehicle(1, "truck", nullptr);
        lorry->setSize(0, length);
        lorry->setSize(1, 2400);
        lorry->setSize(2, 2400);
        lorry->setQuantity(1);
        auto* axles = dynamic_cast<ZEFA::KBX::IVehAxles*>(lorry.get());
        ASSERT_NE(axles, nullptr);
        axles->setFrontAxlePos(frontAxle);
        axles->setBackAxlePos(backAxle);
        f.objective->vehicles()->push_back(lorry);
        f.LoadGrids();
        expand(f, f.pnlTaskVeh);
    }
    static void clickCell(TAdvStringGrid* grid, int col, int row) { testsupport::clickCell(*grid, col, row); }
    // Clicks the cell, types the text and ends the edit with Return.
    static void typeIn(TAdvStringGrid* grid, int col, int row, const char* text) {
        clickCell(grid, col, row);
        type(text);
        key(Qt::Key_Return);
    }
    // A check box's or a radio button's click: both are drawn at the left of the cell.
    static void clickCheckBox(TAdvStringGrid* grid, int col, int row) {
        testsupport::clickCheckBox(*grid, col, row);
    }
    // The steps the undo list holds up to its position.
    static size_t steps(TMainForm& f) {
        const URManager& undo = f.undoManager();
        return static_cast<size_t>(std::distance(undo.actions().begin(), undo.position()));
    }
    // A speed preset's row whose radio is not the chosen one.
    static int speedRowOtherThanShown(const TAdvStringGrid& grid) {
        return grid.GetRadioButtonState(2, afSlow) ? afNorm : afSlow;
    }
    // "Box" typed into the name's cell, then `paste` given to its editor: refused whole with the note,
    // the typed name stays and " 2" typed after it lands in the cell.
    static void expectNameKeptAfter(TAdvStringGrid* grid, int col, int row,
                                    const std::function<void(QLineEdit&)>& paste, const std::string& note) {
        clickCell(grid, col, row);
        testsupport::typeTextKeyByKey("Box");
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        paste(*editor);
        QApplication::processEvents();
        EXPECT_EQ(editor->text().toStdString(), "Box");
        EXPECT_EQ(testsupport::fieldNoteText(editor), note);
        testsupport::typeTextKeyByKey(" 2");
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cells(col, row), "Box 2");
    }
    // Types letters a key of the keyboard layout gives, beyond ASCII too, into the focused widget.
    static void typeLetters(const char* utf8) {
        for (QChar letter : QString::fromUtf8(utf8))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::NoModifier);
    }
};

TEST_F(MainFormEditingTest, AnItemTypedWithTabHoldsEveryValueAndCtrlZTakesTheLastBack) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    const int row = grid->RowCount() - 1;
    clickCell(grid, igcName, row);
    type("crate");
    key(Qt::Key_Tab);
    type("7");
    key(Qt::Key_Tab); // the colour, kept
    key(Qt::Key_Tab); // the kind, kept
    key(Qt::Key_Tab);
    type("1200");
    key(Qt::Key_Tab);
    type("800");
    key(Qt::Key_Tab);
    type("600");
    key(Qt::Key_Tab);
    type("25");
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->Editing());
    ASSERT_EQ(grid->RowCount(), row + 2) << "one item made, a new entry row below it";

    f.StoreGrids();
    auto* object = dynamic_cast<ItmObject*>(grid->Objects(0, row));
    ASSERT_TRUE(object && object->item);
    const auto& item = object->item;
    EXPECT_EQ(item->name(), "crate");
    EXPECT_EQ(item->quantity(), 7u);
    EXPECT_EQ(item->size(0), 1200u);
    EXPECT_EQ(item->size(1), 800u);
    EXPECT_EQ(item->size(2), 600u);
    EXPECT_DOUBLE_EQ(item->mass(), 25.0);
    EXPECT_TRUE(f.actEditUndo()->isEnabled());
    EXPECT_FALSE(f.actEditRedo()->isEnabled());

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(igcMass, row), "1");
    EXPECT_EQ(grid->Cells(igcHeight, row), "600");
    EXPECT_TRUE(f.actEditRedo()->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(igcMass, row), "25");
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->Cells(igcMass, row), "25");
}

TEST_F(MainFormEditingTest, AnOpenEditorEndsBeforeUndoAStoreOrACommand) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    const int row = grid->RowCount() - 1;
    clickCell(grid, igcName, row);
    type("box");
    key(Qt::Key_Return);
    clickCell(grid, igcLength, row);
    type("4321");
    ASSERT_TRUE(grid->Editing());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(grid->Cells(igcLength, row), "1000");
    EXPECT_EQ(grid->Cells(igcName, row), "box");
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(igcLength, row), "4321");
    // Storing the tables (as Save and Run do) takes the text of an editor still open.
    clickCell(grid, igcWidth, row);
    type("555");
    f.StoreGrids();
    EXPECT_FALSE(grid->Editing());
    auto* object = dynamic_cast<ItmObject*>(grid->Objects(0, row));
    ASSERT_TRUE(object && object->item);
    EXPECT_EQ(object->item->size(1), 555u);
    // A command (here a new item) keeps and records the open editor's text first.
    clickCell(grid, igcHeight, row);
    type("777");
    const size_t recorded = f.undoManager().actions().size();
    for (TAction* action : f.mainActions())
        if (action->objectName() == "actNewItem")
            action->trigger();
    EXPECT_FALSE(grid->Editing());
    int typedRow = -1; // the new item may go above it
    for (int r = 0; r < grid->RowCount(); ++r)
        if (grid->Objects(0, r) == object)
            typedRow = r;
    ASSERT_GE(typedRow, 0);
    EXPECT_EQ(grid->Cells(igcHeight, typedRow), "777");
    EXPECT_EQ(f.undoManager().actions().size(), recorded + 2); // the edit, the new item
}

// An editor opened and left with Escape, or with its cell's own text, changes nothing: the task stays
// unmodified, and no undo step is recorded.
TEST_F(MainFormEditingTest, AnEditorLeftWithoutAChangeLeavesTheTaskUnmodified) {
    TMainForm& f = shown();
    testsupport::addGoods(*f.objective, {{"crate", 800, 600, 500, 6, 0, 20.0}});
    f.LoadGrids();
    ASSERT_EQ(f.OpenFile(writeTask("task.kbx"), 0), 0);
    const int row = f.gridItm->FixedRows();
    const size_t recorded = f.undoManager().actions().size();
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Escape", [] { key(Qt::Key_Escape); }},
        {"typed and Escape", [] { type("9"), key(Qt::Key_Escape); }},
        {"Return", [] { key(Qt::Key_Return); }},
    };
    for (const int col : {igcName, igcQuantity, igcLength})
        for (const auto& [name, end] : endings) {
            SCOPED_TRACE(std::string(name) + " in column " + std::to_string(col));
            const std::string text = f.gridItm->Cells(col, row);
            clickCell(f.gridItm, col, row);
            key(Qt::Key_F2);
            ASSERT_TRUE(f.gridItm->Editing());
            end();
            EXPECT_FALSE(f.gridItm->Editing());
            EXPECT_EQ(f.gridItm->Cells(col, row), text);
            EXPECT_EQ(f.modified, 0);
            EXPECT_FALSE(f.windowTitle().endsWith("*"));
            EXPECT_EQ(f.undoManager().actions().size(), recorded);
        }
}

// A value changed in a cell's editor of a saved task is work to save as a typed one is: Save is at hand
// while the editor holds it and takes it in first, a choice from a list cell as a typed number; Escape
// gives the unchanged task back its greyed Save. Save stayed greyed, so Ctrl+S kept the file as it was.
TEST_F(MainFormEditingTest, CtrlSSavesAChoiceOrANumberStillInItsEditor) {
    TMainForm& f = shown();
    const std::string task = writeTask("task.kbx");
    ASSERT_EQ(f.OpenFile(task, 0), 0);
    ASSERT_FALSE(f.actSave->isEnabled());
    expand(f, f.pnlTaskAlg);
    TAdvStringGrid* grid = f.gridAlg;
    if (grid->GetNodeState(afFeatures))
        testsupport::clickNode(*grid, afFeatures);
    const std::string before = grid->Cells(2, afPallet);

    // Chosen from the open list: the editor stays open, showing the choice.
    clickCell(grid, 2, afPallet);
    key(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_TRUE(grid->Editing());
    const std::string chosen = list->currentText().toStdString();
    ASSERT_NE(chosen, before);
    EXPECT_TRUE(f.actSave->isEnabled());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(f.modified, 0);
    EXPECT_FALSE(f.actSave->isEnabled());

    // A number typed and left in its editor.
    clickCell(grid, 2, afDoorArea);
    type("650");
    ASSERT_TRUE(grid->Editing());
    EXPECT_TRUE(f.actSave->isEnabled());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(grid->Editing());
    ASSERT_EQ(f.OpenFile(task, 0), 0);
    EXPECT_EQ(f.gridAlg->Cells(2, afPallet), chosen);
    EXPECT_EQ(f.gridAlg->Cells(2, afDoorArea), "650");

    // Typed, then left with Escape: nothing to save.
    clickCell(f.gridAlg, 2, afDoorArea);
    type("7");
    EXPECT_TRUE(f.actSave->isEnabled());
    key(Qt::Key_Escape);
    EXPECT_FALSE(f.actSave->isEnabled());
    EXPECT_EQ(f.modified, 0);
}

// A number an algorithm setting cannot take (its lengths and counts are signed 32-bit) typed into its
// cell stays there, marked with a note that names the setting and what it takes, and the summaries count
// its rule as on; while it stands, Save, Export Alg. Settings and Set settings as default are refused and
// the files keep what they held. Undone, the mark goes.
TEST_F(MainFormEditingTest, ANumberAnAlgorithmSettingCannotTakeIsNotedAndSaveIsRefused) {
    TMainForm& f = shown();
    const std::string task = writeTask("task.kbx");
    ASSERT_EQ(f.OpenFile(task, 0), 0);
    const std::string saved = testsupport::TempDir::read(task);
    expand(f, f.pnlTaskAlg);
    TAdvStringGrid* grid = f.gridAlg;
    for (int node : {afFeatures, afRules})
        if (grid->GetNodeState(node))
            testsupport::clickNode(*grid, node);
    const std::string exported = path("settings.kba");
    const std::string defaults = userDataFolder() + "/def_alg.xml";
    std::filesystem::remove(defaults);
    const struct {
        int row;
        const char* typed;
        const char* setting;
        int summary; // the node row counting the rules that are on
    } cases[] = {{afDoorArea, "2147483648", "D.Area", afFeatures},
                 {afDoorArea, "4294967297", "D.Area", afFeatures},
                 {afChink, "5000000000", "Chink", afRules},
                 {afBlocks, "99999999999", "Blocks", afRules}};
    // The count of rules on, the first number of a summary "n / m".
    const auto rulesOn = [grid](int row) { return std::stoi(grid->Cells(2, row)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = grid->Cells(2, c.row);
        const int onBefore = rulesOn(c.summary);
        clickCell(grid, 2, c.row);
        type(c.typed);
        key(Qt::Key_Return);
        ASSERT_FALSE(grid->Editing());
        EXPECT_EQ(grid->Cells(2, c.row), c.typed);
        EXPECT_EQ(grid->CellComment(2, c.row),
                  std::string(c.setting) + " takes a whole number from 0 to 2147483647.");
        // A number that is no zero counts its rule as on, also where the setting does not take it.
        EXPECT_EQ(rulesOn(c.summary), onBefore + (before == "0" ? 1 : 0));
        // Set as default is refused as Save is, before its question.
        std::vector<std::string> asked;
        testsupport::answerNextModal([&asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            asked.push_back(box->text().toStdString());
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        f.actDefAlg->trigger();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("incorrect input data"), std::string::npos) << asked[0];
        EXPECT_FALSE(std::filesystem::exists(defaults));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        MessageCapture messages;
        key(Qt::Key_S, Qt::ControlModifier);
        dialogAnswers.push_back(exported);
        f.actSaveAlg->trigger();
        ASSERT_EQ(messages.texts().size(), 2u);
        for (const std::string& text : messages.texts())
            EXPECT_NE(text.find("incorrect input data"), std::string::npos) << text;
        EXPECT_EQ(testsupport::TempDir::read(task), saved);
        EXPECT_FALSE(std::filesystem::exists(exported));
        EXPECT_NE(f.modified, 0);
        EXPECT_EQ(grid->Selection().Top, c.row); // the refused cell is shown

        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        clickCell(grid, 2, c.row);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid->Cells(2, c.row), before);
        EXPECT_EQ(grid->CellComment(2, c.row), "");
    }
    dialogAnswers.clear();
    // The largest number the settings take is kept.
    clickCell(grid, 2, afBlocks);
    type("2147483647");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->CellComment(2, afBlocks), "");
    MessageCapture messages;
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_NE(testsupport::TempDir::read(task).find("name=\"block_staff\">2147483647<"), std::string::npos);
}

// A number Chink cannot take, typed into its cell, stays there with its note when another table is
// imported, also after the import is undone and redone, and Ctrl+S is refused while it stands: the
// file keeps what it held, and no old value is written in its place.
TEST_F(MainFormEditingTest, ARefusedSettingsNumberStaysThroughAnotherTablesImport) {
    TMainForm& f = shown();
    const std::string task = writeTask("task.kbx");
    ASSERT_EQ(f.OpenFile(task, 0), 0);
    const std::string vehicles = path("vehicles.kbv");
    dialogAnswers.push_back(vehicles);
    f.actSaveVeh->trigger();
    const std::string saved = testsupport::TempDir::read(task);
    expand(f, f.pnlTaskAlg);
    TAdvStringGrid* grid = f.gridAlg;
    if (grid->GetNodeState(afRules))
        testsupport::clickNode(*grid, afRules);
    clickCell(grid, 2, afChink);
    type("2147483648");
    key(Qt::Key_Return);
    const std::string note = "Chink takes a whole number from 0 to 2147483647.";
    ASSERT_EQ(grid->CellComment(2, afChink), note);
    // The keys go to the table, as after a click into it.
    const auto press = [&](Qt::Key pressed) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        clickCell(grid, 2, afBlocks);
        key(pressed, Qt::ControlModifier);
    };
    const auto refused = [&] {
        EXPECT_EQ(grid->Cells(2, afChink), "2147483648");
        EXPECT_EQ(grid->CellComment(2, afChink), note);
        MessageCapture messages;
        press(Qt::Key_S);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_NE(messages.texts()[0].find("incorrect input data"), std::string::npos);
        EXPECT_EQ(testsupport::TempDir::read(task), saved);
    };
    dialogAnswers.push_back(vehicles);
    f.actOpenVeh->trigger();
    refused();
    press(Qt::Key_Z); // the import
    refused();
    press(Qt::Key_Y);
    refused();
}

// A value still in a cell's editor is unsaved work: every command that replaces the task asks first,
// also one that is no tool bar command (a recent file, an example), and Cancel keeps the value.
TEST_F(MainFormEditingTest, ATextStillBeingTypedIsAskedAboutBeforeTheTaskIsReplaced) {
    std::unique_ptr<TExampForm> examples;
    const std::pair<const char*, std::function<void(TMainForm&)>> commands[] = {
        {"New", [](TMainForm&) { key(Qt::Key_N, Qt::ControlModifier); }},
        {"a recent file", [](TMainForm& f) { f.mnRecentFiles->actions()[0]->trigger(); }},
        {"an example",
         [this, &examples](TMainForm& f) {
             examples = std::make_unique<TExampForm>(f.languages, nullptr, folder.path().toStdString());
             f.setExamplesForm(examples.get());
             bool handled = false;
             examples->htmlExampHotSpotClick(QString::fromStdString("kbx:" + f.fileName), handled);
         }},
        {"closing", [](TMainForm& f) { f.close(); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        TMainForm& f = shown();
        testsupport::addGoods(*f.objective, {{"crate", 800, 600, 500, 6, 0, 20.0}});
        f.LoadGrids();
        const std::string task = writeTask("task.kbx");
        ASSERT_EQ(f.OpenFile(task, 0), 0);
        f.AddRecentFile(task);
        ASSERT_EQ(f.modified, 0);
        const int row = f.gridItm->FixedRows();
        clickCell(f.gridItm, igcQuantity, row);
        type("9");
        ASSERT_TRUE(f.gridItm->Editing());
        alerts.calls.clear();
        alerts.answers = {answerCancel};
        run(f);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "can_close");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.fileName, task);
        EXPECT_NE(f.modified, 0);
        EXPECT_EQ(f.gridItm->Cells(igcQuantity, row), "9");
        form.reset();
        examples.reset();
    }
}

TEST_F(MainFormEditingTest, AColourPickedInTheColorCellIsTheItemsColour) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    const int row = grid->RowCount() - 1;
    clickCell(grid, igcName, row);
    type("crate");
    key(Qt::Key_Return);
    ASSERT_EQ(grid->RowCount(), row + 2);
    const std::string before = grid->Cells(igcColor, row);

    // Space on the open picker opens the colour dialog; the user picks #123456 and accepts.
    clickCell(grid, igcQuantity, row);
    type("3");
    key(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TAdvColorSelector*>(QApplication::focusWidget()); }))
        << "Tab opens the picker";
    QString started;
    QTimer::singleShot(0, [&started] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        started = dialog->currentColor().name(QColor::HexRgb).toUpper();
        dialog->setCurrentColor(QColor("#123456"));
        dialog->accept();
    });
    key(Qt::Key_Space);
    EXPECT_EQ(started.toStdString(), before) << "the dialog starts at the cell's colour";
    clickCell(grid, igcLength, row); // the picker closes
    EXPECT_EQ(grid->Cells(igcColor, row), "#123456");

    f.StoreGrids();
    auto* object = dynamic_cast<ItmObject*>(grid->Objects(0, row));
    ASSERT_TRUE(object && object->item);
    EXPECT_EQ(object->item->color(), 0x123456u);
}

// A new user's keys: Down to the new-entry row, Home and typing name an item, End and typing fill the
// last shown column; Space toggles H-Fixed, the switch above it and a switch of the algorithm settings,
// with as many undo steps as a click.
TEST_F(MainFormEditingTest, HomeEndAndTypingLandInCellsAndSpaceTogglesLikeAClick) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    const auto showAdvanced = [&](bool shown) {
        for (TAction* action : f.mainActions())
            if (action->objectName() == "actAdvItem" && grid->IsHiddenColumn(igcOrder) == shown)
                action->trigger();
    };
    showAdvanced(false);
    const int row = grid->RowCount() - 1;
    clickCell(grid, igcName, row);
    type("crate");
    key(Qt::Key_Return);
    clickCell(grid, igcLength, row);
    key(Qt::Key_Down);
    key(Qt::Key_Home);
    type("Fridge");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(igcName, row + 1), "Fridge");
    key(Qt::Key_Down);
    key(Qt::Key_End); // the advanced columns are hidden: the mass
    type("75");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(igcMass, row + 2), "75");
    EXPECT_EQ(grid->RowCount(), row + 4);

    // Space against a click on the same box: the same steps, and Undo takes each back.
    const auto toggled = [&](TAdvStringGrid* g, int col, int r) {
        const bool before = g->GetCheckBoxState(col, r);
        const size_t at = steps(f);
        key(Qt::Key_Space);
        EXPECT_NE(g->GetCheckBoxState(col, r), before);
        const size_t bySpace = steps(f) - at;
        f.UndoSteps(static_cast<int>(bySpace));
        EXPECT_EQ(g->GetCheckBoxState(col, r), before);
        g->clickCheckBoxByUser(col, r);
        EXPECT_EQ(steps(f) - at, bySpace) << "a click records as many steps";
        f.UndoSteps(static_cast<int>(bySpace));
        return bySpace;
    };
    showAdvanced(true);
    clickCell(grid, igcPrice, row);
    key(Qt::Key_Right);
    EXPECT_EQ(toggled(grid, igcHFixed, row), 1u);
    key(Qt::Key_Up);
    ASSERT_EQ(grid->RealRowIndex(grid->currentIndex().row()), 1) << "the switches above the columns";
    EXPECT_EQ(grid->currentIndex().column(), igcHFixed);
    EXPECT_EQ(toggled(grid, igcHFixed, 1), 1u);

    expand(f, f.pnlTaskAlg);
    if (f.gridAlg->GetNodeState(afFeatures))
        f.gridAlg->toggleNodeByUser(afFeatures);
    clickCell(f.gridAlg, 2, afPallet);
    key(Qt::Key_Up);
    ASSERT_EQ(f.gridAlg->RealRowIndex(f.gridAlg->currentIndex().row()), afTypify);
    EXPECT_GE(toggled(f.gridAlg, 2, afTypify), 1u);
}

// A switch in a table's header row is a change of the task as a cell's edit is: a click marks the task
// (the window's "*", Save at hand), its undo marks it as a cell's undo does, and New then asks first.
// Yes to the question on closing saves the number still in its editor to the task's file.
TEST_F(MainFormEditingTest, YesOnClosingSavesANumberStillBeingTyped) {
    TMainForm& f = shown();
    testsupport::addGoods(*f.objective, {{"crate", 800, 600, 500, 6, 0, 20.0}});
    f.LoadGrids();
    const std::string task = writeTask("task.kbx");
    ASSERT_EQ(f.OpenFile(task, 0), 0);
    clickCell(f.gridItm, igcQuantity, f.gridItm->FixedRows());
    type("9");
    ASSERT_TRUE(f.gridItm->Editing());
    alerts.calls.clear();
    alerts.answers = {answerYes};
    EXPECT_TRUE(f.close());
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "can_close");
    EXPECT_TRUE(shownDialogs.empty());
    ZEFA::Ptr<ZEFA::KBX::Objective> read(new ZEFA::KBX::Objective);
    ASSERT_EQ(read->loadFile(task.c_str(), 0), 0);
    ASSERT_EQ(read->items()->size(), 1u);
    EXPECT_EQ(read->items()->front()->quantity(), 9u);
}

TEST_F(MainFormEditingTest, AHeaderSwitchMarksTheTaskChangedAndNewAsksFirst) {
    TMainForm& f = shown();
    struct Switch {
        const char* name;
        TAdvStringGrid* grid;
        TAdvPanel* panel;
        const char* advanced; // the action that shows the table's advanced columns
        int col;
    };
    const Switch switches[] = {
        {"items Order", f.gridItm, f.pnlTaskItm, "actAdvItem", igcOrder},
        {"items Price", f.gridItm, f.pnlTaskItm, "actAdvItem", igcPrice},
        {"items H-Fixed", f.gridItm, f.pnlTaskItm, "actAdvItem", igcHFixed},
        {"items Level", f.gridItm, f.pnlTaskItm, "actAdvItem", igcLevel},
        {"items Fragil.", f.gridItm, f.pnlTaskItm, "actAdvItem", igcFragility},
        {"items L-Press", f.gridItm, f.pnlTaskItm, "actAdvItem", igcLPress},
        {"items Freeze.", f.gridItm, f.pnlTaskItm, "actAdvItem", igcFreeze},
        {"items Bottom", f.gridItm, f.pnlTaskItm, "actAdvItem", igcBottom},
        {"pallets Tonn.", f.gridPal, f.pnlTaskPal, "actAdvPallet", pgcTonnage},
        {"pallets Fragil.", f.gridPal, f.pnlTaskPal, "actAdvPallet", pgcFragility},
        {"pallets Max Press", f.gridPal, f.pnlTaskPal, "actAdvPallet", pgcMaxPress},
        {"pallets Bottom", f.gridPal, f.pnlTaskPal, "actAdvPallet", pgcBottom},
        {"vehicles Tonn.", f.gridVeh, f.pnlTaskVeh, "actAdvVehicle", vgcTonnage},
        {"vehicles doors", f.gridVeh, f.pnlTaskVeh, "actAdvVehicle", vgcDWidth},
        {"vehicles Roof", f.gridVeh, f.pnlTaskVeh, "actAdvVehicle", vgcRoof},
        {"vehicles axles", f.gridVeh, f.pnlTaskVeh, "actAdvVehicle", vgcFATon},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        expand(f, s.panel);
        if (s.grid->IsHiddenColumn(s.col))
            mainAction(s.advanced)->trigger();
        ASSERT_TRUE(s.grid->HasCheckBox(s.col, 1));
        f.SetModified(0); // as after a save
        const bool before = s.grid->GetCheckBoxState(s.col, 1);
        const size_t at = steps(f);
        testsupport::clickCheckBox(*s.grid, s.col, 1);
        ASSERT_NE(s.grid->GetCheckBoxState(s.col, 1), before);
        EXPECT_EQ(steps(f), at + 1);
        EXPECT_NE(f.modified, 0);
        EXPECT_TRUE(f.windowTitle().endsWith("*"));
        EXPECT_TRUE(f.actSave->isEnabled());
        f.SetModified(0);
        f.UndoSteps(1);
        EXPECT_EQ(s.grid->GetCheckBoxState(s.col, 1), before);
        EXPECT_NE(f.modified, 0);
    }
    // Unticked and saved into the task, then New: the question comes first, and Cancel keeps it all.
    f.SetModified(0);
    expand(f, f.pnlTaskItm);
    testsupport::clickCheckBox(*f.gridItm, igcOrder, 1);
    const bool ticked = f.gridItm->GetCheckBoxState(igcOrder, 1);
    alerts.calls.clear();
    alerts.answers = {answerCancel};
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "can_close");
    EXPECT_EQ(f.gridItm->GetCheckBoxState(igcOrder, 1), ticked);
}

// A speed chosen is a change of the task: its step marks the task, and its undo and redo mark it again
// and show the speed they put back in the pane's caption, as a cell's undo does.
TEST_F(MainFormEditingTest, ASpeedChosenMarksTheTaskAndSoDoItsUndoAndRedo) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridAlg;
    expand(f, f.pnlTaskAlg);
    if (grid->GetNodeState(afSpeed))
        testsupport::clickNode(*grid, afSpeed);
    const std::string before = grid->Cells(2, afSpeed);
    f.SetModified(0);
    const size_t at = steps(f);
    clickCheckBox(grid, 2, speedRowOtherThanShown(*grid));
    ASSERT_EQ(steps(f), at + 1);
    const std::string chosen = grid->Cells(2, afSpeed);
    ASSERT_NE(chosen, before);
    EXPECT_EQ(f.undoManager().latest()->description(), "Edit speed \"" + before + "\"->\"" + chosen + "\"");
    EXPECT_NE(f.modified, 0);
    EXPECT_NE(f.pnlTaskAlg->CaptionText().find(chosen), std::string::npos);
    const struct {
        const char* name;
        void (TMainForm::*step)(int);
        const std::string& shown;
    } replays[] = {{"undo", &TMainForm::UndoSteps, before}, {"redo", &TMainForm::RedoSteps, chosen}};
    for (const auto& replay : replays) {
        SCOPED_TRACE(replay.name);
        f.SetModified(0); // as after a save
        (f.*replay.step)(1);
        EXPECT_EQ(grid->Cells(2, afSpeed), replay.shown);
        EXPECT_NE(f.modified, 0);
        EXPECT_TRUE(f.windowTitle().endsWith("*"));
        EXPECT_NE(f.pnlTaskAlg->CaptionText().find(replay.shown), std::string::npos)
            << f.pnlTaskAlg->CaptionText();
    }
}

TEST_F(MainFormEditingTest, PalletsAndVehiclesTypedWithTabKeepEveryValue) {
    TMainForm& f = shown();
    struct Table {
        TAdvStringGrid* grid;
        TAdvPanel* panel;
        int name;
        int length;
    };
    for (const Table& table : {Table{f.gridPal, f.pnlTaskPal, pgcName, pgcLength},
                               Table{f.gridVeh, f.pnlTaskVeh, vgcName, vgcLength}}) {
        SCOPED_TRACE(table.grid->objectName().toStdString());
        expand(f, table.panel); // the pallets' panel starts collapsed
        const int row = table.grid->RowCount() - 1;
        clickCell(table.grid, table.name, row);
        type("mine");
        for (int c = table.name; c < table.length; ++c)
            key(Qt::Key_Tab);
        type("2345");
        key(Qt::Key_Return);
        EXPECT_EQ(table.grid->RowCount(), row + 2);
        EXPECT_EQ(table.grid->Cells(table.name, row), "mine");
        EXPECT_EQ(table.grid->Cells(table.length, row), "2345");
        // The typed name is an edit of the new row: undoing the row and redoing it brings it back.
        f.UndoSteps(3);
        EXPECT_EQ(table.grid->RowCount(), row + 1);
        f.RedoSteps(3);
        EXPECT_EQ(table.grid->Cells(table.name, row), "mine");
        EXPECT_EQ(table.grid->Cells(table.length, row), "2345");
    }
}

// A kind chosen from the vehicles' Kind list, by keys, by a click or by Tab while the list is still open,
// and then Tab: the sizes typed next go into the same row, and no second row is made. Tab in the open list
// did nothing, and the sizes typed next went to the list's search and were lost.
TEST_F(MainFormEditingTest, TabAfterAKindChosenFromTheListMovesOnInTheSameRow) {
    TMainForm& f = shown();
    expand(f, f.pnlTaskVeh);
    TAdvStringGrid* grid = f.gridVeh;
    enum class Way { keys, click, tabInList };
    const std::pair<const char*, Way> ways[] = {
        {"keys", Way::keys}, {"click", Way::click}, {"tab", Way::tabInList}};
    for (const auto& [name, way] : ways) {
        const bool click = way == Way::click;
        SCOPED_TRACE(name);
        const int row = grid->RowCount() - 1;
        clickCell(grid, vgcName, row);
        type(name);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr);
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
        if (click) {
            QAbstractItemView* view = list->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(2, 0)).center());
            QApplication::processEvents();
            // Without a window manager the closed list leaves no window active; one gives it back.
            if (!f.isActiveWindow()) {
                f.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            }
        } else {
            key(Qt::Key_Down);
            if (way == Way::keys)
                key(Qt::Key_Return);
        }
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "Tab closes the list";
        type("5000");
        key(Qt::Key_Tab);
        type("2400");
        key(Qt::Key_Return);
        EXPECT_EQ(grid->RowCount(), row + 2) << "one vehicle made, a new entry row below it";
        EXPECT_EQ(grid->Cells(vgcName, row), name);
        EXPECT_EQ(grid->Cells(vgcKind, row), click ? "FreightCar" : "Lorry");
        EXPECT_EQ(grid->Cells(vgcLength, row), "5000");
        EXPECT_EQ(grid->Cells(vgcWidth, row), "2400");
    }
}

// A lorry made a container from its Kind list by keys, then shortened below where its axles stood: the
// greyed axle cells are empty and the table valid, so a save goes on.
TEST_F(MainFormEditingTest, ALorryMadeAContainerByKeysKeepsNoGreyedAxles) {
    TMainForm& f = shown();
    showLorry(f, 8000, 1000, 2000);
    TAdvStringGrid* grid = f.gridVeh;
    const int row = grid->FixedRows();
    clickCell(grid, vgcQuantity, row);
    type("1");
    key(Qt::Key_Tab);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    key(Qt::Key_Up); // "Container", above "Lorry"
    key(Qt::Key_Return);
    ASSERT_EQ(grid->Cells(vgcKind, row), "Container");
    typeIn(grid, vgcLength, row, "2500");
    EXPECT_EQ(grid->Cells(vgcFAPos, row), "");
    EXPECT_EQ(grid->Cells(vgcBAPos, row), "");
    EXPECT_TRUE(f.managerOf(grid)->isValid());
}

// A number typed into the new-entry row where the new vehicle's kind (a container) greys, its door or an
// axle, makes the vehicle without it: the greyed cell stays empty through undo and redo, as the task and
// its file hold no such value. The number stayed in the greyed cell, shown but never saved, and went
// with the next reload of the tables (the undo of another table's import).
TEST_F(MainFormEditingTest, ANumberTypedWhereTheNewVehiclesKindGreysIsNotKept) {
    TMainForm& f = shown();
    expand(f, f.pnlTaskVeh);
    TAdvStringGrid* grid = f.gridVeh;
    for (const int col : {vgcDPos, vgcFATon, vgcBAMass}) {
        SCOPED_TRACE(col);
        const int row = grid->RowCount() - 1;
        typeIn(grid, col, row, "7");
        ASSERT_EQ(grid->RowCount(), row + 2) << "a vehicle made";
        ASSERT_EQ(grid->Cells(vgcKind, row), "Container");
        EXPECT_EQ(grid->Cells(col, row), "");
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid->RowCount(), row + 1);
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(grid->Cells(col, row), "");
    }
    EXPECT_TRUE(f.managerOf(grid)->isValid());
}

TEST_F(MainFormEditingTest,
       ADecimalCommaTypedInAFloatCellOfEveryTableIsTheDecimalPointAndRefusedInAWholeOne) {
    TMainForm& f = shown();
    struct Table {
        TAdvStringGrid* grid;
        TAdvPanel* panel;
        int name;
        int real;  // a column of real numbers
        int whole; // a column of whole numbers
    };
    for (const Table& table : {Table{f.gridItm, f.pnlTaskItm, igcName, igcMass, igcLength},
                               Table{f.gridPal, f.pnlTaskPal, pgcName, pgcTonnage, pgcLength},
                               Table{f.gridVeh, f.pnlTaskVeh, vgcName, vgcTonnage, vgcLength}}) {
        SCOPED_TRACE(table.grid->objectName().toStdString());
        expand(f, table.panel);
        const int row = table.grid->RowCount() - 1;
        typeIn(table.grid, table.name, row, "comma");
        typeIn(table.grid, table.real, row, "12,5");
        typeIn(table.grid, table.whole, row, "12,5");
        EXPECT_EQ(table.grid->Cells(table.real, row), "12.5");
        EXPECT_EQ(table.grid->Cells(table.whole, row), "12");
        EXPECT_TRUE(table.grid->CellComment(table.real, row).empty()) << "no complaint about the cell";
    }
    // The item's mass is what was typed, not ten times it.
    f.StoreGrids();
    auto* object = dynamic_cast<ItmObject*>(f.gridItm->Objects(0, f.gridItm->RowCount() - 2));
    ASSERT_TRUE(object && object->item);
    EXPECT_DOUBLE_EQ(object->item->mass(), 12.5);
}

// -1 typed where an empty cell means no limit (a vehicle's or a pallet's tonnage, a pallet's or an
// item's press) is no limit too: the cell takes it without a note, and the task keeps it so, through
// a save and the file opened again, never a limit of 0 that no mass passes.
TEST_F(MainFormEditingTest, MinusOneTypedWhereAnEmptyCellMeansNoLimitIsNoLimit) {
    TMainForm& f = shown();
    struct Cell {
        TAdvStringGrid* grid;
        TAdvPanel* panel;
        int name;
        int col;
    };
    const Cell cells[] = {{f.gridVeh, f.pnlTaskVeh, vgcName, vgcTonnage},
                          {f.gridPal, f.pnlTaskPal, pgcName, pgcTonnage},
                          {f.gridPal, f.pnlTaskPal, pgcName, pgcMaxPress},
                          {f.gridItm, f.pnlTaskItm, igcName, igcLPress}};
    for (const Cell& cell : cells) {
        expand(f, cell.panel);
        const int row = cell.grid->FixedRows();
        if (cell.grid->RowCount() - 1 == row)
            typeIn(cell.grid, cell.name, row, "row");
        typeIn(cell.grid, cell.col, row, "-1");
        EXPECT_EQ(cell.grid->Cells(cell.col, row), "-1");
        EXPECT_TRUE(cell.grid->CellComment(cell.col, row).empty());
    }
    const auto expectNoLimits = [&](const char* when) {
        SCOPED_TRACE(when);
        f.StoreGrids();
        EXPECT_EQ(f.objective->vehicles()->container().front()->tonnage(), -1.0);
        auto* pallet =
            dynamic_cast<ZEFA::KBX::PalletVehicle*>(f.objective->pallets()->container().front().get());
        ASSERT_NE(pallet, nullptr);
        EXPECT_EQ(pallet->tonnage(), -1.0);
        EXPECT_EQ(pallet->maxPress(), -1.0);
        auto* item = dynamic_cast<ZEFA::KBX::ItemType*>(f.objective->items()->container().front().get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->press_value[0], -1.0);
        EXPECT_EQ(item->press_value[1], -1.0);
    };
    expectNoLimits("typed");
    const std::string file = path("no-limits.kbx");
    dialogAnswers = {file};
    f.actSaveAs->trigger();
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    expectNoLimits("opened again");
    EXPECT_EQ(f.gridVeh->Cells(vgcTonnage, f.gridVeh->FixedRows()), "");
}

// A character a number cell cannot take (a decimal point or comma in a whole-number cell, an exponent
// there, a second separator in a real one) is refused as it is typed, with a note at the cell naming
// the table, the column and the text; the digits typed after it are refused too until a key deletes or
// moves the caret, so they never join the digits before it into another number. A paste the cell cannot
// mean is refused whole with the note. What the cells took is what the task saves and opens again.
TEST_F(MainFormEditingTest, ACharacterANumberCellCannotTakeIsRefusedWithANoteAndJoinsNoDigits) {
    TMainForm& f = shown();
    showLorry(f, 6100, 1000, 2000);
    ASSERT_FALSE(HasFatalFailure());
    if (f.gridVeh->IsHiddenColumn(vgcFAPos))
        mainAction("actAdvVehicle")->trigger();
    expand(f, f.pnlTaskPal);
    for (TAdvStringGrid* grid : {f.gridItm, f.gridPal}) {
        const int row = grid->RowCount() - 1;
        clickCell(grid, grid == f.gridItm ? int(igcName) : int(pgcName), row);
        type("new");
        key(Qt::Key_Return);
    }
    if (f.gridItm->IsHiddenColumn(igcFragility))
        mainAction("actAdvItem")->trigger();
    expand(f, f.pnlTaskAlg);
    if (f.gridAlg->GetNodeState(afRules))
        testsupport::clickNode(*f.gridAlg, afRules);
    const int item = f.gridItm->RowCount() - 2;
    const int pallet = f.gridPal->RowCount() - 2;
    const int lorry = f.gridVeh->FixedRows();
    const std::string whole =
        " is no whole number (digits alone); the keys typed after it are refused until a "
        "key deletes or moves the caret";
    struct Case {
        TAdvStringGrid* grid;
        int col;
        int row;
        const char* typed;
        const char* kept; // what the editor shows after the keys
        const char* cell;
        std::string note; // the note's line below the keyed text
    };
    const Case cases[] = {
        {f.gridItm, igcLength, item, "1200.5", "1200", "1200", "Items.Length: \"1200.\"" + whole},
        {f.gridItm, igcQuantity, item, "12a", "12", "12", "Items.Quantity: \"12a\"" + whole},
        {f.gridItm, igcFragility, item, "12,5", "12", "12", "Items.Fragil.: \"12,\"" + whole},
        {f.gridItm, igcWidth, item, "1e308", "1", "1", "Items.Width: \"1e\"" + whole},
        {f.gridItm, igcMass, item, "1,234.5", "1,234", "1.234",
         "Items.Mass: \"1,234.\" is no number (digits, one decimal point or comma, an exponent after \"e\"); "
         "the keys typed after it are refused until a key deletes or moves the caret"},
        {f.gridPal, pgcLength, pallet, "1200.5", "1200", "1200", "Pallets.Length: \"1200.\"" + whole},
        {f.gridVeh, vgcFAPos, lorry, "-800,5", "-800", "-800",
         "Vehicles.FA-Pos.: \"-800,\" is no whole number (digits, a minus sign before them); the keys typed "
         "after it are refused until a key deletes or moves the caret"},
        {f.gridAlg, 2, afOverfall, "12,5", "12", "12", "Alg-Settings.Ovrfall: \"12,\"" + whole},
        // Next to no digit the keys after it go in.
        {f.gridItm, igcHeight, item, "x700", "700", "700",
         "Items.Height: \"x\" is no whole number (digits alone)"},
    };
    const std::string keyed =
        "The cell takes only a number of its column's kind. What was typed or pasted is "
        "refused, and nothing was changed.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        clickCell(c.grid, c.col, c.row);
        testsupport::typeTextKeyByKey(c.typed);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), c.kept);
        EXPECT_EQ(testsupport::fieldNoteText(editor), keyed + c.note);
        key(Qt::Key_Return);
        EXPECT_EQ(c.grid->Cells(c.col, c.row), c.cell);
    }

    // A key that deletes ends the hold: the digit typed then is the user's.
    clickCell(f.gridPal, pgcWidth, pallet);
    type("600.");
    key(Qt::Key_Backspace);
    type("5");
    key(Qt::Key_Return);
    EXPECT_EQ(f.gridPal->Cells(pgcWidth, pallet), "605");

    // Pastes (inserted as Ctrl+V inserts): what the cell cannot mean goes in not at all.
    struct Paste {
        int col;
        const char* pasted;
        const char* cell;
        const char* note; // empty: taken
    };
    const Paste pastes[] = {
        {igcMass, "1,234.5", "1.234",
         "Items.Mass: \"1,234.5\" is no number (digits, one decimal point or comma, an exponent after "
         "\"e\")"},
        {igcLength, "12.5", "1200", "Items.Length: \"12.5\" is no whole number (digits alone)"},
        {igcHeight, "1e3", "700", "Items.Height: \"1e3\" is no whole number (digits alone)"},
        {igcLPress, "12,5", "12.5", ""},
        {igcQuantity, "3\n4\n", "12", "Items.Quantity: \"3\\n4\" is no whole number (digits alone)"},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.pasted);
        clickCell(f.gridItm, p.col, item);
        key(Qt::Key_F2);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(QString::fromUtf8(p.pasted));
        QApplication::processEvents();
        EXPECT_EQ(testsupport::fieldNoteText(editor), *p.note ? keyed + p.note : std::string());
        key(Qt::Key_Return);
        EXPECT_EQ(f.gridItm->Cells(p.col, item), p.cell);
    }

    // Saved and opened again, every table holds what its cells showed.
    const std::string file = path("refused.kbx");
    dialogAnswers.push_back(file);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(f.fileName, file);
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    for (const Case& c : cases)
        EXPECT_EQ(c.grid->Cells(c.col, c.row), c.cell) << c.note;
    EXPECT_EQ(f.gridPal->Cells(pgcWidth, pallet), "605");
    EXPECT_EQ(f.gridItm->Cells(igcLPress, item), "12.5");
}

// The digits typed after a refused point stay out whatever key comes between that types nothing and
// neither edits nor moves the caret: Shift, Ctrl, AltGr, Caps Lock or Meta pressed alone, or a modifier
// held for the digit itself (Shift on an AZERTY keyboard, AltGr as Ctrl+Alt on Windows, Alt), in every
// table's whole-number cells (Alt let go alone opens the menu bar, which ends the edit). An input method's
// text goes through the same rule; a selection ends the hold.
TEST_F(MainFormEditingTest, NoModifierBetweenARefusedPointAndADigitLetsTheDigitIn) {
    TMainForm& f = shown();
    showLorry(f, 6100, 1000, 2000);
    ASSERT_FALSE(HasFatalFailure());
    expand(f, f.pnlTaskPal);
    for (TAdvStringGrid* grid : {f.gridItm, f.gridPal}) {
        clickCell(grid, grid == f.gridItm ? int(igcName) : int(pgcName), grid->RowCount() - 1);
        type("new");
        key(Qt::Key_Return);
    }
    expand(f, f.pnlTaskAlg);
    if (f.gridAlg->GetNodeState(afRules))
        testsupport::clickNode(*f.gridAlg, afRules);
    struct Cell {
        TAdvStringGrid* grid;
        int col;
        int row;
    };
    const Cell cells[] = {{f.gridItm, igcLength, f.gridItm->RowCount() - 2},
                          {f.gridPal, pgcLength, f.gridPal->RowCount() - 2},
                          {f.gridVeh, vgcLength, f.gridVeh->FixedRows()},
                          {f.gridAlg, 2, afOverfall}};
    // The keys between "1200." and the digit: a modifier pressed and let go, or held for the digit
    // (QTest presses and lets go the held modifiers around the digit's key).
    struct Between {
        const char* name;
        Qt::Key alone;                   // a key that types nothing, or Key_unknown
        Qt::KeyboardModifiers digitWith; // held for the digit
    };
    const Between betweens[] = {
        {"Shift", Qt::Key_Shift, Qt::NoModifier},
        {"Ctrl", Qt::Key_Control, Qt::NoModifier},
        {"AltGr", Qt::Key_AltGr, Qt::NoModifier},
        {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier},
        {"Meta", Qt::Key_Meta, Qt::NoModifier},
        {"Shift held", Qt::Key_unknown, Qt::ShiftModifier},
        {"Ctrl+Alt held", Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier},
        {"Alt held", Qt::Key_unknown, Qt::AltModifier},
    };
    for (const Cell& c : cells) {
        for (const Between& b : betweens) {
            SCOPED_TRACE(std::string(b.name) + " in column " + std::to_string(c.col));
            clickCell(c.grid, c.col, c.row);
            testsupport::typeTextKeyByKey("1200.");
            QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            if (b.alone != Qt::Key_unknown)
                QTest::sendKeyEvent(QTest::Click, editor, b.alone, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_5, QStringLiteral("5"), b.digitWith);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), editor.data());
            EXPECT_EQ(editor->text().toStdString(), "1200");
            key(Qt::Key_Return);
            EXPECT_EQ(c.grid->Cells(c.col, c.row), "1200");
        }
    }

    // An input method's text: its point is refused and holds the keys, its digit then stays out too.
    const Cell& length = cells[0];
    clickCell(length.grid, length.col, length.row);
    testsupport::typeTextKeyByKey("1200");
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    auto commit = [&](const char* text) {
        QInputMethodEvent input;
        input.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(editor, &input);
        QApplication::processEvents();
    };
    commit(".");
    EXPECT_EQ(editor->text().toStdString(), "1200");
    EXPECT_NE(testsupport::fieldNoteText(editor).find("Items.Length: \"1200.\""), std::string::npos);
    commit("5");
    testsupport::typeTextKeyByKey("5");
    EXPECT_EQ(editor->text().toStdString(), "1200");
    // A selection ends the hold: what is typed then replaces it.
    key(Qt::Key_A, Qt::ControlModifier);
    commit("7");
    EXPECT_EQ(editor->text().toStdString(), "7");
    key(Qt::Key_Return);
    EXPECT_EQ(length.grid->Cells(length.col, length.row), "7");
}

TEST_F(MainFormEditingTest, AWrongLengthUndoneLeavesTheLorryValidSoSaveGoesOn) {
    TMainForm& f = shown();
    showLorry(f, 6100, 1000, 2000);
    ASSERT_FALSE(HasFatalFailure());
    TAdvStringGrid* grid = f.gridVeh;
    const int row = grid->FixedRows();
    ASSERT_EQ(grid->Cells(vgcName, row), "truck");
    auto caption = [&] { return f.pnlTaskVeh->CaptionText(); };
    const std::string counted = caption();
    ASSERT_NE(counted.find("vehicles 1, types: 1"), std::string::npos) << counted;

    clickCell(grid, vgcLength, row);
    type("500");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->CellComment(vgcLength, row), "Incorrect positions of axles.");
    EXPECT_NE(caption(), counted);
    // Refused with the table folded away: the message is followed by the row it means.
    f.pnlTaskVeh->setCollapsed(true);
    MessageCapture messages;
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("incorrect input data"), std::string::npos);
    EXPECT_FALSE(f.pnlTaskVeh->Collapsed());
    EXPECT_EQ(grid->Selection().Top, row);

    // Back in the window after the message, the user undoes the entry.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    clickCell(grid, vgcName, row);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(vgcLength, row), "6100");
    for (int col : {vgcLength, vgcFAPos, vgcBAPos})
        EXPECT_EQ(grid->CellComment(col, row), "") << col;
    EXPECT_EQ(caption(), counted);
    const std::string file = path("undone.kbx");
    dialogAnswers.push_back(file);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(f.fileName, file);
}

// An axle position may lie ahead of the body: typed with its minus sign, it stays so, and the axle loads
// of a load follow it (one tonne centred 2 m from the front, the back axle at 5 m: half on each axle,
// where an axle 1 m inside the body would take three quarters).
TEST_F(MainFormEditingTest, ANegativeAxlePositionTypedStaysAndTheAxleLoadsFollowIt) {
    TMainForm& f = shown();
    showLorry(f, 6000, 1000, 1000);
    ASSERT_FALSE(HasFatalFailure());
    TAdvStringGrid* grid = f.gridVeh;
    if (grid->IsHiddenColumn(vgcFAPos))
        mainAction("actAdvVehicle")->trigger();
    const int row = grid->FixedRows();
    clickCell(grid, vgcFAPos, row);
    key(Qt::Key_A, Qt::ControlModifier);
    type("-1000");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(vgcFAPos, row), "-1000");
    EXPECT_EQ(grid->CellComment(vgcFAPos, row), "");

    f.StoreGrids();
    const ZEFA::Ptr<ZEFA::KBX::IVehicle> stored = f.objective->vehicles()->front();
    auto* storedAxles = dynamic_cast<ZEFA::KBX::IVehAxles*>(stored.get());
    ASSERT_NE(storedAxles, nullptr);
    EXPECT_EQ(storedAxles->frontAxlePos(), -1000);
    const auto loaded = testsupport::loadedElement(
        stored,
        {testsupport::oneBox(testsupport::placed(testsupport::goods(1000, 1000, 1000, 1000.0), 1500, 0, 0))});
    EXPECT_DOUBLE_EQ(loaded->frontAxleLoad(), 500.0);
    EXPECT_DOUBLE_EQ(loaded->backAxleLoad(), 500.0);
}

TEST_F(MainFormEditingTest, LettersWindows1251LacksAreRefusedAsTheyAreTypedOrPasted) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    int row = grid->RowCount() - 1;
    clickCell(grid, igcName, row);
    typeLetters("Fass \xc3\x98"
                "600 gr\xc3\xb6\xc3\x9f"
                "e"); // Fass Ø600 größe
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Fass 600 gre");
    // A paste goes in whole or not at all (inserted as Ctrl+V inserts, without the display's clipboard,
    // which other programs on the display share).
    line->insert(QString::fromUtf8(" \xc3\x98"
                                   "600"));
    EXPECT_EQ(line->text(), "Fass 600 gre");
    line->insert(QString::fromUtf8(" \xe2\x84\x96"
                                   "1")); // " №1"
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(igcName, row), "Fass 600 gre \xb9"
                                         "1"); // what the editor showed

    row = grid->RowCount() - 1;
    clickCell(grid, igcName, row);
    typeLetters("Box \xd0\xaf\xd1\x89\xd0\xb8\xd0\xba \xd0\x91"); // Box Ящик Б
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(igcName, row), "Box \xdf\xf9\xe8\xea \xc1");
}

// A cell of the items, pallets or vehicles table says at the cell why a letter did not go in, naming the
// table, the column, the text and the character; the keys after it land in the cell.
TEST_F(MainFormEditingTest, ALetterACellCannotHoldIsNotedAtTheCellNamingTableAndColumn) {
    TMainForm& f = shown();
    struct Table {
        TAdvStringGrid* grid;
        TAdvPanel* panel;
        int name;
        const char* field;
    };
    for (const Table& table : {Table{f.gridItm, f.pnlTaskItm, igcName, "Items.Name"},
                               Table{f.gridPal, f.pnlTaskPal, pgcName, "Pallets.Name"},
                               Table{f.gridVeh, f.pnlTaskVeh, vgcName, "Vehicles.Name"}}) {
        SCOPED_TRACE(table.field);
        expand(f, table.panel);
        const int row = table.grid->RowCount() - 1;
        clickCell(table.grid, table.name, row);
        alerts.calls.clear();
        testsupport::typeTextKeyByKey("M\xc3\xbcller Stra\xc3\x9f"
                                      "e 5\xc3\x97"
                                      "3 caf\xc3\xa9"); // Müller Straße 5×3 café
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "Mller Strae 53 caf");
        EXPECT_TRUE(alerts.calls.empty());
        // The note tells of the last refusal.
        EXPECT_EQ(testsupport::fieldNoteText(editor),
                  "The text holds a character that windows-1251, the code page of the program's texts, "
                  "cannot hold. It is refused, and nothing was changed.\n" +
                      std::string(table.field) +
                      ": \"Mller Strae 53 caf\xc3\xa9\" holds \"\xc3\xa9\" (U+00E9), which windows-1251 "
                      "cannot hold");
        key(Qt::Key_Return);
        EXPECT_EQ(table.grid->Cells(table.name, row), "Mller Strae 53 caf");
        EXPECT_TRUE(!editor || testsupport::fieldNoteText(editor).empty()); // the note goes with the editor
    }
}

// A name is one line: a block of text pasted into a name's cell (cells copied from a sheet, lines of a
// list) is refused whole for its tab or line break, with a note at the cell naming the table, the column
// and the character; the typed name stays, and the keys after it land in the cell.
TEST_F(MainFormEditingTest, ATabOrALineBreakPastedIntoANameIsRefusedWithANote) {
    TMainForm& f = shown();
    expand(f, f.pnlTaskPal);
    mainAction("actNewItmGroup0")->trigger();
    const int group = f.gridItm->FixedRows();
    ASSERT_TRUE(f.gridItm->IsNode(group));
    struct Case {
        TAdvStringGrid* grid;
        int col;
        int row;
        const char* pasted;
        std::string line; // the note's line below the keyed text
    };
    const Case cases[] = {
        {f.gridItm, igcName, f.gridItm->RowCount() - 1, " A\tBox B\t12",
         "Items.Name: the text holds a tab (U+0009)"},
        {f.gridItm, igcName, f.gridItm->RowCount() - 1, " A\nBox B\n",
         "Items.Name: the text holds a line break (U+000A)"},
        {f.gridItm, igcName, f.gridItm->RowCount() - 1, " A\r\n\r\n",
         "Items.Name: the text holds a line break (U+000D)"},
        {f.gridItm, igcName, group, " A\nBox B", "Items.Name: the text holds a line break (U+000A)"},
        {f.gridPal, pgcName, f.gridPal->RowCount() - 1, "\tEuro",
         "Pallets.Name: the text holds a tab (U+0009)"},
        {f.gridVeh, vgcName, f.gridVeh->RowCount() - 1, " 1\n2",
         "Vehicles.Name: the text holds a line break (U+000A)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        expectNameKeptAfter(
            c.grid, c.col, c.row,
            [&c](QLineEdit& editor) { editor.insert(QString::fromUtf8(c.pasted)); }, // as Ctrl+V inserts
            "The text holds a tab or a line break, which a name cannot hold: a name is one line. It is "
            "refused, and nothing was changed.\n" +
                c.line);
    }
}

// A control character other than a tab or a line break cannot stand in a task file (it would be saved
// as "?"): pasted (Ctrl+V) or given by an input method into a name's cell, it is refused whole with a
// note at the cell naming the table, the column and the character; the typed name stays.
TEST_F(MainFormEditingTest, AControlCharacterPastedIntoANameIsRefusedWithANote) {
    TMainForm& f = shown();
    expand(f, f.pnlTaskPal);
    mainAction("actNewItmGroup0")->trigger();
    const int group = f.gridItm->FixedRows();
    ASSERT_TRUE(f.gridItm->IsNode(group));
    struct Case {
        TAdvStringGrid* grid;
        int col;
        int row;
        QString pasted;
        bool byInputMethod;
        std::string line; // the note's line below the keyed text
    };
    const Case cases[] = {
        {f.gridItm, igcName, f.gridItm->RowCount() - 1, QStringLiteral(" A\aB"), false,
         "Items.Name: the text holds a control character (U+0007)"},
        {f.gridItm, igcName, group, QStringLiteral("\x1b"), false,
         "Items.Name: the text holds a control character (U+001B)"},
        {f.gridPal, pgcName, f.gridPal->RowCount() - 1,
         QString::fromLatin1("\x01"
                             "Euro"),
         false, "Pallets.Name: the text holds a control character (U+0001)"},
        {f.gridVeh, vgcName, f.gridVeh->RowCount() - 1, QStringLiteral(" 1\x1f"), true,
         "Vehicles.Name: the text holds a control character (U+001F)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto paste = [&c](QLineEdit& editor) {
            if (c.byInputMethod) {
                QInputMethodEvent input;
                input.setCommitString(c.pasted);
                QApplication::sendEvent(&editor, &input);
                return;
            }
            QApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(QApplication::clipboard()->text(), c.pasted); // no other program took the clipboard
        };
        expectNameKeptAfter(c.grid, c.col, c.row, paste,
                            "The text holds a control character, which a task file cannot hold. It is "
                            "refused, and nothing was changed.\n" +
                                c.line);
    }
}

// A cell copied from a spreadsheet reaches the clipboard as its text and a line break: one line break
// ending a paste into a cell is no part of the value, in a name's cell and a number's alike (a number was
// refused as "1500 ", the note showing the break as a blank). A line break left in what is pasted is
// refused, the note showing it as "\n".
TEST_F(MainFormEditingTest, OneLineBreakEndingAPasteIsNoPartOfTheValue) {
    TMainForm& f = shown();
    clickCell(f.gridItm, igcName, f.gridItm->RowCount() - 1);
    type("new");
    key(Qt::Key_Return);
    const int item = f.gridItm->RowCount() - 2;
    const std::string number =
        "The cell takes only a number of its column's kind. What was typed or pasted is "
        "refused, and nothing was changed.\n";
    const std::string name = "The text holds a tab or a line break, which a name cannot hold: a name is one "
                             "line. It is refused, and nothing was changed.\n";
    struct Case {
        int col;
        const char* pasted;
        const char* cell; // null: as it was
        std::string note; // empty: taken
    };
    const Case cases[] = {
        {igcName, "Carton 1200\n", "Carton 1200", ""},
        {igcName, "Carton\r\n", "Carton", ""},
        {igcLength, "1500\n", "1500", ""},
        {igcMass, "12,5\r\n", "12.5", ""},
        {igcWidth, "15\n00\n", nullptr,
         number + "Items.Width: \"15\\n00\" is no whole number (digits alone)"},
        {igcHeight, "800\n\n", nullptr,
         number + "Items.Height: \"800\\n\" is no whole number (digits alone)"},
        {igcName, "Carton\n\n", nullptr, name + "Items.Name: the text holds a line break (U+000A)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        const std::string before = f.gridItm->Cells(c.col, item);
        clickCell(f.gridItm, c.col, item);
        key(Qt::Key_F2);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(QString::fromUtf8(c.pasted)); // as Ctrl+V inserts
        QApplication::processEvents();
        EXPECT_EQ(testsupport::fieldNoteText(editor), c.note);
        key(Qt::Key_Return);
        EXPECT_EQ(f.gridItm->Cells(c.col, item), c.cell ? std::string(c.cell) : before);
    }
    // Pasted between the characters of the text, its break goes too.
    clickCell(f.gridItm, igcLength, item);
    key(Qt::Key_F2);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(2);
    editor->insert("7\r\n");
    EXPECT_EQ(editor->text().toStdString(), "15700");
    key(Qt::Key_Return);
    EXPECT_EQ(f.gridItm->Cells(igcLength, item), "15700");
}

// A paste that would make a cell's text longer than a file can hold (counted in UTF-8, as the file holds
// it) is refused whole at once, in a text cell and a number cell alike, with a note at the cell naming
// the table, the column and the bytes; the typed text stays.
TEST_F(MainFormEditingTest, APasteLongerThanAFileHoldsIsRefusedAtOnceWithANote) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    const int row = grid->RowCount() - 1;
    struct Case {
        int col;
        const char* typed;
        QChar fill;
        int count;
        const char* field;
        const char* bytes;
    };
    for (const Case& c : {Case{igcName, "ab", QChar('x'), 9999999, "Items.Name", "10000001"},
                          Case{igcName, "ab", QChar(0x42F), 5000000, "Items.Name", "10000002"}, // "Я"
                          Case{igcLength, "12", QChar('7'), 9999999, "Items.Length", "10000001"}}) {
        SCOPED_TRACE(c.bytes);
        clickCell(grid, c.col, row);
        type(c.typed);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->insert(QString(c.count, c.fill)); // as Ctrl+V inserts
        EXPECT_EQ(editor->text(), c.typed);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::fieldNoteText(editor),
                  "The text is longer than a file can hold. It is refused, and nothing was changed.\n" +
                      std::string(c.field) + ": a text of " + c.bytes +
                      " bytes is longer than the 10000000 bytes that a file can hold");
        key(Qt::Key_Escape);
    }
}

// The result name above the tables refuses such a letter as it is typed with a note at the field that
// says why, and the keys after it land in the field: no message box takes them (Space or Return would
// close it, and the rest of the word would be lost).
TEST_F(MainFormEditingTest, ALetterTheResultNameCannotHoldLeavesTheNextKeysInTheField) {
    TMainForm& f = shown();
    f.edtSolName->setFocus();
    f.edtSolName->clear();
    alerts.calls.clear();
    testsupport::typeTextKeyByKey("M\xc3\xbcller"); // Müller
    EXPECT_EQ(f.edtSolName->text(), "Mller");
    EXPECT_EQ(QApplication::focusWidget(), f.edtSolName);
    EXPECT_EQ(QApplication::activeWindow(), &f);
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(testsupport::fieldNoteText(f.edtSolName),
              "The text holds a character that windows-1251, the code page of the program's texts, cannot "
              "hold. It is refused, and nothing was changed.\nName of the result: \"M\xc3\xbc\" holds "
              "\"\xc3\xbc\" (U+00FC), which windows-1251 cannot hold");
    // The note goes with the focus.
    f.gridItm->setFocus();
    EXPECT_EQ(testsupport::fieldNoteText(f.edtSolName), "");
}

// Ctrl+C copies the text a cell shows: a row's number without its picture and markup, a name as it was
// typed (its column draws no markup), a number as it stands.
TEST_F(MainFormEditingTest, CtrlCCopiesTheTextACellShows) {
    TMainForm& f = shown();
    testsupport::addGoods(*f.objective, {{"crate", 800, 600, 500, 6, 0, 20.0},
                                         {"Sofa <2.1 m> & co", 1200, 900, 700, 2, 0, 40.0}});
    f.LoadGrids();
    expand(f, f.pnlTaskItm);
    TAdvStringGrid* grid = f.gridItm;
    const int second = grid->FixedRows() + 1;
    ASSERT_NE(grid->Cells(1, second).find("<b>2</b>"), std::string::npos) << grid->Cells(1, second);
    const struct {
        int col;
        const char* copied;
    } cells[] = {{1, "2"}, {igcName, "Sofa <2.1 m> & co"}, {igcLength, "1200"}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.col);
        QApplication::clipboard()->setText("before");
        clickCell(grid, cell.col, second);
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), cell.copied);
    }
}

// A row cloned is named in the undo list as the other steps of a table are: by its row and its table.
TEST_F(MainFormEditingTest, ACloneIsNamedByItsRowAndTable) {
    TMainForm& f = shown();
    testsupport::addGoods(*f.objective,
                          {{"crate", 800, 600, 500, 6, 0, 20.0}, {"box", 400, 300, 200, 4, 0, 5.0}});
    f.LoadGrids();
    expand(f, f.pnlTaskItm);
    clickCell(f.gridItm, igcName, f.gridItm->FixedRows() + 1);
    mainAction("actCloneItem")->trigger();
    std::vector<std::string> names;
    for (int row = f.gridItm->FixedRows(); row < f.gridItm->RowCount() - 1; ++row)
        names.push_back(f.gridItm->Cells(igcName, row));
    ASSERT_EQ(names, (std::vector<std::string>{"crate", "box (1)", "box"}));
    ASSERT_FALSE(f.pmenuUndo()->actions().isEmpty());
    EXPECT_EQ(f.pmenuUndo()->actions().front()->text().toStdString(), "Clone row 2 in Items");
}

} // namespace
} // namespace mainform
