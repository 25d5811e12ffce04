/*
 * Shows one vehicle as an HTML card. setVehicle stores the vehicle, its information and the
 * picture source; the table here adds the description and the picture to the variables of the
 * vehicles table, which it names as its base. An empty `info` silences both tables, an empty
 * `vehicle` only the base one.
 */
#include "engine/reports/ReportVehInf.h"

#include "framework/util/Escape.h"

namespace ZEFA::KBX {

ReportVehInf::ReportVehInf() {
    // Sizes and the tonnage as the vehicles table shows them, with their units.
    report = "<table border=\"0\">\n\t<tr>\n\t\t<td><img src=\"<%img%>\" width=\"200\"/></td>\n\t\t<td>\n"
             "\t\t\t<table border=\"1\">\n"
             "\t\t\t\t<tr><th colspan=\"2\" bgcolor=\"#006982\">main parameters:</th></tr>\n"
             "\t\t\t\t<tr><td>name</td><td><%name%></td></tr>\n"
             "\t\t\t\t<tr><td>kind</td><td><%kind%></td></tr>\n"
             "\t\t\t\t<tr><td>lenght</td><td><%length%> mm</td></tr>\n"
             "\t\t\t\t<tr><td>width</td><td><%width%> mm</td></tr>\n"
             "\t\t\t\t<tr><td>height</td><td><%height%> mm</td></tr>\n"
             "\t\t\t\t<tr><td>mass</td><td><%mass:g kg%></td></tr>\n"
             "\t\t\t</table>\n\t\t</td>\n\t</tr>\n</table>\n";
}

void ReportVehInf::setVehicle(const ZEFA::Ptr<IVehInfo>& information, const std::string& picture) {
    // Clears all that an earlier call stored, so a reused report cannot show the old vehicle or
    // picture.
    if (!information) {
        vehicle = nullptr;
        info = nullptr;
        image.clear();
        index = 0;
        return;
    }
    vehicle = information->vehicle();
    index = 0;
    info = information;
    image = picture;
}

const VariableTable& ReportVehInf::variableTable() const {
    using K = VariableKind;
    const auto read = [](auto f) { return variableReader<ReportVehInf>(f); };
    // "image" has no reader: it answers with the value of "img", and its null help leaves it out
    // of the catalogue.
    static const ReportVariable variables[] = {
        // The description keeps its markup; the picture source stands inside an attribute.
        {"descr", K::text, read([](ReportVehInf& r) { return r.info->info(); }), "Description of vehicle."},
        {"img", K::text, read([](ReportVehInf& r) { return htmlEscape(r.image); }), "Vehicle's image."},
        {"image", K::text, nullptr, nullptr, "img"},
    };
    // The test on `info` lets the "descr" reader use it without a check.
    static const VariableTable table{variables,
                                     readyTest<ReportVehInf>([](ReportVehInf& r) { return bool(r.info); }),
                                     &vehicleVariables()};
    return table;
}

ZEFA_STORAGE_DEFINE(ReportVehInf)

} // namespace ZEFA::KBX
