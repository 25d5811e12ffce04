// The main window with a small task: two vehicles and three item types in the tables; and the same
// with the finished result of that task on a page of its own.
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Solution.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/Panels.h"
#include "ui/screenshots/Screenshots.h"

namespace {

using ZEFA::Ptr;
using ZEFA::KBX::IVehicle;

// Makes a vehicle through the task and appends it to the task's list with quantity 1. Sizes 0, 1
// and 2 are length, width and height.
void addVehicle(ZEFA::KBX::Objective& task, int8_t kind, const char* name, uint32_t length, uint32_t width,
                uint32_t height, double tonnage) {
    Ptr<IVehicle> vehicle = task.newVehicle(kind, name, nullptr);
    vehicle->setSize(0, length);
    vehicle->setSize(1, width);
    vehicle->setSize(2, height);
    vehicle->setQuantity(1);
    vehicle->setTonnage(tonnage);
    task.vehicles()->push_back(vehicle);
}

// Shared start of both screenshots: a form that has run its start-up steps, with its own task
// filled. The window is not shown yet, so a caller can still add pages or resize it.
std::unique_ptr<TMainForm> mainWindowWithTask(ScreenshotContext& context) {
    ZEFA::initZEFA();
    auto form = std::make_unique<TMainForm>(context.workDir);
    form->FormCreate();
    form->timerInitTimer();
    ZEFA::KBX::Objective& task = *form->objective;
    addVehicle(task, 1, "Lorry test", 13600, 2450, 2700, 24000.0);
    addVehicle(task, 0, "Container 40'", 12030, 2350, 2390, 26000.0);
    const std::tuple<const char*, uint32_t, uint32_t> items[] = {
        {"Carton", 40, 0xFFD966}, {"Crate", 12, 0x6FA8DC}, {"Drum", 8, 0xE06666}};
    for (const auto& [name, quantity, colour] : items) {
        // The three types have the same size and mass and differ in name, quantity and colour;
        // together they make 40 + 12 + 8 = 60 pieces.
        Ptr<ZEFA::KBX::Item3dImpl> item(new ZEFA::KBX::Item3dImpl(name, 1200, 800, 600, quantity, colour));
        item->mass_value = 25;
        task.items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
    }
    // The tables are loaded once the vehicles and items are in the task; rows added to the task
    // later would need another load.
    form->LoadGrids();
    form->SetModified(1);
    form->pnlTaskAlg->setCollapsed(false);
    return form;
}

} // namespace

QUOBEL_SCREENSHOT(MainWindow) {
    auto form = mainWindowWithTask(context);
    form->show();
    return form;
}

QUOBEL_SCREENSHOT(MainWindowResult) {
    auto form = mainWindowWithTask(context);
    Ptr<ZEFA::KBX::Solution> solution = form->objective->newSolution("Plan");
    // The solution is run before its page is added, so the page is given a solution that has
    // already been calculated.
    solution->run();
    form->AddSolutionPage(solution, "Plan");
    form->resize(1200, 900);
    form->show();
    return form;
}
