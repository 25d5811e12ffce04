// Tables exchanged with spreadsheet files: round trips through the real writer and reader in a
// temporary folder, workbooks made by hand to reach the reader's corners, and a binary .xls fixture.
#include "ui/grids/spreadsheet/ExcelExchange.h"
#include "BiffBookMaker.h"
#include "CellImportCheck.h"
#include "XlsxBookMaker.h"
#include "support/CommaLocale.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"
#include "ui/grids/spreadsheet/WorkbookWriter.h"
#include "ui/lang/TextContainer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <tuple>

namespace {

using namespace testxlsx;
using testsupport::FakeMainForm;
using testsupport::TestGridMng;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ExcelExchangeTest : public testing::Test {
protected:
    std::string file(const char* name) { return dir.file(name); }
    std::vector<std::string> names(TestGridMng& table) {
        std::vector<std::string> texts;
        for (int r = table.grid->FixedRows(); r < table.grid->RowCount() - 1; ++r)
            texts.push_back(table.grid->Cells(TestGridMng::nameColumn, r));
        return texts;
    }

    FakeMainForm form;
    testsupport::TempDir dir;
};

TEST(WorkbookNameTest, BothSpreadsheetNamesInAnyLetterCase) {
    const std::pair<const char*, bool> names[] = {
        {"plan.xls", true},   {"a.b.xls", true},    {".xls", true},          {"plan.XLS", true},
        {"plan.xlsx", true},  {"Items.XlsX", true}, {"plan.xls.", false},    {"xls", false},
        {"plan.xlsm", false}, {"plan", false},      {"dir.xls/plan", false}, {"plan.xlsx.kbi", false},
    };
    for (const auto& [name, excel] : names)
        EXPECT_EQ(IsExcelFileName(name), excel) << name;
}

TEST_F(ExcelExchangeTest, APalletsTableIsWrittenWithGroupCaptionsCommentsAndKeys) {
    auto pallets = TestGridMng::make(15, 5); // columns 3..14: 12 exchanged, 5 basic
    pallets->fill(2);
    std::string path = file("pallets.xls");
    ASSERT_EQ(ExportTableToExcel(path, pallets.get()), 0);
    EXPECT_EQ(fileBytes(path).substr(0, 2), "PK"); // Office Open XML under any name

    std::string sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:E1\"/>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<mergeCell ref=\"F1:L1\"/>"), std::string::npos);
    std::string comments = zipPart(path, "xl/comments1.xml");
    EXPECT_NE(comments.find("How many"), std::string::npos);
    EXPECT_NE(zipPart(path, "xl/drawings/vmlDrawing1.vml").find("visibility:hidden"), std::string::npos);
    EXPECT_EQ(otherTexts("table")["other"].name, "not necessary parameters");

    WorkbookReader reader;
    reader.open(path);
    ASSERT_EQ(reader.sheetCount(), 1);
    WorkbookSheet cells = reader.readSheet(0);
    EXPECT_EQ(cells.cell(1, 1), "necessary parameters");
    EXPECT_EQ(cells.cell(1, 6), "not necessary parameters");
    EXPECT_EQ(cells.cell(2, 1), "Name");
    EXPECT_EQ(cells.cell(2, 2), "Quantity");
    EXPECT_EQ(cells.cell(3, 1), "[Name]");
    EXPECT_EQ(cells.cell(3, 12), "[Col14]");
    EXPECT_EQ(cells.cell(4, 1), "row1");
    EXPECT_EQ(cells.cell(4, 4), "1"); // a check box as a digit
    EXPECT_EQ(cells.cell(5, 4), "0");
    EXPECT_EQ(cells.cell(5, 1), "row2");
    EXPECT_EQ(cells.cell(6, 1), "");
}

TEST_F(ExcelExchangeTest, GroupRowsStayOutAndTheRowsAfterThemCloseUp) {
    auto items = TestGridMng::make(10, 0);
    items->fill(4);
    items->makeGroup(3, 1);
    std::string path = file("items.xlsx");
    ASSERT_EQ(ExportTableToExcel(path, items.get()), 0);
    WorkbookReader reader;
    reader.open(path);
    WorkbookSheet cells = reader.readSheet(0);
    EXPECT_EQ(cells.cell(1, 1), "Name"); // no group captions: the captions come first
    EXPECT_EQ(cells.cell(2, 1), "[Name]");
    EXPECT_EQ(cells.cell(3, 1), "row1");
    EXPECT_EQ(cells.cell(4, 1), "row3");
    EXPECT_EQ(cells.cell(5, 1), "row4");
    EXPECT_EQ(zipPart(path, "xl/worksheets/sheet1.xml").find("mergeCell"), std::string::npos);
}

TEST_F(ExcelExchangeTest, TablesWithoutRowsOrPartWriteNothing) {
    auto table = TestGridMng::make();
    std::string path = file("empty.xlsx");
    EXPECT_EQ(ExportTableToExcel(path, table.get()), 5);
    EXPECT_FALSE(std::filesystem::exists(path));
    table->fill(1);
    table->exchanged = false;
    EXPECT_EQ(ExportTableToExcel(path, table.get()), 1);
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 3), 1);
    EXPECT_EQ(ExportTableToExcel(path, nullptr), 8);
    EXPECT_EQ(ImportTableFromExcel(path, nullptr, 3), 8);
    table->exchanged = true;
    EXPECT_EQ(ExportTableToExcel(file("no-folder/x.xlsx"), table.get()), 3);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(ExcelExchangeTest, AnExportedTableReadsBackWhole) {
    auto source = TestGridMng::make(15, 5);
    source->fill(30);
    source->grid->setCells(TestGridMng::nameColumn, 2, LangMulti::toCp1251("Ящик, 1,5 m"));
    std::string path = file("round.xlsx");
    ASSERT_EQ(ExportTableToExcel(path, source.get()), 0);
    auto target = TestGridMng::make(15, 5);
    target->fill(2);
    ASSERT_EQ(ImportTableFromExcel(path, target.get(), 3), -3);
    ASSERT_EQ(target->grid->RowCount(), source->grid->RowCount());
    for (int r = 2; r < source->grid->RowCount() - 1; ++r)
        for (int c = 4; c < 15; ++c)
            EXPECT_EQ(target->cellText(r, c), source->cellText(r, c)) << r << "," << c;
    EXPECT_EQ(target->grid->Cells(3, 2), LangMulti::toCp1251("Ящик, 1,5 m")); // a name keeps its commas
    EXPECT_EQ(target->grid->Cells(1, 31), "30");
}

