/*
 * Tells whether an algorithm has a switch off; an empty handle gives false.
 */
#include "engine/model/interfaces/IPackAlg.h"

namespace ZEFA::KBX {

bool switchedOff(const PackAlgParam& alg, PackSwitch sw) {
    return alg && !alg->getParam(sw, nullptr);
}

} // namespace ZEFA::KBX
