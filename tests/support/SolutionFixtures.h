#pragma once
// Stand-ins for tests of tasks and solutions: a packer that loads whole pieces into the vehicles in list
// order (onto the pallets when the list holds only pallets) while room and tonnage last (one box per
// packed set), a logger that raises the calculation
// thread's stop once stopped, and builders of vehicles, cubes and tasks.

#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/KBXTerminated.h"
#include "engine/task/Solution.h"
#include "engine/task/TaskSimple.h"
#include "framework/util/CalendarClock.h"
#include "support/RecordingLogger.h"
#include "support/ResultFixtures.h"

#include <map>
#include <stdexcept>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Raises KBXTerminated from every call once `stopped` is set, as the calculation thread's logger does.
class StoppingLogger : public RecordingLogger {
public:
    void message(const std::string& text, const std::string& key) override {
        check();
        RecordingLogger::message(text, key);
    }
    void warning(const std::string& text, const std::string& key) override {
        check();
        RecordingLogger::warning(text, key);
    }
    void error(const std::string& text, const std::string& key) override {
        check();
        RecordingLogger::error(text, key);
    }
    void setProgress(double part) override {
        check();
        RecordingLogger::setProgress(part);
    }
    void startProc(const std::string& name, double part) override {
        check();
        RecordingLogger::startProc(name, part);
    }
    bool finishProc() override {
        check();
        return RecordingLogger::finishProc();
    }
    bool stopped = false;

private:
    void check() const {
        if (stopped)
            throw KBXTerminated();
    }
};

// Loads pieces into a grid of cells of the largest item's sides, vehicle after vehicle (each as many
// times as its quantity allows), while the cells and the tonnage last; pallets are left alone unless the
// list holds only pallets. Its faults: it throws, passes the deadline, is stopped, places every box at
// the vehicle's corner (or only the pieces of a recommendation trial's stub), leaves the first piece it
// loads in the list too, or loads beyond the tonnage; or,
// as a block search without limits of its own, it works until its deadline passes (noting the moment in
// `stops`) unless its block staff is one piece or it has no deadline, and then packs, after telling its
// stopper to stop when it has one.
class StubPacker : public IKubrix {
public:
    enum class Fault { none, standard, deadline, stop, overlap, overlapStubs, untaken, heavy, search };

