// The rows report: its defaults, tables, sizes and catalogue.
#include "engine/reports/ReportRows.h"

#include "engine/model/vehicles/WagonDoorEdges.h"
#include "framework/util/Escape.h"


namespace ZEFA::KBX {

ReportRows::ReportRows() : step(new ReportRowStep) {
    // The default shows the three parts and not the "all" table. Each of left, right and center
    // expands to a complete table with its own header and footer.
    report =
        "<br/><b>left part of vehicle</b> <i>(<%l_length%> x <%v_width%> x <%v_height%> mm)</i><br/>\n"
        "<small><i>(loading from end of vechile to center)</i></small>\n<%left%>\n"
        "<br/><b>right part of vehicle</b> <i>(<%r_length%> x <%v_width%> x <%v_height%> mm)</i><br/>\n"
        "<small><i>(loading from end of vechile to center)</i></small>\n<%right%>\n"
        "<br/><b>central part of vehicle</b> <i>(<%c_length%> x <%v_width%> x <%v_height%> mm)</i><br/>\n"
        "<small><i>(loading from closed door to opened)</i></small>\n<%center%>\n";
}

ReportRows::~ReportRows() {
    // Spelling the order out keeps it independent of the order in which the members are declared.
    element = nullptr;
    result = nullptr;
    step = nullptr;
}

// Both step and element must be set: partTable checks the first, and the ready test in
// variableTable covers the second. The step report is shared working state that each line
// overwrites, so it still holds the last record afterwards.
std::string ReportRows::rowTable(std::initializer_list<int32_t> parts) {
    // Handles of its own keep the part and the element alive for the whole table.
    const ZEFA::Ptr<ReportRowStep> part = step;
    const ZEFA::Ptr<PackResultElement> loaded = element;
    const ZEFA::Ptr<IPackManager> manager = loaded->packManager();
    const int32_t principle = manager ? manager->packPrinciple() : 0;
    part->pack_principle = principle;
    // The list is local, so it is destroyed on every exit, exceptions included.
    Row4ReportList records;
    // The records of all parts are gathered in one list before any line is written, so {2, 3}
    // gives one table with the records of part 2 first.
    for (int32_t p : parts)
        buildRowRecords(records, loaded, p);
    // The header and the lines both test pack_principle for the pallet columns. The value is set
    // again here and before each line so that they agree on the number of columns, whatever has
    // happened to the step report in between.
    part->pack_principle = principle;
    std::string text = part->expand(part->header);
    for (const Row4Report& record : records) {
        // The cast limits the assignment to the record base; the templates and labels of the step
        // report stay as they are.
        static_cast<Row4Report&>(*part) = record;
        part->pack_principle = principle;
        text += "\n";
        text += part->run();
    }
    // With no records the header is followed directly by the footer, which gives an empty table
    // and not an empty string.
    text += part->expand(part->footer);
    return text;
}

int32_t ReportRows::partLength(const IVehicle& vehicle, char which) const {
    const int32_t length = static_cast<int32_t>(vehicle.size(0));
    // A vehicle of another loading kind is not divided, so each of the three letters gives its
    // full length.
    if (vehicle.loadingKind() != 2)
        return length;
    switch (which) {
    case 'l':
        // The helper's result is treated as a position along the vehicle, so the start corner is
        // taken off: 5100 with a corner at 100 gives 5000.
        return WagonDoorEdges::leftPartLength(&vehicle) - vehicle.corner(0)[0];
    case 'r':
        // The right part is measured back from the far corner: a corner at 13100 and an edge at
        // 8100 give 5000.
        return vehicle.corner(7)[0] - WagonDoorEdges::rightPartLength(&vehicle);
    default:
        // The central part is as long as the door is wide. Any letter other than 'l' and 'r' ends
        // here.
        return static_cast<int32_t>(vehicle.doorWidth());
    }
}

VariableValue ReportRows::partTable(std::initializer_list<int32_t> parts) {
    // Without a step report or a pack manager the variable is empty, and not even a header is
    // written. The element is used unchecked because the table's ready test requires it.
    if (!step || !element->packManager())
        return {};
    return rowTable(parts);
}

const VariableTable& ReportRows::variableTable() const {
    using K = VariableKind;
    using R = ReportRows;
    const auto read = [](auto f) { return variableReader<R>(f); };
    // Part numbers passed to partTable are -1 for the whole load space, 0 for left, 1 for right,
    // and 2 and 3 for the centre. Sizes go through withVehicle, so an element without a vehicle
    // gives an empty value and not 0.
    static const ReportVariable variables[] = {
        {"all", K::text, read([](R& r) { return r.partTable({-1}); }), "Description of rows in vehicle."},
        {"left", K::text, read([](R& r) { return r.partTable({0}); }),
         "Description of rows in left part of vehicle."},
        {"right", K::text, read([](R& r) { return r.partTable({1}); }),
         "Description of rows in right part of vehicle."},
        {"center", K::text, read([](R& r) {
             return r.partTable({2, 3});
         }),
         "Description of rows in center part of vehicle."},
        {"v_length", K::formatted,
         read([](R& r) { return r.withVehicle([](const IVehicle& v) { return int32_t(v.size(0)); }); }),
         "Length of vehicle."},
        {"v_width", K::formatted,
         read([](R& r) { return r.withVehicle([](const IVehicle& v) { return int32_t(v.size(1)); }); }),
         "Width of vehicle."},
        {"v_height", K::formatted,
         read([](R& r) { return r.withVehicle([](const IVehicle& v) { return int32_t(v.size(2)); }); }),
         "Height of vehicle."},
        {"l_length", K::formatted,
         read([](R& r) { return r.withVehicle([&r](const IVehicle& v) { return r.partLength(v, 'l'); }); }),
         "Length of left part of vehicle."},
        {"r_length", K::formatted,
         read([](R& r) { return r.withVehicle([&r](const IVehicle& v) { return r.partLength(v, 'r'); }); }),
         "Length of right part of vehicle."},
        {"c_length", K::formatted,
         read([](R& r) { return r.withVehicle([&r](const IVehicle& v) { return r.partLength(v, 'c'); }); }),
         "Length of center part of vehicle."},
        {"v_name", K::text,
         read([](R& r) { return r.withVehicle([](const IVehicle& v) { return htmlEscape(v.name()); }); }),
         "Name of vehicle."},
        {"d_width", K::formatted,
         read([](R& r) { return r.withVehicle([](const IVehicle& v) { return int32_t(v.doorWidth()); }); }),
         "Width of door."},
        {"d_height", K::formatted,
         read([](R& r) { return r.withVehicle([](const IVehicle& v) { return int32_t(v.doorHeight()); }); }),
         "Height of door."},
        {"v_roof", K::formatted, read([](R& r) {
             return r.withVehicle([](const IVehicle& v) -> VariableValue {
                 const ZEFA::Ptr<IVehRoof> roof = v.roof();
                 // A vehicle with no roof object gives an empty value, which keeps it apart from a
                 // roof of size 0.
                 if (!roof)
                     return {};
                 return static_cast<int32_t>(roof->roofSize());
             });
         }),
         "Size of roof."},
    };
    // The readers use the element without a check, so this test must stay as long as they do.
    static const VariableTable table{variables, readyTest<R>([](R& r) { return bool(r.element); })};
    return table;
}

std::string ReportRows::attributeHelp(const std::string& name) const {
    return name == "report" ? "Main template of this report." : std::string();
}

ZEFA_STORAGE_DEFINE(ReportRows)

} // namespace ZEFA::KBX
