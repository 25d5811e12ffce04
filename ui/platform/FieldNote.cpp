/*
 * Keeps one note per field, as a direct child found again by its object name, and restarts its
 * timer at each showing. A showing stores the place, sizes the note to its text, then positions it
 * from that size, so this order matters. Afterwards an event filter on the field and its window, a
 * click or the timer hides the note, which stays for the next showing.
 */
#include "ui/platform/FieldNote.h"

#include <QEvent>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr const char* noteName = "fieldNote";
// The widest a note is laid out; a longer text wraps at its words.
constexpr int widestNote = 480;
// Between the caret (or a one-line field's bottom) and the note.
constexpr int gap = 2;

} // namespace

FieldNote::FieldNote(QWidget* field)
    : QLabel(field, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), field_(field) {
    setObjectName(noteName);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::RichText);
    setPalette(QToolTip::palette());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    field->installEventFilter(this);
    // Moving the window sends the field no Move event of its own, so without this filter the note,
    // a separate window, would stay behind on the screen.
    if (QWidget* window = field->window(); window != field)
        window->installEventFilter(this);
}

FieldNote* FieldNote::showAt(QWidget* field, const QString& richText, const QRect& place) {
    if (!field)
        return nullptr;
    auto* note = field->findChild<FieldNote*>(noteName, Qt::FindDirectChildrenOnly);
    if (!note)
        note = new FieldNote(field);
    note->place_ = place;
    note->fitText(richText);
    note->place();
    note->show();
    note->raise();
    const auto characters = QTextDocumentFragment::fromHtml(richText).toPlainText().size();
    // The plain text is counted, so tags add no time: 100 characters stay 14 seconds, and the cap
    // at 1000 limits a note to 50.
    note->timer_.start(10000 + 40 * static_cast<int>(std::min<qsizetype>(characters, 1000)));
    return note;
}

FieldNote* FieldNote::shownAt(const QWidget* field) {
    auto* note = field ? field->findChild<FieldNote*>(noteName, Qt::FindDirectChildrenOnly) : nullptr;
    return note && note->isVisible() ? note : nullptr;
}

bool FieldNote::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // A FocusOut counts only from the field itself; the other three events hide the note when
        // they reach the window too.
        if (isVisible() && (watched == field_ || event->type() != QEvent::FocusOut))
            hide();
        break;
    default:
        break;
    }
    return false;
}

void FieldNote::mousePressEvent(QMouseEvent*) {
    hide();
}

void FieldNote::fitText(const QString& richText) {
    setText(richText);
    setWordWrap(false);
    QSize size = sizeHint();
    if (size.width() > widestNote) {
        setWordWrap(true);
        size = QSize(widestNote, heightForWidth(widestNote));
    }
    resize(size);
}

void FieldNote::place() {
    QRect caret = place_.isValid() ? place_ : field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Without a usable caret the field's whole height stands in for it, which makes the field
    // count as one line and puts the note beneath it.
    if (!caret.isValid())
        caret = QRect(0, 0, 1, field_->height());
    // Below a one-line field, else below the caret's line inside the field.
    const bool oneLine = field_->height() < 3 * std::max(caret.height(), 1);
    // A field 24 high with a caret 16 high is one line (24 < 48), so the note starts at 26.
    const int below = (oneLine ? field_->height() : caret.bottom() + 1) + gap;
    const int left = std::clamp(caret.left(), 0, std::max(field_->width() - 1, 0));
    QPoint at = field_->mapToGlobal(QPoint(left, below));
    if (const QScreen* screen = field_->screen()) {
        const QRect area = screen->availableGeometry();
        // Without room below, the note goes above the field, or above the caret's line in a taller
        // one.
        if (at.y() + height() > area.bottom())
            at.setY(field_->mapToGlobal(QPoint(0, oneLine ? 0 : caret.top())).y() - height() - gap);
        // The inner max keeps the upper bound from dropping below the lower one when the note is
        // wider than the screen; std::clamp requires that.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(at);
}