TEST_F(ExcelExchangeTest, ColumnsAreFoundByTheirKeysSheetAfterSheet) {
    std::string path = file("keys.xlsx");
    WorkbookWriter book;
    // Sheet 1: keys in another order, an unknown key, a decimal comma, commas in texts, a name with
    // blanks around it.
    book.setText(1, 1, "Title");
    book.setText(3, 1, "[Quantity]");
    book.setText(3, 2, "[Unknown]");
    book.setText(3, 3, "[Name]");
    book.setText(3, 4, "[Mass]");
    book.setText(3, 5, "[Col7]");
    book.setText(4, 1, "12");
    book.setText(4, 3, " Box,1 ");
    book.setText(4, 4, "2,5");
    book.setText(4, 5, "a,b");
    book.setText(5, 1, "3");
    // After twelve empty rows, a row without its first cell: read all the same.
    book.setText(18, 3, "after the gap");
    book.setText(18, 5, "x");
    book.addSheet();
    // Sheet 2: the key row's first cell is empty, so it is not found; the rows below are tried in turn.
    book.setText(1, 2, "[Name]");
    book.setText(2, 1, "x");
    book.setText(2, 2, "[Name]");
    book.setText(2, 8, "[Mass]");            // five misses before it: not read
    book.setText(3, 1, "in no column read"); // no value in a column read: passed over
    book.setText(3, 8, "9");
    book.setText(4, 2, "from sheet 2");
    book.addSheet();
    book.setText(1, 1, "[Name]");
    book.setText(2, 1, "from sheet 3");
    book.setText(3, 1, "   ");
    book.setText(WORKBOOK_MAX_ROWS, 1, "last row");
    ASSERT_TRUE(book.save(path));

    auto table = TestGridMng::make();
    table->fill(3);
    ASSERT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
    using Row = GridMng::ImportedRow;
    EXPECT_EQ(table->imported, (std::vector<Row>{{{3, " Box,1 "}, {4, "12"}, {5, "2.5"}, {7, "a,b"}},
                                                 {{4, "3"}},
                                                 {{3, "after the gap"}, {7, "x"}},
                                                 {{3, "from sheet 2"}},
                                                 {{3, "from sheet 3"}},
                                                 {{3, "last row"}}}));
    EXPECT_EQ(names(*table), (std::vector<std::string>{" Box,1 ", "", "after the gap", "from sheet 2",
                                                       "from sheet 3", "last row"}));
}

// Captions on two rows: where the caption row holds no caption (a cell merged over both rows leaves the
// lower one empty; a caption over several columns names none), the row below may name the column. The
// row below completes the captions only where it holds nothing under a caption found; else it is data.
TEST_F(ExcelExchangeTest, CaptionsOnTwoRowsAreTakenTogether) {
    using Row = GridMng::ImportedRow;
    // Five captions merged down over both rows, then one over three columns whose captions stand below.
    const std::string twoRows = row(1, {"Delivery 12"}) +
                                row(2, {"Name", "Quantity", "Mass", "Stack", "Col8", "Extra, mm"}) +
                                row(3, {"", "", "", "", "", "Col7", "Col9", "Col10"}) +
                                row(4, {"box", "2", "1,5", "1", "a", "b", "c", "d"});
    // The row below a one-row caption row is data, though it holds a caption under a column of its own.
    const std::string oneRow =
        row(1, {"Name", "Notes"}) + row(2, {"box", "Quantity"}) + row(3, {"crate", "fragile"});
    const std::pair<std::string, std::vector<Row>> cases[] = {
        {twoRows, {{{3, "box"}, {4, "2"}, {5, "1.5"}, {6, "1"}, {7, "b"}, {8, "a"}, {9, "c"}, {10, "d"}}}},
        {oneRow, {{{3, "box"}}, {{3, "crate"}}}},
    };
    for (const auto& [sheet, rows] : cases) {
        std::string path = file("captions.xlsx");
        writeWorkbook(path, {sheet});
        auto table = TestGridMng::make(11, 0);
        ASSERT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
        EXPECT_EQ(table->imported, rows);
    }
}

// A sheet as people type it: a row of the captions (any order, letter case and blanks around), data
// below. A key row keeps precedence wherever it stands.
TEST_F(ExcelExchangeTest, ARowOfCaptionsIsTakenWhereThereIsNoKeyRow) {
    std::string path = file("typed.xlsx");
    WorkbookWriter book;
    book.setText(1, 1, "My boxes");
    book.setText(2, 1, " mass ");
    book.setText(2, 2, "NAME");
    book.setText(2, 3, "Colour"); // no column of the table
    book.setText(2, 4, "quantity");
    book.setText(3, 1, "20,5");
    book.setText(3, 2, "Box, large");
    book.setText(3, 3, "red");
    book.setText(3, 4, "3");
    book.addSheet();
    // Captions first, keys below them: the keys count, and the caption row is not read as data.
    book.setText(1, 1, "Quantity");
    book.setText(1, 2, "Name");
    book.setText(2, 1, "[Name]");
    book.setText(2, 2, "[Quantity]");
    book.setText(3, 1, "crate");
    book.setText(3, 2, "7");
    book.addSheet();
    // Columns of the user's own before the table's: each is passed over, however many there are.
    const char* const ownColumns[] = {"No.", "Article", "Supplier", "Unit", "Comment", "Date"};
    for (int32_t col = 1; col <= 6; ++col) {
        book.setText(1, col, ownColumns[col - 1]);
        book.setText(2, col, "x");
    }
    book.setText(1, 7, "Name");
    book.setText(2, 7, "tube");
    ASSERT_TRUE(book.save(path));
    auto table = TestGridMng::make();
    ASSERT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
    using Row = GridMng::ImportedRow;
    EXPECT_EQ(table->imported,
              (std::vector<Row>{
                  {{3, "Box, large"}, {4, "3"}, {5, "20.5"}}, {{3, "crate"}, {4, "7"}}, {{3, "tube"}}}));
}

