// The report page's tree (parts with check boxes, step style and direction with radio buttons) and its
// template editor (a part's String attributes, their text and the part's variables).
#include "framework/logging/LogFunctions.h"
#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/lang/LangText.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/LangFormat.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/reports/FrameRep.h"
#include "ui/undo_redo/URManager.h"

#include <QTextBlock>
#include <QTreeWidgetItemIterator>
#include <array>
#include <cstdio>
#include <memory>

using ZEFA::Ptr;
using ZEFA::StorageData;
using ZEFA::KBX::ReportBase;

namespace {

// The attribute path from the report to the part of each id; ids without a path stand for no part.
struct NodePath {
    TreeNodeID id;
    // Names are followed from left to right. Slots that a shorter path leaves out are null, and
    // the first null ends the walk.
    std::array<const char*, 3> path;
};

// The main node is missing here because it stands for the report itself. The step style and
// direction nodes are missing because they show plain values of the report, not parts.
const NodePath nodePaths[] = {
    {tniInfo, {"inf"}},
    {tniRecommend, {"inf", "recommend"}},
    {tniTask, {"tsk"}},
    {tniTaskVehicles, {"tsk", "veh"}},
    {tniTaskPallets, {"tsk", "pal"}},
    {tniTaskItems, {"tsk", "itm"}},
    {tniTable, {"tab"}},
    {tniTableVehicles, {"tab", "veh"}},
    {tniTableVehItems, {"tab", "veh", "item"}},
    {tniTableVehSteps, {"tab", "veh", "step"}},
    {tniTablePallets, {"tab", "pal"}},
    {tniTablePalItems, {"tab", "pal", "step"}},
    {tniTableRows, {"tab", "row"}},
    {tniTableRow, {"tab", "row", "step"}},
    {tniSteps, {"stp"}},
    {tniStepsVehicles, {"stp", "veh"}},
    {tniStepsVehItems, {"stp", "veh", "item"}},
    {tniStepsVehSteps, {"stp", "veh", "step"}},
    {tniStepsPallets, {"stp", "pal"}},
    {tniStepsPalItems, {"stp", "pal", "step"}},
    {tniStepsRows, {"stp", "row"}},
    {tniStepsRow, {"stp", "row", "step"}},
    {tniRest, {"rst"}},
    {tniRestVehicles, {"rst", "veh"}},
    {tniRestPallets, {"rst", "pal"}},
    {tniRestItems, {"rst", "itm"}},
};

// The catalogue entry, refreshed from the language; formatted only when it takes the built-in
// arguments.
std::string entryText(TreeNodeID id, bool title, const char* name) {
    // Any exception on the way ends in an empty text, so callers building the tree need no
    // handling of their own.
    try {
        ObjGridColDescr& entry = FrameRepTexts[id];
        // Refreshing on each call means the text follows the language in use now, not the one in
        // use when the catalogue was filled.
        refreshFrameRepEntry(entry, uiLanguage().forms["FrameRep"]);
        const std::string format = title ? entry.titleHtml() : entry.hintHtml(false);
        const bool takesName = title && id == tniMain;
        // The format may come from a language, so it is checked before it reaches snprintf: the
        // main title may take one string, every other text no argument. A text that fails the
        // check is used unformatted, because its placeholders would read arguments that are not
        // there.
        const bool compatible = takesName ? ZEFA::formatsCompatible(format.c_str(), "%s")
                                          : ZEFA::formatsCompatible(format.c_str(), "");
        std::string text;
        if (!compatible) {
            text = format;
        } else {
            // One extra byte for the terminator. snprintf cuts a longer result to fit, so only a
            // negative return counts as failure. Texts without arguments pass through it too,
            // which turns "%%" into "%".
            std::vector<char> buffer(LANG_TEXT_LIMIT + 1);
            // The title is HTML: the report's name shows as it stands.
            const int length = takesName ? std::snprintf(buffer.data(), buffer.size(), format.c_str(),
                                                         ZEFA::htmlEscape(name).c_str())
                                         : std::snprintf(buffer.data(), buffer.size(), format.c_str(), "");
            if (length < 0)
                return {};
            text = buffer.data();
        }
        // Matters for the unformatted branch, whose text has not been through the bounded buffer.
        if (text.size() > LANG_TEXT_LIMIT)
            text.resize(LANG_TEXT_LIMIT);
        return text;
    } catch (...) {
        return {};
    }
}

// Takes ownership of the action. While undo or redo is replaying, or without a main form, the
// action is dropped; otherwise replaying a step would add new steps to the history.
void record(std::unique_ptr<URAction> action) {
    if (IMainFormServices* services = mainForm(); services && !services->replaying())
        services->undoManager().add(std::move(action));
}

// The attribute name that a combo item shows between "<b>" and "</b>"; "" without "</b>".
std::string comboName(const QString& text) {
    const std::string item = fromQString(text);
    const size_t end = item.find("</b>");
    // An end below 3 leaves no room for "<b>" and would make the unsigned end - 3 wrap around. For
    // "<b>head</b> - ..." the end is 7, so 4 characters from position 3 give "head".
    if (end == std::string::npos || end < 3)
        return {};
    return item.substr(3, end - 3);
}

} // namespace

