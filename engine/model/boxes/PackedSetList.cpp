#include "engine/model/boxes/PackedSetList.h"

#include "engine/model/boxes/CloneList.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

uint32_t PackedSetList::removeEmpty() {
    return static_cast<uint32_t>(container().remove_if(&PackedSetList::isEmptySet));
}

ZEFA::tIter<ZEFA::Ptr<IPackedSet>>
PackedSetList::removeEmptyFrom(ZEFA::tIter<ZEFA::Ptr<IPackedSet>> position) {
    // Only a position in this very list is moved on; any other is handed back as it is.
    const auto* it = ZEFA::fastCast<const RootIteratorImpl>(position.iterator());
    if (it && it->list() == this) {
        const auto stop = end();
        while (position != stop && isEmptySet(*position))
            ++position;
    }
    removeEmpty();
    return position;
}

ZEFA_STORAGE_DEFINE(PackedSetList)
ZEFA_CLONE_DEFINE(PackedSetList)

} // namespace ZEFA::KBX
