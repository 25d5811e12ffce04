// The pages of a printed report: cut only between lines, table rows and a caption with its picture;
// words and numbers whole.
#include "ui/reports/PrintPages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr qreal printedWidth = 500;
constexpr qreal printedHeight = 700;

// A document of the page's HTML with a grey picture "pic" of the size.
std::unique_ptr<QTextDocument> documentOf(const std::string& html, QSize picture = QSize(200, 300)) {
    auto document = std::make_unique<QTextDocument>();
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::gray);
    document->addResource(QTextDocument::ImageResource, QUrl("pic"), image);
    document->setHtml(QString::fromStdString(html));
    return document;
}

// The page that holds the stretch whole, or -1 when a page ends inside it.
int pageHolding(const std::vector<QRectF>& pages, qreal top, qreal bottom) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].top() <= top + 0.5 && bottom <= pages[i].bottom() + 0.5)
            return static_cast<int>(i);
    return -1;
}

// A line's stretch in the document.
std::pair<qreal, qreal> lineStretch(const QTextDocument& document, const QTextBlock& block, int line) {
    const qreal top = document.documentLayout()->blockBoundingRect(block).top();
    const QTextLine shown = block.layout()->lineAt(line);
    return {top + shown.y(), top + shown.y() + shown.height()};
}

QTextBlock blockWith(const QTextDocument& document, const QString& text) {
    return document.find(text).block();
}

void expectPagesFollowOn(const std::vector<QRectF>& pages, const QTextDocument& document) {
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().top(), 0);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_LE(pages[i].height(), printedHeight + 0.01) << i;
        EXPECT_GT(pages[i].height(), 0) << i;
        if (i > 0) {
            EXPECT_EQ(pages[i].top(), pages[i - 1].bottom()) << i;
        }
    }
    EXPECT_GE(pages.back().bottom(), document.documentLayout()->documentSize().height() - 0.5);
}

TEST(PrintPages, APictureStaysOnThePageOfItsCaptionAndAStepWithItsFirstPicture) {
    // The shape of a step of the default report: the step's number beside a table of its
    // description and its views, each a caption above a picture in one cell.
    std::string html = "<table cellspacing='5'>";
    for (int step = 1; step <= 4; ++step) {
        html += "<tr><td>" + std::to_string(step) + "</td><td><table border cellpadding='5'>";
        html += "<tr><td><b>Step " + std::to_string(step) + "</b>: a block of boxes</td></tr>";
        for (int view = 1; view <= 3; ++view)
            html += "<tr><td align='center'><i>View " + std::to_string(step) + "." + std::to_string(view) +
                    "</i><br/><img src='pic' width='200' height='300'/></td></tr>";
        html += "</table></td></tr>";
    }
    html += "</table>";
    auto document = documentOf(html);
    const std::vector<QRectF> pages = printedPages(*document, printedWidth, printedHeight);
    expectPagesFollowOn(pages, *document);
    EXPECT_GE(pages.size(), 6u);
    for (int step = 1; step <= 4; ++step) {
        const QString number = QString::number(step);
        const QTextBlock title = blockWith(*document, "Step " + number);
        const auto [titleTop, titleBottom] = lineStretch(*document, title, 0);
        for (int view = 1; view <= 3; ++view) {
            const QTextBlock cell = blockWith(*document, "View " + number + "." + QString::number(view));
            ASSERT_EQ(cell.layout()->lineCount(), 2);
            const auto caption = lineStretch(*document, cell, 0);
            const auto picture = lineStretch(*document, cell, 1);
            const int page = pageHolding(pages, caption.first, picture.second);
            EXPECT_GE(page, 0) << step << "." << view;
            if (view == 1) {
                EXPECT_EQ(pageHolding(pages, titleTop, titleBottom), page) << step;
            }
        }
    }
}

