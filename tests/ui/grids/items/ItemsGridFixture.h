#pragma once
// An items grid over a small task, in its panel, with the fake main window and the item actions.

#include "engine/model/items/GroupCode.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"

#include <gtest/gtest.h>

namespace itemsgrid {

using ZEFA::Ptr;
using ZEFA::KBX::Item3dImpl;
using ZEFA::KBX::Objective;

inline uint32_t groupValue(uint32_t number, uint32_t kind, uint32_t perSet) {
    return number | (kind << 12) | (perSet << 16);
}

class ItemsGridTest : public ::testing::Test {
protected:
    ItemsGridTest() {
        for (const char* name : {"actAdvItem", "actNewItem", "actDelItem", "actClearItems", "actDefItems",
                                 "actCloneItem", "actNewItmGroup0", "actNewItmGroup1", "actNewItmGroup2"})
            form.addAction(name, "Items", 30);
        form.actions[0]->setCheckable(true);
    }
    ~ItemsGridTest() override {
        form.undo.clear();
        manager.reset();
    }

    // An item of the task's list.
    Ptr<Item3dImpl> addItem(const std::string& name, uint32_t quantity, uint32_t group = 0,
                            uint32_t length = 1000, uint32_t width = 1000, uint32_t height = 1000) {
        Ptr<Item3dImpl> item(new Item3dImpl(name, length, width, height, quantity, 0xFFAA00));
        item->group_value = group;
        item->mass_value = 2;
        task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        return item;
    }
    GridMngItems& open() {
        manager = std::make_unique<GridMngItems>(task, grid);
        form.grids[8] = grid;
        return *manager;
    }
    TAction* action(const char* name) {
        for (auto& a : form.actions)
            if (a->objectName() == QLatin1String(name))
                return a.get();
        return nullptr;
    }
    // Types a text into a cell as the user does: the edit begins, the text lands, the edit ends.
    void type(int col, int row, const std::string& text) {
        TEditorType editor = edNormal;
        manager->beginCellEdit(col, row, editor);
        grid->setCells(col, row, text);
        manager->endCellEdit(col, row);
    }
    int dataRows() const { return grid->RowCount() - grid->FixedRows() - 1; }
    int recorded() const { return static_cast<int>(form.undo.actions().size()); }
    URAction* latest() const { return form.undo.latest(); }

    // The type factory, once, so that a task makes its algorithm.
    static bool factoryReady() {
        static const bool ready = [] {
            ZEFA::initZEFA();
            return true;
        }();
        return ready;
    }

    testsupport::FakeMainForm form;
    bool factory_ = factoryReady();
    Ptr<Objective> task{new Objective};
    std::unique_ptr<TAdvPanel> panel = std::make_unique<TAdvPanel>();
    TAdvStringGrid* grid = new TAdvStringGrid(panel.get());
    std::unique_ptr<GridMngItems> manager;
};

} // namespace itemsgrid
