#pragma once
// What the grid tests, benchmarks and the grid's review picture share: a fake main window (services,
// undo menus, actions) and a small table manager over a real grid in its panel. The test table has two
// fixed rows and three fixed columns; "Name" (3), "Quantity" (4, 0 to 1000, empty for unlimited),
// "Mass" (5, a number) and "Stack" (6, a check box) are its basic columns; further columns are optional,
// each switched by a check box in row 1. Its refresh numbers the rows.

#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/ObjGridColDescr.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/EditLinks.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/undo_redo/URManager.h"

#include <QMenu>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A main window as the grids see it. Installs itself, with a language set of one language built in code
// ("en") that holds the grid framework's start-up texts, for its lifetime.
class FakeMainForm : public IMainFormServices {
public:
    FakeMainForm() : previous_(mainForm()), previousLanguages_(uiLanguages()) {
        LangText english;
        english.folder = "en";
        english.name = "English";
        languages.langs.push_back(english);
        setUiLanguages(&languages);
        setMainForm(this);
        initGridTexts();
        undo.menuHost = this;
        undoAction.setObjectName("actEditUndo");
        redoAction.setObjectName("actEditRedo");
    }
    ~FakeMainForm() override {
        undo.clear();
        undo.menuHost = nullptr;
        setMainForm(previous_);
        setUiLanguages(previousLanguages_);
    }

    URManager& undoManager() override { return undo; }
    bool replaying() const override { return replay; }
    void setReplaying(bool value) override { replay = value; }
    int LockGrids(int mask) override {
        int locked = mask & ~lockedMask;
        lockedMask |= locked;
        for (auto& [bit, grid] : grids)
            if (locked & bit)
                grid->setPaintLocked(true);
        return locked;
    }
    void UnlockGrids(int mask, bool repaint) override {
        for (auto& [bit, grid] : grids)
            if (mask & lockedMask & bit) {
                grid->setPaintLocked(false);
                if (repaint)
                    grid->Repaint();
            }
        lockedMask &= ~mask;
    }
    void NotifyOtherGrids(GridMng* caller, int32_t kind, int32_t value, bool flag) override {
        notices.push_back({kind, value});
    }
    void SetTaskModified(uint8_t reason) override { modified = reason; }
    void ShowHelpTopic(const std::string& section, const std::string& group,
                       const std::string& element) override {
        helpTopics.push_back(section + "/" + group + "/" + element);
    }
    void showTaskPage() override { ++taskPageShown; }
    void tcbAlgStyleDropUp() override { ++comboDropUps; }
    TFormControlEditLink* elinkColor() override { return &colorLink; }
    TAdvColorSelector* selectorColor() override { return &colorSelector; }
    std::vector<TAction*> mainActions() override {
        std::vector<TAction*> all;
        for (auto& action : actions)
            all.push_back(action.get());
        return all;
    }
    ZEFA::Ptr<ZEFA::Root> dragObject() override { return dragged; }
    // Checks or clears "On Server".
    void setServerMode(bool on) {
        serverAction.setCheckable(true);
        serverAction.setChecked(on);
    }
    TAction* actServer() override { return &serverAction; }
    TEdit* edtUserList() override { return &userList; }
    TAdvOfficePager* pagerMain() override { return &pager; }
    void AddRestoreItem(QWidget* page) override { restoreItems.push_back(page); }
    TAction* actEditUndo() override { return &undoAction; }
    TAction* actEditRedo() override { return &redoAction; }
    QMenu* pmenuUndo() override { return &undoMenu; }
    QMenu* pmenuRedo() override { return &redoMenu; }
    QObject* menuItemOwner() override { return &owner; }
    // An entry's click takes back (or applies again) as many actions as its place in the menu counts.
    void BindUndoMenuItem(TMenuItem* item) override {
        QObject::connect(item, &QAction::triggered, item,
                         [this, item] { undo.undo(static_cast<int>(undoMenu.actions().indexOf(item)) + 1); });
    }
    void BindRedoMenuItem(TMenuItem* item) override {
        QObject::connect(item, &QAction::triggered, item,
                         [this, item] { undo.redo(static_cast<int>(redoMenu.actions().indexOf(item)) + 1); });
    }

    // An action of the main action manager.
    TAction* addAction(const std::string& name, const std::string& category, int32_t image) {
        auto action = std::make_unique<TAction>(&owner);
        action->setObjectName(QString::fromStdString(name));
        action->Category = category;
        action->ImageIndex = image;
        actions.push_back(std::move(action));
        return actions.back().get();
    }
    // The items table's commands, as the main window names them.
    void addItemsActions() {
        for (const char* name : {"actAdvItem", "actNewItem", "actDelItem", "actClearItems", "actCloneItem",
                                 "actNewItmGroup0", "actNewItmGroup1", "actNewItmGroup2"})
            addAction(name, "Items", 30);
    }

