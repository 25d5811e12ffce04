// The main window's task tables: their actions, the routing of grid events to the managers, set as
// default, and the colour selector of the items grid.
#include "framework/util/Random.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/alert_form/NumberRefusalNote.h"
#include "ui/alert_form/UnheldTextAlert.h"
#include "ui/grids/GridMng.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/EditLinks.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QSplitter>
#include <QTabBar>
#include <algorithm>
#include <cstdio>

namespace {

// Lays out a task panel's grid and buttons when the panel's size changes.
class PanelResizeFilter : public QObject {
public:
    // The filter is a child of the object passed as parent and is deleted with it. The manager is
    // only borrowed, so it must outlive the panel's last resize.
    PanelResizeFilter(QObject* parent, GridMng* manager) : QObject(parent), manager_(manager) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Resizes that arrive before the form is ready are skipped. The base call below returns
        // false, so the panel still handles every event itself.
        if (event->type() == QEvent::Resize && mainFormReady)
            placeGrid(static_cast<TAdvPanel*>(watched), manager_);
        return QObject::eventFilter(watched, event);
    }

    // The grid fills the panel below its caption; the manager then lays out its own parts.
    static void placeGrid(TAdvPanel* panel, GridMng* manager) {
        QRect client = panel->contentsRect();
        int caption = panel->CaptionHeight();
        // The height is kept from going negative: a client height of 100 with a caption of 24
        // leaves 76, while a height of 20 gives 0 instead of -4.
        manager->grid->setGeometry(client.left(), client.top() + caption, client.width(),
                                   std::max(client.height() - caption, 0));
        manager->layout();
    }

private:
    GridMng* manager_;
};

} // namespace

void TMainForm::buildGridActions() {
    actDefAlg = makeAction("actDefAlg", "Set settings as default", "Edit",
                           "Save current algorithm settings as default for new tasks");
    // One row of texts per table. The plural category also builds action names, and the double
    // pointers let the loop store the new actions in the form's own members.
    struct Table {
        const char* category;
        const char* noun;
        const char* plural;
        const char* suffix;
        TAction** advanced;
        TAction** asDefault;
    };
    const Table tables[] = {
        {"Vehicles", "vehicle", "vehicles", "Vehicle", &actAdvVehicle, &actDefVehicles},
        {"Pallets", "pallet", "pallets", "Pallet", &actAdvPallet, &actDefPallets},
        {"Items", "item", "items", "Item", &actAdvItem, &actDefItems},
    };
    // The three tables' commands share the pictures of the vehicles' commands.
    for (const Table& table : tables) {
        // For the first row the suffix gives actNewVehicle and the category gives
        // actClearVehicles, so changing either text renames the actions.
        const std::string suffix = table.suffix;
        const std::string plural = table.category;
        const std::string noun = table.noun;
        const std::string nouns = table.plural;
        auto make = [&](const std::string& name, const std::string& caption, const std::string& hint) {
            return makeAction(name.c_str(), caption.c_str(), table.category, hint.c_str());
        };
        *table.advanced =
            make("actAdv" + suffix, "Show/hide &advanced", "Show/Hide advanced columns of table of " + nouns);
        (*table.advanced)->setCheckable(true);
        (*table.advanced)->setChecked(true);
        (*table.advanced)->setVisible(false);
        (*table.advanced)->ImageIndex = 41;
        // Items have groups: a group row is deleted with its items and is not cloned.
        const bool grouped = table.advanced == &actAdvItem;
        make("actNew" + suffix, "&New " + noun, "Insert new " + noun + " into list before selected row")
            ->ImageIndex = 42;
        make("actClone" + suffix, "&Clone " + noun, "Add copy of selected " + noun + " to list")->ImageIndex =
            201;
        make("actDel" + suffix, "&Delete " + noun,
             grouped ? "Delete selected item or group of items from list"
                     : "Delete selected " + noun + " from list")
            ->ImageIndex = 43;
        make("actClear" + plural, "Clear " + nouns + " list", "Delete all " + nouns + " from list")
            ->ImageIndex = 44;
        *table.asDefault = make("actDef" + plural, "Set " + nouns + " as default",
                                "Save current list of " + nouns + " as default for new tasks");
        (*table.asDefault)->ImageIndex = 40;
    }
    // These names start with actNew, which is what gets them connected by the loop below.
    makeAction("actNewItmGroup0", "New &group", "Items", "Create new group of items");
    makeAction("actNewItmGroup1", "New &weak incomp group", "Items",
               "Create new group of weak INCOMPATIBLE items");
    makeAction("actNewItmGroup2", "New &strong incomp group", "Items",
               "Create new group of strong INCOMPATIBLE items");
    // Actions are picked by the start of their names, so this must come after the ones above are
    // made. Running it twice would connect them twice and run each command twice.
    for (TAction* action : actions_)
        if (action->objectName().startsWith("actDef") || action->objectName().startsWith("actNew") ||
            action->objectName().startsWith("actClone") || action->objectName().startsWith("actDel") ||
            action->objectName().startsWith("actClear") || action->objectName().startsWith("actAdv"))
            connect(action, &QAction::triggered, this, [this, action] { actActionExecute(action); });
}

