#pragma once
// The manager of the items grid: one row per item of the task, item groups as group rows (nodes) over
// their member rows, plain rows after them. It fills the grid from the task's item list and writes it
// back, checks every cell against its column, keeps the row headers, the group summaries and the panel
// caption, moves rows into and out of groups, and records every change for undo. Rows are real rows
// (hidden members of contracted groups counted).

#include "ui/grids/GridMng.h"
#include "ui/grids/items/EmptyItemGroup.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"

#include <functional>
#include <set>
#include <string>

class TAction;
class TextContainer;

class GridMngItems : public GridMng {
public:
    GridMngItems(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid);

    int lockMask() const override { return 8; }
    uint8_t modifiedReason() const override { return 4; }
    int64_t totalQuantity() const override { return totalQuantity_; }
    TAction* actionOfKind(int kind) const override;
    const ObjGridColDescr* columnDescr(int col) const override;
    void collectTexts(TextContainer& section) override;
    void applyTexts(TextContainer& section) override;
    void createRowObject(int row) override;
    void initRowControls(int row) override;
    std::string gridKey() const override { return "itm"; }
    std::string tableTitle() const override;
    std::string columnTitle(int col) const override;
    int rowMoved(int row, bool up, int target) override;
    void storeToTask() override;
    void loadFromTask() override;
    // A member of a group, as the last filling from the task found it, whose count per set the table
    // takes otherwise: its pieces make the group's sets at another count (a group whose members' pieces
    // make different numbers of sets); the member's quantity cell and what the table takes.
    struct SetsTaken {
        int row;
        std::string text;
    };
    const std::vector<SetsTaken>& setsTaken() const { return setsTaken_; }
    // Rows that name a group (the exchange's group columns) become its members under its group row.
    void importRows(const std::vector<ImportedRow>& rows) override;
    // The quantity reads a whole number, the colour "#" and hexadecimal digits, the kind and the bottom
    // rule their codes, the boxes 1 or 0, the price and the masses real numbers; a group's number from 1
    // to 4095, its kind 0 to 2, its sets and a member's count per set within their bounds.
    std::string importFault(int col, std::string& text) const override;
    // The group columns stay empty on the rows of plain items.
    std::string importEmptyFault(int col) const override;
    // The item's name and the group's.
    bool importsText(int col) const override;
    // The members of one group agree on its name, kind and sets, and each one's quantity is its count
    // per set times the sets.
    std::string importRowsFault(const std::vector<ImportedRow>& rows, size_t& row, int& col) const override;
    // A tick of a box that the row's kind hides (a butt's L-Fixed, a bulk item's H-Fixed and L-Fixed, a
    // tare's Freeze), which the row is read without.
    std::vector<ImportNote> importRowsNotes(const std::vector<ImportedRow>& rows) const override;
    void validateRow(int row) override;
    void validateCell(int col, int row, bool refresh) override;
    void cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) override;
    void beginCellEdit(int col, int row, TEditorType& editor) override;
    void endCellEdit(int col, int row) override;
    bool isAdvancedShown() const override;
    void setAdvancedShown(bool shown) override;
    bool isColumnEnabled(int col, int row) const override;
    std::vector<int> checkBoxColumns() const override;
    // A group row edits its name and sets; an item row its enabled columns.
    bool isCellEditable(int col, int row) const override;
    bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                       int& basicCount) const override;
    bool isRowExported(int row) const override { return !groupAt(row); }
    // The values of a plain item that its cells show only in part (`UnshownItemValues`), given back to
    // the item of the row.
    std::function<void()> keptBeyondCells(int row) override;
    // The first exported row's cell that cannot show what its item holds (a box its kind hides holding
    // a rule or a class, a turn rule beyond the two boxes, a side's own fragility, a freezing class).
    std::string workbookUnheldPlace() const override;
    std::string cellText(int row, int col) const override;
    void settingChanged(int32_t kind, int32_t value, bool flag) override;
    void checkBoxToggled(int col, int row, bool checked) override;
    void setGroupCaptionRow(int span) override;
    void executeAction(TAction* action) override;
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyHint(int row, int col, std::string& anchor) override;
    void titleKeyHint(std::string& anchor) override;
    void titleAnchorClick(const std::string& anchor) override;
    void canSort(int col, bool& allow) override { allow = false; }
    void deleteRow(int row, bool& allow, bool update) override;
    void insertRow(int row, bool& allow, bool update) override;
    void anchorClick(int row, int col, const std::string& anchor, bool& handled) override;
    int createRow(int row, bool update) override;
    void copyRow(int from, int to) override;
    // A kept item row takes the group of the row it returns to (the group it had may be gone); a kept
    // group row has its summary cells merged again.
    void attachRowObject(int row, std::unique_ptr<TObject> object) override;
    // A removed row's item brought back goes into the task where it stood in the task the table was
    // filled from, also after a refill from another copy of the task.
    void putBackInTask(const ItmObject& row);

    // The column switches to and from the task's algorithm.
    virtual void storeSwitches();
    virtual void loadSwitches();
    void readCell(int col, int row);
    void writeCell(int col, int row, bool refresh);
    void readRowCells(int row);
    void writeRowCells(int row, bool refresh);

    // Groups.
    int16_t freeGroupNumber() const;
    int firstUngroupedRow() const;
    int newGroup(int16_t kind, int16_t number);
    // The group rows without members, top to bottom.
    EmptyItemGroups emptyGroups() const;
    // Puts such groups back at their rows, top to bottom, into the table filled from a task; a row
    // within another group, or below the groups, gives the place below the groups.
    void putBackEmptyGroups(const EmptyItemGroups& groups);
    // The marked cells but those of the groups without members, which come back with their groups.
    RefusedCells refusedCells() const override;
    // A group's summary cell and its size check; recomputed once at the end of the refresh batch.
    void updateGroupSummary(int row);
    // Merges the summary cells (5 to 10) of a group row, or of every group row for a negative row.
    void mergeGroupRow(int row);
    int rowOfGroup(const GrpObject* group) const;
    // Removes a group's members, the group row staying (recorded for undo).
    void clearGroup(int row);
    int rowPicture(int row) const;

    GrpObject* groupAt(int row) const;
    ItmObject* itemAt(int row) const;
    // The group row of a member row (0 for other rows).
    int groupRowOf(int row) const;

    // The kind and bottom codes of a row, from the cell's text, else the code the cell keeps.
    int8_t kindCode(int row) const;
    int32_t bottomCode(int row) const;
    // The kind the row's item takes: its code, a box for a text that names no kind.
    int8_t itemKindOf(int row) const;