// The name only has an effect for the main node; for other ids it is ignored.
std::string FrameRepTitle(TreeNodeID id, const std::string& name) {
    return entryText(id, true, name.c_str());
}

std::string FrameRepHint(TreeNodeID id) {
    return entryText(id, false, "");
}

// Returns null when there is no report, when the id has no path, or when a step of the path is
// missing or holds something other than a report part. BuildTree uses that null to leave out
// nodes, and the click handlers to ignore them.
Ptr<ReportBase> reportPartForNode(const Ptr<ZEFA::KBX::Report>& report, TreeNodeID id) {
    if (!report)
        return nullptr;
    if (id == tniMain)
        return Ptr<ReportBase>(report);
    for (const NodePath& entry : nodePaths) {
        if (entry.id != id)
            continue;
        Ptr<ReportBase> part(report);
        // For tniTableVehItems this goes from the report to its "tab", from there to "veh" and
        // from there to "item"; each part found is the place where the next name is looked up.
        for (const char* name : entry.path) {
            if (!name)
                break;
            Ptr<StorageData> data = part->findStorageData(name);
            if (!data)
                return nullptr;
            part = ZEFA::ptr_cast<ReportBase>(data->getRootRef());
            if (!part)
                return nullptr;
        }
        return part;
    }
    return nullptr;
}

// A null node reads as the main node. Callers for whom "no node" differs from "the report" must
// test the pointer first.
TreeNodeID TFrameRep::NodeID(const QTreeWidgetItem* node) {
    return node ? static_cast<TreeNodeID>(node->data(0, Qt::UserRole).toInt()) : tniMain;
}

Ptr<ReportBase> TFrameRep::ReportForNode(TreeNodeID id) const {
    return reportPartForNode(report, id);
}

Ptr<ReportBase> TFrameRep::ReportForNode(QTreeWidgetItem* node) const {
    // Without this test a null node would resolve to the whole report through tniMain.
    return node ? ReportForNode(NodeID(node)) : nullptr;
}

// Null is a normal result: the tree may not be built yet, or the report may lack the part.
QTreeWidgetItem* TFrameRep::NodeByID(TreeNodeID id) const {
    for (QTreeWidgetItemIterator it(treeReport); *it; ++it)
        if (NodeID(*it) == id)
            return *it;
    return nullptr;
}

QTreeWidgetItem* TFrameRep::addNode(QTreeWidgetItem* parent, TreeNodeID id, int control) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeReport);
    // NodeID reads the id back from this role; it is the only link from a tree node to its part.
    node->setData(0, Qt::UserRole, static_cast<int>(id));
    node->setText(0, toQString(FrameRepTitle(id)));
    node->setToolTip(0, toQString(FrameRepHint(id)));
    treeReport->setNodeControl(node, static_cast<THTMLTreeview::NodeControl>(control), false);
    return node;
}

