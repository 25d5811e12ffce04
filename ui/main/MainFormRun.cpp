// The calculation commands of the main window: the checks before a run, the server parameters, the
// option string and the result page that runs or shows a solution.
#include "engine/model/items/ItemList.h"
#include "engine/task/Solution.h"
#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/database/TDBManager.h"
#include "ui/main/MainFormMessages.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/sol_frame/FrameSol.h"

#include <QVBoxLayout>
#include <utility>

using ZEFA::Ptr;
using ZEFA::KBX::ItemList;
using ZEFA::KBX::Solution;

#ifndef QUOBEL_SUPPORT_ADDRESS
// Used only if the build defines no value of its own; `ShowCalcError` puts it into its message.
#define QUOBEL_SUPPORT_ADDRESS ""
#endif

// The sender is compared by address, and one that matches none of the three actions gets no mode
// switch. With debug level 2, "Run and record" style senders give "-r --debug=2", while a plain
// run gives " --debug=2" with its leading space.
std::string TMainForm::RunOptions(const QObject* sender) const {
    std::string options = sender == actRunAndRec    ? "-r"
                          : sender == actRunSelect  ? "-s"
                          : sender == actRunAddPack ? "-a"
                                                    : "";
    if (debugLevel_ > 0)
        options += " --debug=" + std::to_string(debugLevel_);
    return options;
}

// Mind the sense of the result: true means that the run must not go on, and both callers return on
// it. Without an objective it gives false, so callers have to check the objective themselves.
bool TMainForm::PrepareRun(const Ptr<Solution>& solution) {
    if (!objective)
        return false;
    // Each finding in its turn, so every setting the run will ignore is named. The alert shows markup; a
    // finding's text may name items. An error that stops the run is shown every time: a stored "don't
    // show again" would leave Run doing nothing without a word.
    return objective->walkChecks(solution, [this](const ZEFA::KBX::TaskFinding& finding) {
        // The prefix gives each finding an alert key of its own among the run checks.
        const std::string key = "run_" + finding.key;
        if (finding.code == 2) {
            ShowAlert(key, ZEFA::htmlEscape(finding.text), alertOk | alertErrorIcon);
            return false;
        }
        return ShowAlert(key, ZEFA::htmlEscape(finding.text), alertYesNo) == answerYes;
    }) != 0;
}

// A local run needs no parameters and passes at once. For a server run the connection dialog comes
// up again until the parameters are complete or it returns something other than 1.
bool TMainForm::ServerParametersReady() {
    if (!actServer_->isChecked())
        return true;
    // The parameters are read anew on each pass, so that what the dialog stored is seen.
    while (ReadRemouteSolutionPrm().isIncomplete()) {
        if (showConnectionDialog() != 1)
            return false;
        RefreshDBTree();
    }
    return true;
}

int TMainForm::showConnectionDialog() {
    // With no dialog installed the answer is 2, which `ServerParametersReady` takes as a refusal;
    // an answer of 1 would keep its loop running.
    return showSoapForm ? showSoapForm() : 2;
}

// Only previews the next number and does not advance the counter: at `pageCounter` 4 the page is
// "pageResult5". `OpenSolutionFrame` does the counting, so the two are to be called as a pair,
// this one first.
TAdvOfficePage* TMainForm::NewResultPage(const std::string& name) {
    auto* page = new TAdvOfficePage(this);
    page->setObjectName("pageResult" + QString::number(pageCounter + 1));
    new QVBoxLayout(page);
    page->setCaption(name + " " + std::to_string(pageCounter + 1));
    return page;
}

TFrameSol* TMainForm::OpenSolutionFrame(TAdvOfficePage* page, Ptr<Solution> solution) {
    pagerMain_->AddSheet(page);
    SetPageImage(page, 73);
    // The frame gets the counter before it is advanced, one less than the number in the page's
    // caption.
    auto* frame = new TFrameSol(page, std::move(solution), pageCounter);
    ++pageCounter;
    pagerMain_->setCurrentWidget(page);
    return frame;
}

void TMainForm::AddRunPage(TAdvOfficePage* page, Ptr<Solution> solution, uint32_t piecesToAdd) {
    TFrameSol* frame = OpenSolutionFrame(page, std::move(solution));
    // Set before `Start`, as are the undo record and the page mark, so that they are in place when
    // the calculation begins.
    frame->piecesToAdd = piecesToAdd;
    RecordPageOpened(page);
    MarkRunPageOpened(frame);
    frame->Start(nullptr, nullptr);
}

