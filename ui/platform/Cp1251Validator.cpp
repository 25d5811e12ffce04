/*
 * Decides whether a line edit may take a new text. PastedLineBreak remembers the last text and
 * first strips one line break from the end of what was just put in; validate then checks length,
 * code page and, for one-line fields, control characters. A refused text leaves the edit as it
 * was.
 */
#include "ui/platform/Cp1251Validator.h"

#include "framework/documents/IOF.h"
#include "framework/util/Escape.h"
#include "framework/util/OneLineText.h"
#include "framework/util/TextConverter.h"

#include <QLineEdit>
#include <QTimer>
#include <algorithm>

Cp1251Validator::Cp1251Validator(QObject* parent) : QValidator(parent) {}

// Being a child of the line edit, it is destroyed with it and can be found by of().
PastedLineBreak::PastedLineBreak(QLineEdit* line) : QObject(line) {
    connect(line, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

void PastedLineBreak::drop(QString& input, int& pos) const {
    // The corrected text may be validated again; stripping it twice would turn a pasted "a\n\n"
    // into "a".
    const bool checkedAgain = corrected_ && *corrected_ == input;
    corrected_.reset();
    if (checkedAgain)
        return;
    // What the edit put in ends at the caret and begins after what it kept of the text before it: the
    // start they share, and the end past the caret.
    const qsizetype kept = std::min(before_.size() - (input.size() - pos), qsizetype{pos});
    qsizetype start = 0;
    while (start < kept && start < before_.size() && before_.at(start) == input.at(start))
        ++start;
    // With "abcd" before and "abX\ncd" now, caret at 4, the kept start is 2 and the insertion is
    // "X\n". The result is "abXcd" with the caret at 3.
    const QStringView put = QStringView(input).mid(start, pos - start);
    const qsizetype length = put.endsWith(u"\r\n") ? 2 : put.endsWith(u'\n') ? 1 : 0;
    if (length == 0)
        return;
    input.remove(pos - length, length);
    pos -= static_cast<int>(length);
    corrected_ = input;
}

PastedLineBreak* PastedLineBreak::of(const QLineEdit* line) {
    for (QObject* child : line->children())
        if (auto* pasted = dynamic_cast<PastedLineBreak*>(child))
            return pasted;
    return nullptr;
}

QValidator::State Cp1251Validator::validate(QString& input, int& pos) const {
    // Must precede the checks, or the trailing break would count as a one-line fault.
    if (pasted)
        pasted->drop(input, pos);
    const bool oneLineFault =
        oneLine && (firstTabOrLineBreak(input) >= 0 || firstControlCharacter(input) >= 0);
    if (!longerThanAFileHolds(input) && fitsCp1251(input) && !oneLineFault)
        return Acceptable;
    if (pasted)
        pasted->refused();
    // Deferred until the edit has finished, so the handler does not run inside it. With `this` as
    // context, the call is dropped if the validator is gone.
    if (OnRefused)
        QTimer::singleShot(0, this, [this, input] { OnRefused(input); });
    return Invalid;
}

bool fitsCp1251(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return ZEFA::utf8ToCp1251Checked(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))
        .held();
}

qsizetype firstTabOrLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (ZEFA::breaksLine(text.at(i).unicode()))
            return i;
    return -1;
}

qsizetype firstControlCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (const char16_t c = text.at(i).unicode(); c < 0x80 && ZEFA::forbiddenInXml(static_cast<char>(c)))
            return i;
    return -1;
}

bool longerThanAFileHolds(const QString& text) {
    // A file counts UTF-8, one to three bytes for each unit of UTF-16.
    const auto units = static_cast<size_t>(text.size());
    // The text is converted only when its length leaves doubt. With a limit of 100, 101 units are
    // too long and 33 always fit (99 bytes at most); 34 to 100 are measured.
    return units > ZEFA::IOF::maxTextLength ||
           (units * 3 > ZEFA::IOF::maxTextLength &&
            static_cast<size_t>(text.toUtf8().size()) > ZEFA::IOF::maxTextLength);
}
