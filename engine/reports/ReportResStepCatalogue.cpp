// The step report's variables, as the template editor lists them, and the keys its groups answer.
#include "engine/reports/ReportResStep.h"
#include "engine/reports/StepReportKeys.h"

namespace ZEFA::KBX {

// Ties the names a step template may use to the code that answers them. Most entries point at one
// instance of keyedValue, which hands its fixed key to keyValue; that sends keys up to m_quality
// to the vehicle group and offers the rest to identityValue, geometryValue and rowValue, in that
// order, until one answers. The step number, the element index and the running meter skip this
// path and read the report directly. The element, the step and the box or packed set must
// therefore be set before a template is expanded.
template <StepKey key> VariableValue ReportResStep::keyedValue(ReportBase& report, const std::string&) {
    // The cast is unchecked, so the report passed in must be a ReportResStep; that holds while
    // these functions stand in this class's table alone. The key is a template argument so that
    // each name gets a plain function of its own, which is why the string argument is left unused.
    return static_cast<ReportResStep&>(report).keyValue(key);
}

// One table serves all reports of this class, so no entry may hold on to a particular report; the
// readers get it as their argument. The order of the entries has no say in which group answers,
// since keyValue and the groups compare StepKey values only.
const VariableTable& ReportResStep::variableTable() const {
    using K = VariableKind;
    using R = ReportResStep;
    // Makes a reader from a lambda over ReportResStep, for the values that have no StepKey.
    const auto read = [](auto f) { return variableReader<R>(f); };
    // A new keyed name needs its place in StepKey chosen with care, because the groups test ranges
    // and count offsets. For min_y, measureOf takes the offset 4 from size_x: 4 / 3 = 1 selects
    // min and 4 % 3 = 1 selects Y, so a key slipped in between size_x and max_z would shift the
    // ones after it. The keyed entries deliver finished strings, while step and pack_element stay
    // numbers, so that a template can write step+1.
    static const ReportVariable variables[] = {
        {"step", K::formatted, read([](R& r) { return r.step; }), "Step of packing od current vehicle."},
        {"i_descr", K::text, &keyedValue<StepKey::i_descr>, "Description of position of simple item."},
        {"u_descr", K::text, &keyedValue<StepKey::u_descr>,
         "Description of position of block of unified items."},
        {"m_descr", K::text, &keyedValue<StepKey::m_descr>,
         "Description of position of block of non-unified items."},
        {"name", K::text, &keyedValue<StepKey::name>, "Name of placed item or block of items."},
        {"color", K::text, &keyedValue<StepKey::color>, "Color of placed item or block of items."},
        {"size_x", K::text, &keyedValue<StepKey::size_x>, "Size of placed item or block of items along X."},
        {"size_y", K::text, &keyedValue<StepKey::size_y>, "Size of placed item or block of items along Y."},
        {"size_z", K::text, &keyedValue<StepKey::size_z>, "Size of placed item or block of items along Z."},
        {"min_x", K::text, &keyedValue<StepKey::min_x>,
         "Minimal position of placed item or block of items along X."},
        {"min_y", K::text, &keyedValue<StepKey::min_y>,
         "Minimal position of placed item or block of items along Y."},
        {"min_z", K::text, &keyedValue<StepKey::min_z>,
         "Minimal position of placed item or block of items along Z."},
        {"max_x", K::text, &keyedValue<StepKey::max_x>,
         "Maximal position of placed item or block of items along X."},
        {"max_y", K::text, &keyedValue<StepKey::max_y>,
         "Maximal position of placed item or block of items along Y."},
        {"max_z", K::text, &keyedValue<StepKey::max_z>,
         "Maximal position of placed item or block of items along Z."},
        {"num_x", K::text, &keyedValue<StepKey::num_x>,
         "Number of items along direction X in block of unified items."},
        {"num_y", K::text, &keyedValue<StepKey::num_y>,
         "Number of items along direction Y in block of unified items."},
        {"num_z", K::text, &keyedValue<StepKey::num_z>,
         "Number of items along direction Z in block of unified items."},
        {"pack_element", K::formatted, read([](R& r) { return r.elementIndex; }),
         "Index of packed vehicle in current result."},
        {"veh_name", K::text, &keyedValue<StepKey::veh_name>, "Name of current packed vehicle."},
        {"veh_size_x", K::text, &keyedValue<StepKey::veh_size_x>, "Size of current packed vehicle along X."},
        {"veh_size_y", K::text, &keyedValue<StepKey::veh_size_y>, "Size of current packed vehicle along Y."},
        {"veh_size_z", K::text, &keyedValue<StepKey::veh_size_z>, "Size of current packed vehicle along Z."},
        {"v_quality", K::text, &keyedValue<StepKey::v_quality>,
         "Quality of packing current element of result by volume."},
        {"m_quality", K::text, &keyedValue<StepKey::m_quality>,
         "Quality of packing current element of result by mass."},
        {"f_descr", K::text, &keyedValue<StepKey::f_descr>,
         "Description of current packed vehicle of type Freight Car."},
        {"l_descr", K::text, &keyedValue<StepKey::l_descr>,
         "Description of current packed vehicle of type Lorry."},
        {"c_descr", K::text, &keyedValue<StepKey::c_descr>,
         "Description of current packed vehicle of type Container."},
        {"p_descr", K::text, &keyedValue<StepKey::p_descr>, "Description of current packed pallet."},
        {"rmeter", K::formatted, read([](R& r) -> VariableValue {
             // This entry does not pass through keyValue, so it makes the checks for a missing
             // element and a missing vehicle itself. The lambda spells out its return type because
             // an empty value and an integer give no common type to deduce.
             const ZEFA::Ptr<IVehicle> vehicle = r.element ? r.element->vehicle() : nullptr;
             // A missing vehicle yields an empty value and not 0, which keeps it apart from a
             // vehicle whose running length is 0.
             if (!vehicle)
                 return {};
             return static_cast<int32_t>(r.element->runningLength());
         }),
         "Running meter of packed items in vechicle."},
        {"r_quality", K::text, &keyedValue<StepKey::r_quality>,
         "Quality of packing current element of result by volume without roof of vehicle."},
        // Keys of the sentences and of the rows, answered but not listed.
        {"staff", K::text, &keyedValue<StepKey::staff>, nullptr},
        {"b_descr", K::text, &keyedValue<StepKey::b_descr>, nullptr},
        {"pl_descr", K::text, &keyedValue<StepKey::pl_descr>, nullptr},
        {"rs_descr", K::text, &keyedValue<StepKey::rs_descr>, nullptr},
        {"rb_descr", K::text, &keyedValue<StepKey::rb_descr>, nullptr},
        {"rf_descr", K::text, &keyedValue<StepKey::rf_descr>, nullptr},
        {"rc_descr", K::text, &keyedValue<StepKey::rc_descr>, nullptr},
        {"row_amount", K::text, &keyedValue<StepKey::row_amount>, nullptr},
        {"row_height", K::text, &keyedValue<StepKey::row_height>, nullptr},
        {"row_quanity", K::text, &keyedValue<StepKey::row_quanity>, nullptr},
        {"row_width", K::text, &keyedValue<StepKey::row_width>, nullptr},
        {"row_length", K::text, &keyedValue<StepKey::row_length>, nullptr},
        {"row_rmeter", K::text, &keyedValue<StepKey::row_rmeter>, nullptr},
        {"row_roof_amount", K::text, &keyedValue<StepKey::row_roof_amount>, nullptr},
        {"lower_row", K::text, &keyedValue<StepKey::lower_row>, nullptr},
        {"upper_row", K::text, &keyedValue<StepKey::upper_row>, nullptr},
    };
    // Built once, on the first call; the array is static as well and so lives as long as the
    // table. No readiness test is passed here, so the readers must cope with an unset element:
    // keyValue then returns an empty value, and step and elementIndex can be read without one.
    static const VariableTable table{variables};
    return table;
}

} // namespace ZEFA::KBX
