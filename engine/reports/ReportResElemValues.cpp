// The element report's variables: the step lists, the element, its vehicle and its qualities.
#include "engine/model/items/ItemQMap.h"
#include "engine/reports/ReportResElem.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

namespace ZEFA::KBX {

namespace {

// A reader of the element, answering nothing without one.
template <class F> VariableReader ofElement(F) {
    // The argument serves only to deduce F; its value is not used. The inner lambda captures
    // nothing and makes a new F for each read, so F must be a lambda without captures, or it
    // cannot be default-constructed.
    return variableReader<ReportResElem>([](ReportResElem& r) -> VariableValue {
        if (!r.element)
            return {};
        // The element is passed as a reference, so the readers below need no null test of their
        // own for it.
        return F{}(r, *r.element);
    });
}

// A reader of the element's vehicle, answering nothing without one.
template <class F> VariableReader ofVehicle(F) {
    return variableReader<ReportResElem>([](ReportResElem& r) -> VariableValue {
        // One test covers both a missing element and an element without a vehicle. The local
        // handle holds the vehicle until the reader has returned.
        const ZEFA::Ptr<IVehicle> vehicle = r.element ? r.element->vehicle() : nullptr;
        if (!vehicle)
            return {};
        return F{}(*vehicle);
    });
}

} // namespace

// Builds the table once, on the first call, and shares it among all element reports. That works
// because a reader stores no report: it gets the one being expanded as an argument and looks at
// its members at that moment. The lambdas must stay inside this member function, since stepList
// and itemTable are private.
const VariableTable& ReportResElem::variableTable() const {
    using R = ReportResElem;
    using K = VariableKind;
    using E = PackResultElement;
    // For values that do not depend on the element; unlike ofElement it makes no test before the
    // reader runs.
    const auto read = [](auto f) { return variableReader<R>(f); };
    // One reader under two names, so "steps" and "steps_inc" cannot drift apart. The return type
    // is spelled out because an empty pair of braces gives the compiler nothing to deduce it from.
    const auto steps = ofElement([](R& r, E&) -> VariableValue {
        // stepList uses the step part without testing it, so a report whose part is null has to be
        // caught here.
        if (!r.step)
            return {};
        return r.stepList(false);
    });
    static const ReportVariable variables[] = {
        {"steps", K::text, steps, "List of increasing steps of packing."},
        {"steps_inc", K::text, steps, "List of increasing steps of packing (same as <%steps%>)."},
        {"steps_dec", K::text, ofElement([](R& r, E&) -> VariableValue {
             if (!r.step)
                 return {};
             // Only the steps are reversed: three of them run as 2, 1, 0, while the part's header
             // still comes first and its footer last.
             return r.stepList(true);
         }),
         "List of decreasing steps of packing."},
        {"element", K::text, ofElement([](R& r, E&) -> VariableValue {
             if (!r.step)
                 return {};
             // A handle of its own, as in stepList, so the part outlives its run even if the
             // member is reassigned meanwhile.
             const ZEFA::Ptr<ReportResStep> part = r.step;
             // Step -1 makes the part's run choose `h_report`, provided it is shown and has a
             // result; otherwise the text is empty. This is the same part the step lists use, and
             // it stays aimed at the whole element afterwards, which does no harm to them because
             // stepList aims it anew before each step.
             part->setStep(r.result, r.element, -1, StepStyle{0, 0});
             return part->run();
         }),
         "Description of completely packed current vehicle."},
        // The element's number is known without an element.
        {"index", K::formatted, read([](R& r) { return r.elementIndex; }),
         "Index of packed vehicle in current result."},
        {"pack_element", K::formatted, read([](R& r) { return r.elementIndex; }),
         "Index of packed vehicle in current result (same as <%index%>)."},
        {"rmeter", K::formatted, ofElement([](R&, E& e) { return int32_t(e.runningLength()); }),
         "Running meter of packed items in vechicle."},
        {"items", K::text, ofElement([](R& r, E&) -> VariableValue {
             // itemTable reads the part's header straight away, so a null part must end here with
             // no value.
             if (!r.item)
                 return {};
             return r.itemTable();
         }),
         "List of packed items."},
        {"scheme_quantity", K::formatted, ofElement([](R&, E& e) { return int32_t(e.quantity()); }),
         "Quantity of packed vehicles by such scheme."},
        // The goods, as the result page counts them: a loaded pallet is its load.
        {"items_quantity", K::formatted,
         ofElement([](R&, E& e) { return int32_t(sumsOf(e.itemQMap()).count); }),
         "Quantity of items packed in this vehicle."},
        {"types_quantity", K::formatted,
         ofElement([](R&, E& e) { return int32_t(sumsOf(e.itemQMap()).types); }),
         "Quantity of types of items packed in this vehicle."},
        {"items_mass", K::formatted, ofElement([](R&, E& e) { return e.mass(); }),
         "Mass of items packed in this vehicle."},
        {"items_volume", K::formatted, ofElement([](R&, E& e) { return e.netVolume(); }),
         "Volume of items packed in this vehicle."},
        {"veh_name", K::text, ofVehicle([](const IVehicle& v) { return htmlEscape(v.name()); }),
         "Name of vehicle."},
        {"veh_quantity", K::formatted, ofVehicle([](const IVehicle& v) { return int32_t(v.quantity()); }),
         "Quantity of avalible vehicles of this type."},
        {"veh_size_x", K::text,
         ofVehicle([](const IVehicle& v) { return steptext::decimal(int32_t(v.size(0))); }),
         "Length of vehicle."},
        {"veh_size_y", K::text,
         ofVehicle([](const IVehicle& v) { return steptext::decimal(int32_t(v.size(1))); }),
         "Width of vehicle."},
        {"veh_size_z", K::text,
         ofVehicle([](const IVehicle& v) { return steptext::decimal(int32_t(v.size(2))); }),
         "Height of vehicle."},
        {"veh_tonnage", K::formatted, ofVehicle([](const IVehicle& v) { return v.tonnage(); }),
         "Tonnage of vehicle."},
        {"volume_quality", K::text, ofElement([](R&, E& e) { return steptext::quality(e.volumeQuality()); }),
         "Quality of packing by volume."},
        {"roof_quality", K::text, ofElement([](R&, E& e) { return steptext::quality(e.roofQuality()); }),
         "Quality of roof packing by volume."},
        {"mass_quality", K::text, ofElement([](R&, E& e) { return steptext::quality(e.massQuality()); }),
         "Quality of packing by mass."},
        {"packed_volume", K::formatted, ofElement([](R&, E& e) { return e.grossVolume(); }),
         "Packed volume."},
        {"packed_quality", K::text, ofElement([](R&, E& e) { return steptext::quality(e.packedQuality()); }),
         "Quality of packing."},
    };
    // Static like the array it is built from, so the reference returned below stays valid after
    // the call.
    static const VariableTable table{variables};
    return table;
}

} // namespace ZEFA::KBX