// Hands the grid's events to the manager found for it now. The callbacks keep that raw pointer, so
// the manager must live as long as the grid can raise events. A grid without a manager is left
// unwired.
void TMainForm::wireGrid(TAdvStringGrid* grid) {
    GridMng* manager = managerOf(grid);
    if (!manager)
        return;
    grid->OnGetEditorType = [this, manager](int col, int row, TEditorType& editor) {
        // The lock is taken before the manager prepares the edit and is held while the editor is
        // open; OnEditingDone gives it back. With edNone no editor opens, so it is released here
        // at once.
        LockGrids(15);
        manager->beginCellEdit(col, row, editor);
        if (editor == edNone)
            UnlockGrids(15, true);
    };
    grid->OnEditingDone = [this, grid, manager] {
        UnlockGrids(15, true);
        // Only the grid whose edit began records it, and only an edit that changed its cell changes
        // the task.
        if (editGrid == grid && !manager->editLeftCellAsItWas(editCol, editRow))
            manager->endCellEdit(editCol, editRow);
        UpdateSaveAction(false);
    };
    // A value changed in an open editor is work: Save is at hand for it, and takes it in first, as every
    // command does.
    grid->OnEditorChanged = [this] { UpdateSaveAction(true); };
    // What a cell's editor refuses is said at the cell, naming the table and the column.
    grid->OnEditRefused = [manager](int col, int row, QWidget* editor, const QString& text) {
        NoteUnheldText(editor, text, manager->tableTitle() + "." + manager->cellTitle(col, row));
    };
    grid->OnNumberRefused = [manager](int col, int row, QWidget* field, const QString& text,
                                      TEditorType editor, bool holdsKeys) {
        NoteRefusedNumber(field, text, manager->tableTitle() + "." + manager->cellTitle(col, row), editor,
                          holdsKeys);
    };
    grid->OnCheckBoxClick = [manager](int col, int row, bool state) {
        manager->checkBoxToggled(col, row, state);
    };
    grid->OnCanEditCell = [manager](int col, int row, bool& editable) {
        editable = manager->isCellEditable(col, row);
    };
    // The key goes by reference, so a change the manager makes to it reaches the grid.
    grid->OnKeyDown = [manager](int& key, Qt::KeyboardModifiers shift) { manager->keyDown(key, shift); };
    // Anchor events give the row before the column, unlike most of the handlers above. An anchor
    // shorter than four characters simply compares as different and goes to the manager.
    grid->OnAnchorClick = [manager](int row, int col, const std::string& anchor, bool& autoHandle) {
        // The grid opens web links itself.
        if (anchor.compare(0, 4, "http") != 0)
            manager->anchorClick(row, col, anchor, autoHandle);
    };
    grid->OnAnchorHint = [manager](int row, int col, std::string& anchor) {
        manager->keyHint(row, col, anchor);
    };
    // The grid passes row then column here, while cellColors takes column then row, so the two are
    // swapped on purpose.
    grid->OnGetCellColor = [manager](int row, int col, int state, TGridBrush& brush, TGridFont& font) {
        manager->cellColors(col, row, state, brush, font);
    };
    // The settings grid gets no row handlers. In the other three the manager answers through
    // allow.
    if (grid != gridAlg) {
        grid->OnCanDeleteRow = [manager](int row, bool& allow) { manager->deleteRow(row, allow, true); };
        grid->OnCanInsertRow = [manager](int row, bool& allow) { manager->insertRow(row, allow, true); };
    }
    if (grid == gridVeh || grid == gridPal) {
        grid->OnCanSort = [manager](int col, bool& sort) { manager->canSort(col, sort); };
        grid->OnClickSort = [manager](int col) { manager->sorted(col); };
    }
    // Both events end in nodeToggled; the last argument is true for expanding and false for
    // contracting.
    if (grid == gridAlg || grid == gridItm) {
        grid->OnExpandNode = [manager](int row, int realRow) { manager->nodeToggled(row, realRow, true); };
        grid->OnContractNode = [manager](int row, int realRow) { manager->nodeToggled(row, realRow, false); };
    }
    if (grid == gridAlg) {
        grid->OnBeforeExpandNode = [manager](int row, int realRow, bool& allow) {
            manager->beforeNodeToggle(row, realRow, allow, true);
        };
        grid->OnBeforeContractNode = [manager](int row, int realRow, bool& allow) {
            manager->beforeNodeToggle(row, realRow, allow, false);
        };
        grid->OnCanClickCell = [manager](int row, int col, bool& allow) {
            manager->canClickCell(row, col, allow);
        };
        grid->OnRadioClick = [manager](int col, int row, int) { manager->radioClick(col, row); };
    }
    // A grid that sits in some other kind of parent keeps the handlers above but gets no title
    // links and no automatic layout.
    auto* panel = qobject_cast<TAdvPanel*>(grid->parentWidget());
    if (!panel)
        return;
    panel->OnAnchorClick = [manager](const std::string& anchor) { manager->titleAnchorClick(anchor); };
    panel->OnAnchorHint = [manager](std::string& anchor) { manager->titleKeyHint(anchor); };
    panel->installEventFilter(new PanelResizeFilter(panel, manager));
    // The first layout is done directly, because the filter ignores resizes until the form is
    // ready and placeGrid itself has no such check.
    PanelResizeFilter::placeGrid(panel, manager);
}

