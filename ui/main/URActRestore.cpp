/*
 * Puts a stored task and algorithm back into the main window's objective, then reloads the grids
 * and shows the task page. Undo and redo share one apply step and differ only in the stored state
 * they pass to it.
 */
#include "ui/main/URActRestore.h"

#include "ui/common/ReplayScope.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/LangFormat.h"

using ZEFA::Ptr;
using ZEFA::KBX::IKubrix;
using ZEFA::KBX::ITask;

// Copying here means that later edits to the caller's objects do not change what undo and redo
// bring back.
URActRestoreTask::URActRestoreTask(const Ptr<ITask>& oldTask, const Ptr<ITask>& newTask,
                                   const Ptr<IKubrix>& oldAlg, const Ptr<IKubrix>& newAlg,
                                   const std::string& caption, KeptBesideTask oldKept, KeptBesideTask newKept)
    : oldTask(ZEFA::deepCopy(oldTask)), newTask(ZEFA::deepCopy(newTask)), oldAlg(ZEFA::deepCopy(oldAlg)),
      newAlg(ZEFA::deepCopy(newAlg)), caption(caption), oldKept(std::move(oldKept)),
      newKept(std::move(newKept)) {}

std::string URActRestoreTask::description() const {
    if (!keptDescription().empty())
        return keptDescription();
    return keepDescription(formatLangText(descriptionFormat(), builtInFormat(), caption.c_str()));
}

void URActRestoreTask::apply(const Ptr<ITask>& task, const Ptr<IKubrix>& alg, const KeptBesideTask& kept) {
    if (!MainForm || !task || !alg)
        return;
    // The action keeps its own copies untouched for the next replay.
    Ptr<ITask> taskCopy = ZEFA::deepCopy(task);
    Ptr<IKubrix> algCopy = ZEFA::deepCopy(alg);
    // Both copies must exist before the objective is touched, so a failure leaves the old pair
    // whole, never a new algorithm beside an old task.
    if (!taskCopy || !algCopy)
        return;
    ReplayScope replay(false, MainForm);
    MainForm->objective->alg = algCopy;
    MainForm->objective->tsk = taskCopy;
    MainForm->LoadGrids(kept);
    MainForm->showTaskPage();
    MainForm->actRunUpdate();
}

void URActRestoreTask::undo() {
    apply(oldTask, oldAlg, oldKept);
}

// Redo returns to the state captured at construction, not to what was on screen just before the
// undo.
void URActRestoreTask::redo() {
    apply(newTask, newAlg, newKept);
}
