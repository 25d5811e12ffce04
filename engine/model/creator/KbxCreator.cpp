/*
 * Turns type names into new domain objects by looking the name up in two tables of maker
 * functions. The model's own table is fixed once built and is read without a lock; the second
 * table grows through addKbxMakers and is guarded by a mutex. The fixed table is asked first and a
 * name already present is never replaced, so a name keeps the same maker for the whole run.
 */
#include "engine/model/creator/KbxCreator.h"

#include "engine/model/blocks/Block3dB.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"

#include <map>
#include <mutex>

namespace ZEFA::KBX {

namespace {

// The model's domain names, built once; no name repeats, so the order decides nothing for a lookup. The
// composed names come from the classes' own name routines. Six names are older names of
// another row's class, which is written back under its own name: "PlaneList" ("PackedSetList"),
// "Vehicle" (the container), "VehicleA" and "VehicleWithAxles" (the lorry), "FreightCar" and
// "FreightCarWithRoof" (the freight car). Trailers have no row: the kind conversion and deep copies
// make them.
const std::map<std::string, KbxMaker>& makers() {
    // Built on the first call and never changed afterwards, which is why callers read it without
    // taking addedMakersLock. A new row needs a name of its own: of two rows with equal names the
    // map would silently keep the first.
    static const std::map<std::string, KbxMaker> table = {
        {"Item3dImpl", &makeKbxObject<Item3dImpl>},
        {"Block3dUni", &makeKbxObject<Block3dUni>},
        {"Block3dU", &makeKbxObject<Block3dU>},
        {"Block3dMulti", &makeKbxObject<Block3dMulti>},
        {"Block3dM", &makeKbxObject<Block3dM>},
        {"PlaneImpl", &makeKbxObject<PlaneImpl>},
        {"PackResultElement", &makeKbxObject<PackResultElement>},
        {"PackResult", &makeKbxObject<PackResult>},
        {BoxImpl2d::classTypeId(), &makeKbxObject<BoxImpl2d>},
        {BoxImpl3d::classTypeId(), &makeKbxObject<BoxImpl3d>},
        {"BoxPos2dImpl", &makeKbxObject<BoxPos2dImpl>},
        {"BoxPos3dImpl", &makeKbxObject<BoxPos3dImpl>},
        {"ItemList", &makeKbxObject<ItemList>},
        {"PackedSetList", &makeKbxObject<PackedSetList>},
        {"OneBoxPackedSet", &makeKbxObject<OneBoxPackedSet>},
        {"PlaneList", &makeKbxObject<PackedSetList>},
        {"PalletVehicle", &makeKbxObject<PalletVehicle>},
        {"PalletItem", &makeKbxObject<PalletItem>},
        {VehContainer::className(), &makeKbxObject<VehContainer>},
        {"Vehicle", &makeKbxObject<VehContainer>},
        {VehLorry::className(), &makeKbxObject<VehLorry>},
        {"VehicleA", &makeKbxObject<VehLorry>},
        {"VehicleWithAxles", &makeKbxObject<VehLorry>},
        {VehFreightCar::className(), &makeKbxObject<VehFreightCar>},
        {"FreightCar", &makeKbxObject<VehFreightCar>},
        {"FreightCarWithRoof", &makeKbxObject<VehFreightCar>},
        {"VehicleInfo", &makeKbxObject<VehicleInfo>},
        {"VehicleCategory", &makeKbxObject<VehicleCategory>},
        {"VehicleList", &makeKbxObject<VehicleList>},
        {"ItemType", &makeKbxObject<ItemType>},
        {"Item3dElem", &makeKbxObject<Item3dElem>},
        {"Item3dUniv", &makeKbxObject<Item3dUniv>},
        {"ItemTypeList", &makeKbxObject<ItemTypeList>},
        {"Block3dButt", &makeKbxObject<Block3dButt>},
        {"Block3dB", &makeKbxObject<Block3dB>},
        {"TareItem", &makeKbxObject<TareItem>},
    };
    return table;
}

// Guards the table in addedMakers(), which hands out a bare reference: whoever calls it must hold
// this lock for as long as the reference or an iterator into the table is in use.
std::mutex addedMakersLock;

// The classes the floors above added, by name.
std::map<std::string, KbxMaker>& addedMakers() {
    // Being local to the function, the table exists from the first call on, even if that call
    // comes while other static objects are still being built.
    static std::map<std::string, KbxMaker> table;
    return table;
}

} // namespace

ZEFA::Ptr<ZEFA::Root> createKbxObject(const std::string& typeName) {
    auto found = makers().find(typeName);
    if (found != makers().end())
        return found->second();
    // The maker is copied out under the lock and called after its release. The mutex is not
    // recursive, so a constructor that itself created an object by an added name would otherwise
    // block on it.
    KbxMaker added = nullptr;
    {
        std::lock_guard<std::mutex> hold(addedMakersLock);
        auto entry = addedMakers().find(typeName);
        if (entry != addedMakers().end())
            added = entry->second;
    }
    return added ? added() : ZEFA::Ptr<ZEFA::Root>();
}

std::vector<std::string> kbxTypeNames() {
    std::map<std::string, KbxMaker> all = makers();
    {
        std::lock_guard<std::mutex> hold(addedMakersLock);
        // Inserting into a copy of the fixed table keeps that table's entry for an equal name, the
        // same precedence createKbxObject uses. The map's ordering gives the names sorted.
        all.insert(addedMakers().begin(), addedMakers().end());
    }
    std::vector<std::string> names;
    for (const auto& entry : all)
        names.push_back(entry.first);
    return names;
}

void addKbxMakers(const KbxMakerRow* rows, size_t count) {
    // One lock covers the whole batch, so another thread sees either none or all of its rows. The
    // names are copied into the map; the rows need not outlive the call.
    std::lock_guard<std::mutex> hold(addedMakersLock);
    // A name in the fixed table is skipped, and emplace leaves an earlier added entry alone, so
    // adding the same batch twice changes nothing.
    for (size_t i = 0; i < count; ++i)
        if (!makers().count(rows[i].name))
            addedMakers().emplace(rows[i].name, rows[i].make);
}

} // namespace ZEFA::KBX
