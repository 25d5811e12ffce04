// The tables' spreadsheet commands of the main window: the dialogs offer the workbook first, and
// workbooks named in any letter case are written and read back by the exchange. An items .txt export
// tells of the names its format changes.
#include "ui/main/MainFormFixture.h"

#include "engine/model/items/ItemType.h"
#include "support/TempDir.h"
#include "ui/platform/TAdvStringGrid.h"

#include <algorithm>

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

} // namespace
} // namespace mainform
