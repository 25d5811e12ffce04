// Binary Excel workbooks: every kind of cell a table needs read from records made by hand, in a small
// and in a large stream; damaged files (a table of them, the found reproducer among them) refused
// without touching the table; and the program's own sheet layout imported from a binary workbook.
#include "BiffBookMaker.h"
#include "CellImportCheck.h"
#include "support/TempDir.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace testbiff;
using testsupport::FakeMainForm;
using testsupport::TestGridMng;

using testsupport::TempDir;

std::string dataFile(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

// Shared texts: "Box" (plain), "Ящик" (wide, with a formatting run and extra data) and "Crate", whose
// characters go on in a CONTINUE record as wide ones.
std::string sharedTexts() {
    std::string rich = le16(4) + '\x0D' + le16(1) + le32(6);
    for (char16_t c : std::u16string(u"Ящик"))
        rich += le16(c);
    rich += le32(0) + std::string(6, '\x55');
    return record(0x00FC, le32(3) + le32(3) + narrowText("Box") + rich + le16(5) + '\0' + "Cr") +
           record(0x003C, std::string("\x01") + le16('a') + le16('t') + le16('e'));
}

// The first sheet: one cell of every kind (a text with formatting runs too); a chart within it whose
// cell is not the sheet's.
std::string cellsSheet() {
    std::string mulRk = le16(1) + le16(2); // row 2, from column C
    for (uint32_t rk : {uint32_t(7 << 2 | 2), uint32_t(250 << 2 | 3)})
        mulRk += le16(0) + le32(rk);
    mulRk += le16(3);
    return cell(0x00FD, 0, 0, le32(0)) + cell(0x00FD, 0, 1, le32(1)) + cell(0x00FD, 0, 2, le32(2)) +
           cell(0x0204, 0, 3, wideText(u"Стол")) + cell(0x0203, 1, 0, le64(2.5)) +
           cell(0x027E, 1, 1, le32(static_cast<uint32_t>(-12) << 2 | 2)) + record(0x00BD, mulRk) +
           cell(0x0205, 2, 0, std::string("\x01\x00", 2)) + cell(0x0205, 2, 1, std::string("\x07\x01", 2)) +
           cell(0x0006, 3, 0, le64(0.1) + std::string(6, '\0')) +
           cell(0x0006, 3, 1, std::string("\0\0\0\0\0\0\xFF\xFF", 8) + std::string(6, '\0')) +
           record(0x0207, narrowText("formula text")) +
           cell(0x0006, 3, 2, std::string("\x01\0\x01\0\0\0\xFF\xFF", 8) + std::string(6, '\0')) +
           cell(0x00D6, 4, 0, narrowText("rich") + le16(1) + le32(0)) + bof(0x20) +
           cell(0x0204, 9, 0, narrowText("in a chart")) + eof();
}

class BinaryWorkbookTest : public testing::Test {
protected:
    FakeMainForm form;
    testsupport::TempDir dir;
};

TEST_F(BinaryWorkbookTest, EveryKindOfCellIsReadFromASmallAndALargeStream) {
    // Padding that no reader looks at makes the second stream take whole sectors of its own.
    for (size_t padding : {size_t{0}, size_t{6000}}) {
        SCOPED_TRACE(padding);
        std::string globals = sharedTexts() + sheetEntry(0xFFFFFF, 2); // a chart sheet, never read
        std::string stream = workbookStream(
            {cellsSheet() + record(0x00EC, std::string(padding, 'x')), cell(0x00FD, 4, 2, le32(2))}, globals);
        std::string path = dir.file("cells.xls");
        TempDir::write(path, compoundFile(stream));

        WorkbookReader reader;
        reader.open(path);
        ASSERT_EQ(reader.sheetCount(), 2);
        EXPECT_EQ(reader.sheetName(0), "S");
        WorkbookSheet cells = reader.readSheet(0);
        const std::pair<std::pair<int, int>, const char*> expected[] = {
            {{1, 1}, "Box"},  {{1, 2}, "Ящик"},    {{1, 3}, "Crate"}, {{1, 4}, "Стол"},
            {{2, 1}, "2.5"},  {{2, 2}, "-12"},     {{2, 3}, "7"},     {{2, 4}, "2.5"},
            {{3, 1}, "TRUE"}, {{3, 2}, "#DIV/0!"}, {{4, 1}, "0.1"},   {{4, 2}, "formula text"},
            {{4, 3}, "TRUE"}, {{5, 1}, "rich"},
        };
        for (const auto& [at, text] : expected)
            EXPECT_EQ(cells.cell(at.first, at.second), LangMulti::toCp1251(text))
                << at.first << "," << at.second;
        EXPECT_EQ(cells.cellCount(), std::size(expected)); // nothing of the chart
        EXPECT_EQ(reader.readSheet(1).cell(5, 3), "Crate");
    }
}

TEST_F(BinaryWorkbookTest, DamagedFilesAreRefusedAndTheTableStays) {
    const std::string good = workbookStream({cellsSheet()}, sharedTexts());
    auto withSheet = [](const std::string& sheet) {
        return compoundFile(workbookStream({sheet}, sharedTexts()));
    };
    auto patched = [](std::string bytes, size_t at, const std::string& with) {
        return bytes.replace(at, with.size(), with);
    };
    std::string bigger = good + record(0x00EC, std::string(5000, 'x')); // in sectors of its own
    // 1,024 entries of one sheet of 128 KB: each read walks it again, 128 MB in all unless every walk is
    // charged to the workbook.
    std::string repeated;
    {
        std::string sheet = bof(0x10);
        for (int i = 0; i < 16; ++i)
            sheet += record(0x00EC, std::string(8000, 'x'));
        sheet += eof();
        const size_t globals = bof(5).size() + 1024 * sheetEntry(0).size() + eof().size();
        std::string entries;
        for (int i = 0; i < 1024; ++i)
            entries += sheetEntry(static_cast<uint32_t>(globals));
        repeated = bof(5) + entries + eof() + sheet;
    }
    struct Case {
        const char* name;
        std::string bytes;
        int8_t code;
    };
    const Case cases[] = {
        {"the found reproducer", TempDir::read(dataFile("xls-string-length-overread.xls")), 3},
        {"a shared text longer than its record",
         compoundFile(workbookStream({}, record(0x00FC, le32(1) + le32(1) + le16(0xFFFF) + '\x01' + "ab"))),
         3},
        {"a cell text longer than its record", withSheet(cell(0x0204, 0, 0, le16(0xFFFF) + '\0' + "short")),
         8},
        {"a shared text that is not there", withSheet(cell(0x00FD, 0, 0, le32(3))), 8},
        {"a row of numbers whose size does not match",
         withSheet(record(0x00BD, le16(0) + le16(0) + le16(0) + le32(2) + le16(5))), 8},
        {"a record longer than the stream", compoundFile(good.substr(0, good.size() - 3)), 8},
        {"a globals record longer than the stream", compoundFile(bof(5) + le16(0x0042) + le16(100) + "ab"),
         3},
        {"a sheet entry outside the stream", compoundFile(workbookStream({}, sheetEntry(0x7FFFFFFF))), 8},
        {"more sheets than a workbook may hold",
         compoundFile(workbookStream(std::vector<std::string>(1025, ""))), 3},
        {"one sheet entered 1,024 times", compoundFile(repeated), 3},
        {"a password", compoundFile(workbookStream({}, record(0x002F, std::string(6, '\0')))), 3},
        {"an Excel 95 workbook", compoundFile(record(0x0809, le16(0x0500) + le16(5) + std::string(4, '\0'))),
         3},
        {"a stream of another name", compoundFile(good, u"Book"), 3},
        {"no compound file header", patched(compoundFile(good), 4, "xxxx"), 3},
        {"sectors of another size", patched(compoundFile(good), 0x1E, le16(7)), 3},
        {"an allocation sector outside the file", patched(compoundFile(good), 0x4C, le32(900)), 3},
        {"a directory outside the file", patched(compoundFile(good), 0x30, le32(77)), 3},
        {"a chain that runs in a loop", patched(compoundFile(bigger), 512 + 4 * 3, le32(2)), 3},
        {"a small-sector chain that loops", patched(compoundFile(good), 3 * 512, le32(0)), 3},
        {"a stream longer than its sectors", patched(compoundFile(good), 1024 + 128 + 0x78, le32(70000)), 3},
        {"a file cut short", compoundFile(bigger).substr(0, 2048), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file("damaged.xls");
        TempDir::write(path, c.bytes);
        auto table = TestGridMng::make();
        table->fill(2);
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4), c.code);
        EXPECT_TRUE(table->imported.empty());
        EXPECT_EQ(table->grid->Cells(TestGridMng::nameColumn, 3), "row2");
    }
}