TEST(PrintPages, NoTableRowAndNoLineIsCut) {
    // Rows of one to four lines in both cells, so that page ends fall at every height of a row.
    std::string html = "<table border cellpadding='3'>";
    for (int row = 0; row < 80; ++row) {
        std::string lines = "row " + std::to_string(row);
        for (int more = 0; more < row % 4; ++more)
            lines += "<br/>more";
        html += "<tr><td>" + lines + "</td><td>" + lines + "<br/>and one</td></tr>";
    }
    html += "</table><p>After the table.</p>";
    auto document = documentOf(html);
    const std::vector<QRectF> pages = printedPages(*document, printedWidth, printedHeight);
    expectPagesFollowOn(pages, *document);
    EXPECT_GE(pages.size(), 3u);
    QTextTable* table = QTextCursor(blockWith(*document, "row 0")).currentTable();
    ASSERT_NE(table, nullptr);
    for (int row = 0; row < table->rows(); ++row) {
        const QTextBlock first = table->cellAt(row, 0).firstCursorPosition().block();
        const QTextBlock last = table->cellAt(row, 1).firstCursorPosition().block();
        const qreal top = lineStretch(*document, first, 0).first;
        const qreal bottom = lineStretch(*document, last, last.layout()->lineCount() - 1).second;
        EXPECT_GE(pageHolding(pages, top, bottom), 0) << row;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (int line = 0; line < block.layout()->lineCount(); ++line) {
            const auto [top, bottom] = lineStretch(*document, block, line);
            EXPECT_GE(pageHolding(pages, top, bottom), 0) << block.text().toStdString();
        }
}

TEST(PrintPages, NumbersInNarrowColumnsStayWholeAndAWordTooWideForThePageIsStillPrinted) {
    // The step table of the default report at a printed width: seven columns of coordinates.
    std::string html = "<table border><tr>";
    for (const char* value : {"9", "Semi-Trailer 13.6 m Curtain-Sider", "{Carton 600x400x400-24}",
                              "10600:1280:800", "13600:2480:2600", "159/4", "2400 x 1200 x 1800"})
        html += std::string("<td>") + value + "</td>";
    html += "</tr></table>";
    auto document = documentOf(html);
    printedPages(*document, printedWidth, printedHeight);
    for (const char* number : {"10600:1280:800", "13600:2480:2600", "159/4", "600x400x400-24"}) {
        const QTextBlock block = blockWith(*document, number);
        const int at = document->find(number).selectionStart() - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(at);
        EXPECT_GE(line.textStart() + line.textLength(), at + static_cast<int>(std::string(number).size()))
            << number;
    }
    EXPECT_LE(document->documentLayout()->documentSize().width(), printedWidth + 0.5);

    // One word wider than the page: broken as the viewer breaks it, so that it stays on the page.
    auto wide = documentOf("<table border><tr><td>" + std::string(200, '8') + "</td><td>x</td></tr></table>");
    printedPages(*wide, printedWidth, printedHeight);
    EXPECT_LE(wide->documentLayout()->documentSize().width(), printedWidth + 0.5);
    EXPECT_GT(blockWith(*wide, "8888").layout()->lineCount(), 1);
}

TEST(PrintPages, WhatIsTallerThanAPageIsCutAtThePageEnd) {
    auto document = documentOf("<p>Above</p><p><img src='pic' width='400' height='1750'/></p><p>Below</p>",
                               QSize(400, 1750));
    const std::vector<QRectF> pages = printedPages(*document, printedWidth, printedHeight);
    expectPagesFollowOn(pages, *document);
    // The caption goes with the picture's first page; the picture fills the pages it needs.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].height(), printedHeight);
    EXPECT_EQ(pages[1].height(), printedHeight);

    auto empty = documentOf("");
    EXPECT_EQ(printedPages(*empty, printedWidth, printedHeight).size(), 1u);
}

TEST(PrintPages, APageBreakTheTemplateAsksForStartsAPage) {
    auto document = documentOf("<p>One</p><p style='page-break-before: always'>Two</p>"
                               "<table style='page-break-after: always'><tr><td>Three</td></tr></table>"
                               "<p>Four</p>");
    const std::vector<QRectF> pages = printedPages(*document, printedWidth, printedHeight);
    expectPagesFollowOn(pages, *document);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& [text, page] : {std::pair{"One", 0}, {"Two", 1}, {"Three", 1}, {"Four", 2}}) {
        const auto [top, bottom] = lineStretch(*document, blockWith(*document, text), 0);
        EXPECT_EQ(pageHolding(pages, top, bottom), page) << text;
    }
}

} // namespace
