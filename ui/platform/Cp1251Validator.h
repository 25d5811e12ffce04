#pragma once
// The rule of the free-text editors: text in memory is windows-1251, so a letter that code page cannot
// hold is refused as it is typed or pasted (as a number editor refuses a letter) instead of turning
// into "?" when the editor closes; and a text longer than a file can hold is refused whole at once,
// before the field lays it out. A one-line field (a name) refuses a tab or a line break too.

#include <QValidator>
#include <functional>

class Cp1251Validator : public QValidator {
public:
    explicit Cp1251Validator(QObject* parent = nullptr);

    // Acceptable when windows-1251 holds every character of the input, a file holds its length and a
    // one-line field's input holds no tab or line break, else invalid (and `OnRefused`, when set, is told
    // of the input once control is back in the event loop).
    State validate(QString& input, int& pos) const override;

    std::function<void(const QString& refused)> OnRefused;
    bool oneLine = false;
};

// Whether windows-1251 holds every character of the text.
bool fitsCp1251(const QString& text);
// Where the text's first tab or line break (line feed, carriage return, vertical tab, form feed) stands;
// -1 when it holds none.
qsizetype firstTabOrLineBreak(const QString& text);
// Whether the text is longer than a text of a file may be (`IOF::maxTextLength` bytes of UTF-8).
bool longerThanAFileHolds(const QString& text);
