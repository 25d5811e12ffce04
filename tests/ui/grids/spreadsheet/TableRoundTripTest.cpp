// The program's own tables through a spreadsheet and back: the items, pallets and vehicles grids over
// one task export and import the same rows, and a row read without a name gets the table's new-row
// name, so that its export reads back too. Sheets as people type them (captions, decimal commas) read
// into every table, and a cell that its column cannot read refuses the import.
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PalletVehicle.h"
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

// A sheet whose first row holds captions and whose second holds a row as typed: decimal commas, commas
// in names, a kind by its code.
std::string typedSheet(const testsupport::TempDir& dir,
                       const std::vector<std::pair<std::string, std::string>>& cells) {
    std::string path = dir.file("typed.xlsx");
    WorkbookWriter book;
    int32_t col = 1;
    for (const auto& [caption, text] : cells) {
        book.setText(1, col, caption);
        book.setText(2, col++, text);
    }
    EXPECT_TRUE(book.save(path));
    return path;
}

TEST_F(TableRoundTripTest, SheetsAsPeopleTypeThemReadIntoEveryTable) {
    ASSERT_EQ(ImportTableFromExcel(typedSheet(dir, {{" name ", "Box, big"},
                                                    {"MASS", "20,5"},
                                                    {"length", "1200"},
                                                    {"Quantity", "3"},
                                                    {"Price", "7,25"}}),
                                   items.get(), 4),
              -4);
    ASSERT_EQ(task->items()->size(), 1u);
    const auto& item = task->items()->container().front();
    EXPECT_EQ(item->name(), "Box, big");
    EXPECT_DOUBLE_EQ(item->mass(), 20.5);
    EXPECT_EQ(item->size(0), 1200u);
    EXPECT_EQ(item->quantity(), 3u);

    ASSERT_EQ(
        ImportTableFromExcel(
            typedSheet(dir,
                       {{"Name", "Lorry, small"}, {"Tonn.", "24000,5"}, {"Kind", "1"}, {"Length", "13600"}}),
            vehicles.get(), 2),
        -2);
    ASSERT_EQ(task->vehicles()->size(), 1u);
    const Ptr<IVehicle>& lorry = task->vehicles()->container().front();
    EXPECT_EQ(lorry->name(), "Lorry, small");
    EXPECT_DOUBLE_EQ(lorry->tonnage(), 24000.5);
    EXPECT_EQ(lorry->kind(), 1);
    EXPECT_EQ(lorry->size(0), 13600u);

    ASSERT_EQ(
        ImportTableFromExcel(typedSheet(dir, {{"Name", "Euro"}, {"Pan Mass", "1,5"}, {"tonn.", "800,25"}}),
                             pallets.get(), 3),
        -3);
    ASSERT_EQ(task->pallets()->size(), 1u);
    auto pallet = ZEFA::ptr_cast<ZEFA::KBX::PalletVehicle>(task->pallets()->container().front());
    ASSERT_TRUE(pallet);
    EXPECT_DOUBLE_EQ(pallet->panMass(), 1.5);
    EXPECT_DOUBLE_EQ(pallet->tonnage(), 800.25);
}

// Texts that the tables once replaced by defaults without a word: each now refuses the import, naming
// the sheet, row and column, and the table keeps its rows.
TEST_F(TableRoundTripTest, ACellThatItsColumnCannotReadRefusesTheImport) {
    struct Case {
        int8_t kind;
        const char* caption;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {4, "Height", "-900", "\"-900\" cannot be read as Height: Min height of item is 1."},
        {4, "Length", "1,2m", "\"1,2m\" cannot be read as Length: it is no whole number"},
        {4, "Mass", "20,5 kg", "\"20,5 kg\" cannot be read as Mass: it is no number"},
        {4, "Kind", "box", "\"box\" cannot be read as Kind: it is no code from 0 to 3"},
        {4, "Color", "red",
         "\"red\" cannot be read as Color: it is no colour: \"#\" and one to six hexadecimal digits"},
        {4, "H-Fixed", "yes", "\"yes\" cannot be read as H-Fixed: it is no code from 0 to 1"},
        {4, "Bottom", "5", "\"5\" cannot be read as Bottom: it is no code from 0 to 2"},
        {4, "Quantity", "lots", "\"lots\" cannot be read as Quantity: it is no whole number"},
        {2, "Kind", "boat",
         "\"boat\" cannot be read as Kind: it is no kind of vehicle: neither a code from 0 to 4 nor a kind's "
         "name"},
        {2, "Tonn.", "24 t", "\"24 t\" cannot be read as Tonn.: it is no number"},
        {2, "D-Width", "-5", "\"-5\" cannot be read as D-Width: Min width of door is 0."},
        {3, "Bottom", "yes", "\"yes\" cannot be read as Bottom: it is no code from 0 to 1"},
        {3, "Indent", "1.5", "\"1.5\" cannot be read as Indent: it is no whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.text);
        GridMng* manager = c.kind == 4   ? static_cast<GridMng*>(items.get())
                           : c.kind == 2 ? static_cast<GridMng*>(vehicles.get())
                                         : static_cast<GridMng*>(pallets.get());
        const std::vector<std::vector<std::string>> before = rowsOf(*manager);
        const std::string path = typedSheet(dir, {{"Name", "typed"}, {c.caption, c.text}});
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_EQ(ImportTableFromExcel(path, manager, c.kind, report.get()), 4);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet1\", row 2, column B");
        EXPECT_EQ(report->entries()[0].reason, c.reason);
        EXPECT_EQ(rowsOf(*manager), before);
    }
    EXPECT_EQ(task->items()->size(), 3u);
    EXPECT_EQ(task->vehicles()->size(), 2u);
}

} // namespace
