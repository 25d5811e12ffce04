/*
 * Copies the list of shared item types and finds the type that belongs to an item. Sharing rests
 * on object identity: the lookup hands out the list's own handles, and the copy keeps repeated
 * elements pointing to one object.
 */
#include "engine/model/items/ItemTypeList.h"

#include "engine/model/items/TypedItem.h"
#include "framework/logging/BaseState.h"

#include <algorithm>

namespace ZEFA::KBX {

// Hand-written: appends the copies to the target's list.
ZEFA::Root* ItemTypeList::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ItemTypeList* copy = ZEFA::fastCast<ItemTypeList>(target);
    if (!copy)
        copy = new ItemTypeList;
    // Stands in when the caller passes no map, so that repeated elements still end up as one copy.
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    for (const ZEFA::Ptr<ItemType>& element : container())
        copy->container().push_back(element ? ZEFA::cloneAs<ItemType>(element.get(), used) : nullptr);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(used, this, copy);
    return copy;
}

ZEFA::Ptr<ItemType> findOrAddItemType(ItemTypeList& list, const ZEFA::Ptr<IItem>& item) {
    if (!item)
        return nullptr;
    ItemTypeList::Container& types = list.container();
    // An element keeps its own type; an element without a usable type is matched like any item.
    if (auto* element = ZEFA::fastCast<Item3dElem>(item.get())) {
        // Null when the element's type is missing or is not an ItemType; the search below then
        // handles the element.
        ZEFA::Ptr<ItemType> own = ZEFA::ptr_cast<ItemType>(element->type());
        if (own) {
            // Compared by handle, so an equal type held as another object does not stop the
            // append.
            if (std::find(types.begin(), types.end(), own) == types.end())
                types.push_back(own);
            return own;
        }
    }
    const ZEFA::Ptr<IItemType> asType(item);
    for (const ZEFA::Ptr<ItemType>& type : types)
        if (type && type->isSameType(asType))
            return type;
    ZEFA::Ptr<ItemType> added(new ItemType(static_cast<const IItemType&>(*item)));
    // Appending leaves the order of the existing types unchanged, and the first match keeps
    // winning in later searches.
    types.push_back(added);
    return added;
}

ZEFA_STORAGE_DEFINE(ItemTypeList)

} // namespace ZEFA::KBX
