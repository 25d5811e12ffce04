#pragma once
// The persistent list of a task's shared item types ("ItemTypeList"); elements may be empty.

#include "engine/model/items/ItemType.h"
#include "framework/lists/tStdPtrList.h"

#include <list>

namespace ZEFA::KBX {

class IItem;

class ItemTypeList : public std::list<ZEFA::Ptr<ItemType>>,
                     public virtual ZEFA::tStdPtrList<ItemType>,
                     public virtual ZEFA::IStorage {
public:
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<ItemType>)

    std::string typeId() const override { return "ItemTypeList"; }
    // Appends copies of the elements to an ItemTypeList target (else to a new list); a type held
    // several times, or already copied through the map, is copied once.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(ItemTypeList, ZEFA::IStorage)
    ZEFA_LIST(Container, item_list, *self)
    ZEFA_STORAGE_END
};

// The list's type for the item: an element's own type (appended when missing), else the first type
// that is the same type as the item, else a new copy of the item's type answers appended at the end.
ZEFA::Ptr<ItemType> findOrAddItemType(ItemTypeList& list, const ZEFA::Ptr<IItem>& item);

} // namespace ZEFA::KBX
