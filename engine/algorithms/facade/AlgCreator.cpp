#include "engine/algorithms/facade/AlgCreator.h"

#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/algorithms/facade/CalcIdKey.h"
#include "engine/algorithms/facade/Kubrix.h"
#include "engine/algorithms/layers/Item2dQualificator.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/algorithms/qualificators/PlaneQualificator.h"
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"
#include "engine/algorithms/qualificators/RowQualificator.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"

#include <mutex>

namespace ZEFA::KBX {

namespace {

template <class T> ZEFA::Ptr<ZEFA::Root> makeAlgObject() {
    return ZEFA::Ptr<ZEFA::Root>(new T);
}

struct AlgMaker {
    const char* name;
    ZEFA::Ptr<ZEFA::Root> (*make)();
};

// Tested in this order, exactly. The genetic testers (first, second and after "AlgParam") and the
// calculation request (last) join at their places with their own areas.
const AlgMaker algMakers[] = {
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
    {"CalcIdKey", &makeAlgObject<CalcIdKey>},
    // Made by name too, so that a stored row algorithm reads back with its stored weight.
    {"RowQualificator", &makeAlgObject<RowQualificator>},
};

struct AddedMaker {
    std::string name;
    ZEFA::Ptr<ZEFA::Root> (*make)();
    // The table row it is listed before; empty: after the table.
    std::string before;
};

bool isTableName(const std::string& name) {
    for (const AlgMaker& maker : algMakers)
        if (name == maker.name)
            return true;
    return false;
}

std::mutex addedMakersLock;

std::vector<AddedMaker>& addedMakers() {
    static std::vector<AddedMaker> list;
    return list;
}

} // namespace

// Names are distinct, so testing the table before the added classes answers as the listed order does.
ZEFA::Ptr<ZEFA::Root> createAlgObject(const std::string& typeName) {
    for (const AlgMaker& maker : algMakers)
        if (typeName == maker.name)
            return maker.make();
    std::lock_guard<std::mutex> hold(addedMakersLock);
    for (const AddedMaker& maker : addedMakers())
        if (typeName == maker.name)
            return maker.make();
    return nullptr;
}

void addAlgMaker(const std::string& typeName, ZEFA::Ptr<ZEFA::Root> (*make)(), const std::string& before) {
    std::lock_guard<std::mutex> hold(addedMakersLock);
    for (const AddedMaker& maker : addedMakers())
        if (maker.name == typeName)
            return;
    addedMakers().push_back({typeName, make, isTableName(before) ? before : std::string()});
}

std::vector<std::string> algTypeNames() {
    std::vector<std::string> names;
    std::lock_guard<std::mutex> hold(addedMakersLock);
    for (const AlgMaker& maker : algMakers) {
        for (const AddedMaker& added : addedMakers())
            if (added.before == maker.name)
                names.push_back(added.name);
        names.push_back(maker.name);
    }
    for (const AddedMaker& added : addedMakers())
        if (added.before.empty())
            names.push_back(added.name);
    return names;
}

} // namespace ZEFA::KBX
