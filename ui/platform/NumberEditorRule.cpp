#include "ui/platform/NumberEditorRule.h"

#include "ui/platform/Cp1251Validator.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

namespace {

// The line's text with `typed` in place of its selection, else at its caret; `at` and `end` are where
// the typed text goes and where the rest of the old text starts.
QString withTyped(const QLineEdit& line, const QString& typed, int& at, int& end) {
    QString text = line.text();
    at = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    end = line.hasSelectedText() ? at + line.selectionLength() : at;
    return text.replace(at, end - at, typed);
}

bool digitAt(const QString& text, int index) {
    return index >= 0 && index < text.size() && text.at(index).isDigit();
}

// Whether a key types its text into a line edit, as the line takes it: a printable text, unless Ctrl
// alone or Ctrl and Shift are held (the line's commands); with Alt, AltGr (Ctrl and Alt) or Meta it types.
bool typesText(const QKeyEvent& key) {
    const QString text = key.text();
    const Qt::KeyboardModifiers held = key.modifiers();
    return !text.isEmpty() && text.at(0).isPrint() && held != Qt::ControlModifier &&
           held != (Qt::ControlModifier | Qt::ShiftModifier);
}

// Whether a key that types nothing edits the line's text or moves its caret or selection. Shift, Ctrl,
// Alt, AltGr, Caps Lock and the like do neither.
bool editsOrMoves(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    static constexpr QKeySequence::StandardKey commands[] = {
        QKeySequence::SelectAll, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine};
    for (QKeySequence::StandardKey command : commands)
        if (key.matches(command))
            return true;
    return false;
}

} // namespace

NumberEditorRule::NumberEditorRule(const char* pattern, QLineEdit* line)
    : QRegularExpressionValidator(QRegularExpression(pattern), line), line_(line) {
    line->setValidator(this);
    line->installEventFilter(this);
}

QValidator::State NumberEditorRule::validate(QString& input, int& pos) const {
    if (pasted)
        pasted->drop(input, pos);
    const State state = judge(input, pos);
    if (state == Invalid && pasted)
        pasted->refused();
    return state;
}

QValidator::State NumberEditorRule::judge(QString& input, int& pos) const {
    if (longerThanAFileHolds(input)) {
        if (telling && OnTooLong)
            QTimer::singleShot(0, this, [this, input] { OnTooLong(input); });
        return Invalid;
    }
    const State state = QRegularExpressionValidator::validate(input, pos);
    if (state == Invalid)
        tell(input, false);
    return state;
}

bool NumberEditorRule::refuses(const QString& text) const {
    if (longerThanAFileHolds(text))
        return false;
    QString probe = text;
    int pos = 0;
    return QRegularExpressionValidator::validate(probe, pos) == Invalid;
}

bool NumberEditorRule::eventFilter(QObject* watched, QEvent* event) {
    if (watched != line_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        holding_ = false;
        return false;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<const QKeyEvent*>(event);
        if (typesText(key))
            return refuseTyped(key.text());
        if (editsOrMoves(key))
            holding_ = false;
        return false;
    }
    case QEvent::InputMethod: {
        // An input method's text is typed text: refused, it is not committed, and the composing goes on.
        auto& input = *static_cast<QInputMethodEvent*>(event);
        if (!input.commitString().isEmpty() && refuseTyped(input.commitString()))
            input.setCommitString(QString());
        return false;
    }
    default:
        return false;
    }
}

bool NumberEditorRule::refuseTyped(const QString& typed) {
    if (holding_) {
        tell(heldBy_, true);
        return true;
    }
    int at = 0;
    int end = 0;
    const QString after = withTyped(*line_, typed, at, end);
    if (!refuses(after))
        return false;
    const QString& before = line_->text();
    holding_ = digitAt(before, at - 1) || digitAt(before, end);
    heldBy_ = after;
    tell(after, holding_);
    return true;
}

void NumberEditorRule::tell(const QString& refused, bool holdsKeys) const {
    if (telling && OnRefused)
        QTimer::singleShot(0, this, [this, refused, holdsKeys] { OnRefused(refused, holdsKeys); });
}
