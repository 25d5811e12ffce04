// The record database's settings in an INI file: the password sealed, refused keys and values.
#include "ui/settings/RecordDatabaseSettingsStore.h"
#include "framework/settings/SecretText.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <QStandardPaths>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace ZEFA;
using testsupport::RecordingLogger;

namespace {

// Gives the raw bytes on disk rather than what QSettings would decode, so the test can tell a
// sealed password from a plain one. A file that cannot be opened gives an empty string, on which
// the searches for the section name and the seal's prefix fail.
std::string iniBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(RecordDatabaseSettingsStoreTest, PasswordIsSealedAndComesBack) {
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    // Test mode turns Qt's standard locations away from the user's own. It holds for the whole
    // process, not just for this test.
    QStandardPaths::setTestModeEnabled(true);
    const std::string ini = dir.file("quobel.ini");
    RecordDatabaseSettings values;
    values.driver = "postgresql";
    values.host = "db.example";
    values.port = "5433";
    values.user = "calc";
    values.password = "Secr3t-Pw";
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        // The block matters: the destructor of QSettings writes pending changes out, and iniBytes
        // reads the file right after it.
        QSettings settings(QString::fromStdString(ini), QSettings::IniFormat);
        ASSERT_TRUE(saveRecordDatabaseSettings(settings, values, log.get()));
    }
    std::string bytes = iniBytes(ini);
    EXPECT_NE(bytes.find("[RecordDatabase]"), std::string::npos);
    EXPECT_NE(bytes.find("v1:"), std::string::npos);
    EXPECT_EQ(bytes.find("Secr3t"), std::string::npos);
    {
        QSettings settings(QString::fromStdString(ini), QSettings::IniFormat);
        RecordDatabaseSettings back = loadRecordDatabaseSettings(settings, log.get());
        EXPECT_EQ(back.driver, "postgresql");
        EXPECT_EQ(back.host, "db.example");
        EXPECT_EQ(back.port, "5433");
        EXPECT_EQ(back.user, "calc");
        // The database name was never set in the values saved, so it comes back empty.
        EXPECT_EQ(back.database, "");
        EXPECT_EQ(back.password, "Secr3t-Pw");
    }
    EXPECT_TRUE(log->lines.empty());

    // A changed value gives no password and a warning without it.
    {
        QSettings settings(QString::fromStdString(ini), QSettings::IniFormat);
        std::string sealed = settings.value("RecordDatabase/Password").toString().toStdString();
        // With "v1:" at indices 0 to 2, index 4 is the second character of the sealed text. An 'A'
        // there becomes 'B' and anything else becomes 'A', so the value is sure to differ.
        sealed[4] = sealed[4] == 'A' ? 'B' : 'A';
        settings.setValue("RecordDatabase/Password", QString::fromStdString(sealed));
        EXPECT_EQ(loadRecordDatabaseSettings(settings, log.get()).password, "");
        EXPECT_EQ(log->count("W", "SecretText"), 1u);
    }
    // A key file readable by others: the same.
    chmod(defaultSecretKeyFile().c_str(), 0640);
    {
        QSettings settings(QString::fromStdString(ini), QSettings::IniFormat);
        saveRecordDatabaseSettings(settings, values, log.get());
        EXPECT_EQ(loadRecordDatabaseSettings(settings, log.get()).password, "");
    }
    // The log is not cleared between the blocks: one warning came from the changed value, so at
    // least one more must come from the key file's mode.
    EXPECT_GE(log->count("W", "SecretText"), 2u);
    for (const std::string& line : log->lines)
        EXPECT_EQ(line.find("Secr3t"), std::string::npos);
}

// The INI file named here is never written, so each value read is the loader's own default. The
// call also shows that the logger may be left out.
TEST(RecordDatabaseSettingsStoreTest, DefaultsWhenNothingIsSet) {
    testsupport::TempDir dir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings settings(QString::fromStdString(dir.file("empty.ini")), QSettings::IniFormat);
    RecordDatabaseSettings values = loadRecordDatabaseSettings(settings);
    EXPECT_EQ(values.driver, "sqlite");
    EXPECT_EQ(values.file, "");
    EXPECT_EQ(values.password, "");
}

} // namespace
