// The algorithm-settings grid in its panel with every group expanded: a speed and a style chosen, some
// features on, the rule numbers filled in.
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/alg/GridMngAlg.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;

// Holds the fake main window, the task and the grid for as long as the picture is taken.
class AlgGridReview : public QWidget {
public:
    AlgGridReview() {
        resize(620, 560);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        panel = new TAdvPanel(this);
        layout->addWidget(panel);
        auto* grid = new TAdvStringGrid(panel);
        alg->level = 2;
        alg->setParam(11, true, 1);
        alg->setParam(2, true, 0);
        alg->setParam(5, true, 2);
        alg->setParam(6, true, 2);
        alg->setParam(17, true, 300);
        alg->setParam(9, true, 20);
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        mng = std::make_unique<GridMngAlg>(task, grid);
        mng->loadFromTask();
        grid->ExpandAll();
        grid->setGeometry(0, panel->CaptionHeight(), 600, 520);
    }

    FakeMainForm form;
    TAdvPanel* panel;
    ZEFA::Ptr<ZEFA::KBX::Objective> task{new ZEFA::KBX::Objective};
    ZEFA::Ptr<FakeKubrix> alg{new FakeKubrix};
    std::unique_ptr<GridMngAlg> mng;
};

std::unique_ptr<QWidget> algGrid(ScreenshotContext&) {
    auto window = std::make_unique<AlgGridReview>();
    window->show();
    window->mng->layout();
    return window;
}

const bool algGridRegistered = registerScreenshot("alg-grid", &algGrid);

} // namespace
