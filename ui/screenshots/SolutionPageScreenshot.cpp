// A solution page of a lorry the engine loaded with 30 boxes, 1200 x 800: once on its "Resume" page
// (summary, small view and the vehicles' table) and once on "View" (the tree beside the 3D view).
#include "support/ui/SolutionPageFixtures.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

// The page with the fake main window it needs, alive as long as the picture's window.
class SolutionPageWindow : public QWidget {
public:
    explicit SolutionPageWindow(bool view) {
        resize(1200, 800);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        frame = new TFrameSol(this, testsupport::solvedLorryTask(), 1);
        frame->ShowResult();
        if (view) {
            frame->pagerSol->setCurrentWidget(frame->pageSol3dView);
            frame->SetStepLevel(2);
        }
    }
    testsupport::FakeSolutionMain main;
    TFrameSol* frame;
};

std::unique_ptr<QWidget> solutionPage(bool view) {
    auto window = std::make_unique<SolutionPageWindow>(view);
    window->show();
    return window;
}

const bool resumeRegistered =
    registerScreenshot("solution-resume", [](ScreenshotContext&) { return solutionPage(false); });
const bool viewRegistered =
    registerScreenshot("solution-view", [](ScreenshotContext&) { return solutionPage(true); });

} // namespace