// Relies on the enum placing the three lists directly after their branch: 16 is followed by 17 to
// 19, and 36 by 37 to 39.
void TFrameRep::addListBranch(QTreeWidgetItem* root, TreeNodeID p) {
    QTreeWidgetItem* branch = addNode(root, p, THTMLTreeview::ncCheckBox);
    for (int k = 1; k <= 3; ++k)
        if (ReportForNode(static_cast<TreeNodeID>(p + k)))
            addNode(branch, static_cast<TreeNodeID>(p + k), THTMLTreeview::ncCheckBox);
}

// Serves the table and the graphic steps alike, since both number their nodes in the same order
// after the branch id. With p = 20, offset 1 is the vehicles (21), 4 the pallets (24) and 6 the
// rows (26); with p = 28 they are 29, 32 and 34.
void TFrameRep::addResultBranch(QTreeWidgetItem* root, TreeNodeID p) {
    auto id = [p](int k) { return static_cast<TreeNodeID>(p + k); };
    QTreeWidgetItem* branch = addNode(root, p, THTMLTreeview::ncCheckBox);
    if (ReportForNode(id(1))) {
        QTreeWidgetItem* vehicles = addNode(branch, id(1), THTMLTreeview::ncNone);
        // These children get no check box, so RefreshTree does not read a "show" value for them.
        for (int k : {2, 3})
            if (ReportForNode(id(k)))
                addNode(vehicles, id(k), THTMLTreeview::ncNone);
        treeReport->setNodeControl(vehicles, THTMLTreeview::ncCheckBox, false);
    }
    if (ReportForNode(id(4))) {
        QTreeWidgetItem* pallets = addNode(branch, id(4), THTMLTreeview::ncCheckBox);
        if (ReportForNode(id(5)))
            addNode(pallets, id(5), THTMLTreeview::ncNone);
    }
    if (!ReportForNode(id(6)))
        return;
    QTreeWidgetItem* rows = addNode(branch, id(6), THTMLTreeview::ncCheckBox);
    if (ReportForNode(id(7)))
        addNode(rows, id(7), THTMLTreeview::ncCheckBox);
}

void TFrameRep::BuildTree() {
    // Built once: a tree that has nodes is kept, whatever the report holds now. The report must
    // therefore be set before the first build, or the branches for its parts are left out.
    if (treeReport->topLevelItemCount() > 0)
        return;
    // Keeps the tree's own signals from reaching the frame's handlers while it is half built.
    const QSignalBlocker quiet(treeReport);
    treeReport->clear();
    QTreeWidgetItem* root = addNode(nullptr, tniMain, THTMLTreeview::ncNone);
    // The root carries an empty name until RefreshTree puts in the report's.
    root->setText(0, toQString(FrameRepTitle(tniMain, std::string())));
    // The style and direction groups are added without asking for a part, as their values sit in
    // the report itself.
    QTreeWidgetItem* style = addNode(root, tniStepStyle, THTMLTreeview::ncNone);
    for (int id = tniStylePlanes; id <= tniStyleZLayers; ++id)
        addNode(style, static_cast<TreeNodeID>(id), THTMLTreeview::ncRadio);
    QTreeWidgetItem* direction = addNode(root, tniStepDir, THTMLTreeview::ncNone);
    for (int id = tniDirX; id <= tniDirZ; ++id)
        addNode(direction, static_cast<TreeNodeID>(id), THTMLTreeview::ncRadio);
    if (ReportForNode(tniInfo)) {
        QTreeWidgetItem* info = addNode(root, tniInfo, THTMLTreeview::ncCheckBox);
        // Nested in the info branch, as its path also runs through "inf".
        if (ReportForNode(tniRecommend))
            treeReport->setNodeControl(addNode(info, tniRecommend, THTMLTreeview::ncCheckBox),
                                       THTMLTreeview::ncCheckBox, true);
    }
    if (ReportForNode(tniTask))
        addListBranch(root, tniTask);
    if (ReportForNode(tniTable))
        addResultBranch(root, tniTable);
    if (ReportForNode(tniSteps))
        addResultBranch(root, tniSteps);
    if (ReportForNode(tniRest))
        addListBranch(root, tniRest);
    treeReport->expandAll();
}

