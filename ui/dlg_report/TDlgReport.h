#pragma once
// The report-template dialog: saves the template of a report (everything it holds but its solution)
// under a name into the user's reports folder, or loads a listed template into it. A name is a file
// name (`isTemplateFileName`): what cannot be one is refused with an alert, at the save and the load alike. A
// failed save or load is shown and leaves the dialog open; a refused file leaves the report as it was, and
// the report keeps its solution on every path.

#include "engine/task/Report.h"
#include "framework/object/Ptr.h"
#include "ui/alert_form/AlertService.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/TForm.h"

#include <functional>
#include <string>
#include <vector>

class TDlgReport : public TForm {
    Q_OBJECT
public:
    TDlgReport(LangMulti& languages, AlertService& alerts, QWidget* parent = nullptr);

    // Lists the templates and shows the report's name (hidden when loading).
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
    // A double click: the clicked name, then OK.
    void listReporsChange();
    // Enter and space act as a double click; true when the key was taken.
    bool listReporsKeyPress(int key);
    // The window's own steps in the language walks: an empty title takes hint 028.
    void CollectTexts(TextContainer& section);
    void ApplyTexts(TextContainer& section);

    // Esc and the close box end as Cancel does.
    void reject() override;

    // A template name that stays a file name inside the folder (`isTemplateFileName`).
    static bool ValidTemplateName(const std::string& name);

    ZEFA::Ptr<ZEFA::KBX::Report> report;
    bool loadMode = false;

    // Set by the main window: the user's reports folder (saves go there), the template names, and the
    // file a name loads from (empty when there is none). Names are windows-1251; a name's file is in the
    // file system's encoding.
    std::function<std::string()> reportsDir;
    std::function<std::vector<std::string>()> reportTemplates;
    std::function<std::string(const std::string& name)> reportTemplatePath;

    TListBox* listRepors;
    TEdit* editReportName;
    TButton* OKBtn;
    TButton* CancelBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void titleFromHint(TextContainer& section);
    // The user's reports folder with its closing '/'; empty when it is not known.
    std::string ownTemplatesFolder() const;
    // Writes the template; an error text when it failed.
    std::string saveTemplate(const std::string& name);
    // Reads the template, all or nothing; false when it was refused (its message was shown).
    bool loadTemplate(const std::string& name);

    LangMulti& languages_;
    AlertService& alerts_;
};
