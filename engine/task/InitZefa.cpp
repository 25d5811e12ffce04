#include "engine/task/KbxCreator.h"
#include "framework/object/RootFactory.h"

namespace ZEFA {

// Creators are added here, in their fixed order (genetic, domain, algorithms, numeric), as their
// areas are built.
void initZEFA() {
    RootFactory::instance().registerCreator(&KBX::createKbxObject);
}

} // namespace ZEFA
