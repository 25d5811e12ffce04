// The name a save dialog answers: a name typed without an extension gets the chosen filter's, whatever
// the dialog's default; a name with one, or a filter without one, keeps the name as typed.
#include "ui/platform/FileDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogsTest, ANameWithoutExtensionGetsTheChosenFiltersExtension) {
    const std::string items =
        "Items files (*.kbi)|*.kbi|XML format (*.xml)|*.xml|Excel workbook (*.xlsx)|*.xlsx|"
        "Microsoft Office Excel (*.xls)|*.xls";
    struct Case {
        const char* filter;
        int index;
        const char* defaultExt;
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        {items.c_str(), 3, "kbi", "/d/items", "/d/items.xlsx"},
        {items.c_str(), 1, "kbi", "/d/items", "/d/items.kbi"},
        {items.c_str(), 4, "kbi", "/d/items", "/d/items.xls"},
        {items.c_str(), 3, "kbi", "/d/items.kbi", "/d/items.kbi"}, // an extension typed decides
        {items.c_str(), 3, "kbi", "/d/v1.2/items", "/d/v1.2/items.xlsx"},
        {items.c_str(), 3, "kbi", "/d/.items", "/d/.items"},
        {items.c_str(), 3, "kbi", "/d/", "/d/"},
        {items.c_str(), 3, "kbi", "", ""},
        {items.c_str(), 0, "kbi", "/d/items", "/d/items.kbi"}, // no filter chosen: the first
        {items.c_str(), 9, "kbi", "/d/items", "/d/items.kbi"},
        {"Sheets|*.xls;*.xlsx|All files|*.*", 1, "", "items", "items.xls"},
        {"Sheets|*.xls;*.xlsx|All files|*.*", 2, "xls", "items", "items"},
        {"All files|*.*|Pages|*.htm", 1, "htm", "items", "items.htm"},
        {"", 1, "kbx", "task", "task.kbx"},
        {"", 1, "*", "task", "task"},
        {"Reports|*.htm", 1, "", "report", "report.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " #" + std::to_string(c.index) + " " + c.typed);
        EXPECT_EQ(TFileDialog::nameWithFilterExtension(c.filter, c.index, c.defaultExt, c.typed), c.file);
    }
}

TEST(FileDialogsTest, ExecuteStartsAtTheFirstFilterAndNamesTheFileOfTheChosenOne) {
    TSaveDialog save;
    save.Filter = "Items files (*.kbi)|*.kbi|Excel workbook (*.xlsx)|*.xlsx";
    save.DefaultExt = "kbi";
    save.FilterIndex = 2;
    int offered = 0;
    TFileDialog::scriptedExecute = [&offered](TFileDialog& dialog) {
        offered = dialog.FilterIndex;
        dialog.FilterIndex = 2;
        dialog.FileName = "/d/items";
        return true;
    };
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(save.FileName, "/d/items.xlsx");

    // An open dialog answers the name as chosen.
    TOpenDialog open;
    open.Filter = save.Filter;
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/d/items");
    TFileDialog::scriptedExecute = nullptr;
}

} // namespace
