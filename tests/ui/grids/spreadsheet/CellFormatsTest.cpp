// The number formats that make a workbook's number cell a date: the built-in ones by number, a
// workbook's own by the letters of its code that stand for parts of a date or a time; and the decimals
// that a format of zeros alone shows.
#include "ui/grids/spreadsheet/CellFormats.h"

#include <gtest/gtest.h>
#include <tuple>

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
// style past the last shows no date. The built-in dates and times are those of every language: 14 to 22
// and 45 to 47, in Chinese, Japanese and Korean 27 to 36 and 50 to 58, in Thai 71 to 81; the numbers
// between them (accounting, scientific, text, Thai digits) are none.
TEST(CellFormatsTest, AStyleShowsADateByItsFormat) {
    CellFormats formats;
    formats.addFormat(164, "d/m");
    formats.addFormat(165, "0.00");
    formats.addFormat(14, "0"); // a built-in number given a code of the workbook's own
    const std::pair<uint32_t, bool> styles[] = {
        {0, false},  {13, false}, {14, false}, {22, true},  {23, false}, {26, false},  {27, true},
        {31, true},  {36, true},  {37, false}, {44, false}, {45, true},  {47, true},   {48, false},
        {49, false}, {50, true},  {55, true},  {58, true},  {59, false}, {70, false},  {71, true},
        {75, true},  {79, true},  {81, true},  {82, false}, {164, true}, {165, false}, {166, false},
    };
    for (const auto& [format, date] : styles)
        formats.addStyle(format);
    uint32_t style = 0;
    for (const auto& [format, date] : styles) {
        const WorkbookText cell = formats.numberCell(style++, "46023");
        EXPECT_EQ(cell.kind == WorkbookCellKind::date, date) << format;
        EXPECT_EQ(cell.text, "46023") << format;
    }
    EXPECT_EQ(formats.numberCell(style, "46023").kind, WorkbookCellKind::plain);
}

// A format of zeros alone shows its decimals on every number, which a cell shows as zeros added to its
// value's text; another format, and a text that shows them already, add none.
TEST(CellFormatsTest, AFormatOfZerosShowsItsDecimals) {
    const std::pair<const char*, uint32_t> codes[] = {
        {"0.00", 2},  {"0.0", 1},   {"0.000000", 6}, {"0", 0},          {"0.", 0},      {"#,##0.00", 0},
        {"0.00%", 0}, {"00.00", 0}, {"0.0#", 0},     {"0.00;-0.00", 0}, {"General", 0}, {"", 0},
    };
    for (const auto& [code, decimals] : codes)
        EXPECT_EQ(formatCodeDecimals(code), decimals) << code;

    const std::tuple<const char*, uint32_t, const char*> numbers[] = {
        {"1.1", 2, "1.10"}, {"2", 1, "2.0"},  {"-0.5", 3, "-0.500"}, {"1000000", 2, "1000000.00"},
        {"1.25", 2, ""},    {"1.125", 2, ""}, {"7", 0, ""},          {"1e+300", 2, ""},
        {"inf", 2, ""},
    };
    for (const auto& [number, decimals, shown] : numbers)
        EXPECT_EQ(numberWithDecimals(number, decimals), shown) << number << " " << decimals;

    CellFormats formats;
    formats.addFormat(164, "0.000");
    formats.addFormat(165, "#,##0.00");
    for (uint32_t format : {2u, 164u, 165u, 1u, 14u})
        formats.addStyle(format);
    const std::pair<uint32_t, const char*> shown[] = {{0, "1.10"}, {1, "1.100"}, {2, ""}, {3, ""}, {4, ""}};
    for (const auto& [style, text] : shown) {
        const WorkbookText cell = formats.numberCell(style, "1.1");
        EXPECT_EQ(cell.text, "1.1") << style;
        EXPECT_EQ(cell.shown, text) << style;
    }
}

} // namespace
