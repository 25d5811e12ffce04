#include "ui/alert_form/UnheldTextAlert.h"

#include "framework/documents/IOF.h"
#include "framework/util/Escape.h"
#include "framework/util/OneLineText.h"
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

constexpr const char* oneLineKey = "name_one_line";
constexpr const char* oneLineBuiltIn =
    "The text holds a tab or a line break, which a name cannot hold: a name is one line. It is refused, "
    "and nothing was changed.";

constexpr const char* controlKey = "name_control_character";
constexpr const char* controlBuiltIn =
    "The text holds a control character, which a task file cannot hold. It is refused, and nothing was "
    "changed.";

std::string refusalText(LangMulti& languages) {
    return textWithDefault(languages.currentLanguage().others["alert"], key, builtIn);
}

// A note's keyed text in the current language, the built-in one where there is none.
std::string keyedNoteText(const char* noteKey, const char* noteBuiltIn) {
    LangMulti* languages = uiLanguages();
    return languages ? textWithDefault(languages->currentLanguage().others["alert"], noteKey, noteBuiltIn)
                     : std::string(noteBuiltIn);
}

// The note on a text longer than a file holds, as the save of one would refuse it.
std::string longTextNote(const QString& text, const std::string& field) {
    return keyedNoteText(longKey, longBuiltIn) + "\n" +
           ZEFA::htmlEscape(field + ": a text of " + std::to_string(text.toUtf8().size()) +
                            " bytes is longer than the " + std::to_string(ZEFA::IOF::maxTextLength) +
                            " bytes that a file can hold");
}

// The note on a character a one-line field refuses: the keyed text, and the field and the character.
std::string characterNote(const char* noteKey, const char* noteBuiltIn, const std::string& field,
                          const std::string& character) {
    return keyedNoteText(noteKey, noteBuiltIn) + "\n" +
           ZEFA::htmlEscape(field + ": the text holds " + character);
}

// The note on a text that a one-line field refuses, naming its first tab or line break, else its first
// other control character; empty when it holds neither.
std::string oneLineNote(const QString& text, const std::string& field) {
    if (const qsizetype at = firstTabOrLineBreak(text); at >= 0)
        return characterNote(oneLineKey, oneLineBuiltIn, field,
                             ZEFA::tabOrLineBreakName(text.at(at).unicode()));
    if (const qsizetype at = firstControlCharacter(text); at >= 0)
        return characterNote(controlKey, controlBuiltIn, field,
                             ZEFA::controlCharacterName(text.at(at).unicode()));
    return {};
}

// Shows a note's lines (HTML, parted by "\n") at the field.
void showNote(QWidget* field, const std::string& note) {
    FieldNote::showAt(field, toQString(ZEFA::replaceAll(note, "\n", "<br/>")));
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
        showNote(field, longTextNote(text, fieldName));
        return;
    }
    // As the alert shows it: the keyed text, and the line below it.
    if (const std::string line = unheldTextLine(text, fieldName); !line.empty())
        showNote(field, keyedNoteText(key, builtIn) + "\n" + line);
    else if (const std::string note = oneLineNote(text, fieldName); !note.empty())
        showNote(field, note);
}
