// The alert settings with three stored answers.
#include "ui/alert_set_form/TAlertSetForm.h"
#include "ui/screenshots/Screenshots.h"

#include <QSettings>

// Writes three stored answers into the default settings and only then builds the form, so that the
// form finds them whenever it reads them. The texts are static because the returned form was built
// on them.
QUOBEL_SCREENSHOT(AlertSetForm) {
    static LangMulti languages;
    QSettings settings;
    // One answer is four values under its key: "can_close" gives Alerts/can_close/Flags = 4, Value
    // = 6 and IsShow = 1. A second run overwrites the same entries.
    auto store = [&](const char* key, int flags, int value, int isShow, const char* msg) {
        settings.setValue(QString("Alerts/%1/Flags").arg(key), flags);
        settings.setValue(QString("Alerts/%1/Value").arg(key), value);
        settings.setValue(QString("Alerts/%1/IsShow").arg(key), isShow);
        settings.setValue(QString("Alerts/%1/Msg").arg(key), msg);
    };
    store("can_close", 4, 6, 1, "The task has changed. Save it before closing?");
    store("empty_result", 0, 1, 0, "The calculation placed <b>no item</b>.");
    store("cancel_remote", 3, 2, 1, "Stop the calculation on the server?");
    settings.sync();
    auto form = std::make_unique<TAlertSetForm>(languages);
    form->show();
    return form;
}
