/*
 * Chooses between the language's text and the caller's, then passes the message on to the alert
 * service and returns its answer.
 */
#include "ui/alert_form/ShowAlert.h"

#include "ui/common/HintTexts.h"
#include "ui/lang/LangMulti.h"

int ShowAlert(LangMulti& languages, AlertService& alerts, const std::string& key, const std::string& text,
              int buttons, const std::string& details) {
    // Only the text is replaced; `details` goes through as given.
    std::string translated = languages.currentLanguage().others["alert"][key].name;
    return alerts.Execute(key, translated.empty() ? text : translated, buttons, details);
}

int ShowProgramAlert(const std::string& key, const std::string& text, int buttons,
                     const std::string& details) {
    AlertService* alerts = programAlerts();
    // answerNone is 0, which differs from each button's answer, so callers can tell that nobody
    // was asked.
    if (!alerts)
        return answerNone;
    LangMulti* languages = uiLanguages();
    // An alert without a key has no language text to look up.
    if (key.empty() || !languages)
        return alerts->Execute(key, text, buttons, details);
    return ShowAlert(*languages, *alerts, key, text, buttons, details);
}
