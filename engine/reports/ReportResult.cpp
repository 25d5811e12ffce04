// The result summary: its element lists, totals, qualities and catalogue.
#include "engine/reports/ReportResult.h"

#include "engine/reports/StepReportText.h"

#include <string_view>

namespace ZEFA::KBX {

using namespace std::string_view_literals;

namespace {

struct ResultVariable {
    const char* name;
    const char* help;
};

const ResultVariable resultVariables[10] = {
    {"vehicles", "List of packed vehicles."},
    {"pallets", "List of packed pallets."},
    {"rmeter", "Running meter of packed items in all vechicles."},
    {"items_quantity", "Quantity of items packed in this vehicle."},
    {"types_quantity", "Quantity of types of items packed in this vehicle."},
    {"items_mass", "Mass of items packed in this vehicle."},
    {"items_volume", "Volume of items packed in this vehicle."},
    {"volume_quality", "Quality of packing by volume."},
    {"roof_quality", "Quality of roof packing by volume."},
    {"mass_quality", "Quality of packing by mass."},
};

bool resultTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

} // namespace

ReportResult::ReportResult() : veh(new ReportResElem), pal(new ReportResElem), row(new ReportRows) {
    report = "<%vehicles%>\n<%pallets%>";
}

ReportResult::~ReportResult() {
    result = nullptr;
    row = nullptr;
    pal = nullptr;
    veh = nullptr;
}

std::string ReportResult::elementList(bool pallets) {
    // Handles of their own keep the result and the parts alive for the whole list.
    const ZEFA::Ptr<PackResult> packed = result;
    const ZEFA::Ptr<ReportRows> rows = row;
    const ZEFA::Ptr<ReportResElem> part = pallets ? pal : veh;
    std::string text;
    for (const ZEFA::Ptr<PackResultElement>& element : *packed) {
        if (!element || element->isPallet() != pallets)
            continue;
        const int32_t index = static_cast<int32_t>(packed->indexOf(element));
        if (rows && element->packedByRows() && rows->show) {
            rows->result = packed;
            rows->element = element;
            rows->stepStyle = stepStyle;
            rows->elementIndex = index;
            text += rows->run();
        }
        if (part) {
            part->result = packed;
            part->element = element;
            part->stepStyle = stepStyle;
            part->elementIndex = index;
            text += part->run();
        }
    }
    return text;
}

std::string ReportResult::value(const std::string& tag) {
    if (!result)
        return std::string();
    if (tag == "vehicles"sv)
        return elementList(false);
    if (tag == "pallets"sv)
        return elementList(true);
    if (resultTagBegins(tag, "rmeter"sv))
        return formatLong(tag, "rmeter", result->runningLength());
    if (resultTagBegins(tag, "items_quantity"sv))
        return formatLong(tag, "items_quantity", static_cast<int32_t>(result->itemsQuantity()));
    if (resultTagBegins(tag, "types_quantity"sv))
        return formatLong(tag, "types_quantity", static_cast<int32_t>(result->vehicleItemQList().size()));
    if (resultTagBegins(tag, "items_mass"sv))
        return formatDouble(tag, "items_mass", result->packedMass());
    if (resultTagBegins(tag, "items_volume"sv))
        return formatDouble(tag, "items_volume", result->packedVolume());
    if (tag == "volume_quality"sv)
        return steptext::quality(result->volumeQuality(false));
    if (tag == "roof_quality"sv)
        return steptext::quality(result->roofQuality(false));
    if (tag == "mass_quality"sv)
        return steptext::quality(result->massQuality(false));
    return std::string();
}

std::string ReportResult::variableName(uint32_t index) const {
    return index < 10 ? resultVariables[index].name : std::string();
}

std::string ReportResult::variableHelp(uint32_t index) const {
    return index < 10 ? resultVariables[index].help : std::string();
}

ZEFA_STORAGE_DEFINE(ReportResult)

} // namespace ZEFA::KBX
