// The default templates of the step report, one literal per template line.
#include "engine/reports/ReportResStep.h"

namespace ZEFA::KBX {

// Fills a new report with its default texts: sentences for placed objects, vehicles and sets, and
// the HTML of a step, an element and the whole result. The HTML names the sentences as variables,
// and a sentence is expanded only when its key is asked for and fits the step; otherwise its place
// stays empty. While a sentence is being expanded the describing flag makes other sentence keys
// answer nothing, so sentences should name plain values only. The layers of a flacky row are the
// exception, as layerText clears the flag for them.
ReportResStep::ReportResStep() {
    // clang-format off
    i_descr = "Item \"<%name%>\" is oriented so that its dimension <%size_x%>x<%size_y%>x<%size_z%> mm corresponds axes X, Y, Z. That item is placed at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";
    // The three counts follow the world axes, not the block's own: geometryValue maps each axis
    // through the crank before it reads the amount, so a turned block still reads correctly as X,
    // Y, Z.
    u_descr = "Block of unified items \"<%name%>\" is oriented so that its dimension <%size_x%>x<%size_y%>x<%size_z%> mm corresponds axes X, Y, Z. That block contain <%num_x%>x<%num_y%>x<%num_z%> items along X, Y, Z axes and placed at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";
    // Carries no counts, because num_x to num_z are answered for uniform and butt blocks only.
    m_descr = "Block of non-unified items \"<%name%>\" is oriented so that its dimension <%size_x%>x<%size_y%>x<%size_z%> mm corresponds axes X, Y, Z. That block is placed at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";
    // The count along the block's axis 1 is a pair, as two kinds of row alternate in size fields
    // row0_value and row1_value. With 3 rows, 5 and 4 pieces and a height of 2, an unturned block
    // reads 3x(5/4)x2.
    b_descr = "Block of unified butts \"<%name%>\" is oriented so that its dimension <%size_x%>x<%size_y%>x<%size_z%> mm corresponds axes X, Y, Z. That block contain <%num_x%>x<%num_y%>x<%num_z%> items along X, Y, Z axes and placed at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";
    // Used when the element's kind() is 1.
    l_descr = "Container or lorry \"<%veh_name%>\" with size <%veh_size_x%>x<%veh_size_y%>x<%veh_size_z%> is packed with <%v_quality%> quality by volume and <%m_quality%> quality by mass.";
    f_descr = "Freight Car \"<%veh_name%>\" with size <%veh_size_x%>x<%veh_size_y%>x<%veh_size_z%> is packed with <%v_quality%> quality by volume and <%m_quality%> quality by mass.";
    // Chosen by the vehicle's isPallet(), not by the kind number that selects the lorry and
    // freight car sentences.
    p_descr = "Pallet \"<%veh_name%>\" with size <%veh_size_x%>x<%veh_size_y%>x<%veh_size_z%> is packed with <%v_quality%> quality by volume and <%m_quality%> quality by mass.";
    // The name of a set is a braced list with counts even for a single item type, such as {A-12};
    // a placed box with one item gives the bare name.
    rs_descr = "Row of items \"<%name%>\" at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";
    // Copies the text held at this moment, so it must come after the line above; a later change to
    // rs_descr does not reach block rows.
    rb_descr = rs_descr;
    // Each layer variable makes that layer the packed set for a while and expands its own row
    // sentence, so positions and names inside it are the layer's, not the whole row's.
    rf_descr = "Flacky row:<br/><small>lower layer:</small><hr/><%lower_row%><br/><br/><small>upper layer:</small><hr/><%upper_row%><br/><br/> ";
    rc_descr = "Row of butts \"<%name%>\" at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";
    // Answered by geometryValue, not by rowValue, and only for a packed set that is an IPlane.
    pl_descr = "Plane of items \"<%name%>\" at position [<%min_x%>:<%min_y%>:<%min_z%>] - [<%max_x%>:<%max_y%>:<%max_z%>] mm (endpoints coordinates) along axes X, Y, Z.";

    // The four sentences can stand side by side because a placed object has one kind, so at most
    // one of them gives text. Steps count from 0: step 0 is shown as Step 1, while the image
    // sources take the raw 0. The name occurs in each image as well as in the sentence, and
    // identityValue works it out once per run.
    report =
        "<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n"
        "\t<tr>\n"
        "\t\t<td><%step+1%></td>\n"
        "\t\t<td>\n"
        "\t\t\t<table width='100%' CellPadding='5' CellSpacing='0' border>\n"
        "\t\t\t\t<tr><td align='left'><b>Step <%step+1%></b>: <%i_descr%><%u_descr%><%m_descr%><%b_descr%></td></tr>\n"
        "\t\t\t\t<tr><td align='center'><i>Left View</i><br/><img src='kbx: step=<%step%> vehicle=<%pack_element%> view=dia1 option.cursor_type=5 option.border_type=0' alt='<%name%>' width='500' height='500'/></td></tr>\n"
        "\t\t\t\t<tr><td align='center'><i>Right View</i><br/><img src='kbx: step=<%step%> vehicle=<%pack_element%> view=dia2 option.cursor_type=5 option.border_type=0' alt='<%name%>' width='500' height='500'/></td></tr>\n"
        "\t\t\t\t<tr><td align='center'><i>X View</i><br/><img src='kbx: step=<%step%> vehicle=<%pack_element%> view=x option.cursor_type=5 option.border_type=0' alt='<%name%>' width='500' height='500'/></td></tr>\n"
        "\t\t\t\t<tr><td align='center'><i>Y View</i><br/><img src='kbx: step=<%step%> vehicle=<%pack_element%> view=y option.cursor_type=5 option.border_type=0' alt='<%name%>' width='500' height='500'/></td></tr>\n"
        "\t\t\t\t<tr><td align='center'><i>Z View</i><br/><img src='kbx: step=<%step%> vehicle=<%pack_element%> view=z option.cursor_type=5 option.border_type=0' alt='<%name%>' width='500' height='500'/></td></tr>\n"
        "\t\t\t</table>\n"
        "\t\t</td>\n"
        "\t</tr>\n"
        "</table>\n";
    // The element index also counts from 0, so index 2 is shown as Element: 3 while the image
    // source gets vehicle=2.
    h_report =
        "<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n"
        "\t<tr><td align='left'><b>Element: <%pack_element+1%></b>: <%l_descr%><%f_descr%><%p_descr%></td></tr>\n"
        "\t<tr><td align='center'><img src='kbx: vehicle=<%pack_element%> view=iso1 color.veh_border=#00FFFFFF' alt='<%veh_name%>' width='500' height='500'/></td></tr>\n"
        "</table>\n";
    // Names no variable at all, so it needs neither an element nor a step.
    a_report =
        "<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n"
        "\t<tr><td align='center'><img src='kbx: view=iso1 color.veh_border=#00FFFFFF' alt='all' width='800' height='800'/></td></tr>\n"
        "</table>\n";
    // clang-format on
}

} // namespace ZEFA::KBX
