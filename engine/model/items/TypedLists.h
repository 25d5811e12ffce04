#pragma once
// Conversion of a task's items between the plain form (each item its own type) and the typed form
// (item elements over the shared types of an item-type list).

#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"

namespace ZEFA::KBX {

// A new list of elements over the types of `types` (created when empty, appended to when a type is
// missing); the source's elements themselves are taken over.
ZEFA::Ptr<ItemList> typifyItemList(const ItemList& source, ZEFA::Ptr<ItemTypeList>& types);
// A new list of plain items copied from the source's answers.
ZEFA::Ptr<ItemList> makeItemList(const ItemList& source);

} // namespace ZEFA::KBX