// Shows a solution that already has its result: the frame is put into the finished state and
// nothing is calculated. An empty name falls back to the task's name, or to a stock text if there
// is no task.
bool TMainForm::AddSolutionPage(const Ptr<Solution>& solution, const std::string& name) {
    if (!solution)
        return false;
    std::string caption = name;
    if (caption.empty())
        caption = solution->task ? solution->task->name() : FormatHint(24);
    TFrameSol* frame = OpenSolutionFrame(NewResultPage(caption), solution);
    frame->SetState(psFinished);
    frame->ShowKeptResult();
    return true;
}

void TMainForm::actRunExecute(QObject* sender) {
    if (CheckTables())
        return;
    actRunUpdate();
    StoreGrids();
    // The server question comes second, so a run stopped by the checks does not open the
    // connection dialog.
    if (PrepareRun(nullptr) || !ServerParametersReady())
        return;
    const std::string name = fromQString(edtSolName->text());
    Ptr<Solution> solution = objective ? objective->newSolution(name.c_str()) : nullptr;
    if (!solution)
        return;
    TAdvOfficePage* page = NewResultPage(name);
    solution->options = RunOptions(sender);
    AddRunPage(page, std::move(solution));
}

// Works on a clone of the active page's solution and opens the outcome on a new page.
void TMainForm::actRunAddPackExecute() {
    if (CheckTables())
        return;
    TFrameSol* frame = SolFrameOfPage();
    if (!frame || !frame->solution || !objective)
        return;
    // The frame's own solution keeps its result.
    Ptr<Solution> copy(ZEFA::cloneAs<Solution>(frame->solution.get(), nullptr));
    if (!copy || !ServerParametersReady())
        return;
    StoreGrids();
    copy->options = RunOptions(actRunAddPack);
    if (PrepareRun(copy))
        return;
    // `prepare` is called only when `addPack` returns false.
    if (!copy->addPack(objective->tsk))
        copy->prepare();
    const Ptr<ItemList> pieces = copy->rest ? copy->rest->items() : nullptr;
    // Counted before the clone is moved into the page, after which `copy` is empty. No rest or no
    // item list counts as 0.
    const uint32_t piecesToAdd = pieces ? pieces->availableQuantity() : 0;
    TAdvOfficePage* page = NewResultPage(FormatHint(24));
    AddRunPage(page, std::move(copy), piecesToAdd);
}

void TMainForm::actRunUpdate() {
    for (TAction* action : {actRun, actRunAndRec, actRunSelect})
        action->setEnabled(true);
}

void TMainForm::actRunAddPackUpdate() {
    actRunUpdate();
    TFrameSol* frame = SolFrameOfPage();
    actRunAddPack->setEnabled(frame && frame->State() == psFinished);
}

void TMainForm::ShowCalcError() {
    const std::string text =
        std::string("Result of calculation is incorrent. It is internal error of program.\n"
                    "Please save this result to file and send it to ") +
        QUOBEL_SUPPORT_ADDRESS + ".";
    plainMessage("calc_error", text.c_str(), QMessageBox::Critical);
}

void TMainForm::SolutionFinished(TFrameSol* frame) {
    if (!frame || !actServer_->isChecked() || !frame->solution)
        return;
    // Orders are requested only for a server result that has a key, and only if there is a
    // database manager.
    if (frame->resultKey.empty() || !dbManager)
        return;
    dbManager->RequestOrders(frame->resultKey);
}

// A null page stands for the current one. The task page, and a page without a solution frame such
// as a report's, give null, so callers must check. Only direct children count: a frame nested
// deeper is not found.
TFrameSol* TMainForm::SolFrameOfPage(QWidget* page) const {
    if (!page)
        page = pagerMain_->currentWidget();
    if (!page || page == pageTask)
        return nullptr;
    return page->findChild<TFrameSol*>(QString(), Qt::FindDirectChildrenOnly);
}

Ptr<Solution> TMainForm::activeSolution() const {
    TFrameSol* frame = SolFrameOfPage();
    return frame ? frame->solution : nullptr;
}
