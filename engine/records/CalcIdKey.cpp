/*
 * Names the short record's columns by hand, because "id" is not a stored attribute and the default
 * list built from the attributes would leave it out.
 */
#include "engine/records/CalcIdKey.h"

#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

std::list<ZEFA::ISQL::ColInfo> CalcIdKey::columns() const {
    return {{"id", ZEFA::dtULong},      {"key", ZEFA::dtString},  {"name", ZEFA::dtString},
            {"date", ZEFA::dtDateTime}, {"status", ZEFA::dtLong}, {"volume", ZEFA::dtReal},
            {"mass", ZEFA::dtReal}};
}

ZEFA_STORAGE_DEFINE(CalcIdKey)
ZEFA_CLONE_DEFINE(CalcIdKey)

} // namespace ZEFA::KBX
