// The remote-connection dialog with a stored user and password.
#include "ui/screenshots/Screenshots.h"
#include "ui/soap_form/TSoapForm.h"
#include "ui/soapclient/RemouteSolutionPrm.h"

QUOBEL_SCREENSHOT(SoapForm) {
    static LangMulti languages;
    WriteRemouteSolutionPrm({"dispatcher", "not shown", ""});
    auto form = std::make_unique<TSoapForm>(languages);
    form->show();
    return form;
}
