#include "ui/grids/ObjGridColDescr.h"

#include "framework/logging/LogFunctions.h"
#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/BoundFaults.h"
#include "ui/lang/TextElement.h"
#include "ui/platform/TAdvStringGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The longest check message a cell shows.
constexpr size_t MESSAGE_LIMIT = 255;

std::string cut(std::string text) {
    if (text.size() > MESSAGE_LIMIT)
        text.resize(MESSAGE_LIMIT);
    return text;
}

// A bound message from a language: filled with the bound when it takes one integer, else as it stands.
std::string boundText(const std::string& format, int32_t bound) {
    if (!ZEFA::formatsCompatible(format.c_str(), "%d"))
        return cut(format);
    return cut(formatLangText(format, "%d", bound));
}

// A whole number in decimal digits, an optional sign before them, too large for the whole numbers a cell
// reads: its value, so that it is named beyond the column's bounds rather than no number.
std::optional<double> wholeBeyondReading(std::string_view text) {
    const size_t digits = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
    if (text.size() == digits ||
        !std::all_of(text.begin() + digits, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
}

} // namespace

ObjGridColDescr::ObjGridColDescr(int32_t column, int32_t image, const std::string& caption,
                                 const std::string& description)
    : defined(true), column(column), image(image), key(caption), caption(caption), description(description) {}

ObjGridColDescr::ObjGridColDescr(int32_t column, int32_t image, const std::string& caption, int32_t width,
                                 int32_t minimum, int32_t maximum, const std::string& description,
                                 const std::string& minMessage, const std::string& maxMessage, uint8_t editor,
                                 int32_t emptyValue)
    : defined(true), column(column), image(image), key(caption), caption(caption), width(width),
      minimum(minimum), maximum(maximum), description(description), minMessage(minMessage),
      maxMessage(maxMessage), editor(editor), emptyValue(emptyValue) {}

// A cell's value: the empty value for an empty cell when it is 0 or below, else 0 or what `read` makes
// of the text, clamped into the bounds when asked and they differ. A negative empty value typed (-1,
// no limit) is that value, as the check takes it, never the bound it lies below.
template <class T, class Read>
T ObjGridColDescr::readValue(const TAdvStringGrid& grid, int row, int col, bool clamp, Read read) const {
    bool empty = grid.Cells(col, row).empty();
    if (empty && emptyValue <= 0)
        return emptyValue;
    T value = empty ? T(0) : read();
    if (emptyValue < 0 && value == static_cast<T>(emptyValue))
        return value;
    if (clamp && minimum != maximum)
        value = std::min(std::max(value, static_cast<T>(minimum)), static_cast<T>(maximum));
    return value;
}

// Writes the value, or empties the cell for the empty value when it is 0 or below.
template <class T, class Write>
void ObjGridColDescr::writeValue(TAdvStringGrid& grid, int row, int col, T value, Write write) const {
    if (value == emptyValue && emptyValue <= 0)
        grid.setCells(col, row, "");
    else
        write(value);
}

int32_t ObjGridColDescr::getInt(TAdvStringGrid& grid, int row, int col) const {
    col = columnOf(col);
    return readValue<int32_t>(grid, row, col, true, [&] { return grid.Ints(col, row); });
}

void ObjGridColDescr::setInt(TAdvStringGrid& grid, int row, int64_t value, int col) const {
    col = columnOf(col);
    writeValue(grid, row, col, value, [&](int64_t v) { grid.setCells(col, row, std::to_string(v)); });
}

double ObjGridColDescr::getFloat(TAdvStringGrid& grid, int row, int col) const {
    col = columnOf(col);
    return readValue<double>(grid, row, col, true, [&] { return grid.Floats(col, row); });
}

void ObjGridColDescr::setFloat(TAdvStringGrid& grid, int row, double value, int col) const {
    col = columnOf(col);
    writeValue(grid, row, col, value, [&](double v) { grid.setFloats(col, row, v); });
}

std::string ObjGridColDescr::boundMessage(double value) const {
    if (value == emptyValue || minimum == maximum)
        return {};
    if (value < minimum)
        return boundText(minMessage, minimum);
    if (value > maximum)
        return boundText(maxMessage, maximum);
    return {};
}

template <class Read>
void ObjGridColDescr::check(TAdvStringGrid& grid, int row, bool* failed, int col, Read read) const {
    col = columnOf(col);
    std::string message;
    bool bad = false;
    try {
        double value = readValue<double>(grid, row, col, false, [&] { return read(col); });
        bad = value != emptyValue && minimum != maximum && (value < minimum || value > maximum);
        if (bad) {
            message = boundMessage(value);
            BoundFaultScope::note(grid, row, col, message);
        }
    } catch (const EAdvGridError& error) {
        // Digits past what a cell reads lie beyond a bound, which the message names.
        const std::string& text = grid.Cells(col, row);
        if (const std::optional<double> beyond = wholeBeyondReading(text); beyond && minimum != maximum) {
            message = boundMessage(*beyond);
            BoundFaultScope::note(grid, row, col, message);
        } else
            message = cut(FormatHint(0, ZEFA::controlsShown(text), error.what()));
        bad = true;
    }
    if (bad && failed)
        *failed = true;
    setCellComment(grid, row, col, message);
}

void ObjGridColDescr::checkInt(TAdvStringGrid& grid, int row, bool* failed, int col) const {
    check(grid, row, failed, col, [&](int c) { return static_cast<double>(grid.Ints(c, row)); });
}

void ObjGridColDescr::checkFloat(TAdvStringGrid& grid, int row, bool* failed, int col) const {
    check(grid, row, failed, col, [&](int c) { return grid.Floats(c, row); });
}

std::string ObjGridColDescr::numberTextFault(std::string& text, bool whole) const {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    if (!TAdvStringGrid::ReadNumber(text, whole, value)) {
        const std::optional<double> beyond = whole ? wholeBeyondReading(text) : std::nullopt;
        if (!beyond)
            return whole ? "it is no whole number" : "it is no number";
        // Beyond the bounds of a column without any too: those of the whole numbers a cell holds.
        const std::string message = boundMessage(*beyond);
        if (!message.empty())
            return message;
        return *beyond < 0 ? "it is below " + std::to_string(INT32_MIN)
                           : "it is above " + std::to_string(INT32_MAX);
    }
    return valueFault(value);
}

std::string ObjGridColDescr::boundNamed(bool lower, int32_t bound) const {
    return boundText(lower ? minMessage : maxMessage, bound);
}

std::string ObjGridColDescr::emptyCellFault() const {
    return emptyValue > 0 ? valueFault(0) : std::string();
}

std::string ObjGridColDescr::valueFault(double value) const {
    if (value == emptyValue || minimum == maximum || (value >= minimum && value <= maximum))
        return {};
    std::string message = boundMessage(value);
    if (message.empty())
        message = value < minimum ? "it is below " + std::to_string(minimum)
                                  : "it is above " + std::to_string(maximum);
    return message;
}

void ObjGridColDescr::setCellComment(TAdvStringGrid& grid, int row, int col, const std::string& text) const {
    col = columnOf(col);
    std::string present = grid.CellComment(col, row);
    if (text.empty()) {
        if (present.empty())
            return;
        grid.RemoveComment(col, row);
    } else {
        if (text == present)
            return;
        grid.SetComment(col, row, text);
    }
    grid.RepaintCell(col, row);
}

TEditorType ObjGridColDescr::cellEditor() const {
    if (editor == edPositiveNumeric && minimum < 0 && minimum != maximum)
        return edNumeric;
    return static_cast<TEditorType>(editor);
}

std::string ObjGridColDescr::titleHtml() const {
    if (image == 0)
        return "<b>" + caption + "</b>";
    if (image > 0)
        return "<img src=\"idx:" + std::to_string(image) + "\"> <b>" + caption + "</b>";
    return "<img src=\"idx:206\"><img src=\"idx:" + std::to_string(-static_cast<int64_t>(image)) + "\"> <b>" +
           caption + "</b>";
}

std::string ObjGridColDescr::hintHtml(bool italic) const {
    return italic ? "<i>" + description + "</i>" : description;
}

void ObjGridColDescr::assignTexts(const TextElement& element) {
    caption = element.name;
    description = element.desc;
    minMessage = element.amin;
    maxMessage = element.amax;
}

void ObjGridColDescr::collectTexts(TextElement& element) const {
    element = *this;
}
