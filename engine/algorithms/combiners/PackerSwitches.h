#pragma once
// The packer's switches as one combining run reads them. The item questions ask a switch for every
// answer, and the packer answers through its whole chain of layers; nothing changes a switch while a
// combining runs, so each switch is asked of the packer once and answered from memory after. A value
// asked for is always asked of the packer.

#include "engine/model/interfaces/IPackAlg.h"

#include <array>

namespace ZEFA::KBX {

class PackerSwitches : public IPackAlg {
public:
    explicit PackerSwitches(IPackAlg& packer) : source(&packer) {}

    bool getParam(int8_t index, uint32_t* value) const override;
    // Passed on to the packer; the switch is asked again after.
    void setParam(int8_t index, bool on, uint32_t value) override;

private:
    enum class Known : uint8_t { no, off, on };

    IPackAlg* source;
    mutable std::array<Known, 256> known{};
};

} // namespace ZEFA::KBX
