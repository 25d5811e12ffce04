#pragma once
// Helpers for tests of the block combiners: combiners whose run can be driven from a test, a packer
// that only answers switches, a clock that ticks on every read, and item builders.

#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/model/interfaces/IKubrix.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/MemoryBudget.h"
#include "support/ItemFixtures.h"
#include "support/RecordingLogger.h"

#include <set>
#include <string>
#include <vector>

namespace testsupport {

// A combiner of class C whose run, counts and options a test may reach.
template <class C> class OpenCombiner : public C {
public:
    using ZEFA::KBX::BlockCombinerImpl::countCandidate;
    using ZEFA::KBX::BlockCombinerImpl::options;
    using ZEFA::KBX::BlockCombinerImpl::setBaseCount;
};

// A packer that answers its switches only: every one on unless listed as off.
class SwitchPacker : public ZEFA::KBX::IKubrix {
public:
    explicit SwitchPacker(std::set<int> offSwitches = {}) : off(std::move(offSwitches)) {}
    bool getParam(int8_t index, uint32_t*) const override { return off.count(index) == 0; }
    void setParam(int8_t index, bool on, uint32_t) override {
        if (on)
            off.erase(index);
        else
            off.insert(index);
    }
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<ZEFA::KBX::PackResult>&, const ZEFA::Ptr<ZEFA::KBX::ItemList>&,
                               const ZEFA::Ptr<ZEFA::KBX::IListVehicle>&,
                               const ZEFA::Ptr<ZEFA::Root>&) override {
        return nullptr;
    }
    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return false; }
    void setDefaults() override {}

    std::set<int> off;
};

// Replaces the calendar clock with one that moves on by `step` seconds after every read.
class TickingClock {
public:
    explicit TickingClock(int32_t start, int32_t stepSeconds) : saved(ZEFA::calendarClock) {
        now = start;
        step = stepSeconds;
        ZEFA::calendarClock = &read;
    }
    ~TickingClock() { ZEFA::calendarClock = saved; }
    TickingClock(const TickingClock&) = delete;
    TickingClock& operator=(const TickingClock&) = delete;

    static inline int32_t now = 0;
    static inline int32_t step = 0;

private:
    static int64_t read() {
        const int32_t t = now;
        now += step;
        return int64_t{t} * 1000;
    }
    ZEFA::CalendarClockFunction saved;
};

// Sets the process's memory budget for a test and puts the machine's share back.
struct MemoryBudgetScope {
    explicit MemoryBudgetScope(uint64_t limit) : bytes(limit) { ZEFA::setMemoryBudgetBytes(limit); }
    ~MemoryBudgetScope() { ZEFA::setMemoryBudgetBytes(0); }
    MemoryBudgetScope(const MemoryBudgetScope&) = delete;
    MemoryBudgetScope& operator=(const MemoryBudgetScope&) = delete;
    uint64_t bytes;
};

// An upright round item: diameter d, height h.
inline Ptr<Item3dImpl> roundItem(const std::string& name, uint32_t d, uint32_t h, uint32_t quantity,
                                 double mass = 0.0) {
    Ptr<Item3dImpl> item = plainItem(name, d, d, h, quantity, mass);
    item->kind_value = kindCylinder;
    return item;
}

inline Ptr<ItemList> listOf(std::initializer_list<Ptr<IItem>> items) {
    Ptr<ItemList> list(new ItemList);
    for (const Ptr<IItem>& item : items)
        list->push_back(item);
    return list;
}

// The lines of the logger under the key, texts only.
inline std::vector<std::string> textsOf(const RecordingLogger& log, const std::string& kind,
                                        const std::string& key) {
    std::vector<std::string> out;
    const std::string prefix = kind + "|" + key + "|";
    for (const std::string& line : log.lines)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line.substr(prefix.size()));
    return out;
}

} // namespace testsupport
