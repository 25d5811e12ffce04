// Fuzz harness of the spreadsheet import into the task's tables, as the program's Open reads a ".xls" or
// ".xlsx" name (ImportTableFromExcel; .xlsx and .xls told apart by content): the first byte picks the table
// (items, vehicles, pallets), the rest is the workbook. Each run starts from a fresh table of one row;
// a refused import must leave every cell of it as it was.
#include "FuzzQt.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/Objective.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAdvStringGrid.h"

#include <memory>

using ZEFA::Ptr;
using namespace ZEFA::KBX;

namespace {

// Every cell of the grid, row by row.
std::vector<std::string> cellsOf(TAdvStringGrid& grid) {
    std::vector<std::string> cells;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            cells.push_back(grid.Cells(col, row));
    return cells;
}

// A task of one item, one vehicle and one pallet, and the manager of the table of `kind` over a grid.
struct Table {
    explicit Table(int8_t kind) {
        task->alg = ZEFA::ptr_cast<IKubrix>(alg);
        Ptr<Item3dImpl> item(new Item3dImpl("box", 1200, 800, 600, 4, 0xFFD966));
        task->items()->push_back(ZEFA::ptr_cast<IItem>(item));
        Ptr<IVehicle> vehicle = task->newVehicle(1, "lorry", nullptr);
        vehicle->setSize(0, 8000);
        vehicle->setSize(1, 2400);
        vehicle->setSize(2, 2600);
        task->vehicles()->push_back(vehicle);
        auto pallet = task->newPallet();
        pallet->setName("EUR");
        pallet->setPanSize(0, 1200);
        pallet->setPanSize(1, 800);
        task->pallets()->push_back(ZEFA::ptr_cast<IVehicle>(pallet));
        if (kind == 4)
            manager = std::make_unique<GridMngItems>(task, &grid);
        else if (kind == 2)
            manager = std::make_unique<GridMngVehicles>(task, &grid);
        else
            manager = std::make_unique<GridMngPallets>(task, &grid);
    }

    TAdvPanel panel; // the grid's panel, as in the main window
    TAdvStringGrid& grid = *new TAdvStringGrid(&panel);
    Ptr<Objective> task{new Objective};
    Ptr<testsupport::FakeKubrix> alg{new testsupport::FakeKubrix};
    std::unique_ptr<GridMng> manager;
};

testsupport::FakeMainForm& mainWindow() {
    static testsupport::FakeMainForm* form = [] {
        auto* made = new testsupport::FakeMainForm;
        made->addItemsActions();
        for (const char* name : {"actAdvVehicle", "actNewVehicle", "actDelVehicle", "actClearVehicles",
                                 "actDefVehicles", "actCloneVehicle"})
            made->addAction(name, "Vehicles", 41);
        for (const char* name : {"actAdvPallet", "actNewPallet", "actDelPallet", "actClearPallets",
                                 "actDefPallets", "actClonePallet"})
            made->addAction(name, "Pallets", 41);
        return made;
    }();
    return *form;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    fuzzing::application();
    fuzzing::registerTypes();
    mainWindow();
    static const int8_t kinds[] = {4, 2, 3};
    const int8_t kind = kinds[data[0] % 3];
    static fuzzing::MemoryFile file;
    const std::string& path = file.hold(data + 1, size - 1);
    {
        Table table(kind);
        const std::vector<std::string> before = cellsOf(table.grid);
        const int8_t result = ImportTableFromExcel(path, table.manager.get(), kind);
        if (result > 0 && cellsOf(table.grid) != before)
            abort(); // a refused import changed the table
        if (result <= 0 && result != -kind)
            abort();
    }
    fuzzing::settle();
    return 0;
}
