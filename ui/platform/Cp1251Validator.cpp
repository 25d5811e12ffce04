#include "ui/platform/Cp1251Validator.h"

#include "framework/util/TextConverter.h"

#include <QTimer>

Cp1251Validator::Cp1251Validator(QObject* parent) : QValidator(parent) {}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    if (fitsCp1251(input))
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
