#pragma once
// A workbook written as Office Open XML: texts, numbers, centred cells, merged captions in centred bold
// 14-point type and hidden comments, by row and column counted from 1 (texts windows-1251), on its first
// sheet or on the sheet last added. The file is saved whole: complete or not at all.

#include <cstdint>
#include <string>
#include <vector>

class WorkbookWriter {
public:
    // The cells that follow go to a new sheet.
    void addSheet() { ++sheets_; }
    void setText(int32_t row, int32_t col, const std::string& text, bool centred = false);
    // A number cell when the text is a number as this program writes them (the "C" locale, the shortest
    // form that reads back the same), or such a number with zeros after its decimals as typed ("1.10"),
    // which the cell's format shows ("0.00"), and the cell reads back as that text; else a text cell.
    void setValue(int32_t row, int32_t col, const std::string& text);
    // A hidden comment on the cell.
    void setComment(int32_t row, int32_t col, const std::string& text);
    // One caption over the columns from `firstCol` to `lastCol` of a row.
    void mergeCaption(int32_t row, int32_t firstCol, int32_t lastCol, const std::string& text);
    // Writes the file; false with the reason in `error` when it could not be written.
    bool save(const std::string& path, std::string* error = nullptr) const;

private:
    struct Cell {
        int sheet;
        int32_t row;
        int32_t col;
        int32_t lastCol; // a merged caption's last column, else 0
        std::string text;
        bool centred;
        bool comment;
        bool number = false;
        double value = 0;
        uint32_t decimals = 0; // the decimals a number's format shows, 0: its value's own
    };
    std::vector<Cell> cells_;
    int sheets_ = 1;
};
