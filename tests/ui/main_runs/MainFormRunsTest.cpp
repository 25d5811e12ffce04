// The main window's calculation commands and result pages: runs on the task of the tables, the pages
// they open, and what blocks a run.
#include "support/HeapInUse.h"
#include "support/ManyKindsTask.h"
#include "support/PlanScenarios.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "engine/algorithms/facade/AlgParam.h"
#include "framework/util/MemoryBudget.h"
#include "ui/thr_frame/FrameThr.h"

#include "ui/grids/GrdObject.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/undo_redo/URAction.h"
#include "ui/undo_redo/URManager.h"

#include "ui/alert_form/TAlertForm.h"
#include "ui/sol_frame/FrameSol.h"
#include <QAbstractButton>
#include <QMenu>
#include <QSettings>
#include <QTest>

namespace mainform {
namespace {

using testsupport::IItem3d;
using testsupport::ItemType;
using testsupport::Ptr;
using testsupport::Solution;

class MainFormRunsTest : public MainFormTest {
protected:
    // The window with the lorry and two kinds of boxes in its tables.
    TMainForm& withTask() {
        TMainForm& f = make();
        f.objective->vehicles()->push_back(testsupport::axleLorry());
        testsupport::addGoods(*f.objective,
                              {{"Box A", 800, 600, 500, 6, 0, 20.0}, {"Box B", 800, 600, 500, 6, 0, 20.0}});
        f.LoadGrids();
        alerts.defaultAnswer = answerYes;
        return f;
    }
    // The page's frame once its run has ended.
    TFrameSol* finishedFrame(TMainForm& f, int index) {
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(index));
        if (frame) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 60000));
        }
        return frame;
    }
};

TEST_F(MainFormRunsTest, OptionStringByCommandAndDebugLevel) {
    TMainForm& f = make();
    struct Case {
        TAction* action;
        int level;
        std::string options;
    } cases[] = {{f.actRun, 0, ""},
                 {f.actRun, 3, " --debug=3"},
                 {f.actRunAndRec, 2, "-r --debug=2"},
                 {f.actRunSelect, 0, "-s"},
                 {f.actRunAddPack, 1, "-a --debug=1"}};
    for (const Case& c : cases) {
        f.debugLevel_ = c.level;
        EXPECT_EQ(f.RunOptions(c.action), c.options) << c.action->objectName().toStdString();
    }
}

TEST_F(MainFormRunsTest, RunOpensAFinishedPageAndAddPackRunsOnACopy) {
    TMainForm& f = withTask();
    f.edtSolName->clear();
    f.actRunAddPackUpdate();
    EXPECT_FALSE(f.actRunAddPack->isEnabled());

    // The lorry's axles raise the check's question: No keeps the task page alone.
    alerts.answers = {answerNo};
    f.actRun->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key.substr(0, 4), "run_");
    EXPECT_EQ(alerts.calls[0].buttons, alertYesNo);
    EXPECT_EQ(f.pagerMain_->count(), 1);
    EXPECT_EQ(f.pageCounter, 0);

    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 2);
    EXPECT_EQ(f.pagerMain_->currentIndex(), 1);
    EXPECT_EQ(f.pageCounter, 1);
    EXPECT_EQ(f.modified, 5);
    auto* page = dynamic_cast<TAdvOfficePage*>(f.pagerMain_->widget(1));
    ASSERT_NE(page, nullptr);
    // An empty solution name: the caption is a blank and the number.
    EXPECT_EQ(page->Caption(), " 1");
    TFrameSol* frame = finishedFrame(f, 1);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->solution);
    EXPECT_EQ(frame->solution->options, "");
    EXPECT_EQ(f.activeSolution().get(), frame->solution.get());
    f.actRunAddPackUpdate();
    EXPECT_TRUE(f.actRunAddPack->isEnabled());

    const Ptr<Solution> first = frame->solution;
    const size_t vehiclesBefore = first->size();
    f.actRunAddPackUpdate();
    f.actRunAddPack->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 3);
    EXPECT_EQ(dynamic_cast<TAdvOfficePage*>(f.pagerMain_->widget(2))->Caption(), "Result 2");
    TFrameSol* added = finishedFrame(f, 2);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->solution);
    EXPECT_NE(added->solution.get(), first.get());
    EXPECT_NE(added->solution->options.find("-a"), std::string::npos);
    // The page it started from keeps its result.
    EXPECT_EQ(frame->solution.get(), first.get());
    EXPECT_EQ(first->size(), vehiclesBefore);
    // Neither page is on the task page, which takes no add-pack.
    f.pagerMain_->setCurrentIndex(0);
    f.actRunAddPackUpdate();
    EXPECT_FALSE(f.actRunAddPack->isEnabled());
}

