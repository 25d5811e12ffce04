// The information report's values, by key in a fixed order ("-" keys are aliases of "_" keys).
#include "engine/model/items/ItemList.h"
#include "engine/task/ReportInfo.h"
#include "framework/util/Escape.h"
#include "framework/util/TimeUtils.h"

#include <string_view>

namespace ZEFA::KBX {

namespace {

bool infoTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

// The first of the keys that begins the tag; its "_" form, or nullptr.
const char* infoKeyOf(const std::string& tag) {
    static const char* const keys[][2] = {
        {"create_time", "create_time"},
        {"create-time", "create_time"},
        {"confirm_time", "confirm_time"},
        {"confirm-time", "confirm_time"},
        {"duration", "duration"},
        {"v-quality", "v_quality"},
        {"v_quality", "v_quality"},
        {"p-quality", "p_quality"},
        {"p_quality", "p_quality"},
        {"r-quality", "r_quality"},
        {"r_quality", "r_quality"},
        {"m-quality", "m_quality"},
        {"m_quality", "m_quality"},
        {"itm_mas", "itm_mas"},
        {"itm_vol", "itm_vol"},
        {"pck_vol", "pck_vol"},
        {"veh_ton", "veh_ton"},
        {"veh_vol", "veh_vol"},
        {"rst_mas", "rst_mas"},
        {"rst_vol", "rst_vol"},
        {"status", "status"},
        {"recommend", "recommend"},
        {"vehicles", "vehicles"},
        {"name", "name"},
        {"user", "user"},
        {"host", "host"},
        {"rmeter", "rmeter"},
        {"tsk_quantity", "tsk_quantity"},
        {"rst_quantity", "rst_quantity"},
        {"pck_quantity", "pck_quantity"},
        {"q_quality", "q_quality"},
        {"q-quality", "q_quality"},
    };
    for (const auto& [key, canonical] : keys)
        if (infoTagBegins(tag, key))
            return canonical;
    return nullptr;
}

} // namespace

std::string ReportInfo::value(const std::string& tag) {
    if (!solution || !solution->task || !solution->rest)
        return std::string();
    // A handle of its own keeps the solution for the whole answer.
    const ZEFA::Ptr<Solution> held = solution;
    return valueOf(*held, tag);
}

std::string ReportInfo::sumText(const std::string& tag, const char* key, double sum) const {
    return sum == -1.0 ? unlim : formatDouble(tag, key, sum);
}

std::string ReportInfo::percentText(const std::string& tag, const char* key, double ratio) const {
    const std::optional<int32_t> percent = saturated(ratio * 100.0);
    return percent ? formatLong(tag, key, *percent) : std::string();
}

std::string ReportInfo::valueOf(Solution& sol, const std::string& tag) {
    const char* found = infoKeyOf(tag);
    if (!found)
        return std::string();
    const std::string_view key(found);
    // The alias has the key's length, so the suffix is found by the canonical key alone.
    const bool pallets = sol.allPallets();
    if (key == "create_time")
        return formatDate(tag, found, sol.task->createTime());
    if (key == "confirm_time")
        return formatDate(tag, found, sol.task->confirmTime());
    if (key == "duration") {
        const std::optional<int32_t> seconds = saturated(sol.work_time);
        return seconds ? formatLong(tag, found, *seconds) : std::string();
    }
    if (key == "v_quality")
        return percentText(tag, found, sol.volumeQuality(false));
    if (key == "p_quality")
        return percentText(tag, found, sol.packedQuality(false));
    if (key == "r_quality")
        return percentText(tag, found, sol.roofQuality(false));
    if (key == "m_quality")
        return percentText(tag, found, sol.massQuality(false));
    if (key == "itm_mas")
        return sumText(tag, found, pallets ? sol.palletMass() : sol.packedMass());
    if (key == "itm_vol")
        return sumText(tag, found, pallets ? sol.palletPackedVolume() : sol.packedVolume());
    if (key == "pck_vol")
        return sumText(tag, found, pallets ? sol.palletPackedVolume() : sol.grossVolume());
    if (key == "veh_ton")
        return sumText(tag, found, pallets ? sol.palletTonnage() : sol.vehicleTonnage());
    if (key == "veh_vol")
        return sumText(tag, found, pallets ? sol.palletVolume() : sol.vehicleVolume());
    const ZEFA::Ptr<ItemList> taskItems = sol.task->items();
    const ZEFA::Ptr<ItemList> restItems = sol.rest->items();
    // Without the rest's item list the rest has no defined sums.
    if (key == "rst_mas")
        return restItems ? sumText(tag, found, restItems->totalMass()) : std::string();
    if (key == "rst_vol")
        return restItems ? sumText(tag, found, restItems->totalVolume()) : std::string();
    if (key == "status") {
        const std::vector<std::string> texts = ZEFA::splitString(statuses, "|");
        const int32_t code = sol.status();
        return code >= 0 && code < static_cast<int64_t>(texts.size()) ? texts[static_cast<size_t>(code)]
                                                                      : std::string();
    }
    if (key == "recommend")
        return recommendations(sol);
    if (key == "vehicles")
        return vehicleNames(sol, tag);
    if (key == "name")
        return htmlEscape(sol.task->name());
    if (key == "user")
        return htmlEscape(sol.user);
    if (key == "host")
        return htmlEscape(sol.host);
    if (key == "rmeter")
        return formatLong(tag, found, sol.runningLength());
    const int64_t total = taskItems ? int64_t(taskItems->availableQuantity()) : 0;
    const int64_t rest = restItems ? int64_t(restItems->availableQuantity()) : 0;
    if (key == "tsk_quantity")
        return taskItems ? formatLong(tag, found, static_cast<int32_t>(total)) : std::string();
    if (key == "rst_quantity")
        return restItems ? formatLong(tag, found, static_cast<int32_t>(rest)) : std::string();
    if (!taskItems || !restItems)
        return std::string();
    if (key == "pck_quantity")
        return formatLong(tag, found, static_cast<int32_t>(total - rest));
    // With no pieces in the task the share is undefined.
    if (total == 0)
        return std::string();
    const std::optional<int32_t> percent = saturated(double(total - rest) * 100.0 / double(total));
    return percent ? formatLong(tag, found, *percent) : std::string();
}

std::string ReportInfo::recommendations(Solution& sol) {
    const ZEFA::Ptr<ReportRecommend> part = recommend;
    if (!part || !part->show)
        return std::string();
    auto frame = [&] {
        part->status = sol.status();
        part->summ = sol.averageRecommendation();
        part->recom = Solution::Recom();
    };
    frame();
    std::string text = part->expand(part->header);
    for (const Solution::Recom& r : sol.recommendations) {
        part->status = 0;
        part->summ = 0;
        part->recom = r;
        text += part->run();
    }
    frame();
    text += part->expand(part->footer);
    return text;
}

std::string ReportInfo::vehicleNames(const Solution& sol, const std::string& tag) const {
    std::string separator = ",";
    if (tag.size() >= 9 && tag[8] == ':')
        separator = tag.substr(9);
    std::string text;
    for (const ZEFA::Ptr<PackResultElement>& element : sol) {
        if (!element || element->isPallet())
            continue;
        if (!text.empty())
            text += separator;
        text += htmlEscape(element->name());
    }
    return text;
}

} // namespace ZEFA::KBX
