/*
 * Keeps the working data of one document: a task with its vehicles, pallets and items, the
 * algorithm settings, and one list of solutions and reports. newTask empties this data and refills
 * it from the optional def_ members, while initStorage fills in whatever parts are absent. The
 * methods that make a vehicle, pallet, item, solution or report only return it; the caller has to
 * add it. A solution gets clones of the task and the settings, so later edits here do not reach
 * it.
 */
#include "engine/task/Objective.h"

#include "engine/model/items/IItemType.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/TaskSimple.h"
#include "framework/object/RootFactory.h"

#include <cstdio>

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(Objective)

namespace {

// Gives the task any of its three lists that it lacks.
void completeObjectiveLists(ITask& task) {
    if (!task.vehicles())
        task.setVehicles(ZEFA::Ptr<VehicleList>(new VehicleList));
    if (!task.pallets())
        task.setPallets(ZEFA::Ptr<VehicleList>(new VehicleList));
    if (!task.items())
        task.setItems(ZEFA::Ptr<ItemList>(new ItemList));
}

} // namespace

// Item types start out null; newSolution supplies an empty list on its copy where they are still
// absent.
Objective::Objective() {
    ZEFA::Ptr<TaskSimple> task(new TaskSimple);
    task->setVehicles(ZEFA::Ptr<VehicleList>(new VehicleList));
    task->setPallets(ZEFA::Ptr<VehicleList>(new VehicleList));
    task->setItems(ZEFA::Ptr<ItemList>(new ItemList));
    task->setItemTypes(nullptr);
    tsk = ZEFA::ptr_cast<ITask>(task);
    resetAlgorithm();
}

// Sets the order in which the references are dropped, whatever the order of the member
// declarations: defaults, task, algorithm, then solutions.
Objective::~Objective() {
    def_itm = nullptr;
    def_pal = nullptr;
    def_veh = nullptr;
    def_alg = nullptr;
    tsk = nullptr;
    alg = nullptr;
    solutions.clear();
}

// Asks the factory by name, so a creator that knows "AlgParam" must be registered before the first
// Objective is built; otherwise the settings may stay empty, which resetAlgorithm reports as 0.
ZEFA::Ptr<IKubrix> Objective::createDefaultAlgorithm() const {
    return ZEFA::ptr_cast<IKubrix>(ZEFA::RootFactory::instance().create("AlgParam"));
}

// Resets an existing settings object in place instead of replacing it, so other holders of the
// pointer see the defaults too.
int Objective::resetAlgorithm() {
    if (!alg)
        alg = createDefaultAlgorithm();
    if (!alg)
        return 0;
    alg->setDefaults();
    return 1;
}

int8_t Objective::speed() const {
    return alg ? static_cast<int8_t>(alg->speed()) : int8_t(4);
}

// 0 stands both for absent settings and for a level the settings refuse.
int Objective::setSpeed(const int8_t& level) {
    return alg && alg->setSpeed(level) ? 1 : 0;
}

void Objective::newTask() {
    if (!tsk) {
        // Only a part copy lacks a task; it gets one as a read container does.
        ZEFA::Ptr<ITask> task(new TaskSimple);
        completeObjectiveLists(*task);
        tsk = task;
    }
    resetAlgorithm();
    solutions.clear();
    ownFile_.clear();
    ownIdentity_ = ZEFA::FileIdentity();
    // Must come before the default lists are set below, or it would empty them again.
    tsk->clearLists();
    item_counter = 0;
    pallet_counter = 0;
    color_counter = 0;
    // Defaults are cloned and not assigned, so edits to the new task leave them intact for the
    // next call.
    if (def_alg) {
        ZEFA::CloneMap map;
        alg = ZEFA::cloneAs<IKubrix>(def_alg.get(), &map);
    }
    if (def_veh) {
        ZEFA::CloneMap map;
        tsk->setVehicles(ZEFA::cloneAs<VehicleList>(def_veh.get(), &map));
    }
    if (def_pal) {
        ZEFA::CloneMap map;
        tsk->setPallets(ZEFA::cloneAs<VehicleList>(def_pal.get(), &map));
    }
    if (def_itm) {
        ZEFA::CloneMap map;
        tsk->setItems(ZEFA::cloneAs<ItemList>(def_itm.get(), &map));
    }
}

bool Objective::initStorage() {
    if (!alg)
        resetAlgorithm();
    ZEFA::Ptr<ITask> task = tsk;
    // A task of another class, or none, gives way to an empty TaskSimple; a TaskSimple keeps the
    // lists it has.
    if (!ZEFA::fastCast<TaskSimple>(task.get()))
        task = new TaskSimple;
    completeObjectiveLists(*task);
    tsk = task;
    item_counter = 0;
    pallet_counter = 0;
    color_counter = 0;
    return true;
}