// The page of an add-pack that placed nothing goes as if it had never opened: no restore entry that would
// bring back an empty page, no undo step, and a task saved before stays unmodified.
TEST_F(MainFormRunsTest, AnAddPackThatPlacesNothingSaysSoAndItsPageGoes) {
    TMainForm& f = withTask();
    f.actRun->trigger();
    ASSERT_NE(finishedFrame(f, 1), nullptr);
    // The task now: no vehicle, and a piece larger than any free space of the result.
    f.objective->vehicles()->clear();
    f.objective->items()->clear();
    Ptr<IItem3d> huge = f.objective->newItem();
    auto* type = dynamic_cast<ItemType*>(huge.get());
    type->name_value = "Huge";
    type->size_value[0] = type->size_value[1] = type->size_value[2] = 5000;
    type->mass_value = 10.0;
    huge->setQuantity(1);
    f.objective->items()->push_back(huge);
    f.LoadGrids();
    dialogAnswers = {path("plan.kbx")};
    f.actSaveExecute(f.actSaveAs);
    ASSERT_EQ(f.modified, 0);
    const URAction* before = f.undoManager().latest();
    f.pagerMain_->setCurrentIndex(1);
    alerts.calls.clear();
    f.actRunAddPackUpdate();
    f.actRunAddPack->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 3);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            for (const auto& call : alerts.calls)
                if (call.key == "nothing_added")
                    return true;
            return false;
        },
        60000));
    EXPECT_EQ(f.pagerMain_->count(), 2);
    EXPECT_EQ(f.pagerMain_->currentIndex(), 1);
    EXPECT_TRUE(f.mitemRestore->actions().isEmpty());
    EXPECT_EQ(f.undoManager().latest(), before);
    EXPECT_EQ(f.modified, 0);
    f.StoreResultPages();
    EXPECT_EQ(f.objective->solutions.size(), 1u);
}

// The barrels of their task file (60 kg each, their tops bearing 100 kg, stored with a diameter and no
// width) in a container one barrel across: a plan of one barrel, saved in the task file with three more to
// load and opened in the window, takes one more barrel on Run Add Pack, not three.
TEST_F(MainFormRunsTest, RunAddPackOnAReopenedPlanKeepsTheLoadLimitOfRoundPieces) {
    const std::string barrels =
        (std::filesystem::path(__FILE__).parent_path() / "../../engine/task/data/round-limit.kbx").string();
    Ptr<ZEFA::KBX::Objective> task(new ZEFA::KBX::Objective);
    ASSERT_EQ(task->loadXml(barrels.c_str(), 0), 0);
    ASSERT_EQ(task->items()->size(), 1u);
    const std::string name = task->items()->front()->name();
    task->items()->front()->setQuantity(1);
    const Ptr<Solution> plan = testsupport::newPlan(*task);
    testsupport::runPlan(*plan);
    task->items()->front()->setQuantity(3);
    task->addSolution(plan);
    const std::string file = path("barrels.kbx");
    ASSERT_EQ(task->saveFile(file.c_str(), 0, nullptr, 1), 0);

    TMainForm& f = make();
    alerts.defaultAnswer = answerYes;
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    ASSERT_EQ(f.pagerMain_->count(), 2);
    f.pagerMain_->setCurrentIndex(1);
    f.actRunAddPackUpdate();
    ASSERT_TRUE(f.actRunAddPack->isEnabled());
    f.actRunAddPack->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 3);
    TFrameSol* added = finishedFrame(f, 2);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->solution);
    const testsupport::PlanAudit audit = testsupport::auditPlan(*added->solution, {{name, 4}}, {}, false);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ(audit.loadedPieces, 2u);
}