// What a refused import says: what it expected, and in which sheets it looked; or the sheet, row and
// column of a cell that its column cannot read. The table stays as it was.
TEST_F(ExcelExchangeTest, ARefusedImportSaysWhatAndWhere) {
    std::string path = file("refused.xlsx");
    WorkbookWriter book;
    book.setText(1, 1, "Notes");
    book.addSheet();
    book.setText(1, 1, "Box");
    book.setText(1, 2, "12");
    ASSERT_TRUE(book.save(path));
    auto table = TestGridMng::make();
    table->fill(2);
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 4);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].place, "sheet \"Sheet1\", sheet \"Sheet2\"");
    EXPECT_EQ(report->entries()[0].reason,
              "no row of the table's column captions (\"Name\", \"Quantity\", \"Mass\", ...) or column keys "
              "(\"[Name]\", \"[Quantity]\", \"[Mass]\", ...), starting in column A, with rows below it");

    struct Case {
        const char* column;
        const char* text;
        const char* reason; // empty: read
        const char* read;
    };
    const Case cases[] = {
        {"[Quantity]", "abc", "\"abc\" cannot be read as Quantity: it is no whole number", ""},
        {"[Quantity]", "1,5", "\"1,5\" cannot be read as Quantity: it is no whole number", ""},
        {"[Quantity]", "-5", "\"-5\" cannot be read as Quantity: Min quantity is 0.", ""},
        {"[Quantity]", "2000", "\"2000\" cannot be read as Quantity: Max quantity is 1000.", ""},
        {"[Quantity]", "-1", "", "-1"}, // the column's empty value: no limit
        {"[Quantity]", "+12", "", "+12"},
        {"[Mass]", "20,5 kg", "\"20,5 kg\" cannot be read as Mass: it is no number", ""},
        {"[Mass]", "200", "\"200\" cannot be read as Mass: Max mass is 100.", ""},
        {"[Mass]", "-0,5", "\"-0,5\" cannot be read as Mass: it is below 0", ""},
        {"[Mass]", "1e1", "", "1e1"},
        {"[Mass]", "0,25", "", "0.25"},
        {"[Col7]", "1,5 m", "", "1,5 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        WorkbookWriter cells;
        cells.setText(1, 1, "[Name]");
        cells.setText(1, 3, c.column);
        cells.setText(2, 1, "first");
        cells.setText(3, 1, "second");
        cells.setText(3, 3, c.text);
        ASSERT_TRUE(cells.save(path));
        auto target = TestGridMng::make();
        target->fill(2);
        ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(path));
        const int8_t code = ImportTableFromExcel(path, target.get(), 4, read.get());
        if (*c.reason == '\0') {
            ASSERT_EQ(code, -4);
            ASSERT_EQ(target->imported.size(), 2u);
            EXPECT_EQ(target->imported[1].rbegin()->second, c.read);
            continue;
        }
        EXPECT_EQ(code, 4);
        ASSERT_EQ(read->entries().size(), 1u);
        EXPECT_EQ(read->entries()[0].place, "sheet \"Sheet1\", row 3, column C");
        EXPECT_EQ(read->entries()[0].reason, c.reason);
        EXPECT_TRUE(target->imported.empty());
        EXPECT_EQ(names(*target), (std::vector<std::string>{"row1", "row2"}));
    }
}

// A workbook name that points at no regular file is refused naming what it is, never waited on.
TEST_F(ExcelExchangeTest, WhatIsNoRegularFileIsRefusedNamingWhatItIs) {
    for (const char* extension : {".xlsx", ".xls"}) {
        const std::vector<testsupport::NonRegularFile> cases =
            testsupport::nonRegularFiles(dir, "book", extension);
        for (const testsupport::NonRegularFile& c : cases) {
            SCOPED_TRACE(c.path);
            auto table = TestGridMng::make();
            table->fill(2);
            ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(c.path));
            EXPECT_TRUE(testsupport::endsWithoutWaiting(cases[0].path, [&] {
                EXPECT_EQ(ImportTableFromExcel(c.path, table.get(), 4, read.get()), 3);
            }));
            ASSERT_EQ(read->entries().size(), 1u);
            EXPECT_EQ(read->entries()[0].reason,
                      "cannot read " + c.path + ": it is a " + c.kind + ", not a regular file");
            EXPECT_EQ(names(*table), (std::vector<std::string>{"row1", "row2"}));
        }
    }
}

// A text that windows-1251 cannot hold refuses the import at its cell, in every format and form of
// text, never taken with "?"; the same text in a column the table does not take is passed over, and
// Cyrillic and "€" are held.
TEST_F(ExcelExchangeTest, ACellThatWindows1251CannotHoldRefusesTheImport) {
    const std::string umlauts = "K\xC3\xBChlschrank Gr\xC3\xB6\xC3\x9F"
                                "e L"; // Kühlschrank Größe L
    const std::string reason =
        "\"K&#252;hlschrank Gr&#246;&#223;e L\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold";
    const std::string header = row(1, {"[Name]", "[Notes]"});
    const std::string kept = "\xD0\xAF\xD1\x89\xD0\xB8\xD0\xBA \xE2\x82\xAC"; // Ящик €
    auto xls = [&](const std::string& path, const std::string& cells, const std::string& globals = "") {
        testsupport::TempDir::write(
            path, testbiff::compoundFile(testbiff::workbookStream(
                      {testbiff::cell(0x0204, 0, 0, testbiff::narrowText("[Name]")) + cells}, globals)));
    };
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string&)> make;
        const char* place; // empty: imported
    };
    const Case cases[] = {
        {"an inline text", "u.xlsx",
         [&](const std::string& p) { writeWorkbook(p, {header + row(2, {"first"}) + row(3, {umlauts})}); },
         "sheet \"S1\", row 3, column A"},
        {"a shared text", "u.xlsx",
         [&](const std::string& p) {
             writeWorkbook(p, {header + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>"},
                           "<si><t>" + umlauts + "</t></si>");
         },
         "sheet \"S1\", row 2, column A"},
        {"a text of one-byte characters", "u.xls",
         [&](const std::string& p) {
             xls(p, testbiff::cell(0x0204, 4, 0,
                                   testbiff::narrowText("K\xFChlschrank Gr\xF6\xDF"
                                                        "e L")));
         },
         "sheet \"S\", row 5, column A"},
        {"a shared text of wide characters", "u.xls",
         [&](const std::string& p) {
             xls(p, testbiff::cell(0x00FD, 1, 0, testbiff::le32(0)),
                 testbiff::record(0x00FC, testbiff::le32(1) + testbiff::le32(1) +
                                              testbiff::wideText(u"K\u00FChlschrank Gr\u00F6\u00DF"
                                                                 "e L")));
         },
         "sheet \"S\", row 2, column A"},
        {"a column the table does not take", "u.xlsx",
         [&](const std::string& p) {
             writeWorkbook(p, {header + row(2, {kept, umlauts})});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file(c.name);
        c.make(path);
        auto table = TestGridMng::make();
        table->fill(2);
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        const int8_t code = ImportTableFromExcel(path, table.get(), 4, report.get());
        if (!*c.place) {
            ASSERT_EQ(code, -4);
            ASSERT_EQ(table->imported.size(), 1u);
            EXPECT_EQ(table->imported[0].begin()->second, "\xDF\xF9\xE8\xEA \x88");
            continue;
        }
        EXPECT_EQ(code, 4);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, c.place);
        EXPECT_EQ(report->entries()[0].reason, reason);
        EXPECT_TRUE(table->imported.empty());
        EXPECT_EQ(names(*table), (std::vector<std::string>{"row1", "row2"}));
    }
}

// A table takes at most 100,000 rows from a workbook, counted over its sheets before any row is built.
TEST_F(ExcelExchangeTest, RowsPastTheBoundAreRefused) {
    WorkbookSheet sheet;
    sheet.setCell(1, 1, "[Name]");
    for (int32_t r = 2; r <= 5; ++r)
        sheet.setCell(r, 1, "row" + std::to_string(r));
    auto table = TestGridMng::make();
    EXPECT_EQ(ReadExcelSheet(sheet, *table, 4).size(), 4u);
    try {
        ReadExcelSheet(sheet, *table, 3);
        ADD_FAILURE() << "a fourth row was taken";
    } catch (const SheetRefusal& refusal) {
        EXPECT_EQ(refusal.row, 5);
    }

    // Two sheets of 50,000 rows hold as many as a table takes; one row more in the second is refused.
    std::vector<std::string> sheets;
    for (int rows : {50000, 50001}) {
        std::string xml = row(1, {"[Name]"});
        for (int r = 2; r <= rows + 1; ++r)
            xml += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
                   std::to_string(r) + "</v></c></row>";
        sheets.push_back(xml);
    }
    std::string path = file("many.xlsx");
    writeWorkbook(path, sheets);
    auto many = TestGridMng::make();
    many->fill(1);
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    EXPECT_EQ(ImportTableFromExcel(path, many.get(), 4, report.get()), 4);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].place, "sheet \"S2\", row 50002");
    EXPECT_EQ(report->entries()[0].reason,
              "the workbook holds more rows for the table than the 100000 a table imports");
    EXPECT_TRUE(many->imported.empty());
    EXPECT_EQ(names(*many), std::vector<std::string>{"row1"});
}

