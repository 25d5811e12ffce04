// Secrets at rest: sealed text, key file rules and refused values.
#include "framework/settings/SecretText.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ZEFA;
using testsupport::RecordingLogger;

namespace {

TEST(SecretTextTest, SealsAndRevealsWithoutShowingTheValue) {
    testsupport::TempDir dir;
    const std::string keyFile = dir.file("cfg/secret.key");
    Ptr<RecordingLogger> log(new RecordingLogger);
    const std::string password = "p\xC3\xA4ss word=1";
    std::string stored = protectSecret(password, log.get(), keyFile);
    ASSERT_EQ(stored.substr(0, 3), "v1:");
    EXPECT_EQ(stored.find("word"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(protectSecret(password, log.get(), keyFile), stored); // a fresh nonce each time
    std::string back;
    EXPECT_TRUE(revealSecret(stored, back, log.get(), keyFile));
    EXPECT_EQ(back, password);
    EXPECT_TRUE(log->lines.empty());

    // A changed value, or a text of another form, gives no password and a warning without it.
    std::string changed = stored;
    changed[5] = changed[5] == 'A' ? 'B' : 'A';
    for (const std::string& bad :
         {changed, std::string("plain"), std::string("v1:@@@@"), std::string("v1:")}) {
        back = "x";
        EXPECT_FALSE(revealSecret(bad, back, log.get(), keyFile)) << bad;
        EXPECT_EQ(back, "");
    }
    EXPECT_EQ(log->count("W", "SecretText"), 4u);
    for (const std::string& line : log->lines)
        EXPECT_EQ(line.find("word"), std::string::npos);

    // A key file that others may read is refused.
    chmod(keyFile.c_str(), 0644);
    EXPECT_FALSE(revealSecret(stored, back, log.get(), keyFile));
    EXPECT_EQ(log->count("W", "SecretText"), 5u);
    EXPECT_EQ(protectSecret(password, log.get(), keyFile), "");
}

} // namespace
