#pragma once
// Interface of a task: the vehicles, pallet types and items that one calculation is asked to load.
// The task class implements it; the reports read a task through it.

#include "framework/genetic/IGenTest.h"
#include "framework/object/Ptr.h"

namespace ZEFA::KBX {

class ItemList;
class VehicleList;

class ITask : public virtual ZEFA::GEN::IGenTest {
public:
    // The task's own lists, not copies; empty when the task holds none.
    virtual ZEFA::Ptr<VehicleList> vehicles() const = 0;
    virtual ZEFA::Ptr<VehicleList> pallets() const = 0;
    virtual ZEFA::Ptr<ItemList> items() const = 0;
};

} // namespace ZEFA::KBX
