#include "ui/platform/Cp1251Validator.h"

#include "framework/util/TextConverter.h"

Cp1251Validator::Cp1251Validator(QObject* parent) : QValidator(parent) {}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    return fitsCp1251(input) ? Acceptable : Invalid;
}

bool fitsCp1251(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return ZEFA::utf8ToCp1251(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))
               .replaced == 0;
}
