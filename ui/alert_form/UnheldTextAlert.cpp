#include "ui/alert_form/UnheldTextAlert.h"

#include "framework/documents/IOF.h"
#include "framework/util/Escape.h"
#include "framework/util/ReplaceAll.h"
#include "framework/util/UnheldText.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/Cp1251Validator.h"
#include "ui/platform/FieldNote.h"
#include "ui/platform/QtText.h"

namespace {

constexpr const char* key = "char_not_held";
constexpr const char* builtIn =
    "The text holds a character that windows-1251, the code page of the program's "
    "texts, cannot hold. It is refused, and nothing was changed.";

constexpr const char* longKey = "text_too_long";
constexpr const char* longBuiltIn =
    "The text is longer than a file can hold. It is refused, and nothing was changed.";

std::string refusalText(LangMulti& languages) {
    return textWithDefault(languages.currentLanguage().others["alert"], key, builtIn);
}

// The note on a text longer than a file holds, as the save of one would refuse it.
std::string longTextNote(const QString& text, const std::string& field) {
    LangMulti* languages = uiLanguages();
    const std::string first =
        languages ? textWithDefault(languages->currentLanguage().others["alert"], longKey, longBuiltIn)
                  : std::string(longBuiltIn);
    return first + "\n" +
           ZEFA::htmlEscape(field + ": a text of " + std::to_string(text.toUtf8().size()) +
                            " bytes is longer than the " + std::to_string(ZEFA::IOF::maxTextLength) +
                            " bytes that a file can hold");
}

void showRefusal(LangMulti& languages, AlertService& alerts, const std::string& line) {
    ShowAlert(languages, alerts, key, refusalText(languages), alertOk | alertErrorIcon, line);
}

} // namespace

std::string unheldTextLine(const QString& text, const std::string& field, bool secret) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<size_t>(utf8.size()));
    const ZEFA::CheckedText checked = ZEFA::utf8ToCp1251Checked(view);
    if (checked.held())
        return {};
    std::string reason = ZEFA::unheldReason(view, *checked.unheld);
    if (secret) // the text itself is not shown
        reason = "the text" + reason.substr(reason.rfind("\" holds \"") + 1);
    return ZEFA::htmlEscapeKeepingUnheld(field + ": " + reason);
}

bool TextHeldOrRefused(LangMulti& languages, AlertService& alerts, const QString& text,
                       const std::string& field, bool secret) {
    const std::string line = unheldTextLine(text, field, secret);
    if (line.empty())
        return true;
    showRefusal(languages, alerts, line);
    return false;
}

bool TextHeldOrRefused(const QString& text, const std::string& field, bool secret) {
    const std::string line = unheldTextLine(text, field, secret);
    if (line.empty())
        return true;
    AlertService* alerts = programAlerts();
    LangMulti* languages = uiLanguages();
    if (alerts && languages)
        showRefusal(*languages, *alerts, line);
    else if (alerts)
        alerts->Execute(key, builtIn, alertOk | alertErrorIcon, line);
    return false;
}

void NoteUnheldText(QWidget* field, const QString& text, const std::string& fieldName) {
    if (longerThanAFileHolds(text)) {
        FieldNote::showAt(field, toQString(ZEFA::replaceAll(longTextNote(text, fieldName), "\n", "<br/>")));
        return;
    }
    const std::string line = unheldTextLine(text, fieldName);
    if (line.empty())
        return;
    LangMulti* languages = uiLanguages();
    // As the alert shows it: the keyed text, and the line below it.
    const std::string note = (languages ? refusalText(*languages) : std::string(builtIn)) + "\n" + line;
    FieldNote::showAt(field, toQString(ZEFA::replaceAll(note, "\n", "<br/>")));
}
