#pragma once
// The refusal of a text given in a field (a dialog's, the template editor's) that holds a character
// windows-1251 cannot hold: keyed "char_not_held", with the error icon, and below it the field, the
// text and the character (the character only for a secret such as a password); an alert for a text
// taken at once (a dialog's OK), a note at the field for one refused as it comes in.

#include <QString>
#include <string>

class AlertService;
class LangMulti;
class QWidget;

// Whether windows-1251 holds the whole text; when it does not, shows the refusal and answers false.
bool TextHeldOrRefused(LangMulti& languages, AlertService& alerts, const QString& text,
                       const std::string& field, bool secret = false);
// The same through the program's alert service and languages (nothing is shown while there is none).
bool TextHeldOrRefused(const QString& text, const std::string& field, bool secret = false);

// The same refusal as a note at the field (`FieldNote`), which keeps the focus and the keys: for what was
// typed, pasted or dropped into a field that refuses it as it comes in, so that a user typing on loses
// no key to a message box. A text longer than a file can hold is noted as that ("text_too_long", the
// field and the text's bytes), and one that a name's field refuses for a tab or a line break as that
// ("name_one_line", the field and the character), or for another control character as that
// ("name_control_character", the field and the character).
void NoteUnheldText(QWidget* field, const QString& text, const std::string& fieldName);

// The line below the refusal (HTML): "Template name: \"S&#252;d\" holds \"&#252;\" (U+00FC), ...";
// empty when windows-1251 holds the whole text.
std::string unheldTextLine(const QString& text, const std::string& field, bool secret = false);