// Brings names and marks in line with the report without adding or removing nodes.
void TFrameRep::RefreshTree() {
    if (!report)
        return;
    for (QTreeWidgetItemIterator it(treeReport); *it; ++it) {
        QTreeWidgetItem* node = *it;
        const TreeNodeID id = NodeID(node);
        // For the radio groups the stored value is turned into a node id and compared: level 2
        // marks node 5, direction 1 marks node 11, and the other buttons of the group are cleared.
        // A check box shows its part's "show" attribute, which each such part must have.
        if (id == tniMain)
            node->setText(0, toQString(FrameRepTitle(tniMain, report->name)));
        else if (id >= tniStylePlanes && id <= tniStyleZLayers)
            node->setData(0, THTMLTreeview::CheckedRole, id == report->steps_level + 3);
        else if (id >= tniDirX && id <= tniDirZ)
            node->setData(0, THTMLTreeview::CheckedRole, id == report->steps_dir + 10);
        else if (THTMLTreeview::nodeControl(node) == THTMLTreeview::ncCheckBox)
            if (Ptr<ReportBase> part = ReportForNode(id))
                node->setData(0, THTMLTreeview::CheckedRole, part->findStorageData("show")->getBool());
    }
    treeReport->viewport()->update();
    // Reloads the editor too, since the current node's texts may have changed along with the
    // report.
    treeReportChange(treeReport->currentItem());
}

void TFrameRep::MarkModified() {
    if (IMainFormServices* services = mainForm())
        services->SetTaskModified(6);
    // Set even when there is no main form to tell.
    reportModified = true;
}

void TFrameRep::treeReportCheckBoxClick(QTreeWidgetItem* node, bool state) {
    Ptr<ReportBase> part = ReportForNode(node);
    // Nodes without a part end here, before anything is recorded or marked as modified.
    if (!report || !part)
        return;
    record(std::make_unique<URActRepCheckBox>(this, NodeID(node), state));
    part->findStorageData("show")->setBool(state);
    MarkModified();
}

// The button's id gives the new value directly. Going from level 2 to node 7 records nodes 5 and 7
// with the old value 2, then stores level 4.
void TFrameRep::treeReportRadioClick(QTreeWidgetItem* node) {
    if (!report || !node)
        return;
    const TreeNodeID id = NodeID(node);
    if (id >= tniStylePlanes && id <= tniStyleZLayers) {
        // Read before the assignment below, because the undo step needs the old value and its
        // button.
        const int previous = report->steps_level;
        record(std::make_unique<URActRepRadioBox>(this, styleLevelNode(previous), id, previous));
        report->steps_level = static_cast<int16_t>(id - 3);
    } else if (id >= tniDirX && id <= tniDirZ) {
        const int previous = report->steps_dir;
        record(std::make_unique<URActRepRadioBox>(this, styleDirectionNode(previous), id, previous));
        report->steps_dir = static_cast<int16_t>(id - 10);
    } else {
        return;
    }
    MarkModified();
}

// Sets the value from code instead of a click, so it moves the radio mark itself and records no
// undo step. Any group other than tniStepStyle counts as the direction.
void TFrameRep::SetStepValue(TreeNodeID group, int value) {
    if (!report)
        return;
    TreeNodeID button;
    if (group == tniStepStyle) {
        report->steps_level = static_cast<int16_t>(value);
        button = styleLevelNode(value);
    } else {
        report->steps_dir = static_cast<int16_t>(value);
        button = styleDirectionNode(value);
    }
    // The group may be absent when the tree is not built; the value is stored all the same.
    QTreeWidgetItem* groupNode = NodeByID(group);
    for (int i = 0; groupNode && i < groupNode->childCount(); ++i)
        groupNode->child(i)->setData(0, THTMLTreeview::CheckedRole, NodeID(groupNode->child(i)) == button);
    treeReport->viewport()->update();
    MarkModified();
}