TEST_F(MainFormRunsTest, NamedRunsAreNumberedOnAndKeepTheirOptions) {
    TMainForm& f = withTask();
    f.edtSolName->setText("Plan");
    f.debugLevel_ = 2;
    f.actRunAndRec->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = finishedFrame(f, 1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dynamic_cast<TAdvOfficePage*>(f.pagerMain_->widget(1))->Caption(), "Plan 1");
    ASSERT_TRUE(frame->solution);
    EXPECT_EQ(frame->solution->options.rfind("-r --debug=2", 0), 0u);
    EXPECT_EQ(frame->number, 0);
}

// Run and recommend on a task that leaves a lorry unused: each page of an addition is the task with more
// pieces, so Restore Task from it brings back the fleet and Restore Rest the lorry that stayed unused.
TEST_F(MainFormRunsTest, ARecommendationsPageKeepsTheFleetOfItsTask) {
    TMainForm& f = withTask();
    f.actRunAndRec->trigger();
    ASSERT_NE(finishedFrame(f, 1), nullptr);
    ASSERT_GE(f.pagerMain_->count(), 3);
    const auto lorries = [&f] {
        std::vector<uint32_t> quantities;
        for (const Ptr<testsupport::IVehicle>& v : *f.objective->vehicles())
            if (v && v->name() == "lorry")
                quantities.push_back(v->quantity());
        return quantities;
    };
    for (int index = 2; index < f.pagerMain_->count(); ++index) {
        SCOPED_TRACE(index);
        f.pagerMain_->setCurrentIndex(index);
        ASSERT_NE(f.SolFrameOfPage(), nullptr);
        f.actRestoreTask->trigger();
        EXPECT_EQ(lorries(), std::vector<uint32_t>{2});
        f.pagerMain_->setCurrentIndex(index);
        f.actRestoreRest->trigger();
        EXPECT_EQ(lorries(), std::vector<uint32_t>{1});
    }
}

TEST_F(MainFormRunsTest, AGroupOfMixedOrdersIsAskedAboutAfterTheAxlesQuestion) {
    TMainForm& f = withTask();
    // The two boxes as one set group, of orders 1 and 2.
    uint32_t order = 1;
    for (const Ptr<testsupport::IItem>& item : *f.objective->items()) {
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->group_value = 1 | (6u << 16);
        type->order_value = order++;
    }
    f.LoadGrids();
    // The orders pack with the axle control off, so compacted: no compaction question between.
    alerts.answers = {answerYes, answerNo};
    f.actRun->trigger();
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "run_order_vs_axles");
    EXPECT_EQ(alerts.calls[1].key, "run_order_vs_group");
    EXPECT_EQ(alerts.calls[1].buttons, alertYesNo);
    EXPECT_EQ(f.pagerMain_->count(), 1);

    alerts.calls.clear();
    alerts.answers = {answerYes, answerYes};
    f.actRun->trigger();
    EXPECT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(f.pagerMain_->count(), 2);
}

TEST_F(MainFormRunsTest, APieceThatFitsNoPalletIsAskedAboutAfterTheOtherWarnings) {
    TMainForm& f = withTask();
    Ptr<testsupport::PalletVehicle> pallet = f.objective->newPallet();
    pallet->setMaxHeight(1800);
    f.objective->pallets()->push_back(ZEFA::ptr_cast<testsupport::IVehicle>(pallet));
    testsupport::addGoods(*f.objective, {{"Sofa <2100>", 2100, 900, 800, 1, 0, 60.0}});
    f.LoadGrids();

    // The axles' question comes first, then the one about the sofa, named as it is: No to it keeps the
    // task page alone.
    alerts.answers = {answerYes, answerNo};
    f.actRun->trigger();
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_NE(alerts.calls[0].key, "run_pallets_only_unfit");
    EXPECT_EQ(alerts.calls[1].key, "run_pallets_only_unfit");
    EXPECT_EQ(alerts.calls[1].buttons, alertYesNo);
    EXPECT_NE(alerts.calls[1].text.find("\n&quot;Sofa &lt;2100&gt;&quot;\n"), std::string::npos)
        << alerts.calls[1].text;
    EXPECT_EQ(f.pagerMain_->count(), 1);

    // Yes to both: the run goes on, and the sofa stays behind.
    alerts.calls.clear();
    alerts.answers = {answerYes, answerYes};
    f.actRun->trigger();
    EXPECT_EQ(alerts.calls.size(), 2u);
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = finishedFrame(f, 1);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->solution && frame->solution->rest && frame->solution->rest->items());
    uint32_t sofasLeft = 0;
    for (const Ptr<testsupport::IItem>& item : *frame->solution->rest->items())
        if (item && item->name() == "Sofa <2100>")
            sofasLeft += item->quantity();
    EXPECT_EQ(sofasLeft, 1u);
}

