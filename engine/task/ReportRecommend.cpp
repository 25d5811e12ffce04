// The recommendation report: defaults, variables and help.
#include "engine/task/ReportRecommend.h"

#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"
#include "framework/util/TimeUtils.h"

namespace ZEFA::KBX {

// The three templates make one table: the header opens it, a run of the main template adds one
// row, and the footer closes it. A change to one of them must keep the opening and closing tags
// matched across all three.
ReportRecommend::ReportRecommend() {
    header = "<center><h3><%status%></h3><center><br/><table border='1'><tr><th width='50%'><b>item</b></th>"
             "<th>quantity</th></tr>";
    footer = "</table>";
    statuses =
        "||||success, no recommendations|overload, recommend exclude items from task|overload, recommend "
        "add items to task||";
    report = "\t<tr>\n\t\t<td><%item%></td>\n\t\t<td><%quant%></td>\n\t</tr>\n";
}

// The name "status" has six letters, so what follows them in the tag is read as a number. A number
// from 1 up to the last text picks that text, whatever the current status is. Everything else, 0
// included, falls back to the status the owner has set, and a status without a text gives an empty
// string.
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

const VariableTable& ReportRecommend::variableTable() const {
    using K = VariableKind;
    using R = ReportRecommend;
    const auto read = [](auto f) { return variableReader<R>(f); };
    // A positive quantity is printed with its sign, so 3 gives "+3", while -2 gives "-2" and 0
    // gives "0". Names and ids are escaped because they go straight into HTML.
    static const ReportVariable variables[] = {
        {"item", K::formatted, read([](R& r) { return htmlEscape(r.recom.name); }),
         "Name of current item in recommendation list."},
        {"quant", K::formatted,
         read([](R& r) { return ZEFA::formatC(r.recom.quantity > 0 ? "+%d" : "%d", r.recom.quantity); }),
         "Quantity of recommendation."},
        {"status", K::formatted, read([](R& r, const std::string& tag) { return r.statusText(tag); }),
         "Status of recommendation."},
        {"id", K::formatted, read([](R& r) { return htmlEscape(r.recom.id); }),
         "Id of current item in recommendation list."},
        {"status_val", K::formatted, read([](R& r) { return r.status; }),
         "Integer value of status of recommendation."},
        {"summ", K::formatted, read([](R& r) { return r.summ; }), "Integer value of summ of recommendation."},
        {"volume", K::formatted, read([](R& r) {
             // The plus sign follows the quantity, not the volume. A volume of 2500000000 with a
             // positive quantity is scaled to 2.5 and printed as "+2.5000".
             return ZEFA::formatC(r.recom.quantity > 0 ? "+%.4f" : "%.4f", r.recom.volume() * 1e-9);
         }),
         nullptr},
    };
    static const VariableTable table{variables};
    return table;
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