// A snapshot of the editor, not of the attribute: callers that load a text must put it into the
// memo first.
MemoURVal TFrameRep::MemoState(TreeNodeID node, const std::string& attribute) const {
    MemoURVal state;
    const QTextCursor cursor = memoTemplate->textCursor();
    // x is the place within the text block and y the block's number; RestoreMemo reads them the
    // same way.
    state.caret = QPoint(cursor.positionInBlock(), cursor.blockNumber());
    state.text = fromQString(memoTemplate->toPlainText());
    state.node = node;
    // The serial identifies this very part, so that a later restore can tell it from another part
    // at the same node.
    if (Ptr<ReportBase> part = ReportForNode(node))
        state.partSerial = part->serial();
    state.attributeName = attribute;
    return state;
}

void TFrameRep::treeReportChange(QTreeWidgetItem* node) {
    Ptr<ReportBase> part = ReportForNode(node);
    // Typing in one node must not be joined to typing in the next as one undo step.
    EndTemplateBurst();
    // While this is set, memoTemplateChange ignores the memo. Otherwise clearing and filling it
    // would count as edits, writing texts to attributes and adding undo steps.
    updatingEditor = true;
    memoTemplate->clear();
    if (part) {
        // Must come before SelectedTemplate, which reads the combo's current item.
        FillTemplateCombo(part);
        FillKeywords(part);
        Ptr<StorageData> attribute = SelectedTemplate(part);
        memoTemplate->setPlainText(attribute ? toQString(attribute->getString()) : QString());
        // The starting point against which the next change is compared.
        currentMemo = MemoState(NodeID(node), attribute ? attribute->name() : std::string());
    } else {
        FillTemplateCombo(nullptr);
        FillKeywords(nullptr);
    }
    updatingEditor = false;
    UpdateMemoReadOnly();
}

void TFrameRep::UpdateMemoReadOnly() {
    // With no String attribute selected there is nowhere to store typed text.
    memoTemplate->setReadOnly(!SelectedTemplate());
}

void TFrameRep::FillTemplateCombo(const Ptr<ReportBase>& part) {
    // Without this, comboTemplateChange could run while the list is only partly filled.
    const QSignalBlocker quiet(comboTemplate);
    comboTemplate->clear();
    comboTemplate->setEditText(QString());
    if (!part)
        return;
    TextContainer& hints = uiLanguage().rep_hints[part->typeId()];
    for (Ptr<StorageData> data = part->storageData(); data; data = data->next()) {
        if (data->typeCode() != ZEFA::dtString)
            continue;
        const std::string name = data->name();
        // The "r:" prefix keeps attributes apart from variables, which use the bare name in the
        // same container.
        TextElement& element = hints["r:" + name];
        // The element is a reference, so the built-in help is also stored in the language's hints,
        // not just shown.
        if (element.name.empty())
            element.name = part->attributeHelp(name);
        // Each item goes to the front, so the list runs against the part's order and the last
        // String attribute is the one selected. The plain name travels as item data, because the
        // label is marked up.
        comboTemplate->insertItem(0, toQString("<b>" + name + "</b> - <i>" + element.name + "</i>"),
                                  toQString(name));
    }
    comboTemplate->setCurrentIndex(comboTemplate->count() > 0 ? 0 : -1);
}

void TFrameRep::FillKeywords(const Ptr<ReportBase>& part) {
    listKeywords->clear();
    if (!part)
        return;
    TextContainer& hints = uiLanguage().rep_hints[part->typeId()];
    for (uint32_t i = 0; i < part->variableCount(); ++i) {
        const std::string name = part->variableName(i);
        TextElement& element = hints[name];
        if (element.name.empty())
            element.name = part->variableHelp(i);
        // listKeywordsEnter inserts the label up to its first space, so "<%cnt%> - Count" yields
        // "<%cnt%>". A changed label layout has to keep that.
        listKeywords->addItem(toQString("<%" + name + "%> - " + element.name));
    }
}

