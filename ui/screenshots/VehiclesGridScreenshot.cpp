// The vehicles grid in its panel with the advanced columns shown: a container, a lorry whose front axle
// position overlaps the back one (its cells and the caption show their alarms), a freight car with its
// door and roof, and a semi-trailer.
#include "engine/model/interfaces/IVehAxles.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;
using ZEFA::Ptr;
using ZEFA::KBX::IVehicle;

// Holds the fake main window, the task and the grid for as long as the picture is taken.
class VehiclesGridReview : public QWidget {
public:
    VehiclesGridReview() {
        resize(1600, 280);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        panel = new TAdvPanel(this);
        layout->addWidget(panel);
        grid = new TAdvStringGrid(panel);
        grid->setDefaultColWidth(74);
        for (int8_t feature : {1, 7, 13})
            alg->setParam(feature, true, 0);
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        add(0, "Container 40'", 12030, 2350, 2390, 24000.0);
        Ptr<IVehicle> lorry = add(1, "Lorry 7.5t", 6200, 2450, 2400, 7500.0);
        auto* axles = dynamic_cast<ZEFA::KBX::IVehAxles*>(lorry.get());
        axles->setFrontAxlePos(4500); // 6200 - 2000 < 4500: the axles overlap
        axles->setBackAxlePos(2000);
        axles->setFrontAxleTon(3500.0);
        axles->setBackAxleTon(5000.0);
        axles->setFrontAxleMas(2100.0);
        axles->setBackAxleMas(1400.0);
        Ptr<IVehicle> car = add(2, "Box car", 13800, 2760, 2600, 60000.0);
        car->setDoorWidth(2500);
        car->setDoorHeight(2200);
        dynamic_cast<ZEFA::KBX::IVehRoof*>(car.get())->setRoofSize(400);
        add(4, "Semi-trailer", 13600, 2480, 2700, 24000.0);
        for (const char* name : {"actAdvVehicle", "actNewVehicle", "actDelVehicle", "actClearVehicles",
                                 "actDefVehicles", "actCloneVehicle"})
            form.addAction(name, "Vehicles", 41);
        mng = std::make_unique<GridMngVehicles>(task, grid);
        grid->OnGetCellColor = [this](int row, int col, int state, TGridBrush& brush, TGridFont& font) {
            mng->cellColors(col, row, state, brush, font);
        };
        mng->setAdvancedShown(true);
        grid->setGeometry(0, panel->CaptionHeight(), 1580, 240);
    }
    Ptr<IVehicle> add(int8_t kind, const char* name, uint32_t length, uint32_t width, uint32_t height,
                      double tonnage) {
        Ptr<IVehicle> vehicle = task->newVehicle(kind, name, nullptr);
        vehicle->setSize(0, length);
        vehicle->setSize(1, width);
        vehicle->setSize(2, height);
        vehicle->setQuantity(2);
        vehicle->setTonnage(tonnage);
        task->vehicles()->push_back(vehicle);
        return vehicle;
    }

    FakeMainForm form;
    TAdvPanel* panel;
    TAdvStringGrid* grid;
    Ptr<ZEFA::KBX::Objective> task{new ZEFA::KBX::Objective};
    Ptr<FakeKubrix> alg{new FakeKubrix};
    std::unique_ptr<GridMngVehicles> mng;
};

std::unique_ptr<QWidget> vehiclesGrid(ScreenshotContext&) {
    auto window = std::make_unique<VehiclesGridReview>();
    window->show();
    window->mng->layout();
    return window;
}

const bool vehiclesGridRegistered = registerScreenshot("vehicles-grid", &vehiclesGrid);

} // namespace
