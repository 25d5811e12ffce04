#pragma once
// The plain-build halves of the default step table, which the report benchmarks write directly as the
// baseline their reports are measured against.

#include <cstdint>
#include <string>
#include <utility>

namespace benchsupport {

inline void appendInt(std::string& out, int32_t value) {
    out += std::to_string(value);
}

// The table of step n up to its sentence.
inline void appendStepHead(std::string& out, int32_t n) {
    out += "<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n\t<tr>\n\t\t<td>";
    appendInt(out, n + 1);
    out += "</td>\n\t\t<td>\n\t\t\t<table width='100%' CellPadding='5' CellSpacing='0' border>\n"
           "\t\t\t\t<tr><td align='left'><b>Step ";
    appendInt(out, n + 1);
    out += "</b>: ";
}

// The five pictures of step n, named `name`, and the end of the table.
inline void appendStepPictures(std::string& out, int32_t n, const std::string& name) {
    static const std::pair<const char*, const char*> views[] = {
        {"Left View", "dia1"}, {"Right View", "dia2"}, {"X View", "x"}, {"Y View", "y"}, {"Z View", "z"}};
    for (const auto& [caption, view] : views) {
        out += "\t\t\t\t<tr><td align='center'><i>";
        out += caption;
        out += "</i><br/><img src='kbx: step=";
        appendInt(out, n);
        out += " vehicle=0 view=";
        out += view;
        out += " option.cursor_type=5 option.border_type=0' alt='";
        out += name;
        out += "' width='500' height='500'/></td></tr>\n";
    }
    out += "\t\t\t</table>\n\t\t</td>\n\t</tr>\n</table>\n";
}

} // namespace benchsupport
