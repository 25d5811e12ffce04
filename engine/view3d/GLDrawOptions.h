#pragma once
// The numeric options of the 3D drawing: shading, wall height and style, arrow, axle and wheel sizes,
// the cursor mark and the box titles and direction lines. Set by name through settings text.

#include "framework/settings/ISettings.h"

#include <cstdint>

namespace ZEFA::KBX {

class GLDrawOptions : public virtual ZEFA::ISettings {
public:
    std::string typeId() const override { return "GLDrawOptions"; }
    // Copies the ten values into a target of this class, else into a new object.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    double shadow_range = 0.8;
    double veh_border = 0.2;
    double dline_arrow_size = 0.1;
    uint32_t axle_size = 50;
    uint32_t wheel_size = 400;
    uint32_t wheel_width = 200;
    uint32_t border_type = 2;
    uint8_t show_box_title = 0;
    uint8_t show_box_arrow = 1;
    uint32_t cursor_type = 1;

    ZEFA_STORAGE(GLDrawOptions, ZEFA::ISettings)
    ZEFA_ATTR(double, shadow_range, shadow_range)
    ZEFA_ATTR(double, veh_border, veh_border)
    ZEFA_ATTR(double, dline_arrow_size, dline_arrow_size)
    ZEFA_ATTR(uint32_t, axle_size, axle_size)
    ZEFA_ATTR(uint32_t, wheel_size, wheel_size)
    ZEFA_ATTR(uint32_t, wheel_width, wheel_width)
    ZEFA_ATTR(uint32_t, border_type, border_type)
    ZEFA_ATTR(uint32_t, cursor_type, cursor_type)
    ZEFA_ATTR(uint8_t, show_box_title, show_box_title)
    ZEFA_ATTR(uint8_t, show_box_arrow, show_box_arrow)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
