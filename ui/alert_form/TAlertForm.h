#pragma once
// The program-wide dialog of keyed messages: the current language's text for the key (else the
// caller's) and the caller's details below it, a set of buttons with its icon, and "don't show this
// message again", whose answer is stored per key under "Alerts\<key>" ("Value", "Flags", "Msg",
// "IsShow") and returned from then on without showing; an error, or a question about the user's work,
// is shown every time and stores nothing. Return answers the default button (Yes, or OK alone), Escape
// and the close box Cancel. It serves one message at a time; creating it starts the update check.

#include "ui/alert_form/AlertService.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Labels.h"
#include "ui/platform/TForm.h"

#include <QIcon>
#include <memory>

class CheckUpdateThread;

class TAlertForm : public TForm, public AlertService {
    Q_OBJECT
public:
    explicit TAlertForm(LangMulti& languages, QWidget* parent = nullptr);
    ~TAlertForm() override;

    // Starts the update check.
    void FormCreate();

    using AlertService::Execute;
    int Execute(const std::string& key, const std::string& text, int buttons,
                const std::string& details) override;
    // The stored answer when the user asked not to see the message again, else 0.
    int StoredAnswer(const std::string& key);
    // Stores the answer with the present tick of the check box.
    void WriteAnswer(const std::string& key, int answer, const std::string& text, int buttons);
    void StoreAnswer(const std::string& key, int answer, const std::string& text, int buttons, bool dontShow);

    // Steps of Execute: the message into the label (the stored answer, 0 for none), then the layout.
    int PrepareMessage(const std::string& key, const std::string& text, int buttons = alertOk,
                       const std::string& details = {});
    void FitToText();
    void SetButtons(int buttons);
    void ArrangeButtons();
    void SetIcon(int buttons);

    // A message is on screen; `finished` follows its answer.
    bool Executing() const { return executing_; }

    TButton* ButtonOk;
    TButton* ButtonYes;
    TButton* ButtonNo;
    TButton* ButtonCancel;
    TCheckBox* CheckBoxShow;
    THTMLabel* HTMLLabelMsg;
    TImage* imageIcon;

    std::unique_ptr<CheckUpdateThread> updateThread;
    QIcon icon;

private:
    TButton* makeButton(const char* name, const char* caption, QRect place, int modalResult);
    // The widest the message may be for the dialog to fit on its screen.
    int widestMessage() const;

    LangMulti& languages_;
    bool executing_ = false;
};

// Every occurrence of `from` replaced by `to`; inserted text is not searched again.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to);
