#include "engine/algorithms/packer/KubrixAdv.h"

#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

ZEFA::Ptr<ZEFA::Root> KubrixAdv::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                      const ZEFA::Ptr<IListVehicle>& vehicles,
                                      const ZEFA::Ptr<ZEFA::Root>& prepared) {
    ZEFA::Ptr<ZEFA::Root> kept = KubrixImpl7::pack(result, items, vehicles, prepared);
    if (result)
        result->initStorage();
    return kept;
}

ZEFA_STORAGE_DEFINE(KubrixAdv)
ZEFA_CLONE_DEFINE(KubrixAdv)

} // namespace ZEFA::KBX
