// The alert dialog: a short keyed warning with OK, and a long Russian question with Yes and No.
#include "ui/alert_form/TAlertForm.h"
#include "ui/screenshots/Screenshots.h"

namespace {

// The message as Execute lays it out, shown without a modal loop.
std::unique_ptr<QWidget> alertShowing(LangMulti& languages, const std::string& key, const std::string& text,
                                      int buttons) {
    auto form = std::make_unique<TAlertForm>(languages);
    form->PrepareMessage(key, text);
    form->FitToText();
    form->SetButtons(buttons);
    form->SetIcon(buttons);
    form->show();
    return form;
}

LangMulti& english() {
    static LangMulti languages;
    return languages;
}

} // namespace

QUOBEL_SCREENSHOT(AlertFormOk) {
    return alertShowing(english(), "empty_result",
                        "The calculation placed <b>no item</b>.\nCheck the sizes of the vehicles.", alertOk);
}

QUOBEL_SCREENSHOT(AlertFormYesNo) {
    static LangMulti languages;
    LangText ru;
    ru.folder = "ru";
    ru.charset = 204;
    TextContainer& buttons = ru.forms["AlertFor"];
    buttons["ButtonYes"].name = LangMulti::toCp1251("Да");
    buttons["ButtonNo"].name = LangMulti::toCp1251("Нет");
    buttons["CheckBoxShow"].name = LangMulti::toCp1251("больше не показывать это сообщение");
    languages.langs = {ru};
    std::string text = LangMulti::toCp1251(
        "Задача изменена после последнего расчёта, и результаты на открытых страницах больше не "
        "соответствуют её данным.\nСохранить задачу в файл перед закрытием программы? Несохранённые "
        "изменения транспортных средств, паллет и грузов будут потеряны.");
    return alertShowing(languages, "can_close", text, alertYesNo);
}
