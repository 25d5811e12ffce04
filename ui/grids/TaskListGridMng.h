#pragma once
// The manager of a task grid that shows one object of a task list per data row (pallets, vehicles):
// what those grids share beside their columns and checks. The six tool actions, the advanced columns,
// moves by key and link, the alarm links, recorded sorts, row insertion and deletion, the row headers,
// the new-entry row and the notice of a change.

#include "engine/model/vehicles/VehicleList.h"
#include "ui/grids/GridMng.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What tells the list grids apart in the shared operations.
struct TaskListGridTraits {
    // The main window's actions of the kinds 0 to 5 (see `GridMng::actionOfKind`).
    std::array<const char*, 6> actionNames;
    // The advanced columns: from this one to the last.
    int firstAdvanced = 0;
    // The reason of the modified mark.
    uint8_t reason = 0;
    // The hint of the panel caption's alarm link.
    int titleAlarmHint = 0;
    // The columns by which the grid is not sorted.
    std::array<int, 3> unsortable{};
    // The hint of the table's title; the count of basic columns exchanged.
    int titleHint = 0;
    int basicCount = 0;
    // The column switches of row 1 that mirror a feature of the algorithm: (column, parameter).
    std::vector<std::pair<int, int32_t>> switches;
};

class TaskListGridMng : public GridMng {
public:
    TaskListGridMng(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid, std::string name,
                    const TaskListGridTraits& traits);

    TAction* actionOfKind(int kind) const override;
    std::string tableTitle() const override;
    std::string columnTitle(int col) const override;
    // The task's list into the rows (their objects sharing its elements), each row checked.
    void loadFromTask() override;
    // The rows into the task's list, the switches into the algorithm.
    void storeToTask() override;
    // A row with a new object per record, its cells read into the object and checked; then stored. A
    // record without a name, or without a size (its sheet lacks the column), keeps the new object's.
    void importRows(const std::vector<ImportedRow>& rows) override;
    bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                       int& basicCount) const override;
    void settingChanged(int32_t kind, int32_t value, bool flag) override;
    // Moves a data row one place (the advanced columns shown meanwhile), its selected cell with it.
    int rowMoved(int row, bool up, int target) override;
    void validateRow(int realRow) override;
    bool isAdvancedShown() const override;
    void setAdvancedShown(bool shown) override;
    void executeAction(TAction* action) override;
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyHint(int row, int col, std::string& anchor) override;
    void titleKeyHint(std::string& anchor) override;
    void titleAnchorClick(const std::string& anchor) override;
    void canSort(int col, bool& allow) override;
    void sorted(int col) override;
    void deleteRow(int row, bool& allow, bool update) override;
    void insertRow(int row, bool& allow, bool update) override;
    void anchorClick(int row, int col, const std::string& anchor, bool& handled) override;
    int createRow(int row, bool update) override;

    // A cell into the row's object, or the object's value into the cell (its alarm cleared).
    virtual void readCell(int col, int row) = 0;
    virtual void writeCell(int col, int row, bool refresh) = 0;
    void readRowCells(int row);
    void writeRowCells(int row, bool refresh);
    uint8_t modifiedReason() const override { return traits_.reason; }
    // The switches into the algorithm's features (value 0), or the features into the switches.
    virtual void storeSwitches();
    virtual void loadSwitches();

protected:
    // Sets the busy flag for its lifetime.
    struct BusyFlag {
        explicit BusyFlag(bool& flag) : flag(flag) { flag = true; }
        ~BusyFlag() { flag = false; }
        BusyFlag(const BusyFlag&) = delete;
        BusyFlag& operator=(const BusyFlag&) = delete;
        bool& flag;
    };

    // The layout both grids share: 2 caption rows and the new-entry row, 3 fixed columns over
    // `columns`, the language's texts, the advanced columns hidden.
    void setUpGrid(int columns);
    // The picture in a data row's header.
    virtual int32_t rowImage(int row) const = 0;
    // The task's list the rows show; null without one.
    virtual ZEFA::Ptr<ZEFA::KBX::VehicleList> taskList() const = 0;
    // The object of a row showing an element of the list, and the element a row holds.
    virtual std::unique_ptr<TObject> rowObjectOf(const ZEFA::Ptr<ZEFA::KBX::IVehicle>& element) const = 0;
    virtual ZEFA::Ptr<ZEFA::KBX::IVehicle> rowElement(int row) const = 0;
    // An imported text into its cell: a box is ticked by a number above 0.
    virtual void importCell(int col, int row, const std::string& text);
    // A record's values beyond the grid's columns into the row's object, once its cells are read: none
    // in the base.
    virtual void importBeyondColumns(int row, const ImportedRow& values) {}
    void refreshRowsNow() override;
    // An edit ended in the new-entry row: the row gets its object and shows it, the insert is recorded,
    // the typed text (or box) is put back and checked, a new new-entry row follows, the task is marked.
    void makeEditedEntryRow(int col, int row);
    // The title cells of the columns with a descriptor, their widths and hints.
    void writeColumnTitles();
    void showAdvanced(bool shown);

private:
    void toggleAdvanced(TAction* action);

    TaskListGridTraits traits_;
    // The row objects in their order before the sort the grid was allowed.
    std::vector<const TObject*> sortOrder_;
};
