/*
 * Turns a type name into a new object of the matching domain class. One constant table pairs each
 * name with a small function that makes the object, and both public functions read that table, so
 * the names listed and the names that can be created cannot drift apart. The table is built at the
 * first call of either function and is not changed afterwards. A further class needs its header
 * and a row here.
 */
#include "engine/task/KbxCreator.h"

#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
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
#include "engine/reports/ReportResElem.h"
#include "engine/reports/ReportResStep.h"
#include "engine/reports/ReportResult.h"
#include "engine/reports/ReportRowStep.h"
#include "engine/reports/ReportRows.h"
#include "engine/reports/ReportTsk.h"
#include "engine/reports/ReportTskAlg.h"
#include "engine/reports/ReportTskItm.h"
#include "engine/reports/ReportTskVeh.h"
#include "engine/reports/ReportVehInf.h"
#include "engine/task/Objective.h"
#include "engine/task/Report.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/ReportRecommend.h"
#include "engine/task/Solution.h"
#include "engine/task/TaskSimple.h"

#include <map>

namespace ZEFA::KBX {

namespace {

// Gives each class a plain function of one common signature, so that its address fits the table's
// Maker type. T must have a default constructor and convert to Root, otherwise its row does not
// compile. The new object goes straight into a Ptr, so no bare pointer leaves this function.
template <class T> ZEFA::Ptr<ZEFA::Root> make() {
    return ZEFA::Ptr<ZEFA::Root>(new T);
}

using Maker = ZEFA::Ptr<ZEFA::Root> (*)();

// The domain names in their fixed order, built once; no name repeats, so the order decides nothing for a
// lookup. The composed names come from the classes' own name routines. Six names are older names of
// another row's class, which is written back under its own name: "PlaneList" ("PackedSetList"),
// "Vehicle" (the container), "VehicleA" and "VehicleWithAxles" (the lorry), "FreightCar" and
// "FreightCarWithRoof" (the freight car). Trailers have no row: the kind conversion and deep copies
// make them.
const std::map<std::string, Maker>& makers() {
    // A local static is initialised on the first call, and the language guards that step against
    // several threads arriving at once. The names taken from classTypeId() and className() are
    // therefore asked for at that moment and not during the program's static initialisation.
    // Filling the table creates no domain object, since each row holds just a function address.
    // The map sorts by key whatever the order of the rows, and a repeated key would be dropped
    // without an error, leaving one of the two rows in force; check a new name against the
    // composed ones too.
    static const std::map<std::string, Maker> table = {
        {"Item3dImpl", &make<Item3dImpl>},
        {"Block3dUni", &make<Block3dUni>},
        {"Block3dU", &make<Block3dU>},
        {"Block3dMulti", &make<Block3dMulti>},
        {"Block3dM", &make<Block3dM>},
        {"PackManagerStub", &make<PackManagerStub>},
        {"PackManagerLorry", &make<PackManagerLorry>},
        {"PackManagerLorryMinZ", &make<PackManagerLorryMinZ>},
        {"PackManagerLorryMaxSq", &make<PackManagerLorryMaxSq>},
        {"PackManagerWagon", &make<PackManagerWagon>},
        {"PlaneImpl", &make<PlaneImpl>},
        {"PackResultElement", &make<PackResultElement>},
        {"PackResult", &make<PackResult>},
        {BoxImpl2d::classTypeId(), &make<BoxImpl2d>},
        {BoxImpl3d::classTypeId(), &make<BoxImpl3d>},
        {"BoxPos2dImpl", &make<BoxPos2dImpl>},
        {"BoxPos3dImpl", &make<BoxPos3dImpl>},
        {"ItemList", &make<ItemList>},
        {"TaskSimple", &make<TaskSimple>},
        {"Solution", &make<Solution>},
        {"PackedSetList", &make<PackedSetList>},
        {"OneBoxPackedSet", &make<OneBoxPackedSet>},
        {"PlaneList", &make<PackedSetList>},
        {"PalletVehicle", &make<PalletVehicle>},
        {"PalletItem", &make<PalletItem>},
        {"Objective", &make<Objective>},
        {"ReportTskAlg", &make<ReportTskAlg>},
        {"ReportTskVeh", &make<ReportTskVeh>},
        {"ReportTskItm", &make<ReportTskItm>},
        {"ReportVehInf", &make<ReportVehInf>},
        {"ReportResult", &make<ReportResult>},
        {"ReportInfo", &make<ReportInfo>},
        {"ReportRecommend", &make<ReportRecommend>},
        {"ReportTsk", &make<ReportTsk>},
        {"ReportResStep", &make<ReportResStep>},
        {"ReportResElem", &make<ReportResElem>},
        {"ReportRowStep", &make<ReportRowStep>},
        {"ReportRows", &make<ReportRows>},
        {"Report", &make<Report>},
        {VehContainer::className(), &make<VehContainer>},
        {"Vehicle", &make<VehContainer>},
        {VehLorry::className(), &make<VehLorry>},
        {"VehicleA", &make<VehLorry>},
        {"VehicleWithAxles", &make<VehLorry>},
        {VehFreightCar::className(), &make<VehFreightCar>},
        {"FreightCar", &make<VehFreightCar>},
        {"FreightCarWithRoof", &make<VehFreightCar>},
        {"VehicleInfo", &make<VehicleInfo>},
        {"VehicleCategory", &make<VehicleCategory>},
        {"VehicleList", &make<VehicleList>},
        {"SimpleRow", &make<SimpleRow>},
        {"BlockRow", &make<BlockRow>},
        {"MultiRow", &make<MultiRow>},
        {"FlackyRow", &make<FlackyRow>},
        {"ButtRow", &make<ButtRow>},
        {"ItemType", &make<ItemType>},
        {"Item3dElem", &make<Item3dElem>},
        {"Item3dUniv", &make<Item3dUniv>},
        {"ItemTypeList", &make<ItemTypeList>},
        {"Block3dButt", &make<Block3dButt>},
        {"Block3dB", &make<Block3dB>},
        {"TareItem", &make<TareItem>},
    };
    // The reference stays valid until the program's static objects are destroyed, so callers may
    // keep iterators into the table while they work.
    return table;
}

} // namespace

ZEFA::Ptr<ZEFA::Root> createKbxObject(const std::string& typeName) {
    // The match is exact, including case: "VehicleA" leads to a VehLorry, while "vehiclea" is not
    // found.
    auto found = makers().find(typeName);
    // Each call runs the maker again and returns a separate object, holding only what its default
    // constructor sets. The caller has to test for an empty pointer before using the result.
    return found == makers().end() ? ZEFA::Ptr<ZEFA::Root>() : found->second();
}

std::vector<std::string> kbxTypeNames() {
    std::vector<std::string> names;
    // The order is the map's, by character code, so "Block3dB" comes before "Block3dButt" and both
    // before "Block3dM". Older names are listed beside the current ones, which means that a loop
    // creating an object for each name meets some classes more than once, for example
    // PackedSetList under "PackedSetList" and "PlaneList".
    for (const auto& entry : makers())
        names.push_back(entry.first);
    return names;
}

} // namespace ZEFA::KBX
