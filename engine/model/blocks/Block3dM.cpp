#include "engine/model/blocks/Block3dM.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

Block3dM::Block3dM(const ZEFA::Ptr<IItem3d>& part1, uint16_t crank1, const ZEFA::Ptr<IItem3d>& part2,
                   uint16_t crank2)
    : Block3dMulti(part1, crank1, part2, crank2) {
    refresh();
}

// Hand-written: takes the quality alone, no logger links.
ZEFA::Root* Block3dM::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    auto* copy = ZEFA::fastCast<Block3dM>(target);
    if (!copy)
        copy = new Block3dM;
    copyInto(*copy, map ? map : &local);
    // The copy's logger attachments stay its own (none when new); it takes the quality alone.
    ZEFA::copyBaseState<ZEFA::tIQualified<double>>(*this, *copy);
    copy->refresh();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Block3dM)

} // namespace ZEFA::KBX
