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
// A new list of plain items holding what the source's items store, as a task file holds them (a kind's
// answers hide some: a bulk item's width and height, a tare's order): a plain item's copy, an element's
// or universal item's type with the item's own name, mass, pieces and colour. The form an items file and
// an items .txt are written in.
ZEFA::Ptr<ItemList> storedItemList(const ItemList& source);

} // namespace ZEFA::KBX