// Returns the greatest height the panel may take beside the others. With a room of 600, captions
// of 20 and four panels, the items panel may take 600 - 3 * 20 = 540, as if the rest were down to
// their captions. Another panel whose counted neighbours take 250 may have 600 - 250 - 20 = 330.
int TMainForm::TaskPanelMaxHeight(const TAdvPanel* panel) const {
    int caption = panel->CaptionHeight();
    int handles = 0;
    // Counting starts at 1 because a QSplitter's handle 0 is always hidden. A handle takes room
    // only while both it and its widget are shown.
    for (int i = 1; i < splitterTask->count(); ++i)
        if (!splitterTask->handle(i)->isHidden() && !splitterTask->widget(i)->isHidden())
            handles += splitterTask->handleWidth();
    int room = pagerMain_->height() - pagerMain_->tabBar()->height() - handles;
    // The size is cast to int first, so the subtraction stays signed and the result can be
    // negative when room is short.
    if (panel == pnlTaskItm)
        return room - (static_cast<int>(taskPanels.size()) - 1) * caption;
    QList<int> sizes = splitterTask->sizes();
    int others = 0;
    // The last panel of the list is left out of the sum; only a caption's height is kept for it in
    // the result. A panel that is not in the splitter counts as 0, since value() returns that for
    // an index of -1.
    for (size_t i = 0; i + 1 < taskPanels.size(); ++i)
        if (taskPanels[i] != panel)
            others += sizes.value(splitterTask->indexOf(taskPanels[i]));
    return room - others - caption;
}

void TMainForm::pnlTaskCanResize(TAdvPanel* panel, int& newHeight) {
    // Only its arrow collapses a panel: a collapsed one keeps its caption's height, an expanded one at
    // least its title and a row.
    const int least = panel->Collapsed() ? panel->CollapsedHeight() : panel->ExpandedMinHeight();
    // The minimum is applied last and so wins when room is short: a request for 500 with a maximum
    // of 330 gives 330, but with a maximum of 40 and a minimum of 60 it gives 60.
    newHeight = panel->Collapsed() ? least : std::max(std::min(newHeight, TaskPanelMaxHeight(panel)), least);
}

// Goes through all four grids, so a caller need not know which one has an editor open.
void TMainForm::FinishCellEdits() {
    for (TAdvStringGrid* grid : {gridAlg, gridVeh, gridPal, gridItm})
        grid->FinishEditing();
}

