// The program's own tables through a spreadsheet and back: the items, pallets and vehicles grids over
// one task export and import the same rows, and a row read without a name gets the table's new-row
// name, so that its export reads back too. (A comma in a name becomes a dot on reading, as the reading
// rule says, so the names here have none.)
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "support/ObjectiveFixtures.h"
#include "support/TempDir.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"
#include "ui/grids/spreadsheet/WorkbookWriter.h"
#include "ui/grids/vehicles/GridMngVehicles.h"

#include <gtest/gtest.h>

namespace {

using ZEFA::Ptr;
using ZEFA::KBX::IVehicle;

class TableRoundTripTest : public testing::Test {
protected:
    TableRoundTripTest() {
        static const bool typesReady = [] {
            ZEFA::initZEFA();
            return true;
        }();
        (void)typesReady;
        for (const char* name :
             {"actAdvVehicle", "actNewVehicle", "actDelVehicle", "actClearVehicles", "actDefVehicles",
              "actCloneVehicle", "actAdvPallet", "actNewPallet", "actDelPallet", "actClearPallets",
              "actDefPallets", "actClonePallet", "actAdvItem", "actNewItem", "actDelItem", "actClearItems",
              "actDefItems", "actCloneItem"})
            form.addAction(name, "Tables", 1);
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        fillTask();
        items = std::make_unique<GridMngItems>(task, new TAdvStringGrid(&itemsPanel));
        pallets = std::make_unique<GridMngPallets>(task, new TAdvStringGrid(&palletsPanel));
        vehicles = std::make_unique<GridMngVehicles>(task, new TAdvStringGrid(&vehiclesPanel));
    }
    ~TableRoundTripTest() override { form.undo.clear(); }

    void fillTask() {
        const std::tuple<const char*, uint32_t, uint32_t, uint32_t, double> boxes[] = {
            {"carton", 1200, 800, 600, 12.5},
            {"Ящик малый", 400, 300, 200, 0.75},
            {"drum", 600, 600, 900, 80}};
        uint32_t quantity = 30;
        for (const auto& [name, length, width, height, mass] : boxes) {
            Ptr<ZEFA::KBX::Item3dImpl> item(new ZEFA::KBX::Item3dImpl(LangMulti::toCp1251(name), length,
                                                                      width, height, quantity++, 0x3366CC));
            item->mass_value = mass;
            task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        }
        for (uint32_t length : {1200u, 1000u}) {
            Ptr<ZEFA::KBX::PalletVehicle> pallet = task->newPallet();
            pallet->setQuantity(length / 100);
            pallet->setPanSize(0, length);
            pallet->setPanSize(1, 800);
            task->pallets()->push_back(ZEFA::ptr_cast<IVehicle>(pallet));
        }
        Ptr<IVehicle> lorry = task->newVehicle(1, "lorry", nullptr);
        lorry->setSize(0, 13600);
        lorry->setSize(1, 2450);
        lorry->setSize(2, 2700);
        lorry->setTonnage(24000.5);
        dynamic_cast<ZEFA::KBX::IVehAxles*>(lorry.get())->setBackAxlePos(3000);
        task->vehicles()->push_back(lorry);
        Ptr<IVehicle> container = task->newVehicle(0, "40' box", nullptr);
        container->setSize(0, 12032);
        container->setQuantity(2);
        task->vehicles()->push_back(container);
    }

    struct Table {
        const char* name;
        GridMng* manager;
        int8_t kind;
    };
    std::vector<Table> tables() {
        return {{"items", items.get(), 4}, {"pallets", pallets.get(), 3}, {"vehicles", vehicles.get(), 2}};
    }

    // Every exchanged cell of every data row, as the export reads it.
    static std::vector<std::vector<std::string>> rowsOf(GridMng& manager) {
        int firstRow = 0, endRow = 0, firstCol = 0, endCol = 0, basic = 0;
        EXPECT_TRUE(manager.exchangeRange(firstRow, endRow, firstCol, endCol, basic));
        std::vector<std::vector<std::string>> rows;
        for (int r = firstRow; r < endRow; ++r) {
            rows.emplace_back();
            for (int c = firstCol; c < endCol; ++c)
                if (manager.columnDescr(c))
                    rows.back().push_back(manager.cellText(r, c));
        }
        return rows;
    }

    testsupport::FakeMainForm form;
    testsupport::TempDir dir;
    Ptr<ZEFA::KBX::Objective> task{new ZEFA::KBX::Objective};
    Ptr<testsupport::FakeKubrix> alg{new testsupport::FakeKubrix};
    TAdvPanel itemsPanel;
    TAdvPanel palletsPanel;
    TAdvPanel vehiclesPanel;
    std::unique_ptr<GridMngItems> items;
    std::unique_ptr<GridMngPallets> pallets;
    std::unique_ptr<GridMngVehicles> vehicles;
};

TEST_F(TableRoundTripTest, EveryTableReadsBackItsOwnExport) {
    for (const Table& table : tables()) {
        SCOPED_TRACE(table.name);
        std::vector<std::vector<std::string>> before = rowsOf(*table.manager);
        ASSERT_EQ(before.size(), table.kind == 4 ? 3u : 2u);
        std::string path = dir.file(std::string(table.name) + ".xls");
        ASSERT_EQ(ExportTableToExcel(path, table.manager), 0);
        ASSERT_EQ(ImportTableFromExcel(path, table.manager, table.kind), -table.kind);
        EXPECT_EQ(rowsOf(*table.manager), before);
    }
}

TEST_F(TableRoundTripTest, ARowReadWithoutANameIsNamedAndItsExportReadsBack) {
    // A sheet whose key row names only the quantity.
    std::string quantityOnly = dir.file("quantity.xlsx");
    WorkbookWriter book;
    book.setText(1, 1, "[Quantity]");
    book.setText(2, 1, "3");
    ASSERT_TRUE(book.save(quantityOnly));
    for (const Table& table : tables()) {
        SCOPED_TRACE(table.name);
        ASSERT_EQ(ImportTableFromExcel(quantityOnly, table.manager, table.kind), -table.kind);
        std::vector<std::vector<std::string>> imported = rowsOf(*table.manager);
        ASSERT_EQ(imported.size(), 1u);
        EXPECT_FALSE(imported[0][0].empty()); // the name
        EXPECT_EQ(imported[0][1], "3");

        std::string path = dir.file(std::string(table.name) + ".xls");
        ASSERT_EQ(ExportTableToExcel(path, table.manager), 0);
        ASSERT_EQ(ImportTableFromExcel(path, table.manager, table.kind), -table.kind);
        EXPECT_EQ(rowsOf(*table.manager), imported);
    }
    EXPECT_EQ(task->vehicles()->size(), 1u);
    EXPECT_FALSE(task->vehicles()->container().front()->name().empty());
}

} // namespace
