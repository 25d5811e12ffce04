#include "engine/model/results/PalletItem.h"

#include "engine/model/items/ItemList.h"

#include <algorithm>

namespace ZEFA::KBX {

// The item list's pallet checks stand here, beside the type they look for.
bool ItemList::hasPalletItems() const {
    return std::any_of(begin(), end(), [](const ZEFA::Ptr<IItem>& item) {
        return dynamic_cast<PalletItem*>(item.get()) != nullptr;
    });
}

bool ItemList::allPalletItems() const {
    bool any = false;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        if (!dynamic_cast<PalletItem*>(item.get()))
            return false;
        any = true;
    }
    return any;
}

} // namespace ZEFA::KBX
