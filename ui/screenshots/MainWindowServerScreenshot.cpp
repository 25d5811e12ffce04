// The main window in server mode with the online toolbar shown.
#include "engine/task/InitZefa.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/TAction.h"
#include "ui/screenshots/Screenshots.h"

QUOBEL_SCREENSHOT(MainWindowServerMode) {
    ZEFA::initZEFA();
    auto form = std::make_unique<TMainForm>(context.workDir);
    form->FormCreate();
    form->timerInitTimer();
    // No connection parameters: the order requests are cancelled.
    form->showSoapForm = [] { return 2; };
    form->show();
    form->actServer()->trigger();
    return form;
}
