/*
 * Moves the record database's settings between a RecordDatabaseSettings value and one group of
 * QSettings. Loading starts from the value's own defaults, reveals the sealed password and adds
 * the data folder; saving seals the password first and then writes the texts. An empty text is
 * stored as a missing key, and a missing key reads back as an empty text, so both directions
 * agree.
 */
#include "ui/settings/RecordDatabaseSettingsStore.h"

#include "framework/settings/SecretText.h"

#include <QDir>
#include <QStandardPaths>

namespace ZEFA {

namespace {

std::string settingText(QSettings& settings, const char* name) {
    return settings.value(name).toString().toStdString();
}

void setSettingText(QSettings& settings, const char* name, const std::string& value) {
    // Removing the key also clears an earlier value, so emptying a field, the password included,
    // does not leave the old text behind.
    if (value.empty())
        settings.remove(name);
    else
        settings.setValue(name, QString::fromStdString(value));
}

} // namespace

RecordDatabaseSettings loadRecordDatabaseSettings(QSettings& settings, ILogger* logger) {
    RecordDatabaseSettings values;
    settings.beginGroup("RecordDatabase");
    std::string driver = settingText(settings, "Driver");
    // An absent driver keeps the default that RecordDatabaseSettings sets itself.
    if (!driver.empty())
        values.driver = driver;
    values.file = settingText(settings, "File");
    values.host = settingText(settings, "Host");
    values.port = settingText(settings, "Port");
    values.database = settingText(settings, "Database");
    values.user = settingText(settings, "User");
    values.sslMode = settingText(settings, "SslMode");
    std::string sealed = settingText(settings, "Password");
    settings.endGroup();
    if (!sealed.empty())
        revealSecret(sealed, values.password, logger);
    // The data folder is not a stored setting: it is worked out on each load and created if
    // needed, and saving does not write it.
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty()) {
        QDir().mkpath(data);
        values.dataFolder = data.toStdString();
    }
    return values;
}

bool saveRecordDatabaseSettings(QSettings& settings, const RecordDatabaseSettings& values, ILogger* logger) {
    std::string sealed;
    // Sealing comes before the first write, so a failure here leaves the whole stored group as it
    // was. An empty password needs no sealing and passes on as an empty text.
    if (!values.password.empty()) {
        sealed = protectSecret(values.password, logger);
        if (sealed.empty())
            return false;
    }
    settings.beginGroup("RecordDatabase");
    setSettingText(settings, "Driver", values.driver);
    setSettingText(settings, "File", values.file);
    setSettingText(settings, "Host", values.host);
    setSettingText(settings, "Port", values.port);
    setSettingText(settings, "Database", values.database);
    setSettingText(settings, "User", values.user);
    setSettingText(settings, "SslMode", values.sslMode);
    setSettingText(settings, "Password", sealed);
    settings.endGroup();
    // QSettings may delay its writes; sync forces them out so that the status below also covers
    // errors in writing.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ZEFA
