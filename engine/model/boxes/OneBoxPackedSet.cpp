/*
 * Replaces the box of a single-box set through a generic reference and makes deep copies of such a
 * set.
 */
#include "engine/model/boxes/OneBoxPackedSet.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

bool OneBoxPackedSet::setElementRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        position = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IBoxPos3d>(ref.get());
    if (!typed)
        return false;
    position = typed;
    return true;
}

// Hand-written: the position is copied afresh, never taken from the map.
ZEFA::Root* OneBoxPackedSet::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    // Without a caller's map a local one serves this call, so the box's clone and recordClone both
    // get a map.
    ZEFA::CloneMap* used = map ? map : &local;
    // The target is filled only when it is a set of this class; otherwise a new object is made and
    // the target stays untouched.
    auto* copy = ZEFA::fastCast<OneBoxPackedSet>(target);
    if (!copy)
        copy = new OneBoxPackedSet;
    if (position) {
        const ZEFA::Ptr<ZEFA::Root> made(position->clone(used, nullptr));
        copy->position = ZEFA::ptr_cast<IBoxPos3d>(made);
    } else {
        copy->position = nullptr;
    }
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(used, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(OneBoxPackedSet)

} // namespace ZEFA::KBX