TEST_F(ExcelExchangeTest, AFailedImportLeavesTheTableAsItWas) {
    auto table = TestGridMng::make();
    table->fill(3);
    std::vector<std::string> before = names(*table);
    EXPECT_EQ(ImportTableFromExcel(file("missing.xlsx"), table.get(), 4), 3);
    writeBytes(file("text.xlsx"), "Name;Quantity\nBox;1\n");
    EXPECT_EQ(ImportTableFromExcel(file("text.xlsx"), table.get(), 4), 3);

    // A workbook whose second sheet breaks in the middle of its data.
    std::string path = file("broken.xlsx");
    writeWorkbook(path, {row(1, {"[Name]"}) + row(2, {"first"}),
                         row(1, {"[Name]"}) + row(2, {"second, which breaks"})});
    std::string bytes = fileBytes(path);
    size_t at = bytes.find("second, which breaks");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'S'; // the stored part no longer matches its checksum
    writeBytes(path, bytes);
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4), 8);
    EXPECT_EQ(names(*table), before);
    EXPECT_TRUE(table->imported.empty());
}

TEST_F(ExcelExchangeTest, APartClaimingGigabytesIsRefusedAtOnce) {
    std::string path = file("huge.xlsx");
    writeWorkbook(path, {row(1, {"[Name]"}) + row(2, {"x"})});
    std::string bytes = fileBytes(path);
    // Both headers of the sheet part claim almost 4 GiB uncompressed.
    std::string name = "xl/worksheets/sheet1.xml";
    int patched = 0;
    for (size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
        size_t size = std::string::npos;
        if (at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0)
            size = at - 46 + 24; // central directory entry
        else if (at >= 30 && bytes.compare(at - 30, 4, "PK\x03\x04") == 0)
            size = at - 30 + 22; // local header
        if (size == std::string::npos)
            continue;
        bytes.replace(size, 4, std::string("\xF0\xFF\xFF\xFF", 4));
        ++patched;
    }
    ASSERT_EQ(patched, 2);
    writeBytes(path, bytes);
    auto table = TestGridMng::make();
    table->fill(1);
    // The refusal names the bound.
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
    EXPECT_EQ(names(*table), std::vector<std::string>{"row1"});
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(
        report->entries()[0].reason,
        "the workbook is too big: it holds more than 64 MB (67108864 bytes), the most a workbook may hold");
}

TEST_F(ExcelExchangeTest, TheReaderTakesEveryKindOfCell) {
    std::string path = file("kinds.xlsx");
    writeWorkbook(
        path,
        {"<row r=\"2\"><c r=\"A2\"><v>1000</v></c><c r=\"B2\"><v>0.1</v></c>"
         "<c r=\"C2\" t=\"n\"><v>1.0000000000000001E-3</v></c><c r=\"D2\" t=\"b\"><v>1</v></c>"
         "<c r=\"E2\" t=\"b\"><v>0</v></c><c r=\"F2\" t=\"s\"><v>1</v></c>"
         "<c r=\"G2\" t=\"str\"><f>A2&amp;\"x\"</f><v>1000x</v></c><c r=\"H2\" t=\"e\"><v>#DIV/0!</v></c>"
         "<c t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
         "<c r=\"J2\"><v>1.5E7</v></c><c r=\"XFD2\"><v>-0</v></c></row>"
         "<row><c><v>2.50</v></c><c t=\"s\"><v>0</v></c></row>"},
        "<si><t>first</t></si><si><r><t>Стол</t></r><rPh><t>phonetic</t></rPh><r><t xml:space=\"preserve\"> "
        "&amp; chair</t></r></si>");
    WorkbookReader reader;
    reader.open(path);
    WorkbookSheet cells = reader.readSheet(0);
    const std::pair<std::pair<int, int>, const char*> expected[] = {
        {{2, 1}, "1000"},   {{2, 2}, "0.1"},          {{2, 3}, "0.001"}, {{2, 4}, "TRUE"},
        {{2, 5}, "FALSE"},  {{2, 6}, "Стол & chair"}, {{2, 7}, "1000x"}, {{2, 8}, "#DIV/0!"},
        {{2, 9}, "inline"}, {{2, 10}, "15000000"},    {{2, 16384}, "0"}, {{3, 1}, "2.5"},
        {{3, 2}, "first"},
    };
    for (const auto& [at, text] : expected)
        EXPECT_EQ(cells.cell(at.first, at.second), LangMulti::toCp1251(text)) << at.first << "," << at.second;
}

// Every text reads back from the writer as it stands: control characters, and texts that look like
// the escapes a workbook writes them as.
TEST_F(ExcelExchangeTest, TextsReadBackFromTheWriterAsTheyStand) {
    const std::pair<const char*, std::string> cases[] = {
        {"carriage return", "a\rb"},
        {"vertical tab", "a\vb"},
        {"form feed and a control character", "\f\x01"},
        {"escape typed as text", "a_x000D_b"},
        {"escaped underscore typed as text", "a_x005F_b"},
        {"escape of lower-case digits typed as text", "_x000d_"},
        {"escapes typed one after another", "_x0041__x0042_x0043_"},
        {"escape's digits before a carriage return", "_x0041\r"},
        {"tab and line feed", "a\tb\nc"},
        {"no escapes", LangMulti::toCp1251("Ящик_x_1 _x12_ x0041_")},
    };
    const std::string path = file("texts.xlsx");
    WorkbookWriter book;
    int32_t r = 1;
    for (const auto& [what, text] : cases)
        book.setText(r++, 1, text);
    ASSERT_TRUE(book.save(path));
    WorkbookReader reader;
    reader.open(path);
    const WorkbookSheet cells = reader.readSheet(0);
    r = 1;
    for (const auto& [what, text] : cases)
        EXPECT_EQ(cells.cell(r++, 1), text) << what;
}