    LangMulti languages;
    QObject owner;
    URManager undo;
    bool replay = false;
    TAction undoAction{&owner};
    TAction redoAction{&owner};
    QMenu undoMenu;
    QMenu redoMenu;
    std::vector<std::unique_ptr<TAction>> actions;
    std::map<int, TAdvStringGrid*> grids; // by lock bit
    int lockedMask = 0;
    int taskPageShown = 0;
    int comboDropUps = 0;
    TAdvColorSelector colorSelector;
    TFormControlEditLink colorLink;
    uint8_t modified = 0;
    std::vector<std::string> helpTopics;
    std::vector<std::pair<int32_t, int32_t>> notices; // (kind, value) passed to the other grids
    ZEFA::Ptr<ZEFA::Root> dragged;
    // The runs' part: a window holding the user-list box and the main page control.
    QWidget window;
    TAction serverAction{&owner};
    TEdit userList{&window};
    TAdvOfficePager pager{&window};
    std::vector<QWidget*> restoreItems;

private:
    IMainFormServices* previous_;
    LangMulti* previousLanguages_;
};

// The test table's row object; `type` stands for what no cell of the row shows.
struct TestRowObject : GrdObject {
    std::string type;
    bool group = false;
};

// The test table's manager, over a grid in a panel of its own.
class TestGridMng : public GridMng {
public:
    enum Column { nameColumn = 3, quantityColumn = 4, massColumn = 5, stackColumn = 6 };

    // `columns` in all (at least 7); `basic` of them, from column 3, without a switch.
    static std::unique_ptr<TestGridMng> make(int columns = 9, int basic = 4) {
        auto panel = std::make_unique<TAdvPanel>();
        panel->setCaptionText("Test");
        auto* grid = new TAdvStringGrid(panel.get());
        return std::unique_ptr<TestGridMng>(new TestGridMng(std::move(panel), grid, columns, basic));
    }

    // Data rows named "row1", "row2" ... with a quantity, a mass and the stack box of every other row.
    void fill(int rows) {
        RefreshBatch batch(this);
        int at = grid->RowCount() - 1;
        grid->InsertRows(at, rows);
        for (int i = 0; i < rows; ++i) {
            int r = at + i;
            grid->setObjects(0, r, std::make_unique<TestRowObject>());
            initRowControls(r);
            grid->setCells(nameColumn, r, "row" + std::to_string(i + 1));
            grid->setCells(quantityColumn, r, std::to_string(i + 1));
            grid->setCells(massColumn, r, "2.5");
            grid->SetCheckBoxState(stackColumn, r, i % 2 == 0);
            for (int c = stackColumn + 1; c < grid->ColCount(); ++c)
                grid->setCells(c, r, "c" + std::to_string(c));
        }
        refreshRows();
    }
    // Makes a data row a group node over the `members` rows below it.
    void makeGroup(int row, int members) {
        grid->AddNode(row, members + 1);
        static_cast<TestRowObject*>(grid->Objects(0, row))->group = true;
    }
    TestRowObject* rowObject(int row) const { return dynamic_cast<TestRowObject*>(grid->Objects(0, row)); }