// A forwarder's day opened as it stands, then packed by rows with orders off: axle limits, compaction,
// pallet rows and prices in the task. Each setting the run will ignore is asked in its turn.
TEST_F(MainFormRunsTest, TheRowsDayAsksEveryQuestionInItsTurn) {
    TMainForm& f = make();
    dialogAnswers = {
        (std::filesystem::path(__FILE__).parent_path() / "../../engine/task/data/forwarder-day-2.kbx")
            .string()};
    f.actOpen->trigger();
    ASSERT_EQ(f.objective->items()->size(), 25u);
    f.objective->alg->setParam(3, false, 0);
    ASSERT_TRUE(dynamic_cast<ZEFA::KBX::AlgParam&>(*f.objective->alg).setPackPrinciple(256));
    f.LoadGrids();
    const auto keys = [this] {
        std::vector<std::string> asked;
        for (const auto& call : alerts.calls) {
            EXPECT_EQ(call.buttons, alertYesNo) << call.key;
            asked.push_back(call.key);
        }
        return asked;
    };
    const std::vector<std::string> questions = {"run_compact_vs_axles", "run_rows_vs_axles",
                                                "run_rows_vs_pallets", "run_rows_vs_price"};

    // No to the second: the task page alone.
    alerts.calls.clear();
    alerts.answers = {answerYes, answerNo};
    f.actRun->trigger();
    EXPECT_EQ(keys(), std::vector<std::string>(questions.begin(), questions.begin() + 2));
    EXPECT_EQ(f.pagerMain_->count(), 1);

    // Yes to each: all four, then the run.
    alerts.calls.clear();
    alerts.answers = {answerYes, answerYes, answerYes, answerYes};
    alerts.defaultAnswer = answerNo;
    f.actRun->trigger();
    EXPECT_EQ(keys(), questions);
    ASSERT_EQ(f.pagerMain_->count(), 2);
    ASSERT_NE(finishedFrame(f, 1), nullptr);
}

// The lorry of the tables kept at quantity 0 beside a van: the run takes the van alone, so nothing is
// asked about the lorry's axles.
TEST_F(MainFormRunsTest, AnIdleLorrysAxlesRaiseNoQuestion) {
    TMainForm& f = withTask();
    f.objective->vehicles()->front()->setQuantity(0);
    Ptr<testsupport::IVehicle> van = testsupport::createVehicle(1, nullptr);
    van->setName("van");
    for (uint16_t axis = 0; axis < 3; ++axis)
        van->setSize(axis, 4000);
    van->setQuantity(1);
    f.objective->vehicles()->push_back(van);
    f.LoadGrids();
    alerts.defaultAnswer = answerNo;
    f.actRun->trigger();
    EXPECT_TRUE(alerts.calls.empty()) << alerts.calls.front().key;
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = finishedFrame(f, 1);
    ASSERT_TRUE(frame && frame->solution);
    ASSERT_EQ(frame->solution->size(), 1u);
    EXPECT_EQ(frame->solution->front()->vehicle()->name(), "van");
}

TEST_F(MainFormRunsTest, WhatBlocksARun) {
    // An empty task: the task check's error as an alert keyed "run_" and no page.
    TMainForm& f = make();
    f.objective->items()->clear();
    f.LoadGrids();
    f.actRun->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "run_no_items");
    EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
    EXPECT_EQ(f.pagerMain_->count(), 1);

    // An incorrect row: the table message, no check and no page.
    TMainForm& g = withTask();
    alerts.calls.clear();
    auto* row = dynamic_cast<GrdObject*>(g.gridItm->Objects(0, g.gridItm->FixedRows()));
    ASSERT_NE(row, nullptr);
    row->alarmBits = 1;
    testsupport::answerNextModal(QMessageBox::Ok);
    g.actRun->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(g.pagerMain_->count(), 1);
    EXPECT_EQ(g.pageCounter, 0);

    // "On Server" with no connection parameters: a cancelled connection dialog stops the run.
    row->alarmBits = 0;
    int dialogs = 0;
    g.showSoapForm = [&] { return ++dialogs, 2; };
    g.actServer_->setChecked(true);
    g.actRun->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(g.pagerMain_->count(), 1);
}

