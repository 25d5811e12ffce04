// The report tree, its texts, the template editor and the undo actions of both.
#include "support/ui/FieldNotes.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/LangText.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/undo_redo/URManager.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <set>

using namespace testsupport;
using ZEFA::KBX::Report;

namespace {

// Drives a TFrameRep on a ReportPage through its tree, its template editor and the undo list, and
// checks what reaches the report. Clicks and edits write to frame->report at once and record
// actions in page.main.undo; undoing one writes the old value back and brings the tree or editor
// into view. SetUp builds the texts first, then makes and starts the frame, and finishes the page
// last.
class FrameRepTree : public ::testing::Test {
protected:
    void SetUp() override {
        initFrameRepTexts();
        frame = page.make();
        frame->Start();
        page.finish(psFinished);
    }
    // Tests here change the global text catalogue, which outlives the frame, so it is rebuilt for
    // whatever runs next.
    void TearDown() override { initFrameRepTexts(); }
    // Walks every item, nested ones included. As a set it answers only whether an id occurs, not
    // how often.
    std::set<int> nodeIds() const {
        std::set<int> ids;
        for (QTreeWidgetItemIterator it(frame->treeReport); *it; ++it)
            ids.insert(TFrameRep::NodeID(*it));
        return ids;
    }
    // Looks the item up anew on each call, so the tests hold ids and no item pointers across
    // changes to the tree.
    QTreeWidgetItem* node(TreeNodeID id) const { return frame->NodeByID(id); }
    ReportPage page;
    TFrameRep* frame = nullptr;
};

TEST_F(FrameRepTree, FollowsThePartsOfTheReport) {
    EXPECT_TRUE(nodeIds().count(tniInfo));
    EXPECT_TRUE(nodeIds().count(tniTableRow));
    // Without inf no info nodes; a table without rows ends after its pallets.
    ReportPage other;
    Ptr<Report> report(new Report);
    report->inf = nullptr;
    report->tab->row = nullptr;
    TFrameRep* bare = other.make(report);
    // BuildTree alone, without Start, is enough to fill the tree from the report.
    bare->BuildTree();
    std::set<int> ids;
    for (QTreeWidgetItemIterator it(bare->treeReport); *it; ++it)
        ids.insert(TFrameRep::NodeID(*it));
    EXPECT_FALSE(ids.count(tniInfo) || ids.count(tniRecommend));
    EXPECT_FALSE(ids.count(tniTableRows) || ids.count(tniTableRow));
    // tniStepsRow stays although tab->row is null, so the steps' row node doesn't depend on the
    // table's row part.
    EXPECT_TRUE(ids.count(tniTablePalItems) && ids.count(tniStepsRow));
    for (TreeNodeID id : {tniMain, tniStepStyle, tniStepDir})
        EXPECT_EQ(THTMLTreeview::nodeControl(bare->NodeByID(id)), THTMLTreeview::ncNone) << id;
    EXPECT_EQ(THTMLTreeview::nodeControl(bare->NodeByID(tniTableVehItems)), THTMLTreeview::ncNone);
    EXPECT_EQ(THTMLTreeview::nodeControl(bare->NodeByID(tniTableVehicles)), THTMLTreeview::ncCheckBox);
    // Every part node stands for the part the path names.
    EXPECT_EQ(reportPartForNode(report, tniTablePalItems).get(),
              static_cast<ZEFA::KBX::ReportBase*>(report->tab->pal->step.get()));
}

TEST_F(FrameRepTree, RadiosAndCheckBoxesWriteTheReport) {
    frame->treeReport->clickNodeControl(node(tniDirZ));
    frame->treeReport->clickNodeControl(node(tniStyleUnified));
    // A radio stores its value in the group: Z is direction 2 of 0 to 2, and "Unified blocks" is
    // level 1 of -1 to 5.
    EXPECT_EQ(frame->report->steps_dir, 2);
    EXPECT_EQ(frame->report->steps_level, 1);
    EXPECT_FALSE(THTMLTreeview::nodeChecked(node(tniDirX)));
    // RefreshTree takes the checks from the report again, so the marks below prove more than the
    // state the clicks left in the widget.
    frame->RefreshTree();
    EXPECT_TRUE(THTMLTreeview::nodeChecked(node(tniDirZ)));
    EXPECT_TRUE(THTMLTreeview::nodeChecked(node(tniStyleUnified)));
    // The radio clicks above have already recorded and marked changes. Clearing the marks and
    // counting from here leaves only the check box to be measured.
    page.main.modified = 0;
    frame->reportModified = false;
    const size_t before = page.main.undo.actions().size();
    frame->treeReport->clickNodeControl(node(tniTask));
    EXPECT_TRUE(frame->report->tsk->show);
    EXPECT_EQ(page.main.undo.actions().size(), before + 1);
    EXPECT_EQ(page.main.modified, 6);
    EXPECT_TRUE(frame->reportModified);
    // The root and the groups only select.
    frame->treeReport->clickNodeControl(node(tniStepStyle));
    // Still before + 1 from the check box, so clicking the group recorded nothing.
    EXPECT_EQ(page.main.undo.actions().size(), before + 1);
}

TEST_F(FrameRepTree, TextsComeFromTheLanguageAndAreGuarded) {
    TextContainer& section = uiLanguage().forms["FrameRep"];
    section["Items"].name = "Goods";
    // Carries the new name into nodes that already exist; changing the language section alone
    // doesn't redraw them.
    frame->LanguageChanged();
    for (TreeNodeID id : {tniTableVehItems, tniTablePalItems, tniStepsVehItems, tniStepsPalItems})
        EXPECT_NE(node(id)->text(0).toStdString().find("Goods"), std::string::npos) << id;
    // A long name is cut; a caption that takes other arguments shows as it stands.
    EXPECT_EQ(FrameRepTitle(tniMain, std::string(2000, 'n')).size(), 1023u);
    section["X-Layers"].name = "50% %d";
    // No LanguageChanged call comes in between: FrameRepTitle looks at the language section
    // itself. Used as a format, "%d" would ask for an argument nobody passes, so the caption goes
    // in as plain text.
    EXPECT_EQ(FrameRepTitle(tniStyleXLayers), "<img src=\"idx:107\"> <b>50% %d</b>");
    // The root's HTML title shows the report's name as it stands.
    QTextDocument shown;
    // The check is on the rendered text: unescaped, "<Sum>" would be taken for a tag and vanish.
    // The root's picture comes first, hence endsWith.
    shown.setHtml(toQString(FrameRepTitle(tniMain, "Short & <Sum> \"Total\"")));
    EXPECT_TRUE(shown.toPlainText().endsWith("Short & <Sum> \"Total\"")) << shown.toPlainText().toStdString();
    section["%s"].name = "%s %s %n";
    // The root may use one "%s" for the name. This caption asks for more, and "%n" would make a
    // printf-style call write to memory, so it is shown literally and "r" isn't inserted.
    EXPECT_EQ(FrameRepTitle(tniMain, "r"), "<img src=\"idx:103\"> <b>%s %s %n</b>");
    // TearDown rebuilds only the catalogue, so the names put into the language section have to be
    // taken out here.
    section.clear();
    // Collecting into a language without "Steps" leaves the texts of the last entry of that key.
    FrameRepTexts[tniStepsVehSteps].description = "last steps";
    TextContainer fresh;
    frame->CollectLanguage(fresh);
    EXPECT_EQ(fresh["Steps"].desc, "last steps");
    EXPECT_FALSE(fresh.name.empty());
}

TEST_F(FrameRepTree, TheEditorShowsAndWritesThePartsTemplates) {
    frame->treeReport->setCurrentItem(node(tniMain));
    ASSERT_GT(frame->comboTemplate->count(), 1);
    // Reverse storage order: the chain's last String first, and the first one shown.
    std::vector<std::string> names;
    // Only String fields are templates, so the other types in the chain are passed over. Walking
    // it front to back leaves the last String in names.back().
    for (auto data = frame->report->storageData(); data; data = data->next())
        if (data->typeCode() == ZEFA::dtString)
            names.push_back(data->name());
    EXPECT_EQ(frame->comboTemplate->itemData(0).toString().toStdString(), names.back());
    EXPECT_EQ(frame->comboTemplate->currentIndex(), 0);
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    EXPECT_EQ(frame->memoTemplate->toPlainText().toStdString(), "Report");
    // Setting the text counts as an edit: the report, the page's caption and the root node follow
    // at once, with no separate commit.
    frame->memoTemplate->setPlainText("Weekly\nplan");
    EXPECT_EQ(frame->report->name, "Weekly\nplan");
    EXPECT_EQ(page.page.Caption(), "Weekly\nplan 2-1");
    EXPECT_NE(node(tniMain)->text(0).toStdString().find("Weekly"), std::string::npos);
    // Nothing is selected: the editor takes no typing (it would be kept nowhere), writes nothing and
    // records nothing.
    const size_t recorded = page.main.undo.actions().size();
    frame->treeReport->setCurrentItem(nullptr);
    EXPECT_TRUE(frame->memoTemplate->isReadOnly());
    QTest::keyClicks(frame->memoTemplate, "typed");
    EXPECT_EQ(frame->memoTemplate->toPlainText().toStdString(), "");
    // Read-only stops the keyboard but not setPlainText, so this reaches the editor's change
    // handling and shows that it drops text with no part to go to.
    frame->memoTemplate->setPlainText("lost");
    EXPECT_EQ(frame->report->name, "Weekly\nplan");
    EXPECT_EQ(page.main.undo.actions().size(), recorded);
    // A template shown again takes it.
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    EXPECT_FALSE(frame->memoTemplate->isReadOnly());
    // The name has two lines and End alone would stay on the caret's line, so Ctrl+End is needed
    // to add the "!" after "plan".
    QTest::keyClick(frame->memoTemplate, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(frame->memoTemplate, "!");
    EXPECT_EQ(frame->report->name, "Weekly\nplan!");
}

// The template editor takes only what windows-1251 holds: a typed "ü" and a pasted "Größe" are not
// taken, each refused with a note at the editor naming the template, the text and the character (no
// "M?nchen" in the template), and no message box takes the keys; Cyrillic and "€" are typed as they
// are.
TEST_F(FrameRepTree, TheEditorRefusesWhatWindows1251CannotHold) {
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    TMemo* memo = frame->memoTemplate;
    // Selects "Report" so that the first typed letter replaces it.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    const std::string refused =
        "The text holds a character that windows-1251, the code page of the program's "
        "texts, cannot hold. It is refused, and nothing was changed.\nTemplate \"name\": ";
    // Each character goes in as its own key event with its text, because Qt::Key_unknown alone
    // carries none. The "ü" is dropped and its neighbours stay, giving "Mnchen".
    for (const QChar c : QString::fromUtf8("M\xC3\xBCnchen \xE2\x82\xAC \xD0\xAF")) {
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    // The note on "ü" is still up although the characters typed after it were accepted.
    EXPECT_EQ(fieldNoteText(memo),
              refused + "\"\xC3\xBC\" holds \"\xC3\xBC\" (U+00FC), which windows-1251 cannot hold");
    // The literal is split before "e" because a hex escape takes every hex digit that follows:
    // "\x9Fe" would be read as one value.
    QApplication::clipboard()->setText(QString::fromUtf8(" Gr\xC3\xB6\xC3\x9F"
                                                         "e"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The paste is refused as a whole, so not even "Gr" arrives. The report holds windows-1251
    // bytes, \x88 for the euro sign and \xDF for "Я", while the memo shows the same text in
    // Unicode.
    EXPECT_EQ(frame->report->name, "Mnchen \x88 \xDF");
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("Mnchen \xE2\x82\xAC \xD0\xAF"));
    // Neither "ö" nor "ß" fits the code page; the note names the first one.
    EXPECT_EQ(fieldNoteText(memo), refused +
                                       "\" Gr\xC3\xB6\xC3\x9F"
                                       "e\" holds \"\xC3\xB6\" (U+00F6), which windows-1251 cannot hold");
    EXPECT_TRUE(page.main.alerts.calls.empty());
}

TEST_F(FrameRepTree, AnUneditedTemplateKeepsItsCarriageReturns) {
    frame->report->report = "a\r\nb";
    frame->treeReport->setCurrentItem(node(tniMain));
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "report"));
    // Qt's text document turns "\r\n" into a single line break, so writing the editor's text back
    // on mere display would leave "a\nb".
    EXPECT_EQ(frame->report->report, "a\r\nb");
}

TEST_F(FrameRepTree, UndoKeysInTheMemoReachTheMainWindow) {
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    frame->memoTemplate->setPlainText("changed");
    ASSERT_EQ(frame->report->name, "changed");
    // Sent straight to the memo, which as a text widget has an undo of its own. The key has to
    // reach the main undo list instead, or the report's name would stay "changed".
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(frame->memoTemplate, &undo);
    EXPECT_EQ(frame->report->name, "Report");
    EXPECT_FALSE(page.main.replay);
}

TEST_F(FrameRepTree, CheckBoxAndRadioUndoAndRedo) {
    frame->treeReport->clickNodeControl(node(tniTask));
    // Hides the tree, so that the undo below has to show it again as well as select the node.
    frame->toolRTemplTreeClick();
    ASSERT_FALSE(frame->TreeShown());
    const size_t recorded = page.main.undo.actions().size();
    page.main.undo.undo(1);
    EXPECT_FALSE(frame->report->tsk->show);
    EXPECT_FALSE(THTMLTreeview::nodeChecked(node(tniTask)));
    EXPECT_TRUE(frame->TreeShown());
    EXPECT_EQ(frame->treeReport->currentItem(), node(tniTask));
    page.main.undo.redo(1);
    EXPECT_TRUE(frame->report->tsk->show);
    // Undo followed by redo leaves the count as it was: replaying a change records no new action.
    EXPECT_EQ(page.main.undo.actions().size(), recorded);

    // A value no button shows comes back on undo, and the clicked button goes off.
    frame->report->steps_level = 7;
    frame->treeReport->clickNodeControl(node(tniStyleSingle));
    EXPECT_EQ(frame->report->steps_level, 2);
    page.main.undo.undo(1);
    // The action has to keep the old number itself, since no node stands for level 7.
    EXPECT_EQ(frame->report->steps_level, 7);
    EXPECT_FALSE(THTMLTreeview::nodeChecked(node(tniStyleSingle)));
    page.main.undo.redo(1);
    EXPECT_EQ(frame->report->steps_level, 2);
    // Goes from level 2 to -1, so this undo has a button to switch back on, unlike the one from 7.
    frame->treeReport->clickNodeControl(node(tniStylePlanes));
    page.main.undo.undo(1);
    EXPECT_EQ(frame->report->steps_level, 2);
    EXPECT_TRUE(THTMLTreeview::nodeChecked(node(tniStyleSingle)));
    EXPECT_FALSE(THTMLTreeview::nodeChecked(node(tniStylePlanes)));
    EXPECT_FALSE(page.main.replay);
}

TEST_F(FrameRepTree, TemplateUndoShowsTheEditorAndRestoresTextAndCaret) {
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    frame->memoTemplate->setPlainText("one");
    // Each setPlainText is an action of its own even with no pause between them, so one undo leads
    // back to "one".
    frame->memoTemplate->setPlainText("one\ntwo");
    // Closes the editor and selects another node, so the undo has to bring back the editor, the
    // part and the template by itself.
    frame->pnlEditReportClose();
    frame->treeReport->setCurrentItem(node(tniTask));
    page.main.undo.undo(1);
    EXPECT_TRUE(frame->EditShown());
    EXPECT_EQ(frame->treeReport->currentItem(), node(tniMain));
    EXPECT_EQ(frame->report->name, "one");
    EXPECT_EQ(frame->memoTemplate->toPlainText().toStdString(), "one");
    page.main.undo.redo(1);
    EXPECT_EQ(frame->report->name, "one\ntwo");
}

TEST_F(FrameRepTree, TypingIsOneUndoStepPerBurst) {
    ASSERT_TRUE(frame->SelectTemplate(tniMain, "name"));
    // Sends single key presses, since setPlainText would record an action per call and never form
    // a burst.
    auto typeKeys = [&](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(frame->memoTemplate, *c);
    };
    const size_t before = page.main.undo.actions().size();
    QTest::keyClick(frame->memoTemplate, Qt::Key_End);
    typeKeys(" one");
    // Deleting and retyping at the caret belongs to the same burst, so " one", Backspace and "e"
    // make one action.
    QTest::keyClick(frame->memoTemplate, Qt::Key_Backspace);
    QTest::keyClick(frame->memoTemplate, 'e');
    ASSERT_EQ(frame->report->name, "Report one");
    EXPECT_EQ(page.main.undo.actions().size(), before + 1);
    // The caret moved elsewhere: a new burst.
    QTest::keyClick(frame->memoTemplate, Qt::Key_Home);
    typeKeys("My ");
    EXPECT_EQ(frame->report->name, "My Report one");
    EXPECT_EQ(page.main.undo.actions().size(), before + 2);
    // Another action between: a new burst, though the caret stayed.
    frame->treeReport->clickNodeControl(node(tniTask));
    typeKeys("big ");
    // Two more than before: the check box click and the "big " typed after it.
    EXPECT_EQ(page.main.undo.actions().size(), before + 4);
    // A pause ends a burst.
    frame->burstPauseMs = 0;
    typeKeys("ok");
    // With no pause allowed, "o" and "k" become an action each.
    EXPECT_EQ(page.main.undo.actions().size(), before + 6);
    // Takes back "k", "o", "big " and the check box click, which leaves "My Report one". The two
    // single undos after it remove "My " and then " one".
    page.main.undo.undo(4);
    EXPECT_EQ(frame->report->name, "My Report one");
    page.main.undo.undo(1);
    EXPECT_EQ(frame->report->name, "Report one");
    EXPECT_EQ(frame->memoTemplate->toPlainText().toStdString(), "Report one");
    page.main.undo.undo(1);
    EXPECT_EQ(frame->report->name, "Report");
    // Typing after an undo starts a burst of its own: the undone ones are gone.
    frame->burstPauseMs = 60000;
    // The long pause limit set above keeps a slow run from splitting "X" and "Y" into two actions.
    typeKeys("X");
    typeKeys("Y");
    // All six earlier actions were undone and the new typing drops them, so only the "XY" burst
    // counts.
    EXPECT_EQ(page.main.undo.actions().size(), before + 1);
    page.main.undo.undo(1);
    EXPECT_EQ(frame->report->name, "Report");
    page.main.undo.redo(1);
    // "XY" stands after "Report", so the last undo had left the caret at the end of the restored
    // text.
    EXPECT_EQ(frame->report->name, "ReportXY");
}

TEST_F(FrameRepTree, DescriptionsTakeTheLanguageUnlessItWantsArguments) {
    frame->treeReport->clickNodeControl(node(tniTask));
    auto& descriptions = page.main.undo.descriptions;
    EXPECT_EQ(descriptions.at(43).format, "Edit template text");
    URActRepTempl action(frame, MemoURVal{});
    // The description is looked up in the owner's table, so an action built by hand needs its
    // owner set first.
    action.owner = &page.main.undo;
    descriptions[43].format = "Template changed";
    EXPECT_EQ(action.description(), "Template changed");
    URActRepTempl guarded(frame, MemoURVal{});
    guarded.owner = &page.main.undo;
    // An edit of a template has no argument to give, so a text with "%s" is passed over for the
    // built-in wording, not for the table's previous one.
    descriptions[43].format = "%s edited";
    EXPECT_EQ(guarded.description(), "Edit template text");
}

// Recorded actions can outlive what they refer to. First the part is replaced while the frame
// lives, then the frame is deleted while the list still holds its actions; in both cases undo and
// redo have to do nothing. The page is set up here, not by the fixture, because the test deletes
// the frame itself.
TEST(FrameRepUndo, TouchesNothingOnceTheFrameOrThePartIsGone) {
    initFrameRepTexts();
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    page.finish(psFinished);
    ASSERT_TRUE(frame->SelectTemplate(tniTask, "report"));
    frame->memoTemplate->setPlainText("task text");
    // A reload replaces the part: the recorded state names the old one and restores nothing.
    frame->report->tsk = new ZEFA::KBX::ReportTsk;
    frame->report->tsk->report = "fresh";
    page.main.undo.undo(1);
    EXPECT_EQ(frame->report->tsk->report, "fresh");
    // Puts the text action back in the list; otherwise the click below would drop it and leave one
    // action instead of two for undo(2).
    page.main.undo.redo(1);
    frame->treeReport->clickNodeControl(frame->NodeByID(tniRest));
    delete frame;
    // Covers the check box and the text action, both recorded by the deleted frame. Getting
    // through without touching it is the main check.
    page.main.undo.undo(2);
    page.main.undo.redo(2);
    EXPECT_FALSE(page.main.replay);
}

TEST(FrameRepUndo, TheReplayFlagIsClearedWhenAHandlerThrows) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    page.finish(psFinished);
    frame->treeReport->clickNodeControl(frame->NodeByID(tniTask));
    // Set only after the click, because the click itself marks the page modified and would already
    // throw.
    page.main.throwOnModified = true;
    EXPECT_THROW(page.main.undo.undo(1), std::runtime_error);
    // The exception leaves undo halfway, so the flag has to be reset on that path too; left up, it
    // would make later edits look like part of a replay.
    EXPECT_FALSE(page.main.replay);
}

} // namespace
