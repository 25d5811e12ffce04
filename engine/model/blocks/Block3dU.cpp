#include "engine/model/blocks/Block3dU.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

Block3dU::Block3dU(const ZEFA::Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2)
    : Block3dUni(item, a0, a1, a2) {
    refresh();
}

ZEFA::Root* Block3dU::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<Block3dU*>(target);
    if (!copy)
        copy = new Block3dU;
    copyInto(*copy, map);
    ZEFA::copyBaseState(*this, *copy);
    copy->refresh();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Block3dU)

} // namespace ZEFA::KBX
