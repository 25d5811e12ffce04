#pragma once
// A packing algorithm for tests: every switch is on unless listed as off.

#include "engine/model/interfaces/IPackAlg.h"

#include <initializer_list>
#include <set>

namespace testsupport {

class FakePackAlg : public ZEFA::KBX::IPackAlg {
public:
    FakePackAlg() = default;
    FakePackAlg(std::initializer_list<int> offSwitches) : off(offSwitches) {}
    bool getParam(int8_t index, uint32_t* value) const override { return off.count(index) == 0; }
    void setParam(int8_t index, bool on, uint32_t value) override {
        if (on)
            off.erase(index);
        else
            off.insert(index);
    }
    std::set<int> off;
};

// An algorithm handle whose listed switches are off.
inline ZEFA::KBX::PackAlgParam algWithOff(std::initializer_list<int> offSwitches) {
    return ZEFA::KBX::PackAlgParam(new FakePackAlg(offSwitches));
}

} // namespace testsupport
