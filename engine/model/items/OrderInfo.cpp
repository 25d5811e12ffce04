#include "engine/model/items/OrderInfo.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

// Hand-written: a target keeps its own logger links; the id goes through id and setId.
ZEFA::Root* OrderInfo::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    OrderInfo* copy = ZEFA::fastCast<OrderInfo>(target);
    // A target keeps its own logger attachment; only a new order takes this one's.
    if (!copy) {
        copy = new OrderInfo;
        ZEFA::copyBaseState(*this, *copy);
    }
    copy->setId(id());
    copy->key = key;
    copy->name = name;
    copy->date = date;
    copy->status = status;
    copy->volume = volume;
    copy->mass = mass;
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(OrderInfo)

} // namespace ZEFA::KBX
