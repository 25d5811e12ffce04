#pragma once
// The note at a number cell's editor of a character or a paste its column cannot take (keyed
// "number_refused"): below the keyed text the field, the text the cell would have shown and the kind of
// number the cell takes, and, where the characters typed after it are refused too, that a key deleting
// or moving the caret ends that.

#include "ui/platform/TAdvStringGrid.h"

#include <QString>
#include <string>

class QWidget;

void NoteRefusedNumber(QWidget* field, const QString& refused, const std::string& fieldName,
                       TEditorType editor, bool holdsKeys);
