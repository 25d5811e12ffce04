// The remote connection parameters in the registry, the password sealed.
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "framework/settings/SecretText.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"
#include "support/ui/UiTest.h"

#include <QSettings>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class RemouteSolutionPrmTest : public testing::Test {
protected:
    void SetUp() override { testsupport::clearProgramSettings(); }
};

TEST_F(RemouteSolutionPrmTest, NothingStoredReadsEmptyAndIncomplete) {
    RemouteSolutionPrm prm = ReadRemouteSolutionPrm();
    EXPECT_EQ(prm.login, "");
    EXPECT_EQ(prm.password, "");
    EXPECT_EQ(prm.server_url, "");
    EXPECT_TRUE(prm.isIncomplete());
}

TEST_F(RemouteSolutionPrmTest, PasswordIsSealedAndReadBack) {
    const std::string password = "Zebra-77\xCF\xF0"; // with two windows-1251 letters
    WriteRemouteSolutionPrm({"user", password, "https://host.test/calc"});
    std::string stored = testsupport::TempDir::read(testsupport::programSettingsFile());
    EXPECT_NE(stored.find("Remoute"), std::string::npos);
    EXPECT_EQ(stored.find("Zebra"), std::string::npos);
    EXPECT_EQ(stored.find("\xD0\x9F"), std::string::npos); // the first letter in UTF-8

    testsupport::RecordingLogger log;
    RemouteSolutionPrm prm = ReadRemouteSolutionPrm(&log);
    EXPECT_EQ(prm.login, "user");
    EXPECT_EQ(prm.password, password);
    EXPECT_EQ(prm.server_url, "https://host.test/calc");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(RemouteSolutionPrmTest, EmptyValuesReplaceStoredOnes) {
    WriteRemouteSolutionPrm({"user", "pw", "https://host.test"});
    WriteRemouteSolutionPrm({"", "", ""});
    RemouteSolutionPrm prm = ReadRemouteSolutionPrm();
    EXPECT_EQ(prm.login, "");
    EXPECT_EQ(prm.password, "");
    EXPECT_EQ(prm.server_url, "");
}

TEST_F(RemouteSolutionPrmTest, UnreadablePasswordReadsEmptyWithWarningWithoutValue) {
    WriteRemouteSolutionPrm({"user", "hunter2", "https://host.test"});
    std::string keyFile = ZEFA::defaultSecretKeyFile();
    ASSERT_TRUE(fs::exists(keyFile));
    fs::permissions(keyFile, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    testsupport::RecordingLogger log;
    RemouteSolutionPrm prm = ReadRemouteSolutionPrm(&log);
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(prm.password, "");
    EXPECT_EQ(prm.login, "user");
    ASSERT_EQ(log.count("W", "SecretText"), 1u);
    EXPECT_EQ(log.lines[0].find("hunter2"), std::string::npos);

    // A stored text that does not decrypt at all.
    {
        QSettings settings;
        settings.setValue("Remoute/password", "v1:bm90IGEgc2VjcmV0IGF0IGFsbA==");
    }
    log.lines.clear();
    EXPECT_EQ(ReadRemouteSolutionPrm(&log).password, "");
    EXPECT_EQ(log.count("W", "SecretText"), 1u);
}

// A password that cannot be sealed (the key file refused) is never dropped in silence: nothing is
// written, the stored parameters stay, and the reason is warned without the value.
TEST_F(RemouteSolutionPrmTest, PasswordThatCannotBeSealedStoresNothing) {
    ASSERT_TRUE(WriteRemouteSolutionPrm({"user", "hunter2", "https://host.test"}));
    std::string keyFile = ZEFA::defaultSecretKeyFile();
    fs::permissions(keyFile, fs::perms::others_read, fs::perm_options::add);
    testsupport::RecordingLogger log;
    const bool stored = WriteRemouteSolutionPrm({"other", "new secret", "https://other.test"}, &log);
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_FALSE(stored);
    ASSERT_EQ(log.count("W", "SecretText"), 1u);
    EXPECT_EQ(log.lines[0].find("new secret"), std::string::npos);
    RemouteSolutionPrm prm = ReadRemouteSolutionPrm();
    EXPECT_EQ(prm.login, "user");
    EXPECT_EQ(prm.password, "hunter2");
    EXPECT_EQ(prm.server_url, "https://host.test");
    // Without a password nothing needs sealing.
    EXPECT_TRUE(WriteRemouteSolutionPrm({"other", "", "https://other.test"}));
}

TEST(RemouteSolutionPrm, IncompleteWithoutUserOrAddress) {
    struct Case {
        RemouteSolutionPrm prm;
        bool incomplete;
    } cases[] = {
        {{"user", "", "https://host.test"}, false},
        {{"user", "pw", ""}, true},
        {{"", "pw", "https://host.test"}, true},
        {{"user", "pw", "https://host.test"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.prm.isIncomplete(), c.incomplete) << c.prm.login << "|" << c.prm.server_url;
}
