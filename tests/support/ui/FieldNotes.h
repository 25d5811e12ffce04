#pragma once
// The note a field shows of what it refused as it came in (`FieldNote`), as the user reads it.

#include "ui/platform/FieldNote.h"

#include <QTextDocument>
#include <string>

namespace testsupport {

// The shown note's text, its lines parted by "\n" (UTF-8); empty while the field shows none.
inline std::string fieldNoteText(const QWidget* field) {
    const FieldNote* note = FieldNote::shownAt(field);
    if (!note)
        return {};
    QTextDocument shown;
    shown.setHtml(note->text());
    return shown.toPlainText().toStdString();
}

} // namespace testsupport
