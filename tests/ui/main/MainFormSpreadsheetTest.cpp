// The tables' spreadsheet commands of the main window: the dialogs offer the workbook first, workbooks
// named in any letter case are written and read back by the exchange, and Import Items reads their
// cells as the sheet holds them. An items .txt export tells of the names its format changes.
#include "ui/main/MainFormFixture.h"

#include "engine/model/items/ItemType.h"
#include "support/TempDir.h"
#include "ui/grids/spreadsheet/BiffBookMaker.h"
#include "ui/grids/spreadsheet/XlsxBookMaker.h"
#include "ui/platform/TAdvStringGrid.h"

#include <algorithm>
#include <functional>

namespace mainform {
namespace {

using testsupport::TempDir;

TEST_F(MainFormTest, TheTablesDialogsOfferTheWorkbookFirstAmongSpreadsheets) {
    TMainForm& f = make();
    const std::string sheets = "Excel workbook (*.xlsx)|*.xlsx|Microsoft Office Excel (*.xls)|*.xls|";
    for (TAction* action :
         {f.actOpenVeh, f.actSaveVeh, f.actOpenPal, f.actSavePal, f.actOpenItm, f.actSaveItm}) {
        SCOPED_TRACE(action->objectName().toStdString());
        lastFilter.clear();
        action->trigger();
        const size_t at = lastFilter.find(sheets);
        EXPECT_NE(at, std::string::npos) << lastFilter;
        EXPECT_EQ(lastFilter.find("xls"), at + std::string("Excel workbook (*.").size()) << lastFilter;
    }
}

TEST_F(MainFormTest, AWorkbookNamedInCapitalsIsWrittenAndReadBack) {
    TMainForm& f = make();
    for (const char* name : {"Box, large", "crate"}) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
        item->setQuantity(2);
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const auto names = [&f] {
        std::vector<std::string> texts;
        for (int row = f.gridItm->FixedRows(); row < f.gridItm->RowCount() - 1; ++row)
            texts.push_back(f.gridItm->Cells(3, row));
        return texts;
    };
    const std::vector<std::string> before = names();
    ASSERT_EQ(before.size(), 2u);

    const std::string sheet = path("Items.XLSX");
    dialogAnswers = {sheet};
    f.actSaveItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(TempDir::read(sheet).substr(0, 2), "PK");

    f.objective->items()->clear();
    f.LoadGrids();
    ASSERT_TRUE(names().empty());
    dialogAnswers = {sheet};
    f.actOpenItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(f.objective->items()->size(), 2u);
}

TEST_F(MainFormTest, AnExportNamedWithoutExtensionWritesTheTypeChosenAndAsksNamingTheFileItReplaces) {
    TMainForm& f = make();
    ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
    dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = "crate";
    f.objective->items()->push_back(item);
    f.LoadGrids();
    const std::string older = path("items.kbi");
    TempDir::write(older, "an items file of another task");
    // The workbook type picked in the dialog, the name typed without extension.
    TFileDialog::scriptedExecute = [this](TFileDialog& dialog) {
        const size_t at = dialog.Filter.find("|*.xlsx");
        dialog.FilterIndex =
            static_cast<int>(std::count(dialog.Filter.begin(), dialog.Filter.begin() + at, '|') / 2 + 1);
        dialog.FileName = path("items");
        return at != std::string::npos;
    };
    const std::string sheet = path("items.xlsx");
    f.actSaveItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(TempDir::read(sheet).substr(0, 2), "PK");
    EXPECT_EQ(TempDir::read(older), "an items file of another task");

    TempDir::write(sheet, "mine");
    alerts.answers = {answerNo, answerYes};
    f.actSaveItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "can_overwrite");
    EXPECT_EQ(alerts.calls[0].text, " File already Exists. Overwrite?");
    EXPECT_EQ(alerts.calls[0].details, sheet);
    EXPECT_EQ(TempDir::read(sheet), "mine");
    f.actSaveItm->trigger();
    EXPECT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(TempDir::read(sheet).substr(0, 2), "PK");
    EXPECT_EQ(TempDir::read(older), "an items file of another task");
}

// An items .txt writes a name's blanks as "_": its export says so once, naming the first such name as it
// reads back and the files that keep names; the other files say nothing.
TEST_F(MainFormTest, AnItemsTxtExportSaysOnceThatNamesWithBlanksReadBackChanged) {
    TMainForm& f = make();
    for (const char* name : {"crate", "Set A & B", "Box\tlarge"}) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const std::string text = path("items.txt");
    dialogAnswers = {text};
    f.actSaveItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "txt_blanks");
    EXPECT_EQ(alerts.calls[0].text,
              "An items .txt writes each blank of a name as \"_\", so names with blanks "
              "read back changed. Items files (.kbi) and workbooks (.xlsx) keep names "
              "as they are.");
    EXPECT_EQ(alerts.calls[0].details, "\"Set A &amp; B\" reads back as \"Set_A_&amp;_B\"");
    alerts.calls.clear();
    for (const char* other : {"items.kbi", "items.xlsx"}) {
        dialogAnswers = {path(other)};
        f.actSaveItm->trigger();
    }
    EXPECT_TRUE(alerts.calls.empty());
    // What the .txt holds reads back so.
    ASSERT_LE(f.objective->loadFile(text.c_str(), 4), 0);
    std::vector<std::string> names;
    for (const auto& item : *f.objective->items())
        names.push_back(item->name());
    EXPECT_EQ(names, (std::vector<std::string>{"crate", "Set_A_&_B", "Box_large"}));
}

