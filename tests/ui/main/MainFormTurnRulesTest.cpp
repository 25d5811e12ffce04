// Turn rules and values that the items table cannot show, opened from a task file into the window: the
// undo of ticks taken in by a run and followed by another table's import gives them back, and every
// export of the items keeps them or says so (an items file and an items .txt keep them; a workbook,
// which holds the table's boxes and cells, says so once, naming the first row); so do the rules and the
// class held in boxes that the rows' kinds hide, and what boxes hold while their columns' switches are off.
#include "support/RuledItemsTask.h"
#include "ui/main/MainFormFixture.h"

#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/undo_redo/URManager.h"

#include <algorithm>
#include <filesystem>

namespace mainform {
namespace {

using testsupport::Turns;

// The exports of the items table, and whether each keeps every value the items hold.
struct ItemsExport {
    const char* name;
    bool kept;
};
constexpr ItemsExport itemsExports[] = {
    {"items.kbi", true}, {"items.xml", true}, {"items.txt", true}, {"items.xlsx", false}};

class MainFormTurnRulesTest : public MainFormTest {
protected:
    // The window over the ruled task's file: rows 2 "Roll-along", 3 "Roll-across", 4 "Board", 5 "Crate".
    TMainForm& opened() {
        TMainForm& f = make();
        alerts.defaultAnswer = answerYes;
        file = path("ruled.kbx");
        testsupport::writeRuledTask(file);
        EXPECT_EQ(f.OpenFile(file, 0), 0);
        EXPECT_EQ(f.gridItm->Cells(igcName, 2), "Roll-along");
        EXPECT_EQ(f.gridItm->Cells(igcName, 5), "Crate");
        return f;
    }
    // A box clicked as the window's grid reports it.
    static void click(TAdvStringGrid* grid, int col, int row, bool on) {
        grid->SetCheckBoxState(col, row, on);
        grid->OnCheckBoxClick(col, row, on);
    }
    static testsupport::Turns turns(TMainForm& f, const char* name) {
        f.StoreGrids();
        return testsupport::turnsOf(testsupport::ruledItemOf(*f.objective, name));
    }