// Escapes in a workbook's shared, inline and formula texts, their runs too, read as the characters they stand
// for, digits in either case; what only looks like one stays as it is.
TEST_F(ExcelExchangeTest, EscapesInAWorkbooksTextsAreRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"<c t=\"s\"><v>0</v></c>", "a\rb"},
        {"<c t=\"s\"><v>1</v></c>", "a\n\tb"},
        {"<c t=\"s\"><v>2</v></c>", "_x000D_"},
        {"<c t=\"s\"><v>3</v></c>", "Жж"},
        {"<c t=\"inlineStr\"><is><t>_x000b_</t></is></c>", "\v"},
        {"<c t=\"inlineStr\"><is><r><t>_x000A_</t></r><r><t>_x005f_</t></r></is></c>", "\n_"},
        {"<c t=\"inlineStr\"><is><t>_x00D_ _X000D_ _x000G_ x000D_ _x000D</t></is></c>",
         "_x00D_ _X000D_ _x000G_ x000D_ _x000D"},
        // A formula's text result holds them as well.
        {"<c t=\"str\"><f>A1</f><v>a_x000D_b _x005F_x0041_</v></c>", "a\rb _x0041_"},
    };
    std::string sheet;
    int r = 1;
    for (const auto& [cell, text] : cases)
        sheet += "<row r=\"" + std::to_string(r++) + "\">" + cell + "</row>";
    const std::string path = file("escapes.xlsx");
    writeWorkbook(path, {sheet},
                  "<si><t>a_x000D_b</t></si>"
                  "<si><r><t>a_x000A_</t></r><rPh><t>_x0009_</t></rPh><r><t>_x0009_b</t></r></si>"
                  "<si><t>_x005F_x000D_</t></si><si><t>_x0416__x0436_</t></si>");
    WorkbookReader reader;
    reader.open(path);
    const WorkbookSheet cells = reader.readSheet(0);
    r = 1;
    for (const auto& [cell, text] : cases)
        EXPECT_EQ(cells.cell(r++, 1), LangMulti::toCp1251(text)) << cell;
}

