// The program's own tables through a spreadsheet and back: the items, pallets and vehicles grids over
// one task export and import the same rows, and a row read without a name gets the table's new-row
// name, so that its export reads back too. Sheets as people type them (captions, decimal commas) read
// into every table, and a cell that its column cannot read (a name of two lines too) refuses the
// import. Item groups come back whole from a workbook and from the items file, also from a workbook
// exported before the group's sets had a column, and members that disagree on their group refuse the
// import. An empty size refuses it. A butt typed into the items table reads back as shown, and a
// semi-trailer's anchor in a column of its own.
#include "XlsxBookMaker.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/task/InitZefa.h"
#include "support/ObjectiveFixtures.h"
#include "support/TempDir.h"
#include "support/ui/GridFixtures.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"
#include "ui/grids/spreadsheet/WorkbookWriter.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/grids/vehicles/VehGridColumns.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>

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
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        ASSERT_EQ(ImportTableFromExcel(path, table.manager, table.kind, report.get()), -table.kind);
        EXPECT_EQ(rowsOf(*table.manager), before);
        EXPECT_TRUE(report->entries().empty()); // its sizes included
    }
}

// Numbers typed with zeros after their decimals (prices, masses, tonnages) are number cells of their
// values, in formats that show the zeros, so that another program sums and sorts them; they read back
// into every table as typed, and the task holds their values.
TEST_F(TableRoundTripTest, NumbersTypedWithZerosAfterTheirDecimalsAreNumberCellsAndReadBackAsTyped) {
    const struct {
        const char* name;
        GridMng* manager;
        int8_t kind;
        int col;
        std::vector<std::string> typed; // row after row
        std::vector<std::string> values;
    } cases[] = {
        {"item prices", items.get(), 4, igcPrice, {"1.10", "2.50", "3.000"}, {"1.1", "2.5", "3"}},
        {"item masses", items.get(), 4, igcMass, {"12.50", "0.750", "80.0"}, {"12.5", "0.75", "80"}},
        {"pallet pan masses", pallets.get(), 3, pgcPanMass, {"25.0", "19.90"}, {"25", "19.9"}},
        {"vehicle tonnages", vehicles.get(), 2, vgcTonnage, {"24000.50", "26480.0"}, {"24000.5", "26480"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridMng& manager = *c.manager;
        const int first = manager.grid->FixedRows();
        for (size_t r = 0; r < c.typed.size(); ++r) {
            const int row = first + static_cast<int>(r);
            TEditorType editor = edNormal;
            manager.beginCellEdit(c.col, row, editor);
            manager.grid->setCells(c.col, row, c.typed[r]);
            manager.endCellEdit(c.col, row);
        }
        manager.storeToTask();
        const auto rows = rowsOf(manager);
        const std::string path = dir.file("typed.xlsx");
        ASSERT_EQ(ExportTableToExcel(path, &manager), 0);

        // The column's cells below its key: numbers of a style of their own (a format of decimals).
        WorkbookReader reader;
        reader.open(path);
        const WorkbookSheet sheet = reader.readSheet(0);
        int32_t keyRow = 1, col = 1;
        while (keyRow < 4 && sheet.cell(keyRow, 1).rfind('[', 0) != 0)
            ++keyRow;
        const std::string key = "[" + manager.columnDescr(c.col)->key + "]";
        while (col < 40 && sheet.cell(keyRow, col) != key)
            ++col;
        const std::string xml = testxlsx::zipPart(path, "xl/worksheets/sheet1.xml");
        for (size_t r = 0; r < c.typed.size(); ++r) {
            const std::string ref =
                workbookColumnName(col) + std::to_string(keyRow + 1 + static_cast<int32_t>(r));
            EXPECT_TRUE(std::regex_search(
                xml, std::regex("<c r=\"" + ref + "\" s=\"[1-9][0-9]*\"><v>" +
                                std::regex_replace(c.values[r], std::regex("\\."), "\\.") + "</v></c>")))
                << ref << " in " << xml;
        }

        manager.clearRows();
        ASSERT_EQ(ImportTableFromExcel(path, &manager, c.kind), -c.kind);
        EXPECT_EQ(rowsOf(manager), rows);
        EXPECT_TRUE(manager.isValid());
    }
    EXPECT_DOUBLE_EQ(
        dynamic_cast<ZEFA::KBX::Item3dImpl*>(task->items()->container().front().get())->price_value, 1.1);
    EXPECT_DOUBLE_EQ(task->vehicles()->container().front()->tonnage(), 24000.5);
}

// Sheets laid out by hand: an Order column first, with rows that have no order; a gap of twelve empty
// rows; captions on two rows (Name, Quantity and Mass merged down over both, "Size, mm" over Length,
// Width and Height); a summary sheet without sizes. Every row is read, and the sheet whose rows take a
// new row's sizes is named once.
TEST_F(TableRoundTripTest, SheetsLaidOutByHandImportEveryRow) {
    const std::string path = dir.file("laid-out.xlsx");
    WorkbookWriter book;
    const auto put = [&book](int32_t row, const std::vector<std::string>& texts) {
        for (int32_t col = 1; col <= static_cast<int32_t>(texts.size()); ++col)
            if (!texts[col - 1].empty())
                book.setText(row, col, texts[col - 1]);
    };
    put(1, {"Order", "Name", "Quantity", "Length", "Width", "Height"});
    put(2, {"", "carton", "5", "600", "400", "300"});
    put(3, {"2", "crate", "1", "1200", "800", "900"});
    put(16, {"", "drum", "4", "500", "500", "800"});
    book.addSheet();
    put(1, {"Delivery 7"});
    put(2, {"Name", "Quantity", "Size, mm", "", "", "Mass"});
    put(3, {"", "", "Length", "Width", "Height"});
    put(4, {"box", "3", "400", "300", "200", "2,5"});
    book.addSheet();
    put(1, {"Name", "Quantity"});
    put(2, {"total", "15"});
    ASSERT_TRUE(book.save(path));

    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    ASSERT_EQ(ImportTableFromExcel(path, items.get(), 4, report.get()), -4);
    const std::vector<Ptr<ZEFA::KBX::IItem>> list(task->items()->begin(), task->items()->end());
    std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t, uint32_t>> read;
    for (const auto& item : list)
        read.emplace_back(item->name(), item->quantity(), item->size(0), item->size(1), item->size(2));
    ASSERT_EQ(read.size(), 5u);
    read.pop_back(); // the summary's row, of a new item's sizes
    EXPECT_EQ(read, (decltype(read){{"carton", 5, 600, 400, 300},
                                    {"crate", 1, 1200, 800, 900},
                                    {"drum", 4, 500, 500, 800},
                                    {"box", 3, 400, 300, 200}}));
    EXPECT_DOUBLE_EQ(list[3]->mass(), 2.5);
    EXPECT_EQ(list[4]->name(), "total");
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_FALSE(report->entries()[0].error);
    EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet3\"");
    EXPECT_EQ(report->entries()[0].reason, "the sheet has no column of Length, Width, Height: its rows take "
                                           "the Length, Width, Height of a new row of the table");
}

// A text longer than a workbook cell holds refuses the export, naming the row and the bound, and the file
// stays as it was; a text of 32,767 characters is written and reads back whole, as one that fills the cell
// with an underscore written escaped.
TEST_F(TableRoundTripTest, ATextLongerThanAWorkbookCellRefusesTheExport) {
    const std::string path = dir.file("long.xlsx");
    ASSERT_EQ(ExportTableToExcel(path, items.get()), 0);
    const std::string written = testsupport::TempDir::read(path);
    const int nameCol = items->grid->FixedCols();
    const int row = items->grid->FixedRows() + 1;
    items->grid->setCells(nameCol, row, std::string(32768, 'x'));
    std::string error;
    EXPECT_EQ(ExportTableToExcel(path, items.get(), &error), 8);
    EXPECT_EQ(error, "Items, row 2 (" + std::string(40, 'x') +
                         "...), column Name: a workbook cell holds at most 32,767 characters, and this text "
                         "has 32768");
    EXPECT_EQ(testsupport::TempDir::read(path), written);

    items->grid->setCells(nameCol, row, std::string(32767, 'y'));
    ASSERT_EQ(ExportTableToExcel(path, items.get()), 0);
    ASSERT_EQ(ImportTableFromExcel(path, items.get(), 4), -4);
    EXPECT_EQ((*std::next(task->items()->begin()))->name(), std::string(32767, 'y'));

    // A text that reads as an escape is written longer: "_x0041_" takes 13 characters of the cell.
    const std::string written2 = testsupport::TempDir::read(path);
    items->grid->setCells(nameCol, row, std::string(32760, 'z') + "_x0041_");
    EXPECT_EQ(ExportTableToExcel(path, items.get(), &error), 8);
    EXPECT_EQ(error, "Items, row 2 (" + std::string(40, 'z') +
                         "...), column Name: a workbook cell holds at most 32,767 characters, and this text "
                         "has 32767 (32773 written: an underscore that would read as an escape is written as "
                         "\"_x005F_\")");
    EXPECT_EQ(testsupport::TempDir::read(path), written2);
    const std::string fits = std::string(32754, 'z') + "_x0041_";
    items->grid->setCells(nameCol, row, fits);
    ASSERT_EQ(ExportTableToExcel(path, items.get()), 0);
    ASSERT_EQ(ImportTableFromExcel(path, items.get(), 4), -4);
    EXPECT_EQ((*std::next(task->items()->begin()))->name(), fits);
}

// Values that a cell shows empty (a 0, no limit) and the zeros beside them, in every table: each reads
// back as it was from a workbook and from the table's own file. An item's mass or quantity of 0 came
// back from a workbook as 1, a new item's value.
TEST_F(TableRoundTripTest, ValuesShownEmptyAndZerosReadBackFromAWorkbookAndTheTablesFile) {
    task->vehicles()->push_back(task->newVehicle(2, "freight car", nullptr));
    auto item = [&] {
        return dynamic_cast<ZEFA::KBX::Item3dImpl*>(task->items()->container().front().get());
    };
    auto pallet = [&] {
        return ZEFA::ptr_cast<ZEFA::KBX::PalletVehicle>(task->pallets()->container().front());
    };
    auto vehicle = [&](size_t n) { return *std::next(task->vehicles()->container().begin(), n); };
    auto axles = [&] { return dynamic_cast<ZEFA::KBX::IVehAxles*>(vehicle(0).get()); }; // the lorry
    auto roof = [&] { return dynamic_cast<ZEFA::KBX::IVehRoof*>(vehicle(2).get()); };   // the car
    const double none = -1.0;
    const double noWhole = 4294967295.0; // a whole number's "none"
    struct Case {
        const char* name;
        int8_t kind;
        double value;
        std::function<void(double)> set;
        std::function<double()> get;
    };
    const std::vector<Case> cases = {
        {"item mass", 4, 0, [&](double v) { item()->mass_value = v; }, [&] { return item()->mass_value; }},
        {"item quantity", 4, 0, [&](double v) { item()->quantity_value = static_cast<uint32_t>(v); },
         [&] { return double(item()->quantity_value); }},
        {"item price", 4, 0, [&](double v) { item()->price_value = v; }, [&] { return item()->price_value; }},
        {"item order", 4, 0, [&](double v) { item()->order_value = static_cast<uint32_t>(v); },
         [&] { return double(item()->order_value); }},
        {"item without order", 4, noWhole, [&](double v) { item()->order_value = static_cast<uint32_t>(v); },
         [&] { return double(item()->order_value); }},
        {"item level", 4, 0, [&](double v) { item()->pack_level_value = static_cast<uint32_t>(v); },
         [&] { return double(item()->pack_level_value); }},
        {"item fragility", 4, 0,
         [&](double v) { std::fill_n(item()->fragility_value, 3, static_cast<uint32_t>(v)); },
         [&] { return double(item()->fragility_value[2]); }},
        {"item height press", 4, 0, [&](double v) { std::fill_n(item()->press_value + 4, 2, v); },
         [&] { return item()->press_value[4]; }},
        {"item without height press", 4, none, [&](double v) { std::fill_n(item()->press_value + 4, 2, v); },
         [&] { return item()->press_value[4]; }},
        {"pallet quantity", 3, 0, [&](double v) { pallet()->setQuantity(static_cast<uint32_t>(v)); },
         [&] { return double(pallet()->quantity()); }},
        {"pallet without quantity limit", 3, noWhole,
         [&](double v) { pallet()->setQuantity(static_cast<uint32_t>(v)); },
         [&] { return double(pallet()->quantity()); }},
        {"pallet height", 3, 0, [&](double v) { pallet()->setMaxHeight(static_cast<uint32_t>(v)); },
         [&] { return double(pallet()->maxHeight()); }},
        {"pallet tonnage", 3, 0, [&](double v) { pallet()->setTonnage(v); },
         [&] { return pallet()->tonnage(); }},
        {"pallet without tonnage", 3, none, [&](double v) { pallet()->setTonnage(v); },
         [&] { return pallet()->tonnage(); }},
        {"pallet pan mass", 3, 0, [&](double v) { pallet()->setPanMass(v); },
         [&] { return pallet()->panMass(); }},
        {"pallet indent", 3, 0, [&](double v) { pallet()->setPanBorder(static_cast<int32_t>(v)); },
         [&] { return double(pallet()->panBorder()); }},
        {"pallet fragility", 3, 0, [&](double v) { pallet()->setFragility(static_cast<uint32_t>(v)); },
         [&] { return double(pallet()->fragility()); }},
        {"pallet press", 3, 0, [&](double v) { pallet()->setMaxPress(v); },
         [&] { return pallet()->maxPress(); }},
        {"pallet without press", 3, none, [&](double v) { pallet()->setMaxPress(v); },
         [&] { return pallet()->maxPress(); }},
        {"lorry quantity", 2, 0, [&](double v) { vehicle(0)->setQuantity(static_cast<uint32_t>(v)); },
         [&] { return double(vehicle(0)->quantity()); }},
        {"lorry without quantity limit", 2, noWhole,
         [&](double v) { vehicle(0)->setQuantity(static_cast<uint32_t>(v)); },
         [&] { return double(vehicle(0)->quantity()); }},
        {"lorry tonnage", 2, 0, [&](double v) { vehicle(0)->setTonnage(v); },
         [&] { return vehicle(0)->tonnage(); }},
        {"lorry without tonnage", 2, none, [&](double v) { vehicle(0)->setTonnage(v); },
         [&] { return vehicle(0)->tonnage(); }},
        {"lorry front axle limit", 2, 0, [&](double v) { axles()->setFrontAxleTon(v); },
         [&] { return axles()->frontAxleTon(); }},
        {"lorry without front axle limit", 2, none, [&](double v) { axles()->setFrontAxleTon(v); },
         [&] { return axles()->frontAxleTon(); }},
        {"lorry back axle position", 2, 0,
         [&](double v) { axles()->setBackAxlePos(static_cast<int32_t>(v)); },
         [&] { return double(axles()->backAxlePos()); }},
        {"lorry front axle mass", 2, 0, [&](double v) { axles()->setFrontAxleMas(v); },
         [&] { return axles()->frontAxleMas(); }},
        {"freight car roof", 2, 0, [&](double v) { roof()->setRoofSize(static_cast<uint32_t>(v)); },
         [&] { return double(roof()->roofSize()); }},
        {"freight car door position", 2, 0,
         [&](double v) { vehicle(2)->setDoorPosition(static_cast<uint32_t>(v)); },
         [&] { return double(vehicle(2)->doorPosition()); }},
    };
    const std::map<int8_t, std::pair<GridMng*, const char*>> tablesByKind = {
        {4, {items.get(), ".kbi"}}, {3, {pallets.get(), ".kbp"}}, {2, {vehicles.get(), ".kbv"}}};
    for (const Case& c : cases) {
        const auto& [manager, fileExtension] = tablesByKind.at(c.kind);
        for (const std::string extension : {".xlsx", fileExtension}) {
            SCOPED_TRACE(c.name + (" through " + extension));
            c.set(c.value);
            manager->loadFromTask();
            const std::string path = dir.file("zeros" + extension);
            if (IsExcelFileName(path)) {
                ASSERT_EQ(ExportTableToExcel(path, manager), 0);
                ASSERT_EQ(ImportTableFromExcel(path, manager, c.kind), -c.kind);
            } else {
                manager->storeToTask();
                ASSERT_EQ(task->saveFile(path.c_str(), c.kind, nullptr, 1), 0);
                c.set(c.value + 7);
                manager->clearRows();
                manager->storeToTask();
                ASSERT_LE(task->loadFile(path.c_str(), c.kind), 0);
                manager->loadFromTask();
            }
            manager->storeToTask();
            EXPECT_EQ(c.get(), c.value);
        }
    }
}

// A row read without a name or a size gets the table's new row's, so that its export reads back too.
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
    // The sizes the sheet has no column for are a new row's, not 1 mm.
    const Ptr<IVehicle> vehicle = task->newVehicle(0, "new", nullptr);
    const Ptr<ZEFA::KBX::PalletVehicle> pallet = task->newPallet();
    const auto palletRead = ZEFA::ptr_cast<ZEFA::KBX::PalletVehicle>(task->pallets()->container().front());
    for (uint16_t axis = 0; axis < 3; ++axis)
        EXPECT_EQ(task->vehicles()->container().front()->size(axis), vehicle->size(axis)) << axis;
    for (uint16_t axis = 0; axis < 2; ++axis)
        EXPECT_EQ(palletRead->panSize(axis), pallet->panSize(axis)) << axis;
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

// Texts that the tables once replaced by defaults or took without a word (a name of two lines): each
// now refuses the import, naming the sheet, row and column, and the table keeps its rows.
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
        // Whole numbers too large for any cell are beyond their column's bounds.
        {4, "Quantity", "2000000000000",
         "\"2000000000000\" cannot be read as Quantity: Max quantity of items is 1000000."},
        {2, "Length", "-99999999999",
         "\"-99999999999\" cannot be read as Length: Min length of vehicle is 1."},
        {2, "Kind", "boat",
         "\"boat\" cannot be read as Kind: it is no kind of vehicle: neither a code from 0 to 4 nor a kind's "
         "name"},
        {2, "Tonn.", "24 t", "\"24 t\" cannot be read as Tonn.: it is no number"},
        {2, "D-Width", "-5", "\"-5\" cannot be read as D-Width: Min width of door is 0."},
        {3, "Bottom", "yes", "\"yes\" cannot be read as Bottom: it is no code from 0 to 1"},
        {3, "Indent", "1.5", "\"1.5\" cannot be read as Indent: it is no whole number"},
        // Reals that read as an infinity or NaN, which pass every bound.
        {4, "Mass", "nan", "\"nan\" cannot be read as Mass: it is no number"},
        {2, "Tonn.", "inf", "\"inf\" cannot be read as Tonn.: it is no number"},
        {3, "Pan Mass", "1e999", "\"1e999\" cannot be read as Pan Mass: it is no number"},
        // Two signs, read as -1 (no limit, no order) where the column takes it.
        {4, "Order", "+-1", "\"+-1\" cannot be read as Order: it is no whole number"},
        {2, "Tonn.", "+-1", "\"+-1\" cannot be read as Tonn.: it is no number"},
        // A name is one line, a group's too: the reason shows the break it holds.
        {4, "Name", "Imp\n06",
         "\"Imp\\n06\" cannot be read as Name: it holds a line break (U+000A), which a name cannot hold: a "
         "name is one line"},
        {4, "G-Name", "Kit\t1",
         "\"Kit\\t1\" cannot be read as G-Name: it holds a tab (U+0009), which a name cannot hold: a name "
         "is one line"},
        {3, "Name", "Euro\tpallet",
         "\"Euro\\tpallet\" cannot be read as Name: it holds a tab (U+0009), which a name cannot hold: a "
         "name is one line"},
        {2, "Name", "lorry\n2",
         "\"lorry\\n2\" cannot be read as Name: it holds a line break (U+000A), which a name cannot hold: a "
         "name is one line"},
        // Nor a control character (a workbook's "_x0007_"), which a task file would keep as "?".
        {4, "Name", "Bell\x07",
         "\"Bell\\x07\" cannot be read as Name: it holds a control character (U+0007), which a task file "
         "cannot hold"},
        {4, "G-Name", "\x01Kit",
         "\"\\x01Kit\" cannot be read as G-Name: it holds a control character (U+0001), which a task file "
         "cannot hold"},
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

// A Boolean cell reads as 1 or 0 in a column of check boxes; elsewhere it is the "TRUE" or "FALSE" the
// sheet shows, which a column of numbers or codes cannot read.
TEST_F(TableRoundTripTest, ABooleanCellIsReadOnlyWhereTheColumnHoldsCheckBoxes) {
    struct Case {
        int8_t kind;
        const char* caption;
        int col;
        const char* value;
        const char* reason; // empty: read as `shown`
        const char* shown;
    };
    const Case cases[] = {
        {4, "H-Fixed", igcHFixed, "1", "", "1"},
        {4, "Freeze.", igcFreeze, "0", "", "0"},
        {3, "Bottom", pgcBottom, "1", "", "1"},
        {4, "Mass", igcMass, "1", "\"TRUE\" cannot be read as Mass: it is no number", ""},
        {4, "Bottom", igcBottom, "1", "\"TRUE\" cannot be read as Bottom: it is no code from 0 to 2", ""},
        {2, "Tonn.", vgcTonnage, "0", "\"FALSE\" cannot be read as Tonn.: it is no number", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        GridMng* manager = c.kind == 4   ? static_cast<GridMng*>(items.get())
                           : c.kind == 2 ? static_cast<GridMng*>(vehicles.get())
                                         : static_cast<GridMng*>(pallets.get());
        const std::vector<std::vector<std::string>> before = rowsOf(*manager);
        const std::string path = dir.file("boolean.xlsx");
        testxlsx::writeWorkbook(path, {testxlsx::row(1, {"Name", c.caption, "Length", "Width", "Height"}) +
                                       "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>typed</t></is></c>"
                                       "<c r=\"B2\" t=\"b\"><v>" +
                                       c.value +
                                       "</v></c><c r=\"C2\"><v>900</v></c><c r=\"D2\"><v>800</v></c>"
                                       "<c r=\"E2\"><v>700</v></c></row>"});
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        const int8_t code = ImportTableFromExcel(path, manager, c.kind, report.get());
        if (*c.reason == '\0') {
            EXPECT_EQ(code, -c.kind);
            EXPECT_EQ(manager->cellText(manager->grid->FixedRows(), c.col), c.shown);
            continue;
        }
        EXPECT_EQ(code, 4);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, "sheet \"S1\", row 2, column B");
        EXPECT_EQ(report->entries()[0].reason, c.reason);
        EXPECT_EQ(rowsOf(*manager), before);
    }
}

// Names keep their blanks through a workbook, in every table and for a group; a name of blanks alone is
// an empty cell, which gives the row a new row's name.
TEST_F(TableRoundTripTest, NamesReadBackFromAWorkbookAsTheyStand) {
    auto items3d = [&](size_t n) {
        return dynamic_cast<ZEFA::KBX::Item3dImpl*>(std::next(task->items()->container().begin(), n)->get());
    };
    items3d(0)->setName("  padded  ");
    items3d(1)->setName("   ");
    items3d(2)->setName(" Kit : drum ");
    items3d(2)->group_value = 1 | 1 << 16;
    task->pallets()->container().front()->setName(" Euro ");
    task->vehicles()->container().front()->setName("lorry ");
    const auto names = [&] {
        std::vector<std::string> all;
        for (const auto& item : *task->items())
            all.push_back(item->name());
        for (const auto& pallet : *task->pallets())
            all.push_back(pallet->name());
        for (const auto& vehicle : *task->vehicles())
            all.push_back(vehicle->name());
        return all;
    };
    // The group's rows first, as the items grid shows them.
    const std::vector<std::string> expected = {" Kit : drum ", "  padded  ", "item03", " Euro ",
                                               "pal02",        "lorry ",     "40' box"};
    for (const char* extension : {".xlsx", ".xls"})
        for (const Table& table : tables()) {
            SCOPED_TRACE(std::string(table.name) + extension);
            table.manager->loadFromTask();
            const std::string path = dir.file(std::string(table.name) + extension);
            ASSERT_EQ(ExportTableToExcel(path, table.manager), 0);
            table.manager->clearRows();
            table.manager->storeToTask();
            ASSERT_EQ(ImportTableFromExcel(path, table.manager, table.kind), -table.kind);
            table.manager->storeToTask();
        }
    EXPECT_EQ(names(), expected);
}

// A freight car's roof from a sheet rises from 0 to half the car's width, the rise the car keeps: one
// outside refuses the import naming the bound, where the car took half its width or no roof without a
// word. A kind is read by its name in any letter case, as the captions are.
TEST_F(TableRoundTripTest, ASheetsRoofRisesAtMostHalfItsCarsWidthAndKindsReadInAnyCase) {
    struct Case {
        const char* kind;
        const char* roof;
        const char* reason; // empty: read
        int8_t code;
    };
    const Case cases[] = {
        {"FreightCar", "2000",
         "\"2000\" cannot be read as Roof: Incorrect size of vehicle roof. Max position for size of roof is "
         "1380.",
         0},
        {"2", "1381",
         "\"1381\" cannot be read as Roof: Incorrect size of vehicle roof. Max position for size of roof is "
         "1380.",
         0},
        {"freightcar", "-150",
         "\"-150\" cannot be read as Roof: Incorrect size of vehicle roof. Min position for size of roof is "
         "0.",
         0},
        {"FREIGHTCAR", "1380", "", 2},
        {"container", "2000", "", 0}, // a container has no roof
        {"lORRY", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.roof);
        const std::vector<std::vector<std::string>> before = rowsOf(*vehicles);
        const std::string path = typedSheet(
            dir,
            {{"Name", "wagon"}, {"Kind", c.kind}, {"Length", "12000"}, {"Width", "2760"}, {"Roof", c.roof}});
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        const int8_t code = ImportTableFromExcel(path, vehicles.get(), 2, report.get());
        if (*c.reason) {
            EXPECT_EQ(code, 4);
            ASSERT_EQ(report->entries().size(), 1u);
            EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet1\", row 2, column E");
            EXPECT_EQ(report->entries()[0].reason, c.reason);
            EXPECT_EQ(rowsOf(*vehicles), before);
            continue;
        }
        ASSERT_EQ(code, -2) << (report->entries().empty() ? "" : report->entries()[0].reason);
        ASSERT_EQ(task->vehicles()->size(), 1u);
        const Ptr<IVehicle>& vehicle = task->vehicles()->container().front();
        EXPECT_EQ(vehicle->kind(), c.code);
        if (const auto* roof = dynamic_cast<const ZEFA::KBX::IVehRoof*>(vehicle.get())) {
            EXPECT_EQ(roof->roofSize(), 1380u);
        }
    }
}

