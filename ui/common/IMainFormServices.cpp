/*
 * Keeps one pointer to the installed main window, not owned and null until set; each lookup goes
 * through it and tolerates its absence.
 */
#include "ui/common/IMainFormServices.h"

#include "ui/platform/TAction.h"

namespace {

IMainFormServices* theMainForm = nullptr;

} // namespace

IMainFormServices* mainForm() {
    return theMainForm;
}

void setMainForm(IMainFormServices* services) {
    theMainForm = services;
}

bool serverMode() {
    IMainFormServices* main = mainForm();
    // Also false without a window or a server action.
    return main && main->actServer() && main->actServer()->isChecked();
}

TAction* mainAction(const char* name) {
    IMainFormServices* main = mainForm();
    if (!main)
        return nullptr;
    for (TAction* action : main->mainActions())
        if (action && action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}
