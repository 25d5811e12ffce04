#include "engine/algorithms/managers/PackManagerStub.h"

#include "engine/model/boxes/CloneList.h"
#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

ZEFA::Root* PackManagerStub::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<PackManagerStub*>(target);
    if (!copy)
        copy = new PackManagerStub;
    if (copy == this)
        return copy;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    ZEFA::recordClone(used, this, copy);
    cloneList(container(), copy->container(), used);
    ZEFA::copyBaseState(*this, *copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(PackManagerStub)

} // namespace ZEFA::KBX
