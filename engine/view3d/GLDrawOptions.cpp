#include "engine/view3d/GLDrawOptions.h"

namespace ZEFA::KBX {

ZEFA::Root* GLDrawOptions::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<GLDrawOptions*>(target);
    if (!copy)
        copy = new GLDrawOptions;
    copy->shadow_range = shadow_range;
    copy->veh_border = veh_border;
    copy->dline_arrow_size = dline_arrow_size;
    copy->axle_size = axle_size;
    copy->wheel_size = wheel_size;
    copy->wheel_width = wheel_width;
    copy->border_type = border_type;
    copy->show_box_title = show_box_title;
    copy->show_box_arrow = show_box_arrow;
    copy->cursor_type = cursor_type;
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(GLDrawOptions)

} // namespace ZEFA::KBX
