// Taking the task or the rests of a finished solution back into the task tables, as an undoable step.
#include "engine/model/items/ItemList.h"
#include "engine/task/Solution.h"
#include "ui/main/TMainForm.h"
#include "ui/main/URActRestore.h"
#include "ui/platform/Panels.h"
#include "ui/sol_frame/FrameSol.h"

using ZEFA::Ptr;
using ZEFA::KBX::IKubrix;
using ZEFA::KBX::ITask;
using ZEFA::KBX::Solution;

namespace {

// The rests are the pieces not loaded: a group's member loaded whole is no part of them, where it
// would stand in its group with no piece per set.
void dropLoadedMembers(ITask& rest) {
    const ZEFA::Ptr<ZEFA::KBX::ItemList> items = rest.items();
    if (!items)
        return;
    const ZEFA::KBX::PackAlgParam noAlg;
    items->remove_if([&](const Ptr<ZEFA::KBX::IItem>& item) {
        return item && item->group(noAlg) != 0 && item->quantity() == 0;
    });
}

} // namespace

void TMainForm::RestoreTaskFrom(const Ptr<Solution>& solution, const std::string& caption) {
    RestoreFrom(solution, caption, false);
}

void TMainForm::RestoreRestFrom(const Ptr<Solution>& solution, const std::string& caption) {
    RestoreFrom(solution, caption, true);
}

void TMainForm::RestoreFrom(const Ptr<Solution>& solution, const std::string& caption, bool rest) {
    const Ptr<ITask> source = !solution ? nullptr : rest ? solution->rest : solution->task;
    if (!source)
        return;
    Ptr<ITask> newTask = ZEFA::deepCopy(source);
    Ptr<IKubrix> newAlg = ZEFA::deepCopy(solution->alg);
    if (!newTask || !newAlg)
        return;
    if (rest)
        dropLoadedMembers(*newTask);
    StoreGrids();
    // The restored items table replaces the one shown, its empty groups with it.
    if (!replaying_) {
        if (rest)
            undoManager_.add(std::make_unique<URActRestoreRest>(objective->tsk, newTask, objective->alg,
                                                                newAlg, caption, KeptTables()));
        else
            undoManager_.add(std::make_unique<URActRestoreTask>(objective->tsk, newTask, objective->alg,
                                                                newAlg, caption, KeptTables()));
    }
    objective->alg = newAlg;
    objective->tsk = newTask;
    SetModified(7);
    LoadGrids();
    showTaskPage();
    pageTask->setEnabled(true);
    pageTask->unsetCursor();
}

void TMainForm::actRestoreTaskExecute() {
    RestoreFromActivePage(false);
}

void TMainForm::actRestoreRestExecute() {
    RestoreFromActivePage(true);
}

void TMainForm::RestoreFromActivePage(bool rest) {
    TFrameSol* frame = SolFrameOfPage();
    if (!frame || !frame->solution || !frame->solution->task)
        return;
    auto* page = dynamic_cast<PagerPage*>(frame->parentWidget());
    const std::string caption = page ? page->Caption() : std::string();
    rest ? RestoreRestFrom(frame->solution, caption) : RestoreTaskFrom(frame->solution, caption);
}
