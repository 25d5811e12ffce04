#pragma once
// The number formats of a workbook's cell styles, kept to tell a date: a number cell whose style shows
// it as a date or a time (what a spreadsheet program makes of "12/5" or "1-2" typed into a cell) holds a
// day count, not the number a table reads. They also tell the decimals a fixed format shows, so that
// "1.10" written as the number 1.1 in the format "0.00" reads back as typed. Formats and styles together
// are bounded as a workbook's shared texts are: past the bound the workbook is refused
// (WorkbookFailure, 3).

#include "ui/grids/spreadsheet/WorkbookSheet.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CellFormats {
public:
    // A number format of the workbook's own, by its number (windows-1251 or UTF-8: only its ASCII
    // letters count).
    void addFormat(uint32_t format, std::string_view code);
    // The next cell style, showing numbers in that format.
    void addStyle(uint32_t format);
    // A number cell of that style (an index into the styles, in the order added) holding the number's
    // text: a date where the style shows a date or a time, else the number with the text its format
    // shows where that adds zeros to its decimals. A style the workbook does not hold shows neither.
    WorkbookText numberCell(uint32_t style, std::string number) const;

private:
    // What a number format shows: a date or a time, or a fixed count of decimals.
    struct Shown {
        bool date = false;
        uint32_t decimals = 0;
    };
    Shown formatShows(uint32_t format) const;
    void countOne();

    std::map<uint32_t, Shown> ownFormats_;
    std::vector<uint32_t> styles_; // the format of each style
    uint64_t count_ = 0;
};

// Whether a number format's code shows a date or a time: a letter of a day, month, year, hour or second
// outside quoted text, escaped characters, fills, paddings and brackets (an elapsed time, "[h]", counts).
bool formatCodeShowsDate(std::string_view code);
// The decimals a number format's code shows every number with: the zeros after the point of a code of
// zeros alone ("0.00": 2); 0 for any other code.
uint32_t formatCodeDecimals(std::string_view code);
// A number's text as a format of that many decimals shows it: zeros added up to them ("1.1", 2: "1.10");
// empty when the text shows them already or is no plain decimal (an exponent).
std::string numberWithDecimals(const std::string& number, uint32_t decimals);
