/*
 * Builds the main window inside the test process and drives it as a user or the operating system
 * would: through menu actions, event handlers, start-up arguments, stored settings and task files.
 * The fixture supplies the window (`make`, `reopen`, `form`) and stands in for the outside world:
 * alerts are recorded in `alerts.calls` and answered from `alerts.answers`, while file dialogs
 * take their names from `dialogAnswers` and are logged in `shownDialogs`. Answers therefore have
 * to be set before the command that asks for them. Tests about stored state work in rounds: write
 * values or close one window, build the next, then compare what it read or what is left in the
 * settings.
 */
#include "MainFormFixture.h"

#include "support/CyrillicText.h"
#include "support/TempDir.h"

#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/EditLinks.h"
#include "ui/platform/HtmlText.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"
#include "ui/undo_redo/URAction.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::IItem3d;

std::string readText(const char* key, const char* name) {
    TRegistry registry;
    registry.OpenKey(std::string("\\Software\\kubrix-zent\\") + key, false);
    return registry.ValueExists(name) ? registry.ReadString(name) : "<none>";
}

// Must run before the window that should read the values is built. It returns void because
// ASSERT_TRUE needs that; a failed assertion leaves this function but not the calling test, which
// then goes on with the values unwritten.
void writeValues(const char* key, const std::vector<std::pair<std::string, std::string>>& values) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string("\\Software\\kubrix-zent\\") + key, true));
    for (const auto& [name, value] : values)
        registry.WriteString(name, value);
    registry.CloseKey();
}

// The texts keep their '&' mnemonic marks, so a comparison also checks the access keys, as in
// "&File".
QStringList menuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// ---- Window

TEST_F(MainFormTest, BuildsWithTheTaskPageTheFourGridsAndTheirManagers) {
    TMainForm& f = make();
    ASSERT_EQ(f.pagerMain()->count(), 1);
    EXPECT_EQ(f.pagerMain()->widget(0)->objectName(), "pageTask");
    // Each table can be reached from its grid or from the panel around it, and both ways must lead
    // to the same manager. A widget that belongs to no table, such as the pager, gives null.
    const std::pair<TAdvStringGrid*, TAdvPanel*> tables[] = {{f.gridAlg, f.pnlTaskAlg},
                                                             {f.gridVeh, f.pnlTaskVeh},
                                                             {f.gridPal, f.pnlTaskPal},
                                                             {f.gridItm, f.pnlTaskItm}};
    for (const auto& [grid, panel] : tables) {
        ASSERT_NE(f.managerOf(grid), nullptr) << grid->objectName().toStdString();
        EXPECT_EQ(f.managerOf(grid), f.managerOf(panel));
    }
    EXPECT_EQ(f.managerOf(f.pagerMain()), nullptr);
    EXPECT_EQ(menuTitles(f.menuBar()),
              QStringList({"&File", "&Edit", "&Run", "&View", "&Settings", "&Language", "&Help"}));
    EXPECT_TRUE(f.mitmFile->actions().contains(f.actOpen));
    EXPECT_TRUE(f.mitmRun->actions().contains(f.actRun));
    // Disabled by hand first, so that the enabled state checked afterwards can only come from the
    // update handler.
    f.actRun->setEnabled(false);
    f.actRunUpdate();
    EXPECT_TRUE(f.actRun->isEnabled());
    // The default task is in the tables.
    EXPECT_GT(f.gridAlg->RowCount(), f.gridAlg->FixedRows());
    EXPECT_EQ(f.windowTitle(), "Quobel");
}

TEST_F(MainFormTest, ModifiedMarkAndCaption) {
    TMainForm& f = make();
    f.SetModified(1);
    f.SetModified(5);
    // The marks are bits, but the field is not just the OR of the two arguments: 1 | 5 is 5, while
    // 7 also holds bit 2. Compare with the whole expected value here, not with the argument passed
    // last.
    EXPECT_EQ(f.modified, 7);
    EXPECT_EQ(f.windowTitle(), "Quobel*");
    f.fileName = "/some/folder/cargo.kbx";
    // Zero clears the mark. The star goes, Save is disabled, and the caption shows the file's name
    // in brackets without its folder.
    f.SetModified(0);
    EXPECT_EQ(f.windowTitle(), "Quobel [cargo.kbx]");
    EXPECT_FALSE(f.actSave->isEnabled());
}

