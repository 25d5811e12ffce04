// The alert dialog: a short keyed warning with OK, a long Russian question with Yes and No, and a refused
// task file with the errors of its read.
#include "framework/documents/ReadReport.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/screenshots/Screenshots.h"

namespace {

// The message as Execute lays it out, shown without a modal loop.
std::unique_ptr<QWidget> alertShowing(LangMulti& languages, const std::string& key, const std::string& text,
                                      int buttons, const std::string& details = {}) {
    auto form = std::make_unique<TAlertForm>(languages);
    form->PrepareMessage(key, text, buttons, details);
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

// The question about unsaved work: Yes, No and Cancel, asked every time (no "don't show" box).
QUOBEL_SCREENSHOT(AlertFormSaveQuestion) {
    return alertShowing(english(), "can_close",
                        "Do you want to save the changes you've made to this document? ",
                        alertYesNoCancel | alertQuestionIcon);
}

QUOBEL_SCREENSHOT(AlertFormReadFailure) {
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport("/home/planner/tasks/container 40ft.kbx"));
    for (int line = 120; line < 132; ++line)
        report->add(false, "XML_BadHexValue",
                    "String 'ZZ' has bad format of HEX value for element \"door_area\".",
                    "line " + std::to_string(line));
    return alertShowing(english(), fileErrorKey(8), fileErrorText(8), alertOk | alertErrorIcon,
                        readReportLines(*report));
}
