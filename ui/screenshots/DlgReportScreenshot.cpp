// The report-template dialog saving (name box shown) and loading (list only), over a listed folder.
#include "engine/task/Report.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/dlg_report/TDlgReport.h"
#include "ui/screenshots/Screenshots.h"

namespace {

// Makes the one dialog both pictures use, with only loadMode telling them apart. The texts and the
// alert form are static because the dialog is returned and outlives this call.
std::unique_ptr<QWidget> templateDialog(bool loadMode) {
    static LangMulti languages;
    static TAlertForm alerts(languages);
    auto dialog = std::make_unique<TDlgReport>(languages, alerts);
    // Fixed names, so the picture does not depend on the templates a machine has.
    dialog->reportTemplates = [] {
        return std::vector<std::string>{"Default", "Loading plan", "Vehicles and axles", "Rest of the items"};
    };
    dialog->report = ZEFA::Ptr<ZEFA::KBX::Report>(new ZEFA::KBX::Report);
    dialog->report->name = "Loading plan";
    dialog->loadMode = loadMode;
    dialog->show();
    // Rows count from 0, so this is "Loading plan", the report's own name. A row can be selected
    // only once the list is filled.
    dialog->listRepors->setCurrentRow(1);
    return dialog;
}

} // namespace

QUOBEL_SCREENSHOT(DlgReportSave) {
    return templateDialog(false);
}

QUOBEL_SCREENSHOT(DlgReportLoad) {
    return templateDialog(true);
}
