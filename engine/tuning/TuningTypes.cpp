/*
 * Registers a creator function for each of the tuning classes under its name; the functions are
 * instances of one template that returns a newly made object as a base pointer.
 */
#include "engine/tuning/TuningTypes.h"

#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/tuning/IdealTester.h"
#include "engine/tuning/KubrixTest.h"
#include "engine/tuning/KubrixTester.h"

namespace ZEFA::KBX {

namespace {

template <class T> ZEFA::Ptr<ZEFA::Root> makeTuningObject() {
    return ZEFA::Ptr<ZEFA::Root>(new T);
}

} // namespace

void registerTuningTypes() {
    addAlgMaker("KubrixTest", &makeTuningObject<KubrixTest>);
    addAlgMaker("KubrixTester", &makeTuningObject<KubrixTester>);
    addAlgMaker("IdealTester", &makeTuningObject<IdealTester>);
}

} // namespace ZEFA::KBX
