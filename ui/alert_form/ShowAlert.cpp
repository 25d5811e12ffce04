#include "ui/alert_form/ShowAlert.h"

#include "ui/lang/LangMulti.h"

int ShowAlert(LangMulti& languages, AlertService& alerts, const std::string& key, const std::string& text,
              int buttons) {
    std::string translated = languages.currentLanguage().others["alert"][key].name;
    return alerts.Execute(key, translated.empty() ? text : translated, buttons);
}
