#pragma once
// The rule of a grid's number editor: the editor takes the digits of its pattern (a minus sign, a decimal
// point or comma and an exponent where the column takes them), and a text longer than a file can hold is
// refused whole at once, as the free-text rule refuses it. A character the pattern cannot take is not
// typed, and the refusal is told; where it would stand next to a digit, the characters typed after it are
// refused too (the same refusal told again) until a key that edits the text or moves the caret or the
// selection (Backspace, Delete, an arrow, Home, End, select all, cut, paste) or a click in the field, so
// that the digits on both sides of a refused point, comma or letter never run together into another
// number; Shift, Ctrl, Alt, AltGr or Caps Lock pressed between them ends nothing. An input method's text
// is typed text to the rule. A paste or a drop the pattern cannot take is refused whole and told.
// Refusals are told once control is back in the event loop.

#include <QRegularExpressionValidator>
#include <functional>

class PastedLineBreak;
class QLineEdit;

class NumberEditorRule : public QRegularExpressionValidator {
public:
    // Becomes the line's validator and sees its keys and clicks before the line does.
    NumberEditorRule(const char* pattern, QLineEdit* line);

    State validate(QString& input, int& pos) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Nothing is told while false (the editor being filled with its cell's text).
    bool telling = true;
    // A cell editor's pasted line break, dropped before the text is judged.
    const PastedLineBreak* pasted = nullptr;
    // A text longer than a file can hold.
    std::function<void(const QString& refused)> OnTooLong;
    // A text the pattern cannot take: what the field would have held, and whether the characters typed
    // after it are refused too.
    std::function<void(const QString& refused, bool holdsKeys)> OnRefused;

private:
    // The text with its pasted line break dropped, judged (a refusal told).
    State judge(QString& input, int& pos) const;
    // Whether the pattern refuses the text (one longer than a file holds is the validation's to refuse).
    bool refuses(const QString& text) const;
    // A text typed into the line (a key's, an input method's): refused (and told) or let through.
    bool refuseTyped(const QString& typed);
    void tell(const QString& refused, bool holdsKeys) const;

    QLineEdit* line_;
    bool holding_ = false;
    QString heldBy_; // the refusal that holds the keys
};
