// The main window's report commands on a result page: building from the template menu, the enabling of
// print and HTML export, template load and save, HTML export, the step styles, and a language switch
// with pages open.
#include "engine/reports/ReportPictures.h"
#include "support/ui/FieldNotes.h"
#include "support/ui/ReportPageFixtures.h"
#include "support/ui/UserInput.h"
#include "ui/main/MainFormFixture.h"
#include "ui/main/MessageCapture.h"

#include "ui/dlg_report/TDlgReport.h"
#include "ui/lang/TextSection.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/undo_redo/URManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItem>

namespace mainform {
namespace {

using testsupport::FakeProgress;
using testsupport::Ptr;
using ZEFA::KBX::Report;

class MainFormReportsRunsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::filesystem::remove_all(userDataFolder() + "/lang");
        TFrameRep::progressFactory = [this](QWidget* parent, KBXProcess*) -> QWidget* {
            progress = new FakeProgress(parent);
            return progress;
        };
    }
    void TearDown() override {
        MainFormTest::TearDown();
        TFrameRep::progressFactory = defaultFactory;
    }
    // The window on a finished result page of the lorry task.
    TMainForm& withResultPage() {
        TMainForm& f = make();
        EXPECT_TRUE(f.AddSolutionPage(testsupport::solvedLorryTask(), "Plan"));
        solutionFrame = f.SolFrameOfPage();
        return f;
    }
    // A template file in the user's folder of the current language whose step direction is 2.
    void writeOwnTemplate(TMainForm& f, const std::string& name) {
        Ptr<Report> source(new Report);
        source->name = name;
        source->steps_dir = 2;
        testsupport::writeTemplate(f.ReportsDir() + templateFileOf(name), *source, "windows-1251");
    }
    // The hand-back of the fake progress frame: the state, the report, then the end.
    void finishBuild(TFrameRep* frame, int8_t state) {
        Ptr<Report> built = std::move(progress->report);
        if (built)
            built->result_text = "<p>built</p>";
        frame->SetState(state);
        frame->SetResult(nullptr, std::move(built), 0);
        if (state != psTerminated)
            frame->Done("");
    }
    bool printAndExportEnabled(TMainForm& f) {
        f.actRepActiveUpdate(f.actPrintReport);
        f.actRepActiveUpdate(f.actRepHTM);
        EXPECT_EQ(f.actPrintReport->isEnabled(), f.actRepHTM->isEnabled());
        return f.actPrintReport->isEnabled();
    }

    FakeProgress* progress = nullptr;
    TFrameSol* solutionFrame = nullptr;
    TFrameRep::ProgressFactory defaultFactory = TFrameRep::progressFactory;
};

TEST_F(MainFormReportsRunsTest, BuildFromTheMenuOpensAStartedReportPageRecordedForUndo) {
    TMainForm& f = withResultPage();
    for (const char* name : {"Loads", "Report", "Summary"})
        writeOwnTemplate(f, name);
    f.FillTemplateMenu();
    f.SetModified(0);

    f.actBuildReport->trigger();
    ASSERT_EQ(f.pagerMain()->count(), 3);
    EXPECT_EQ(f.pagerMain()->currentIndex(), 2);
    TFrameRep* frame = f.RepFrameOfPage();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ownerFrame.data(), solutionFrame);
    EXPECT_NE(f.modified, 0);
    EXPECT_EQ(f.pagerMain()->currentWidget()->property("imageIndex").toInt(), 103);
    // Started: the worker holds the report read from "Report".
    ASSERT_EQ(progress->ops(), std::vector<std::string>{"Start"});
    ASSERT_TRUE(progress->report);
    EXPECT_EQ(progress->report->name, "Report");
    EXPECT_EQ(progress->report->steps_dir, 2);
    EXPECT_FALSE(printAndExportEnabled(f));

    finishBuild(frame, psFinished);
    EXPECT_TRUE(printAndExportEnabled(f));
    f.actRebuildReportUpdate();
    EXPECT_FALSE(f.actRebuildReport->isEnabled());

    // Undo closes the page again.
    ASSERT_TRUE(f.undoManager().canUndo());
    f.undoManager().undo(1);
    EXPECT_FALSE(f.pagerMain()->isTabVisible(2));

    // A click on another item builds from its template, without the accelerator marks.
    f.pagerMain()->setCurrentIndex(1);
    QAction* summary = f.pmenuRTemplate->actions()[2];
    summary->setText("&Summary");
    summary->trigger();
    ASSERT_EQ(f.pagerMain()->count(), 4);
    ASSERT_TRUE(progress->report);
    EXPECT_EQ(progress->report->name, "Summary");
}

