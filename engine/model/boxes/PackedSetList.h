#pragma once
// The stored list of packed sets ("PackedSetList", also read under the older name "PlaneList").
// An empty handle and a set without positions both count as empty.

#include "engine/model/boxes/IPackedSet.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/storage/StorageBindings.h"

#include <list>

namespace ZEFA::KBX {

class PackedSetList : public std::list<ZEFA::Ptr<IPackedSet>>,
                      public virtual ZEFA::tStdPtrList<IPackedSet>,
                      public virtual ZEFA::IStorage {
public:
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<IPackedSet>)

    std::string typeId() const override { return "PackedSetList"; }

    static bool isEmptySet(const ZEFA::Ptr<IPackedSet>& set) { return !set || set->size() == 0; }
    uint32_t removeEmpty() override;
    // Removes every empty set; returns the first set that stays at or after the given position.
    ZEFA::tIter<ZEFA::Ptr<IPackedSet>> removeEmptyFrom(ZEFA::tIter<ZEFA::Ptr<IPackedSet>> position) override;
    // Packed sets carry no quality here: scoring and sorting in place leave the list as it is.
    void qualify(const ZEFA::tIQualificator<double>&) override {}
    void sortInPlace(bool) override {}
    // Copies the sets through the clone map, so a set held twice is copied once.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(PackedSetList, ZEFA::IStorage)
    ZEFA_LIST(Container, pset_list, *self)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