protected:
    void refreshRowsNow() override;
    void updateCaptionNow() override;
    void updateSummariesNow() override;

private:
    TAction* mainAction(const char* name) const;
    // Shows the advanced columns for a bulk operation; answers whether they were hidden.
    bool showAdvancedForWork();
    void setAdvancedColumns(bool shown);
    void writeKind(int row, int8_t code);
    void writeBottom(int row, int32_t code);
    // Adds or removes the check boxes of 13, 14 and 20 as the row's columns are enabled (a group row's
    // never are).
    void syncCheckBoxes(int row);
    // What an edited data cell sets off: its check, its attached code, its group's summary; a cell that
    // shows a value of its item only in part (`UnshownItemValues`) is read into the item at once, and so
    // is a kind, which clears what the boxes it hides held.
    void applyCellRules(int col, int row);
    // The Width and Height cells of a plain item row as its kind packs them: a side the kind takes from
    // another (a butt's width, a bulk item's width and height, from the length) shows that cell's size,
    // the item keeping its own; a side it packs as its own again shows the size the item kept. Checked.
    void showPackedSides(int row);
    int addItemRow(int row, GrpObject* group, ZEFA::Ptr<ZEFA::KBX::IItem3d> item);
    // A new item for a row of the group (one piece a set), or for a plain row.
    ZEFA::Ptr<ZEFA::KBX::IItem3d> newRowItem(const GrpObject* group);
    // Takes a row's pieces along when it moves from one group to another (null: no group): its quantity
    // cell becomes the count per set in `to`, or the plain count, of the pieces it stands for in `from`.
    // False, with a note at the cell and nothing changed, when they do not part into the sets of `to`;
    // a cell that reads no number stays as it is (its check tells why).
    bool carryPieces(int row, const GrpObject* from, const GrpObject* to);
    // Inserts a group row without members at `at`, its cells written from the group.
    void insertGroupRow(int at, std::unique_ptr<GrpObject> group);
    // Fills an inserted row with a new item and a row's texts read from a spreadsheet.
    void importRow(int row, const ImportedRow& values, GrpObject* group, int32_t position);
    void removeGroupMembers(int groupRow);
    // Records the group's deletion or clearing, then removes its members.
    void removeGroupRows(int groupRow, bool contracted, bool cleared);
    void groupSummaryNow(int row);
    // The volume one piece of a row takes in a load, from its cells.
    double packedVolume(int row) const;
    void gotoRowAlarm(int row);
    void setGroupSpan(int groupRow, GrpObject* group);
    // The nearest displayed row above a row.
    int shownAbove(int row) const;
    // The first data column selected, 0 for none.
    int selectedColumn() const;

    int64_t totalQuantity_ = 0;
    std::set<const GrpObject*> dirtyGroups_;
    std::vector<SetsTaken> setsTaken_;
    // Each item row's place in `filledFrom_`.
    void noteTaskPlaces();
    // The task's items as the last filling from the task listed them (and the removed rows' items put
    // back since).
    std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>> filledFrom_;
};