// A template is found by the name it was saved under, "&" and all. A listed template whose file is gone
// or is no regular file says so, naming the file, and the report is built from the built-in template.
TEST_F(MainFormReportsRunsTest, ATemplateIsReadByItsSavedNameOrSaysWhyNot) {
    TMainForm& f = withResultPage();
    const std::string clerk = LangMulti::toCp1251("Clerk «Ромашка» & <A>");
    for (const std::string& name : {clerk, std::string("Gone")})
        writeOwnTemplate(f, name);
    std::filesystem::create_directories(f.ReportsDir() + "Folder.r3d");
    f.FillTemplateMenu();
    std::filesystem::remove(f.ReportsDir() + "Gone.r3d");
    const auto build = [&](const std::string& name) {
        alerts.calls.clear();
        f.pagerMain()->setCurrentIndex(1);
        for (QAction* item : f.pmenuRTemplate->actions())
            if (fromQString(item->data().toString()) == name)
                item->trigger();
        return progress->report;
    };

    const Ptr<Report> read = build(clerk);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, clerk);
    EXPECT_EQ(read->steps_dir, 2);
    EXPECT_TRUE(alerts.calls.empty());

    const std::pair<const char*, std::string> refused[] = {
        {"Gone", "Gone.r3d: The file is in neither template folder."},
        {"Folder", f.ReportsDir() + "Folder.r3d: it is a directory, not a regular file"},
    };
    for (const auto& [name, line] : refused) {
        SCOPED_TRACE(name);
        const Ptr<Report> built = build(name);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->steps_dir, 0);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "io003");
        EXPECT_NE(alerts.calls[0].details.find(line), std::string::npos) << alerts.calls[0].details;
    }
}

// A letter windows-1251 lacks, typed into the template editor, is refused with a note at the editor
// that says why, and the keys after it land in the editor: no message box takes them (Space or Return
// would close it, and the rest of the word would be lost).
TEST_F(MainFormReportsRunsTest, ALetterTheTemplateCannotHoldLeavesTheNextKeysInTheEditor) {
    TMainForm& f = withResultPage();
    f.resize(1280, 1000);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.actBuildReportDef->trigger();
    TFrameRep* frame = f.RepFrameOfPage();
    ASSERT_NE(frame, nullptr);
    finishBuild(frame, psFinished);
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    TMemo* memo = frame->memoTemplate;
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    alerts.calls.clear();
    testsupport::typeTextKeyByKey("M\xc3\xbcller"); // Müller
    EXPECT_EQ(memo->toPlainText(), "Mller");
    EXPECT_EQ(frame->report->name, "Mller");
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(QApplication::activeWindow(), &f);
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(testsupport::fieldNoteText(memo),
              "The text holds a character that windows-1251, the code page of the program's texts, cannot "
              "hold. It is refused, and nothing was changed.\nTemplate \"name\": \"\xc3\xbc\" holds "
              "\"\xc3\xbc\" (U+00FC), which windows-1251 cannot hold");
}