    int lockMask() const override { return 2; }
    uint8_t modifiedReason() const override { return 2; }
    std::string gridKey() const override { return "tst"; }
    std::string tableTitle() const override { return "Test"; }
    std::string columnTitle(int col) const override {
        const ObjGridColDescr* descriptor = columnDescr(col);
        return descriptor ? descriptor->caption : std::string();
    }
    const ObjGridColDescr* columnDescr(int col) const override {
        auto found = columns.find(col);
        return found == columns.end() ? nullptr : &found->second;
    }
    TAction* actionOfKind(int kind) const override {
        auto found = kindActions.find(kind);
        return found == kindActions.end() ? nullptr : found->second;
    }
    int createRow(int row, bool update) override {
        RefreshBatch batch(this);
        grid->InsertRows(row, 1);
        grid->setObjects(0, row, std::make_unique<TestRowObject>());
        initRowControls(row);
        if (update)
            refreshRows();
        return row;
    }
    void insertRow(int row, bool& allow, bool update) override {
        if (baseInsert) {
            GridMng::insertRow(row, allow, update);
            return;
        }
        int made = createRow(row, update);
        recordInsert(row, made);
        allow = false;
    }
    void createRowObject(int row) override {
        if (!grid->Objects(0, row))
            grid->setObjects(0, row, std::make_unique<TestRowObject>());
    }
    void initRowControls(int row) override {
        if (!grid->HasCheckBox(stackColumn, row))
            grid->AddCheckBox(stackColumn, row, false);
    }
    void validateCell(int col, int realRow, bool flag) override {
        const ObjGridColDescr* descriptor = columnDescr(col);
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, realRow));
        if (failValidation)
            throw std::runtime_error("validation failed");
        if (!descriptor || !object)
            return;
        bool failed = false;
        if (col == massColumn)
            descriptor->checkFloat(*grid, realRow, &failed, col);
        else if (col == quantityColumn)
            descriptor->checkInt(*grid, realRow, &failed, col);
        uint32_t bit = 1u << (col % 32);
        object->alarmBits = failed ? (object->alarmBits | bit) : (object->alarmBits & ~bit);
        ++validations;
        refreshRows();
    }
    void validateRow(int realRow) override {
        validateCell(quantityColumn, realRow, true);
        validateCell(massColumn, realRow, true);
    }
    bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                       int& basicCount) const override {
        firstRow = grid->FixedRows();
        endRow = grid->RowCount() - 1;
        firstCol = 3;
        endCol = grid->ColCount();
        basicCount = basic;
        return exchanged;
    }
    bool isRowExported(int row) const override {
        TestRowObject* object = rowObject(row);
        return !(object && object->group);
    }
    void importRows(const std::vector<ImportedRow>& rows) override {
        RefreshBatch batch(this);
        imported = rows;
        for (const ImportedRow& values : rows) {
            int row = createRow(grid->RowCount() - 1, false);
            for (const auto& [col, text] : values)
                setCellText(row, col, text, false);
        }
        refreshRows();
    }

    // The panel holds the grid; the manager holds the panel.
    std::unique_ptr<TAdvPanel> panel;
    std::map<int, ObjGridColDescr> columns;
    std::map<int, TAction*> kindActions;
    std::vector<ImportedRow> imported;
    int basic;
    bool exchanged = true;
    // Inserts as the base does: allows and makes nothing.
    bool baseInsert = false;
    // Validation throws, as a broken table might.
    bool failValidation = false;
    int rowRefreshes = 0;
    int captionUpdates = 0;
    int validations = 0;

protected:
    void refreshRowsNow() override {
        ++rowRefreshes;
        int last = grid->RowCount() - 1;
        for (int r = grid->FixedRows(); r < last; ++r)
            grid->setCells(1, r, std::to_string(r - grid->FixedRows() + 1));
        grid->setCells(0, last, "<b><i>" + FormatHint(32) + "</i></b>"); // the merged header
    }
    void updateCaptionNow() override { ++captionUpdates; }

private:
    TestGridMng(std::unique_ptr<TAdvPanel> owner, TAdvStringGrid* grid, int columnCount, int basicCount)
        : GridMng(nullptr, grid, "Test"), panel(std::move(owner)), basic(basicCount) {
        grid->setColCount(columnCount);
        grid->setRowCount(3);
        grid->setFixedRows(2);
        grid->setFixedCols(3);
        for (int r = 0; r < 2; ++r)
            grid->MergeCells(0, r, 3, 1);
        grid->MergeCells(0, 2, 3, 1);
        columns[nameColumn] =
            ObjGridColDescr(nameColumn, 0, "Name", 90, 0, 0, "The row's name", "", "", edNormal, 0);
        columns[quantityColumn] =
            ObjGridColDescr(quantityColumn, 5, "Quantity", -1, 0, 1000, "How many", "Min quantity is %d.",
                            "Max quantity is %d.", edPositiveNumeric, -1);
        columns[massColumn] = ObjGridColDescr(massColumn, 6, "Mass", -1, 0, 100, "Mass of one", "",
                                              "Max mass is %d.", edFloat, 0);
        columns[stackColumn] =
            ObjGridColDescr(stackColumn, -7, "Stack", -1, 0, 0, "May be stacked", "", "", edNone, 0);
        for (int c = stackColumn + 1; c < columnCount; ++c)
            columns[c] = ObjGridColDescr(c, 0, "Col" + std::to_string(c), -1, 0, 0,
                                         "Column " + std::to_string(c), "", "", edNormal, 0);
        for (auto& [col, descriptor] : columns)
            grid->setCells(col, 0, descriptor.titleHtml());
        setGroupCaptionRow(basicCount);
        for (int c = 3 + basicCount; c < columnCount; ++c)
            grid->AddCheckBox(c, 1, true);
        initRowControls(2);
        refreshRows();
    }
};

} // namespace testsupport
