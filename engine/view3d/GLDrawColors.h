#pragma once
// The colours of the 3D drawing, 0xAARRGGBB each, set by name through settings text in the form
// "#AARRGGBB"; and applyColor, which makes such a colour the current OpenGL colour.

#include "framework/settings/ISettings.h"

#include <cstdint>

namespace ZEFA::KBX {

class GLDrawColors : public virtual ZEFA::ISettings {
public:
    std::string typeId() const override { return "GLDrawColors"; }
    // "%c%08X": the first character dropped, then at most eight hexadecimal digits; 0 when none.
    uint32_t textToULong(const std::string& text) override;
    // "#%08X".
    std::string ulongToText(const uint32_t& value) override;
    // Copies the eleven colours into a target of this class, else into a new object.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    uint32_t veh_bottom = 0xFFC8C8C8;
    uint32_t veh_border = 0xFFD8D8D8;
    uint32_t veh_line = 0xFFB45A5A;
    uint32_t veh_axle = 0xFF665544;
    uint32_t itm_line = 0xFFA0A0A0;
    uint32_t blk_line = 0xFF000000;
    uint32_t crd_x = 0x00FF0000;
    uint32_t crd_y = 0x000000FF;
    uint32_t crd_z = 0x0000FF00;
    uint32_t cursor = 0;
    uint32_t darrow = 0;

    ZEFA_STORAGE(GLDrawColors, ZEFA::ISettings)
    ZEFA_ATTR(uint32_t, veh_bottom, veh_bottom)
    ZEFA_ATTR(uint32_t, veh_border, veh_border)
    ZEFA_ATTR(uint32_t, veh_line, veh_line)
    ZEFA_ATTR(uint32_t, veh_axle, veh_axle)
    ZEFA_ATTR(uint32_t, itm_line, itm_line)
    ZEFA_ATTR(uint32_t, blk_line, blk_line)
    ZEFA_ATTR(uint32_t, crd_x, crd_x)
    ZEFA_ATTR(uint32_t, crd_y, crd_y)
    ZEFA_ATTR(uint32_t, crd_z, crd_z)
    ZEFA_ATTR(uint32_t, cursor, cursor)
    ZEFA_ATTR(uint32_t, darrow, darrow)
    ZEFA_STORAGE_END
};

// glColor4d of the colour with red, green and blue scaled by the factor; alpha unscaled.
void applyColor(const uint32_t& colour, double factor);

} // namespace ZEFA::KBX
