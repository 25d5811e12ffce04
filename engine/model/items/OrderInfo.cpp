#include "engine/model/items/OrderInfo.h"

namespace ZEFA::KBX {

ZEFA::Root* OrderInfo::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    OrderInfo* copy = dynamic_cast<OrderInfo*>(target);
    if (!copy)
        copy = new OrderInfo(*this);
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