TEST_F(MainFormTest, EachSettingsCommandOpensTheDialogItNames) {
    TMainForm& f = make();
    std::vector<std::string> opened;
    // The two hooks replace the real dialogs. Each one records the command text it belongs to, so
    // the test needs no modal window and can compare names directly.
    f.showAlertSettings = [&] { opened.push_back("Alerts"); };
    f.showSoapForm = [&] {
        opened.push_back("Connection");
        return 2;
    };
    std::vector<std::string> named;
    for (QAction* command : f.mitmSettings->actions()) {
        if (command->isSeparator())
            continue;
        // The mnemonic mark is removed to match the plain names the hooks record. Triggering in
        // menu order makes `opened` comparable with `named` entry by entry, which also catches two
        // commands wired to each other's dialog.
        named.push_back(fromQString(command->text().remove('&')));
        command->trigger();
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Alerts", "Connection"}));
    EXPECT_EQ(opened, named);
}

TEST_F(MainFormTest, SmallServices) {
    EXPECT_EQ(TMainForm::SwapRedBlue(0x0000FF), 0xFF0000u);
    // The lowest and the third byte change places and the middle one stays: 0x12 34 56 becomes
    // 0x56 34 12.
    EXPECT_EQ(TMainForm::SwapRedBlue(0x123456), 0x563412u);
    TMainForm& f = make();
    // An alert key with an empty entry shows the default and keeps the empty entry.
    f.ShowAlert("test_key", "Default text", 0);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].text, "Default text");
    EXPECT_EQ(f.languages.currentLanguage().others["alert"]["test_key"].name, "");
    // Server errors through the current language's "soap_error" texts.
    EXPECT_EQ(f.ServerErrorText("srv1250", "Server busy"), "Server busy");
    // The lookup for srv1250 goes to the entry of its hundred, srv1200, and the default text
    // passed in is stored there. A text for a whole group of codes therefore stands under the
    // round number.
    EXPECT_EQ(f.languages.currentLanguage().others["soap_error"]["srv1200"].name, "Server busy");
    // Whole texts, however long.
    std::string longText(40000, 'a');
    // Each 'a' takes one byte in UTF-8 as well, so equal sizes mean that nothing was cut off.
    EXPECT_EQ(TMainForm::ConvertToUtf8(longText).size(), longText.size());
    f.pnlTaskItm->show();
    EXPECT_FALSE(TMainForm::IsControlShowing(f.gridItm)); // the window itself is hidden
    // Null counts as showing, so a caller without a control is not held back.
    EXPECT_TRUE(TMainForm::IsControlShowing(nullptr));
}

// ---- Start-up arguments

TEST_F(MainFormTest, CommandLineArguments) {
    // The number is read from the leading digits: "12x" gives 12 and "abc" gives 0. The bare
    // option means 5, while "--debug3" has no '=' and leaves the level at 0. An empty path after
    // "--rest_autosave=" leaves the path empty, and the options work in either order.
    struct Case {
        std::vector<std::string> arguments;
        int debugLevel;
        std::string restFile;
    } cases[] = {
        {{"--debug=abc"}, 0, ""},      {{"--debug=12x"}, 12, ""},
        {{"--debug"}, 5, ""},          {{"--debug3"}, 0, ""},
        {{"--rest_autosave="}, 0, ""}, {{"--rest_autosave=/tmp/rest.kbx", "--debug=3"}, 3, "/tmp/rest.kbx"},
    };
    for (const Case& c : cases) {
        TMainForm& f = make(c.arguments);
        EXPECT_EQ(f.debugLevel(), c.debugLevel) << c.arguments[0];
        EXPECT_EQ(f.restAutosavePath(), c.restFile) << c.arguments[0];
        // Options must not be taken for task files, which would show up in this list.
        EXPECT_TRUE(f.recentFiles.empty());
        // Destroys the window so that the next case starts with its own arguments and nothing left
        // from this one.
        form.reset();
    }
}

TEST_F(MainFormTest, AbsoluteTaskFileArgumentsOpenAndFailuresStayOutOfRecentFiles) {
    make();
    std::string file = writeTask("cargo.kbx");
    form.reset();
    // The missing file comes first on purpose: its failure must stop neither the option nor the
    // good file after it. Just one alert appears, and the good file alone gives the window its
    // name and enters the recent files.
    TMainForm& f = make({path("missing.kbx"), "--gh=en", file});
    ASSERT_EQ(alerts.calls.size(), 1u); // the missing file's message, naming it
    EXPECT_EQ(alerts.calls[0].key, "io003");
    EXPECT_EQ(alerts.calls[0].details, path("missing.kbx") + ": The file does not exist or cannot be read.");
    EXPECT_EQ(f.fileName, file);
    EXPECT_EQ(f.recentFiles, std::vector<std::string>{file});
    EXPECT_EQ(f.windowTitle(), "Quobel [cargo.kbx]");
}

// ---- First start

// The width a text needs as a grid cell or a caption bar draws it: the rendered HTML without the
// document's right margin, and `insets` pixels beside it.
int neededWidth(const std::string& html, const QFont& font, int insets) {
    HtmlTextDocument doc;
    doc.setDefaultFont(font);
    QTextOption option;
    // Without wrapping the text is measured on one line; a wrapped document could report a
    // narrower width than the caption needs.
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    doc.setCellHtml(html);
    // Rounded up, since a column is a whole number of pixels wide: a text of 61.2 pixels needs 62.
    return insets + static_cast<int>(std::ceil(doc.size().width() - doc.documentMargin()));
}

// The window's designed size scaled, within the screen.
QSize firstWindowSize() {
    // Uses the available area, which leaves out task bars and the like, and keeps 32 pixels of
    // width and 64 of height free. With 1024 x 768 available the window gets at most 992 x 704,
    // whatever the design asks for.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    return QSize(std::min(designWidth(1005), room.width() - 32),
                 std::min(designWidth(810), room.height() - 64));
}

