// The names the user types into the task's tables (items, item groups, vehicles, pallets) are drawn as
// typed: a name holding "<...>" or "&" shows whole in its cell, while the tables' own cells keep their
// markup.
#include "engine/model/items/Item3dImpl.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/Pixels.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/grids/vehicles/VehGridColumns.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using testsupport::darkPixels;
using ZEFA::Ptr;
using ZEFA::KBX::Item3dImpl;

// The dark pixels of a cell as its grid draws it.
int inkOf(TAdvStringGrid& grid, int col, int row) {
    grid.setColWidths(col, 400);
    const QModelIndex index = grid.model()->index(grid.DisplRowIndex(row), col);
    return darkPixels(grid.viewport()->grab(grid.visualRect(index)).toImage());
}

class NameCellsTest : public testing::Test {
protected:
    NameCellsTest() {
        for (const char* name :
             {"actAdvVehicle",   "actNewVehicle",  "actDelVehicle", "actClearVehicles", "actDefVehicles",
              "actCloneVehicle", "actAdvPallet",   "actNewPallet",  "actDelPallet",     "actClearPallets",
              "actDefPallets",   "actClonePallet", "actAdvItem",    "actNewItem",       "actDelItem",
              "actClearItems",   "actDefItems",    "actCloneItem",  "actNewItmGroup0",  "actNewItmGroup1",
              "actNewItmGroup2"})
            form.addAction(name, "Tables", 3);
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        Ptr<ZEFA::KBX::IVehicle> lorry = task->newVehicle(1, "lorry", nullptr);
        lorry->setSize(0, 6100);
        lorry->setSize(1, 2450);
        lorry->setSize(2, 2400);
        task->vehicles()->push_back(lorry);
        Ptr<ZEFA::KBX::PalletVehicle> pallet = task->newPallet();
        pallet->setName("pallet");
        pallet->setPanSize(0, 1200);
        pallet->setPanSize(1, 800);
        task->pallets()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IVehicle>(pallet));
        // A set group of one member, then a plain item.
        for (uint32_t group : {1u | (1u << 16), 0u}) {
            Ptr<Item3dImpl> item(new Item3dImpl("item", 600, 400, 400, 2, 0xFFAA00));
            item->group_value = group;
            task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        }
        for (TAdvStringGrid* grid : {vehiclesGrid, palletsGrid, itemsGrid}) {
            grid->resize(900, 300);
            grid->show();
        }
        vehicles = std::make_unique<GridMngVehicles>(task, vehiclesGrid);
        pallets = std::make_unique<GridMngPallets>(task, palletsGrid);
        items = std::make_unique<GridMngItems>(task, itemsGrid);
    }
    ~NameCellsTest() override {
        form.undo.clear();
        items.reset();
        pallets.reset();
        vehicles.reset();
    }
    // The user types a name into a cell: the edit begins, the text lands, the edit ends.
    static void type(GridMng& manager, TAdvStringGrid& grid, int col, int row, const std::string& text) {
        TEditorType editor = edNormal;
        manager.beginCellEdit(col, row, editor);
        grid.setCells(col, row, text);
        manager.endCellEdit(col, row);
    }

    testsupport::FakeMainForm form;
    Ptr<ZEFA::KBX::Objective> task{new ZEFA::KBX::Objective};
    Ptr<testsupport::FakeKubrix> alg{new testsupport::FakeKubrix};
    TAdvPanel vehiclesPanel, palletsPanel, itemsPanel;
    TAdvStringGrid* vehiclesGrid = new TAdvStringGrid(&vehiclesPanel);
    TAdvStringGrid* palletsGrid = new TAdvStringGrid(&palletsPanel);
    TAdvStringGrid* itemsGrid = new TAdvStringGrid(&itemsPanel);
    std::unique_ptr<GridMngVehicles> vehicles;
    std::unique_ptr<GridMngPallets> pallets;
    std::unique_ptr<GridMngItems> items;
};

TEST_F(NameCellsTest, ANameHoldingMarkupOrAnAmpersandShowsWhole) {
    struct Case {
        const char* table;
        GridMng& manager;
        TAdvStringGrid& grid;
        int col, row;
        std::string name, firstWord;
    };
    // Row 2 of the items table is the group's row, row 3 its member, row 4 the plain item.
    const Case cases[] = {
        {"vehicle", *vehicles, *vehiclesGrid, vgcName, 2, "Lorry <7.5 t>", "Lorry"},
        {"pallet", *pallets, *palletsGrid, pgcName, 2, "EUR <1200x800>", "EUR"},
        {"group", *items, *itemsGrid, igcName, 2, "Kitchen <set 1>", "Kitchen"},
        {"member", *items, *itemsGrid, igcName, 3, "Washer <60 cm>", "Washer"},
        {"item", *items, *itemsGrid, igcName, 4, "Sofa <2.1 m>", "Sofa"},
        {"entity", *items, *itemsGrid, igcName, 4, "R&amp;D&amp;Co", "R&D&Co"},
    };
    ASSERT_NE(items->groupAt(2), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        type(c.manager, c.grid, c.col, c.row, c.firstWord);
        const int word = inkOf(c.grid, c.col, c.row);
        type(c.manager, c.grid, c.col, c.row, c.name);
        ASSERT_EQ(c.grid.Cells(c.col, c.row), c.name);
        // The rest of the name is drawn too, not taken as a tag or an entity.
        EXPECT_GT(inkOf(c.grid, c.col, c.row), word + word / 2);
    }
    // The tables' own cells keep their markup: the column captions are drawn without their tags.
    const std::string caption = itemsGrid->Cells(igcName, 0);
    ASSERT_NE(caption.find("<b>"), std::string::npos);
    const int drawn = inkOf(*itemsGrid, igcName, 0);
    itemsGrid->setCells(igcName, 0, "<b>Name</b>");
    const int bold = inkOf(*itemsGrid, igcName, 0);
    itemsGrid->setCells(igcName, 0, "Name");
    EXPECT_GT(bold, inkOf(*itemsGrid, igcName, 0));
    EXPECT_GT(drawn, 0);
}

} // namespace
