#pragma once
// Task-container test types: an algorithm whose switches and values are set by hand ("FakeKubrix"), which
// can fail after its fields were read, and a task that fails when read or written ("ThrowingTask").

#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/TaskSimple.h"
#include "framework/logging/BaseState.h"
#include "framework/object/RootFactory.h"
#include "framework/storage/StorageBindings.h"

#include <map>
#include <stdexcept>

namespace testsupport {

class FakeKubrix : public ZEFA::KBX::IKubrix, public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "FakeKubrix"; }
    ZEFA::Root* self() override { return this; }
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<ZEFA::KBX::PackResult>&, const ZEFA::Ptr<ZEFA::KBX::ItemList>&,
                               const ZEFA::Ptr<ZEFA::KBX::IListVehicle>&,
                               const ZEFA::Ptr<ZEFA::Root>&) override {
        return nullptr;
    }
    uint8_t speed() const override { return static_cast<uint8_t>(level); }
    bool setSpeed(const int8_t& l) override {
        if (l < 0 || l > 3)
            return false;
        level = l;
        return true;
    }
    void setDefaults() override { level = 1; }
    // A switch that was never set is off with the value 0.
    bool getParam(int8_t index, uint32_t* value) const override {
        auto found = params.find(index);
        if (value)
            *value = found == params.end() ? 0 : found->second.second;
        return found != params.end() && found->second.first;
    }
    void setParam(int8_t index, bool on, uint32_t value) override { params[index] = {on, value}; }
    bool initStorage() override {
        if (failAfterRead)
            throw std::runtime_error("fake algorithm refuses");
        return true;
    }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = dynamic_cast<FakeKubrix*>(target);
        if (!copy)
            copy = new FakeKubrix;
        copy->level = level;
        copy->failAfterRead = failAfterRead;
        copy->params = params;
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    int32_t level = 1;
    bool failAfterRead = false;
    std::map<int8_t, std::pair<bool, uint32_t>> params;

    ZEFA_STORAGE_INLINE(FakeKubrix, ZEFA::IStorage)
    ZEFA_ATTR(int32_t, level, level)
    ZEFA_STORAGE_END
};

// Fails in its completion after reading, and when written once `failWrite` is set.
class ThrowingTask : public ZEFA::KBX::TaskSimple {
public:
    std::string typeId() const override { return "ThrowingTask"; }
    bool initStorage() override { throw std::runtime_error("task refuses"); }
    ZEFA::Ptr<const ZEFA::StorageData> constStorageData() const override {
        if (failWrite)
            throw std::runtime_error("task refuses to be written");
        return TaskSimple::constStorageData();
    }
    ZEFA::Ptr<ZEFA::StorageData> storageData() override {
        if (failWrite)
            throw std::runtime_error("task refuses to be written");
        return TaskSimple::storageData();
    }
    const ZEFA::StorageFieldTable* storageFieldTable(void*&) override { return nullptr; }
    bool failWrite = false;
};

inline ZEFA::Ptr<ZEFA::Root> createObjectiveTestObject(const std::string& name) {
    if (name == "FakeKubrix")
        return ZEFA::Ptr<ZEFA::Root>(new FakeKubrix);
    if (name == "ThrowingTask")
        return ZEFA::Ptr<ZEFA::Root>(new ThrowingTask);
    return nullptr;
}

// The program's creators and the test types, once per program.
inline void registerObjectiveTestTypes() {
    static bool done = [] {
        ZEFA::initZEFA();
        ZEFA::RootFactory::instance().registerCreator(&createObjectiveTestObject);
        return true;
    }();
    (void)done;
}

// A plain item of one piece per side length.
inline ZEFA::Ptr<ZEFA::KBX::IItem> objectiveItem(const std::string& name, uint32_t side,
                                                 uint32_t quantity = 1) {
    return ZEFA::Ptr<ZEFA::KBX::IItem>(new ZEFA::KBX::Item3dImpl(name, side, side, side, quantity));
}

} // namespace testsupport
