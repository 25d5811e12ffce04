// Colour attributes Qt cannot read take the colour an HTML renderer gives them.
#include "ui/platform/HtmlText.h"
#include "ui/platform/Views.h"

#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

TEST(HtmlColoursTest, UnreadableColoursFollowTheLegacyRules) {
    struct Case {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<font color='#107748d'>a</font>", "<font color='#1074d0'>a</font>"},
        {"<FONT COLOR = \"#12g\">", "<FONT COLOR = \"#010200\">"}, // "g" counts as 0: one digit a part
        {"<font color='#'>", "<font color='#000000'>"},
        {"<font color='#12345678900000000000000000f'>", "<font color='#230000'>"}, // each part's last 8
        {"<font color='#0010000200003'>", "<font color='#102030'>"}, // padded, shared zeros dropped
        // Readable values and other attributes stay as written.
        {"<font color='#abc'><font color=\"#A0B0C0\"><font color='red'>",
         "<font color='#abc'><font color=\"#A0B0C0\"><font color='red'>"},
        {"<td bgcolor='#abcd' title='#107748d'>", "<td bgcolor='#abcd00' title='#107748d'>"},
        {"no colours", "no colours"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withLegacyColours(QString::fromLatin1(c.html)).toStdString(), c.expected) << c.html;
}

TEST(HtmlColoursTest, TheViewerShowsTheLegacyColour) {
    THTMLViewer viewer;
    viewer.LoadFromString("<p><font color='#107748d'>coloured</font></p>");
    QTextCharFormat format = viewer.document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(0x10, 0x74, 0xd0));
}

} // namespace