// "Don't show this message again" never silences an error that stops the run, not even as an answer
// stored by an earlier version; a warning the user may go on past keeps its box and its stored answer.
TEST_F(MainFormRunsTest, AnErrorThatStopsTheRunIsShownWhateverWasStored) {
    TMainForm& f = withTask();
    alerts.answers = {answerNo};
    f.actRun->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    const std::string warning = alerts.calls[0].key;
    for (const std::string& key : {std::string("run_no_items"), warning}) {
        QSettings().setValue(QString::fromStdString("Alerts/" + key + "/IsShow"), 1);
        QSettings().setValue(QString::fromStdString("Alerts/" + key + "/Value"),
                             key == warning ? answerYes : answerOk);
    }
    TAlertForm dialog(f.languages);
    setProgramAlerts(&dialog);
    // What the first dialog shown looked like: the run with the warning, then the one with the error.
    struct Seen {
        int phase = 0;
        int shownIn = -1;
        bool box = false;
    };
    const auto seen = std::make_shared<Seen>();
    testsupport::answerNextModal([seen](QWidget* modal) {
        seen->shownIn = seen->phase;
        const auto* box = modal->findChild<QWidget*>("CheckBoxShow");
        seen->box = box && box->isVisible();
        if (auto* ok = modal->findChild<QAbstractButton*>("ButtonOk"))
            ok->click();
    });
    // The warning's stored Yes is taken without a word: the run starts.
    const int pages = f.pagerMain_->count();
    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), pages + 1);
    ASSERT_NE(finishedFrame(f, pages), nullptr);
    EXPECT_EQ(seen->shownIn, -1);
    // The error shows, without the box, and leaves the stored answer as it was.
    seen->phase = 1;
    f.objective->items()->clear();
    f.LoadGrids();
    f.actRun->trigger();
    EXPECT_EQ(seen->shownIn, 1);
    EXPECT_FALSE(seen->box);
    EXPECT_EQ(f.pagerMain_->count(), pages + 1);
    EXPECT_EQ(QSettings().value("Alerts/run_no_items/IsShow").toInt(), 1);
    setProgramAlerts(&alerts);
}

TEST_F(MainFormRunsTest, CalculationErrorNamesTheSupportAddress) {
    TMainForm& f = make();
    testsupport::answerNextModal(QMessageBox::Ok);
    f.ShowCalcError();
    const std::string text = textWithDefault(f.languages.currentLanguage().others["alert"], "calc_error", "");
    const std::string start = "Result of calculation is incorrent. It is internal error of program.\n"
                              "Please save this result to file and send it to ";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.back(), '.');
}

TEST_F(MainFormRunsTest, ClosedPagesWaitUnderRestoreUntilTheTaskIsReplaced) {
    TMainForm& f = withTask();
    f.edtSolName->setText("Plan");
    f.actRun->trigger();
    ASSERT_NE(finishedFrame(f, 1), nullptr);
    f.actRun->trigger();
    ASSERT_NE(finishedFrame(f, 2), nullptr);
    auto* second = f.pagerMain_->widget(2);

    // The task page does not close; a result page hides and the nearest shown page before it is active.
    bool allow = true;
    f.pagerMainClosePage(0, allow);
    EXPECT_FALSE(allow);
    EXPECT_TRUE(f.mitemRestore->actions().isEmpty());
    f.pagerMainClosePage(2, allow);
    EXPECT_FALSE(f.pagerMain_->isTabVisible(2));
    EXPECT_EQ(f.pagerMain_->currentIndex(), 1);
    ASSERT_EQ(f.mitemRestore->actions().size(), 1);
    EXPECT_EQ(f.mitemRestore->actions()[0]->text().toStdString(), "Plan 2");
    EXPECT_EQ(f.undoManager().latest()->description(), "Open/close page \"Plan 2\"");

    // Undoing the close shows the page and keeps its entry; choosing the entry removes it.
    f.undoManager().undo(1);
    EXPECT_TRUE(f.pagerMain_->isTabVisible(2));
    EXPECT_EQ(f.pagerMain_->currentWidget(), second);
    EXPECT_EQ(f.mitemRestore->actions().size(), 1);
    f.restoreMenuClick(f.mitemRestore->actions()[0]);
    EXPECT_TRUE(f.mitemRestore->actions().isEmpty());
    EXPECT_TRUE(f.pagerMain_->isTabVisible(2));

    // Closing the first page leaves the task page active.
    f.pagerMain_->setCurrentIndex(1);
    f.pagerMainClosePage(1, allow);
    EXPECT_EQ(f.pagerMain_->currentIndex(), 0);
    EXPECT_EQ(f.mitemRestore->actions().size(), 1);

    // A new task removes the pages and their entries.
    f.modified = 0;
    f.actNewTaskExecute();
    EXPECT_EQ(f.pagerMain_->count(), 1);
    EXPECT_TRUE(f.mitemRestore->actions().isEmpty());
    EXPECT_EQ(f.pageCounter, 0);
}