// Adds a window that has finished its background loading. Checks of widths need this, because the
// pane is fitted to the branches and these arrive from threads after the window is built.
class FirstStartTest : public MainFormTest {
protected:
    // The window shown, its database branches loaded and the pane fitted to them.
    TMainForm& started() {
        TMainForm& f = make();
        f.show();
        // Both conditions count: the queue can be empty while a thread is still working on the
        // last entry taken from it. The wait gives up after 20 seconds and marks the test as
        // failed, but the window is still returned.
        EXPECT_TRUE(testsupport::waitUntil(
            [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000));
        // Handles the events still waiting once the threads have ended, so that sizes are read
        // after the layout has settled.
        QCoreApplication::processEvents();
        return f;
    }
};

// Measures each title with the grid's own font and 4 pixels of inset. `Cells` takes the column
// first and the row second, so (c, 0) is the title row; the fixed columns at the left are skipped.
TEST_F(FirstStartTest, NoColumnTitleIsCut) {
    TMainForm& f = started();
    // Advanced columns too: a switch shows them at their width.
    for (TAdvStringGrid* grid : {f.gridItm, f.gridVeh, f.gridPal})
        for (int c = grid->FixedCols(); c < grid->ColCount(); ++c)
            EXPECT_LE(neededWidth(grid->Cells(c, 0), grid->font(), 4), grid->ColWidths(c))
                << grid->objectName().toStdString() << " " << grid->Cells(c, 0);
    // The settings' captions stand in their second column.
    for (int r = 0; r < f.gridAlg->RowCount(); ++r)
        EXPECT_LE(neededWidth(f.gridAlg->Cells(1, r), f.gridAlg->font(), 4), f.gridAlg->ColWidths(1))
            << f.gridAlg->Cells(1, r);
}

TEST_F(FirstStartTest, TheDatabasePaneShowsItsCaptionAndBranchesWhole) {
    TMainForm& f = started();
    auto* caption = f.pnlDB->findChild<QWidget*>("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(neededWidth(f.pnlDB->CaptionText(), caption->font(), 0), caption->width());
    ASSERT_GT(f.treeDB->topLevelItemCount(), 0);
    EXPECT_LE(f.treeDB->captionsWidth(), f.treeDB->width());
    // The design width is a lower bound: long captions may widen the pane beyond it, short ones
    // must not make it narrower.
    EXPECT_GE(f.DBWidth(), designWidth(122));
    EXPECT_EQ(f.size(), firstWindowSize());
}

TEST_F(FirstStartTest, StoredWidthsWinOverTheDesign) {
    writeValues("Location", {{"MainDB_Width", "90"}});
    // Four widths are stored, for columns 0 to 3, so column 3 gets 50. Column 4 lies past the end
    // of the list and keeps its design width, which is how a list shorter than the table is
    // handled.
    writeValues("TableState", {{"ItmColumns", "20,30,40,50,"}});
    TMainForm& f = started();
    // The pane keeps the user's width, narrow as it is.
    EXPECT_EQ(f.DBWidth(), 90);
    EXPECT_EQ(f.gridItm->ColWidths(3), 50);
    EXPECT_EQ(f.gridItm->ColWidths(4), designWidth(64, f.gridItm->font()));
}

// ---- Registry state

TEST_F(MainFormTest, ClosingMaximisedKeepsTheEarlierSize) {
    TMainForm& f = make();
    // This size is stored by the first close and is the one that has to survive.
    f.resize(700, 500);
    f.close();
    TMainForm& g = reopen();
    EXPECT_EQ(g.width(), 700);
    // This size is never stored, because the window is maximised before it closes. The close
    // writes the state "2" and leaves the width of 700 from the first run alone.
    g.resize(1200, 1000);
    g.setWindowState(Qt::WindowMaximized);
    g.close();
    EXPECT_EQ(readText("Location", "MainWindowState"), "2");
    EXPECT_EQ(readText("Location", "MainWidth"), "700");
}

TEST_F(MainFormTest, DatabasePaneVisibilityRules) {
    // Visible is 0 in both rounds, so the pane is hidden both times, and the stored width makes
    // the difference. A width of 0 gives the design width and an unchecked View command; a width
    // of 90 is kept and the command stays checked.
    writeValues("Location", {{"MainDB_Visible", "0"}, {"MainDB_Width", "0"}});
    TMainForm& f = make({}, false);
    EXPECT_TRUE(f.pnlDB->isHidden());
    EXPECT_EQ(f.DBWidth(), designWidth(152));
    EXPECT_FALSE(f.actViewDB->isChecked());
    form.reset();
    writeValues("Location", {{"MainDB_Visible", "0"}, {"MainDB_Width", "90"}});
    TMainForm& g = make({}, false);
    EXPECT_TRUE(g.pnlDB->isHidden());
    EXPECT_TRUE(g.actViewDB->isChecked());
    EXPECT_EQ(g.DBWidth(), 90);
}

TEST_F(MainFormTest, OnlineToolbarNeedsServerModeAndMistypedValuesKeepTheDesign) {
    // Each value stands for itself: the unreadable "wide" falls back to the first-start width,
    // while the height of 600 beside it is still used.
    writeValues("Location", {{"TbarOnline_Visible", "1"}, {"MainWidth", "wide"}, {"MainHeight", "600"}});
    TMainForm& f = make({}, false);
    // The command keeps the stored wish although the toolbar is hidden, so the choice is not lost
    // while the server mode is off.
    EXPECT_TRUE(f.actViewOnlineTbar->isChecked());
    EXPECT_TRUE(f.tbarOnline->isHidden());
    EXPECT_EQ(f.width(), firstWindowSize().width());
    EXPECT_EQ(f.height(), 600);
}

TEST_F(MainFormTest, ShorterRecentListLeavesNoStaleEntries) {
    TMainForm& f = make({}, false);
    // Each name goes to the front, so the list ends as e, d, c, b, a, and the close stores it as
    // file00 to file04.
    for (const char* name : {"/a.kbx", "/b.kbx", "/c.kbx", "/d.kbx", "/e.kbx"})
        f.AddRecentFile(name);
    f.close();
    TMainForm& g = reopen();
    ASSERT_EQ(g.recentFiles.size(), 5u);
    // Keeps the three newest names. The next close has to remove file03 and file04 as well as
    // write the first three; otherwise the third window would read the two old names again.
    g.recentFiles.resize(3);
    g.close();
    EXPECT_EQ(readText("RecentFiles", "file02"), "/c.kbx");
    EXPECT_EQ(readText("RecentFiles", "file03"), "<none>");
    EXPECT_EQ(reopen().recentFiles, (std::vector<std::string>{"/e.kbx", "/d.kbx", "/c.kbx"}));
}

// The recent files are on the disk as soon as Open or Save As changes them, so a program killed later
// still knows them at its next start.
TEST_F(MainFormTest, RecentFilesAreOnTheDiskOnceOpenOrSaveAsChangesThem) {
    TMainForm& f = make();
    const std::string opened = writeTask("opened.kbx");
    const std::string saved = path("saved.kbx");
    // A default QSettings names the file behind the registry values, which lets the test look at
    // the disk itself.
    const QString settingsFile = QSettings().fileName();
    // Reads the raw file and not a QSettings object: objects in one process share changes that are
    // not yet written, so they would show the entry even if it had never reached the disk. An
    // unreadable file gives an empty text, and the searches then fail.
    const auto onDisk = [&] {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    dialogAnswers = {opened};
    f.actOpen->trigger();
    EXPECT_NE(onDisk().find("file00=" + opened), std::string::npos) << onDisk();
    dialogAnswers = {saved};
    f.actSaveAs->trigger();
    const std::string text = onDisk();
    EXPECT_NE(text.find("file00=" + saved), std::string::npos) << text;
    // The saved name takes the first place and moves the opened one to the second, so both entries
    // had to be rewritten.
    EXPECT_NE(text.find("file01=" + opened), std::string::npos) << text;
}

// A task file named in bytes that are no UTF-8 (windows-1251 letters) opens from its recent item after a
// restart.
TEST_F(MainFormTest, ARecentFileNamedInAnotherEncodingOpensAfterARestart) {
    TMainForm& f = make();
    const std::string opened = writeTask(std::string(testsupport::cyrCp1251) + ".kbx");
    dialogAnswers = {opened};
    f.actOpen->trigger();
    ASSERT_EQ(f.fileName, opened);
    f.close();
    TMainForm& g = reopen();
    // The name must return byte for byte. A conversion through UTF-8 on the way to the settings or
    // back would replace the letters, and the file would no longer be found.
    ASSERT_EQ(g.recentFiles, std::vector<std::string>{opened});
    ASSERT_FALSE(g.mnRecentFiles->actions().isEmpty());
    g.RecentFileClick(g.mnRecentFiles->actions()[0]);
    EXPECT_EQ(g.fileName, opened);
}

TEST_F(MainFormTest, RecentFiles) {
    TMainForm& f = make({}, false);
    // Adding a name again moves it to the front without doubling it, so the first three calls
    // leave one, two. Names are compared with case, so ONE is a separate entry. A relative name is
    // made absolute against the current folder before it goes in front, which gives rel, ONE, one,
    // two.
    f.AddRecentFile("/x/one.kbx");
    f.AddRecentFile("/x/two.kbx");
    f.AddRecentFile("/x/one.kbx");
    f.AddRecentFile("/x/ONE.kbx");
    f.AddRecentFile("rel.kbx");
    std::string relative = QDir::current().absoluteFilePath("rel.kbx").toStdString();
    EXPECT_EQ(f.recentFiles, (std::vector<std::string>{relative, "/x/ONE.kbx", "/x/one.kbx", "/x/two.kbx"}));
    // With the 4 names already there, 34 have been added, and the list is cut to 20. The menu
    // follows it, with items named from file00 to file19.
    for (int i = 0; i < 30; ++i)
        f.AddRecentFile("/y/" + std::to_string(i));
    EXPECT_EQ(f.recentFiles.size(), 20u);
    EXPECT_EQ(f.mnRecentFiles->actions().size(), 20);
    EXPECT_EQ(f.mnRecentFiles->actions().back()->objectName(), "file19");
}

TEST_F(MainFormTest, ARecentFileOpensWithoutReorderingTheList) {
    TMainForm& f = make();
    std::string first = writeTask("first.kbx");
    f.AddRecentFile(first);
    f.AddRecentFile("/elsewhere/second.kbx");
    // The second name was added later and stands at index 0, so index 1 is the first file. Opening
    // it from here leaves it in its place, unlike AddRecentFile, which would move it to the front.
    f.mnRecentFiles->actions()[1]->trigger();
    EXPECT_EQ(f.fileName, first);
    EXPECT_EQ(f.recentFiles, (std::vector<std::string>{"/elsewhere/second.kbx", first}));
}

// ---- Grids

TEST_F(MainFormTest, LockingSkipsGridsLockedAlready) {
    TMainForm& f = make();
    f.gridVeh->setPaintLocked(true);
    // The result is the mask of the grids this call locked itself: 15 asks for all four, and the
    // vehicles grid, bit 2, is locked already, so 13 comes back. Passing that result on to
    // UnlockGrids leaves a lock held by someone else in place.
    EXPECT_EQ(f.LockGrids(15), 13);
    f.UnlockGrids(13, false);
    EXPECT_TRUE(f.gridVeh->PaintLocked());
    EXPECT_FALSE(f.gridItm->PaintLocked());
}

TEST_F(MainFormTest, EditsRecordOnlyInTheGridWhoseEditBegan) {
    TMainForm& f = make();
    size_t before = f.undoManager().actions().size();
    // The edit began in the vehicles grid, so an end reported by the items grid must add nothing
    // to the history and must not leave that grid locked.
    f.editGrid = f.gridVeh;
    f.gridItm->OnEditingDone();
    EXPECT_EQ(f.undoManager().actions().size(), before);
    EXPECT_FALSE(f.gridItm->PaintLocked());
    // A web link is the grid's own business.
    bool handled = true;
    f.gridItm->OnAnchorClick(1, 1, "http://example.org", handled);
    EXPECT_TRUE(handled);
}

// Keeps a count of the actions undone at the moment: undo adds one and redo takes it back. The
// counter is the test's own variable, held by reference, so it must outlive each undo or redo
// call.
struct CountingAction : URAction {
    explicit CountingAction(int& undone) : undone(undone) {}
    void undo() override { ++undone; }
    void redo() override { --undone; }
    int& undone;
};

TEST_F(MainFormTest, TheThirdUndoMenuEntryTakesBackThreeActions) {
    TMainForm& f = make();
    int undone = 0;
    for (int i = 0; i < 4; ++i)
        f.undoManager().add(std::make_unique<CountingAction>(undone));
    ASSERT_EQ(f.pmenuUndo()->actions().size(), 4);
    // An entry takes its own action and the ones above it, so index 2 undoes three. Index 1 of the
    // redo list then redoes two, 3 - 2 = 1, and the plain Undo command takes back one more, which
    // makes 2.
    f.pmenuUndo()->actions()[2]->trigger();
    EXPECT_EQ(undone, 3);
    f.pmenuRedo()->actions()[1]->trigger();
    EXPECT_EQ(undone, 1);
    f.actEditUndo()->trigger();
    EXPECT_EQ(undone, 2);
}

TEST_F(MainFormTest, UndoAndRedoCarryTheirKeysAndFollowTheHistory) {
    TMainForm& f = make();
    EXPECT_EQ(f.actEditUndo()->shortcut(), QKeySequence("Ctrl+Z"));
    // The order matters: Qt treats the first key in the list as the primary one and shows it in
    // menus.
    EXPECT_EQ(f.actEditRedo()->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    EXPECT_TRUE(f.mitmEdit->actions().contains(f.actEditUndo()));
    EXPECT_TRUE(f.mitmEdit->actions().contains(f.actEditRedo()));
    // The Edit menu's entries are commands; the history lists drop down from the tool bar.
    EXPECT_EQ(f.actEditUndo()->menu(), nullptr);
    // The button belongs to the tool bar, which creates it for the action, so it has to be looked
    // up there. The drop-down list hangs on this button and not on the action; otherwise the Edit
    // menu entry would turn into a submenu.
    auto* undoButton = qobject_cast<QToolButton*>(f.tbarMain->widgetForAction(f.actEditUndo()));
    ASSERT_NE(undoButton, nullptr);
    EXPECT_EQ(undoButton->menu(), f.pmenuUndo());
    EXPECT_FALSE(f.actEditUndo()->isEnabled());
    EXPECT_FALSE(f.actEditRedo()->isEnabled());
    int undone = 0;
    // One action is enough to see each change: undoing it empties the undo side and fills the redo
    // side, and redoing it turns that round.
    f.undoManager().add(std::make_unique<CountingAction>(undone));
    EXPECT_TRUE(f.actEditUndo()->isEnabled());
    EXPECT_FALSE(f.actEditRedo()->isEnabled());
    f.actEditUndo()->trigger();
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(f.actEditUndo()->isEnabled());
    EXPECT_TRUE(f.actEditRedo()->isEnabled());
    f.actEditRedo()->trigger();
    EXPECT_EQ(undone, 0);
    EXPECT_FALSE(f.actEditRedo()->isEnabled());
}

TEST_F(MainFormTest, ColourSelector) {
    TMainForm& f = make();
    // One call would prove just one colour, so the call is repeated many times. None of the three
    // bytes may be 0xFF. ASSERT stops at the first failure, where EXPECT could report thousands.
    for (int i = 0; i < 10000; ++i) {
        f.selectorColorSelect(0, 0);
        TColor color = f.selectorColor()->Color();
        ASSERT_NE(color & 0xFF, 0xFFu);
        ASSERT_NE((color >> 8) & 0xFF, 0xFFu);
        ASSERT_NE((color >> 16) & 0xFF, 0xFFu);
    }
    f.selectorColorSelect(5, 0x0000FF);
    std::string value = "unchanged";
    f.elinkColorGetEditorValue(value);
    EXPECT_EQ(value, "unchanged") << "no edit began";
    // The editor's value is replaced only while a grid is being edited. The colour has red in its
    // low byte, so 0x0000FF comes out as "#FF0000" in HTML order.
    f.editGrid = f.gridItm;
    f.elinkColorGetEditorValue(value);
    EXPECT_EQ(value, "#FF0000");
}

TEST_F(MainFormTest, SetItemsAsDefaultWritesTheUsersFileOnly) {
    TMainForm& f = make();
    // Has to be set up first: the question is modal, and the next line does not return until it is
    // answered.
    testsupport::answerNextModal(QMessageBox::Yes);
    f.actActionExecute(f.actDefItems);
    EXPECT_TRUE(std::filesystem::exists(userDataFolder() + "/def_itm.xml"));
    EXPECT_FALSE(std::filesystem::exists(userDataFolder() + "/def_veh.xml"));
    EXPECT_FALSE(std::filesystem::exists(path("def_itm.xml")));
    // The user's data folder is not the test's own folder, so the file written there is removed by
    // hand.
    std::filesystem::remove(userDataFolder() + "/def_itm.xml");
}

TEST_F(MainFormTest, ADragKeepsATaskPanelWithinItsLimitsAndCollapsesNone) {
    TMainForm& f = make();
    f.resize(1000, 800);
    // The limits depend on laid-out heights, so the window is shown and its events are handled
    // before the first question.
    f.show();
    QApplication::processEvents();
    // Below its title and a row an expanded table stays expanded at that height.
    int height = f.pnlTaskVeh->CaptionHeight();
    f.pnlTaskCanResize(f.pnlTaskVeh, height);
    EXPECT_EQ(height, f.pnlTaskVeh->ExpandedMinHeight());
    EXPECT_GE(height, 2 * f.pnlTaskVeh->CaptionHeight());
    EXPECT_FALSE(f.pnlTaskVeh->Collapsed());
    // Far more than the window can hold, so the result is the upper limit itself, and that must
    // stay below the height of the pager.
    height = 100000;
    f.pnlTaskCanResize(f.pnlTaskVeh, height);
    EXPECT_FALSE(f.pnlTaskVeh->Collapsed());
    EXPECT_EQ(height, f.TaskPanelMaxHeight(f.pnlTaskVeh));
    EXPECT_LT(height, f.pagerMain()->height());
    // A table its arrow collapsed keeps its caption's height.
    ASSERT_TRUE(f.pnlTaskPal->Collapsed());
    height = 300;
    f.pnlTaskCanResize(f.pnlTaskPal, height);
    EXPECT_EQ(height, f.pnlTaskPal->CollapsedHeight());
    EXPECT_TRUE(f.pnlTaskPal->Collapsed());
}

TEST_F(MainFormTest, StoredPanelHeightsTellTheCollapsedPanelsAndAreWrittenBackUnshown) {
    // A height below twice the caption's was left collapsed; the others expanded.
    writeValues(
        "Location",
        {{"MainpnlTaskAlgHeight", "24"}, {"MainpnlTaskVehHeight", "150"}, {"MainpnlTaskPalHeight", "120"}});
    TMainForm& f = make({}, false);
    EXPECT_TRUE(f.pnlTaskAlg->Collapsed());
    EXPECT_FALSE(f.pnlTaskVeh->Collapsed());
    EXPECT_FALSE(f.pnlTaskPal->Collapsed());
    // The window never laid out: what it read is what it writes.
    f.close();
    EXPECT_EQ(readText("Location", "MainpnlTaskVehHeight"), "150");
    EXPECT_EQ(readText("Location", "MainpnlTaskPalHeight"), "120");
    // A splitter between the panels gets no height entry of its own.
    EXPECT_EQ(readText("Location", "MainsplitterTaskHeight"), "<none>");
}

// ---- Files

TEST_F(MainFormTest, FileDialogTexts) {
    TMainForm& f = make();
    f.actSaveExecute(f.actSaveAs);
    ASSERT_EQ(shownDialogs.size(), 1u);
    EXPECT_EQ(shownDialogs[0], "Save file");
    // Filters are pairs of a label and a pattern, all joined by '|', so the four formats make
    // eight parts.
    EXPECT_EQ(lastFilter,
              "Data files (*.kbx)|*.kbx|XML format (*.xml)|*.xml|TXT format (*.txt)|*.txt|All files "
              "(*.*)|*.*");
    EXPECT_EQ(lastDefaultExt, "kbx");
    f.actOpen->trigger();
    // The save dialog before it used "kbx"; opening must not add an extension to the name chosen.
    EXPECT_EQ(lastDefaultExt, "");
    TSaveDialog dialog;
    dialog.Filter = "keep|*.x";
    // A text without a filter part sets the title alone and leaves the dialog's filter as it was.
    f.SetupFileDialog(dialog, "Only a title");
    EXPECT_EQ(dialog.Title, "Only a title");
    EXPECT_EQ(dialog.Filter, "keep|*.x");
    // Turns the pairs into the form Qt expects, with the patterns in brackets after the label. The
    // *.xls pattern brings *.xlsx with it, and a label without brackets gets them.
    EXPECT_EQ(TFileDialog::nameFilters("Sheets (*.xls)|*.xls|All|*"),
              QStringList({"Sheets (*.xls *.xlsx)", "All (*)"}));
}

TEST_F(MainFormTest, ImportOfAPartKeepsTheFileName) {
    TMainForm& f = make();
    std::string file = writeTask("whole.kbx");
    f.fileName = "/earlier.kbx";
    f.SetModified(0);
    // Part 2 is reported as -2, which tells an import from a whole task opened, where the result
    // is 0. The mark then holds just the imported part.
    EXPECT_EQ(f.OpenFile(file, 2), -2);
    EXPECT_EQ(f.fileName, "/earlier.kbx");
    EXPECT_EQ(f.modified, 2); // the imported table is not saved yet
}

TEST_F(MainFormTest, SaveAsWritesAndAdoptsTheFile) {
    TMainForm& f = make();
    f.SetModified(1);
    dialogAnswers = {path("saved.kbx")};
    f.actSaveExecute(f.actSaveAs);
    EXPECT_EQ(f.fileName, path("saved.kbx"));
    EXPECT_EQ(f.modified, 0);
    EXPECT_TRUE(std::filesystem::exists(path("saved.kbx")));
    // Save writes again at once, without a dialog.
    f.SetModified(1);
    f.actSaveExecute(f.actSave);
    // Still the one dialog of Save As: the second save went straight to the adopted file. Saving
    // the same name twice also leaves a single recent entry.
    EXPECT_EQ(shownDialogs.size(), 1u);
    EXPECT_EQ(f.recentFiles, std::vector<std::string>{path("saved.kbx")});
}

// Another copy of the program saved the task's file since this one opened it: Save asks before writing
// over it, every time; No and Cancel stop as a cancelled save does (the work stays marked, and a question
// to save before closing stops its command), Yes writes.
TEST_F(MainFormTest, ASaveOverAnotherCopysSaveAsksFirst) {
    TMainForm& f = make();
    const std::string file = writeTask("shared.kbx");
    bool replaced = false;
    ASSERT_EQ(f.OpenFile(file, 0, &replaced), 0);
    ASSERT_TRUE(replaced);
    // A second task object plays the other copy of the program. It adds an item before saving, so
    // the file's content really differs from what this window opened.
    Ptr<ZEFA::KBX::Objective> other(new ZEFA::KBX::Objective);
    ASSERT_EQ(other->loadFile(file.c_str(), 0), 0);
    other->items()->push_back(other->newItem());
    ASSERT_EQ(other->saveFile(file.c_str(), 0, nullptr, 1), 0);
    const std::string theirs = testsupport::TempDir::read(file);
    f.SetModified(1);
    for (const int answer : {answerNo, answerCancel}) {
        // Cleared in each round because the recorded calls add up, and the check below counts
        // exactly one.
        alerts.calls.clear();
        alerts.answers = {answer};
        f.actSaveExecute(f.actSave);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "file_changed");
        EXPECT_EQ(alerts.calls[0].buttons, alertYesNoCancel | alertQuestionIcon);
        EXPECT_NE(alerts.calls[0].details.find("shared.kbx"), std::string::npos);
        EXPECT_EQ(f.modified, 1);
        EXPECT_EQ(testsupport::TempDir::read(file), theirs);
    }
    alerts.calls.clear();
    // Yes answers the question about saving, No the one about writing over the other copy's file.
    // The result is false, so the command that asked must stop.
    alerts.answers = {answerYes, answerNo};
    EXPECT_FALSE(f.AskSaveChanges());
    EXPECT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(f.modified, 1);
    alerts.answers = {answerYes};
    f.actSaveExecute(f.actSave);
    EXPECT_EQ(f.modified, 0);
    EXPECT_NE(testsupport::TempDir::read(file), theirs);
    // Its own save since: the next one writes without a question.
    alerts.calls.clear();
    f.SetModified(1);
    f.actSaveExecute(f.actSave);
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(f.modified, 0);
}

// Save As onto the task's own file, which another copy saved since: the question about the other
// writer is the only one asked; No writes nothing, Yes writes. Onto the own file as it was left, the
// question about an existing file.
TEST_F(MainFormTest, SaveAsOverAnotherCopysSaveAsksOnce) {
    TMainForm& f = make();
    const std::string file = writeTask("shared.kbx");
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    Ptr<ZEFA::KBX::Objective> other(new ZEFA::KBX::Objective);
    ASSERT_EQ(other->loadFile(file.c_str(), 0), 0);
    other->items()->push_back(other->newItem());
    ASSERT_EQ(other->saveFile(file.c_str(), 0, nullptr, 1), 0);
    const std::string theirs = testsupport::TempDir::read(file);
    // The cases build on each other and must stay in this order. No leaves the other copy's
    // content, so the second round meets the same question; its Yes writes the file, after which
    // it is this window's own again and the third round gets the ordinary overwrite question.
    const struct {
        int answer;
        const char* key;
        bool written;
    } cases[] = {{answerNo, "file_changed", false},
                 {answerYes, "file_changed", true},
                 {answerYes, "can_overwrite", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        alerts.calls.clear();
        alerts.answers = {c.answer};
        dialogAnswers = {file};
        f.SetModified(1);
        f.actSaveExecute(f.actSaveAs);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, c.key);
        EXPECT_EQ(f.modified, c.written ? 0 : 1);
        // Compared with the other copy's bytes throughout: they are still there after No, and gone
        // for good once the second case has written.
        EXPECT_EQ(testsupport::TempDir::read(file) == theirs, !c.written);
    }
}

TEST_F(MainFormTest, FailedSaveAsKeepsTheEarlierFile) {
    TMainForm& f = make();
    f.fileName = "/earlier.kbx";
    f.SetModified(1);
    // The folder does not exist, so the write fails after the dialog has given a name. That name
    // must reach neither the caption nor the recent files, and the work stays marked as unsaved.
    dialogAnswers = {path("no/such/folder/x.kbx")};
    f.actSaveExecute(f.actSaveAs);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "io003");
    EXPECT_EQ(f.fileName, "/earlier.kbx");
    EXPECT_TRUE(f.recentFiles.empty());
    EXPECT_NE(f.modified, 0);
}

TEST_F(MainFormTest, BatchScriptsOpenTheirTaskFiles) {
    TMainForm& f = make();
    writeTask("a.kbx");
    writeTask("b.kbx");
    // Several things at once: the extension in capitals, an option before the names, a tab between
    // them, and a pipe that ends the list. The names are relative to the script's folder, and the
    // files open in turn, so b.kbx is the one that remains.
    std::ofstream(path("run.PL")) << "#!/usr/bin/perl\nsystem( '/opt/bin/pack.exe -q a.kbx\tb.kbx | more')\n";
    EXPECT_EQ(f.OpenFile(path("run.PL"), 0), 0);
    EXPECT_EQ(f.debugLevel(), 20);
    EXPECT_EQ(f.fileName, path("b.kbx"));
    // A bare command word is no script: the file is read as a task file.
    std::ofstream(path("bare.pl")) << "#!/usr/bin/perl\npack.exe a.kbx\n";
    // Read as a task file it cannot be loaded, which gives 4, and the task opened before keeps its
    // name.
    EXPECT_EQ(f.OpenFile(path("bare.pl"), 0), 4);
    EXPECT_EQ(f.fileName, path("b.kbx"));
}

// A script that names itself, or a script that names it back, is run once: each such name is told,
// and the files named beside it are still opened.
TEST_F(MainFormTest, BatchScriptsNamedAgainWhileTheyRunAreToldAndNotRunAgain) {
    TMainForm& f = make();
    writeTask("a.kbx");
    writeTask("b.kbx");
    std::ofstream(path("self.pl")) << "#!/usr/bin/perl\nsystem('/opt/pack.exe self.pl a.kbx | more')\n";
    std::ofstream(path("one.pl")) << "#!/usr/bin/perl\nsystem('/opt/pack.exe a.kbx two.pl | more')\n";
    std::ofstream(path("two.pl")) << "#!/usr/bin/perl\nsystem('/opt/pack.exe ./one.pl b.kbx | more')\n";
    // self.pl meets its own name first, reports it and goes on to a.kbx. one.pl opens a.kbx and
    // runs two.pl, which reports ./one.pl, spelt as the script has it, and then opens b.kbx.
    const struct {
        const char* script;
        const char* told;
        const char* last;
    } cases[] = {{"self.pl", "self.pl", "a.kbx"}, {"one.pl", "./one.pl", "b.kbx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        alerts.calls.clear();
        EXPECT_EQ(f.OpenFile(path(c.script), 0), 0);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "io005");
        EXPECT_NE(alerts.calls[0].details.find(path(c.told) + ": "), std::string::npos)
            << alerts.calls[0].details;
        EXPECT_EQ(f.fileName, path(c.last));
    }
    // Once it has run, the same script runs again.
    alerts.calls.clear();
    // Begun from the other end: two.pl runs one.pl, which opens a.kbx and reports two.pl, and then
    // two.pl goes on to b.kbx. That is one report again, so no script was still noted as running
    // from the cases above.
    EXPECT_EQ(f.OpenFile(path("two.pl"), 0), 0);
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(f.fileName, path("b.kbx"));
}

TEST_F(MainFormTest, AnIncorrectRowBlocksSaving) {
    TMainForm& f = make();
    f.objective->items()->push_back(f.objective->newItem());
    f.LoadGrids();
    // LoadGrids attaches an object to each item row at column 0; the first row below the fixed
    // ones belongs to the item just added.
    auto* row = dynamic_cast<GrdObject*>(f.gridItm->Objects(0, f.gridItm->FixedRows()));
    ASSERT_NE(row, nullptr);
    row->alarmBits = 1;
    // This message is a real message box and not a recorded alert, which is why the count of
    // alerts below is still one after the brief. The save stops here, before any file dialog.
    testsupport::answerNextModal(QMessageBox::Ok);
    f.actSaveExecute(f.actSaveAs);
    EXPECT_TRUE(shownDialogs.empty());
    // Taken away so that the refusal that follows comes from the brief itself and not from the
    // incorrect row.
    row->alarmBits = 0;
    // The brief on the task page asks for a result page and shows no dialog.
    f.actSaveExecute(f.actSaveBrief);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "select_sol_for_brief");
    EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
    EXPECT_TRUE(shownDialogs.empty());
}

TEST_F(MainFormTest, CellColoursReachTheCellThePaintAsksFor) {
    TMainForm& f = make();
    for (uint32_t colour : {0x0000BFu, 0x00BF00u}) {
        Ptr<IItem3d> item = f.objective->newItem();
        item->setColor(colour);
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const int first = f.gridItm->FixedRows();
    // The grid asks by row, then column: each row's colour cell shows its own item's colour, the
    // name cell beside it none.
    std::vector<TColor> shown;
    for (int row : {first, first + 1}) {
        TGridFont font;
        TGridBrush colour;
        // White serves as a marker: a brush that is still white after the call was not coloured by
        // the handler.
        colour.Color = clWhite;
        f.gridItm->OnGetCellColor(row, igcColor, 0, colour, font);
        shown.push_back(colour.Color);
        TGridBrush name;
        name.Color = clWhite;
        f.gridItm->OnGetCellColor(row, igcName, 0, name, font);
        EXPECT_EQ(name.Color, clWhite) << row;
    }
    EXPECT_NE(shown[0], clWhite);
    EXPECT_NE(shown[1], clWhite);
    // The exact shades are left open. Two different colours suffice to show that each row looks up
    // its own item.
    EXPECT_NE(shown[0], shown[1]);
}

// ---- Closing

TEST_F(MainFormTest, ClosingAsksAboutUnsavedWork) {
    TMainForm& f = make();
    f.show();
    f.SetModified(1);
    alerts.answers = {answerYes};
    // The empty name is a cancelled dialog. Yes asked for a save that did not happen, so the close
    // is refused and the window stays open with the work.
    dialogAnswers = {""};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    alerts.answers = {answerNo};
    EXPECT_TRUE(f.close());
    // Each attempt to close asks anew: once for the refused one and once for the one answered with
    // No.
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "can_close");
}

} // namespace
} // namespace mainform