// The save-as-default actions are tried first, then the managers in turn. The first manager that
// owns the action runs it and the search stops; an action nobody owns does nothing.
void TMainForm::actActionExecute(TAction* action) {
    if (!action)
        return;
    // These numbers are the kinds SetAsDefault accepts, and it uses them to index its list of
    // keys, so both lists must keep the same order.
    const std::pair<TAction*, int8_t> defaults[] = {
        {actDefAlg, 1}, {actDefVehicles, 2}, {actDefPallets, 3}, {actDefItems, 4}};
    for (const auto& [known, kind] : defaults)
        if (action == known) {
            SetAsDefault(kind);
            return;
        }
    for (const auto& [object, manager] : gridManagers)
        if (manager && manager->ownsAction(action)) {
            manager->executeAction(action);
            return;
        }
}

// Asks a yes/no question worded by the current language's table and returns true only for Yes. An
// empty key counts as a refusal, without asking.
bool TMainForm::Confirm(const std::string& key, const std::string& message) {
    if (key.empty())
        return false;
    // Taken by reference, so the defaults filled in below stay in the table. A later call with the
    // same key then shows the first message, even if it passes another one.
    TextElement& entry = languages.currentLanguage().others["request"][key];
    if (entry.help != "-")
        entry.help = "-";
    if (entry.name.empty())
        entry.name = "Are you sure?";
    if (entry.desc.empty())
        entry.desc = message;
    return QMessageBox::question(this, toQString(entry.name), toQString(entry.desc),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TMainForm::SetAsDefault(int8_t kind) {
    // Indexed by kind - 1: kind 3 asks with the key "pallet". The range test below must stay first
    // in its condition, as it guards this index.
    static const char* const keys[] = {"alg", "vehicle", "pallet", "item"};
    // Refused as Save is while a table holds what the task cannot store: the defaults keep theirs.
    if (kind < 1 || kind > 4 || CheckTables() || !Confirm(keys[kind - 1], "Are you sure?"))
        return;
    // The grids are stored before saveDefaults is called, so that the defaults come from what the
    // tables hold now.
    StoreGrids();
    // The user's own defaults; the shipped ones stay as they are.
    std::string folder = userDataFolder();
    QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(folder)));
    const int code = objective->saveDefaults(folder.c_str(), kind);
    ShowWriteError(code, folder, objective->saveError());
}

// Index 0 picks a random colour, 41 opens the colour dialog, and any other index takes the colour
// of the chosen item.
void TMainForm::selectorColorSelect(int index, TColor itemColor) {
    TColor color = selectorColor_->Color();
    if (index == 0) {
        TColor channels[3];
        // The cast to unsigned keeps a negative random number from giving a negative channel; each
        // one ends up between 0 and 254.
        for (TColor& channel : channels)
            channel = static_cast<TColor>(static_cast<uint32_t>(ZEFA::randomNext()) % 255u);
        // The first channel is the lowest byte: 10, 20 and 30 give 10 + 5120 + 1966080 = 1971210,
        // which is 0x1E140A.
        color = channels[0] + 256 * channels[1] + 65536 * channels[2];
    } else if (index == 41) {
        // The dialog opens on the present colour, and cancelling it keeps that colour.
        dlgColor->setCurrentColor(qColorOf(color));
        if (dlgColor->exec() == QDialog::Accepted)
            color = tColorOf(dlgColor->currentColor());
    } else {
        color = itemColor;
    }
    selectorColor_->setColor(color);
    selectorColor_->setSelectedColor(color);
    gridItm->setFocus();
}

// Makes a selector that starts from the form's own one and copies each choice back to it, so that
// elinkColorGetEditorValue, which reads only the form's selector, sees the choice. Later changes
// to the form's selector do not reach this control.
QWidget* TMainForm::makeColorControl(QWidget* parent) {
    auto* control = new TAdvColorSelector(parent);
    control->setColor(selectorColor_->Color());
    control->setSelectedColor(selectorColor_->SelectedColor());
    control->OnSelect = [this, control] {
        selectorColor_->setColor(control->Color());
        selectorColor_->setSelectedColor(control->SelectedColor());
    };
    return control;
}

// Writes the selected colour as text for the cell being edited. Without an edited grid that has a
// manager, value is left as it was.
void TMainForm::elinkColorGetEditorValue(std::string& value) {
    if (!editGrid || !managerOf(editGrid))
        return;
    char text[16];
    // Red and blue change places because the text puts red first: 0x1E140A becomes "#0A141E". The
    // mask drops the top byte, so there are always exactly six digits.
    std::snprintf(text, sizeof text, "#%06X", SwapRedBlue(selectorColor_->Color()) & 0xFFFFFFu);
    value = text;
}