// A size left empty in a sheet row refuses the import in every table, naming the sheet, row and column,
// as an unreadable cell does: no default stands for it. Empty cells the tables read as a value (a new
// item's mass, a pallet's height without limit) are taken.
TEST_F(TableRoundTripTest, AnEmptySizeCellRefusesTheImport) {
    struct Case {
        int8_t kind;
        const char* caption;
        const char* reason; // empty: taken
    };
    const Case cases[] = {
        {4, "Length", "an empty cell cannot be read as Length: Min length of item is 1."},
        {4, "Width", "an empty cell cannot be read as Width: Min width of item is 1."},
        {4, "Height", "an empty cell cannot be read as Height: Min height of item is 1."},
        {2, "Length", "an empty cell cannot be read as Length: Min length of vehicle is 1."},
        {2, "Width", "an empty cell cannot be read as Width: Min width of vehicle is 1."},
        {2, "Height", "an empty cell cannot be read as Height: Min height of vehicle is 1."},
        {3, "Length", "an empty cell cannot be read as Length: Min length of pallete is 1."},
        {3, "Width", "an empty cell cannot be read as Width: Min width of pallete is 1."},
        {4, "Mass", ""},
        {4, "Quantity", ""},
        {3, "Height", ""},
        {2, "Tonn.", ""},
        {2, "D-Width", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.caption);
        GridMng* manager = c.kind == 4   ? static_cast<GridMng*>(items.get())
                           : c.kind == 2 ? static_cast<GridMng*>(vehicles.get())
                                         : static_cast<GridMng*>(pallets.get());
        const std::vector<std::vector<std::string>> before = rowsOf(*manager);
        // The empty cell's row as typed: a name, the empty cell, and a value after it.
        const std::string path = dir.file("empty.xlsx");
        WorkbookWriter book;
        book.setText(1, 1, "Name");
        book.setText(1, 2, c.caption);
        book.setText(1, 3, "Quantity");
        book.setText(2, 1, "typed");
        book.setText(2, 3, "2");
        ASSERT_TRUE(book.save(path));
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        if (*c.reason == '\0') {
            EXPECT_EQ(ImportTableFromExcel(path, manager, c.kind, report.get()), -c.kind);
            EXPECT_EQ(rowsOf(*manager).size(), 1u);
            continue;
        }
        EXPECT_EQ(ImportTableFromExcel(path, manager, c.kind, report.get()), 4);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet1\", row 2, column B");
        EXPECT_EQ(report->entries()[0].reason, c.reason);
        EXPECT_EQ(rowsOf(*manager), before);
    }
}

