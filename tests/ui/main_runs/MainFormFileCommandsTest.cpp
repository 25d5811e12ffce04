// The file commands as the user gives them on a shown window: Export Results writes the shown result
// page's plan and refuses on the Task tab; a file whose first element names a whole task over
// algorithm settings opens as those settings, the task's file and caption staying; a settings file
// refused at the start leaves the start as it is without it.
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "engine/task/StorageText.h"
#include "support/TempDir.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"

#include <QTabBar>
#include <QTest>
#include <sys/stat.h>

namespace mainform {
namespace {

using testsupport::Ptr;
using testsupport::TempDir;

class MainFormFileCommandsTest : public MainFormTest {
protected:
    TMainForm& shown(const std::vector<std::string>& arguments = {}) {
        TMainForm& f = make(arguments);
        f.resize(1280, 1000);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    static void clickTab(TMainForm& f, int index) {
        QTabBar* tabs = f.pagerMain_->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QApplication::processEvents();
    }
    // The settings of a fresh task at speed level 2, saved as a settings file with the text replaced.
    std::string settingsFile(const std::string& name, const std::string& from, const std::string& to) {
        Ptr<ZEFA::KBX::Objective> source(new ZEFA::KBX::Objective);
        source->newTask();
        source->alg = source->createDefaultAlgorithm();
        source->setSpeed(2);
        const std::string file = path(name);
        EXPECT_EQ(source->saveFile(file.c_str(), 1, nullptr, 1), 0);
        std::string text = TempDir::read(file);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        TempDir::write(file, text);
        return file;
    }
    static std::string settingsText(const TMainForm& f) {
        return ZEFA::KBX::objectToXmlText(dynamic_cast<ZEFA::IStorage*>(f.objective->alg.get()), "alg",
                                          "1.4");
    }
};

TEST_F(MainFormFileCommandsTest, ExportResultsOnTheTaskTabIsRefusedAndWritesNothing) {
    TMainForm& f = shown();
    const Ptr<testsupport::Solution> shownPlan = testsupport::solvedLorryTask();
    shownPlan->task->setName("Lorry test");
    ASSERT_TRUE(f.AddSolutionPage(shownPlan, ""));
    const std::string refused = path("task-tab.kbr"), written = path("page.kbr");

    clickTab(f, 0);
    ASSERT_EQ(f.pagerMain_->currentWidget(), f.pageTask);
    dialogAnswers = {refused};
    f.actSaveRes->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "select_sol_for_results");
    EXPECT_EQ(alerts.calls[0].text, "Select tab of result for results saving.");
    EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
    EXPECT_TRUE(shownDialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(refused));

    // The result page's plan is written.
    clickTab(f, 1);
    dialogAnswers = {written};
    f.actSaveRes->trigger();
    EXPECT_EQ(alerts.calls.size(), 1u);
    Ptr<ZEFA::KBX::Objective> read(new ZEFA::KBX::Objective);
    ASSERT_EQ(read->loadFile(written.c_str(), 0), -ZEFA::KBX::dataSolution);
    ASSERT_EQ(read->solutions.size(), 1u);
    EXPECT_EQ(ZEFA::ptr_cast<testsupport::Solution>(read->solutions.front())->task->name(), "Lorry test");
}

// Each export of a result page's plan and of a table, over a read-only file and answered Yes to
// overwrite, is refused with a message naming the file: the file stays as it was, nothing beside it.
TEST_F(MainFormFileCommandsTest, AnExportOverAReadOnlyFileIsRefusedAndKeepsTheFile) {
    TMainForm& f = shown();
    // A row for the table's exports.
    ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
    item->setQuantity(2);
    f.objective->items()->push_back(item);
    f.LoadGrids();
    ASSERT_TRUE(f.AddSolutionPage(testsupport::solvedLorryTask(), ""));
    clickTab(f, 1);
    alerts.defaultAnswer = answerYes;
    TempDir dir;
    const std::pair<QAction*, const char*> exports[] = {
        {f.actSaveBrief, "brief.xml"},  {f.actSaveRes, "plan.kbr"},   {f.actSaveRes, "plan.xml"},
        {f.actSaveRes2, "loading.xml"}, {f.actSaveItm, "items.xlsx"}, {f.actSaveItm, "items.txt"},
        {f.actSaveVeh, "vehicles.kbv"}};
    for (const auto& [action, name] : exports) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(name);
        TempDir::write(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        alerts.calls.clear();
        dialogAnswers = {file};
        action->trigger();
        ASSERT_FALSE(alerts.calls.empty());
        EXPECT_NE(alerts.calls.back().details.find(file + "&quot; is read-only"), std::string::npos)
            << alerts.calls.back().text << " " << alerts.calls.back().details;
        EXPECT_EQ(TempDir::read(file), "old");
    }
    EXPECT_EQ(dir.entries().size(), std::size(exports));
}

// Opened over a task, the settings of a whole task's name read as a settings file's do: the task's
// settings become them, undoably, and the task's file name and caption stay.
TEST_F(MainFormFileCommandsTest, SettingsUnderAWholeTasksNameOpenAsSettings) {
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"a settings file", settingsFile("alg.kba", "", "")},
        {"settings under a whole task's name", settingsFile("alg.kbx", "object=\"alg\"", "object=\"data\"")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMainForm& f = shown();
        const std::string task = writeTask("task.kbx");
        ASSERT_EQ(f.OpenFile(task, 0), 0);
        const std::string before = settingsText(f);
        dialogAnswers = {c.file};
        f.actOpen->trigger();
        EXPECT_TRUE(alerts.calls.empty());
        EXPECT_EQ(f.fileName, task);
        EXPECT_EQ(f.windowTitle().toStdString(), "Quobel [task.kbx]*");
        Ptr<ZEFA::KBX::Objective> saved(new ZEFA::KBX::Objective);
        saved->newTask();
        saved->alg = saved->createDefaultAlgorithm();
        ASSERT_EQ(saved->loadFile(path("alg.kba").c_str(), 1), -1);
        EXPECT_EQ(settingsText(f),
                  ZEFA::KBX::objectToXmlText(dynamic_cast<ZEFA::IStorage*>(saved->alg.get()), "alg", "1.4"));
        EXPECT_NE(settingsText(f), before);
        f.actEditUndo()->trigger();
        EXPECT_EQ(settingsText(f), before);
        form.reset();
        alerts.calls.clear();
    }
}

// "Quobel bad.kba" with a packing principle of no algorithm: the file is refused with its line, and the
// new task, its settings' header and its unchanged mark are those of a start without it.
TEST_F(MainFormFileCommandsTest, ASettingsFileRefusedAtTheStartChangesNothing) {
    const std::string bad =
        settingsFile("bad.kba", "name=\"pack_principle\">0<", "name=\"pack_principle\">512<");
    TMainForm& fresh = shown();
    const std::string freshSettings = settingsText(fresh);
    const std::string freshHeader = fresh.pnlTaskAlg->CaptionText();
    ASSERT_NE(freshHeader.find("/ 6"), std::string::npos);
    form.reset();

    TMainForm& f = shown({bad});
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_NE(alerts.calls[0].details.find("512"), std::string::npos) << alerts.calls[0].details;
    EXPECT_EQ(settingsText(f), freshSettings);
    EXPECT_EQ(f.pnlTaskAlg->CaptionText(), freshHeader);
    EXPECT_EQ(f.modified, 0);
    EXPECT_EQ(f.windowTitle().toStdString(), "Quobel");
}

} // namespace
} // namespace mainform
