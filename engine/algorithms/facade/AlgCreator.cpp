#include "engine/algorithms/facade/AlgCreator.h"

#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/algorithms/facade/Kubrix.h"
#include "engine/algorithms/layers/Item2dQualificator.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/algorithms/qualificators/PlaneQualificator.h"
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"
#include "engine/algorithms/qualificators/RowQualificator.h"
#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "engine/model/creator/KbxCreator.h"

#include <mutex>

namespace ZEFA::KBX {

namespace {

template <class T> ZEFA::Ptr<ZEFA::Root> makeAlgObject() {
    return ZEFA::Ptr<ZEFA::Root>(new T);
}

using Maker = ZEFA::Ptr<ZEFA::Root> (*)();

struct AlgMaker {
    const char* name;
    // Empty for a class of a higher floor, made once that floor adds it.
    Maker make;
};

// Tested and listed in this order, exactly. The genetic testers and the calculation records are classes
// of higher floors: they hold their places here and are made once their floors add them.
const AlgMaker algMakers[] = {
    {"KubrixTest", nullptr},
    {"KubrixTester", nullptr},
    {"BlockCombinerU", &makeAlgObject<BlockCombinerU>},
    {"BlockCombinerM", &makeAlgObject<BlockCombinerM>},
    {"BlockCombinerUM", &makeAlgObject<BlockCombinerUM>},
    {"KubrixImpl", &makeAlgObject<KubrixImpl>},
    {"PackAlg2d", &makeAlgObject<PackAlg2d>},
    {"PackAlg3d", &makeAlgObject<PackAlg3d>},
    {"RowsAlg3d", &makeAlgObject<RowsAlg3d>},
    {"KubrixAdv", &makeAlgObject<KubrixAdv>},
    {"Kubrix", &makeAlgObject<Kubrix>},
    {"PlaneSet3dQualificator", &makeAlgObject<PlaneSet3dQualificator>},
    {"Item2dQualificator", &makeAlgObject<Item2dQualificator>},
    {"PackVol2dQualificator", &makeAlgObject<PackVol2dQualificator>},
    {"PlaneQualificator", &makeAlgObject<PlaneQualificator>},
    {"AlgParam", &makeAlgObject<AlgParam>},
    {"IdealTester", nullptr},
    {"CalcIdKey", nullptr},
    // Made by name too, so that a stored row algorithm reads back with its stored weight.
    {"RowQualificator", &makeAlgObject<RowQualificator>},
    {"CalcRequest", nullptr},
};

struct AddedMaker {
    std::string name;
    Maker make;
};

std::mutex addedMakersLock;

// The classes higher floors added, in the order they were added.
std::vector<AddedMaker>& addedMakers() {
    static std::vector<AddedMaker> list;
    return list;
}

// The maker a higher floor added under the name; empty when none was. The caller holds the lock.
Maker addedMaker(const std::string& name) {
    for (const AddedMaker& maker : addedMakers())
        if (maker.name == name)
            return maker.make;
    return nullptr;
}

bool isTableName(const std::string& name) {
    for (const AlgMaker& maker : algMakers)
        if (name == maker.name)
            return true;
    return false;
}

} // namespace

// Names are distinct, so testing the table's own classes first answers as the listed order does.
ZEFA::Ptr<ZEFA::Root> createAlgObject(const std::string& typeName) {
    for (const AlgMaker& maker : algMakers)
        if (maker.make && typeName == maker.name)
            return maker.make();
    Maker added = nullptr;
    {
        std::lock_guard<std::mutex> hold(addedMakersLock);
        added = addedMaker(typeName);
    }
    return added ? added() : nullptr;
}

void addAlgMaker(const std::string& typeName, ZEFA::Ptr<ZEFA::Root> (*make)()) {
    std::lock_guard<std::mutex> hold(addedMakersLock);
    if (!addedMaker(typeName))
        addedMakers().push_back({typeName, make});
}

void registerAlgorithmTypes() {
    static const KbxMakerRow rows[] = {
        {"PackManagerStub", &makeKbxObject<PackManagerStub>},
        {"PackManagerLorry", &makeKbxObject<PackManagerLorry>},
        {"PackManagerLorryMinZ", &makeKbxObject<PackManagerLorryMinZ>},
        {"PackManagerLorryMaxSq", &makeKbxObject<PackManagerLorryMaxSq>},
        {"PackManagerWagon", &makeKbxObject<PackManagerWagon>},
        {"SimpleRow", &makeKbxObject<SimpleRow>},
        {"BlockRow", &makeKbxObject<BlockRow>},
        {"MultiRow", &makeKbxObject<MultiRow>},
        {"FlackyRow", &makeKbxObject<FlackyRow>},
        {"ButtRow", &makeKbxObject<ButtRow>},
    };
    addKbxMakers(rows);
}

std::vector<std::string> algTypeNames() {
    std::vector<std::string> names;
    std::lock_guard<std::mutex> hold(addedMakersLock);
    for (const AlgMaker& maker : algMakers)
        if (maker.make || addedMaker(maker.name))
            names.push_back(maker.name);
    for (const AddedMaker& added : addedMakers())
        if (!isTableName(added.name))
            names.push_back(added.name);
    return names;
}

} // namespace ZEFA::KBX