// Groups of every kind, out of their numbers' order (as the grid leaves them after edits), one without
// sets, and a plain item after them.
struct GroupedItem {
    const char* name;
    uint32_t quantity;
    uint32_t number;
    uint32_t kind;
    uint32_t perSet;
};
const GroupedItem groupedItems[] = {
    {"Paint, weak:white", 0, 5, 1, 2}, {"Paint, weak:black", 0, 5, 1, 1}, {"Kitchen:shelf", 6, 2, 0, 2},
    {"Kitchen:door", 3, 2, 0, 1},      {"Acids:acid", 20, 7, 2, 5},       {"crate", 9, 0, 0, 0},
};

// An item list as the task holds it: names, quantities and group values, in order.
std::vector<std::tuple<std::string, uint32_t, uint32_t>> itemList(const ZEFA::KBX::Objective& task) {
    std::vector<std::tuple<std::string, uint32_t, uint32_t>> list;
    const ZEFA::KBX::PackAlgParam noAlg;
    for (const auto& item : *task.items())
        list.emplace_back(item->name(), item->quantity(), item->group(noAlg));
    return list;
}

// The group rows of the grid: number, name, kind, sets and members.
std::vector<std::tuple<int, std::string, int, uint32_t, int>> groupRows(const GridMngItems& items) {
    std::vector<std::tuple<int, std::string, int, uint32_t, int>> groups;
    for (int r = items.grid->FixedRows(); r < items.grid->RowCount() - 1; ++r)
        if (const GrpObject* group = items.groupAt(r))
            groups.emplace_back(group->number, group->name, group->kind, group->quantity, group->count);
    return groups;
}

