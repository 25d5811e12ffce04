#pragma once
// A sort of a data grid, recorded with the row objects' order before and after it: later actions
// address rows by number, so undo and redo put the rows back in the order those actions expect.

#include "ui/grids/GridUndoActions.h"

#include <vector>

// The row objects of the data rows, top to bottom (null for a row without one).
std::vector<const TObject*> rowObjectOrder(const TAdvStringGrid& grid);
// Moves the data rows so that their objects stand in `order`; rows whose object is not in it stay below.
void applyRowObjectOrder(TAdvStringGrid& grid, const std::vector<const TObject*>& order);

class URActSort : public GridUndoAction {
public:
    URActSort(GridMng* manager, std::vector<const TObject*> before, std::vector<const TObject*> after)
        : GridUndoAction(manager), before(std::move(before)), after(std::move(after)) {}
    void undo() override { put(before); }
    void redo() override { put(after); }
    int32_t kind() const override { return 9; }
    // No format of its own: kind 0's text.
    std::string description() const override;

    std::vector<const TObject*> before;
    std::vector<const TObject*> after;

private:
    void put(const std::vector<const TObject*>& order);
};