// Run and Cancel ten times over a task of 3,000 kinds: a cancelled run's page, hidden under Restore, keeps
// nothing of its run (each kept its copy of the task), so the objects alive, the memory the heap holds and
// the resident memory come back to what they were after the first cycle, but for what each page's own
// widgets take. The resident memory may grow by the address sanitizer's quarantine, which holds at most
// 256 MB of freed memory.
TEST_F(MainFormRunsTest, CancelledRunsGiveBackWhatTheyTook) {
    TMainForm& f = make();
    const std::string file = path("many.kbx");
    ASSERT_EQ(testsupport::manyKindsTask(3000, 1, 500, 0, 100)->saveFile(file.c_str(), 0, nullptr, 1), 0);
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    alerts.defaultAnswer = answerYes;
    f.show();
    const size_t heapBeforeCopy = testsupport::heapInUse();
    const int64_t liveBeforeCopy = ZEFA::Root::liveCount();
    Ptr<ZEFA::KBX::ITask> copy = ZEFA::deepCopy(f.objective->tsk);
    const double copyMB = static_cast<double>(testsupport::heapInUse() - heapBeforeCopy) / 1048576.0;
    const int64_t copyObjects = ZEFA::Root::liveCount() - liveBeforeCopy;
    copy = nullptr;
    struct Figures {
        int64_t live;
        double heapMB;
        double residentMB;
    };
    const auto now = [] {
        return Figures{ZEFA::Root::liveCount(), static_cast<double>(testsupport::heapInUse()) / 1048576.0,
                       static_cast<double>(ZEFA::residentMemoryBytes()) / 1048576.0};
    };
    Figures first{};
    for (int cycle = 1; cycle <= 10; ++cycle) {
        SCOPED_TRACE(cycle);
        const int64_t before = ZEFA::Root::liveCount();
        f.actRun->trigger();
        TFrameSol* frame = f.SolFrameOfPage();
        ASSERT_NE(frame, nullptr);
        QPointer<TFrameThr> progress = frame->frameThr;
        ASSERT_TRUE(progress);
        // The run has made its copy of the task and prepares its plane sets.
        ASSERT_TRUE(testsupport::waitUntil([&] { return ZEFA::Root::liveCount() > before + 2 * copyObjects; },
                                           60000));
        QTest::mouseClick(progress->btnCancel, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return frame->State() == psTerminated && !progress->thread; }, 60000));
        EXPECT_FALSE(frame->solution);
        EXPECT_FALSE(f.pagerMain_->isTabVisible(f.pagerMain_->indexOf(frame->parentWidget())));
        // The worker goes once the events are turned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (cycle == 1)
            first = now();
    }
    const Figures tenth = now();
    // Shown again, a cancelled page has no result to report on.
    f.ShowClosedPage(f.pagerMain_->widget(f.pagerMain_->count() - 1));
    const int pages = f.pagerMain_->count();
    f.actBuildReportDef->trigger();
    EXPECT_EQ(f.pagerMain_->count(), pages);
    // A page's few own objects; its widgets take less than a copy of the task.
    EXPECT_LT(tenth.live, first.live + 100);
    EXPECT_LT(tenth.heapMB, first.heapMB + 9 * copyMB);
    EXPECT_LT(tenth.residentMB, first.residentMB + 256 + 64);
}

} // namespace
} // namespace mainform
