// The registry over the program's settings file.
#include "ui/platform/TRegistry.h"
#include "support/CyrillicText.h"
#include "support/TempDir.h"
#include "support/ui/UiTest.h"

#include <cstdlib>
#include <gtest/gtest.h>

class TRegistryTest : public testing::Test {
protected:
    void SetUp() override { testsupport::clearProgramSettings(); }
};

namespace {

TEST_F(TRegistryTest, TheRootStandsForTheProgramKeyUnderXdgConfigHome) {
    std::string file = testsupport::programSettingsFile();
    EXPECT_EQ(file, std::string(std::getenv("XDG_CONFIG_HOME")) + "/quobel/quobel.conf");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent", true));
    registry.WriteString("lang", "ru");
    registry.CloseKey();
    EXPECT_NE(testsupport::TempDir::read(file).find("lang=ru"), std::string::npos);
}

TEST_F(TRegistryTest, KeysAreGroupsBelowTheRoot) {
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey("\\Software\\Other", true));
    EXPECT_FALSE(registry.OpenKey("\\Software\\kubrix-zent\\Alerts", false));
    EXPECT_TRUE(registry.KeyExists("\\Software\\kubrix-zent"));
    EXPECT_FALSE(registry.KeyExists("\\Software\\kubrix-zent\\Alerts"));

    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Alerts\\can_close", true));
    registry.WriteInteger("Value", 6);
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Kubrix-Zent\\Alerts\\new_update", true));
    registry.WriteInteger("Value", 1);
    registry.CloseKey();

    EXPECT_TRUE(registry.KeyExists("\\Software\\kubrix-zent\\Alerts"));
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Alerts", false));
    std::vector<std::string> names;
    registry.GetKeyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"can_close", "new_update"}));
    // A relative path opens below the open key.
    ASSERT_TRUE(registry.OpenKey("can_close", false));
    EXPECT_EQ(registry.currentGroup(), "Alerts/can_close");
    EXPECT_EQ(registry.ReadInteger("Value"), 6);
    EXPECT_FALSE(registry.OpenKey("missing", false));
    EXPECT_FALSE(registry.OpenKey("a/b", true));
}

TEST_F(TRegistryTest, ValuesReadAsWrittenAndIntegersFailOnAnythingElse) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Remoute", true));
    registry.WriteString("login", testsupport::cyrCp1251);
    registry.WriteString("count", "12abc");
    registry.WriteInteger("port", -8080);
    EXPECT_TRUE(registry.ValueExists("login"));
    EXPECT_FALSE(registry.ValueExists("password"));
    EXPECT_EQ(registry.ReadString("login"), testsupport::cyrCp1251);
    EXPECT_EQ(registry.ReadString("password"), "");
    EXPECT_EQ(registry.ReadInteger("port"), -8080);
    EXPECT_THROW(registry.ReadInteger("password"), ERegistryException);
    EXPECT_THROW(registry.ReadInteger("count"), ERegistryException);
    registry.CloseKey();
    // Strings are stored as UTF-8.
    EXPECT_NE(testsupport::TempDir::read(testsupport::programSettingsFile()).find(testsupport::cyrUtf8),
              std::string::npos);
    // With no key open nothing is read or written.
    EXPECT_FALSE(registry.ValueExists("login"));
    EXPECT_THROW(registry.WriteString("x", "y"), ERegistryException);
}

} // namespace
