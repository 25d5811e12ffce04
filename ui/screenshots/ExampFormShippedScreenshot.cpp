// The examples window on the shipped examples page (the program folder the build filled, found from
// here through "../lang").
#include "ui/examp_form/TExampForm.h"
#include "ui/screenshots/Screenshots.h"

#include <filesystem>

QUOBEL_SCREENSHOT(ExampFormShipped) {
    static LangMulti languages;
    languages.load();
    if (languages.baseDir.empty())
        return nullptr;
    const std::string program = std::filesystem::path(languages.baseDir).parent_path().string();
    auto form = std::make_unique<TExampForm>(languages, nullptr, program);
    if (!form->pageLoaded)
        return nullptr;
    form->show();
    return form;
}
