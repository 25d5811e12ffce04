#include "engine/reports/ReportTskVeh.h"

#include "framework/util/Escape.h"

#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

struct VehicleVariable {
    const char* name;
    const char* help;
};

const VehicleVariable vehicleVariables[8] = {
    {"index", "Index of vehicle in table."},
    {"name", "Name of vehicle."},
    {"kind", "Kind of vehicle."},
    {"quantity", "Quantity of vehicle avalible for packing."},
    {"length", "Length of vehicle."},
    {"width", "Width of vehicle."},
    {"height", "Height of vehicle."},
    {"tonnage", "Tonnage of vehicle."},
};

bool vehicleTagBegins(const std::string& tag, std::string_view name) {
    return tag.compare(0, name.size(), name) == 0;
}

// Toward zero, saturated at the 32-bit range; NaN gives 0.
int32_t truncatedTonnage(double tonnage) {
    if (std::isnan(tonnage))
        return 0;
    if (tonnage >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (tonnage <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(tonnage);
}

} // namespace

ReportTskVeh::ReportTskVeh() {
    report = "\t<tr>\n\t\t<td><%index+1%></td>\n\t\t<td><%name%></td>\n\t\t<td><%kind%></td>\n"
             "\t\t<td><%quantity%></td>\n\t\t<td><%length%></td>\n\t\t<td><%width%></td>\n"
             "\t\t<td><%height%></td>\n\t\t<td><%mass%></td>\n\t</tr>\n";
    unlim = "unlim.";
    header = "<table width='100%'>\n";
    footer = "</table>\n";
    kind_freightcar = "Freight Car";
    kind_pallet = "Pallet";
    kind_lorry = "Lorry";
    kind_container = "Container";
    quantity_inf = "no limit";
}

std::string ReportTskVeh::value(const std::string& tag) {
    if (!vehicle)
        return std::string();
    const IVehicle& v = *vehicle;
    if (vehicleTagBegins(tag, "index"))
        return formatLong(tag, "index", index);
    if (tag == "name")
        return htmlEscape(v.name());
    if (tag == "kind") {
        switch (v.kind()) {
        case 0:
            return kind_container;
        case 1:
            return kind_lorry;
        case 2:
            return kind_freightcar;
        default:
            return v.isPallet() ? kind_pallet : std::string();
        }
    }
    if (vehicleTagBegins(tag, "quantity")) {
        const int32_t quantity = static_cast<int32_t>(v.quantity());
        return quantity == -1 ? quantity_inf : formatLong(tag, "quantity", quantity);
    }
    if (vehicleTagBegins(tag, "length"))
        return formatLong(tag, "length", static_cast<int32_t>(v.size(0)));
    if (vehicleTagBegins(tag, "width"))
        return formatLong(tag, "width", static_cast<int32_t>(v.size(1)));
    if (vehicleTagBegins(tag, "height"))
        return formatLong(tag, "height", static_cast<int32_t>(v.size(2)));
    if (vehicleTagBegins(tag, "mass")) {
        const double tonnage = v.tonnage();
        return tonnage == -1.0 ? unlim : formatDouble(tag, "mass", tonnage);
    }
    if (vehicleTagBegins(tag, "tonnage")) {
        const double tonnage = v.tonnage();
        return tonnage == -1.0 ? unlim : formatLong(tag, "tonnage", truncatedTonnage(tonnage));
    }
    return std::string();
}

std::string ReportTskVeh::variableName(uint32_t i) const {
    return i < 8 ? vehicleVariables[i].name : std::string();
}

std::string ReportTskVeh::variableHelp(uint32_t i) const {
    return i < 8 ? vehicleVariables[i].help : std::string();
}

std::string ReportTskVeh::attributeHelp(const std::string& name) const {
    return vehicleAttributeHelp(name);
}

std::string ReportTskVeh::vehicleAttributeHelp(const std::string& name) {
    static const std::pair<const char*, const char*> helps[] = {
        {"header", "Header of vehicles table."},
        {"footer", "Footer of vehicles table."},
        {"kind_freightcar", "Name of kind freightcar."},
        {"kind_pallet", "Name of kind pallet."},
        {"kind_lorry", "Name of kind lorry."},
        {"kind_container", "Name of kind container."},
        {"quantity_inf", "String, which means infinity values of quantity."},
        {"unlim", "String for unlimited values."},
        {"report", "Main template of this report."},
    };
    for (const auto& [key, help] : helps)
        if (name == key)
            return help;
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportTskVeh)

} // namespace ZEFA::KBX
