// The page the report viewer lays out: long runs of letters broken, markup untouched, a note where a run
// was broken; the page itself shown within seconds and exported whole.
#include "ui/reports/ShownPage.h"

#include "support/TempDir.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/platform/Views.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace testsupport;

namespace {

TEST(ShownPageTest, RunsAreBrokenInTheTextAlone) {
    const std::string zw = "&#8203;";
    const struct {
        std::string page;
        std::string shown;
        size_t breaks;
    } cases[] = {
        {"abcd efgh", "abcd efgh", 0},
        {"abcdefghij", "abcd" + zw + "efgh" + zw + "ij", 2},
        {"abcd\nefgh\tij", "abcd\nefgh\tij", 0},
        // A run goes on over tags; the tags, their values and the closing quote's ">" stay whole.
        {"ab<b>cdefg</b>h", "ab<b>cd" + zw + "efg</b>h", 1},
        {"<img src='kbx:view=iso1>x' alt=\"a>bcdefghij\">xy",
         "<img src='kbx:view=iso1>x' alt=\"a>bcdefghij\">xy", 0},
        // An entity is one letter.
        {"&amp;&nbsp;&#1055;&#x41;abcd", "&amp;&nbsp;&#1055;&#x41;" + zw + "abcd", 1},
        {"a&b;cdefg", "a&b;cd" + zw + "efg", 1},
        // Comments, scripts and styles are no text.
        {"<!-- abcdefghij -->a<STYLE>p{x:abcdefghij}</style>b<script src=x>abcdefghij</SCRIPT >c",
         "<!-- abcdefghij -->a<STYLE>p{x:abcdefghij}</style>b<script src=x>abcdefghij</SCRIPT >c", 0},
        // Markup that never ends is left as it is.
        {"abc<p class='abcdefghij", "abc<p class='abcdefghij", 0},
        {"abc<!-- abcdefghij", "abc<!-- abcdefghij", 0},
    };
    for (const auto& c : cases) {
        size_t breaks = 99;
        EXPECT_EQ(withBreakableRuns(c.page, 4, &breaks), c.shown) << c.page;
        EXPECT_EQ(breaks, c.breaks) << c.page;
    }
}

TEST(ShownPageTest, ABrokenRunIsNotedAtTheStartOfTheBody) {
    const std::string run(longestShownRun + 1, 'x');
    EXPECT_EQ(shownReportPage("<p>short</p>"), "<p>short</p>");
    const std::string shown =
        shownReportPage("<html><head><title>t</title></head><BODY bgcolor=white>" + run);
    const size_t note = shown.find("<p><i>Words longer than 100 letters are broken");
    ASSERT_NE(note, std::string::npos) << shown;
    EXPECT_EQ(shown.rfind("<BODY bgcolor=white>", note), note - 20);
    EXPECT_EQ(shownReportPage(run).find("<p><i>"), 0u);
}

// A built page of one name written 100,000 times without a blank, 600,000 letters.
TEST(ShownPageTest, AnEndlessWordIsShownWithinSecondsAndExportedWhole) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    std::string word;
    for (int i = 0; i < 100000; ++i)
        word += "Report";
    page.finish(psFinished, "<p>" + word + "</p>");
    frame->htmlReport->resize(800, 600);
    QElapsedTimer shown;
    shown.start();
    frame->htmlReport->document()->setTextWidth(780);
    frame->htmlReport->document()->documentLayout()->documentSize();
    EXPECT_LT(shown.elapsed(), 20000);
    EXPECT_TRUE(frame->htmlReport->toPlainText().startsWith("Words longer than"));
    EXPECT_EQ(frame->htmlReport->toPlainText().count(QChar(0x200B)), 5999);

    TempDir dir;
    ASSERT_TRUE(frame->SaveHtml(dir.path() + "/long.htm"));
    std::ifstream in(dir.path() + "/long.htm");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), "<meta charset=\"utf-8\"><p>" + word + "</p>");
}

} // namespace
