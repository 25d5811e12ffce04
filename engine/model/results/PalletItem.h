#pragma once
// A loaded pallet travelling as an item of the vehicle stage ("PalletItem"). The pallet stage gives
// it its body; the item model only recognises it by its dynamic type.

#include "engine/model/items/IItem.h"
#include "framework/storage/IStorage.h"

namespace ZEFA::KBX {

class PalletItem : public virtual IItem3d, public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "PalletItem"; }
};

} // namespace ZEFA::KBX
