// The number formats that make a workbook's number cell a date: the built-in ones by number, a
// workbook's own by the letters of its code that stand for parts of a date or a time.
#include "ui/grids/spreadsheet/CellFormats.h"

#include <gtest/gtest.h>

namespace {

TEST(CellFormatsTest, AFormatCodeShowsADateByItsLettersOutsideTextAndBrackets) {
    const std::pair<const char*, bool> codes[] = {
        {"d/m", true},
        {"yyyy-mm-dd", true},
        {"DD.MM.YY", true},
        {"h:mm AM/PM", true},
        {"[h]:mm:ss", true}, // an elapsed time
        {"[$-409]d-mmm", true},
        {"[Red]0.0;[Blue]-0.0", false},
        {"General", false},
        {"0.00E+00", false},
        {"0.0\" days\"", false},
        {"0\\m", false},
        {"_(* #,##0_);_(* (#,##0)", false},
        {"#,##0 [$USD]", false},
        {"@", false},
        {"\"unclosed d", false},
    };
    for (const auto& [code, date] : codes)
        EXPECT_EQ(formatCodeShowsDate(code), date) << code;
}

// A style's format is the workbook's own where it has one by that number, else the built-in one; a
// style past the last shows no date.
TEST(CellFormatsTest, AStyleShowsADateByItsFormat) {
    CellFormats formats;
    formats.addFormat(164, "d/m");
    formats.addFormat(165, "0.00");
    formats.addFormat(14, "0"); // a built-in number given a code of the workbook's own
    for (uint32_t format : {0u, 13u, 14u, 22u, 23u, 44u, 45u, 47u, 48u, 164u, 165u, 166u})
        formats.addStyle(format);
    const bool expected[] = {false, false, false, true, false, false, true, true, false, true, false, false};
    for (uint32_t style = 0; style < std::size(expected); ++style)
        EXPECT_EQ(formats.showsDate(style), expected[style]) << style;
    EXPECT_FALSE(formats.showsDate(static_cast<uint32_t>(std::size(expected))));
}

} // namespace