// The workbook is the stream of the file's root: an embedded object's storage holding a "Workbook" of
// its own, listed before it in the directory, is not read for it; without the root's tree, the first
// listed is.
TEST_F(BinaryWorkbookTest, TheWorkbookIsTheRootsStreamNotAnEmbeddedOnes) {
    std::string file = compoundFile(
        workbookStream({cell(0x0204, 0, 0, narrowText("[Name]")) + cell(0x0204, 1, 0, narrowText("crate"))}));
    // The directory (sector 1): the root, then its one stream; made into the root, an embedded stream
    // of the same name and place but 8 bytes long, the storage that holds it, and the root's own stream.
    const size_t directory = 1024;
    const std::string root = file.substr(directory, 128);
    const std::string stream = file.substr(directory + 128, 128);
    std::string embedded = stream;
    embedded.replace(0x78, 4, le32(8));
    std::string storage = stream;
    const std::u16string name = u"MBD0000001";
    storage.replace(0, 64, std::string(64, '\0'));
    for (size_t i = 0; i < name.size(); ++i)
        storage.replace(2 * i, 2, le16(name[i]));
    storage.replace(0x40, 3, le16(static_cast<uint32_t>(name.size() + 1) * 2) + '\x01');
    // Its right sibling the root's stream, its child the embedded one.
    storage.replace(0x48, 8, le32(3) + le32(1));
    storage.replace(0x74, 8, le32(0) + le32(0));
    std::string ownRoot = root;
    ownRoot.replace(0x4C, 4, le32(2));
    file.replace(directory, 512, ownRoot + embedded + storage + stream);
    const std::string path = dir.file("embedded.xls");
    TempDir::write(path, file);
    auto table = TestGridMng::make();
    ASSERT_EQ(ImportTableFromExcel(path, table.get(), 4), -4);
    EXPECT_EQ(table->imported, (std::vector<GridMng::ImportedRow>{{{3, "crate"}}}));

    // A root whose tree its writer left out: the first "Workbook" listed is read.
    std::string treeless = file;
    treeless.replace(directory + 0x4C, 4, le32(0xFFFFFFFF));
    treeless.replace(directory + 128, 128, stream);
    TempDir::write(path, treeless);
    auto again = TestGridMng::make();
    ASSERT_EQ(ImportTableFromExcel(path, again.get(), 4), -4);
    EXPECT_EQ(again->imported, table->imported);
}

