/*
 * Holds the task's data as plain members and offers them in two ways: typed accessors for the
 * engine, and a storage binding block for saving and loading. The typed setters take a list as it
 * is, whereas the stored references go through getter and setter pairs that check the object's
 * class. Both ways reach the same members, so a change made through one is seen at once through
 * the other.
 */
#pragma once
// The task ("TaskSimple"): the vehicles, pallets, item types and items one calculation is asked to load,
// with a name, a description, a priority, a status and the times it was made and confirmed.

#include "engine/model/interfaces/ITask.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class TaskSimple : public virtual ITask, public virtual ZEFA::IStorage {
public:
    TaskSimple();

    std::string typeId() const override { return "TaskSimple"; }
    ZEFA::Root* self() override { return this; }

    std::string name() const override { return m_name; }
    // "v/i/t=<vehicle entries>/<pieces>/<item entries>"; empty without an item or vehicle list.
    std::string label() const override;
    std::string description() const override { return m_descr; }
    ZEFA::Ptr<VehicleList> vehicles() const override { return vlist; }
    // Keeps a reference to the caller's list without copying it, so later changes to that list
    // show in the task. Null is accepted, as in the other three list setters.
    void setVehicles(const ZEFA::Ptr<VehicleList>& list) override { vlist = list; }
    ZEFA::Ptr<VehicleList> pallets() const override { return plist; }
    void setPallets(const ZEFA::Ptr<VehicleList>& list) override { plist = list; }
    ZEFA::Ptr<ItemTypeList> itemTypes() const override { return tlist; }
    void setItemTypes(const ZEFA::Ptr<ItemTypeList>& list) override { tlist = list; }
    ZEFA::Ptr<ItemList> items() const override { return ilist; }
    void setItems(const ZEFA::Ptr<ItemList>& list) override { ilist = list; }
    void clearLists() override;
    ZEFA::DateTime createTime() const override { return create_time; }
    ZEFA::DateTime confirmTime() const override { return confirm_time; }
    uint16_t priority() const override { return m_prio; }
    uint16_t status() const override { return m_status; }
    void setStatus(uint16_t status) override { m_status = status; }
    std::string auxText1() const override { return aux_text1; }
    void setAuxText1(const std::string& text) override { aux_text1 = text; }
    void confirm() override;
    void setName(const std::string& name) override { m_name = name; }
    void setCreateTime(const ZEFA::DateTime& time) override { create_time = time; }
    void addTask(const ZEFA::Ptr<ITask>& other) override;
    int32_t auxNumber1() const override { return aux_number1; }
    int32_t auxNumber2() const override { return aux_number2; }
    std::string auxText2() const override { return aux_text2; }
    int16_t auxShort() const override { return aux_short; }
    std::string randomKey() const override { return random_key; }
    void bindItemTypes() override;
    void unbindItemTypes() override;
    void removeEmpty() override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The stored list references: a setter refuses an object of another class.
    ZEFA::Ptr<ZEFA::Root> getVlist() const;
    // Answers false and keeps the present list when the object has the wrong class; null clears
    // the list and answers true. The other three stored references follow the same rule.
    bool setVlist(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> getPlist() const;
    bool setPlist(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> getTlist() const;
    bool setTlist(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> getIlist() const;
    bool setIlist(const ZEFA::Ptr<ZEFA::Root>& ref);

    std::string m_name;
    std::string m_descr;
    ZEFA::Ptr<VehicleList> vlist;
    // Pallets use the same list class as vehicles, so only the member tells the two apart.
    ZEFA::Ptr<VehicleList> plist;
    ZEFA::Ptr<ItemTypeList> tlist;
    ZEFA::Ptr<ItemList> ilist;
    ZEFA::DateTime create_time;
    ZEFA::DateTime confirm_time;
    // This class has no setter for the priority; it is reached through the storage binding, a
    // clone or the member itself.
    uint16_t m_prio = 0;
    uint16_t m_status = 1;
    // Kept, copied and handed out only; never stored.
    std::string aux_text1;
    int32_t aux_number1 = 0;
    int32_t aux_number2 = 0;
    std::string aux_text2;
    int16_t aux_short = 0;
    // Drawn by the constructor as eight hex digits. A clone takes over its source's key.
    std::string random_key;

    // The members named here are the stored ones. Plain values are bound directly, the lists
    // through their checking accessors. A new member that is to be saved needs a line here and
    // another in `clone`, which copies member by member.
    ZEFA_STORAGE(TaskSimple, ZEFA::IStorage)
    ZEFA_ATTR(std::string, m_name, m_name)
    ZEFA_ATTR(std::string, m_descr, m_descr)
    ZEFA_ATTR(uint16_t, m_prio, m_prio)
    ZEFA_ATTR(uint16_t, m_status, m_status)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, vlist, getVlist, setVlist)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, plist, getPlist, setPlist)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, tlist, getTlist, setTlist)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, ilist, getIlist, setIlist)
    ZEFA_ATTR(ZEFA::DateTime, create_time, create_time)
    ZEFA_ATTR(ZEFA::DateTime, confirm_time, confirm_time)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
