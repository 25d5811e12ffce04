// The pallets grid in its panel with the advanced columns shown: three pallet types, one with a
// fragility above its bound (the row and the caption show their alarm links), one placed on the bottom.
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;

// Holds the fake main window, the task and the grid for as long as the picture is taken.
class PalletsGridReview : public QWidget {
public:
    PalletsGridReview() {
        resize(1180, 260);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        panel = new TAdvPanel(this);
        layout->addWidget(panel);
        grid = new TAdvStringGrid(panel);
        grid->setDefaultColWidth(80);
        for (int8_t feature : {1, 15, 20}) // the maximum-pressure switch (18) stays off: its column greys
            alg->setParam(feature, true, 0);
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        struct Pallet {
            const char* name;
            uint32_t quantity, length, width, fragility;
            double tonnage;
            uint32_t bottom;
        };
        for (const Pallet& p :
             {Pallet{"EUR", 20, 1200, 800, 0, 1000.0, 0}, Pallet{"FIN", 10, 1200, 1000, 20000, 1500.0, 0},
              Pallet{"Half", 4, 800, 600, 2, 500.0, 1}}) {
            auto pallet = task->newPallet();
            pallet->setName(p.name);
            pallet->setQuantity(p.quantity);
            pallet->setPanSize(0, p.length);
            pallet->setPanSize(1, p.width);
            pallet->setFragility(p.fragility);
            pallet->setTonnage(p.tonnage);
            pallet->setOnly4bottom(p.bottom);
            task->pallets()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IVehicle>(pallet));
        }
        for (const char* name : {"actAdvPallet", "actNewPallet", "actDelPallet", "actClearPallets",
                                 "actDefPallets", "actClonePallet"})
            form.addAction(name, "Pallets", 41);
        mng = std::make_unique<GridMngPallets>(task, grid);
        grid->OnGetCellColor = [this](int row, int col, int state, TGridBrush& brush, TGridFont& font) {
            mng->cellColors(col, row, state, brush, font);
        };
        mng->setAdvancedShown(true);
        grid->setGeometry(0, panel->CaptionHeight(), 1160, 220);
    }

    FakeMainForm form;
    TAdvPanel* panel;
    TAdvStringGrid* grid;
    ZEFA::Ptr<ZEFA::KBX::Objective> task{new ZEFA::KBX::Objective};
    ZEFA::Ptr<FakeKubrix> alg{new FakeKubrix};
    std::unique_ptr<GridMngPallets> mng;
};

std::unique_ptr<QWidget> palletsGrid(ScreenshotContext&) {
    auto window = std::make_unique<PalletsGridReview>();
    window->show();
    window->mng->layout();
    return window;
}

const bool palletsGridRegistered = registerScreenshot("pallets-grid", &palletsGrid);

} // namespace
