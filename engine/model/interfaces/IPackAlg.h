#pragma once
// Interface of a packing algorithm that carries the user's numbered switches and values.

#include "framework/method/IMethod.h"

#include <cstdint>

namespace ZEFA::KBX {

class IPackAlg : public virtual ZEFA::IMethod {
public:
    IPackAlg() = default;
    IPackAlg(const IPackAlg&) = default;
    // Algorithms are not assigned to each other.
    IPackAlg& operator=(const IPackAlg&) = delete;

    // Whether parameter `index` is on; its value is written through `value` when given.
    virtual bool getParam(int8_t index, uint32_t* value) const = 0;
    // Sets parameter `index` on or off with a value.
    virtual void setParam(int8_t index, bool on, uint32_t value) = 0;
};

// The algorithm handle that option-dependent questions take; empty means no algorithm.
using PackAlgParam = ZEFA::Ptr<const IPackAlg>;

// Parameter numbers of the switches the item model asks.
enum PackSwitch : int8_t {
    swTonnage = 1,
    swGroup = 2,
    swOrder = 3,
    swPrice = 4,
    swFreezable = 12,
    swFragility = 15,
    swPackLevel = 16,
    swItemPress = 18,
    swOnly4bottom = 20,
    swDirRestrict = 21,
    swTypify = 22,
};

// True when an algorithm is given and its switch is off.
bool switchedOff(const PackAlgParam& alg, PackSwitch sw);

} // namespace ZEFA::KBX
