#include "engine/task/InitZefa.h"

#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/task/KbxCreator.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"

namespace ZEFA {

// Creators are added here as their areas are built, in the fixed order: genetic algorithm, domain
// classes, algorithm classes, numeric containers.
void initZEFA() {
    RootFactory& factory = RootFactory::instance();
    factory.registerCreator(GEN::createGenObject);
    factory.registerCreator(&KBX::createKbxObject);
    factory.registerCreator(&KBX::createAlgObject);
    factory.registerCreator(createNumObject);
}

} // namespace ZEFA