// A cell is read as the sheet holds it: a formula by its stored value, and one stored without it (as
// scripts write them) refuses the import where a column reads it, as does a Boolean cell where a number
// is read; a name keeps its blanks.
TEST_F(ExcelExchangeTest, FormulasBooleansAndNamesAreReadAsTheSheetHoldsThem) {
    const std::string named = "<c r=\"A2\" t=\"inlineStr\"><is><t>box</t></is></c>";
    const std::string noValue =
        " is stored without its value, and an import reads only the values a workbook stores";
    struct Case {
        const char* name;
        std::string cells;  // of row 2, under [Name], [Quantity] and [Mass]
        std::string reason; // empty: read
        GridMng::ImportedRow read;
    };
    const Case cases[] = {
        {"formula with an empty value",
         named + "<c r=\"C2\"><f>2*3</f><v></v></c>",
         "the formula \"=2*3\"" + noValue,
         {}},
        {"formula without a value",
         named + "<c r=\"C2\"><f>2*3</f></c>",
         "the formula \"=2*3\"" + noValue,
         {}},
        {"shared formula", named + "<c r=\"C2\"><f t=\"shared\" si=\"0\"/></c>", "a formula" + noValue, {}},
        {"Boolean formula without a value",
         named + "<c r=\"C2\" t=\"b\"><f>1&lt;2</f><v/></c>",
         "the formula \"=1<2\"" + noValue,
         {}},
        {"formula with its value", named + "<c r=\"C2\"><f>2*3</f><v>6</v></c>", "", {{3, "box"}, {5, "6"}}},
        {"text formula of the empty text",
         named + "<c r=\"C2\" t=\"str\"><f>\"\"</f><v></v></c>",
         "",
         {{3, "box"}}},
        {"formula without a value in a column not read",
         named + "<c r=\"E2\"><f>2*3</f></c>",
         "",
         {{3, "box"}}},
        {"Boolean",
         named + "<c r=\"C2\" t=\"b\"><v>1</v></c>",
         "\"TRUE\" cannot be read as Mass: it is no number",
         {}},
        {"Boolean as a name", "<c r=\"A2\" t=\"b\"><v>0</v></c>", "", {{3, "FALSE"}}},
        // Some programs write a Boolean as a word; a value that is neither is no Boolean.
        {"Boolean written as a word", "<c r=\"A2\" t=\"b\"><v>true</v></c>", "", {{3, "TRUE"}}},
        {"Boolean written as a word in capitals", "<c r=\"A2\" t=\"b\"><v>FALSE</v></c>", "", {{3, "FALSE"}}},
        {"Boolean of another value",
         named + "<c r=\"C2\" t=\"b\"><v>2</v></c>",
         "the Boolean cell holds \"2\", which is neither true nor false",
         {}},
        {"padded name",
         "<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">  padded  </t></is></c>"
         "<c r=\"B2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> 3 </t></is></c>",
         "",
         {{3, "  padded  "}, {4, "3"}}},
        {"name of blanks, read as an empty cell",
         "<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">   </t></is></c><c r=\"B2\"><v>3</v></c>",
         "",
         {{4, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("cells.xlsx");
        writeWorkbook(path,
                      {row(1, {"[Name]", "[Quantity]", "[Mass]"}) + "<row r=\"2\">" + c.cells + "</row>"});
        auto table = TestGridMng::make();
        table->fill(1);
        testcells::expectReadOrRefused(path, *table, c.reason, c.read, "sheet \"S1\", row 2, column C");
        if (!c.reason.empty()) {
            EXPECT_EQ(names(*table), std::vector<std::string>{"row1"});
        }
    }
}

TEST_F(ExcelExchangeTest, BrokenOrOversizedSheetsComeOutAsCodes) {
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += " a" + std::to_string(i) + "=\"1\"";
    struct Case {
        const char* name;
        std::string sheet;
        std::string prologue;
        int8_t code;
    };
    const Case cases[] = {
        {"row beyond", "<row r=\"1048577\"><c><v>1</v></c></row>", "", 3},
        {"column beyond", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "", 3},
        {"shared string missing", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>", "", 8},
        {"broken XML", "<row r=\"1\"><c r=\"A1\"><v>1</row>", "", 8},
        // A part that declares entities is refused before anything could refer to them.
        {"entity", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&key;</t></is></c></row>",
         "<!DOCTYPE worksheet [<!ENTITY key \"[Name]\">]>", 8},
        {"external entity", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&ext;</t></is></c></row>",
         "<!DOCTYPE worksheet [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>", 8},
        {"parameter entity", row(1, {"[Name]"}), "<!DOCTYPE worksheet [<!ENTITY % p \"x\">]>", 8},
        {"a document type without entities", row(1, {"[Name]"}), "<!DOCTYPE worksheet>", -4},
        // A row of too many attributes behind a quote in a comment of the document type, and a part in
        // an encoding whose bytes may hide its markup.
        {"hidden attributes", "<row r=\"1\"" + many + row(1, {"[Name]"}).substr(10),
         "<!DOCTYPE worksheet [<!-- ' -->]>", 8},
        {"UTF-7", row(1, {"[Name]"}), "<?xml version=\"1.0\" encoding=\"UTF-7\"?>", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = file("case.xlsx");
        writeWorkbook(path, {c.sheet + row(2, {"value"})}, "<si><t>only</t></si>", c.prologue);
        auto table = TestGridMng::make();
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4), c.code);
        EXPECT_EQ(table->imported.empty(), c.code > 0);
    }
}

// UTF-16 of UTF-8 text of the Basic Multilingual Plane, in either byte order.
std::string utf16Of(const std::string& utf8, bool little) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        uint32_t c = lead;
        size_t length = 1;
        if (lead >= 0xE0) {
            c = (lead & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
            length = 3;
        } else if (lead >= 0xC0) {
            c = (lead & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
            length = 2;
        }
        i += length;
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        out += little ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

// The parts of an .xlsx may be written in UTF-16 (with or without a byte-order mark): the workbook is
// read as in UTF-8, also where a character's byte stands for '<' ("м" is U+043C).
TEST_F(ExcelExchangeTest, PartsWrittenInUtf16AreRead) {
    const std::vector<std::string> names = {"_rels/.rels", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                            "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian, with its mark" : "big-endian, without a mark");
        const std::string path = file("utf16.xlsx");
        writeWorkbook(
            path,
            {row(1, {"[Name]"}) + row(2, {"Ящик м"}) + "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c></row>"},
            "<si><t>мел</t></si>");
        std::vector<std::pair<std::string, std::string>> parts;
        for (const std::string& name : names)
            parts.emplace_back(
                name,
                (little ? std::string("\xFF\xFE") : std::string()) +
                    utf16Of("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + zipPart(path, name), little));
        writeZip(path, parts);
        auto table = TestGridMng::make();
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
        using Row = GridMng::ImportedRow;
        EXPECT_EQ(table->imported, (std::vector<Row>{{{3, LangMulti::toCp1251("Ящик м")}},
                                                     {{3, LangMulti::toCp1251("мел")}}}));
    }
}

// Part names are the same in any letter case: a workbook whose archive names its parts otherwise than
// its relations do ("xl/worksheets/Sheet1.xml", "XL/SharedStrings.xml") is read as its relations say.
TEST_F(ExcelExchangeTest, PartsAreFoundWhateverTheLetterCaseOfTheirNames) {
    const std::string path = file("case.xlsx");
    writeWorkbook(path, {row(1, {"[Name]"}) + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>"},
                  "<si><t>crate</t></si>");
    const std::pair<const char*, const char*> renamed[] = {
        {"_rels/.rels", "_RELS/.rels"},
        {"xl/workbook.xml", "xl/Workbook.xml"},
        {"xl/_rels/workbook.xml.rels", "xl/_rels/Workbook.xml.rels"},
        {"xl/worksheets/sheet1.xml", "xl/worksheets/Sheet1.xml"},
        {"xl/sharedStrings.xml", "XL/SharedStrings.xml"},
    };
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& [name, archived] : renamed)
        parts.emplace_back(archived, zipPart(path, name));
    writeZip(path, parts);
    auto table = TestGridMng::make();
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), -4);
    EXPECT_TRUE(report->entries().empty()) << report->entries().front().reason;
    EXPECT_EQ(table->imported, (std::vector<GridMng::ImportedRow>{{{3, "crate"}}}));
}

// A sheet that the workbook lists without a relation to its part is refused naming the sheet, never
// passed over with its rows.
TEST_F(ExcelExchangeTest, ASheetListedWithoutItsPartIsRefusedNamingIt) {
    const std::string path = file("unrelated.xlsx");
    writeWorkbook(path, {row(1, {"[Name]"}) + row(2, {"crate"}), row(1, {"[Name]"}) + row(2, {"drum"})});
    std::vector<std::pair<std::string, std::string>> parts;
    for (const char* name : {"_rels/.rels", "xl/workbook.xml", "xl/worksheets/sheet1.xml",
                             "xl/worksheets/sheet2.xml", "xl/_rels/workbook.xml.rels"})
        parts.emplace_back(name, zipPart(path, name));
    // The relations without the second sheet's.
    parts.back().second =
        std::regex_replace(parts.back().second, std::regex("<Relationship Id=\"rId2\"[^>]*/>"), "");
    ASSERT_EQ(parts.back().second.find("rId2"), std::string::npos);
    writeZip(path, parts);
    auto table = TestGridMng::make();
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].reason,
              "the sheet \"S2\" names the relation \"rId2\", which xl/_rels/workbook.xml.rels does not hold");
    EXPECT_TRUE(table->imported.empty());
}

// A workbook cut short, or whose archive's directory is damaged, is refused saying so.
TEST_F(ExcelExchangeTest, AWorkbookCutShortIsRefusedSayingSo) {
    const std::string path = file("cut.xlsx");
    writeWorkbook(path, {row(1, {"[Name]"}) + row(2, {"crate"})});
    const std::string whole = fileBytes(path);
    const size_t directory = whole.rfind("PK\x01\x02");
    ASSERT_NE(directory, std::string::npos);
    const std::pair<std::string, const char*> cases[] = {
        {whole.substr(0, whole.size() / 2),
         "a damaged workbook: a ZIP archive cut short, without its directory of parts at the end"},
        {whole.substr(0, directory + 20) + whole.substr(whole.size() - 22),
         "a damaged workbook: its ZIP archive cannot be read (Zip archive inconsistent)"},
    };
    for (const auto& [bytes, reason] : cases) {
        writeBytes(path, bytes);
        auto table = TestGridMng::make();
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].reason, reason);
        EXPECT_TRUE(table->imported.empty());
    }
}

// A part written in UTF-32 behind its byte-order mark (the little-endian one begins as UTF-16's) is
// refused naming UTF-32.
TEST_F(ExcelExchangeTest, APartWrittenInUtf32IsRefusedNamingIt) {
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        const std::string path = file("utf32.xlsx");
        writeWorkbook(path, {row(1, {"[Name]"}) + row(2, {"box"})});
        std::vector<std::pair<std::string, std::string>> parts;
        for (const char* name : {"_rels/.rels", "xl/worksheets/sheet1.xml", "xl/_rels/workbook.xml.rels"})
            parts.emplace_back(name, zipPart(path, name));
        std::string utf32 = little ? std::string("\xFF\xFE\0\0", 4) : std::string("\0\0\xFE\xFF", 4);
        for (const char c :
             "<?xml version=\"1.0\" encoding=\"UTF-32\"?>\n" + zipPart(path, "xl/workbook.xml"))
            utf32 += little ? std::string{c, 0, 0, 0} : std::string{0, 0, 0, c};
        parts.emplace_back("xl/workbook.xml", utf32);
        writeZip(path, parts);
        auto table = TestGridMng::make();
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].reason, "xl/workbook.xml, line 1: The text is in the encoding "
                                               "\"UTF-32\", whose bytes are not all its characters; it is "
                                               "not read.");
        EXPECT_TRUE(table->imported.empty());
    }
}

