// The result summary: its element lists, totals, qualities and catalogue.
#include "engine/reports/ReportResult.h"

#include "engine/model/items/ItemQMap.h"
#include "engine/reports/StepReportText.h"

namespace ZEFA::KBX {

// Builds the summary of a result by running one set of part reports over its elements again and
// again. The default template asks for the vehicles and then the pallets, and each of these
// variables calls elementList, which sets up the rows report and the fitting element report for an
// element, runs them and joins their texts. The totals and qualities come straight from the
// result. The result and the step style must be set before a run.
ReportResult::ReportResult() : veh(new ReportResElem), pal(new ReportResElem), row(new ReportRows) {
    report = "<%vehicles%>\n<%pallets%>";
}

ReportResult::~ReportResult() {
    result = nullptr;
    row = nullptr;
    pal = nullptr;
    veh = nullptr;
}

// Expects a result, which it dereferences unchecked; the test given to the variable table covers
// calls that come from a template.
std::string ReportResult::elementList(bool pallets) {
    // Handles of their own keep the result and the parts alive for the whole list.
    const ZEFA::Ptr<PackResult> packed = result;
    const ZEFA::Ptr<ReportRows> rows = row;
    const ZEFA::Ptr<ReportResElem> part = pallets ? pal : veh;
    std::string text;
    for (const ZEFA::Ptr<PackResultElement>& element : *packed) {
        if (!element || element->isPallet() != pallets)
            continue;
        // The index counts within the whole result, not within the chosen kind. For vehicle,
        // pallet, vehicle the vehicle list passes on 0 and 2 and the pallet list 1.
        const int32_t index = static_cast<int32_t>(packed->indexOf(element));
        if (rows && element->packedByRows() && rows->show) {
            // The same report object serves every element, so all four fields must be written
            // before run(), or it would show values of the element before.
            rows->result = packed;
            rows->element = element;
            rows->stepStyle = stepStyle;
            rows->elementIndex = index;
            text += rows->run();
        }
        // Without an element report the rows text gathered above still stays in the list.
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

const VariableTable& ReportResult::variableTable() const {
    using K = VariableKind;
    using R = ReportResult;
    const auto read = [](auto f) { return variableReader<R>(f); };
    // These readers use the result without a check and rely on the test passed to the table below.
    // Qualities are text because steptext::quality has already formatted them; the other totals
    // stay numbers.
    static const ReportVariable variables[] = {
        {"vehicles", K::text, read([](R& r) { return r.elementList(false); }), "List of packed vehicles."},
        {"pallets", K::text, read([](R& r) { return r.elementList(true); }), "List of packed pallets."},
        {"rmeter", K::formatted, read([](R& r) { return r.result->runningLength(); }),
         "Running meter of packed items in all vechicles."},
        {"items_quantity", K::formatted, read([](R& r) { return int32_t(r.result->itemsQuantity()); }),
         "Quantity of items packed in this vehicle."},
        {"types_quantity", K::formatted,
         read([](R& r) { return int32_t(sumsOf(r.result->vehicleItemQMap()).types); }),
         "Quantity of types of items packed in this vehicle."},
        {"items_mass", K::formatted, read([](R& r) { return r.result->packedMass(); }),
         "Mass of items packed in this vehicle."},
        {"items_volume", K::formatted, read([](R& r) { return r.result->packedVolume(); }),
         "Volume of items packed in this vehicle."},
        {"volume_quality", K::text,
         read([](R& r) { return steptext::quality(r.result->volumeQuality(false)); }),
         "Quality of packing by volume."},
        {"roof_quality", K::text, read([](R& r) { return steptext::quality(r.result->roofQuality(false)); }),
         "Quality of roof packing by volume."},
        {"mass_quality", K::text, read([](R& r) { return steptext::quality(r.result->massQuality(false)); }),
         "Quality of packing by mass."},
    };
    // The test must stay with the table: it reports whether a result is set, which the readers
    // take for granted.
    static const VariableTable table{variables, readyTest<R>([](R& r) { return bool(r.result); })};
    return table;
}

ZEFA_STORAGE_DEFINE(ReportResult)

} // namespace ZEFA::KBX
