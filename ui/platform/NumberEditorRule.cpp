#include "ui/platform/NumberEditorRule.h"

#include "ui/platform/Cp1251Validator.h"

#include <QKeyEvent>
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

// Whether a key types its text into a line edit, as the line takes it: a printable text without the
// control or meta key (those are the line's commands).
bool typesText(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

NumberEditorRule::NumberEditorRule(const char* pattern, QLineEdit* line)
    : QRegularExpressionValidator(QRegularExpression(pattern), line), line_(line) {
    line->setValidator(this);
    line->installEventFilter(this);
}

QValidator::State NumberEditorRule::validate(QString& input, int& pos) const {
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
    if (event->type() == QEvent::MouseButtonPress) {
        holding_ = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<const QKeyEvent*>(event);
    if (!typesText(key)) {
        holding_ = false;
        return false;
    }
    return refuseTyped(key.text());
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
