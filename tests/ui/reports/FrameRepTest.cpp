// The report page's frame: its controls, construction with templates, the course of a build, closing
// and the layout.
#include "support/TempDir.h"
#include "support/ui/ReportPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"

#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using namespace testsupport;
using ZEFA::KBX::Report;

namespace {

// The action is added before the frame is made, because btnRebuild is expected to have taken it as
// its default action by the time construction ends.
TEST(FrameRepControls, AreBuiltAsTheFormSays) {
    ReportPage page;
    TAction* rebuild = page.main.addAction("actRebuildReport", "Report", 115);
    TFrameRep* frame = page.make();
    // The expected width is scaled from the tree's own font, so the check holds whatever font the
    // machine running the test uses.
    EXPECT_EQ(frame->treeWidth, designWidth(129, frame->treeReport->font()));
    EXPECT_FALSE(frame->tbarReport->isFloatable());
    EXPECT_EQ(frame->btnRebuild->defaultAction(), rebuild);
    const std::pair<QToolButton*, int> images[] = {
        {frame->btnRebuild, 115},     {frame->AdvToolBarButton1, 117}, {frame->AdvToolBarButton2, 118},
        {frame->toolRTemplTree, 103}, {frame->toolRTemplEdit, 116},    {frame->AdvToolBarButton3, 146}};
    // A button without the imageIndex property would read as 0, which no row expects, so a missing
    // image fails like a wrong one. The object name in the message tells which button it was.
    for (const auto& [button, image] : images)
        EXPECT_EQ(button->property("imageIndex").toInt(), image) << button->objectName().toStdString();
    EXPECT_EQ(frame->toolRTemplTree->text().toStdString(), "Show/Hide &Tree");
    EXPECT_EQ(frame->toolRTemplEdit->toolTip().toStdString(), "Show/Hide panel of templates editing");
    EXPECT_TRUE(frame->toolRTemplTree->isChecked());
    EXPECT_TRUE(frame->toolRTemplEdit->isChecked());
    // The editor's toggle is down while its panel is still hidden: after construction alone the
    // two do not agree. They are brought together by LoadLayout or a click. isHidden() reads the
    // widget's own flag, so it does not depend on the parent being on screen.
    EXPECT_TRUE(frame->pnlEditReport->isHidden());
    EXPECT_EQ(frame->editHeight, 100);
    EXPECT_EQ(frame->pnlEditReport->CaptionText(), "<img src=\"idx:116\"><B>Template editor</B>");
    EXPECT_EQ(frame->splitterKeywords->widget(1), frame->listKeywords);
    EXPECT_EQ(frame->htmlReport->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(frame->htmlReport->openLinks());
    // The name ends in the frame's number, which starts at 0 for a solution page.
    EXPECT_EQ(frame->Name(), "FrameRep1_0");
    EXPECT_EQ(page.page.Caption(), "Report 2-1");
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(page.progress->isHidden());
    // The next frame of the same solution page counts on.
    TFrameRep* second = page.make();
    EXPECT_EQ(second->frameNumber, 1u);
}

class FrameRepTemplates : public ::testing::Test {
protected:
    // One report object is written twice under different names, once in each encoding. A test can
    // therefore tell from the name which file was read.
    void SetUp() override {
        Ptr<Report> source(new Report);
        source->name = "Loading list";
        source->steps_dir = 2;
        writeTemplate(dir.path() + "/utf.r3d", *source, "utf-8");
        // These are single windows-1251 bytes, and the test that reads the file back expects the
        // same bytes in memory, not their UTF-8 form.
        source->name = "\xD1\xEF\xE8\xF1\xEE\xEA"; // Cyrillic, windows-1251
        writeTemplate(dir.path() + "/ansi.r3d", *source, "windows-1251");
        page.main.templates["list"] = dir.path() + "/utf.r3d";
        page.main.templates["ansi"] = dir.path() + "/ansi.r3d";
    }
    // Declared before the page, so it is destroyed after it and the template files outlast the
    // frames that name them.
    TempDir dir;
    ReportPage page;
};

TEST_F(FrameRepTemplates, ReadBothEncodingsAndMarkTheTask) {
    TFrameRep* frame = page.make(Ptr<Report>(new Report), "list");
    EXPECT_EQ(frame->report->name, "Loading list");
    EXPECT_EQ(frame->report->steps_dir, 2);
    // Checked before the second template is read, so the value comes from a single load. It stays
    // 0 where no template is taken in.
    EXPECT_EQ(page.main.modified, 6);
    EXPECT_EQ(page.page.Caption(), "Loading list 2-1");
    frame = page.make(Ptr<Report>(new Report), "ansi");
    EXPECT_EQ(frame->report->name, "\xD1\xEF\xE8\xF1\xEE\xEA");
}

TEST_F(FrameRepTemplates, ABuiltReportOrAPathNameReadsNothing) {
    Ptr<Report> built(new Report);
    // Having a solution is what marks a report as built. The template name passed with it is then
    // ignored and the report keeps its default name.
    built->sol = Ptr<Solution>(new Solution);
    page.make(built, "list");
    EXPECT_EQ(built->name, "Report");
    // Each of these names leads to a readable template, so a report left unchanged shows that the
    // name itself was refused, not that the file was missing.
    page.main.templates["../x"] = page.main.templates["a/b"] = page.main.templates[".."] =
        page.main.templates["list"];
    for (const char* name : {"../x", "a/b", ".."}) {
        TFrameRep* frame = page.make(Ptr<Report>(new Report), name);
        EXPECT_EQ(frame->report->name, "Report") << name;
    }
    EXPECT_EQ(page.main.modified, 0);
}

// A damaged template is refused whole: the report keeps its own templates and the user is told where.
TEST_F(FrameRepTemplates, ADamagedTemplateIsRefusedAndShown) {
    const std::string damaged = dir.path() + "/damaged.r3d";
    std::string text = TempDir::read(dir.path() + "/utf.r3d");
    // The search must succeed before the replacement, since replace() throws on npos. The matched
    // text is 19 characters long and so is its substitute, so only the storage name changes and
    // everything after it stays in place.
    const size_t at = text.find("storage=\"ReportTsk\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 19, "storage=\"ReportTks\"");
    TempDir::write(damaged, text);
    page.main.templates["damaged"] = damaged;
    const Ptr<Report> fresh(new Report);
    // Taken before the frame is made, to show afterwards that the refused file left no trace in
    // the report's own template.
    const std::string before = fresh->tsk->report;

    TFrameRep* frame = page.make(fresh, "damaged");
    EXPECT_EQ(frame->report->name, "Report");
    EXPECT_EQ(frame->report->tsk->report, before);
    EXPECT_EQ(page.main.modified, 0);
    // Asserted, not just expected, because the next line indexes the first call.
    ASSERT_EQ(page.main.alerts.calls.size(), 1u);
    const auto& call = page.main.alerts.calls[0];
    EXPECT_EQ(call.key, "io008");
    EXPECT_EQ(call.buttons, alertOk | alertErrorIcon);
    // rfind() with position 0 can match only at the very start, so this reads as "begins with the
    // path and a line number".
    EXPECT_EQ(call.details.rfind(damaged + ", line ", 0), 0u) << call.details;
    EXPECT_NE(call.details.find("ReportTks"), std::string::npos) << call.details;
}

TEST(FrameRepBuild, NeedsAFinishedSolutionFrameAndAReport) {
    ReportPage page;
    page.solFrame->SetState(psRunning);
    TFrameRep* frame = page.make();
    frame->Start();
    EXPECT_TRUE(page.progress->calls.empty());
    EXPECT_TRUE(frame->report);
    // With the solution finished, the missing report is the only reason left for the second Start
    // to do nothing.
    page.solFrame->SetState(psFinished);
    TFrameRep* empty = page.make(nullptr);
    empty->Start();
    EXPECT_TRUE(page.progress->calls.empty());
}

TEST(FrameRepBuild, HandsTheReportOverAndTakesItBack) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->show();
    // A raw pointer keeps the object's identity for comparison without adding a reference, which
    // would blur the count taken below.
    Report* held = frame->report.get();
    frame->Start();
    ASSERT_EQ(page.progress->ops(), std::vector<std::string>{"Start"});
    EXPECT_FALSE(frame->report);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_FALSE(page.progress->isHidden());
    EXPECT_EQ(page.progress->report.get(), held);
    // Counted while the progress frame holds the report. An equal count after the finish means the
    // reference was passed back; if the progress frame had kept its own as well, the count would
    // be one higher.
    const int count = held->refCount();
    frame->SetState(psRunning);
    page.finish(psFinished);
    EXPECT_EQ(frame->report.get(), held);
    EXPECT_EQ(held->refCount(), count);
    EXPECT_EQ(frame->runState, psFinished);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_TRUE(page.progress->isHidden());
    EXPECT_EQ(frame->loadedHtml, "<p>report</p>");
    EXPECT_FALSE(frame->reportModified);
    // A second showing refreshes the tree without building it again.
    QTreeWidgetItem* root = frame->treeReport->topLevelItem(0);
    frame->ShowReport();
    EXPECT_EQ(frame->treeReport->topLevelItem(0), root);
}

// The worker builds over a copy of the page's solution, which the page goes on drawing meanwhile; the
// report comes back naming the page's solution.
TEST(FrameRepBuild, TheWorkerBuildsOverACopyOfThePagesSolution) {
    ReportPage page(solvedLorryTask());
    TFrameRep* frame = page.make();
    frame->Start();
    // Both solutions are held here by counted pointers, so they can still be compared after the
    // build has ended and the report has changed hands.
    const Ptr<Solution> shown = page.solFrame->solution;
    const Ptr<Solution> given = page.progress->solution;
    ASSERT_TRUE(given);
    EXPECT_NE(given.get(), shown.get());
    ASSERT_EQ(given->size(), shown->size());
    // An empty solution would let the loop below pass without comparing anything.
    ASSERT_GT(shown->size(), 0u);
    // The two iterators advance together and only one is tested for the end, which relies on the
    // equal sizes asserted above. The copy has to reach down to the vehicles, not just the list.
    for (auto copied = given->begin(), kept = shown->begin(); kept != shown->end(); ++copied, ++kept) {
        EXPECT_NE(copied->get(), kept->get());
        EXPECT_NE((*copied)->vehicle().get(), (*kept)->vehicle().get());
    }
    // As the worker does.
    page.progress->report->sol = given;
    page.finish(psFinished);
    ASSERT_TRUE(frame->report);
    EXPECT_EQ(frame->report->sol.get(), shown.get());
}

TEST(FrameRepBuild, AStoppedBuildShowsNothingButKeepsTheReportForTheNext) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    // Changed while the progress frame holds the report, so finding the name later shows that this
    // state came back and not a fresh report.
    page.progress->report->name = "edited";
    page.finish(psTerminated);
    frame->Done("");
    EXPECT_TRUE(frame->isHidden());
    EXPECT_FALSE(page.progress->isHidden());
    ASSERT_TRUE(frame->report);
    EXPECT_EQ(frame->report->name, "edited");
    // A terminated build must not block the next one: the count of 2 includes the first Start.
    frame->Start();
    EXPECT_EQ(page.progress->of("Start").size(), 2u);
}

