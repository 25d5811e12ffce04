#pragma once
// One test case of the packer's genetic tuning ("KubrixTest"): a vehicle and the item list to pack into
// it, both shared with the tester that packs them and puts their quantities back.

#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/items/ItemList.h"
#include "framework/genetic/IGenTest.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class KubrixTest : public virtual ZEFA::GEN::IGenTest, public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "KubrixTest"; }
    ZEFA::Root* self() override { return this; }

    // Empty clears the field; an object of another class is refused and the field kept.
    ZEFA::Ptr<ZEFA::Root> getVeh() const;
    bool setVeh(const ZEFA::Ptr<ZEFA::Root>& value);
    ZEFA::Ptr<ZEFA::Root> getIlist() const;
    bool setIlist(const ZEFA::Ptr<ZEFA::Root>& value);

    // Declared in this order, so the item list is released before the vehicle.
    ZEFA::Ptr<IVehicle> veh;
    ZEFA::Ptr<ItemList> ilist;

    ZEFA_STORAGE(KubrixTest, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, veh, getVeh, setVeh)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, ilist, getIlist, setIlist)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
