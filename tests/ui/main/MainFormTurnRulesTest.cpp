// Turn rules and values that the items table cannot show, opened from a task file into the window: the
// undo of ticks taken in by a run and followed by another table's import gives them back, and every
// export of the items keeps them or says so (an items file and an items .txt keep them; a workbook,
// which holds the table's boxes and cells, says so once, naming the first row).
#include "support/RuledItemsTask.h"
#include "ui/main/MainFormFixture.h"

#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/undo_redo/URManager.h"

namespace mainform {
namespace {

using testsupport::Turns;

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
    struct Case {
        const char* name;
        bool kept;
    } cases[] = {{"items.kbi", true}, {"items.xml", true}, {"items.txt", true}, {"items.xlsx", false}};
    for (const Case& c : cases) {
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

} // namespace
} // namespace mainform