    std::string typeId() const override { return "StubPacker"; }
    bool getParam(int8_t index, uint32_t* value) const override {
        auto found = params.find(index);
        if (found == params.end())
            return false;
        if (value)
            *value = found->second;
        return true;
    }
    void setParam(int8_t index, bool on, uint32_t value) override {
        if (on)
            params[index] = value;
        else
            params.erase(index);
        setCalls.push_back({index, value});
    }
    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return true; }
    void setDefaults() override { params.clear(); }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = dynamic_cast<StubPacker*>(target);
        if (!copy)
            copy = new StubPacker;
        copy->params = params;
        copy->fault = fault;
        copy->setCalls = setCalls;
        copy->stopper = stopper;
        copy->stops = stops;
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    Ptr<ZEFA::Root> pack(const Ptr<PackResult>& result, const Ptr<ItemList>& items,
                         const Ptr<IListVehicle>& vehicleList, const Ptr<ZEFA::Root>&) override {
        ++packs;
        switch (fault) {
        case Fault::standard:
            throw std::runtime_error("packer broke");
        case Fault::deadline:
            throw ZEFA::DeadLineException(5);
        case Fault::stop:
            if (stopper)
                stopper->stopped = true;
            setProgress(0.5);
            break;
        case Fault::search:
            if (deadline != 0 && !getParam(KubrixImpl::blockStaffParam, nullptr))
                searchUntilDeadline();
            if (stopper) {
                stopper->stopped = true;
                setProgress(0.5);
            }
            break;
        default:
            break;
        }
        auto* vehicles = dynamic_cast<VehicleList*>(vehicleList.get());
        if (!items)
            return nullptr;
        uint32_t cell[3] = {1, 1, 1};
        for (const Ptr<IItem>& item : *items)
            if (item)
                for (uint16_t a = 0; a < 3; ++a)
                    cell[a] = std::max(cell[a], item->size(a));
        bool leftOne = fault != Fault::untaken;
        // Fills the vehicle's cells from `used` on; answers the new one-box sets.
        auto fill = [&](const Ptr<IVehicle>& vehicle, uint32_t used, double mass) {
            const uint32_t nx = vehicle->size(0) / cell[0], ny = vehicle->size(1) / cell[1];
            const uint32_t cells = nx * ny * (vehicle->size(2) / cell[2]);
            std::vector<Ptr<IPackedSet>> sets;
            for (const Ptr<IItem>& item : *items) {
                while (item && item->isElementary() && item->quantity() > 0 && used < cells &&
                       (fault == Fault::heavy || vehicle->tonnage() == -1.0 ||
                        mass + item->mass() <= vehicle->tonnage() + 1e-9)) {
                    const bool stacked = fault == Fault::overlap ||
                                         (fault == Fault::overlapStubs && item->name().ends_with(" (stub)"));
                    const uint32_t n = stacked ? 0 : used;
                    const int32_t x = static_cast<int32_t>(n % nx * cell[0]);
                    const int32_t y = static_cast<int32_t>(n / nx % ny * cell[1]);
                    const int32_t z = static_cast<int32_t>(n / nx / ny * cell[2]);
                    sets.push_back(oneBox(placed(ZEFA::ptr_cast<IItem3d>(item), x, y, z)));
                    mass += item->mass();
                    if (leftOne)
                        item->takeQuantity(1);
                    leftOne = true;
                    ++used;
                }
            }
            return sets;
        };
        // An add-pack: the loaded vehicles take more first.
        for (const Ptr<PackResultElement>& element : *result) {
            auto* manager = element ? dynamic_cast<TestPackManager*>(element->pset_value.get()) : nullptr;
            if (!manager || element->isPallet())
                continue;
            for (const Ptr<IPackedSet>& set :
                 fill(element->vehicle_value, static_cast<uint32_t>(manager->size()), element->mass()))
                manager->addPackedSet(set);
        }
        const bool palletsOnly = vehicles && vehicles->onlyPallets();
        for (const Ptr<IVehicle>& vehicle : vehicles ? vehicles->container() : VehicleList::Container()) {
            if (!vehicle || vehicle->isPallet() != palletsOnly)
                continue;
            while (vehicle->quantity() != 0 && items->availableQuantity() != 0) {
                const std::vector<Ptr<IPackedSet>> sets = fill(vehicle, 0, 0.0);
                if (sets.empty())
                    break;
                result->push_back(loadedElement(vehicle, sets, 1));
                if (vehicle->quantity() != 4294967295u)
                    vehicle->setQuantity(vehicle->quantity() - 1);
            }
        }
        result->work_time = 1.0;
        return nullptr;
    }

    std::map<int8_t, uint32_t> params;
    std::vector<std::pair<int8_t, uint32_t>> setCalls;
    Fault fault = Fault::none;
    // Told to stop by the Fault::stop packing and after the Fault::search one; copies share it.
    StoppingLogger* stopper = nullptr;
    // The calendar milliseconds at which a Fault::search packing found its deadline passed; copies share it.
    std::vector<int64_t>* stops = nullptr;
    int packs = 0;

private:
    [[noreturn]] void searchUntilDeadline() {
        try {
            for (;;)
                setProgress(0.5);
        } catch (const ZEFA::DeadLineException&) {
            if (stops)
                stops->push_back(ZEFA::calendarMillis());
            throw;
        }
    }
};

// A container of the sides, quantity (4294967295 unlimited) and tonnage (-1.0 none).
inline Ptr<IVehicle> boxVehicle(const std::string& name, uint32_t l, uint32_t w, uint32_t h,
                                uint32_t quantity = 1, double tonnage = -1.0) {
    Ptr<IVehicle> v = createVehicle(0, nullptr);
    v->setName(name);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    v->setQuantity(quantity);
    v->setTonnage(tonnage);
    return v;
}

// A plain item of cubes with sides `side`.
inline Ptr<IItem> cubes(const std::string& name, uint32_t quantity, uint32_t side = 1000, double mass = 1.0) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, side, side, side, quantity));
    item->mass_value = mass;
    return Ptr<IItem>(item);
}

inline Ptr<TaskSimple> taskOf(std::vector<Ptr<IVehicle>> vehicles, std::vector<Ptr<IItem>> items,
                              std::vector<Ptr<IVehicle>> pallets = {}) {
    Ptr<TaskSimple> task(new TaskSimple);
    for (const Ptr<IVehicle>& v : vehicles)
        task->vlist->push_back(v);
    for (const Ptr<IVehicle>& p : pallets)
        task->plist->push_back(p);
    for (const Ptr<IItem>& i : items)
        task->ilist->push_back(i);
    return task;
}

// A solution of the task with a stub packer, prepared.
inline Ptr<Solution> solutionOf(const Ptr<TaskSimple>& task, const std::string& options = std::string(),
                                const Ptr<StubPacker>& packer = Ptr<StubPacker>(new StubPacker)) {
    Ptr<Solution> s(new Solution(0, 0));
    s->alg = packer;
    s->task = task;
    s->options = options;
    s->prepare();
    return s;
}

inline Ptr<StubPacker> packerOf(const Ptr<Solution>& s) {
    return ZEFA::ptr_cast<StubPacker>(s->alg);
}

} // namespace testsupport
