#pragma once
// The frame every packer layer puts around the chain: a switch, the one parameter index that the layer
// answers itself while every other index goes down the chain, and the layer's step of the chain's copy.

#include "framework/object/Root.h"

#include <cstdint>
#include <typeinfo>

namespace ZEFA::KBX {

// The switch for parameter `param`; any other index is asked of the layer below.
template <class Below>
bool layerSwitch(const Below& below, int8_t param, bool switchOn, int8_t index, uint32_t* value) {
    return index == param ? switchOn : below.Below::getParam(index, value);
}

// Sets the switch for parameter `param`; any other index goes to the layer below.
template <class Below>
void setLayerSwitch(Below& below, int8_t param, bool& switchOn, int8_t index, bool on, uint32_t value) {
    if (index == param)
        switchOn = on;
    else
        below.Below::setParam(index, on, value);
}

// Which target a layer's copy fills.
enum class LayerTarget : uint8_t {
    // One of exactly the layer's class.
    sameClass,
    // One of the layer's class or of a class derived from it.
    derived,
};

// A layer's copy: into the target when it fits, else into a new layer with every default; `into` (the
// layer's cloneInto) copies the layer's own settings and goes on down the chain.
template <LayerTarget fits, class Layer, class Into>
ZEFA::Root* cloneLayer(const Layer& layer, ZEFA::CloneMap* map, ZEFA::Root* target, Into into) {
    Layer* copy = nullptr;
    if (target && (fits == LayerTarget::derived || typeid(*target) == typeid(Layer)))
        copy = ZEFA::fastCast<Layer>(target);
    if (!copy)
        copy = new Layer;
    return (layer.*into)(map, *copy);
}

} // namespace ZEFA::KBX