// A template typed into the editor and saved under a name typed into the dialog (windows-1251 letters,
// markup, quotes) is listed by that name, and after a restart it builds with the text typed. (A stored
// text is read without the blanks at its ends.)
TEST_F(MainFormReportsRunsTest, ATypedTemplateSavedUnderAHardNameBuildsAsTypedAfterARestart) {
    const char* typed =
        "\xc2\xab\xd0\xaf\xd1\x89\xd0\xb8\xd0\xba\xc2\xbb & <b>\xe2\x84\x96</b> <%name%>"; // «Ящик» &
                                                                                           // <b>№</b>
    const char* nameTyped = "\xc2\xab\xd0\xaf\xd1\x89\xd0\xb8\xd0\xba\xc2\xbb & <b> \"q\" 'a'";
    const std::string text = LangMulti::toCp1251(std::string(typed) + "\n\t x");
    const std::string name = LangMulti::toCp1251(nameTyped);
    const auto shown = [this](TMainForm& f) {
        f.resize(1280, 1000);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    };
    const auto itemOf = [](TMainForm& f, const std::string& wanted) -> QAction* {
        for (QAction* item : f.pmenuRTemplate->actions())
            if (fromQString(item->data().toString()) == wanted)
                return item;
        return nullptr;
    };
    {
        TMainForm& f = withResultPage();
        TDlgReport dialog(f.languages, alerts);
        f.setReportDialog(&dialog);
        shown(f);
        f.actBuildReportDef->trigger();
        TFrameRep* frame = f.RepFrameOfPage();
        ASSERT_NE(frame, nullptr);
        finishBuild(frame, psFinished);
        ASSERT_TRUE(frame->SelectTemplate(tniMain, "report"));
        frame->memoTemplate->setFocus();
        QTest::keyClick(frame->memoTemplate, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeTextKeyByKey(typed);
        QTest::keyClick(frame->memoTemplate, Qt::Key_Return);
        testsupport::typeTextKeyByKey("\t x");
        EXPECT_EQ(frame->report->report, text);

        testsupport::answerNextModal([nameTyped](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>("editReportName");
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            testsupport::typeText(nameTyped);
            modal->findChild<QAbstractButton*>("OKBtn")->click();
        });
        f.actSaveRTemplate->trigger();
        EXPECT_TRUE(alerts.calls.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(f.ReportsDir() + templateFileOf(name)));
        QAction* item = itemOf(f, name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().remove('&'), QString::fromUtf8(nameTyped).remove('&'));
        alerts.defaultAnswer = answerNo;
        EXPECT_TRUE(f.close());
        f.setReportDialog(nullptr);
        form.reset();
    }
    alerts.calls.clear();
    TMainForm& g = withResultPage();
    shown(g);
    QAction* item = itemOf(g, name);
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(progress->report);
    EXPECT_EQ(progress->report->name, name);
    EXPECT_EQ(progress->report->report, text);
    for (const auto& call : alerts.calls)
        ADD_FAILURE() << call.key << ": " << call.details;
}

TEST_F(MainFormReportsRunsTest, WithoutTemplatesAndDuringAReplay) {
    TMainForm& f = withResultPage();
    // The built-in template, a separator and the hint where templates come from.
    EXPECT_EQ(f.pmenuRTemplate->actions().size(), 3);
    // Written after the menu was filled: only the default name finds it.
    writeOwnTemplate(f, "Report");
    const bool couldUndo = f.undoManager().canUndo();
    f.setReplaying(true);
    f.actBuildReportDef->trigger();
    f.setReplaying(false);
    ASSERT_EQ(f.pagerMain()->count(), 3);
    ASSERT_TRUE(progress->report);
    EXPECT_EQ(progress->report->steps_dir, 2);
    EXPECT_EQ(f.undoManager().canUndo(), couldUndo);

    // The task page has no solution frame: nothing is built there.
    f.pagerMain()->setCurrentIndex(0);
    f.actBuildReport->trigger();
    EXPECT_EQ(f.pagerMain()->count(), 3);
}

TEST_F(MainFormReportsRunsTest, PrintAndExportOnlyForAFinishedReport) {
    TMainForm& f = withResultPage();
    f.actBuildReport->trigger();
    TFrameRep* frame = f.RepFrameOfPage();
    ASSERT_NE(frame, nullptr);
    for (int8_t state : {psRunning, psPaused, psTerminated}) {
        frame->SetState(state);
        EXPECT_FALSE(printAndExportEnabled(f)) << int(state);
    }
    finishBuild(frame, psTerminated);
    EXPECT_FALSE(printAndExportEnabled(f));
    // Rebuilt after the stop: it runs again.
    frame->reportModified = true;
    f.actRebuildReportUpdate();
    EXPECT_TRUE(f.actRebuildReport->isEnabled());
    f.actRebuildReport->trigger();
    EXPECT_EQ(progress->ops(), std::vector<std::string>({"Start", "Start"}));
    finishBuild(frame, psFinished);
    EXPECT_TRUE(printAndExportEnabled(f));
}

TEST_F(MainFormReportsRunsTest, HtmlExportAsksWithItsTextsAndShowsAFailure) {
    TMainForm& f = withResultPage();
    f.actBuildReport->trigger();
    TFrameRep* frame = f.RepFrameOfPage();
    ASSERT_NE(frame, nullptr);
    finishBuild(frame, psFinished);

    const uint8_t mark = f.modified;
    ASSERT_NE(mark, 0);
    dialogAnswers = {path("report.htm")};
    f.actRepHTM->trigger();
    ASSERT_EQ(shownDialogs, std::vector<std::string>{"Save report to HTML format."});
    // An export writes another file: the task keeps its mark, so closing still asks.
    EXPECT_EQ(f.modified, mark);
    EXPECT_TRUE(f.recentFiles.empty());
    EXPECT_EQ(lastFilter, "HTML Format (*.htm)|*.htm");
    EXPECT_EQ(lastDefaultExt, "htm");
    EXPECT_TRUE(std::filesystem::exists(path("report.htm")));
    EXPECT_EQ(f.languages.currentLanguage().others["filetype"]["htm"].name, "HTML Format (*.htm)");

    // Below a file, nothing can be written: "Can't open file.", naming the folder and the reason.
    dialogAnswers = {path("report.htm/inner.htm")};
    alerts.calls.clear();
    f.actRepHTM->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "io003");
    EXPECT_NE(alerts.calls[0].details.find(path("report.htm/inner.files") + "&quot;: Not a directory"),
              std::string::npos)
        << alerts.calls[0].details;
    EXPECT_FALSE(std::filesystem::exists(path("report.htm/inner.htm")));
    // A picture that cannot be drawn fails the export with a message that names it.
    frame->loadedHtml = "<img src='kbx:view=x'>";
    frame->pictureCache[ZEFA::KBX::makeReportImageName("kbx:view=x", frame->report->stepStyle(), 0, 0)];
    frame->surfaceFactory = [](int, int) { return std::unique_ptr<ZEFA::KBX::GLSurface>(); };
    dialogAnswers = {path("pictures.htm")};
    {
        MessageCapture messages;
        f.actRepHTM->trigger();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !messages.texts().empty(); }, 5000));
        EXPECT_NE(messages.texts()[0].find("\"kbx:view=x\""), std::string::npos) << messages.texts()[0];
    }
    EXPECT_FALSE(std::filesystem::exists(path("pictures.htm")));
    // Cancelled: nothing.
    f.actRepHTM->trigger();
    EXPECT_EQ(shownDialogs.size(), 4u);
}

