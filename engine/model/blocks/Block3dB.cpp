#include "engine/model/blocks/Block3dB.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

Block3dB::Block3dB(const ZEFA::Ptr<IItem3d>& item, uint32_t height, uint32_t size, uint32_t row0,
                   uint32_t row1, uint32_t shift)
    : Block3dButt(item, height, size, row0, row1, shift) {
    refresh();
}

ZEFA::Root* Block3dB::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<Block3dB*>(target);
    if (!copy)
        copy = new Block3dB;
    copyInto(*copy, map);
    ZEFA::copyBaseState(*this, *copy);
    copy->refresh();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Block3dB)

} // namespace ZEFA::KBX
