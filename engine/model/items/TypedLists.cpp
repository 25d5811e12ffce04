/*
 * Builds new item lists in typed, plain or stored form, keeping the source order and dropping null
 * entries. The typed form gathers its types in the caller's list and reuses elements that already
 * have a usable type; the other two forms make a new item for each entry.
 */
#include "engine/model/items/TypedLists.h"

#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/TypedItem.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

ZEFA::Ptr<ItemList> typifyItemList(const ItemList& source, ZEFA::Ptr<ItemTypeList>& types) {
    ZEFA::Ptr<ItemList> result(new ItemList);
    // The pointer is taken by reference, so a list made here reaches the caller.
    if (!types)
        types = ZEFA::Ptr<ItemTypeList>(new ItemTypeList);
    for (const ZEFA::Ptr<IItem>& item : source) {
        if (!item)
            continue;
        if (auto* element = ZEFA::fastCast<Item3dElem>(item.get())) {
            // An element keeps its type; one without a usable type is made a new element below.
            ZEFA::Ptr<ItemType> own = ZEFA::ptr_cast<ItemType>(element->type());
            if (own) {
                // Called only for its effect on the type list. The element itself goes into the
                // result by pointer, so a later change to it shows in both lists.
                findOrAddItemType(*types, item);
                result->push_back(item);
                continue;
            }
        }
        ZEFA::Ptr<ItemType> type = findOrAddItemType(*types, item);
        // No mass is passed, so the own mass stays 0.0 and mass() asks the type.
        ZEFA::Ptr<Item3dElem> converted(new Item3dElem(type, item->name(), item->quantity(), item->color()));
        result->push_back(converted);
    }
    return result;
}

ZEFA::Ptr<ItemList> makeItemList(const ItemList& source) {
    ZEFA::Ptr<ItemList> result(new ItemList);
    for (const ZEFA::Ptr<IItem>& item : source)
        if (item)
            result->push_back(ZEFA::Ptr<IItem>(new Item3dImpl(*item)));
    return result;
}

namespace {

ZEFA::Ptr<IItem> storedPlainItem(const IItem& item) {
    if (const auto* plain = ZEFA::fastCast<const Item3dImpl>(&item))
        return ZEFA::Ptr<IItem>(ZEFA::cloneAs<Item3dImpl>(plain));
    // An element or a universal item: its type as stored, with the item's own answers.
    const auto* typed = ZEFA::fastCast<const TypedItem>(&item);
    const auto* type = typed ? ZEFA::fastCast<const ItemType>(typed->type().get()) : nullptr;
    if (!type)
        return ZEFA::Ptr<IItem>(new Item3dImpl(item));
    ZEFA::Ptr<Item3dImpl> copy(new Item3dImpl);
    ZEFA::copyStoredFields(*type, static_cast<ItemType&>(*copy), nullptr,
                           std::make_integer_sequence<int, ItemType::zefaFieldCount_>{});
    // Set after the type's fields so that the item's answers win: an own mass of 2.5 over a type's
    // 4.0 is kept as 2.5, while an element without its own mass gets 4.0 written out.
    copy->name_value = item.name();
    copy->mass_value = item.mass();
    copy->quantity_value = item.quantity();
    copy->color_value = item.color();
    return ZEFA::Ptr<IItem>(copy);
}

} // namespace

ZEFA::Ptr<ItemList> storedItemList(const ItemList& source) {
    ZEFA::Ptr<ItemList> result(new ItemList);
    for (const ZEFA::Ptr<IItem>& item : source)
        if (item)
            result->push_back(storedPlainItem(*item));
    return result;
}

} // namespace ZEFA::KBX
