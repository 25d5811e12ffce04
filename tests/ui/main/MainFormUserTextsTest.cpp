// Texts of the user's in the main window's tabs and menus: a result's name, a recent file and a report
// template holding "&" show it as a character, never as a mnemonic, and are used as they stand.
#include "ui/main/MainFormFixture.h"

#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"

#include <QMenu>

namespace mainform {
namespace {

TEST_F(MainFormTest, AnAmpersandOfTheUsersShowsInTabsAndMenusAsTyped) {
    TMainForm& f = make({}, false);

    // A result page named "Day <1> & co": its tab and its entry among the closed pages.
    TAdvOfficePage* page = f.NewResultPage("Day <1> & co");
    const int index = f.pagerMain_->AddSheet(page);
    EXPECT_EQ(f.pagerMain_->tabText(index), "Day <1> && co 1");
    EXPECT_EQ(page->Caption(), "Day <1> & co 1");
    page->setCaption("Lorry & trailer");
    EXPECT_EQ(f.pagerMain_->tabText(index), "Lorry && trailer");
    EXPECT_EQ(page->Caption(), "Lorry & trailer");
    f.AddRestoreItem(page);
    ASSERT_FALSE(f.mitemRestore->actions().isEmpty());
    EXPECT_EQ(f.mitemRestore->actions().back()->text(), "Lorry && trailer");

    // A recent file keeps its name for the opening.
    f.AddRecentFile("/x/Smith & Sons.kbx");
    ASSERT_FALSE(f.mnRecentFiles->actions().isEmpty());
    QAction* recent = f.mnRecentFiles->actions()[0];
    EXPECT_EQ(recent->text(), "/x/Smith && Sons.kbx");
    EXPECT_EQ(recent->data().toByteArray().toStdString(), "/x/Smith & Sons.kbx");
}

TEST_F(MainFormTest, AReportTemplateNamedWithAnAmpersandKeepsItsName) {
    TMainForm& f = make({}, false);
    const std::string own = f.ReportsDir();
    std::filesystem::create_directories(own);
    std::ofstream(own + "Loads & rest.r3d") << "<report/>";
    f.FillTemplateMenu();
    QAction* entry = nullptr;
    for (QAction* item : f.pmenuRTemplate->actions())
        if (fromQString(item->data().toString()) == "Loads & rest")
            entry = item;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Loads && rest");
    EXPECT_EQ(f.ReportTemplatePath(fromQString(entry->data().toString())), own + "Loads & rest.r3d");
    std::filesystem::remove(own + "Loads & rest.r3d");
}

} // namespace
} // namespace mainform
