// The about box with the built-in texts.
#include "ui/about_box/TAboutBox.h"
#include "ui/screenshots/Screenshots.h"

QUOBEL_SCREENSHOT(AboutBox) {
    static LangMulti languages;
    auto box = std::make_unique<TAboutBox>(languages);
    box->show();
    return box;
}