// After Save As the shared save dialog still held the task's file; the export offered it and wrote
// the report over the task without a question.
TEST_F(MainFormReportsRunsTest, HtmlExportOffersNoEarlierNameAndAsksBeforeReplacingAFile) {
    TMainForm& f = withResultPage();
    f.actBuildReport->trigger();
    TFrameRep* frame = f.RepFrameOfPage();
    ASSERT_NE(frame, nullptr);
    finishBuild(frame, psFinished);
    const std::string task = path("day.kbx");
    dialogAnswers = {task};
    f.actSaveAs->trigger();
    ASSERT_TRUE(std::filesystem::exists(task));
    const auto taskSize = std::filesystem::file_size(task);

    std::vector<std::string> offered;
    TFileDialog::scriptedExecute = [&](TFileDialog& dialog) {
        offered.push_back(dialog.FileName);
        dialog.FileName = task;
        return true;
    };
    alerts.calls.clear();
    alerts.answers = {answerNo};
    f.actRepHTM->trigger();
    ASSERT_EQ(offered, std::vector<std::string>{""});
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "can_overwrite");
    EXPECT_EQ(alerts.calls[0].details, task);
    EXPECT_EQ(std::filesystem::file_size(task), taskSize);
    EXPECT_FALSE(std::filesystem::exists(path("day.files")));
    EXPECT_EQ(f.fileName, task);
}

