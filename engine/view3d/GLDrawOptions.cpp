/*
 * Supplies the storage and clone definitions that GLDrawOptions declares in its header.
 */
#include "engine/view3d/GLDrawOptions.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(GLDrawOptions)
ZEFA_CLONE_DEFINE(GLDrawOptions)

} // namespace ZEFA::KBX
