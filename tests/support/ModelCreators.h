#pragma once
// The creators a test below the task floor reads documents with, registered in the program's order:
// genetic, domain, algorithm (when given) and numeric. A model test's domain creator knows the model's
// classes alone.

#include "engine/model/creator/KbxCreator.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"

namespace testsupport {

inline void registerCreators(ZEFA::RootCreator algorithmCreator = nullptr) {
    ZEFA::RootFactory& factory = ZEFA::RootFactory::instance();
    factory.registerCreator(ZEFA::GEN::createGenObject);
    factory.registerCreator(&ZEFA::KBX::createKbxObject);
    if (algorithmCreator)
        factory.registerCreator(algorithmCreator);
    factory.registerCreator(ZEFA::createNumObject);
}

} // namespace testsupport
