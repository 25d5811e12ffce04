// The rows report: its defaults, tables, sizes and catalogue.
#include "engine/reports/ReportRows.h"

#include "engine/model/vehicles/WagonDoorEdges.h"
#include "framework/util/Escape.h"

#include <string_view>

namespace ZEFA::KBX {

using namespace std::string_view_literals;

namespace {

struct RowsVariable {
    const char* name;
    const char* help;
};

const RowsVariable rowsVariables[14] = {
    {"all", "Description of rows in vehicle."},
    {"left", "Description of rows in left part of vehicle."},
    {"right", "Description of rows in right part of vehicle."},
    {"center", "Description of rows in center part of vehicle."},
    {"v_length", "Length of vehicle."},
    {"v_width", "Width of vehicle."},
    {"v_height", "Height of vehicle."},
    {"l_length", "Length of left part of vehicle."},
    {"r_length", "Length of right part of vehicle."},
    {"c_length", "Length of center part of vehicle."},
    {"v_name", "Name of vehicle."},
    {"d_width", "Width of door."},
    {"d_height", "Height of door."},
    {"v_roof", "Size of roof."},
};

bool rowsTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

} // namespace

ReportRows::ReportRows() : step(new ReportRowStep) {
    report =
        "<br/><b>left part of vehicle</b> <i>(<%l_length%> x <%v_width%> x <%v_height%> mm)</i><br/>\n"
        "<small><i>(loading from end of vechile to center)</i></small>\n<%left%>\n"
        "<br/><b>right part of vehicle</b> <i>(<%r_length%> x <%v_width%> x <%v_height%> mm)</i><br/>\n"
        "<small><i>(loading from end of vechile to center)</i></small>\n<%right%>\n"
        "<br/><b>central part of vehicle</b> <i>(<%c_length%> x <%v_width%> x <%v_height%> mm)</i><br/>\n"
        "<small><i>(loading from closed door to opened)</i></small>\n<%center%>\n";
}

ReportRows::~ReportRows() {
    element = nullptr;
    result = nullptr;
    step = nullptr;
}

std::string ReportRows::rowTable(std::initializer_list<int32_t> parts) {
    // Handles of its own keep the part and the element alive for the whole table.
    const ZEFA::Ptr<ReportRowStep> part = step;
    const ZEFA::Ptr<PackResultElement> loaded = element;
    const ZEFA::Ptr<IPackManager> manager = loaded->packManager();
    const int32_t principle = manager ? manager->packPrinciple() : 0;
    part->pack_principle = principle;
    // The list is local, so it is destroyed on every exit, exceptions included.
    Row4ReportList records;
    for (int32_t p : parts)
        buildRowRecords(records, loaded, p);
    part->pack_principle = principle;
    std::string text = part->expand(part->header);
    for (const Row4Report& record : records) {
        static_cast<Row4Report&>(*part) = record;
        part->pack_principle = principle;
        text += "\n";
        text += part->run();
    }
    text += part->expand(part->footer);
    return text;
}

int32_t ReportRows::partLength(const IVehicle& vehicle, char which) const {
    const int32_t length = static_cast<int32_t>(vehicle.size(0));
    if (vehicle.loadingKind() != 2)
        return length;
    switch (which) {
    case 'l':
        return WagonDoorEdges::leftPartLength(&vehicle) - vehicle.corner(0)[0];
    case 'r':
        return vehicle.corner(7)[0] - WagonDoorEdges::rightPartLength(&vehicle);
    default:
        return static_cast<int32_t>(vehicle.doorWidth());
    }
}

std::string ReportRows::value(const std::string& tag) {
    // Nothing is known without an element and its vehicle; the tables need its pack manager too.
    if (!element)
        return std::string();
    const ZEFA::Ptr<IVehicle> vehicle = element->vehicle();
    if (step && element->packManager()) {
        if (tag == "all"sv)
            return rowTable({-1});
        if (tag == "left"sv)
            return rowTable({0});
        if (tag == "right"sv)
            return rowTable({1});
        if (tag == "center"sv)
            return rowTable({2, 3});
    }
    if (!vehicle)
        return std::string();
    if (rowsTagBegins(tag, "v_length"sv))
        return formatLong(tag, "v_length", static_cast<int32_t>(vehicle->size(0)));
    if (rowsTagBegins(tag, "v_height"sv))
        return formatLong(tag, "v_height", static_cast<int32_t>(vehicle->size(2)));
    if (rowsTagBegins(tag, "v_width"sv))
        return formatLong(tag, "v_width", static_cast<int32_t>(vehicle->size(1)));
    if (rowsTagBegins(tag, "l_length"sv))
        return formatLong(tag, "l_length", partLength(*vehicle, 'l'));
    if (rowsTagBegins(tag, "r_length"sv))
        return formatLong(tag, "r_length", partLength(*vehicle, 'r'));
    if (rowsTagBegins(tag, "c_length"sv))
        return formatLong(tag, "c_length", partLength(*vehicle, 'c'));
    if (tag == "v_name"sv)
        return htmlEscape(vehicle->name());
    if (rowsTagBegins(tag, "d_width"sv))
        return formatLong(tag, "d_width", static_cast<int32_t>(vehicle->doorWidth()));
    if (rowsTagBegins(tag, "d_height"sv))
        return formatLong(tag, "d_height", static_cast<int32_t>(vehicle->doorHeight()));
    if (rowsTagBegins(tag, "v_roof"sv)) {
        const ZEFA::Ptr<IVehRoof> roof = vehicle->roof();
        return roof ? formatLong(tag, "v_roof", static_cast<int32_t>(roof->roofSize())) : std::string();
    }
    return std::string();
}

std::string ReportRows::variableName(uint32_t index) const {
    return index < 14 ? rowsVariables[index].name : std::string();
}

std::string ReportRows::variableHelp(uint32_t index) const {
    return index < 14 ? rowsVariables[index].help : std::string();
}

std::string ReportRows::attributeHelp(const std::string& name) const {
    return name == "report" ? "Main template of this report." : std::string();
}

ZEFA_STORAGE_DEFINE(ReportRows)

} // namespace ZEFA::KBX
