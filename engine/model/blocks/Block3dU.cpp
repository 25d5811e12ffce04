/*
 * Hands the item and amounts to the uniform base first, so that refresh() in the constructor body
 * runs on finished values.
 */
#include "engine/model/blocks/Block3dU.h"

#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

Block3dU::Block3dU(const ZEFA::Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2)
    : Block3dUni(item, a0, a1, a2) {
    refresh();
}

ZEFA_STORAGE_DEFINE(Block3dU)
ZEFA_CLONE_DEFINE(Block3dU)

} // namespace ZEFA::KBX