TEST_F(TableRoundTripTest, ItemGroupsOfEveryKindReadBackFromAWorkbookAndAnItemsFile) {
    task->items()->clear();
    std::vector<std::tuple<std::string, uint32_t, uint32_t>> expected;
    for (const GroupedItem& g : groupedItems) {
        Ptr<ZEFA::KBX::Item3dImpl> item(
            new ZEFA::KBX::Item3dImpl(g.name, 1000, 800, 600, g.quantity, 0x3366CC));
        item->group_value = g.number == 0 ? 0 : g.number | g.kind << 12 | g.perSet << 16;
        item->mass_value = 2.5;
        task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        expected.emplace_back(g.name, g.quantity, item->group_value);
    }
    items->loadFromTask();
    items->storeToTask();
    ASSERT_EQ(itemList(*task), expected);
    const auto groups = groupRows(*items);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], std::make_tuple(5, std::string("Paint, weak"), 1, 0u, 2));
    const auto rows = rowsOf(*items);
    for (const char* name : {"groups.xlsx", "groups.xls", "groups.kbi"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        if (IsExcelFileName(path)) {
            ASSERT_EQ(ExportTableToExcel(path, items.get()), 0);
            items->clearRows();
            ASSERT_EQ(ImportTableFromExcel(path, items.get(), 4), -4);
        } else {
            ASSERT_EQ(task->saveFile(path.c_str(), 4, nullptr, 1), 0);
            items->clearRows();
            items->storeToTask();
            ASSERT_LE(task->loadFile(path.c_str(), 4), 0);
            items->loadFromTask();
        }
        items->storeToTask();
        EXPECT_EQ(itemList(*task), expected);
        EXPECT_EQ(groupRows(*items), groups);
        EXPECT_EQ(rowsOf(*items), rows);
        EXPECT_TRUE(items->isValid());
    }
}

