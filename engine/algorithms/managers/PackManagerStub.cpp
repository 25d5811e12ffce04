/*
 * Supplies the storage and clone definitions that the stub manager's header only declares.
 */
#include "engine/algorithms/managers/PackManagerStub.h"

#include "engine/model/boxes/CloneList.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(PackManagerStub)
ZEFA_CLONE_DEFINE(PackManagerStub)

} // namespace ZEFA::KBX
