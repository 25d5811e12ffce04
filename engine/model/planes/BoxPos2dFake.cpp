/*
 * Rewrites one probe rectangle in place, so asking about another placement needs no new item.
 */
#include "engine/model/planes/BoxPos2dFake.h"

namespace ZEFA::KBX {

BoxPos2dFake::BoxPos2dFake() : probe(new Item2dImpl) {}

void BoxPos2dFake::setRect(const Point2l& lo, uint32_t sideX, uint32_t sideY) {
    probe->size_value[0] = sideX;
    probe->size_value[1] = sideY;
    position = lo;
}

} // namespace ZEFA::KBX
