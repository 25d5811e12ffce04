// The row-step report's defaults and help.
#include "engine/reports/ReportRowStep.h"

namespace ZEFA::KBX {

// The three templates depend on one another: the header opens the table, the report fills one line
// of it per run, and the footer closes it.
ReportRowStep::ReportRowStep() {
    // The pair of labels goes before the two figures that widthValue and numberValue give for a
    // butt block with differing rows. Rows count from 1 here, so items_in_row0 belongs to the odd
    // label.
    odd_row = "1,3,5...";
    evn_row = "2,4,6...";
    // There are ten columns, and two more when pack_principle is 259. The row template has to keep
    // the same order and the same condition, or cells slide under the wrong headings.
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
    // A cell with a rowspan is written just where its span is above 0; a line with span 0 leaves
    // it out, since a cell from an earlier line is expected to reach down over it. For a block of
    // 3 rows with first_index 4 the index cell reads 5-7 with "(3 rows)" below it, while a single
    // row shows its plain index.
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

// Names with no text here, odd_row and evn_row among them, give an empty string.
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
