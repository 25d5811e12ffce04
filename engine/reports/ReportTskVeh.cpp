/*
 * Fills the rows of the vehicles table. The constructor sets an HTML row template and the words
 * for kinds and unlimited values, and a static table of readers turns the tags of that template
 * into values of the current vehicle. The readers work on `index` and `vehicle`, which have to be
 * set before a run; while `vehicle` is empty, the ready test keeps the table from answering. The
 * variable table and the attribute help come from static functions, so a derived report can build
 * on both.
 */
#include "engine/reports/ReportTskVeh.h"

#include "engine/model/results/PalletVehicle.h"
#include "framework/util/Escape.h"

#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

// Toward zero, saturated at the 32-bit range; NaN gives 0.
int32_t truncatedTonnage(double tonnage) {
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    if (std::isnan(tonnage))
        return 0;
    // The bounds are tested before the cast because converting a double outside the int32_t range
    // is undefined. 3e9 gives 2147483647, and 1250.9 passes both tests and gives 1250.
    if (tonnage >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (tonnage <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(tonnage);
}

// A pallet type whose loaded height nothing limits: its load height is no number to show.
bool unlimitedPalletHeight(const IVehicle& vehicle) {
    // A vehicle that is no PalletVehicle gives null here and counts as limited, so its height is
    // printed whatever it is.
    const auto* pallet = ZEFA::fastCast<const PalletVehicle>(&vehicle);
    return pallet && pallet->effectiveMaxHeight() == 0;
}

} // namespace

ReportTskVeh::ReportTskVeh() {
    // "index+1" carries an operation behind the name, which only a formatted variable accepts;
    // "name" and "kind" are text variables and must stand in the tag exactly.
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
    // The program's own names of these kinds.
    kind_trailer = "Trailer";
    kind_semitrailer = "SemiTrailer";
    quantity_inf = "no limit";
}

const VariableTable& ReportTskVeh::vehicleVariables() {
    using K = VariableKind;
    // The lambdas must capture nothing: the reader made from one keeps only its type and builds it
    // anew with F{} at each call.
    const auto read = [](auto f) { return variableReader<ReportTskVeh>(f); };
    static const ReportVariable variables[] = {
        {"index", K::formatted, read([](ReportTskVeh& r) { return r.index; }), "Index of vehicle in table."},
        {"name", K::text, read([](ReportTskVeh& r) { return htmlEscape(r.vehicle->name()); }),
         "Name of vehicle."},
        {"kind", K::text, read([](ReportTskVeh& r) {
             // The numbers 0 to 4 decide alone. A pallet is recognised by isPallet only under
             // another number, and a vehicle that is neither gives an empty cell.
             switch (r.vehicle->kind()) {
             case 0:
                 return r.kind_container;
             case 1:
                 return r.kind_lorry;
             case 2:
                 return r.kind_freightcar;
             case 3:
                 return r.kind_trailer;
             case 4:
                 return r.kind_semitrailer;
             default:
                 return r.vehicle->isPallet() ? r.kind_pallet : std::string();
             }
         }),
         "Kind of vehicle."},
        {"quantity", K::formatted, read([](ReportTskVeh& r) -> VariableValue {
             // Compared after the cast, so a count whose low 32 bits are all ones also reads as -1
             // and gives the word instead of a number.
             const int32_t quantity = static_cast<int32_t>(r.vehicle->quantity());
             if (quantity == -1)
                 return r.quantity_inf;
             return quantity;
         }),
         "Quantity of vehicle avalible for packing."},
        {"length", K::formatted,
         read([](ReportTskVeh& r) { return static_cast<int32_t>(r.vehicle->size(0)); }),
         "Length of vehicle."},
        {"width", K::formatted,
         read([](ReportTskVeh& r) { return static_cast<int32_t>(r.vehicle->size(1)); }), "Width of vehicle."},
        {"height", K::formatted, read([](ReportTskVeh& r) -> VariableValue {
             // An empty text and not 0, since a number would go through the tag's format and
             // appear as a height.
             if (unlimitedPalletHeight(*r.vehicle))
                 return std::string();
             return static_cast<int32_t>(r.vehicle->size(2));
         }),
         "Height of vehicle."},
        {"mass", K::formatted, read([](ReportTskVeh& r) -> VariableValue {
             // Hands on the double with its fraction, where "tonnage" below truncates: 1250.7
             // stays 1250.7 here and becomes 1250 there. Its null help keeps "mass" out of the
             // catalogue, though the row template uses it.
             const double tonnage = r.vehicle->tonnage();
             if (tonnage == -1.0)
                 return r.unlim;
             return tonnage;
         }),
         nullptr},
        {"tonnage", K::formatted, read([](ReportTskVeh& r) -> VariableValue {
             const double tonnage = r.vehicle->tonnage();
             if (tonnage == -1.0)
                 return r.unlim;
             return truncatedTonnage(tonnage);
         }),
         "Tonnage of vehicle."},
    };
    // Both statics are built on the first call. The table holds only a span over `variables`, so
    // that array must live as long as the table does. The ready test lets the readers use
    // `vehicle` without testing it themselves.
    static const VariableTable table{
        variables, readyTest<ReportTskVeh>([](ReportTskVeh& r) { return bool(r.vehicle); })};
    return table;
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
        {"kind_trailer", "Name of kind trailer."},
        {"kind_semitrailer", "Name of kind semitrailer."},
        {"quantity_inf", "String, which means infinity values of quantity."},
        {"unlim", "String for unlimited values."},
        {"report", "Main template of this report."},
    };
    // Only the template and the words are found here. Another name, such as "index", gives an
    // empty text, because variables carry their help in the table above.
    for (const auto& [key, help] : helps)
        if (name == key)
            return help;
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportTskVeh)

} // namespace ZEFA::KBX
