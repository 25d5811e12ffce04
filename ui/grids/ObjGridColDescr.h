#pragma once
// The descriptor of one grid column (or one row of the algorithm-settings grid): its title picture and
// caption, hint, value bounds with their messages, editor kind, width and the value an empty cell stands
// for; it reads, writes and checks its cell and shows a failed check as the cell's comment. The built-in
// caption is the `key` under which languages, help and spreadsheet columns find it.

#include "ui/platform/TAdvStringGrid.h"

#include <cstdint>
#include <string>

class TextElement;

// A stored count as its cell holds it: all ones (no limit, saved as -1) as -1, any other as it is.
inline int64_t countInCell(uint32_t count) {
    return count == UINT32_MAX ? -1 : int64_t{count};
}

class ObjGridColDescr {
public:
    ObjGridColDescr() = default;
    ObjGridColDescr(int32_t column, int32_t image, const std::string& caption,
                    const std::string& description);
    ObjGridColDescr(int32_t column, int32_t image, const std::string& caption, int32_t width, int32_t minimum,
                    int32_t maximum, const std::string& description, const std::string& minMessage,
                    const std::string& maxMessage, uint8_t editor, int32_t emptyValue);
    virtual ~ObjGridColDescr() = default;
    ObjGridColDescr(const ObjGridColDescr&) = default;
    ObjGridColDescr& operator=(const ObjGridColDescr&) = default;

    // A negative column stands for `column`. Reads let the grid's EAdvGridError through; checks turn it
    // into a message and set `*failed`, which they never clear.
    virtual int32_t getInt(TAdvStringGrid& grid, int row, int col = -1) const;
    // A value past the whole numbers a cell reads (a size or count of 2^31 or more) is written as it is,
    // and its check names the bound it passes.
    virtual void setInt(TAdvStringGrid& grid, int row, int64_t value, int col = -1) const;
    virtual void checkInt(TAdvStringGrid& grid, int row, bool* failed, int col = -1) const;
    virtual double getFloat(TAdvStringGrid& grid, int row, int col = -1) const;
    virtual void setFloat(TAdvStringGrid& grid, int row, double value, int col = -1) const;
    virtual void checkFloat(TAdvStringGrid& grid, int row, bool* failed, int col = -1) const;
    // Sets, changes or removes the cell's comment, repainting only when it changes.
    virtual void setCellComment(TAdvStringGrid& grid, int row, int col, const std::string& text) const;
    // Why a text from outside cannot be read as the column's number (a whole one when `whole`), as the
    // grid reads its cells and the check bounds them; empty when it can. A decimal comma is read as a
    // point, and the text keeps the point.
    std::string numberTextFault(std::string& text, bool whole) const;
    // Why an empty cell is no value of the column, as the check finds it: where no empty value stands
    // for it, it reads as 0, which a size's bounds refuse; empty when an empty cell is a value.
    std::string emptyCellFault() const;
    // The column's message of its lower (`lower`) or upper bound, filled with a bound of the row's own
    // (a roof within half its car's width).
    std::string boundNamed(bool lower, int32_t bound) const;

    // The editor of the column's cells: the whole-number editor takes a minus sign where the column's
    // range goes below 0.
    TEditorType cellEditor() const;

    std::string titleHtml() const;
    std::string hintHtml(bool italic) const;
    // The language entry's texts in; `key`, the numbers and the editor stay.
    void assignTexts(const TextElement& element);
    // The descriptor's texts and picture out into the entry.
    void collectTexts(TextElement& element) const;

    bool defined = false;
    int32_t column = 0;
    int32_t image = 0;
    std::string key;
    std::string caption;
    int32_t width = -1;
    int32_t minimum = 0;
    int32_t maximum = 0;
    std::string description;
    std::string minMessage;
    std::string maxMessage;
    uint8_t editor = edNone;
    int32_t emptyValue = 0;

private:
    int columnOf(int col) const { return col < 0 ? column : col; }
    // The message of a value outside the bounds, or empty.
    std::string boundMessage(double value) const;
    // Why a value is none of the column's: the bound's message, or the bound where the language gives
    // none; empty for a value inside the bounds or the empty value.
    std::string valueFault(double value) const;
    template <class T, class Read>
    T readValue(const TAdvStringGrid& grid, int row, int col, bool clamp, Read read) const;
    template <class T, class Write>
    void writeValue(TAdvStringGrid& grid, int row, int col, T value, Write write) const;
    template <class Read> void check(TAdvStringGrid& grid, int row, bool* failed, int col, Read read) const;
};
