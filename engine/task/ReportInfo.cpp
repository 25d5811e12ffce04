// The information report: defaults and help.
#include "engine/task/ReportInfo.h"

#include <cmath>
#include <limits>

namespace ZEFA::KBX {

ReportInfo::ReportInfo() : recommend(new ReportRecommend) {
    unlim = "unlim";
    // One text per status code of the solution, 0 to 11.
    statuses = "null|ready to calculation|in progress|done|success|overload|underload|canceled||error|check "
               "failed|timeout";
    // The tag create_time stands here twice, once with a time format and once with a date format.
    // The quality tags use the "-" names, which the variable table maps to the "_" names.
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

// The limits are tested before the cast because casting a double outside the range of int32_t is
// undefined. Inside the range the cast cuts towards zero: 12.9 gives 12 and -1.9 gives -1. An
// infinite value ends at the limit of its sign.
std::optional<int32_t> ReportInfo::saturated(double value) {
    if (std::isnan(value))
        return std::nullopt;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// An attribute without a text here, such as "recommend", gets an empty string.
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
