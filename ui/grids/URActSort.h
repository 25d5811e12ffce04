#pragma once
// A sort of a data grid, recorded as the places it moved the data rows to: later actions address rows
// by number, so undo and redo put the rows back in the order those actions expect. Places, not row
// objects: a reload of the tables in between (an import, its undo) gives the rows new objects.

#include "ui/grids/GridUndoActions.h"

#include <vector>

// The row objects of the data rows, top to bottom (null for a row without one).
std::vector<const TObject*> rowObjectOrder(const TAdvStringGrid& grid);
// Where each row of `after` stood in `before` (places counted from the first data row): a permutation
// of the places; a row whose object `before` does not hold takes the first place left.
std::vector<int> sortedPlaces(const std::vector<const TObject*>& before,
                              const std::vector<const TObject*>& after);

class URActSort : public GridUndoAction {
public:
    // `places[i]`: the place the row that the sort put at place i stood at before; `col` the column
    // sorted by.
    URActSort(GridMng* manager, std::vector<int> places, int col)
        : GridUndoAction(manager), places(std::move(places)), col(col) {}
    void undo() override { put(false); }
    void redo() override { put(true); }
    int32_t kind() const override { return 9; }
    // The table and the column sorted by.
    std::string description() const override;

    std::vector<int> places;
    int col;

private:
    // Moves the data rows into the sorted order, or back out of it; a table of another row count is
    // left as it is.
    void put(bool sorted);
};
