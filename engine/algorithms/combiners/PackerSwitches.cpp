/*
 * Remembers on/off answers per switch and passes requests for a value straight through.
 */
#include "engine/algorithms/combiners/PackerSwitches.h"

namespace ZEFA::KBX {

bool PackerSwitches::getParam(int8_t index, uint32_t* value) const {
    if (value)
        return source->getParam(index, value);
    // The cast maps negative indexes into the table's 256 places: -1 uses place 255.
    Known& answer = known[static_cast<uint8_t>(index)];
    if (answer == Known::no)
        answer = source->getParam(index, nullptr) ? Known::on : Known::off;
    return answer == Known::on;
}

void PackerSwitches::setParam(int8_t index, bool on, uint32_t value) {
    source->setParam(index, on, value);
    known[static_cast<uint8_t>(index)] = Known::no;
}

} // namespace ZEFA::KBX
