/*
 * Measures a turned IBox along one world axis.
 */
#include "engine/model/geometry/Crank3d.h"

#include "engine/model/interfaces/IBox.h"

namespace ZEFA::KBX {

uint32_t Crank3d::sideAlong(const IBox& box, uint16_t c, uint16_t w) {
    // Code 8 with w 0 reads size(1).
    return box.size(itemAxis(c, w));
}

} // namespace ZEFA::KBX
