#pragma once
// A note at a field that takes neither the focus nor the keys: a tool-tip-like window of rich text below
// the field's caret, for what the field refused as it came in, so that the user typing on keeps typing
// into the field. It stays while the user types and goes when the field loses the focus or is hidden,
// its window moves or is resized, the note is clicked, or its time is up (10 s and 40 ms a character,
// as a tool tip's).

#include <QLabel>
#include <QTimer>

class FieldNote : public QLabel {
public:
    // Shows the text at the field; a note already at the field takes the new text. It stands below
    // `place` (in the field's coordinates: a cell of a table) when given, else below the caret.
    static FieldNote* showAt(QWidget* field, const QString& richText, const QRect& place = QRect());
    // The note shown at the field, null when none is.
    static FieldNote* shownAt(const QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit FieldNote(QWidget* field);
    void fitText(const QString& richText);
    void place();

    QWidget* field_;
    QRect place_;
    QTimer timer_;
};
