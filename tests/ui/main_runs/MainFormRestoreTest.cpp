// Taking a solution's task or rests back into the main window's tables, and its undo and redo.
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"
#include "ui/main/URActPage.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/undo_redo/URAction.h"

#include <map>

namespace mainform {
namespace {

using testsupport::Ptr;
using testsupport::Solution;

class MainFormRestoreTest : public MainFormTest {
protected:
    static bool gridHolds(const TAdvStringGrid* grid, const std::string& text) {
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                if (grid->Cells(col, row).find(text) != std::string::npos)
                    return true;
        return false;
    }
    // The tables' task before a restore: one pallet "Old pallet", algorithm speed 3.
    TMainForm& withOldTask() {
        TMainForm& f = make();
        Ptr<ZEFA::KBX::PalletVehicle> pallet = f.objective->newPallet();
        pallet->setName("Old pallet");
        f.objective->pallets()->push_back(Ptr<ZEFA::KBX::IVehicle>(pallet));
        f.objective->setSpeed(3);
        f.LoadGrids();
        return f;
    }
    // Whether the four tables and the task container show the lorry task (else the old one).
    void expectLorryTask(TMainForm& f, bool lorry) {
        EXPECT_EQ(gridHolds(f.gridItm, "Box B"), lorry);
        EXPECT_EQ(gridHolds(f.gridVeh, "lorry"), lorry);
        EXPECT_EQ(gridHolds(f.gridPal, "Old pallet"), !lorry);
        EXPECT_EQ(f.objective->speed(), lorry ? 0 : 3);
        EXPECT_EQ(f.pagerMain_->currentWidget(), f.pageTask);
    }
};

TEST_F(MainFormRestoreTest, RestoreTaskUndoAndRedoRefillAllFourTables) {
    TMainForm& f = withOldTask();
    expectLorryTask(f, false);
    Ptr<Solution> solution = testsupport::lorryTask();
    ASSERT_TRUE(f.AddSolutionPage(solution, "Plan"));
    f.actRestoreTask->trigger();
    expectLorryTask(f, true);
    EXPECT_EQ(f.modified, 7);
    // The tables work on a copy: the page's solution keeps its own task.
    EXPECT_NE(f.objective->tsk.get(), solution->task.get());
    URAction* action = f.undoManager().latest();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->kind(), 32);
    EXPECT_EQ(action->imageIndex(), 104);
    EXPECT_EQ(action->description(), "Restore task from page \"Plan 1\"");

    // Replayed twice: each step refills the tables from the action's own copies.
    for (int round = 0; round < 2; ++round) {
        f.pagerMain_->setCurrentIndex(1);
        f.undoManager().undo(1);
        expectLorryTask(f, false);
        f.pagerMain_->setCurrentIndex(1);
        f.undoManager().redo(1);
        expectLorryTask(f, true);
    }
    EXPECT_FALSE(f.replaying());
}

TEST_F(MainFormRestoreTest, RestoreRestsIsItsOwnUndoEntry) {
    TMainForm& f = withOldTask();
    ASSERT_TRUE(f.AddSolutionPage(testsupport::lorryTask(), "Plan"));
    f.actRestoreRest->trigger();
    // The rest of a solution never run holds every item.
    expectLorryTask(f, true);
    URAction* action = f.undoManager().latest();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->kind(), 33);
    EXPECT_EQ(action->imageIndex(), 258);
    EXPECT_EQ(action->description(), "Restore rests from page \"Plan 1\"");
    f.undoManager().undo(1);
    expectLorryTask(f, false);
}

// The rests replace the items table; their undo brings back the empty group it held, so that the new
// group's undo takes the group row and no item.
TEST_F(MainFormRestoreTest, RestoreRestsUndoneBringsBackAnEmptyGroupForTheStepsBefore) {
    TMainForm& f = withOldTask();
    testsupport::addGoods(*f.objective, {{"Carton A", 600, 400, 300, 40, 0, 3.0}});
    f.LoadGrids();
    TAdvStringGrid* items = f.gridItm;
    items->setSelectionRect({igcName, 2, igcName, 2});
    mainAction("actNewItmGroup0")->trigger();
    ASSERT_NE(dynamic_cast<GrpObject*>(items->Objects(0, 2)), nullptr);
    ASSERT_TRUE(f.AddSolutionPage(testsupport::lorryTask(), "Plan"));
    f.actRestoreRest->trigger();
    expectLorryTask(f, true);

    f.undoManager().undo(1);
    ASSERT_EQ(items->RowCount(), 5);
    EXPECT_NE(dynamic_cast<GrpObject*>(items->Objects(0, 2)), nullptr);
    EXPECT_EQ(items->Cells(igcName, 3), "Carton A");
    f.undoManager().undo(1);
    ASSERT_EQ(items->RowCount(), 4);
    EXPECT_EQ(items->Cells(igcName, 2), "Carton A");
    EXPECT_EQ(items->Cells(igcQuantity, 2), "40");
    f.undoManager().redo(2);
    expectLorryTask(f, true);
}

