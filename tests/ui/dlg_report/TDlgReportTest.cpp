// The report-template dialog over a temporary reports folder.
#include "ui/dlg_report/TDlgReport.h"
#include "engine/task/InitZefa.h"
#include "framework/util/ReplaceAll.h"
#include "support/TempDir.h"
#include "support/ui/ControlChecks.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/UiTest.h"

#include <QKeyEvent>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

using testsupport::TempDir;
using ZEFA::Ptr;
using ZEFA::replaceAll;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

// "Отчёт" in windows-1251 and in UTF-8.
const std::string reportCp1251 = "\xCE\xF2\xF7\xB8\xF2";
const std::string reportUtf8 = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82";

// Members are destroyed in reverse order, so the dialog goes before the alerts, the languages and
// the folder it was given. Keep it declared after them.
class TDlgReportTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }

    // The language must be in place before the dialog is built, since the constructor reads and
    // fills the current language. The three hooks capture the fixture and look at its members on
    // each call, so a test may set the names after this step but before showing the dialog.
    void SetUp() override {
        testsupport::useOneLanguage(languages);
        dialog = std::make_unique<TDlgReport>(languages, alerts);
        dialog->reportsDir = [this] { return folder.file(""); };
        dialog->reportTemplates = [this] { return names; };
        // This hook gives a path whether or not the file exists, so a missing template fails when
        // it is opened. One test below swaps in a hook that gives an empty path instead.
        dialog->reportTemplatePath = [this](const std::string& name) { return folder.file(name + ".r3d"); };
        report = Ptr<Report>(new Report);
        report->name = "Main";
        solution = Ptr<Solution>(new Solution);
        // A template holds no solution, so the tests compare this pointer after a save or load to
        // see that the report kept its own.
        report->sol = solution;
        dialog->report = report;
    }

    // A template file of that name whose report carries `level`.
    void writeTemplate(const std::string& name, int16_t level) {
        // A second dialog writes the file, so the dialog under test keeps its own report, mode and
        // modal result. The writer shares the alerts.
        TDlgReport writer(languages, alerts);
        writer.reportsDir = dialog->reportsDir;
        writer.report = Ptr<Report>(new Report);
        writer.report->steps_level = level;
        writer.FormShow();
        // The name is typed after the show step, because showing fills the box with the report's
        // own name and would overwrite it.
        writer.editReportName->setText(QString::fromStdString(name));
        writer.OKBtnClick();
        // A fatal assertion ends only this helper; the test that called it runs on.
        ASSERT_EQ(writer.ModalResult(), 1);
    }

    // The mode is set first because showing decides by it whether the name box is visible. The
    // dialog is shown without a modal loop, so tests call the handlers directly and then read the
    // modal result.
    void show(bool load) {
        dialog->loadMode = load;
        dialog->show();
    }

    testsupport::TempDir folder;
    std::vector<std::string> names;
    LangMulti languages;
    testsupport::RecordingAlerts alerts;
    std::unique_ptr<TDlgReport> dialog;
    Ptr<Report> report;
    Ptr<Solution> solution;
};

TEST_F(TDlgReportTest, ControlsAndTheNameBoxByMode) {
    names = {"Default", "Alpha"};
    show(false);
    EXPECT_EQ(dialog->Caption(), "Reports");
    testsupport::expectControls(*dialog, {{"listRepors", "TListBox"},
                                          {"editReportName", "TEdit"},
                                          {"OKBtn", "TButton", {}, "OK"},
                                          {"CancelBtn", "TButton", {}, "Cancel"}});
    ASSERT_EQ(dialog->listRepors->count(), 2);
    EXPECT_EQ(dialog->listRepors->item(0)->text(), "Default");
    EXPECT_EQ(dialog->editReportName->text(), "Main");
    EXPECT_TRUE(dialog->editReportName->isVisible());
    // Showing a window that is already visible does nothing in Qt, so it is hidden first to make
    // the second show apply load mode.
    dialog->hide();
    show(true);
    EXPECT_FALSE(dialog->editReportName->isVisible());
}

