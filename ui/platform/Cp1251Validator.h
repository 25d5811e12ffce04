#pragma once
// The rule of the free-text editors: text in memory is windows-1251, so a letter that code page cannot
// hold is refused as it is typed or pasted (as a number editor refuses a letter) instead of turning
// into "?" when the editor closes.

#include <QValidator>
#include <functional>

class Cp1251Validator : public QValidator {
public:
    explicit Cp1251Validator(QObject* parent = nullptr);

    // Acceptable when windows-1251 holds every character of the input, else invalid (and `OnRefused`,
    // when set, is told of the input once control is back in the event loop).
    State validate(QString& input, int& pos) const override;

    std::function<void(const QString& refused)> OnRefused;
};

// Whether windows-1251 holds every character of the text.
bool fitsCp1251(const QString& text);