// A report alone makes the objective non-empty, as it shares the list with the solutions. An
// absent list counts as an empty one, and the algorithm settings are not looked at.
bool Objective::isEmpty() const {
    if (!solutions.empty())
        return false;
    if (!tsk)
        return true;
    const ZEFA::Ptr<ItemList> itemList = tsk->items();
    const ZEFA::Ptr<VehicleList> palletList = tsk->pallets();
    const ZEFA::Ptr<VehicleList> vehicleList = tsk->vehicles();
    return (!itemList || itemList->empty()) && (!palletList || palletList->empty()) &&
           (!vehicleList || vehicleList->empty());
}

ZEFA::Ptr<VehicleList> Objective::vehicles() const {
    return tsk ? tsk->vehicles() : ZEFA::Ptr<VehicleList>();
}

ZEFA::Ptr<VehicleList> Objective::pallets() const {
    return tsk ? tsk->pallets() : ZEFA::Ptr<VehicleList>();
}

ZEFA::Ptr<ItemList> Objective::items() const {
    return tsk ? tsk->items() : ZEFA::Ptr<ItemList>();
}

ZEFA::Ptr<IVehicle> Objective::newVehicle(const int8_t& kind, const std::string& name,
                                          const ZEFA::Ptr<IVehicle>& source) {
    ZEFA::Ptr<IVehicle> vehicle = createVehicle(kind, source);
    // The name is set last and so replaces one taken over from the source.
    if (vehicle)
        vehicle->setName(name);
    return vehicle;
}

ZEFA::Ptr<PalletVehicle> Objective::newPallet() {
    // Raised before use, so the first name after a reset is "pal01"; the hundredth is "pal100", as
    // the width of two is only a minimum.
    ++pallet_counter;
    ZEFA::Ptr<PalletVehicle> pallet(new PalletVehicle);
    char name[32];
    std::snprintf(name, sizeof name, "pal%02d", static_cast<int>(pallet_counter));
    pallet->setName(name);
    pallet->setPanSize(0, 1200);
    pallet->setPanSize(1, 800);
    pallet->setPanHeight(100);
    pallet->setMaxHeight(0);
    pallet->setPanBorder(0);
    pallet->setTonnage(-1.0);
    pallet->setPanMass(0.0);
    // The cast yields 4294967295, the largest uint32_t.
    pallet->setQuantity(static_cast<uint32_t>(-1));
    pallet->setOnly4bottom(0);
    return pallet;
}

ZEFA::Ptr<IItem3d> Objective::newItem() {
    ++item_counter;
    char name[32];
    std::snprintf(name, sizeof name, "item%02d", static_cast<int>(item_counter));
    // Read before it is raised: "item01" takes colour index 0, "item02" index 1.
    const uint32_t color = defaultItemColor(color_counter);
    ++color_counter;
    ZEFA::Ptr<Item3dImpl> item(new Item3dImpl(name, 1000, 1000, 1000, 1, color));
    item->mass_value = 1.0;
    return ZEFA::ptr_cast<IItem3d>(item);
}

ZEFA::Ptr<Solution> Objective::newSolution(const char* name) {
    ZEFA::Ptr<Solution> solution(new Solution);
    if (tsk) {
        ZEFA::CloneMap map;
        ZEFA::Ptr<ITask> copy = ZEFA::cloneAs<ITask>(tsk.get(), &map);
        if (copy) {
            // Has to precede the next statement, which reads the confirm time.
            copy->confirm();
            // The copy is the run's task: its time is when the run was made, as for a remote run.
            copy->setCreateTime(copy->confirmTime());
            copy->setStatus(3);
            copy->setName(name ? name : "");
            if (!copy->itemTypes())
                copy->setItemTypes(ZEFA::Ptr<ItemTypeList>(new ItemTypeList));
            solution->task = copy;
        }
    }
    ZEFA::CloneMap algMap;
    solution->alg = ZEFA::cloneAs<IKubrix>(alg.get(), &algMap);
    // Comes last, once the task copy and the settings are in place.
    solution->prepare();
    return solution;
}

void Objective::addSolution(const ZEFA::Ptr<Solution>& solution) {
    solutions.push_back(ZEFA::ptr_cast<ZEFA::IStorage>(solution));
}

ZEFA::Ptr<Report> Objective::newReport(const char* name) {
    ZEFA::Ptr<Report> report(new Report);
    report->name = name ? name : "";
    return report;
}

void Objective::addReport(const ZEFA::Ptr<Report>& report) {
    solutions.push_back(ZEFA::ptr_cast<ZEFA::IStorage>(report));
}

void Objective::prepareSolution(const ZEFA::Ptr<Solution>& solution) {
    // The solution is prepared here only when addPack reports failure for the current task.
    if (!solution->addPack(tsk))
        solution->prepare();
}

} // namespace ZEFA::KBX