Ptr<StorageData> TFrameRep::SelectedTemplate(Ptr<ReportBase> part) const {
    // Without a part given, the tree's current node decides.
    if (!part)
        part = ReportForNode(treeReport->currentItem());
    if (!part || comboTemplate->currentIndex() < 0)
        return nullptr;
    // The item data is preferred; the label is parsed only when an item carries no data.
    QString name = comboTemplate->currentData(Qt::UserRole).toString();
    const std::string attribute =
        name.isEmpty() ? comboName(comboTemplate->currentText()) : fromQString(name);
    if (attribute.empty())
        return nullptr;
    Ptr<StorageData> data = part->findStorageData(attribute);
    // The lookup runs on the given part, so a name it does not have, or one of another type, gives
    // null and the memo stays off non-text attributes.
    return data && data->typeCode() == ZEFA::dtString ? data : nullptr;
}

void TFrameRep::comboTemplateChange() {
    // Done before the early return, so that the memo also becomes read-only when nothing is
    // selected.
    UpdateMemoReadOnly();
    Ptr<StorageData> attribute = SelectedTemplate();
    if (!attribute)
        return;
    EndTemplateBurst();
    updatingEditor = true;
    memoTemplate->setPlainText(toQString(attribute->getString()));
    // Taken after the text is loaded, while the flag still holds back memoTemplateChange.
    currentMemo = MemoState(NodeID(treeReport->currentItem()), attribute->name());
    updatingEditor = false;
}

// Handles each change of the memo's text, typed, inserted or restored: it joins the current undo
// step or records a new one, then writes the text to the attribute.
void TFrameRep::memoTemplateChange() {
    if (updatingEditor)
        return;
    Ptr<StorageData> attribute = SelectedTemplate();
    if (!attribute)
        return;
    MemoURVal state = MemoState(NodeID(treeReport->currentItem()), attribute->name());
    IMainFormServices* services = mainForm();
    const bool recording = services && !services->replaying();
    // At this point currentMemo still holds the state before the change, which the burst check
    // needs; it is replaced only further down.
    if (!extendTemplateBurst(state))
        record(std::make_unique<URActRepTempl>(this, state));
    // A burst goes on only from a change that was really recorded. The key mark is used up by each
    // change, and the clock restarts, so the pause is measured from the last change and not from
    // the start of the burst.
    templateBurst = recording;
    keyTyped = false;
    burstClock.restart();
    currentMemo = state;
    attribute->setString(state.text);
    if (state.attributeName == "name")
        UpdateCaption();
    MarkModified();
}

// Joins quick typing into one undo step. It refuses when no key was typed, when the pause was too
// long, or when a replay is running, and the caller then records a new step.
bool TFrameRep::extendTemplateBurst(const MemoURVal& state) {
    IMainFormServices* services = mainForm();
    if (!templateBurst || !keyTyped || !services || services->replaying() || !burstClock.isValid() ||
        burstClock.elapsed() >= burstPauseMs)
        return false;
    URManager& undo = services->undoManager();
    auto* last = dynamic_cast<URActRepTempl*>(undo.latest());
    // With undone steps waiting for redo, the latest action is no longer the end of the history,
    // so it must not be changed. An action of another kind or another frame is left alone too.
    if (undo.canRedo() || !last || last->frame != this)
        return false;
    // The typing goes on where the burst's last change left the template.
    const MemoURVal& end = last->after;
    // The part and attribute must match the new state, while caret and text must match the state
    // just before it. Moving the caret elsewhere between two keys makes the carets differ and so
    // starts a new step.
    if (end.node != state.node || end.partSerial != state.partSerial ||
        end.attributeName != state.attributeName || end.caret != currentMemo.caret ||
        end.text != currentMemo.text)
        return false;
    // Only the end state moves on, so the step still begins where the burst began.
    last->after = state;
    return true;
}