// A part that is no well-formed XML refuses the workbook, the report naming the part and the line.
TEST_F(ExcelExchangeTest, BrokenXmlIsRefusedNamingItsPartAndLine) {
    struct Case {
        const char* name;
        std::string sheet;
        std::string strings;
        std::string place;
        std::string reason;
    };
    const Case cases[] = {
        {"sheet", row(1, {"[Name]"}) + "\n<row r=\"2\"><c r=\"A2\"><v>1</row>", "<si><t>only</t></si>",
         "sheet \"S1\"", "xl/worksheets/sheet1.xml, line 2: broken XML"},
        {"shared texts", row(1, {"[Name]"}), "<si><t>only</t></si>\n\n<si><t>cut</si>", "",
         "xl/sharedStrings.xml, line 3: broken XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = file("broken.xlsx");
        writeWorkbook(path, {c.sheet}, c.strings);
        auto table = TestGridMng::make();
        table->fill(1);
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_GT(ImportTableFromExcel(path, table.get(), 4, report.get()), 0);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, c.place);
        EXPECT_EQ(report->entries()[0].reason, c.reason);
        EXPECT_EQ(names(*table), std::vector<std::string>{"row1"});
    }
}

// Every reference that is malformed or past the sheet's bounds refuses the workbook alike, the report
// naming the sheet and the reference; a cell or row without one follows the one before it.
TEST_F(ExcelExchangeTest, BadCellReferencesAreRefusedNamingSheetAndReference) {
    const char* const references[] = {"A10485770", "A99999999999", "ZZZZZZ1", "a1", "A-1",
                                      "A1.5",      "A1048577",     "XFE1",    "A0", "1A"};
    for (const char* reference : references) {
        SCOPED_TRACE(reference);
        std::string path = file("reference.xlsx");
        writeWorkbook(path,
                      {row(1, {"[Name]"}) + "<row r=\"2\"><c r=\"" + reference + "\"><v>1</v></c></row>"});
        auto table = TestGridMng::make();
        table->fill(1);
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].place, "sheet \"S1\"");
        EXPECT_EQ(report->entries()[0].reason, "the cell reference \"" + std::string(reference) +
                                                   "\" is malformed or beyond the sheet's bounds");
        EXPECT_EQ(names(*table), std::vector<std::string>{"row1"});
    }
    std::string path = file("rows.xlsx");
    writeWorkbook(path, {"<row r=\"x2\"><c><v>1</v></c></row>"});
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    auto table = TestGridMng::make();
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].reason, "the row number \"x2\" is malformed or beyond the sheet's bounds");
    // A long one is named cut.
    writeWorkbook(path, {"<row r=\"" + std::string(400, '9') + "\"><c><v>1</v></c></row>"});
    report = new ZEFA::ReadReport(path);
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].reason,
              "the row number \"" + std::string(40, '9') + "...\" is malformed or beyond the sheet's bounds");
    // Named in windows-1251, characters it lacks as their references, cut at a character's edge.
    std::string wide = "\xD0\xAF"; // "Я"
    for (int i = 0; i < 20; ++i)
        wide += "\xE4\xB8\x80"; // "一"
    writeWorkbook(path, {"<row r=\"" + wide + "\"><c><v>1</v></c></row>"});
    report = new ZEFA::ReadReport(path);
    EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].reason, "the row number \"\xDF&#19968;&#19968;&#19968;&#19968;...\" is "
                                           "malformed or beyond the sheet's bounds");

    // Without references: the next row, and the cells one after another.
    writeWorkbook(
        path, {"<row><c t=\"inlineStr\"><is><t>[Name]</t></is></c><c t=\"inlineStr\"><is><t>[Quantity]"
               "</t></is></c></row><row><c t=\"inlineStr\"><is><t>box</t></is></c><c><v>4</v></c></row>"});
    ASSERT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
    EXPECT_EQ(table->imported, (std::vector<GridMng::ImportedRow>{{{3, "box"}, {4, "4"}}}));
}

TEST_F(ExcelExchangeTest, ABinaryWorkbookImportsTheSameRows) {
    // items.xlsx holds two sheets with numbers as numbers; items.xls was made from it once with
    //   ssconvert --export-type=Gnumeric_Excel:excel_biff8 items.xlsx items.xls
    std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "data";
    using Row = GridMng::ImportedRow;
    const std::vector<Row> expected = {{{3, "Box"}, {4, "12"}, {5, "2.5"}, {6, "1"}},
                                       {{3, LangMulti::toCp1251("Ящик")}, {4, "3"}, {6, "0"}},
                                       {{3, "Crate"}, {5, "0.1"}}};
    for (const char* name : {"items.xlsx", "items.xls"}) {
        SCOPED_TRACE(name);
        auto table = TestGridMng::make();
        ASSERT_EQ(ImportTableFromExcel((data / name).string(), table.get(), 4), -4);
        EXPECT_EQ(table->imported, expected);
        EXPECT_TRUE(table->grid->GetCheckBoxState(TestGridMng::stackColumn, 2));
    }
}

// A number is written as a number cell, one typed with zeros after its decimals ("2.50") in a format
// that shows them, so that it reads back as typed; texts that look like numbers but would not read back
// as written stay texts.
TEST_F(ExcelExchangeTest, NumbersAreWrittenAsNumberCellsWhateverTheLocale) {
    testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.active);
    auto table = TestGridMng::make();
    table->fill(3);
    const std::tuple<int, int, const char*> texts[] = {{TestGridMng::nameColumn, 3, "007"},
                                                       {TestGridMng::massColumn, 3, "2.50"},
                                                       {7, 3, "1e3"},
                                                       {8, 3, "0.30000000000000004"},
                                                       {7, 2, "1000000"},
                                                       {8, 2, "-0.125"},
                                                       {TestGridMng::nameColumn, 4, "12.0"},
                                                       {TestGridMng::massColumn, 4, "10.000"},
                                                       {7, 4, "-3.1400"},
                                                       {8, 4, "2."}};
    for (const auto& [col, row, text] : texts)
        table->grid->setCells(col, row, text);
    std::string path = file("numbers.xlsx");
    ASSERT_EQ(ExportTableToExcel(path, table.get()), 0);

    std::string sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    auto isNumber = [&](const std::string& ref, const std::string& value, bool styled) {
        return std::regex_search(sheet,
                                 std::regex("<c r=\"" + ref + "\"" + (styled ? " s=\"[1-9][0-9]*\"" : "") +
                                            "><v>" + value + "</v></c>"));
    };
    auto isText = [&](const std::string& ref) {
        return std::regex_search(sheet, std::regex("<c r=\"" + ref + "\"[^>]* t=\"s\""));
    };
    for (const auto& [ref, value, styled] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"B4", "1", false},
                                                                 {"C4", "2.5", false},
                                                                 {"D4", "1", false},
                                                                 {"E4", "1000000", false},
                                                                 {"F4", "-0.125", false},
                                                                 {"B5", "2", false},
                                                                 {"C5", "2.5", true},
                                                                 {"D5", "0", false},
                                                                 {"A6", "12", true},
                                                                 {"C6", "10", true},
                                                                 {"E6", "-3.14", true}})
        EXPECT_TRUE(isNumber(ref, value, styled)) << ref << " in " << sheet;
    for (const char* ref : {"A4", "A5", "E5", "F5", "F6", "A3", "B3"})
        EXPECT_TRUE(isText(ref)) << ref;
    // The formats that show the decimals typed.
    const std::string styles = zipPart(path, "xl/styles.xml");
    for (const char* code : {"0.000", "0.0000"})
        EXPECT_NE(styles.find("formatCode=\"" + std::string(code) + "\""), std::string::npos) << code;

    auto target = TestGridMng::make();
    ASSERT_EQ(ImportTableFromExcel(path, target.get(), 4), -4);
    for (int r = 2; r < 5; ++r)
        for (int c = 3; c < 9; ++c)
            EXPECT_EQ(target->cellText(r, c), table->cellText(r, c)) << r << "," << c;
}

