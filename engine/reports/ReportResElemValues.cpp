// The element report's values, tried in a fixed order, and its catalogue of variables.
#include "engine/reports/ReportResElem.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

#include <string_view>

namespace ZEFA::KBX {

using namespace std::string_view_literals;

namespace {

bool elementTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

struct ElementVariable {
    const char* name;
    const char* help;
};

const ElementVariable elementVariables[24] = {
    {"steps", "List of increasing steps of packing."},
    {"steps_inc", "List of increasing steps of packing (same as <%steps%>)."},
    {"steps_dec", "List of decreasing steps of packing."},
    {"element", "Description of completely packed current vehicle."},
    {"index", "Index of packed vehicle in current result."},
    {"pack_element", "Index of packed vehicle in current result (same as <%index%>)."},
    {"rmeter", "Running meter of packed items in vechicle."},
    {"items", "List of packed items."},
    {"scheme_quantity", "Quantity of packed vehicles by such scheme."},
    {"items_quantity", "Quantity of items packed in this vehicle."},
    {"types_quantity", "Quantity of types of items packed in this vehicle."},
    {"items_mass", "Mass of items packed in this vehicle."},
    {"items_volume", "Volume of items packed in this vehicle."},
    {"veh_name", "Name of vehicle."},
    {"veh_quantity", "Quantity of avalible vehicles of this type."},
    {"veh_size_x", "Length of vehicle."},
    {"veh_size_y", "Width of vehicle."},
    {"veh_size_z", "Height of vehicle."},
    {"veh_tonnage", "Tonnage of vehicle."},
    {"volume_quality", "Quality of packing by volume."},
    {"roof_quality", "Quality of roof packing by volume."},
    {"mass_quality", "Quality of packing by mass."},
    {"packed_volume", "Packed volume."},
    {"packed_quality", "Quality of packing."},
};

} // namespace

std::string ReportResElem::value(const std::string& tag) {
    // The element's number is known without an element; every other rule reads the element.
    if (elementTagBegins(tag, "pack_element"sv))
        return formatLong(tag, "pack_element", elementIndex);
    if (elementTagBegins(tag, "index"sv))
        return formatLong(tag, "index", elementIndex);
    if (!element)
        return std::string();
    if (tag == "steps"sv || tag == "steps_inc"sv)
        return step ? stepList(false) : std::string();
    if (tag == "steps_dec"sv)
        return step ? stepList(true) : std::string();
    if (tag == "element"sv) {
        if (!step)
            return std::string();
        const ZEFA::Ptr<ReportResStep> part = step;
        part->setStep(result, element, -1, StepStyle{0, 0});
        return part->run();
    }
    if (elementTagBegins(tag, "rmeter"sv))
        return formatLong(tag, "rmeter", static_cast<int32_t>(element->runningLength()));
    if (tag == "items"sv)
        return item ? itemTable() : std::string();
    if (elementTagBegins(tag, "scheme_quantity"sv))
        return formatLong(tag, "scheme_quantity", static_cast<int32_t>(element->quantity()));
    if (elementTagBegins(tag, "items_quantity"sv))
        return formatLong(tag, "items_quantity", element->itemCount());
    if (elementTagBegins(tag, "types_quantity"sv))
        return formatLong(tag, "types_quantity", static_cast<int32_t>(element->placedItemQList().size()));
    if (elementTagBegins(tag, "items_mass"sv))
        return formatDouble(tag, "items_mass", element->mass());
    if (elementTagBegins(tag, "items_volume"sv))
        return formatDouble(tag, "items_volume", element->netVolume());
    if (elementTagBegins(tag, "packed_volume"sv))
        return formatDouble(tag, "packed_volume", element->grossVolume());
    if (const ZEFA::Ptr<IVehicle> vehicle = element->vehicle()) {
        if (tag == "veh_name"sv)
            return htmlEscape(vehicle->name());
        if (elementTagBegins(tag, "veh_tonnage"sv))
            return formatDouble(tag, "veh_tonnage", vehicle->tonnage());
        if (elementTagBegins(tag, "veh_quantity"sv))
            return formatLong(tag, "veh_quantity", static_cast<int32_t>(vehicle->quantity()));
        if (tag == "veh_size_x"sv || tag == "veh_size_y"sv || tag == "veh_size_z"sv)
            return steptext::decimal(
                static_cast<int32_t>(vehicle->size(static_cast<uint16_t>(tag.back() - 'x'))));
    }
    if (tag == "volume_quality"sv)
        return steptext::quality(element->volumeQuality());
    if (tag == "packed_quality"sv)
        return steptext::quality(element->packedQuality());
    if (tag == "roof_quality"sv)
        return steptext::quality(element->roofQuality());
    if (tag == "mass_quality"sv)
        return steptext::quality(element->massQuality());
    return std::string();
}

std::string ReportResElem::variableName(uint32_t index) const {
    return index < 24 ? elementVariables[index].name : std::string();
}

std::string ReportResElem::variableHelp(uint32_t index) const {
    return index < 24 ? elementVariables[index].help : std::string();
}

} // namespace ZEFA::KBX
