// The step report's catalogue of variables, as the template editor lists them.
#include "engine/reports/ReportResStep.h"

namespace ZEFA::KBX {

namespace {

struct StepVariable {
    const char* name;
    const char* help;
};

const StepVariable stepVariables[31] = {
    {"step", "Step of packing od current vehicle."},
    {"i_descr", "Description of position of simple item."},
    {"u_descr", "Description of position of block of unified items."},
    {"m_descr", "Description of position of block of non-unified items."},
    {"name", "Name of placed item or block of items."},
    {"color", "Color of placed item or block of items."},
    {"size_x", "Size of placed item or block of items along X."},
    {"size_y", "Size of placed item or block of items along Y."},
    {"size_z", "Size of placed item or block of items along Z."},
    {"min_x", "Minimal position of placed item or block of items along X."},
    {"min_y", "Minimal position of placed item or block of items along Y."},
    {"min_z", "Minimal position of placed item or block of items along Z."},
    {"max_x", "Maximal position of placed item or block of items along X."},
    {"max_y", "Maximal position of placed item or block of items along Y."},
    {"max_z", "Maximal position of placed item or block of items along Z."},
    {"num_x", "Number of items along direction X in block of unified items."},
    {"num_y", "Number of items along direction Y in block of unified items."},
    {"num_z", "Number of items along direction Z in block of unified items."},
    {"pack_element", "Index of packed vehicle in current result."},
    {"veh_name", "Name of current packed vehicle."},
    {"veh_size_x", "Size of current packed vehicle along X."},
    {"veh_size_y", "Size of current packed vehicle along Y."},
    {"veh_size_z", "Size of current packed vehicle along Z."},
    {"v_quality", "Quality of packing current element of result by volume."},
    {"m_quality", "Quality of packing current element of result by mass."},
    {"f_descr", "Description of current packed vehicle of type Freight Car."},
    {"l_descr", "Description of current packed vehicle of type Lorry."},
    {"c_descr", "Description of current packed vehicle of type Container."},
    {"p_descr", "Description of current packed pallet."},
    {"rmeter", "Running meter of packed items in vechicle."},
    {"r_quality", "Quality of packing current element of result by volume without roof of vehicle."},
};

} // namespace

std::string ReportResStep::variableName(uint32_t index) const {
    return index < 31 ? stepVariables[index].name : std::string();
}

std::string ReportResStep::variableHelp(uint32_t index) const {
    return index < 31 ? stepVariables[index].help : std::string();
}

} // namespace ZEFA::KBX
