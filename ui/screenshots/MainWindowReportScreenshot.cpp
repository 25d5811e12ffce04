// The main window with a result page of a lorry and a report page opened from its template menu, the
// report built by the real worker; 1200 x 850.
#include "engine/task/InitZefa.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/main/TMainForm.h"
#include "ui/reports/FrameRep.h"
#include "ui/screenshots/Screenshots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QThread>
#include <filesystem>

QUOBEL_SCREENSHOT(MainWindowReport) {
    ZEFA::initZEFA();
    testsupport::registerReportCreators();
    auto form = std::make_unique<TMainForm>(context.workDir);
    form->FormCreate();
    form->timerInitTimer();
    form->resize(1200, 850);
    // A shipped template named like the default report, listed first in the menu.
    form->languages.baseDir = context.workDir + "/lang";
    std::filesystem::create_directories(form->ShippedReportsDir());
    ZEFA::Ptr<ZEFA::KBX::Report> shipped(new ZEFA::KBX::Report);
    shipped->name = "Report";
    testsupport::writeTemplate(form->ShippedReportsDir() + "Report.r3d", *shipped, "windows-1251");
    form->FillTemplateMenu();

    form->AddSolutionPage(testsupport::solvedLorryTask(), "Lorry plan");
    if (!form->pmenuRTemplate->actions().isEmpty())
        form->pmenuRTemplate->actions().front()->trigger();
    if (TFrameRep* frame = form->RepFrameOfPage()) {
        QElapsedTimer timer;
        timer.start();
        while (frame->State() != psFinished && frame->State() != psTerminated && timer.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
    }
    form->show();
    return form;
}
