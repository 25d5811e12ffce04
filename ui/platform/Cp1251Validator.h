#pragma once
// The rule of the free-text editors: text in memory is windows-1251, so a letter that code page cannot
// hold is refused as it is typed or pasted (as a number editor refuses a letter) instead of turning
// into "?" when the editor closes; and a text longer than a file can hold is refused whole at once,
// before the field lays it out. A one-line field (a name) refuses a tab or a line break too, and any
// other control character, which a task file cannot hold.

#include <QObject>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QLineEdit;

// A cell copied from a spreadsheet reaches the clipboard as its text and a line break: one line break (a
// line feed, or a carriage return and a line feed) that ends what a paste or a drop puts into a cell's
// line editor is no part of the value. The editor's rule drops it before it judges the text.
class PastedLineBreak : public QObject {
public:
    // Follows the line's text (a child of the line).
    explicit PastedLineBreak(QLineEdit* line);

    // The text the line holds before the next edit: the cell's own, as the editor is filled with it.
    void filledWith(const QString& text) { before_ = text; }
    // Drops the line break that ends what the edit put in, `input` being the line's text after it and
    // `pos` the caret after what it put in. The line checks the text so corrected once more before it
    // takes it: that check drops nothing.
    void drop(QString& input, int& pos) const;
    // The editor's rule refused the text: no check of a corrected text follows.
    void refused() const { corrected_.reset(); }
    // The line's break dropper, or null.
    static PastedLineBreak* of(const QLineEdit* line);

private:
    QString before_;
    mutable std::optional<QString> corrected_;
};

class Cp1251Validator : public QValidator {
public:
    explicit Cp1251Validator(QObject* parent = nullptr);

    // Acceptable when windows-1251 holds every character of the input, a file holds its length and a
    // one-line field's input holds no tab, line break or other control character, else invalid (and
    // `OnRefused`, when set, is told of the input once control is back in the event loop). A cell editor's
    // pasted line break is dropped first (`pasted`).
    State validate(QString& input, int& pos) const override;

    std::function<void(const QString& refused)> OnRefused;
    bool oneLine = false;
    const PastedLineBreak* pasted = nullptr;
};

// Whether windows-1251 holds every character of the text.
bool fitsCp1251(const QString& text);
// Where the text's first tab or line break (line feed, carriage return, vertical tab, form feed) stands;
// -1 when it holds none.
qsizetype firstTabOrLineBreak(const QString& text);
// Where the text's first control character other than a tab or a line break stands (one a task file
// cannot hold, `ZEFA::firstControlCharacter`); -1 when it holds none.
qsizetype firstControlCharacter(const QString& text);
// Whether the text is longer than a text of a file may be (`IOF::maxTextLength` bytes of UTF-8).
bool longerThanAFileHolds(const QString& text);