// Updates the caret alone; the text in currentMemo must stay that of the last change for the burst
// comparison.
void TFrameRep::memoTemplateCaret() {
    const QTextCursor cursor = memoTemplate->textCursor();
    currentMemo.caret = QPoint(cursor.positionInBlock(), cursor.blockNumber());
}

void TFrameRep::listKeywordsEnter() {
    QListWidgetItem* item = listKeywords->currentItem();
    // An item can be current without being selected, and then nothing is inserted.
    if (!item || !item->isSelected())
        return;
    const QString text = item->text();
    const qsizetype space = text.indexOf(' ');
    // A keyword is a step of its own.
    EndTemplateBurst();
    memoTemplate->insertPlainText(space < 0 ? text : text.left(space));
    // The insertion itself began a burst through memoTemplateChange; ending it keeps the next
    // typed key out of the keyword's step.
    EndTemplateBurst();
}

bool TFrameRep::SelectTemplate(TreeNodeID id, const std::string& name) {
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(treeReport); *it && !found; ++it) {
        if (NodeID(*it) != id)
            continue;
        Ptr<ReportBase> part = ReportForNode(*it);
        if (part && part->findStorageData(name))
            found = *it;
    }
    if (!found)
        return false;
    // Selecting a different node refills the editor through the change of the current item. A node
    // that is already current gives no such signal, so the refill is called directly.
    if (treeReport->currentItem() != found)
        treeReport->setCurrentItem(found);
    else
        treeReportChange(found);
    // The combo lists only String attributes, so an attribute of another type passes the search
    // above but fails here, with the node already selected.
    for (int i = 0; i < comboTemplate->count(); ++i)
        if (fromQString(comboTemplate->itemData(i, Qt::UserRole).toString()) == name) {
            if (comboTemplate->currentIndex() != i)
                comboTemplate->setCurrentIndex(i);
            return true;
        }
    return false;
}

// Puts a recorded state back into the editor; false means that its node, part or attribute can no
// longer be reached.
bool TFrameRep::RestoreMemo(const MemoURVal& state) {
    if (state.node < 0)
        return false;
    const auto id = static_cast<TreeNodeID>(state.node);
    // A part replaced since (a template reload) is not the part the state was taken from.
    Ptr<ReportBase> part = ReportForNode(id);
    if (!part || part->serial() != state.partSerial)
        return false;
    if (!SelectTemplate(id, state.attributeName))
        return false;
    EndTemplateBurst();
    // updatingEditor is left false on purpose here: memoTemplateChange has to pass the restored
    // text on to the attribute.
    memoTemplate->setPlainText(toQString(state.text));
    QTextCursor cursor(memoTemplate->document()->findBlockByNumber(state.caret.y()));
    if (cursor.block().isValid()) {
        // A block's length includes its separator, hence the - 1. For the block "abc", of length
        // 4, a stored x of 7 moves the caret 3 places, to the end of the line.
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                            std::min(state.caret.x(), cursor.block().length() - 1));
        memoTemplate->setTextCursor(cursor);
    }
    // Set even when the caret could not be placed exactly.
    currentMemo.caret = state.caret;
    return true;
}

void TFrameRep::ApplyLanguage(TextContainer& section) {
    htmlReport->fontCharset = section.charset;
    pnlEditReport->captionFontCharset = section.charset;
    listKeywords->fontCharset = section.charset;
    comboTemplate->fontCharset = section.charset;
    if (treeReport->topLevelItemCount() > 0)
        treeReport->fontCharset = section.charset;
    // Only an empty name is filled in; one that the language brings is kept.
    if (section.name.empty())
        section.name = FormatHint(26);
    // Entries whose key the section lacks keep the texts they have.
    for (auto& [id, entry] : FrameRepTexts)
        refreshFrameRepEntry(entry, section);
}

void TFrameRep::CollectLanguage(TextContainer& section) {
    if (section.name.empty())
        section.name = FormatHint(26);
    // Writes the catalogue's present texts, so after ApplyLanguage a key that the section lacked
    // is added with the text in use.
    collectFrameRepTexts(section);
}
