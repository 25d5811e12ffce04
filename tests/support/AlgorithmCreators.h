#pragma once
// The creators a test of the algorithms reads documents with: the domain creator knows the pack managers
// and rows too, and the algorithm creator joins.

#include "engine/algorithms/facade/AlgCreator.h"
#include "support/ModelCreators.h"

namespace testsupport {

inline void registerAlgorithmCreators() {
    ZEFA::KBX::registerAlgorithmTypes();
    registerCreators(&ZEFA::KBX::createAlgObject);
}

} // namespace testsupport
