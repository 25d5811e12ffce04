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
    // Padding alone, padding inside the text, or more of it than base64 has: never read past the bytes.
    std::string padded = stored;
    padded[10] = '=';
    const std::vector<std::string> bad = {
        changed, "plain", "v1:@@@@", "v1:", "v1:====", "v1:A===", "v1:========", padded, stored + "===="};
    for (const std::string& text : bad) {
        back = "x";
        EXPECT_FALSE(revealSecret(text, back, log.get(), keyFile)) << text;
        EXPECT_EQ(back, "");
    }
    EXPECT_EQ(log->count("W", "SecretText"), bad.size());
    for (const std::string& line : log->lines)
        EXPECT_EQ(line.find("word"), std::string::npos);

    // A key file that others may read is refused.
    chmod(keyFile.c_str(), 0644);
    EXPECT_FALSE(revealSecret(stored, back, log.get(), keyFile));
    EXPECT_EQ(log->count("W", "SecretText"), bad.size() + 1);
    EXPECT_EQ(protectSecret(password, log.get(), keyFile), "");
}

} // namespace
