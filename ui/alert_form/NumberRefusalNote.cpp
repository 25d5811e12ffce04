/*
 * Composes a two-part note and shows it at the field whose input was refused. The first part is
 * the language's text, or the built-in one while there are no languages; the second names the
 * field, the refused text and the kind of number expected.
 */
#include "ui/alert_form/NumberRefusalNote.h"

#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/FieldNote.h"
#include "ui/platform/QtText.h"

namespace {

constexpr const char* numberRefusedKey = "number_refused";
constexpr const char* numberRefusedText =
    "The cell takes only a number of its column's kind. What was typed or pasted is refused, and nothing "
    "was changed.";

// The number an editor of the kind takes, as the note names it.
const char* numberKind(TEditorType editor) {
    switch (editor) {
    case edFloat:
        return "number (digits, one decimal point or comma, an exponent after \"e\")";
    case edNumeric:
        return "whole number (digits, a minus sign before them)";
    // Editors other than the two above are described as taking digits alone.
    default:
        return "whole number (digits alone)";
    }
}

} // namespace

void NoteRefusedNumber(QWidget* field, const QString& refused, const std::string& fieldName,
                       TEditorType editor, bool holdsKeys) {
    LangMulti* languages = uiLanguages();
    const std::string first = languages ? textWithDefault(languages->currentLanguage().others["alert"],
                                                          numberRefusedKey, numberRefusedText)
                                        : numberRefusedText;
    // Yields, for example: Weight: "1x" is no whole number (digits alone).
    QString line = toQString(fieldName) + ": \"" +
                   QString::fromUtf8(ZEFA::controlsShown(refused.toStdString())) + "\" is no " +
                   numberKind(editor);
    if (holdsKeys)
        line += "; the keys typed after it are refused until a key deletes or moves the caret";
    // Each part is escaped by itself, so typed markup shows as characters while the "<br/>"
    // between them still breaks the line.
    FieldNote::showAt(field, toQString(first).toHtmlEscaped() + "<br/>" + line.toHtmlEscaped());
}
