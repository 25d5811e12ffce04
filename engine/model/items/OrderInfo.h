#pragma once
// One order as the data files name it: key, name, date, status, volume and mass. It only carries
// the values; a derived record with a database identifier overrides id and setId.

#include "framework/storage/StorageBindings.h"

#include <list>
#include <string>

namespace ZEFA::KBX {

class OrderInfo : public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "OrderInfo"; }
    // A plain order has no identifier: 0, and setting it does nothing.
    virtual int32_t id() const { return 0; }
    virtual void setId(const int32_t& id) {}
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    std::string key;
    std::string name;
    // Seconds since 1970-01-01 UTC; 0 no date.
    ZEFA::DateTime date;
    int32_t status = 0;
    double volume = 0.0;
    double mass = 0.0;

    ZEFA_STORAGE(OrderInfo, ZEFA::IStorage)
    ZEFA_ATTR(std::string, key, key)
    ZEFA_ATTR(std::string, name, name)
    ZEFA_ATTR(ZEFA::DateTime, date, date)
    ZEFA_ATTR(int32_t, status, status)
    ZEFA_ATTR(double, volume, volume)
    ZEFA_ATTR(double, mass, mass)
    ZEFA_STORAGE_END
};

// Orders in insertion order; stores nothing and is not copied by clone.
class OrderList : public std::list<ZEFA::Ptr<OrderInfo>>, public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "ZEFA::KBX::OrderList"; }
};

} // namespace ZEFA::KBX
