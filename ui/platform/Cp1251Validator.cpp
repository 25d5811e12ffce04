#include "ui/platform/Cp1251Validator.h"

#include "framework/documents/IOF.h"
#include "framework/util/TextConverter.h"

#include <QTimer>

Cp1251Validator::Cp1251Validator(QObject* parent) : QValidator(parent) {}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    if (!longerThanAFileHolds(input) && fitsCp1251(input) && !(oneLine && firstTabOrLineBreak(input) >= 0))
        return Acceptable;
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
        if (const char16_t c = text.at(i).unicode(); c >= u'\t' && c <= u'\r')
            return i;
    return -1;
}

bool longerThanAFileHolds(const QString& text) {
    // A file counts UTF-8, one to three bytes for each unit of UTF-16.
    const auto units = static_cast<size_t>(text.size());
    return units > ZEFA::IOF::maxTextLength ||
           (units * 3 > ZEFA::IOF::maxTextLength &&
            static_cast<size_t>(text.toUtf8().size()) > ZEFA::IOF::maxTextLength);
}