TEST(FrameRepBuild, StopAndCloseAfterTheBuildStayOffTheProgressFrame) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    frame->Stop();
    EXPECT_EQ(page.progress->of("Stop").size(), 1u);
    page.finish(psFinished);
    // Drops the Start and the first Stop from the record, so that the empty list below speaks only
    // for what follows the finished build.
    page.progress->calls.clear();
    // The report's tab is made current so that Close has to both hide it and move the pager back
    // to tab 0.
    page.main.pager.setCurrentIndex(1);
    frame->Stop();
    frame->Close();
    EXPECT_TRUE(page.progress->calls.empty());
    EXPECT_FALSE(page.main.pager.isTabVisible(1));
    EXPECT_EQ(page.main.pager.currentIndex(), 0);
    EXPECT_EQ(page.main.restoreItems, std::vector<QWidget*>{&page.page});
    TRegistry registry;
    // Opened without leave to create the key, so it must already exist when the width is read.
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", false));
    EXPECT_EQ(registry.ReadInteger("RepTreeWidth"), frame->treeWidth);
}

TEST(FrameRepLayout, TheRegistryValuesSetTheTogglesAndSplitters) {
    struct Case {
        int treeWidth, treeVisible, editHeight, editVisible;
        bool treeDown, editDown, editShown, treeHandle, editHandle;
    };
    // In the first row the tree is hidden, which keeps the editor away too although its own flag
    // is 1. A tree width of 0 in the second row acts the same. In the third, an editor height of 0
    // leaves the panel unhidden, but its toggle is up and its handle gone.
    const Case cases[] = {
        {150, 0, 120, 1, false, false, false, false, false},
        {0, 1, 120, 1, false, false, false, false, false},
        {150, 1, 0, 1, true, false, true, true, false},
        {150, 1, 80, 1, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        ReportPage page;
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", true));
        registry.WriteInteger("RepTreeWidth", c.treeWidth);
        registry.WriteInteger("RepVisibleTree", c.treeVisible);
        registry.WriteInteger("ReppnlEditReportHeight", c.editHeight);
        registry.WriteInteger("ReppnlEditReportVisible", c.editVisible);
        registry.CloseKey();
        // Made only after the values are written and the key closed, so the frame meets the stored
        // layout from the start.
        TFrameRep* frame = page.make();
        frame->LoadLayout();
        // The number identifies the row: 150 and 120 give 150120, while 0 and 120 give 120.
        SCOPED_TRACE(c.treeWidth * 1000 + c.editHeight);
        EXPECT_EQ(frame->toolRTemplTree->isChecked(), c.treeDown);
        EXPECT_EQ(frame->toolRTemplEdit->isChecked(), c.editDown);
        EXPECT_EQ(!frame->pnlEditReport->isHidden(), c.editShown);
        // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the first two
        // panes.
        EXPECT_EQ(!frame->splitterTree->handle(1)->isHidden(), c.treeHandle);
        EXPECT_EQ(!frame->splitterEdit->handle(1)->isHidden(), c.editHandle);
    }
}

TEST(FrameRepLayout, DamagedSizesLeaveThePanesAsDesigned) {
    // The reference frame must be made with no stored sizes, or it would not show the designed
    // ones.
    clearProgramSettings();
    ReportPage designed;
    const TFrameRep* fresh = designed.make();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // 16777216 is one more than the largest size Qt allows a widget.
    for (const int damaged : {-5, -2147483647 - 1, 16777216, 2147483647}) {
        SCOPED_TRACE(damaged);
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", true));
        for (const char* value : {"RepTreeWidth", "ReppnlEditReportHeight", "RepKeywordsWidth"})
            registry.WriteInteger(value, damaged);
        // Both panes are stored as visible, so a toggle that came up would be due to the bad size.
        // Unlike a stored 0, these sizes must not count as a closed pane.
        registry.WriteInteger("RepVisibleTree", 1);
        registry.WriteInteger("ReppnlEditReportVisible", 1);
        registry.CloseKey();
        ReportPage page;
        TFrameRep* frame = page.make();
        frame->LoadLayout();
        EXPECT_EQ(frame->treeWidth, fresh->treeWidth);
        EXPECT_EQ(frame->editHeight, fresh->editHeight);
        EXPECT_EQ(frame->keywordsWidth, fresh->keywordsWidth);
        EXPECT_TRUE(frame->toolRTemplTree->isChecked());
        EXPECT_TRUE(frame->toolRTemplEdit->isChecked());
    }
    // Keeps the damaged values from reaching the tests that run later.
    clearProgramSettings();
}

TEST(FrameRepLayout, TheTreeShowsItsCaptionsWholeUntilItsWidthIsStored) {
    struct Case {
        const char* storedWidth; // none: the first start
        bool widened;
    };
    for (const Case c : {Case{nullptr, true}, Case{"90", false}}) {
        SCOPED_TRACE(c.storedWidth ? c.storedWidth : "first start");
        // Each case starts from empty settings, since the presence of a stored width is exactly
        // what tells the two apart.
        clearProgramSettings();
        if (c.storedWidth) {
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", true));
            registry.WriteInteger("RepTreeWidth", std::stoi(c.storedWidth));
            registry.CloseKey();
        }
        ReportPage page;
        TFrameRep* frame = page.make();
        frame->resize(page.page.size());
        frame->show();
        frame->Start();
        page.finish(psFinished);
        // Lets the pending layout events run, so that the widths measured below are the settled
        // ones.
        QCoreApplication::processEvents();
        THTMLTreeview& tree = *frame->treeReport;
        ASSERT_GT(tree.topLevelItemCount(), 0);
        if (c.widened) {
            // At least the designed width, not more than it: captions that already fit need no
            // widening.
            EXPECT_GE(frame->treeWidth, designWidth(129, tree.font()));
            EXPECT_LE(tree.captionsWidth(), tree.width());
        } else {
            // A stored width is kept as it is, even after a report has filled the tree.
            EXPECT_EQ(frame->treeWidth, 90);
            EXPECT_EQ(frame->splitterTree->sizes().value(0), 90);
        }
    }
    clearProgramSettings();
}

TEST(FrameRepLayout, TheTogglesShowAndHideThePanes) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->toolRTemplEditClick();
    EXPECT_TRUE(frame->EditShown());
    // setChecked() does not emit clicked(), so the handler is called by hand after the button is
    // set. Hiding the tree has to take the open editor and its toggle along.
    frame->toolRTemplTree->setChecked(false);
    frame->toolRTemplTreeClick();
    EXPECT_FALSE(frame->TreeShown());
    EXPECT_FALSE(frame->EditShown());
    EXPECT_FALSE(frame->toolRTemplEdit->isChecked());
    // The editor brings the tree back with it.
    frame->toolRTemplEditClick();
    EXPECT_TRUE(frame->TreeShown());
    EXPECT_TRUE(frame->toolRTemplTree->isChecked());
    // Closing from the panel itself must release the toggle as well, or the button would claim
    // that the pane is open.
    frame->pnlEditReportClose();
    EXPECT_FALSE(frame->toolRTemplEdit->isChecked());
}

} // namespace