TEST_F(TDlgReportTest, SaveWritesTheTemplateWithoutTheSolution) {
    show(false);
    // The box takes Unicode text, while the report's name is kept in windows-1251 and the file
    // name on disk is UTF-8. The checks below cover both forms.
    dialog->editReportName->setText(QString::fromStdString(LangMulti::toUtf8(reportCp1251)));
    dialog->OKBtnClick();
    EXPECT_EQ(dialog->ModalResult(), 1);
    EXPECT_EQ(report->name, reportCp1251);
    EXPECT_EQ(report->sol, solution);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{reportUtf8 + ".r3d"});
    std::string text = testsupport::TempDir::read(folder.file(reportUtf8 + ".r3d"));
    EXPECT_NE(text.find("encoding=\"windows-1251\""), std::string::npos);
    EXPECT_NE(text.find("object=\"report\""), std::string::npos);
    EXPECT_NE(text.find("version=\"1.4\""), std::string::npos);
    EXPECT_EQ(text.find("Solution"), std::string::npos);
}

TEST_F(TDlgReportTest, LoadReadsTheSelectedNameElseTheReportsOwn) {
    // The levels 3 and 5 tell which file was read; the report itself starts at 0.
    writeTemplate("Main", 3);
    writeTemplate("Other", 5);
    names = {"Main", "Other"};
    show(true);
    dialog->OKBtnClick(); // nothing selected
    EXPECT_EQ(dialog->ModalResult(), 1);
    EXPECT_EQ(report->steps_level, 3);
    EXPECT_EQ(report->name, "Main");
    EXPECT_EQ(report->sol, solution);

    dialog->listRepors->setCurrentRow(1);
    // The modal result is still 1 from the first load, so only the changed level and name prove
    // that this second load took place.
    dialog->OKBtnClick();
    EXPECT_EQ(report->steps_level, 5);
    EXPECT_EQ(report->name, "Other");
    EXPECT_EQ(report->sol, solution);
    EXPECT_TRUE(alerts.calls.empty());
}

// A template read otherwise than it holds (an element without its name is passed over) loads, and one
// message names the file and the line.
TEST_F(TDlgReportTest, LoadSaysOnceWhatTheTemplateWasReadWithout) {
    writeTemplate("Odd", 4);
    std::string text = TempDir::read(folder.file("Odd.r3d"));
    const size_t at = text.find("<element type=");
    ASSERT_NE(at, std::string::npos);
    // The nameless element goes in front of the first real one, so the level of 4 can come through
    // only if reading continues past it.
    text.insert(at, "<element type=\"Long\">9</element>\n");
    TempDir::write(folder.file("Odd.r3d"), text);
    names = {"Odd"};
    show(true);
    dialog->listRepors->setCurrentRow(0);
    dialog->OKBtnClick();
    EXPECT_EQ(dialog->ModalResult(), 1);
    EXPECT_EQ(report->steps_level, 4);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "read_warnings");
    const std::string line = std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(alerts.calls[0].details.rfind(folder.file("Odd.r3d") + ", line " + line + ": ", 0), 0u)
        << alerts.calls[0].details;
}

