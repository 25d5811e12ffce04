#pragma once
// Interface of a task: the vehicles, pallet types, item types and items that one calculation is asked
// to load, with its name, times and status. The task class implements it; the reports read a task
// through it.

#include "framework/genetic/IGenTest.h"
#include "framework/object/Ptr.h"
#include "framework/util/DateTime.h"

#include <cstdint>
#include <string>

namespace ZEFA::KBX {

class ItemList;
class ItemTypeList;
class VehicleList;

class ITask : public virtual ZEFA::GEN::IGenTest {
public:
    virtual std::string name() const = 0;
    // A short summary of the task's size; also its label as a genetic test.
    std::string label() const override = 0;
    virtual std::string description() const = 0;
    // The task's own lists, not copies; empty when the task holds none. A setter keeps what it is given.
    virtual ZEFA::Ptr<VehicleList> vehicles() const = 0;
    virtual void setVehicles(const ZEFA::Ptr<VehicleList>& list) = 0;
    virtual ZEFA::Ptr<VehicleList> pallets() const = 0;
    virtual void setPallets(const ZEFA::Ptr<VehicleList>& list) = 0;
    virtual ZEFA::Ptr<ItemTypeList> itemTypes() const = 0;
    virtual void setItemTypes(const ZEFA::Ptr<ItemTypeList>& list) = 0;
    virtual ZEFA::Ptr<ItemList> items() const = 0;
    virtual void setItems(const ZEFA::Ptr<ItemList>& list) = 0;
    // Empties every list held, keeping the list objects.
    virtual void clearLists() = 0;
    virtual ZEFA::DateTime createTime() const = 0;
    virtual ZEFA::DateTime confirmTime() const = 0;
    virtual uint16_t priority() const = 0;
    virtual uint16_t status() const = 0;
    virtual void setStatus(uint16_t status) = 0;
    virtual std::string auxText1() const = 0;
    virtual void setAuxText1(const std::string& text) = 0;
    // Stamps the confirmation time with the current time.
    virtual void confirm() = 0;
    virtual void setName(const std::string& name) = 0;
    virtual void setCreateTime(const ZEFA::DateTime& time) = 0;
    // Adds the other task's types, items (copied), pallets (copied) and vehicles (shared).
    virtual void addTask(const ZEFA::Ptr<ITask>& other) = 0;
    virtual int32_t auxNumber1() const = 0;
    virtual int32_t auxNumber2() const = 0;
    virtual std::string auxText2() const = 0;
    virtual int16_t auxShort() const = 0;
    // Eight hexadecimal digits drawn when the task was made.
    virtual std::string randomKey() const = 0;
    // Makes the items share the task's item types, and undoes it.
    virtual void bindItemTypes() = 0;
    virtual void unbindItemTypes() = 0;
    // Removes the items, vehicles and pallets of quantity zero.
    virtual void removeEmpty() = 0;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override = 0;
};

} // namespace ZEFA::KBX
