#pragma once
// The keys of the step report's whole-name variables, by which its groups answer them.

#include <cstdint>

namespace ZEFA::KBX {

enum class StepKey : uint8_t {
    none,
    // Vehicle group.
    c_descr,
    f_descr,
    l_descr,
    p_descr,
    veh_name,
    veh_size_x,
    veh_size_y,
    veh_size_z,
    v_quality,
    r_quality,
    m_quality,
    // Identity group.
    name,
    staff,
    i_descr,
    u_descr,
    m_descr,
    b_descr,
    color,
    // Geometry group.
    size_x,
    size_y,
    size_z,
    min_x,
    min_y,
    min_z,
    max_x,
    max_y,
    max_z,
    num_x,
    num_y,
    num_z,
    pl_descr,
    // Rows group.
    rs_descr,
    rb_descr,
    rf_descr,
    row_amount,
    row_height,
    row_quanity,
    row_width,
    row_length,
    row_rmeter,
    row_roof_amount,
    lower_row,
    upper_row,
    rc_descr,
};

} // namespace ZEFA::KBX
