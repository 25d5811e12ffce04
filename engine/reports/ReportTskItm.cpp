#include "engine/reports/ReportTskItm.h"

#include "framework/util/Escape.h"

#include <cstdio>

namespace ZEFA::KBX {

namespace {

struct ItemVariable {
    const char* name;
    const char* help;
};

const ItemVariable itemVariables[10] = {
    {"index", "Index of item in table."},
    {"name", "Name of item."},
    {"color", "Color of item."},
    {"quantity", "Quantity of item avalible for packing."},
    {"length", "Length of item."},
    {"width", "Width of item."},
    {"height", "Height of item."},
    {"mass", "Mass of item."},
    {"pack_quantity", "Quantity of packed item of this type."},
    {"rest_quantity", "Quantity of not packed item of this type."},
};

bool itemTagBegins(const std::string& tag, std::string_view name) {
    return tag.compare(0, name.size(), name) == 0;
}

} // namespace

ReportTskItm::ReportTskItm() {
    report = "\t<tr bgcolor='<%color%>'>\n\t\t<td><%index+1%></td>\n\t\t<td><%name%></td>\n"
             "\t\t<td><%quantity%></td>\n\t\t<td><%length%></td>\n\t\t<td><%width%></td>\n"
             "\t\t<td><%height%></td>\n\t\t<td><%mass%></td>\n\t</tr>\n";
    header = "<table width='100%'>\n";
    footer = "</table>\n";
}

std::string ReportTskItm::value(const std::string& tag) {
    if (!item)
        return std::string();
    const IItem3d& it = *item;
    if (itemTagBegins(tag, "index"))
        return formatLong(tag, "index", index);
    if (tag == "name")
        return htmlEscape(it.name());
    if (tag == "color") {
        char text[16];
        std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(it.color()));
        return text;
    }
    if (itemTagBegins(tag, "quantity"))
        return formatLong(tag, "quantity", quantity != -1 ? quantity : static_cast<int32_t>(it.quantity()));
    if (itemTagBegins(tag, "length"))
        return formatLong(tag, "length", static_cast<int32_t>(it.size(0)));
    if (itemTagBegins(tag, "width"))
        return formatLong(tag, "width", static_cast<int32_t>(it.size(1)));
    if (itemTagBegins(tag, "height"))
        return formatLong(tag, "height", static_cast<int32_t>(it.size(2)));
    if (itemTagBegins(tag, "mass"))
        return formatDouble(tag, "mass", it.mass());
    // Without a rest item nothing is known of what was packed.
    if (itemTagBegins(tag, "pack_quantity"))
        return restItem ? formatLong(tag, "pack_quantity",
                                     static_cast<int32_t>(it.quantity() - restItem->quantity()))
                        : std::string();
    if (itemTagBegins(tag, "rest_quantity"))
        return restItem ? formatLong(tag, "rest_quantity", static_cast<int32_t>(restItem->quantity()))
                        : std::string();
    return std::string();
}

std::string ReportTskItm::variableName(uint32_t i) const {
    return i < 10 ? itemVariables[i].name : std::string();
}

std::string ReportTskItm::variableHelp(uint32_t i) const {
    return i < 10 ? itemVariables[i].help : std::string();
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