TEST_F(MainFormRestoreTest, RestoredRestsKeepAGroupLeftInPartSets) {
    TMainForm& f = withOldTask();
    Ptr<Solution> solution = testsupport::lorryTask();
    // Four of "Box B" left, members of a strongly incompatible group whose one set held ten.
    for (const Ptr<ZEFA::KBX::IItem>& item : *solution->rest->items())
        if (auto* type = dynamic_cast<ZEFA::KBX::ItemType*>(item.get()); type && item->name() == "Box B") {
            type->name_value = "Chemicals:Box B";
            type->group_value = 1 | (2 << 12) | (10 << 16);
            item->setQuantity(4);
        }
    ASSERT_TRUE(f.AddSolutionPage(solution, "Plan"));
    f.actRestoreRest->trigger();
    f.StoreGrids();
    uint32_t boxes = 0;
    for (const Ptr<ZEFA::KBX::IItem>& item : *f.objective->items())
        if (item->name() == "Chemicals:Box B")
            boxes += item->quantity();
    EXPECT_EQ(boxes, 4u);
    EXPECT_EQ(f.objective->items()->availableQuantity(), 22u); // with 10 crates and 8 of "Box C"
}

// A strongly incompatible group in one lorry: the plan loads every piece of the larger member and none
// of the other. The restored rest holds only the member left, and it runs.
TEST_F(MainFormRestoreTest, RestoredRestsLeaveOutAGroupMemberLoadedWhole) {
    TMainForm& f = make();
    Ptr<ZEFA::KBX::IVehicle> lorry = testsupport::axleLorry();
    lorry->setQuantity(1);
    f.objective->vehicles()->push_back(lorry);
    testsupport::addGoods(*f.objective, {{"Chemicals:Acid", 800, 600, 500, 4, 0, 20.0},
                                         {"Chemicals:Lye", 600, 400, 400, 6, 0, 10.0}});
    const uint32_t perSet[] = {2, 3};
    int member = 0;
    for (const Ptr<ZEFA::KBX::IItem>& item : *f.objective->items())
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->group_value =
            1 | (2 << 12) | (perSet[member++] << 16);
    f.LoadGrids();
    alerts.defaultAnswer = answerYes;
    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(1));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 60000));
    std::map<std::string, uint32_t> left;
    for (const Ptr<ZEFA::KBX::IItem>& item : *frame->solution->rest->items())
        left[item->name()] = item->quantity();
    ASSERT_EQ(left, (std::map<std::string, uint32_t>{{"Chemicals:Acid", 0}, {"Chemicals:Lye", 6}}));

    f.actRestoreRest->trigger();
    EXPECT_FALSE(gridHolds(f.gridItm, "Acid"));
    EXPECT_TRUE(gridHolds(f.gridItm, "Lye"));
    // No table flags a value, so Run, given a lorry again, takes them as they are.
    for (const auto& [grid, manager] : f.gridManagers)
        ASSERT_TRUE(manager->isValid()) << grid->objectName().toStdString();
    f.StoreGrids();
    f.objective->vehicles()->front()->setQuantity(1);
    f.LoadGrids();
    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 3);
    ASSERT_EQ(f.objective->items()->size(), 1u);
    EXPECT_EQ(f.objective->items()->front()->name(), "Chemicals:Lye");
    EXPECT_EQ(f.objective->items()->front()->quantity(), 6u);
    TFrameSol* again = f.SolFrameOfPage(f.pagerMain_->widget(2));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] { return again->State() == psFinished; }, 60000));
}

TEST_F(MainFormRestoreTest, NothingToRestoreChangesNothing) {
    TMainForm& f = withOldTask();
    f.modified = 0;
    // The task page: no solution frame.
    f.actRestoreTask->trigger();
    f.actRestoreRest->trigger();
    // A solution without task or rests.
    Ptr<Solution> bare(new Solution(0, 0));
    bare->task = nullptr;
    bare->rest = nullptr;
    f.RestoreTaskFrom(bare, "bare");
    f.RestoreRestFrom(bare, "bare");
    f.RestoreTaskFrom(nullptr, "none");
    Ptr<Solution> noRest = testsupport::lorryTask();
    noRest->rest = nullptr;
    f.RestoreRestFrom(noRest, "no rest");
    expectLorryTask(f, false);
    EXPECT_EQ(f.undoManager().latest(), nullptr);
    EXPECT_EQ(f.modified, 0);
}

} // namespace
} // namespace mainform
