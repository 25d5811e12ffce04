#pragma once
// Stand-ins for the genetic tuning testers' tests: the creators with the tuning names, a logger that
// keeps its process depth, packers that are also genomable subjects, and a test that only has a label.

#include "engine/task/InitZefa.h"
#include "engine/tuning/KubrixTest.h"
#include "engine/tuning/TuningTypes.h"
#include "framework/genetic/GenomableList.h"
#include "support/ResultFixtures.h"
#include "support/SolutionFixtures.h"

#include <stdexcept>

namespace testsupport {

// The program's creators and the tuning names, once per test program.
inline void ensureTuningTypes() {
    static const bool ready = [] {
        ZEFA::initZEFA();
        ZEFA::KBX::registerTuningTypes();
        return true;
    }();
    (void)ready;
}

// Opens and closes processes like a real logger; setProcDepth cuts back.
class DepthLogger : public RecordingLogger {
public:
    void startProc(const std::string& name, double part) override {
        ++depth;
        RecordingLogger::startProc(name, part);
    }
    bool finishProc() override {
        if (depth > 0)
            --depth;
        return RecordingLogger::finishProc();
    }
    void setProcDepth(unsigned n) override {
        depth = n;
        RecordingLogger::setProcDepth(n);
    }
};

// A subject for the packer's tester: takes two pieces of the first item and the vehicle's quantity, opens
// a process of its own, then loads one box as large as the vehicle (volume quality 1, time 0) or fails.
class TakingPacker : public virtual IKubrix, public virtual ZEFA::GEN::GenomableList {
public:
    enum class Fault { none, standard, deadline };

    std::string typeId() const override { return "TakingPacker"; }
    bool getParam(int8_t, uint32_t*) const override { return false; }
    void setParam(int8_t, bool, uint32_t) override {}
    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return true; }
    void setDefaults() override {}

    Ptr<ZEFA::Root> pack(const Ptr<PackResult>& result, const Ptr<ItemList>& items,
                         const Ptr<IListVehicle>& vehicleList, const Ptr<ZEFA::Root>&) override {
        ++packs;
        auto* vehicles = dynamic_cast<VehicleList*>(vehicleList.get());
        const Ptr<IVehicle> vehicle = vehicles->front();
        if (!items->empty())
            items->front()->takeQuantity(2);
        vehicle->setQuantity(0);
        startProc("inner", 0.5);
        if (fault == Fault::standard)
            throw std::runtime_error("packer broke");
        if (fault == Fault::deadline)
            throw ZEFA::DeadLineException(7);
        Ptr<Item3dImpl> whole(new Item3dImpl("whole", vehicle->size(0), vehicle->size(1), vehicle->size(2)));
        result->push_back(loadedElement(vehicle, {oneBox(placed(Ptr<IItem3d>(whole.get()), 0, 0, 0))}));
        result->work_time = 0.0;
        finishProc();
        return nullptr;
    }

    Fault fault = Fault::none;
    int packs = 0;
};

// The tasks' stub packer as a genomable subject.
class GenomableStubPacker : public StubPacker, public virtual ZEFA::GEN::GenomableList {
public:
    std::string typeId() const override { return "GenomableStubPacker"; }
};

// A test that is nothing but its label.
class LabelTest : public ZEFA::GEN::IGenTest {
public:
    explicit LabelTest(std::string text = std::string()) : text_(std::move(text)) {}
    std::string label() const override { return text_; }

private:
    std::string text_;
};

} // namespace testsupport
