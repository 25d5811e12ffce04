// Quobel [--debug[=N]] [--rest_autosave=FILE] [--gh=LANG] [task files...]: the cargo-loading planner.
#include "engine/records/CalcRequest.h"
#include "engine/task/InitZefa.h"
#include "engine/tuning/TuningTypes.h"
#include "ui/about_box/TAboutBox.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/alert_set_form/TAlertSetForm.h"
#include "ui/dlg_report/TDlgReport.h"
#include "ui/dlg_transl/TDlgTransl.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/TRegistry.h"
#include "ui/soap_form/TSoapForm.h"

#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <curl/curl.h>
#include <exception>
#include <memory>

namespace {

// The text is taken as UTF-8. Exceptions that are not std::exception come with an empty text, so
// their box has no message.
void showException(const char* text) {
    QMessageBox::critical(nullptr, "Quobel", QString::fromUtf8(text));
}

// An exception that escapes an event handler is shown, and the program goes on.
class QuobelApplication : public QApplication {
public:
    using QApplication::QApplication;

    // The catch sits around the delivery of a single event, because an exception must not travel
    // through Qt's event loop. The false answer reports the event as not handled.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            showException(error.what());
        } catch (...) {
            showException("");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT); // before any thread
    ZEFA::initZEFA();
    ZEFA::KBX::registerTuningTypes();
    ZEFA::KBX::registerRecordTypes();
    // On Unix the QApplication constructor sets the C locale from the environment, so the numeric
    // locale has to be set after it.
    QuobelApplication application(argc, argv);
    // Numbers are always written and read with a point.
    std::setlocale(LC_NUMERIC, "C");
    useProgramSettingsRoot();
    QApplication::setApplicationDisplayName("Quobel");
    // The application object lives outside this block, so the handlers below can still show a
    // message box.
    try {
        // The main window goes last: the other forms use its languages.
        auto mainForm = std::make_unique<TMainForm>();
        for (int i = 1; i < argc; ++i)
            mainForm->arguments.emplace_back(argv[i]);
        // These forms are locals made after the main window and are destroyed before it. The
        // window keeps their addresses, so its destructor must not use them.
        TDlgReport dlgReport(mainForm->languages, *mainForm->alertsRelay());
        TDlgTransl dlgTransl(mainForm->languages);
        TAboutBox aboutBox(mainForm->languages);
        TAlertForm alertForm(mainForm->languages);
        setProgramAlerts(&alertForm);
        TSoapForm soapForm(mainForm->languages);
        TAlertSetForm alertSetForm(mainForm->languages);
        TExampForm exampForm(mainForm->languages);
        mainForm->setReportDialog(&dlgReport);
        mainForm->dlgTransl = &dlgTransl;
        mainForm->alertSetForm = &alertSetForm;
        mainForm->alertForm = &alertForm;
        mainForm->setExamplesForm(&exampForm);
        // The lambdas capture the forms by reference and are good only while this block runs. This
        // one shows the examples only when the stored answer is 0 and their page has loaded;
        // showExamplesModal asks neither.
        mainForm->showExamples = [&] {
            if (alertForm.StoredAnswer(examplesKey) == 0 && exampForm.pageLoaded)
                ShowExampForm(exampForm, alertForm);
        };
        mainForm->examplesFound = [&] { return exampForm.pageLoaded; };
        mainForm->showExamplesModal = [&] { ShowExampForm(exampForm, alertForm); };
        mainForm->showAlertSettings = [&] { alertSetForm.ShowModal(); };
        mainForm->showSoapForm = [&] { return soapForm.ShowModal(); };
        mainForm->setAboutBox(&aboutBox);
        mainForm->FormCreate();
        mainForm->show();
        application.exec();
        // The alert form ends with this block, so the program-wide pointer to it is dropped first.
        setProgramAlerts(nullptr);
    } catch (const std::exception& error) {
        showException(error.what());
    } catch (...) {
        showException("");
    }
    // Stands after the block, so that the window and the forms are gone before curl is shut down.
    curl_global_cleanup();
    return 0;
}
