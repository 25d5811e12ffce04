#include "engine/reports/ReportTsk.h"

#include "engine/model/vehicles/VehicleList.h"
#include "engine/reports/RestItemIndex.h"

#include <memory>

namespace ZEFA::KBX {

namespace {

const char* const taskVariables[3][2] = {
    {"vehicles", "List of vehicles."},
    {"items", "List of items."},
    {"pallets", "List of pallets."},
};

} // namespace

ReportTsk::ReportTsk() {
    veh = new ReportTskVeh;
    pal = new ReportTskVeh;
    itm = new ReportTskItm;
    report = "<hr/><%vehicles%>\n<hr/><%pallets%>\n<hr/><%items%>\n";
}

std::string ReportTsk::value(const std::string& tag) {
    if (!task)
        return std::string();
    if (veh && tag == "vehicles" && veh->show)
        if (ZEFA::Ptr<VehicleList> list = task->vehicles())
            return vehicleTable(*veh, list);
    if (pal && tag == "pallets" && pal->show)
        if (ZEFA::Ptr<VehicleList> list = task->pallets())
            return vehicleTable(*pal, list);
    if (itm && tag == "items" && itm->show)
        if (ZEFA::Ptr<ItemList> list = task->items())
            return itemTable(list);
    return std::string();
}

std::string ReportTsk::vehicleTable(ReportTskVeh& table, const ZEFA::Ptr<VehicleList>& list) {
    std::string text = table.header;
    int32_t position = 0;
    for (const ZEFA::Ptr<IVehicle>& entry : *list) {
        table.index = position++;
        table.vehicle = entry;
        text += table.run();
    }
    text += table.footer;
    return text;
}

std::string ReportTsk::itemTable(const ZEFA::Ptr<ItemList>& list) {
    ReportTskItm& table = *itm;
    // One index of the rest items per table, not a search of the rest list per row.
    ZEFA::Ptr<ItemList> restList = rest ? rest->items() : nullptr;
    std::unique_ptr<RestItemIndex> restIndex;
    if (restList)
        restIndex = std::make_unique<RestItemIndex>(*restList);
    std::string text = table.header;
    int32_t row = 0;
    for (const ZEFA::Ptr<IItem>& entry : *list) {
        // An entry that is no 3D item is left out like one of quantity 0.
        IItem3d* item = dynamic_cast<IItem3d*>(entry.get());
        if (!item || item->quantity() == 0)
            continue;
        table.index = row++;
        table.item = item;
        table.restItem = restIndex ? ZEFA::ptr_cast<IItem3d>(restIndex->findSameType(entry)) : nullptr;
        table.quantity = -1;
        text += table.run();
    }
    text += table.footer;
    return text;
}

std::string ReportTsk::variableName(uint32_t i) const {
    return i < 3 ? taskVariables[i][0] : std::string();
}

std::string ReportTsk::variableHelp(uint32_t i) const {
    return i < 3 ? taskVariables[i][1] : std::string();
}

ZEFA_STORAGE_DEFINE(ReportTsk)

} // namespace ZEFA::KBX
