/*
 * Replays undo and redo for three kinds of report page edits: a check box, a radio button and the
 * template text. A replay opens a ReplayScope first and does nothing once the frame is gone. The
 * tree actions look their nodes up by id, set the button and then call the frame's own click
 * handler, so the report follows the tree; the template action hands a stored editor state back to
 * the frame.
 */
#include "ui/reports/RepUndoActions.h"

#include "ui/common/IMainFormServices.h"
#include "ui/common/ReplayScope.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/LangFormat.h"
#include "ui/platform/Views.h"
#include "ui/reports/FrameRep.h"
#include "ui/undo_redo/URManager.h"

namespace {

const char* const checkBoxText = "Switch check box";
const char* const radioBoxText = "Switch radio button";
const char* const templateText = "Edit template text";

void showTree(TFrameRep& frame) {
    // Toggling without this check would act on a tree that is already shown.
    if (!frame.TreeShown())
        frame.ToggleTree();
}

void selectNode(TFrameRep& frame, QTreeWidgetItem* node) {
    if (node)
        frame.treeReport->setCurrentItem(node);
}

} // namespace

void registerRepUndoDescriptions() {
    IMainFormServices* main = mainForm();
    if (!main)
        return;
    // The numbers must match what kind() returns in the three action classes.
    main->undoManager().registerDescription(41, checkBoxText, "");
    main->undoManager().registerDescription(42, radioBoxText, "");
    main->undoManager().registerDescription(43, templateText, "");
}

URActRepCheckBox::URActRepCheckBox(TFrameRep* frame, TreeNodeID node, bool newState)
    : node(node), frame(frame), newState(newState) {}

std::string URActRepCheckBox::description() const {
    return describe("Switch check box");
}

void URActRepCheckBox::apply(bool state) {
    ReplayScope replay;
    if (!frame)
        return;
    QTreeWidgetItem* item = frame->NodeByID(node);
    if (!item)
        return;
    frame->treeReport->setNodeChecked(item, state);
    frame->treeReportCheckBoxClick(item, state);
    showTree(*frame);
    selectNode(*frame, item);
}

URActRepRadioBox::URActRepRadioBox(TFrameRep* frame, TreeNodeID previousNode, TreeNodeID newNode,
                                   int previousValue)
    : previousNode(previousNode), newNode(newNode), frame(frame), previousValue(previousValue) {}

std::string URActRepRadioBox::description() const {
    return describe("Switch radio button");
}

void URActRepRadioBox::undo() {
    ReplayScope replay;
    if (!frame)
        return;
    // The group comes from the new node, since the previous one may not exist. This relies on the
    // order of the tree ids: those up to tniStyleZLayers count as step style, all later ones as
    // step direction.
    const TreeNodeID group = newNode <= tniStyleZLayers ? tniStepStyle : tniStepDir;
    QTreeWidgetItem* previous = frame->NodeByID(previousNode);
    // A value no button shows (read from a file) is written back as it was.
    const bool hasButton = previous && previous->parent() == frame->NodeByID(group);
    showTree(*frame);
    // Without a button there is nothing to check or click, so the stored number goes straight to
    // the group.
    if (!hasButton) {
        frame->SetStepValue(group, previousValue);
        return;
    }
    frame->treeReport->setNodeChecked(previous, true);
    selectNode(*frame, previous);
    frame->treeReportRadioClick(previous);
}

void URActRepRadioBox::redo() {
    ReplayScope replay;
    if (!frame)
        return;
    QTreeWidgetItem* clicked = frame->NodeByID(newNode);
    if (!clicked)
        return;
    frame->treeReport->setNodeChecked(clicked, true);
    showTree(*frame);
    selectNode(*frame, clicked);
    frame->treeReportRadioClick(clicked);
}

URActRepTempl::URActRepTempl(TFrameRep* frame, MemoURVal after) : frame(frame), after(std::move(after)) {
    // Build the action before the frame's currentMemo takes the new state, or undo would restore
    // the edited text. With a null frame, `before` keeps its caret of -1, -1, which apply()
    // ignores.
    if (frame)
        before = frame->currentMemo;
}

std::string URActRepTempl::description() const {
    return describe("Edit template text");
}

void URActRepTempl::apply(const MemoURVal& state) {
    ReplayScope replay;
    if (!frame || state.caret.x() < 0 || state.caret.y() < 0)
        return;
    if (!frame->EditShown())
        frame->ToggleEditPanel();
    if (frame->RestoreMemo(state) && frame->memoTemplate->isVisible())
        frame->memoTemplate->setFocus();
}