// A refused template is shown with the file's errors, leaves the dialog open and the report as it was.
TEST_F(TDlgReportTest, FailedLoadShowsTheErrorAndStaysOpen) {
    writeTemplate("Half", 7);
    const std::string half = TempDir::read(folder.file("Half.r3d"));
    // The name is read before the type that no one knows.
    TempDir::write(folder.file("Half.r3d"),
                   replaceAll(half, "storage=\"ReportTsk\"", "storage=\"ReportTks\""));
    // This text breaks off inside a tag, and the next file is well-formed XML with the wrong root.
    // No file is written for the "Missing" case.
    TempDir::write(folder.file("Broken.r3d"), "<zefa><element type=");
    TempDir::write(folder.file("Task.r3d"), "<?xml version=\"1.0\"?><other/>");
    struct Case {
        const char* name;
        const char* key;
        const char* reason; // of the first line, in part
    } cases[] = {{"Missing", "io003", "cannot be opened"},
                 {"Broken", "io004", "XMLError: line 1:"},
                 {"Task", "io004", "root node is not &#39;zefa&#39;"},
                 {"Half", "io008", "ReportTks"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names = {c.name};
        dialog->loadMode = true;
        alerts.calls.clear();
        bool stillOpen = false;
        // ShowModal blocks, so the steps are queued beforehand and run inside its event loop.
        QTimer::singleShot(0, dialog.get(), [&] {
            dialog->listRepors->setCurrentRow(0);
            dialog->OKBtnClick();
            // The state is captured before Cancel is clicked, because by the time ShowModal
            // returns the dialog is closed. The click is also what ends the loop after a refused
            // load.
            stillOpen = dialog->isVisible() && dialog->ModalResult() == 0;
            dialog->CancelBtn->click();
        });
        EXPECT_EQ(dialog->ShowModal(), -1);
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, c.key);
        EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
        const std::string& details = alerts.calls[0].details;
        EXPECT_EQ(details.rfind(folder.file(std::string(c.name) + ".r3d"), 0), 0u) << details;
        EXPECT_NE(details.find(c.reason), std::string::npos) << details;
        EXPECT_EQ(report->sol, solution);
        // "Half" fails after its name has been read, so a load that filled the live report
        // directly would leave "Half" here instead of "Main", and perhaps 7 as the level.
        EXPECT_EQ(report->name, "Main");
        EXPECT_EQ(report->steps_level, 0);
    }
}

// The main window gives no file for a name without one: the message names the file the user's folder
// would hold, with no row chosen (the report's own name) and for a listed template whose file is gone.
TEST_F(TDlgReportTest, ALoadOfANameWithoutAFileNamesTheFile) {
    // With an empty path from the hook, the dialog has to build the file name in the message from
    // the reports folder and the template's name.
    dialog->reportTemplatePath = [this](const std::string& name) {
        const std::string file = folder.file(name + ".r3d");
        return std::filesystem::exists(file) ? file : std::string();
    };
    names = {"Gone"};
    // Row -1 means no selection and leads to "Main.r3d"; row 0 leads to "Gone.r3d". Neither file
    // exists.
    for (const int row : {-1, 0}) {
        SCOPED_TRACE(row);
        alerts.calls.clear();
        show(true);
        dialog->listRepors->setCurrentRow(row);
        dialog->OKBtnClick();
        EXPECT_EQ(dialog->ModalResult(), 0);
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "io003");
        const std::string& details = alerts.calls[0].details;
        EXPECT_EQ(details, folder.file(row < 0 ? "Main.r3d" : "Gone.r3d") + ": The file cannot be opened.");
        EXPECT_EQ(report->name, "Main");
        dialog->hide();
    }
}

TEST_F(TDlgReportTest, NamesThatAreNoFileNamesAreRefused) {
    show(false);
    // The explicit length 3 keeps the zero byte inside the name; without it the string would end
    // at "a", an acceptable name. The 228 letters are one more than the longest name accepted in
    // the next test.
    for (std::string name :
         {std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(), std::string(".."),
          std::string("."), std::string("a\0b", 3), std::string("two\nlines"), std::string("tab\tname"),
          std::string("\x7F"), std::string(228, 'n')}) {
        alerts.calls.clear();
        // The size is passed so that the conversion does not stop at the zero byte.
        dialog->editReportName->setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        dialog->OKBtnClick();
        EXPECT_EQ(dialog->ModalResult(), 0) << name;
        ASSERT_EQ(alerts.calls.size(), 1u) << name;
        EXPECT_EQ(alerts.calls[0].key, "");
        EXPECT_EQ(alerts.calls[0].text, "Wrong name of template.");
    }
    EXPECT_TRUE(folder.entries().empty());
    // A file saved as "../x" would land beside the folder, where the folder's own listing does not
    // show it.
    EXPECT_FALSE(std::filesystem::exists(folder.file("../x.r3d")));
    EXPECT_EQ(report->sol, solution);
    EXPECT_EQ(report->name, "Main");
    EXPECT_EQ(languages.currentLanguage().others["alert"]["bad_template_name"].name,
              "Wrong name of template.");
    // Dots are refused only when they are the whole name, "." or ".."; as part of a longer name
    // they pass.
    for (const char* good : {"a.b", "..x", "x..", " "})
        EXPECT_TRUE(TDlgReport::ValidTemplateName(good)) << good;
}