// A semi-trailer's anchor (king-pin), which the vehicles table does not show, has a workbook column of
// its own: written for a semi-trailer alone and read back into it. A sheet without the column (as
// written before it) reads as it did, a semi-trailer's anchor 0, and an anchor on a vehicle of another
// kind is left out and said at its cell.
TEST_F(TableRoundTripTest, ASemiTrailersAnchorTravelsInAColumnOfItsOwn) {
    Ptr<IVehicle> made = task->newVehicle(4, "semi", nullptr);
    made->setSize(0, 13600);
    auto& given = dynamic_cast<ZEFA::KBX::VehSemiTrailer&>(*made);
    given.setAnchorPos(1250);
    given.setBackAxlePos(4300);
    task->vehicles()->push_back(made);
    const auto semi = [&] {
        return dynamic_cast<const ZEFA::KBX::VehSemiTrailer*>(task->vehicles()->container().back().get());
    };
    for (const char* extension : {".xlsx", ".xls"}) {
        SCOPED_TRACE(extension);
        vehicles->loadFromTask();
        const std::string path = dir.file(std::string("semi") + extension);
        ASSERT_EQ(ExportTableToExcel(path, vehicles.get()), 0);
        WorkbookReader reader;
        reader.open(path);
        const WorkbookSheet sheet = reader.readSheet(0);
        int32_t col = 1;
        while (col < 30 && sheet.cell(3, col) != "[Anchor]")
            ++col;
        // The lorry, the container, the semi-trailer.
        EXPECT_EQ((std::vector<std::string>{sheet.cell(4, col), sheet.cell(5, col), sheet.cell(6, col)}),
                  (std::vector<std::string>{"", "", "1250"}));
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        ASSERT_EQ(ImportTableFromExcel(path, vehicles.get(), 2, report.get()), -2);
        EXPECT_TRUE(report->entries().empty());
        ASSERT_NE(semi(), nullptr);
        EXPECT_EQ(semi()->anchorPos(), 1250);
        EXPECT_EQ(semi()->frontAxlePos(), 1250);
    }

    const std::vector<std::pair<std::string, std::string>> sized = {
        {"Length", "13600"}, {"Width", "2480"}, {"Height", "2700"}};
    const auto typed = [&](const char* kind, const char* anchor) {
        std::vector<std::pair<std::string, std::string>> cells = {{"Name", "typed"}, {"Kind", kind}};
        cells.insert(cells.end(), sized.begin(), sized.end());
        if (*anchor)
            cells.emplace_back("Anchor", anchor);
        return typedSheet(dir, cells);
    };
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport("earlier"));
    ASSERT_EQ(ImportTableFromExcel(typed("4", ""), vehicles.get(), 2, report.get()), -2);
    EXPECT_TRUE(report->entries().empty());
    ASSERT_NE(semi(), nullptr);
    EXPECT_EQ(semi()->anchorPos(), 0);

    report = new ZEFA::ReadReport("lorry");
    ASSERT_EQ(ImportTableFromExcel(typed("1", "900"), vehicles.get(), 2, report.get()), -2);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet1\", row 2, column F");
    EXPECT_EQ(report->entries()[0].reason,
              "a vehicle of the kind \"Lorry\" cannot keep Anchor: the row is read without it");
    EXPECT_EQ(task->vehicles()->container().back()->kind(), 1);
}

