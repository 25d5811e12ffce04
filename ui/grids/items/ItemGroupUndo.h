#pragma once
// The undo actions of item groups: a new group (`URActGrpInsert`) and a deleted or cleared group
// (`URActGrpDelete`), which keeps the group's cells and its members' row objects (their items whole)
// and puts them back.

#include "ui/grids/GridUndoActions.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class GridMngItems;

class URActGrpInsert : public GridUndoAction {
public:
    URActGrpInsert(GridMngItems* manager, int row, int16_t groupKind);
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 11; }
    int32_t imageIndex() const override;
    std::string description() const override;

    int row;
    int16_t groupKind;

private:
    GridMngItems* items_;
};

class URActGrpDelete : public GridUndoAction, public RowObjectKeeper {
public:
    // Reads the group at once (expanded): made before its rows go.
    URActGrpDelete(GridMngItems* manager, int row, bool contracted, bool cleared);
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 12; }
    int32_t imageIndex() const override;
    std::string description() const override;
    void keepRowObject(int row, std::unique_ptr<TObject>& object) override;

    int row;
    int count = 0;
    bool nodeState;
    bool cleared;
    int columns = 0;
    std::string nameText;
    std::string quantityText;
    int16_t groupNumber = 0;
    int16_t groupKind = 0;
    std::vector<std::string> cells; // member i, data column j at i * columns + j
    // The display row named in the description, as it was when the group went.
    int shownRow;

private:
    GridMngItems* items_;
    std::map<int, std::unique_ptr<TObject>> members_; // by member index
};
