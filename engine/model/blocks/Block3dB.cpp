/*
 * Builds the butt block that is stored, refreshing its cache only after the base has taken the
 * item and the five numbers.
 */
#include "engine/model/blocks/Block3dB.h"

#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

Block3dB::Block3dB(const ZEFA::Ptr<IItem3d>& item, uint32_t height, uint32_t size, uint32_t row0,
                   uint32_t row1, uint32_t shift)
    : Block3dButt(item, height, size, row0, row1, shift) {
    refresh();
}

ZEFA_STORAGE_DEFINE(Block3dB)
ZEFA_CLONE_DEFINE(Block3dB)

} // namespace ZEFA::KBX
