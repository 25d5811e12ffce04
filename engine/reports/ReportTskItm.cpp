/*
 * Renders one item as one table row per run. A driving report writes the row state first, then
 * runs the template, whose variables read straight from that state and from the item. The header
 * and footer are only kept here; the driver puts them around the rows. An item is required for any
 * value, whereas the rest item is optional and affects just the packed and rest quantities.
 */
#include "engine/reports/ReportTskItm.h"

#include "framework/util/Escape.h"

#include <cstdio>

namespace ZEFA::KBX {

ReportTskItm::ReportTskItm() {
    // The template adds 1 to the index, so the driver counts from 0. Packed and rest quantities
    // are available as variables but are not part of this default.
    report = "\t<tr bgcolor='<%color%>'>\n\t\t<td><%index+1%></td>\n\t\t<td><%name%></td>\n"
             "\t\t<td><%quantity%></td>\n\t\t<td><%length%></td>\n\t\t<td><%width%></td>\n"
             "\t\t<td><%height%></td>\n\t\t<td><%mass%></td>\n\t</tr>\n";
    header = "<table width='100%'>\n";
    footer = "</table>\n";
}

const VariableTable& ReportTskItm::variableTable() const {
    using K = VariableKind;
    const auto read = [](auto f) { return variableReader<ReportTskItm>(f); };
    static const ReportVariable variables[] = {
        {"index", K::formatted, read([](ReportTskItm& r) { return r.index; }), "Index of item in table."},
        {"name", K::text, read([](ReportTskItm& r) { return htmlEscape(r.item->name()); }), "Name of item."},
        {"color", K::text, read([](ReportTskItm& r) {
             char text[16];
             // The padding keeps six digits, so 255 becomes #0000FF. Even a full 32-bit value
             // needs only "#", eight digits and the terminator, ten of the 16 bytes.
             std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(r.item->color()));
             return std::string(text);
         }),
         "Color of item."},
        {"quantity", K::formatted, read([](ReportTskItm& r) {
             // Only -1 means "not set", so a quantity of 0 is shown as 0.
             return r.quantity != -1 ? r.quantity : static_cast<int32_t>(r.item->quantity());
         }),
         "Quantity of item avalible for packing."},
        {"length", K::formatted, read([](ReportTskItm& r) { return static_cast<int32_t>(r.item->size(0)); }),
         "Length of item."},
        {"width", K::formatted, read([](ReportTskItm& r) { return static_cast<int32_t>(r.item->size(1)); }),
         "Width of item."},
        {"height", K::formatted, read([](ReportTskItm& r) { return static_cast<int32_t>(r.item->size(2)); }),
         "Height of item."},
        {"mass", K::formatted, read([](ReportTskItm& r) { return r.item->mass(); }), "Mass of item."},
        // Without a rest item nothing is known of what was packed.
        {"pack_quantity", K::formatted, read([](ReportTskItm& r) -> VariableValue {
             if (!r.restItem)
                 return {};
             // Both figures are the items' own quantities, and the quantity member plays no part:
             // 10 in the task and 4 in the rest give 6 packed.
             return static_cast<int32_t>(r.item->quantity() - r.restItem->quantity());
         }),
         "Quantity of packed item of this type."},
        {"rest_quantity", K::formatted, read([](ReportTskItm& r) -> VariableValue {
             // The value is empty and not 0, because 0 would say that everything was packed.
             if (!r.restItem)
                 return {};
             return static_cast<int32_t>(r.restItem->quantity());
         }),
         "Quantity of not packed item of this type."},
    };
    // This test on the item is what allows the readers above to use it without a check; the rest
    // item is tested where it is needed.
    static const VariableTable table{variables,
                                     readyTest<ReportTskItm>([](ReportTskItm& r) { return bool(r.item); })};
    return table;
}

std::string ReportTskItm::attributeHelp(const std::string& name) const {
    if (name == "header")
        return "Header of items table.";
    if (name == "footer")
        return "Footer of items table.";
    if (name == "report")
        return "Main template of this report.";
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportTskItm)

} // namespace ZEFA::KBX
