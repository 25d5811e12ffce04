// F1 pressed as a user presses it, with the keyboard focus where the user left it: in a task table it
// opens the table's page, anywhere else the contents.
#include "support/ui/OneLanguage.h"
#include "ui/main/HelpViewer.h"
#include "ui/main/MainFormFixture.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QTest>

namespace mainform {
namespace {

namespace fs = std::filesystem;

// The body is the file's stem, so veh.htm reads "veh". The parent folders come first, because an
// ofstream does not create them and would fail silently.
void writePage(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "<html><body>" << file.stem().string() << "</body></html>";
}

TEST_F(MainFormTest, F1InATaskTableOpensTheTablesPageAndElsewhereTheContents) {
    TMainForm& f = make();
    const fs::path help = fs::path(path("lang")) / "en" / "help";
    for (const char* page : {"default.htm", "context/tables/veh.htm", "context/tables/itm.htm"})
        writePage(help / page);
    f.languages.baseDir = path("lang");
    testsupport::useOneLanguage(f.languages, "en");
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.actHelpUpdate();
    // canonical resolves symbolic links and throws for a missing folder, so the pages must already
    // be written.
    const QString folder = QString::fromStdString(fs::canonical(help).string());

    struct Case {
        QWidget* widget;
        QString page;
    };
    // The two grids expect their own pages; the edit field stands for a focus outside the tables
    // and expects default.htm.
    for (const Case& c :
         {Case{f.gridVeh, folder + "/context/tables/veh.htm"},
          Case{f.gridItm, folder + "/context/tables/itm.htm"}, Case{f.edtSolName, folder + "/default.htm"}}) {
        c.widget->setFocus();
        // Focus can arrive only once events are processed, so the key waits for it.
        ASSERT_TRUE(testsupport::waitUntil([&] { return c.widget->hasFocus(); }));
        QTest::keyClick(c.widget, Qt::Key_F1);
        HelpViewer* viewer = HelpViewer::instance();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->source().toLocalFile(), c.page) << c.widget->objectName().toStdString();
        // A widget has focus only in the active window, so without this the next case's focus wait
        // would fail.
        viewer->hide();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Checked after the loop, so it covers all three key presses.
    EXPECT_TRUE(alerts.calls.empty());
}

} // namespace
} // namespace mainform