// A sheet's value in a column its row's kind greys (a container's axles, a lorry's roof) is said at its
// cell and left out, so no greyed cell marks the row or comes back with a later kind.
TEST_F(TableRoundTripTest, ASheetsValueTheRowsKindGreysIsLeftOutAndSaid) {
    const auto sheet = [&](const char* kind, const char* caption, const char* value) {
        return typedSheet(dir, {{"Name", "typed"},
                                {"Kind", kind},
                                {"Length", "3000"},
                                {"Width", "1000"},
                                {"Height", "2000"},
                                {caption, value}});
    };
    const struct {
        const char *kind, *caption, *value, *shown;
        int col;
    } cases[] = {{"0", "FA-Pos.", "5000", "Container", vgcFAPos},
                 {"1", "Roof", "900", "Lorry", vgcRoof},
                 {"2", "BA-Mas.", "2500", "FreightCar", vgcBAMass}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport("sheet"));
        ASSERT_EQ(ImportTableFromExcel(sheet(c.kind, c.caption, c.value), vehicles.get(), 2, report.get()),
                  -2);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet1\", row 2, column F");
        EXPECT_EQ(report->entries()[0].reason, std::string("a vehicle of the kind \"") + c.shown +
                                                   "\" cannot keep " + c.caption +
                                                   ": the row is read without it");
        EXPECT_EQ(vehicles->grid->Cells(c.col, 2), "");
        EXPECT_TRUE(vehicles->isValid());
    }
}

