// The help window on the shipped English help (the language root the build copies beside the program,
// found from here through "../lang"): the commands page at the run command's entry.
#include "ui/lang/LangMulti.h"
#include "ui/main/HelpViewer.h"
#include "ui/screenshots/Screenshots.h"

QUOBEL_SCREENSHOT(HelpViewerShipped) {
    LangMulti languages;
    languages.load();
    if (languages.baseDir.empty())
        return nullptr;
    QWidget* viewer =
        HelpViewer::display(languages.baseDir + "/en/help", "/context/forms/Actions.htm#actRun");
    if (!viewer)
        return nullptr;
    viewer->resize(640, 420);
    return std::unique_ptr<QWidget>(viewer);
}
