/*
 * Draws a task as three tables in one text. Expanding the main template asks for the vehicles,
 * pallets and items variables, and each of them walks one list of the task, writes the row state
 * into a part report and runs that part once per shown entry, between its header and footer. The
 * task must be set first, while the rest task only adds figures to item rows. Parts are reused
 * from row to row, so one part cannot serve two tables at the same time.
 */
#include "engine/reports/ReportTsk.h"

#include "engine/model/vehicles/VehicleList.h"
#include "engine/reports/RestItemIndex.h"

#include <memory>

namespace ZEFA::KBX {

ReportTsk::ReportTsk() {
    // Vehicles and pallets use the same class but separate objects, so each has its own templates
    // and its own show flag.
    veh = new ReportTskVeh;
    pal = new ReportTskVeh;
    itm = new ReportTskItm;
    report = "<hr/><%vehicles%>\n<hr/><%pallets%>\n<hr/><%items%>\n";
}

std::string ReportTsk::vehicleTable(ReportTskVeh& table, const ZEFA::Ptr<VehicleList>& list) {
    // Header and footer are added as they stand, without expansion; only the row template is run.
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

std::string ReportTsk::shownVehicleTable(const ZEFA::Ptr<ReportTskVeh>& table,
                                         const ZEFA::Ptr<VehicleList>& list) {
    return table && table->show && list ? vehicleTable(*table, list) : std::string();
}

std::string ReportTsk::itemTable(const ZEFA::Ptr<ItemList>& list) {
    // The part is used unchecked, as the items reader calls this just when it is set and shown.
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
        IItem3d* item = ZEFA::fastCast<IItem3d>(entry.get());
        if (!item || item->quantity() == 0)
            continue;
        // The index moves on only for rows that are shown, so quantities 5, 0 and 2 give indexes 0
        // and 1 with no gap.
        table.index = row++;
        table.item = item;
        // This is assigned for each row, even when null, or a row would keep the rest item of the
        // one before.
        table.restItem = restIndex ? ZEFA::ptr_cast<IItem3d>(restIndex->findSameType(entry)) : nullptr;
        // The value -1 makes the row show the item's own quantity.
        table.quantity = -1;
        text += table.run();
    }
    text += table.footer;
    return text;
}

const VariableTable& ReportTsk::variableTable() const {
    using K = VariableKind;
    const auto read = [](auto f) { return variableReader<ReportTsk>(f); };
    static const ReportVariable variables[] = {
        {"vehicles", K::text, read([](ReportTsk& r) { return shownVehicleTable(r.veh, r.task->vehicles()); }),
         "List of vehicles."},
        {"items", K::text, read([](ReportTsk& r) -> VariableValue {
             if (ZEFA::Ptr<ItemList> list = r.itm && r.itm->show ? r.task->items() : ZEFA::Ptr<ItemList>())
                 return r.itemTable(list);
             return {};
         }),
         "List of items."},
        {"pallets", K::text, read([](ReportTsk& r) { return shownVehicleTable(r.pal, r.task->pallets()); }),
         "List of pallets."},
    };
    // The readers use the task unchecked and depend on this test.
    static const VariableTable table{variables,
                                     readyTest<ReportTsk>([](ReportTsk& r) { return bool(r.task); })};
    return table;
}

ZEFA_STORAGE_DEFINE(ReportTsk)

} // namespace ZEFA::KBX