// A butt typed into the items table reads back from the items file (a task file holds its items alike)
// and then from a workbook with every cell as shown and the table valid; its greyed width, which no file
// holds, shows its diameter as soon as it is typed.
TEST_F(TableRoundTripTest, AButtTypedIntoTheItemsTableReadsBackAsShown) {
    const int row = items->grid->RowCount() - 1;
    const auto type = [&](int col, const std::string& text) {
        TEditorType editor = edNormal;
        items->beginCellEdit(col, row, editor);
        items->grid->setCells(col, row, text);
        items->endCellEdit(col, row);
    };
    type(igcName, "paint drum");
    type(igcKind, ItemKindText(1, false));
    type(igcLength, "600");
    type(igcHeight, "900");
    items->storeToTask();
    const auto rows = rowsOf(*items);
    ASSERT_EQ(rows.size(), 4u);
    // The greyed width shows the diameter the plan packs, as the files give it back.
    ASSERT_EQ(rows[3][igcWidth - igcName], "600");

    const std::string file = dir.file("butt.kbi");
    ASSERT_EQ(task->saveFile(file.c_str(), 4, nullptr, 1), 0);
    items->clearRows();
    items->storeToTask();
    ASSERT_LE(task->loadFile(file.c_str(), 4), 0);
    items->loadFromTask();
    EXPECT_EQ(rowsOf(*items), rows);
    EXPECT_TRUE(items->isValid());

    const std::string sheet = dir.file("butt.xlsx");
    ASSERT_EQ(ExportTableToExcel(sheet, items.get()), 0);
    items->clearRows();
    ASSERT_EQ(ImportTableFromExcel(sheet, items.get(), 4), -4);
    EXPECT_EQ(rowsOf(*items), rows);
    EXPECT_TRUE(items->isValid());
}

