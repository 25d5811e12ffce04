// A report page of a 40-foot container with 1,000 boxes, built by the real worker: the HTML report with
// its pictures, the tree and the template editor, 1200 x 800.
#include "support/ui/ReportPageFixtures.h"
#include "ui/platform/Views.h"
#include "ui/screenshots/Screenshots.h"

namespace {

class ReportPageWindow : public QWidget {
public:
    ReportPageWindow() : page(testsupport::containerOf1000Boxes(), true) {
        resize(1200, 800);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&page.main.pager);
        page.main.pager.setCurrentWidget(&page.page);
        new QVBoxLayout(&page.page);
        frame = page.make(testsupport::reportWithPictures());
        page.page.layout()->addWidget(frame);
        frame->Start();
        page.waitForBuild();
        frame->ToggleEditPanel();
        frame->treeReport->setCurrentItem(frame->NodeByID(tniSteps));
    }
    testsupport::ReportPage page;
    TFrameRep* frame;
};

const bool registered = registerScreenshot("report-frame", [](ScreenshotContext&) {
    auto window = std::make_unique<ReportPageWindow>();
    window->show();
    return std::unique_ptr<QWidget>(std::move(window));
});

} // namespace
