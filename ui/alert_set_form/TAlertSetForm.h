#pragma once
// The alert settings: every message key with a stored answer ("Alerts\<key>", sorted by key), its
// message, whether it is shown again and the answer given while it is not. Each row keeps its answer as
// a code, so equal or empty button captions never mix answers up, and OK writes only the rows whose
// tick or answer changed. A hand-made subkey with a missing or non-integer value reads it as 0.

#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TForm.h"

#include <map>
#include <string>
#include <vector>

class TAlertSetForm : public TForm {
    Q_OBJECT
public:
    // One listed alert.
    struct SAlertProp {
        std::string key;
        int flags = 0;
        // The subkey opened, so its row has a check box.
        bool opened = false;
        bool storedDontShow = false;
        int storedAnswer = 0;
        // The answer of the row: the stored one until another is chosen.
        int answer = 0;
    };

    explicit TAlertSetForm(LangMulti& languages, QWidget* parent = nullptr);

    // Rebuilds the list from the settings at every showing.
    void FormShow() override;
    void PrepareGrid();
    // The answer column gets a drop-down list of the answers of the row's buttons.
    void gridAlertSetGetEditorType(int col, int row, TEditorType& editor);
    void gridAlertSetComboChange(int col, int row, int itemIndex);
    void ButtonOkClick();

    // The answers a button set offers, in the order of its buttons.
    static std::vector<int> answersOf(int flags);
    // The caption of an answer: the alert dialog's button text of the language, else the built-in one.
    std::string answerCaption(int answer);

    TAdvOfficePager* pagerSet;
    TAdvOfficePage* pageAlerts;
    TAdvStringGrid* gridAlertSet;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    std::vector<SAlertProp> alerts;
    std::map<int, std::string> answerCaptions;

private:
    TextContainer& texts();
    // The language's text of the key in the section "alert_set_form", else the built-in one.
    std::string shownText(const char* key, const char* builtIn);

    LangMulti& languages_;
};
