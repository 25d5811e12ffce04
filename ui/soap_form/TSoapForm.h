#pragma once
// The remote service's connection dialog: user name, password (masked) and server address, filled from
// the stored parameters at every showing and stored only by OK. The default address is the language's
// "Addr" of the section "SoapForm", else the service's web site. The dialog checks nothing.

#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/TForm.h"

class TSoapForm : public TForm {
    Q_OBJECT
public:
    explicit TSoapForm(LangMulti& languages, QWidget* parent = nullptr);

    // Takes the language's texts, then the stored parameters.
    void FormShow() override;
    void btnKubrixClick();
    void btnOkClick();
    void btnCancelClick();

    // The language's default address; an empty one first takes the built-in one.
    std::string DefaultAddress();

    THTMLabel* htmHeader;
    TLabel* txtUser;
    TEdit* edtUser;
    TLabel* txtPassword;
    TEdit* edtPass;
    TLabel* txtAdress;
    TEdit* edtURL;
    TSpeedButton* btnKubrix;
    TButton* btnOk;
    TButton* btnCancel;

private:
    TLabel* makeCaption(const char* name, const char* caption, int top);
    TEdit* makeEdit(const char* name, int top, int width);
    TextContainer& section();

    LangMulti& languages_;
};
