#include "support/shipped/ExampleTasks.h"

#include "engine/model/interfaces/ITask.h"
#include "engine/model/items/ItemType.h"
#include "support/shipped/StandardVehicles.h"

#include <stdexcept>

using ZEFA::Ptr;
using namespace ZEFA::KBX;

namespace shipped {
namespace {

// The algorithm's compaction parameter, and its value that leaves the loading uncompacted: the one
// that the axle loads of a vehicle with axle limits work with.
constexpr int8_t compactionParam = 5;
constexpr uint32_t noCompaction = 3;

// The restriction that keeps side 2 (the height) along the world's Z axis: this side up. (Task files
// keep turning restrictions, not bottom faces.)
constexpr uint16_t alongZ = 2;

// An item type: sides in mm, mass in kg. `fragility` 1: nothing on top; N: at most N - 1 of its kind on
// top; `floorOnly`: stands on the vehicle floor.
struct Goods {
    const char* name;
    uint32_t length, width, height, quantity;
    double mass;
    bool upright = false;
    uint32_t fragility = 0;
    bool floorOnly = false;
};

void addGoods(Objective& task, const Goods& goods) {
    Ptr<IItem3d> item = task.newItem();
    auto* type = dynamic_cast<ItemType*>(item.get());
    type->name_value = goods.name;
    type->size_value[0] = goods.length;
    type->size_value[1] = goods.width;
    type->size_value[2] = goods.height;
    type->mass_value = goods.mass;
    if (goods.upright)
        type->dir_restrict_value[2] = alongZ;
    for (uint32_t& fragility : type->fragility_value)
        fragility = goods.fragility;
    type->only4bottom_value = goods.floorOnly ? 1 : 0;
    item->setQuantity(goods.quantity);
    task.items()->push_back(item);
}

Ptr<Objective> makeTask(const std::string& algFolder, const char* vehicle, const std::vector<Goods>& goods) {
    Ptr<Objective> task(new Objective);
    task->loadDefaults(algFolder.c_str(), dataAlg);
    task->newTask();
    Ptr<IVehicle> chosen = standardVehicle(vehicle);
    if (!chosen)
        throw std::logic_error(std::string("no standard vehicle ") + vehicle);
    task->vehicles()->push_back(chosen);
    if (task->vehicles()->hasAxleLimits())
        task->alg->setParam(compactionParam, task->alg->getParam(compactionParam, nullptr), noCompaction);
    for (const Goods& g : goods)
        addGoods(*task, g);
    return task;
}

} // namespace

std::vector<ExampleTask> exampleTasks(const std::string& algFolder) {
    std::vector<ExampleTask> tasks;
    tasks.push_back({"cartons_lorry.kbx", makeTask(algFolder, "Lorry 7.5 t",
                                                   {{"Carton 1200x800x600", 1200, 800, 600, 8, 40.0},
                                                    {"Carton 800x600x500", 800, 600, 500, 20, 25.0},
                                                    {"Carton 600x400x400", 600, 400, 400, 40, 12.0},
                                                    {"Carton 400x300x300", 400, 300, 300, 60, 6.0}})});
    tasks.push_back(
        {"pallets_container.kbx",
         makeTask(algFolder, "40' Standard",
                  {{"EUR pallet 1200x800, 2 high", 1200, 800, 1100, 20, 450.0, true, 2},
                   {"Industrial pallet 1200x1000", 1200, 1000, 1400, 10, 700.0, true, 1, true}})});
    tasks.push_back(
        {"axles_semitrailer.kbx", makeTask(algFolder, "Semi-Trailer 13.6 m Curtain-Sider",
                                           {{"Machine part crate", 1200, 1000, 800, 8, 1500.0, true, 0, true},
                                            {"Glass rack (fragile)", 1200, 800, 2400, 8, 400.0, true, 1},
                                            {"Paint drums, 2 high", 1200, 800, 900, 12, 500.0, true, 2},
                                            {"Carton 600x400x400", 600, 400, 400, 40, 20.0}})});
    return tasks;
}

} // namespace shipped