// A number cell whose format shows more decimals than its value has (a format of zeros alone, the
// built-in "0.00" too) reads as shown where its column takes that text, from an .xlsx and an .xls alike,
// and as its value in a column of whole numbers; more decimals than shown are kept, never rounded.
TEST_F(ExcelExchangeTest, ANumberReadsWithTheDecimalsItsFormatShowsWhereItsColumnTakesThem) {
    using namespace testbiff;
    using Row = GridMng::ImportedRow;
    const std::vector<std::string> keys = {"[Name]", "[Quantity]", "[Mass]", "[Col7]", "[Col8]"};
    // Style 1 the built-in "0.00", style 2 the workbook's own "0.000", style 3 its own "#,##0.0".
    const std::tuple<double, uint16_t, const char*> cells[] = {
        {5, 1, "5.00"}, {5, 1, "5"}, {1.1, 2, "1.100"}, {1.2345, 1, "1.2345"}, {0.5, 3, "0.5"}};
    const int tableColumns[] = {3, 4, 5, 7, 8};
    Row expected;
    for (size_t c = 0; c < std::size(cells); ++c)
        expected[tableColumns[c]] = std::get<2>(cells[c]);

    std::string row = "<row r=\"2\">";
    std::string records;
    for (size_t c = 0; c < keys.size(); ++c)
        records += cell(0x0204, 0, static_cast<int>(c), narrowText(keys[c]));
    for (size_t c = 0; c < std::size(cells); ++c) {
        const auto& [value, style, text] = cells[c];
        row += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) + "2\" s=\"" + std::to_string(style) +
               "\"><v>" + shortestNumberText(value) + "</v></c>";
        records += cell(0x0203, 1, static_cast<int>(c), le64(value), style);
    }
    const std::string xlsx = file("decimals.xlsx");
    writeWorkbook(xlsx, {testxlsx::row(1, keys) + row + "</row>"}, "", "",
                  "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
                  "<numFmt numFmtId=\"165\" formatCode=\"#,##0.0\"/></numFmts>"
                  "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"2\"/><xf numFmtId=\"164\"/>"
                  "<xf numFmtId=\"165\"/></cellXfs>");
    const auto xf = [](uint32_t format) {
        return record(0x00E0, le16(0) + le16(format) + std::string(16, '\0'));
    };
    const std::string xls = file("decimals.xls");
    writeBytes(xls,
               compoundFile(workbookStream({records}, record(0x041E, le16(164) + narrowText("0.000")) +
                                                          record(0x041E, le16(165) + narrowText("#,##0.0")) +
                                                          xf(0) + xf(2) + xf(164) + xf(165))));
    for (const std::string& path : {xlsx, xls}) {
        SCOPED_TRACE(path);
        auto table = TestGridMng::make();
        ASSERT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
        EXPECT_EQ(table->imported, std::vector<Row>{expected});
    }
}

TEST_F(ExcelExchangeTest, AWorkbookWithoutATableRowIsRefusedAndTheTableStays) {
    // The found workbook: 4,000 rows, each with one cell in the last column, kept as 4,000 cells.
    std::string far =
        (std::filesystem::path(__FILE__).parent_path() / "data" / "xlsx-cells-in-last-column.xlsx").string();
    WorkbookReader reader;
    reader.open(far);
    ASSERT_EQ(reader.sheetCount(), 1);
    WorkbookSheet cells = reader.readSheet(0);
    EXPECT_EQ(cells.cellCount(), 4000u);
    EXPECT_FALSE(cells.cell(4000, 16384).empty());

    std::string keysOnly = file("keys.xlsx");
    writeWorkbook(keysOnly, {row(1, {"Title"}) + row(3, {"[Name]", "[Quantity]"})});
    // Rows below the keys with values only in columns that are not read: none is read.
    std::string nameless = file("nameless.xlsx");
    writeWorkbook(nameless,
                  {row(1, {"[Name]", "[Quantity]"}) + row(2, {"", "", "3"}) + row(3, {" ", "", "4"})});
    std::string empty = file("empty.xlsx");
    writeWorkbook(empty, {""});
    for (const std::string& path : {far, keysOnly, nameless, empty}) {
        SCOPED_TRACE(path);
        auto table = TestGridMng::make();
        table->fill(2);
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4), 4);
        EXPECT_TRUE(table->imported.empty());
        EXPECT_EQ(names(*table), (std::vector<std::string>{"row1", "row2"}));
    }
}

TEST_F(ExcelExchangeTest, WorkbooksPastTheirBoundsAreRefused) {
    std::string sheets = file("sheets.xlsx");
    writeWorkbook(sheets, std::vector<std::string>(1025, ""));
    auto many = TestGridMng::make();
    EXPECT_EQ(ImportTableFromExcel(sheets, many.get(), 4), 3);

    // One shared text of 1 MiB: 64 cells of it are within the bound, 65 are not.
    std::string strings = "<si><t>" + std::string(1 << 20, 'x') + "</t></si>";
    for (int count : {64, 65}) {
        SCOPED_TRACE(count);
        std::string cellsXml;
        for (int r = 1; r <= count; ++r)
            cellsXml += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) +
                        "\" t=\"s\"><v>0</v></c></row>";
        std::string path = file("bound.xlsx");
        writeWorkbook(path, {cellsXml}, strings);
        auto table = TestGridMng::make();
        table->fill(1);
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4), count == 64 ? 4 : 3);
        EXPECT_EQ(names(*table), std::vector<std::string>{"row1"});
    }
}

} // namespace
