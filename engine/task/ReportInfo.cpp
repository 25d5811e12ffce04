// The information report: defaults, catalogue, help and the recommendation part.
#include "engine/task/ReportInfo.h"

#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

struct InfoVariable {
    const char* name;
    const char* help;
};

const InfoVariable infoVariables[24] = {
    {"create_time", "Time of task creation."},
    {"confirm_time", "Time of task confirmation."},
    {"duration", "Duration of calculation."},
    {"v_quality", "Avarage quality of vechile packing by volume."},
    {"m_quality", "Avarage quality of vechile packing by mass."},
    {"itm_vol", "Summ volume of all packed items."},
    {"itm_mas", "Summ mass of all packed items."},
    {"veh_vol", "Summ volume of all vehicles in task."},
    {"veh_ton", "Summ tonnage of all vehicles in task."},
    {"rst_vol", "Summ volume of not packed items."},
    {"rst_mas", "Summ mass of not packed items."},
    {"recommend", "Reccomendations for overloading or underloading."},
    {"vehicles", "List of packed vehicles names."},
    {"name", "Name of solution."},
    {"user", "User of solution."},
    {"host", "Host of solution."},
    {"rmeter", "Running meter of packed items in all vechicles."},
    {"r_quality", "Avarage quality of vechile packing by volume without roof."},
    {"q_quality", "Persent of packed items (by quantity)."},
    {"tsk_quantity", "Quantity of items in task."},
    {"pck_quantity", "Quantity of packed items."},
    {"rst_quantity", "Quantity of not packed items."},
    {"pck_vol", "Summ of packed volume of all vehicles."},
    {"p_quality", "Avarage quality of packing."},
};

} // namespace

ReportInfo::ReportInfo() : recommend(new ReportRecommend) {
    unlim = "unlim";
    // One text per status code of the solution, 0 to 11.
    statuses = "null|ready to calculation|in progress|done|success|overload|underload|canceled||error|check "
               "failed|timeout";
    report = "<table "
             "width='100%'>\n\t<tr>\n\t\t<td>Time:</td>\n\t\t<td><b><%create_time:%H:%M:%S%></b></td>\n\t</"
             "tr>\n\t<tr>\n\t\t<td>Date:</td>\n\t\t<td><b><%create_time:%d/%m/%Y%></b></td>\n\t</"
             "tr>\n\t<tr>\n\t\t<td>Duration:</td>\n\t\t<td><b><%duration%> "
             "sec</b></td>\n\t</tr>\n\t<tr>\n\t\t<td>Volume quality:</td>\n\t\t<td><b><%v-quality%> "
             "%</b></td>\n\t</tr>\n\t<tr>\n\t\t<td>Mass quality:</td>\n\t\t<td><b><%m-quality%> "
             "%</b></td>\n\t</tr>\n</table>\n";
}

ReportInfo::~ReportInfo() {
    recommend = nullptr;
    solution = nullptr;
}

std::optional<int32_t> ReportInfo::saturated(double value) {
    if (std::isnan(value))
        return std::nullopt;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string ReportInfo::variableName(uint32_t index) const {
    return index < 24 ? infoVariables[index].name : std::string();
}

std::string ReportInfo::variableHelp(uint32_t index) const {
    return index < 24 ? infoVariables[index].help : std::string();
}

std::string ReportInfo::attributeHelp(const std::string& name) const {
    if (name == "unlim")
        return "String for unlimited values.";
    if (name == "statuses")
        return "String with descriptions of statuses.";
    if (name == "report")
        return "Main template of this report.";
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportInfo)

} // namespace ZEFA::KBX