// A workbook protected by a password is refused saying so, an .xlsx (its archive encrypted in a compound
// file) as an .xls.
TEST_F(BinaryWorkbookTest, AWorkbookProtectedByAPasswordIsRefusedSayingSo) {
    const std::string files[] = {
        compoundFile(std::string(600, 'x'), u"EncryptedPackage"),
        compoundFile(workbookStream({}, record(0x002F, std::string(6, '\0')))),
    };
    for (const std::string& bytes : files) {
        const std::string path = dir.file("locked.xlsx");
        TempDir::write(path, bytes);
        auto table = TestGridMng::make();
        ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
        EXPECT_EQ(ImportTableFromExcel(path, table.get(), 4, report.get()), 3);
        ASSERT_EQ(report->entries().size(), 1u);
        EXPECT_EQ(report->entries()[0].reason, "an Excel file protected by a password");
    }
}

// A binary sheet's cells as it holds them: a formula by its stored value, and a text formula whose
// text never comes refuses the import; so does a Boolean cell where a number is read; a name keeps its
// blanks.
TEST_F(BinaryWorkbookTest, FormulasBooleansAndNamesAreReadAsTheSheetHoldsThem) {
    const auto formula = [](int col, const std::string& result) {
        return cell(0x0006, 1, col, result + std::string(6, '\0'));
    };
    const std::string textResult("\0\0\0\0\0\0\xFF\xFF", 8);
    const std::string named = cell(0x0204, 1, 0, narrowText("box"));
    struct Case {
        const char* name;
        std::string cells;  // of row 2, under [Name], [Quantity] and [Mass]
        std::string reason; // empty: read
        GridMng::ImportedRow read;
    };
    const std::string noValue =
        "a formula is stored without its value, and an import reads only the values a workbook stores";
    const Case cases[] = {
        {"text formula without its text, at the sheet's end", named + formula(2, textResult), noValue, {}},
        {"text formula without its text, before a cell", formula(2, textResult) + named, noValue, {}},
        {"text formula with its text",
         named + formula(2, textResult) + record(0x0207, narrowText("7")),
         "",
         {{3, "box"}, {5, "7"}}},
        {"number formula", named + formula(2, le64(6)), "", {{3, "box"}, {5, "6"}}},
        {"Boolean",
         named + cell(0x0205, 1, 2, std::string("\x01\x00", 2)),
         "\"TRUE\" cannot be read as Mass: it is no number",
         {}},
        {"Boolean formula",
         named + formula(2, std::string("\x01\0\x00\0\0\0\xFF\xFF", 8)),
         "\"FALSE\" cannot be read as Mass: it is no number",
         {}},
        {"padded name", cell(0x0204, 1, 0, narrowText("  padded ")), "", {{3, "  padded "}}},
    };
    const std::string keys = cell(0x0204, 0, 0, narrowText("[Name]")) +
                             cell(0x0204, 0, 1, narrowText("[Quantity]")) +
                             cell(0x0204, 0, 2, narrowText("[Mass]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("cells.xls");
        TempDir::write(path, compoundFile(workbookStream({keys + c.cells})));
        auto table = TestGridMng::make();
        testcells::expectReadOrRefused(path, *table, c.reason, c.read, "sheet \"S\", row 2, column C");
    }
}

TEST_F(BinaryWorkbookTest, TheProgramsSheetLayoutImportsFromABinaryWorkbook) {
    // The exported sheet, cell by cell, as a binary workbook writes it: numbers as numbers.
    auto source = TestGridMng::make(15, 5);
    source->fill(12);
    std::string xlsx = dir.file("table.xlsx");
    ASSERT_EQ(ExportTableToExcel(xlsx, source.get()), 0);
    WorkbookReader reader;
    reader.open(xlsx);
    WorkbookSheet exported = reader.readSheet(0);
    std::string records;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 15; ++c) {
            const std::string& text = exported.cell(r, c);
            if (text.empty())
                continue;
            bool number = text.find_first_not_of("0123456789.") == std::string::npos;
            records += number ? cell(0x0203, r - 1, c - 1, le64(std::stod(text)))
                              : cell(0x0204, r - 1, c - 1, narrowText(text));
        }
    std::string xls = dir.file("table.xls");
    TempDir::write(xls, compoundFile(workbookStream({records})));

    auto fromXlsx = TestGridMng::make(15, 5);
    auto fromXls = TestGridMng::make(15, 5);
    ASSERT_EQ(ImportTableFromExcel(xlsx, fromXlsx.get(), 3), -3);
    ASSERT_EQ(ImportTableFromExcel(xls, fromXls.get(), 3), -3);
    ASSERT_EQ(fromXls->imported.size(), 12u);
    EXPECT_EQ(fromXls->imported, fromXlsx->imported);
}

} // namespace
