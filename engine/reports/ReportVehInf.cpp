#include "engine/reports/ReportVehInf.h"

#include "framework/util/Escape.h"

namespace ZEFA::KBX {

ReportVehInf::ReportVehInf() {
    report = "<table border=\"0\">\n\t<tr>\n\t\t<td><img src=\"<%img%>\" width=\"200\"/></td>\n\t\t<td>\n"
             "\t\t\t<table border=\"1\">\n"
             "\t\t\t\t<th><td colspan=\"2\" bgcolor=\"#006982\">main parameters:</td></th>\n"
             "\t\t\t\t<tr><td>name</td><td><%name%></td></tr>\n"
             "\t\t\t\t<tr><td>kind</td><td><%kind%></td></tr>\n"
             "\t\t\t\t<tr><td>lenght</td><td><%length%></td></tr>\n"
             "\t\t\t\t<tr><td>width</td><td><%width%></td></tr>\n"
             "\t\t\t\t<tr><td>height</td><td><%height%></td></tr>\n"
             "\t\t\t\t<tr><td>mass</td><td><%mass%></td></tr>\n"
             "\t\t\t</table>\n\t\t</td>\n\t</tr>\n</table>\n";
}

void ReportVehInf::setVehicle(const ZEFA::Ptr<IVehInfo>& information, const std::string& picture) {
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

std::string ReportVehInf::value(const std::string& tag) {
    if (!info)
        return std::string();
    // The description keeps its markup; the picture source stands inside an attribute.
    if (tag == "descr")
        return info->info();
    if (tag == "img" || tag == "image")
        return htmlEscape(image);
    return ReportTskVeh::value(tag);
}

std::string ReportVehInf::variableName(uint32_t i) const {
    const uint32_t base = ReportTskVeh::variableCount();
    if (i < base)
        return ReportTskVeh::variableName(i);
    if (i == base)
        return "descr";
    if (i == base + 1)
        return "img";
    return std::string();
}

std::string ReportVehInf::variableHelp(uint32_t i) const {
    const uint32_t base = ReportTskVeh::variableCount();
    if (i < base)
        return ReportTskVeh::variableHelp(i);
    if (i == base)
        return "Description of vehicle.";
    if (i == base + 1)
        return "Vehicle's image.";
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportVehInf)

} // namespace ZEFA::KBX
