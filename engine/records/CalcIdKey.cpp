#include "engine/records/CalcIdKey.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

std::list<ZEFA::ISQL::ColInfo> CalcIdKey::columns() const {
    return {{"id", ZEFA::dtULong},      {"key", ZEFA::dtString},  {"name", ZEFA::dtString},
            {"date", ZEFA::dtDateTime}, {"status", ZEFA::dtLong}, {"volume", ZEFA::dtReal},
            {"mass", ZEFA::dtReal}};
}

ZEFA::Root* CalcIdKey::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<CalcIdKey*>(target);
    if (!copy)
        copy = new CalcIdKey;
    ZEFA::copyBaseState(*this, *copy);
    // The order part copies the id through id/setId, which are the row id's here.
    return OrderInfo::clone(map, copy);
}

ZEFA_STORAGE_DEFINE(CalcIdKey)

} // namespace ZEFA::KBX
