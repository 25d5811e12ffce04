// How a grid manager reads a text from a spreadsheet: the base's numbers by their descriptors and its
// name as it stands, and the codes that derived managers take.
#include "ui/grids/GridMng.h"
#include "ui/grids/ObjGridColDescr.h"
#include "ui/platform/TAdvStringGrid.h"

#include <charconv>

std::string GridMng::importFault(int col, std::string& text) const {
    const ObjGridColDescr* descriptor = columnDescr(col);
    if (!descriptor)
        return {};
    switch (descriptor->editor) {
    case edNumeric:
    case edPositiveNumeric:
        return descriptor->numberTextFault(text, true);
    case edFloat:
        return descriptor->numberTextFault(text, false);
    default:
        return {};
    }
}

std::string GridMng::importEmptyFault(int col) const {
    const ObjGridColDescr* descriptor = columnDescr(col);
    if (!descriptor || (descriptor->editor != edNumeric && descriptor->editor != edPositiveNumeric &&
                        descriptor->editor != edFloat))
        return {};
    return descriptor->emptyCellFault();
}

bool GridMng::importsText(int col) const {
    return grid && col == grid->FixedCols();
}

std::string GridMng::codeTextFault(const std::string& text, int32_t lowest, int32_t highest) {
    int32_t code = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, code);
    if (error == std::errc() && at == end && code >= lowest && code <= highest)
        return {};
    return "it is no code from " + std::to_string(lowest) + " to " + std::to_string(highest);
}