// Import Items reads a workbook's cells as the sheet holds them, from an .xlsx and an .xls alike: a
// formula by its stored value, a name with its blanks; a formula stored without its value, and a
// Boolean cell in Mass, refuse the import naming the sheet, row and column, and the table stays.
TEST_F(MainFormTest, ImportItemsReadsAWorkbooksCellsAsTheSheetHoldsThem) {
    using namespace testbiff;
    TMainForm& f = make();
    ZEFA::Ptr<ZEFA::KBX::IItem3d> kept = f.objective->newItem();
    dynamic_cast<ZEFA::KBX::ItemType*>(kept.get())->name_value = "kept";
    f.objective->items()->push_back(kept);
    f.LoadGrids();
    const auto firstName = [&f] { return f.objective->items()->container().front()->name(); };
    const std::vector<std::string> keys = {"[Name]", "[Length]", "[Width]", "[Height]", "[Mass]"};
    // Row 2 of each workbook: a name, the sizes, then the mass cell of the case.
    const auto xlsx = [&](const std::string& name, const std::string& mass) {
        const std::string file = path("case.xlsx");
        testxlsx::writeWorkbook(
            file,
            {testxlsx::row(1, keys) +
             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + name +
             "</t></is></c><c r=\"B2\"><v>600</v></c><c r=\"C2\"><v>400</v></c><c r=\"D2\"><v>300</v></c>" +
             mass + "</row>"});
        return file;
    };
    const auto xls = [&](const std::string& name, const std::string& mass) {
        std::string records;
        for (size_t c = 0; c < keys.size(); ++c)
            records += cell(0x0204, 0, static_cast<int>(c), narrowText(keys[c]));
        records += cell(0x0204, 1, 0, narrowText(name)) + cell(0x0203, 1, 1, le64(600)) +
                   cell(0x0203, 1, 2, le64(400)) + cell(0x0203, 1, 3, le64(300)) + mass;
        const std::string file = path("case.xls");
        TempDir::write(file, compoundFile(workbookStream({records})));
        return file;
    };
    const auto formula = [](const std::string& result) {
        return cell(0x0006, 1, 4, result + std::string(6, '\0'));
    };
    const std::string noValue =
        " is stored without its value, and an import reads only the values a workbook stores";
    struct Case {
        const char* what;
        std::function<std::string()> file;
        std::string refusal; // the message's line after the file, as it shows it; empty: read
        std::string name;
        double mass;
    };
    const Case cases[] = {
        {"formula without a value", [&] { return xlsx("box", "<c r=\"E2\"><f>2*3</f><v></v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: the formula &quot;=2*3&quot;" + noValue, "", 0},
        {"formula with its value", [&] { return xlsx("box", "<c r=\"E2\"><f>2*3</f><v>6</v></c>"); }, "",
         "box", 6},
        {"TRUE in Mass", [&] { return xlsx("box", "<c r=\"E2\" t=\"b\"><v>1</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: &quot;TRUE&quot; cannot be read as Mass: it is no number",
         "", 0},
        {"padded name", [&] { return xlsx("  padded  ", "<c r=\"E2\"><v>2.5</v></c>"); }, "", "  padded  ",
         2.5},
        {"binary formula without a value",
         [&] { return xls("box", formula(std::string("\0\0\0\0\0\0\xFF\xFF", 8))); },
         "sheet &quot;S&quot;, row 2, column E: a formula" + noValue, "", 0},
        {"binary formula with its value", [&] { return xls("box", formula(le64(6))); }, "", "box", 6},
        {"binary TRUE in Mass", [&] { return xls("box", cell(0x0205, 1, 4, std::string("\x01\x00", 2))); },
         "sheet &quot;S&quot;, row 2, column E: &quot;TRUE&quot; cannot be read as Mass: it is no number", "",
         0},
        {"binary padded name", [&] { return xls("  padded  ", cell(0x0203, 1, 4, le64(2.5))); }, "",
         "  padded  ", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.calls.clear();
        const std::string file = c.file();
        const std::string before = firstName();
        dialogAnswers = {file};
        f.actOpenItm->trigger();
        ASSERT_EQ(f.objective->items()->size(), 1u);
        if (c.refusal.empty()) {
            EXPECT_TRUE(alerts.calls.empty());
            EXPECT_EQ(firstName(), c.name);
            EXPECT_DOUBLE_EQ(f.objective->items()->container().front()->mass(), c.mass);
            continue;
        }
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].details, file + ", " + c.refusal);
        EXPECT_EQ(firstName(), before);
    }
}

// An item "nil" reads back from an items .txt empty, since the format writes the empty text so: the
// export says so, beside the note of the blanks; the other files keep the name and say nothing.
TEST_F(MainFormTest, AnItemsTxtExportSaysThatANameNilReadsBackEmpty) {
    TMainForm& f = make();
    for (const char* name : {"crate", "nil", "Set A", "nil"}) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const auto readBack = [&f](const std::string& file) {
        f.objective->items()->clear();
        EXPECT_LE(f.objective->loadFile(file.c_str(), 4), 0);
        std::vector<std::string> names;
        for (const auto& item : *f.objective->items())
            names.push_back(item->name());
        return names;
    };
    const std::string text = path("items.txt");
    dialogAnswers = {text};
    f.actSaveItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "txt_blanks");
    EXPECT_EQ(alerts.calls[1].key, "txt_nil");
    EXPECT_EQ(alerts.calls[1].text,
              "An items .txt writes an empty name as \"nil\", so a name \"nil\" reads back "
              "empty. Items files (.kbi) and workbooks (.xlsx) keep names as they are.");
    EXPECT_EQ(alerts.calls[1].details, "\"nil\" reads back as \"\"");
    alerts.calls.clear();
    for (const char* other : {"items.kbi", "items.xlsx"}) {
        dialogAnswers = {path(other)};
        f.actSaveItm->trigger();
    }
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(readBack(path("items.kbi")), (std::vector<std::string>{"crate", "nil", "Set A", "nil"}));
    dialogAnswers = {path("items.xlsx")};
    f.actOpenItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    std::vector<std::string> imported;
    for (const auto& item : *f.objective->items())
        imported.push_back(item->name());
    EXPECT_EQ(imported, (std::vector<std::string>{"crate", "nil", "Set A", "nil"}));
    EXPECT_EQ(readBack(text), (std::vector<std::string>{"crate", "", "Set_A", ""}));
}

} // namespace
} // namespace mainform
