// The row-step report's defaults, catalogue and help.
#include "engine/reports/ReportRowStep.h"

namespace ZEFA::KBX {

namespace {

struct RowStepVariable {
    const char* name;
    const char* help;
};

const RowStepVariable rowStepVariables[25] = {
    {"step", "Step of packing of current vehicle."},
    {"index", "Index of current row in vehicle."},
    {"bottom", "Number of boxes in bottom of row."},
    {"top", "Number of boxes in top of row."},
    {"width", "Number of boxes in one layer of row."},
    {"height", "Number layers of row."},
    {"roof", "Nubmer of boxes undef roof of vehicle"},
    {"number", "Number of boxes in whole row."},
    {"rmeter", "Running meter for current row."},
    {"name", "Name of item."},
    {"color", "Color of item."},
    {"amount", "Full amount of boxes in current block of rows."},
    {"rows", "Number of same rows in current block of rows."},
    {"index_beg", "Index of first row in current block of rows."},
    {"index_end", "Index of last row in current block of rows."},
    {"span_ind", "Rowspan value of index column for current row."},
    {"type_amount", "Full amount of boxes of same type in several consistent rows."},
    {"span_typ", "Rowspan value of same type column for current row."},
    {"pal_index_beg", "Index of first pallet for carrent boxes of same type."},
    {"pal_index_end", "Index of last pallet for carrent boxes of same type."},
    {"pal_index", "Index of pallet for current boxes of same type."},
    {"pallets", "Number of pallets for current boxes of same type."},
    {"pal_size", "Number of boxes in one pallet for current type of item."},
    {"pal_last", "Number of boxes in last pallet."},
    {"struct", "Structure of one layer of row."},
};

} // namespace

ReportRowStep::ReportRowStep() {
    odd_row = "1,3,5...";
    evn_row = "2,4,6...";
    header =
        "<table border='1' valign='center' align='center' width='100%'>\n\t<tr  valign='center' "
        "align='center' >\n\t\t<th><b><i><nobr>loadind<br/>from "
        "end</nobr></i></b></th>\n\t\t<th><b><i>row<br/>index</i></b></th>\n\t\t<th "
        "width='100%'><b><i>name<br/>of "
        "cargo</i></b></th>\n\t\t<th><b><i><nobr>bottom<br/>part</nobr></i></b></"
        "th>\n\t\t<th><i><b><nobr>width</nobr></b></i><br/><nobr><small>(boxes in "
        "layer)</small></nobr></th>\n\t\t<th><i><b><nobr>height</nobr></b></i><br/><nobr><small>(full "
        "layers)</small></nobr></th>\n\t\t<th><b><i><nobr>top<br/>part</nobr></i></b></"
        "th>\n\t\t<th><b><i><nobr>under<br/>roof</nobr></i></b></th>\n\t\t<th><b><i><nobr>boxes<br/>in "
        "row</nobr></i></b></th>\n\t\t<th><b><i><nobr>boxes of<br/>same "
        "type</nobr></i></b></th>\n<%if:[pack_principle]=259%>\n\t\t<th><b><i><nobr>pallet<br/>number</"
        "nobr></i></b></th>\n\t\t<th><b><i><nobr>boxes<br/>in pal.</nobr></i></b></th>\n<%fi%>\n\t</tr>\n";
    footer = "</table>\n";
    report = "\t<tr valign='center' align='center' >\n\t\t<%if:[span_ind]>0%><td "
             "rowspan='<%span_ind%>'><nobr><%rmeter%> mm</nobr></td><%fi%>\n\t\t<%if:[span_ind]>0%><td "
             "rowspan='<%span_ind%>'><%if:[rows]>1%><%index_beg%>-<%index_end%><br/><small><nobr>(<%rows%> "
             "rows)</nobr></small><%else%><%index%><%fi%></td><%fi%>\n\t\t<td bgcolor='<%color%>' "
             "width='100%'><b><%name%></b></td>\n\t\t<td "
             "bgcolor='<%color%>'><%if:[bottom]=0%>-<%else%><%bottom%><%fi%></td>\n\t\t<td "
             "bgcolor='<%color%>'><b><%width%></b><br/><small><%struct%></small></td>\n\t\t<td "
             "bgcolor='<%color%>'><b><%height%></b></td>\n\t\t<td "
             "bgcolor='<%color%>'><%if:[top]=0%>-<%else%><%top%><%fi%></td>\n\t\t<td "
             "bgcolor='<%color%>'><%if:[roof]=0%>-<%else%><%roof%><%fi%></td>\n\t\t<td "
             "bgcolor='<%color%>'><%number%></td>\n\t\t<%if:[span_typ]>0%><td "
             "rowspan='<%span_typ%>'><nobr><%type_amount%></nobr></"
             "td><%fi%>\n<%if:[pack_principle]=259%>\n\t\t<%if:[span_typ]>0%><td rowspan='<%span_typ%>'>\n "
             "\t\t<nobr><%if:[pallets]>1%><%pal_index_beg%>-<%pal_index_end%><%else%><%pal_index%><%fi%></"
             "nobr>\n\t\t\t<br/>(<%if:[pal_last]>0%><%pallets-1%>p.<small>+<%pal_last%>b.</"
             "small><%else%><%pallets%> pal.<%fi%>) \t</td><%fi%>\n\t\t<%if:[span_typ]>0%><td "
             "rowspan='<%span_typ%>'><%pal_size%><%fi%><%fi%>\n\t</tr>\n";
}

std::string ReportRowStep::variableName(uint32_t index) const {
    return index < 25 ? rowStepVariables[index].name : std::string();
}

std::string ReportRowStep::variableHelp(uint32_t index) const {
    return index < 25 ? rowStepVariables[index].help : std::string();
}

std::string ReportRowStep::attributeHelp(const std::string& name) const {
    if (name == "header")
        return "Header of steps.";
    if (name == "footer")
        return "Footer of steps.";
    if (name == "report")
        return "Main template of this report.";
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportRowStep)

} // namespace ZEFA::KBX