// Every printable character but the two slashes makes a name that is saved and loaded again; so does
// the longest name whose file is written whole (its temporary name within 255 bytes).
TEST_F(TDlgReportTest, ANameTheSaveTakesIsOneTheLoadTakes) {
    std::string printable;
    // The range from space to tilde has 95 characters, so 93 remain without the slashes.
    for (char c = ' '; c <= '~'; ++c)
        if (c != '/' && c != '\\')
            printable += c;
    // With ".r3d" the 227 letters make a file name of 231 bytes, which leaves 24 for what the
    // temporary name adds.
    for (const std::string& name : {printable, std::string(227, 'n')}) {
        // The level is reset so that a 2 left from the previous name cannot pass for a successful
        // load.
        report->steps_level = 0;
        writeTemplate(name, 2);
        show(true);
        // The list is empty, so no row can be selected and the load takes its name from the box,
        // even though load mode hides it.
        dialog->editReportName->setText(QString::fromStdString(name));
        dialog->OKBtnClick();
        EXPECT_EQ(dialog->ModalResult(), 1) << name;
        EXPECT_TRUE(alerts.calls.empty()) << name;
        EXPECT_EQ(report->steps_level, 2) << name;
        dialog->hide();
    }
}

TEST_F(TDlgReportTest, DoubleClickEnterOrSpaceActOnTheClickedName) {
    names = {"Alpha", "Beta", "Gamma"};
    show(false);
    dialog->listRepors->setCurrentRow(1);
    // In save mode, acting on a name writes the report under it, so the report is renamed to
    // "Beta" as well.
    dialog->listReporsChange();
    EXPECT_EQ(report->name, "Beta");
    EXPECT_TRUE(std::filesystem::exists(folder.file("Beta.r3d")));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Return acts on "Gamma" and Space on "Alpha", so each key has a file of its own to prove
        // that it worked.
        dialog->listRepors->setCurrentRow(key == Qt::Key_Return ? 2 : 0);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog->listRepors, &press);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Alpha.r3d", "Beta.r3d", "Gamma.r3d"}));
}

TEST_F(TDlgReportTest, CancelAndEscapeGiveMinusOne) {
    // The answer is arranged first because ShowModal does not return until the dialog closes.
    testsupport::answerNextModal("CancelBtn");
    EXPECT_EQ(dialog->ShowModal(), -1);
    QTimer::singleShot(0, dialog.get(), [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &escape);
    });
    EXPECT_EQ(dialog->ShowModal(), -1);
    EXPECT_TRUE(folder.entries().empty());
}

// The dialog opens wide enough to show its title whole, the program's name after it.
TEST_F(TDlgReportTest, TheDialogShowsItsTitleWhole) {
    show(false);
    const QFontMetrics metrics(QApplication::font());
    // The comparison is strict, so the window must be wider than the text alone, measured in the
    // application's font.
    EXPECT_GT(dialog->width(), metrics.horizontalAdvance(dialog->windowTitle() + " - Quobel"));
    EXPECT_GE(dialog->width(), dialog->titleWidth());
}

TEST_F(TDlgReportTest, TitleFromHint028OnlyWhenEmpty) {
    LangText& language = languages.currentLanguage();
    language.others["hints"]["028"].name = "Report templates";
    language.forms["DlgRepor"].name = "";
    // The fixture's dialog was built before these texts were set, so new ones are needed to run
    // the constructor again. It writes the title into the language set itself, where the checks
    // look for it.
    TDlgReport first(languages, alerts);
    EXPECT_EQ(language.forms["DlgRepor"].name, "Report templates");
    language.forms["DlgRepor"].name = "Mine";
    TDlgReport second(languages, alerts);
    EXPECT_EQ(language.forms["DlgRepor"].name, "Mine");
}

} // namespace