    std::string file;
};

TEST_F(MainFormTurnRulesTest, TicksUndoneAfterAStoreAndAnImportGiveTheRulesBack) {
    TMainForm& f = opened();
    click(f.gridItm, igcHFixed, 2, true); // the roll along stands
    click(f.gridItm, igcLFixed, 5, true); // the crate's length along, its width still up
    click(f.gridItm, igcHFixed, 5, true); // and its height up: the width gives way
    EXPECT_EQ(turns(f, "Roll-along"), (Turns{3, 3, 2}));
    EXPECT_EQ(turns(f, "Crate"), (Turns{0, 3, 2}));
    // Another table's import refills the tables from the task.
    const std::string pallets = path("pallets.kbp");
    dialogAnswers = {pallets};
    f.actSavePal->trigger();
    dialogAnswers = {pallets};
    f.actOpenPal->trigger();
    ASSERT_EQ(f.undoManager().actions().size(), 4u);

    for (int step = 0; step < 4; ++step)
        f.actEditUndo()->trigger();
    f.StoreGrids();
    testsupport::expectRuledItemsAsWritten(*f.objective);
    for (int step = 0; step < 4; ++step)
        f.actEditRedo()->trigger();
    EXPECT_EQ(turns(f, "Roll-along"), (Turns{3, 3, 2}));
    EXPECT_EQ(turns(f, "Crate"), (Turns{0, 3, 2}));
    EXPECT_EQ(turns(f, "Roll-across"), (Turns{3, 3, 1}));
    EXPECT_EQ(turns(f, "Board"), (Turns{1, 3, 3}));
}

TEST_F(MainFormTurnRulesTest, ExportsOfTheItemsKeepTheRulesOrSaySo) {
    for (const ItemsExport& c : itemsExports) {
        SCOPED_TRACE(c.name);
        TMainForm& f = opened();
        alerts.calls.clear();
        dialogAnswers = {path(c.name)};
        f.actSaveItm->trigger();
        if (c.kept) {
            EXPECT_TRUE(alerts.calls.empty());
        } else {
            ASSERT_EQ(alerts.calls.size(), 1u);
            EXPECT_EQ(alerts.calls[0].key, "workbook_unshown_item_values");
            EXPECT_EQ(alerts.calls[0].details, "Items, row 1 (Roll-along), column H-Fixed");
        }
        // Read back over the rows, as the user said; a workbook as its boxes and cells give it.
        dialogAnswers = {path(c.name)};
        f.actOpenItm->trigger();
        f.StoreGrids();
        if (c.kept) {
            testsupport::expectRuledItemsAsWritten(*f.objective);
        } else {
            for (const testsupport::RuledItem& r : testsupport::ruledItems)
                EXPECT_EQ(testsupport::turnsOf(testsupport::ruledItemOf(*f.objective, r.name)),
                          (Turns{3, 3, 3}))
                    << r.name;
            EXPECT_EQ(testsupport::fragilityOf(testsupport::ruledItemOf(*f.objective, "Crate")),
                      (std::array<uint32_t, 3>{0, 0, 0}));
            EXPECT_EQ(testsupport::ruledItemOf(*f.objective, "Board").freezable_value, 1);
        }
        form.reset();
    }
}

// The switches of the H-Fixed and Freeze columns turned off (the calculation then ignores turn rules and
// freezing) take the columns' boxes away; what the items hold there stays through a store and a save, and
// the boxes show it again once the switches are back on.
TEST_F(MainFormTurnRulesTest, RulesAndClassesStayWhileTheirColumnsSwitchesAreOff) {
    TMainForm& f = opened();
    click(f.gridItm, igcHFixed, 4, true); // the board lies flat
    const Turns board = turns(f, "Board");
    ASSERT_EQ(board[2], 2);
    click(f.gridItm, igcHFixed, 1, false);
    click(f.gridItm, igcFreeze, 1, false);
    ASSERT_FALSE(f.gridItm->HasCheckBox(igcHFixed, 4));
    const auto expectKept = [&board](TMainForm& form) {
        form.StoreGrids();
        for (const char* name : {"Roll-along", "Roll-across", "Crate"})
            EXPECT_EQ(turns(form, name),
                      std::find_if(std::begin(testsupport::ruledItems), std::end(testsupport::ruledItems),
                                   [name](const auto& r) { return r.name == std::string(name); })
                          ->turns)
                << name;
        EXPECT_EQ(turns(form, "Board"), board);
        EXPECT_EQ(testsupport::ruledItemOf(*form.objective, "Board").freezable_value, 2);
    };
    expectKept(f);
    const std::string saved = path("switched-off.kbx");
    dialogAnswers = {saved};
    f.actSaveAs->trigger();
    form.reset();

    TMainForm& again = make();
    alerts.defaultAnswer = answerYes;
    ASSERT_EQ(again.OpenFile(saved, 0), 0);
    EXPECT_FALSE(again.gridItm->GetCheckBoxState(igcHFixed, 1));
    expectKept(again);
    click(again.gridItm, igcHFixed, 1, true);
    click(again.gridItm, igcFreeze, 1, true);
    EXPECT_TRUE(again.gridItm->GetCheckBoxState(igcHFixed, 4));
    EXPECT_TRUE(again.gridItm->GetCheckBoxState(igcFreeze, 4));
    expectKept(again);
}

// An item standing upright (H-Fixed ticked): a workbook of the items holds the tick while the column's
// switch is on, and says once that it does not while the switch has taken the box away.
TEST_F(MainFormTurnRulesTest, AWorkbookOfItemsSaysWhatBoxesTheirSwitchTookAwayHeld) {
    const std::string given = path("upright.kbx");
    {
        ZEFA::Ptr<ZEFA::KBX::Objective> task(new ZEFA::KBX::Objective);
        task->newTask();
        task->alg = task->createDefaultAlgorithm();
        ZEFA::Ptr<ZEFA::KBX::Item3dImpl> item(new ZEFA::KBX::Item3dImpl("Upright", 600, 400, 300, 10));
        item->dir_restrict_value[2] = 2;
        task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        ASSERT_EQ(task->saveFile(given.c_str(), 0, nullptr, 1), 0);
    }
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        TMainForm& f = make();
        alerts.defaultAnswer = answerYes;
        ASSERT_EQ(f.OpenFile(given, 0), 0);
        if (!on)
            click(f.gridItm, igcHFixed, 1, false);
        alerts.calls.clear();
        dialogAnswers = {path(on ? "switch-on.xlsx" : "switch-off.xlsx")};
        f.actSaveItm->trigger();
        if (on) {
            EXPECT_TRUE(alerts.calls.empty());
        } else {
            ASSERT_EQ(alerts.calls.size(), 1u);
            EXPECT_EQ(alerts.calls[0].details, "Items, row 1 (Upright), column H-Fixed");
        }
        form.reset();
    }
}

// A bulk item whose length and height are held (boxes its kind hides) and a tare of freezing class 2 (a
// box its kind hides), opened from their task file: the items file, its .xml and the items .txt keep
// them; a workbook says so once, naming the first such cell, and reads them back cleared.
TEST_F(MainFormTurnRulesTest, ExportsOfTheItemsKeepWhatTheHiddenBoxesHoldOrSaySo) {
    const std::string given =
        (std::filesystem::path(__FILE__).parent_path() / "../../engine/task/data/bulk-tare-hidden.kbx")
            .string();
    for (const ItemsExport& c : itemsExports) {
        SCOPED_TRACE(c.name);
        TMainForm& f = make();
        alerts.defaultAnswer = answerYes;
        ASSERT_EQ(f.OpenFile(given, 0), 0);
        alerts.calls.clear();
        dialogAnswers = {path(c.name)};
        f.actSaveItm->trigger();
        // An items .txt says only that it writes the names' blanks as "_".
        const auto noted = std::find_if(alerts.calls.begin(), alerts.calls.end(), [](const auto& call) {
            return call.key == "workbook_unshown_item_values";
        });
        if (c.kept) {
            EXPECT_EQ(noted, alerts.calls.end());
        } else {
            ASSERT_EQ(alerts.calls.size(), 1u);
            ASSERT_NE(noted, alerts.calls.end());
            EXPECT_EQ(noted->details, "Items, row 1 (Sand), column H-Fixed");
        }
        dialogAnswers = {path(c.name)};
        f.actOpenItm->trigger();
        f.StoreGrids();
        ZEFA::KBX::ItemList& items = *f.objective->items();
        ASSERT_EQ(items.size(), 4u);
        auto& sand = dynamic_cast<ZEFA::KBX::Item3dImpl&>(**items.begin());
        auto& tare = dynamic_cast<ZEFA::KBX::Item3dImpl&>(**std::next(items.begin()));
        EXPECT_EQ(testsupport::turnsOf(sand), c.kept ? (Turns{0, 3, 2}) : (Turns{3, 3, 3}));
        EXPECT_EQ(sand.kind(), 3);
        EXPECT_EQ(tare.freezable_value, c.kept ? 2 : 0);
        EXPECT_EQ(tare.kind(), 2);
        form.reset();
    }
}

} // namespace
} // namespace mainform
