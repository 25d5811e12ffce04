// The page the report viewer lays out: long runs of letters broken, a long page cut, markup untouched, a
// note where a run was broken or the page cut; the page itself shown within seconds and exported whole.
// The parts a page is printed in: each within its bound, a page of its own, together the whole page.
#include "ui/reports/ShownPage.h"

#include "support/TempDir.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/platform/Views.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextTable>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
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
        const ShownPage shown = shownPageOf(c.page, 4, 1000);
        EXPECT_EQ(shown.html, c.shown) << c.page;
        EXPECT_EQ(shown.breaks, c.breaks) << c.page;
        EXPECT_FALSE(shown.cut) << c.page;
    }
}

TEST(ShownPageTest, ALongPageIsCutBeforeTheTagOrLetterPastItsBound) {
    const struct {
        std::string page;
        size_t longest;
        std::string shown;
    } cases[] = {
        {"<p>abc</p>", 10, "<p>abc</p>"},
        {"<p>abc</p>", 9, "<p>abc"},
        {"<p>abc</p>", 5, "<p>ab"},
        // An entity, a tag, a comment and a script are kept whole or left out.
        {"ab&amp;cd", 5, "ab"},
        {"ab<img src='x'>cd", 10, "ab"},
        {"ab<!-- xy -->cd", 12, "ab"},
        {"ab<script>x</script>cd", 19, "ab"},
        {"ab<p class='a", 10, "ab"},
    };
    for (const auto& c : cases) {
        const ShownPage shown = shownPageOf(c.page, 100, c.longest);
        EXPECT_EQ(shown.html, c.shown) << c.page << " at " << c.longest;
        EXPECT_EQ(shown.cut, c.shown.size() < c.page.size()) << c.page << " at " << c.longest;
    }
}

TEST(ShownPageTest, ABrokenRunOrACutIsNotedAtTheStartOfTheBody) {
    const std::string run(longestShownRun + 1, 'x');
    EXPECT_EQ(shownReportPage("<p>short</p>"), "<p>short</p>");
    const std::string shown =
        shownReportPage("<html><head><title>t</title></head><BODY bgcolor=white>" + run);
    const size_t note = shown.find("<p><i>Words longer than 100 letters are broken");
    ASSERT_NE(note, std::string::npos) << shown;
    EXPECT_EQ(shown.rfind("<BODY bgcolor=white>", note), note - 20);
    EXPECT_EQ(shownReportPage(run).find("<p><i>"), 0u);

    // A page of tables of 1 KB each past the bound: cut, with the note at its start and its end.
    std::string tables = "<body>";
    while (tables.size() < longestShownPage + (2u << 20))
        tables +=
            "<table><tr><td>" + std::string(500, 'y') + " " + std::string(500, 'y') + "</td></tr></table>";
    const std::string cut = shownReportPage(tables);
    EXPECT_LT(cut.size(), longestShownPage / 10 * 11); // with its breaks
    const std::string cutNote = "<p><i>The page is longer than the viewer holds: it shows the first ";
    EXPECT_EQ(cut.find("<body>" + cutNote), 0u);
    EXPECT_GT(cut.rfind(cutNote), longestShownPage - 1024);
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

// A page that the viewer could not hold (the templates can multiply what they write at will).
TEST(ShownPageTest, AnOverlongPageIsShownCutAndExportedWhole) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    std::string built;
    for (int i = 0; built.size() < longestShownPage * 3 / 2; ++i)
        built += "<p>Row " + std::to_string(i) + " of the items table</p>\n";
    page.finish(psFinished, built);
    const QString shown = frame->htmlReport->toPlainText();
    EXPECT_TRUE(shown.startsWith("The page is longer than the viewer holds"))
        << shown.left(200).toStdString();
    EXPECT_TRUE(shown.endsWith("printing and the export to HTML keep the whole."));
    EXPECT_FALSE(shown.contains("Row " + QString::number(400000) + " "));

    TempDir dir;
    ASSERT_TRUE(frame->SaveHtml(dir.path() + "/long.htm"));
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "/long.htm"), built.size() + 22);
}

// The parts of a page, each laid out as a page of its own.
std::vector<std::string> printedParts(const std::string& page, size_t longest) {
    PrintedParts parts(page, longest);
    std::vector<std::string> all;
    for (std::string part; parts.next(part);)
        all.push_back(part);
    return all;
}

QString plainText(const std::string& html) {
    QTextDocument document;
    document.setHtml(QString::fromLatin1(html.data(), static_cast<qsizetype>(html.size())));
    return document.toPlainText();
}

// A page of a head with a style, a heading, a table of rows of two cells and a list: in parts of 2 KB
// each part keeps the head, a table cut between rows goes on in a table opened again with its tag, and
// every row comes once, whole and in order.
TEST(ShownPageTest, APageIsPrintedInPartsThatTogetherHoldItWhole) {
    const std::string head = "<html><head><style>td { padding: 2px }</style></head><body bgcolor='#FFFFF0'>";
    std::string page = head + "<h1>Loading</h1>\n<table border='1' width='100%'>\n";
    const int rows = 200;
    for (int i = 0; i < rows; ++i)
        page += "<tr><td>Row " + std::to_string(i) + "</td><td>Mass " + std::to_string(i) + "</td></tr>\n";
    page += "</table>\n<ul>";
    for (int i = 0; i < 50; ++i)
        page += "<li>Step " + std::to_string(i) + "\n";
    page += "</ul></body></html>";
    const std::vector<std::string> parts = printedParts(page, 2048);
    ASSERT_GE(parts.size(), 5u);
    std::vector<int> rowsRead, stepsRead;
    for (size_t n = 0; n < parts.size(); ++n) {
        SCOPED_TRACE("part " + std::to_string(n));
        const std::string& part = parts[n];
        EXPECT_LE(part.size(), 2048u);
        EXPECT_EQ(part.rfind(head, 0), 0u);
        QTextDocument document;
        document.setHtml(QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size())));
        const QString text = document.toPlainText();
        for (const auto& match : QRegularExpression("Row (\\d+)\\s+Mass (\\d+)").globalMatch(text)) {
            EXPECT_EQ(match.captured(1), match.captured(2));
            rowsRead.push_back(match.captured(1).toInt());
        }
        EXPECT_EQ(text.count("Row "), text.count("Mass ")) << "a row cut";
        for (const auto& match : QRegularExpression("Step (\\d+)").globalMatch(text))
            stepsRead.push_back(match.captured(1).toInt());
        // Rows stand in a table in every part that holds one.
        if (text.contains("Row ")) {
            const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
            EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                                    [](QTextFrame* frame) { return qobject_cast<QTextTable*>(frame); }));
        }
    }
    std::vector<int> expected(rows);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(rowsRead, expected);
    expected.resize(50);
    EXPECT_EQ(stepsRead, expected);
    EXPECT_TRUE(plainText(parts.front()).startsWith("Loading"));

    // A run of letters with nowhere to end a part between elements is parted before a letter, its runs
    // broken as the viewer's; an empty page is one empty part.
    const std::string word(10000, 'x');
    size_t letters = 0;
    for (const std::string& part : printedParts("<p>" + word + "</p>", 2048)) {
        EXPECT_LE(part.size(), 2048u + 2048u / longestShownRun * 7);
        letters += static_cast<size_t>(plainText(part).count('x'));
    }
    EXPECT_EQ(letters, word.size());
    EXPECT_EQ(printedParts("", 2048), std::vector<std::string>{""});
}

} // namespace
