// The recommendation report: defaults, values and catalogue.
#include "engine/task/ReportRecommend.h"

#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"
#include "framework/util/TimeUtils.h"

#include <string_view>

namespace ZEFA::KBX {

using namespace std::string_view_literals;

namespace {

struct RecommendVariable {
    const char* name;
    const char* help;
};

const RecommendVariable recommendVariables[6] = {
    {"item", "Name of current item in recommendation list."},
    {"quant", "Quantity of recommendation."},
    {"status", "Status of recommendation."},
    {"id", "Id of current item in recommendation list."},
    {"status_val", "Integer value of status of recommendation."},
    {"summ", "Integer value of summ of recommendation."},
};

bool recommendTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

} // namespace

ReportRecommend::ReportRecommend() {
    header = "<center><h3><%status%></h3><center><br/><table border='1'><tr><th width='50%'><b>item</b></th>"
             "<th>quantity</th></tr>";
    footer = "</table>";
    statuses =
        "||||success, no recommendations|overload, recommend exclude items from task|overload, recommend "
        "add items to task||";
    report = "\t<tr>\n\t\t<td><%item%></td>\n\t\t<td><%quant%></td>\n\t</tr>\n";
}

std::string ReportRecommend::statusText(const std::string& tag) const {
    const std::vector<std::string> texts = splitString(statuses, "|");
    const int64_t count = static_cast<int64_t>(texts.size());
    if (tag.size() > 6) {
        const int32_t k = readInteger(std::string_view(tag).substr(6));
        if (k >= 1 && k < count)
            return texts[static_cast<size_t>(k)];
    }
    return status >= 0 && status < count ? texts[static_cast<size_t>(status)] : std::string();
}

std::string ReportRecommend::value(const std::string& tag) {
    if (recommendTagBegins(tag, "id"sv))
        return htmlEscape(recom.id);
    if (recommendTagBegins(tag, "item"sv))
        return htmlEscape(recom.name);
    if (recommendTagBegins(tag, "quant"sv))
        return ZEFA::formatC(recom.quantity > 0 ? "+%d" : "%d", recom.quantity);
    if (recommendTagBegins(tag, "volume"sv))
        return ZEFA::formatC(recom.quantity > 0 ? "+%.4f" : "%.4f", recom.volume() * 1e-9);
    if (recommendTagBegins(tag, "status_val"sv))
        return formatLong(tag, "status_val", status);
    if (recommendTagBegins(tag, "status"sv))
        return statusText(tag);
    if (recommendTagBegins(tag, "summ"sv))
        return formatLong(tag, "summ", summ);
    return std::string();
}

std::string ReportRecommend::variableName(uint32_t index) const {
    return index < 6 ? recommendVariables[index].name : std::string();
}

std::string ReportRecommend::variableHelp(uint32_t index) const {
    return index < 6 ? recommendVariables[index].help : std::string();
}

std::string ReportRecommend::attributeHelp(const std::string& name) const {
    if (name == "statuses")
        return "String with descriptions of statuses.";
    if (name == "header")
        return "Header of table with recommandations.";
    if (name == "footer")
        return "Footer of table with recommandations.";
    if (name == "report")
        return "Main template of this report.";
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportRecommend)

} // namespace ZEFA::KBX