TEST_F(MainFormReportsRunsTest, TemplateSaveRefillsTheMenuAndLoadMarksTheReport) {
    TMainForm& f = withResultPage();
    TDlgReport dialog(f.languages, alerts);
    f.setReportDialog(&dialog);
    f.actBuildReport->trigger();
    TFrameRep* frame = f.RepFrameOfPage();
    ASSERT_NE(frame, nullptr);
    // While the worker holds the report neither command opens the dialog.
    f.actSaveRTemplate->trigger();
    EXPECT_FALSE(dialog.report);
    finishBuild(frame, psFinished);
    ASSERT_TRUE(frame->report);

    testsupport::answerNextModal("CancelBtn");
    f.actSaveRTemplate->trigger();
    EXPECT_FALSE(dialog.report);
    EXPECT_FALSE(std::filesystem::exists(f.ReportsDir() + "Report.r3d"));

    frame->report->steps_dir = 1;
    testsupport::answerNextModal("OKBtn");
    f.actSaveRTemplate->trigger();
    EXPECT_FALSE(dialog.report);
    EXPECT_TRUE(std::filesystem::exists(f.ReportsDir() + "Report.r3d"));
    ASSERT_EQ(f.pmenuRTemplate->actions().size(), 1);
    EXPECT_EQ(f.pmenuRTemplate->actions()[0]->text(), "Report");

    frame->report->steps_dir = 0;
    frame->reportModified = false;
    f.SetModified(0);
    testsupport::answerNextModal("OKBtn");
    f.actLoadRTemplate->trigger();
    EXPECT_FALSE(dialog.report);
    EXPECT_EQ(frame->report->steps_dir, 1);
    EXPECT_TRUE(frame->reportModified);
    EXPECT_EQ(f.modified, 6);
}

TEST_F(MainFormReportsRunsTest, StepStyleItemsSetTheActivePagesStyle) {
    TMainForm& f = withResultPage();
    f.FillStepLevelMenu(0);
    f.pmenuSStyle()->actions().front()->trigger();
    EXPECT_EQ(solutionFrame->stepStyle.level, -1);
    f.FillStepLevelMenu(solutionFrame->stepStyle.level);
    EXPECT_TRUE(f.pmenuSStyle()->actions().front()->isChecked());
    f.pmenuSStyle()->actions().back()->trigger();
    EXPECT_EQ(solutionFrame->stepStyle.level, 5);
    f.FillStepDirectionMenu(0);
    f.pmenuSStyle()->actions()[2]->trigger();
    EXPECT_EQ(solutionFrame->stepStyle.dir, 2);
    // On the task page the items do nothing.
    f.pagerMain()->setCurrentIndex(0);
    f.pmenuSStyle()->actions()[0]->trigger();
    EXPECT_EQ(solutionFrame->stepStyle.dir, 2);
}

TEST_F(MainFormReportsRunsTest, ALanguageSwitchReachesThePagesButNotTheTemplateMenu) {
    TMainForm& f = withResultPage();
    writeOwnTemplate(f, "Report");
    f.FillTemplateMenu();
    f.actBuildReport->trigger();
    TFrameRep* first = f.RepFrameOfPage();
    ASSERT_NE(first, nullptr);
    finishBuild(first, psFinished);

    LangText second;
    second.folder = "ru";
    second.name = "Russian";
    second.forms["FrameRep"]["pnlEditReport"].name = "Shablon";
    second.forms["FrameRep"]["Planes"].name = "Ploskosti";
    second.forms["FrameSol"]["toolSStyleLevel"].name = "Stil";
    f.languages.langs.push_back(second);
    f.FillLanguageMenu();
    f.mitmLang->actions()[1]->trigger();
    EXPECT_NE(first->pnlEditReport->CaptionText().find("Shablon"), std::string::npos);
    ASSERT_NE(first->NodeByID(tniStylePlanes), nullptr);
    EXPECT_TRUE(first->NodeByID(tniStylePlanes)->text(0).contains("Ploskosti"));
    EXPECT_EQ(solutionFrame->toolSStyleLevel->text(), "Stil");

    // The menu keeps its item; the template is looked for in the new language's folder.
    ASSERT_EQ(f.pmenuRTemplate->actions().size(), 1);
    f.pagerMain()->setCurrentIndex(1);
    f.pmenuRTemplate->actions()[0]->trigger();
    ASSERT_TRUE(progress->report);
    EXPECT_EQ(progress->report->steps_dir, 0);
    EXPECT_NE(f.ReportsDir().find("/lang/ru/reports/"), std::string::npos);
}

} // namespace
} // namespace mainform
