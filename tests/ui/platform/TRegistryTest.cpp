// The registry over the program's settings file.
#include "ui/platform/TRegistry.h"
#include "framework/util/RegularFile.h"
#include "support/CyrillicText.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"
#include "support/ui/UiTest.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A text reads back as it was written, blanks, tabs and line breaks at either end too.
TEST_F(TRegistryTest, TextsKeepTheBlanksAroundThem) {
    const std::vector<std::string> texts = {" login ", "\tname\t", "  ", "two\nlines\n",
                                            " " + std::string(testsupport::cyrCp1251)};
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("\\Software\\kubrix-zent\\Remoute", true));
    for (size_t i = 0; i < texts.size(); ++i)
        writer.WriteString("text" + std::to_string(i), texts[i]);
    writer.CloseKey();
    // Read from the file, not from what the process holds of it.
    const std::string file = testsupport::programSettingsFile();
    const std::string written = testsupport::TempDir::read(file);
    testsupport::clearProgramSettings();
    std::ofstream(file, std::ios::binary) << written;

    TRegistry reader;
    ASSERT_TRUE(reader.OpenKey("\\Software\\kubrix-zent\\Remoute", false));
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "text" + std::to_string(i);
        EXPECT_EQ(reader.ReadString(name), texts[i]);
        std::string read;
        EXPECT_TRUE(reader.TryReadString(name, read));
        EXPECT_EQ(read, texts[i]);
    }
}

// A file name is the file system's bytes, UTF-8 or not, and reads back as they were.
TEST_F(TRegistryTest, FileNamesReadBackAsTheirBytes) {
    const std::string names[] = {"/tmp/" + std::string(testsupport::cyrUtf8) + ".kbx",
                                 "/tmp/" + std::string(testsupport::cyrCp1251) + ".kbx",
                                 "/tmp/a\xFF\x80"
                                 "b.kbx"};
    for (const std::string& name : names) {
        {
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\RecentFiles", true));
            registry.WriteFileName("file00", name);
            registry.CloseKey();
        }
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\RecentFiles", false));
        EXPECT_EQ(registry.ReadFileName("file00"), name);
    }
}

// A FIFO, a folder or a socket where the settings file belongs is read by nothing and written over by
// nothing: the session runs on settings of its own, and the refusal names the file.
TEST_F(TRegistryTest, ASettingsFileThatIsNoRegularFileIsPassedOverAndLeftAsItIs) {
    const std::string ownHome = std::getenv("XDG_CONFIG_HOME");
    const std::string settingsName = "/quobel/quobel.conf";
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"directory", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
        // (No link to a device: a program that wrote its settings through it would replace the device.)
        {"socket",
         [](const std::string& path) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }},
    };
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        testsupport::TempDir home;
        ASSERT_EQ(::mkdir((home.path() + "/quobel").c_str(), 0700), 0);
        const std::string file = home.path() + settingsName;
        make(file);
        // As at a start with that configuration folder.
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(home.path()));
        // What a FIFO would hold for good is let go (and the check fails) by the watch.
        EXPECT_TRUE(testsupport::endsWithoutWaiting(file, [&] {
            useProgramSettingsRoot();
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent", true));
            EXPECT_EQ(registry.ReadString("lang"), "");
            registry.WriteString("lang", "ru");
            registry.CloseKey();
            TRegistry again;
            ASSERT_TRUE(again.OpenKey("\\Software\\kubrix-zent", false));
            EXPECT_EQ(again.ReadString("lang"), "ru");
        }));
        EXPECT_EQ(refusedSettingsFile().file, file);
        EXPECT_EQ(refusedSettingsFile().reason, "it is a " + kind + ", not a regular file");
        EXPECT_EQ(ZEFA::nonRegularKind(file), kind);
    }
    setenv("XDG_CONFIG_HOME", ownHome.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(ownHome));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
    useProgramSettingsRoot();
    EXPECT_EQ(refusedSettingsFile().file, "");
    EXPECT_EQ(testsupport::programSettingsFile(), ownHome + settingsName);
}

