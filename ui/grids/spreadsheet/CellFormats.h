#pragma once
// The number formats of a workbook's cell styles, kept to tell a date: a number cell whose style shows
// it as a date or a time (what a spreadsheet program makes of "12/5" or "1-2" typed into a cell) holds a
// day count, not the number a table reads. Formats and styles together are bounded as a workbook's
// shared texts are: past the bound the workbook is refused (WorkbookFailure, 3).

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
    // Whether a number cell of that style (an index into the styles, in the order added) shows a date or
    // a time; a style the workbook does not hold shows none.
    bool showsDate(uint32_t style) const;

private:
    bool formatShowsDate(uint32_t format) const;
    void countOne();

    std::map<uint32_t, bool> ownFormats_; // whether each shows a date
    std::vector<uint32_t> styles_;        // the format of each style
    uint64_t count_ = 0;
};

// Whether a number format's code shows a date or a time: a letter of a day, month, year, hour or second
// outside quoted text, escaped characters, fills, paddings and brackets (an elapsed time, "[h]", counts).
bool formatCodeShowsDate(std::string_view code);
