// Designed widths follow the running font: scaled by its letter width against the design font's.
#include "ui/platform/DesignWidths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QFont fontOf(int pixels, bool bold = false) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

TEST(DesignWidthsTest, ScaleByTheRunningFontsLetterWidth) {
    struct Case {
        QFont font;
        const char* name;
    };
    const Case cases[] = {
        {fontOf(8), "8 px"},
        {fontOf(11), "11 px"},
        {fontOf(12), "12 px"},
        {fontOf(12, true), "12 px bold"},
        {fontOf(16), "16 px"},
        {fontOf(24), "24 px"},
        {QApplication::font(), "the application's"},
    };
    int previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double letter = letterWidth(c.font);
        // The letters' mean advance: a word of them is about that wide per letter.
        EXPECT_NEAR(QFontMetricsF(c.font).horizontalAdvance("Lengthwise") / 10.0, letter, letter * 0.35);
        for (int designed : {20, 64, 129, 1005}) {
            const int scaled = designWidth(designed, c.font);
            EXPECT_NEAR(scaled, designed * letter / designLetterWidth, 0.5) << designed;
            // Twice the design, twice the width (but for the rounding).
            EXPECT_NEAR(designWidth(2 * designed, c.font), 2 * scaled, 1) << designed;
        }
        // Nothing and "leave as it is" stay.
        EXPECT_EQ(designWidth(0, c.font), 0);
        EXPECT_EQ(designWidth(-1, c.font), -1);
        if (c.font.pixelSize() > 0 && !c.font.bold()) {
            // A larger font, wider columns.
            EXPECT_GT(designWidth(1005, c.font), previous);
            previous = designWidth(1005, c.font);
        }
    }
    EXPECT_GT(designWidth(129, fontOf(12, true)), designWidth(129, fontOf(12)));
    EXPECT_EQ(designWidth(129), designWidth(129, QApplication::font()));
}

} // namespace