// A sheet of column keys in row 1 and rows of texts below it.
std::string keyedSheet(const testsupport::TempDir& dir, const std::vector<std::string>& keys,
                       const std::vector<std::vector<std::string>>& rows) {
    std::string path = dir.file("keyed.xlsx");
    WorkbookWriter book;
    for (size_t c = 0; c < keys.size(); ++c)
        book.setText(1, static_cast<int32_t>(c + 1), "[" + keys[c] + "]");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                book.setText(static_cast<int32_t>(r + 2), static_cast<int32_t>(c + 1), rows[r][c]);
    EXPECT_TRUE(book.save(path));
    return path;
}

TEST_F(TableRoundTripTest, AnEarlierExportWithoutTheGroupsSetsTakesThemFromTheQuantities) {
    // The columns every export wrote before the group's sets had their own.
    const std::string path = keyedSheet(
        dir, {"Name", "Quantity", "G-Ident", "G-Name", "G-Type", "I-Quantity"},
        {{"shelf", "6", "2", "Kitchen", "0", "2"}, {"door", "3", "2", "Kitchen", "0", "1"}, {"crate", "9"}});
    ASSERT_EQ(ImportTableFromExcel(path, items.get(), 4), -4);
    const std::vector<std::tuple<std::string, uint32_t, uint32_t>> expected = {
        {"Kitchen:shelf", 6, 2 | 2 << 16}, {"Kitchen:door", 3, 2 | 1 << 16}, {"crate", 9, 0}};
    EXPECT_EQ(itemList(*task), expected);
    ASSERT_EQ(groupRows(*items).size(), 1u);
    EXPECT_EQ(groupRows(*items)[0], std::make_tuple(2, std::string("Kitchen"), 0, 3u, 2));
    EXPECT_EQ(items->grid->Cells(igcQuantity, 3), "2"); // a member's cell holds its count per set
}

// Members whose group values do not agree refuse the import at the row that differs, and the table
// keeps its rows.
TEST_F(TableRoundTripTest, MembersThatDisagreeOnTheirGroupRefuseTheImport) {
    const std::vector<std::string> keys = {"Name",   "Quantity",   "G-Ident",   "G-Name",
                                           "G-Type", "I-Quantity", "G-Quantity"};
    struct Case {
        std::vector<std::vector<std::string>> rows;
        const char* place;
        const char* reason;
    };
    const Case cases[] = {
        {{{"a", "2", "", "Kit"}}, "row 2, column D", "a group's value without the group's number (G-Ident)"},
        {{{"a", "2", "1", "Kit: A", "0", "1", "2"}},
         "row 2, column D",
         "\"Kit: A\" cannot be read as G-Name: a group's name cannot hold \":\", which ends it in the names "
         "of "
         "the group's items (\"group:item\")"},
        {{{"a", "2", "1", "Kit", "0", "1", "2"}, {"b", "2", "1", "Set", "0", "1", "2"}},
         "row 3, column D",
         "group 1 is named \"Kit\" in an earlier row"},
        {{{"a", "2", "1", "Kit", "0", "1", "2"}, {"b", "2", "1", "Kit", "1", "1", "2"}},
         "row 3, column E",
         "group 1 is of kind 0 in an earlier row"},
        {{{"a", "2", "1", "Kit", "0", "1", "2"}, {"b", "3", "1", "Kit", "0", "1", "3"}},
         "row 3, column G",
         "group 1 has 2 sets in an earlier row"},
        {{{"a", "5", "1", "Kit", "0", "2", "3"}},
         "row 2, column B",
         "the quantity 5 is not the count per set, 2, times the 3 sets of group 1"},
        {{{"a", "5", "1", "Kit", "0", "2"}},
         "row 2, column B",
         "the quantity 5 is no whole number of sets of 2 of group 1"},
        {{{"a", "", "1", "Kit"}},
         "row 2, column F",
         "a member of group 1 without its count per set (I-Quantity)"},
        {{{"a", "", "4096", "Kit", "0", "1"}},
         "row 2, column C",
         "\"4096\" cannot be read as G-Ident: it is no code from 1 to 4095"},
        {{{"a", "", "1", "Kit", "3", "1"}},
         "row 2, column E",
         "\"3\" cannot be read as G-Type: it is no code from 0 to 2"},
        {{{"a", "", "1", "Kit", "0", "0"}},
         "row 2, column F",
         "\"0\" cannot be read as I-Quantity: Min quantity of items in group is 1."},
        {{{"a", "", "1", "Kit", "0", "70000", "1"}},
         "row 2, column F",
         "the count per set 70000 is above 65535, the most for the 1 sets of group 1"},
    };
    const auto before = itemList(*task);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string path = keyedSheet(dir, keys, c.rows);
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_EQ(ImportTableFromExcel(path, items.get(), 4, report.get()), 4);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, std::string("sheet \"Sheet1\", ") + c.place);
        EXPECT_EQ(report->entries()[0].reason, c.reason);
        EXPECT_EQ(itemList(*task), before);
    }
}

} // namespace
