/*
 * Replays the insertion, deletion and clearing of item groups on the grid, each inside `replay`.
 * An insertion needs only its row and kind, while a deletion copies the group's texts in its
 * constructor and takes over the members' row objects as the rows go. Its `undo` builds the rows
 * again from both, and its `redo` deletes or clears once more and collects the objects afresh.
 */
#include "ui/grids/items/ItemGroupUndo.h"

#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/platform/TAction.h"

URActGrpInsert::URActGrpInsert(GridMngItems* manager, int row, int16_t groupKind)
    : GridUndoAction(manager), row(row), groupKind(groupKind), items_(manager) {}

void URActGrpInsert::undo() {
    replay([&] {
        bool allow = true;
        items_->deleteRow(row, allow, true);
    });
}

void URActGrpInsert::redo() {
    replay([&] {
        // The number is asked for anew on each redo, so the group may come back under another one;
        // with none free nothing is inserted.
        int16_t number = items_->freeGroupNumber();
        if (number > 0)
            items_->newGroup(groupKind, number);
    });
}

// Prefers the image of the main form's own action for this kind; the fixed indexes serve when
// there is no main form or no action of that name.
int32_t URActGrpInsert::imageIndex() const {
    const char* name = groupKind == 2   ? "actNewItmGroup2"
                       : groupKind == 1 ? "actNewItmGroup1"
                                        : "actNewItmGroup0";
    if (IMainFormServices* services = mainForm())
        for (TAction* action : services->mainActions())
            if (action && action->objectName() == QLatin1String(name))
                return action->ImageIndex;
    return groupKind == 2 ? 189 : groupKind == 1 ? 187 : 34;
}

std::string URActGrpInsert::description() const {
    return describe("Insert new group in %s", title().c_str());
}

URActGrpDelete::URActGrpDelete(GridMngItems* manager, int row, bool contracted, bool cleared)
    : GridUndoAction(manager), row(row), nodeState(contracted), cleared(cleared), items_(manager) {
    TAdvStringGrid& grid = *manager->grid;
    // Must be read now: once rows go, the same row index may be displayed elsewhere.
    shownRow = grid.DisplRowIndex(row);
    nameText = grid.Cells(igcName, row);
    quantityText = grid.Cells(igcQuantity, row);
    // With no group at the row, `count` and `columns` stay 0 and `cells` empty.
    GrpObject* group = manager->groupAt(row);
    if (!group)
        return;
    count = group->count;
    groupNumber = group->number;
    groupKind = group->kind;
    columns = grid.ColCount() - grid.FixedCols();
    cells.reserve(static_cast<size_t>(count) * static_cast<size_t>(columns));
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < columns; ++j)
            cells.push_back(cellSnapshot(grid, grid.FixedCols() + j, row + 1 + i));
}

void URActGrpDelete::keepRowObject(int removed, std::unique_ptr<TObject>& object) {
    // Turns a grid row into a member index: for a group in row 5 with 3 members, rows 6 to 8 give
    // 0 to 2. The group's own row gives -1, and its object stays with the caller.
    int index = removed - row - 1;
    if (index >= 0 && index < count)
        members_[index] = std::move(object);
}

void URActGrpDelete::undo() {
    replay([&] {
        TAdvStringGrid& grid = *items_->grid;
        // A cleared group still has its own row and object, so only a deleted one gets them
        // rebuilt.
        if (!cleared) {
            grid.InsertRows(row, 1);
            grid.AddNode(row, 1);
            auto group = std::make_unique<GrpObject>(groupNumber);
            group->kind = groupKind;
            grid.setObjects(0, row, std::move(group));
            grid.setCells(igcName, row, nameText);
            grid.setCells(igcQuantity, row, quantityText);
        }
        GrpObject* group = items_->groupAt(row);
        if (!group)
            return;
        // Expanded before the members' rows go in below it; the span then counts the group's row
        // too, hence `count + 1`.
        grid.ExpandNode(row);
        if (count > 0) {
            grid.InsertRows(row + 1, count);
            grid.SetNodeSpan(row, count + 1);
        }
        group->count = count;
        for (int i = 0; i < count; ++i) {
            int r = row + 1 + i;
            grid.SetNodeLevel(r, 1);
            auto kept = members_.find(i);
            if (kept != members_.end() && kept->second) {
                if (auto* member = dynamic_cast<ItmObject*>(kept->second.get())) {
                    // The group object may be a new one, so the member's old pointer must not be
                    // kept. It is set before the item returns to the task and before the grid
                    // takes ownership.
                    member->group = group;
                    items_->putBackInTask(*member);
                }
                grid.setObjects(0, r, std::move(kept->second));
            } else if (items_->task) {
                grid.setObjects(0, r, std::make_unique<ItmObject>(items_->task->newItem(), group));
            }
            // Comes before the texts, because the loop below asks the row which of its cells have
            // checkboxes.
            items_->initRowControls(r);
            for (int j = 0; j < columns; ++j) {
                int col = grid.FixedCols() + j;
                const std::string& text = cells[static_cast<size_t>(i) * columns + j];
                if (grid.HasCheckBox(col, r)) {
                    bool on = text == checkBoxText(true);
                    grid.SetCheckBoxState(col, r, on);
                    grid.setAttachedValue(col, r, on ? 1 : 0);
                } else {
                    grid.setCells(col, r, text);
                }
            }
            // Derived from the texts just written, so these two lines must follow the cell loop.
            grid.setAttachedValue(igcKind, r, ItemKindFromText(grid.Cells(igcKind, r)));
            grid.setAttachedValue(igcBottom, r, Only4BottomFromText(grid.Cells(igcBottom, r)));
            items_->validateRow(r);
        }
        // The objects have moved to the grid; the emptied entries go so that a redo starts with
        // none.
        members_.clear();
        if (!cleared)
            items_->mergeGroupRow(row);
        items_->updateGroupSummary(row);
        items_->validateRow(row);
        if (nodeState)
            grid.ContractNode(row);
        items_->refreshRows();
    });
}

void URActGrpDelete::redo() {
    replay([&] {
        // Declared ahead of both branches so that this action is the keeper while the rows are
        // removed; `undo` then finds the items in `members_`.
        GridMng::KeptRowObjects keep(*items_, this);
        if (cleared) {
            bool handled = false;
            items_->anchorClick(row, 2, "clear_group", handled);
        } else {
            bool allow = true;
            items_->deleteRow(row, allow, true);
        }
    });
}

int32_t URActGrpDelete::imageIndex() const {
    if (cleared)
        return 39;
    return groupKind == 2 ? 190 : groupKind == 1 ? 188 : 67;
}

std::string URActGrpDelete::description() const {
    return describe("Delete/Clear group in row %d", shownRow);
}