// A settings file that cannot be read, or a folder where none can be written, would lose every setting
// without a word: the session runs on settings of its own, from a copy of the file where it can be
// read, the file is left as it is, and the refusal names it with the system's reason.
TEST_F(TRegistryTest, SettingsThatCannotBeReadOrWrittenRunForTheSession) {
    const std::string ownHome = std::getenv("XDG_CONFIG_HOME");
    struct Case {
        const char* label;
        // Makes the home; answers the settings file.
        std::function<std::string(const std::string& home)> make;
        const char* reason;
        bool copied;
        const char* lang; // what the session reads
    };
    const auto readOnly = [](char*) {
        errno = EROFS;
        return -1;
    };
    const std::vector<Case> cases = {
        {"a file that cannot be read",
         [](const std::string& home) {
             const std::string file = home + "/quobel/quobel.conf";
             std::filesystem::create_directories(home + "/quobel");
             std::filesystem::create_symlink("quobel.conf", file);
             return file;
         },
         "it cannot be read: Too many levels of symbolic links", false, ""},
        {"a folder that cannot be made",
         [](const std::string& home) {
             testsupport::TempDir::write(home + "/quobel", "not a folder");
             return home + "/quobel/quobel.conf";
         },
         "its folder cannot be written: Not a directory", true, ""},
        {"a read-only folder",
         [&](const std::string& home) {
             std::filesystem::create_directories(home + "/quobel");
             testsupport::TempDir::write(home + "/quobel/quobel.conf", "[General]\nlang=ru\n");
             makeSettingsProbe = readOnly;
             return home + "/quobel/quobel.conf";
         },
         "its folder cannot be written: Read-only file system", true, "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir home;
        const std::string file = c.make(home.path());
        const std::string before = testsupport::TempDir::read(file);
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(home.path()));
        useProgramSettingsRoot();
        makeSettingsProbe = ::mkstemp;
        EXPECT_EQ(refusedSettingsFile().file, file);
        EXPECT_EQ(refusedSettingsFile().reason, c.reason);
        EXPECT_EQ(refusedSettingsFile().copied, c.copied);
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent", true));
        EXPECT_EQ(registry.ReadString("lang"), c.lang);
        registry.WriteString("lang", "de");
        registry.CloseKey();
        TRegistry again;
        ASSERT_TRUE(again.OpenKey("\\Software\\kubrix-zent", false));
        EXPECT_EQ(again.ReadString("lang"), "de");
        EXPECT_EQ(testsupport::TempDir::read(file), before);
    }
    setenv("XDG_CONFIG_HOME", ownHome.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(ownHome));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
    useProgramSettingsRoot();
    EXPECT_EQ(refusedSettingsFile().file, "");
}

// A settings file damaged by lines its reader cannot take is written all the same: a store there stores
// and says nothing, and the value reads back.
TEST_F(TRegistryTest, ASettingsFileWithDamagedLinesStoresWithoutAWord) {
    std::vector<RefusedSettings> told;
    settingsStoreFailed = [&told](const RefusedSettings& failure) { told.push_back(failure); };
    for (const char* damage : {"[General]\nok=1\n[bad\nx=1\n", "\x01\xff=\n[\n\x80\x81\n"}) {
        testsupport::TempDir::write(testsupport::programSettingsFile(), damage);
        {
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", true));
            registry.WriteInteger("MainWidth", 700);
            registry.CloseKey();
        }
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", false));
        EXPECT_EQ(registry.ReadInteger("MainWidth"), 700);
    }
    EXPECT_TRUE(told.empty());
    settingsStoreFailed = nullptr;
}

// Settings that can no longer be written while the program runs (their file or folder replaced) lose
// what is stored without a word: the first store that fails is told, once in the session, with the file
// and the reason as the start would find them; a store that changed nothing says nothing.
TEST_F(TRegistryTest, TheFirstStoreThatFailsWhileTheProgramRunsIsToldOnce) {
    const std::string ownHome = std::getenv("XDG_CONFIG_HOME");
    struct Case {
        const char* label;
        // Spoils the settings of the home while they are in use.
        std::function<void(const std::string& home)> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"the file replaced by a folder",
         [](const std::string& home) {
             std::filesystem::remove(home + "/quobel/quobel.conf");
             std::filesystem::create_directories(home + "/quobel/quobel.conf");
         },
         "it is a directory, not a regular file"},
        {"the folder replaced by a file",
         [](const std::string& home) {
             std::filesystem::remove_all(home + "/quobel");
             testsupport::TempDir::write(home + "/quobel", "not a folder");
         },
         "its folder cannot be written: Not a directory"},
    };
    std::vector<RefusedSettings> told;
    settingsStoreFailed = [&told](const RefusedSettings& failure) { told.push_back(failure); };
    const auto store = [](const std::string& value) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\RecentFiles", true));
        registry.WriteString("File0", value);
        registry.CloseKey();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        told.clear();
        testsupport::TempDir home;
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(home.path()));
        useProgramSettingsRoot();
        store("a.kbx");
        EXPECT_TRUE(told.empty());
        c.spoil(home.path());
        store("b.kbx");
        store("c.kbx");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].file, home.path() + "/quobel/quobel.conf");
        EXPECT_EQ(told[0].reason, c.reason);
        // A key only read stores nothing.
        TRegistry reader;
        if (reader.OpenKey("\\Software\\kubrix-zent", false))
            reader.CloseKey();
        EXPECT_EQ(told.size(), 1u);
    }
    settingsStoreFailed = nullptr;
    setenv("XDG_CONFIG_HOME", ownHome.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(ownHome));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
    useProgramSettingsRoot();
}

} // namespace
