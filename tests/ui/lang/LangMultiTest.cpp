// The language set: its root beside the program, its folders, the stored language and the conversions.
#include "ui/lang/LangMulti.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "support/CyrillicText.h"
#include "support/TempDir.h"
#include "support/ui/UiTest.h"
#include "ui/platform/TRegistry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using testsupport::TempDir;

// Runs LangMulti against language folders built in a temporary directory and against the language
// stored in the program settings. Loading finds the root, reads its folders into langs and picks
// the current one from the stored folder name; saving goes the other way and writes texts and
// choice back. Because that choice outlives a LangMulti object, the settings are cleared before
// each test, and a test that needs a stored language writes it before loading.
class LangMultiTest : public testing::Test {
protected:
    void SetUp() override { testsupport::clearProgramSettings(); }

    static void storeLanguage(const std::string& folder) {
        // Key and value name must match those the language set uses, or loading would not see what
        // is stored here. The assertion leaves this helper, not the calling test.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent", true));
        registry.WriteString("lang", folder);
        registry.CloseKey();
    }
    static std::string storedLanguage() {
        // A registry object of its own reads the value, so the result shows what was really stored
        // and not what a LangMulti still holds.
        TRegistry registry;
        registry.OpenKey("\\Software\\kubrix-zent", true);
        return registry.ReadString("lang");
    }
    // A language folder; a display name gives it a text file.
    static void addLanguage(const std::string& root, const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(root + "/" + folder);
        // An empty name leaves the folder without text.xml. Such a folder still counts as a
        // language and is shown under its folder name.
        if (!name.empty())
            TempDir::write(root + "/" + folder + "/text.xml",
                           "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<kbx_text lang=\"" + name +
                               "\"/>\n");
    }
    // German with its text file and Russian without one, under dir/lang, loaded from there.
    static void loadGermanAndRussian(const TempDir& dir, LangMulti& languages) {
        addLanguage(dir.file("lang"), "de", "Deutsch");
        addLanguage(dir.file("lang"), "ru", "");
        // Going straight to loadLanguages skips the search for the root, so the base folder is set
        // by hand; save needs it to find the files.
        languages.baseDir = dir.file("lang");
        languages.loadLanguages(languages.baseDir);
    }
};

namespace {

TEST_F(LangMultiTest, TheFirstMarkerFileBesideTheProgramDecides) {
    TempDir dir;
    std::string program = dir.file("bin/app");
    std::filesystem::create_directories(program);
    // Folders named like the markers do not count.
    std::filesystem::create_directories(program + "/res/default.lng");
    // Both candidates below the program folder are directories, so the search has to pass them and
    // reach ../lang.
    std::filesystem::create_directories(program + "/lang/default.lng");
    std::filesystem::create_directories(dir.file("bin/lang"));
    TempDir::write(dir.file("bin/lang/default.lng"), "");
    // A valid marker one level further up must lose against the nearer one in bin.
    TempDir::write(dir.file("lang/default.lng"), "");
    addLanguage(dir.file("bin/lang"), "en", "English");
    addLanguage(dir.file("bin/lang"), "ru", "");
    // Folders of version control and plain files in the root are no languages; with them skipped,
    // two remain.
    std::filesystem::create_directories(dir.file("bin/lang/CVS"));
    std::filesystem::create_directories(dir.file("bin/lang/.svn"));
    TempDir::write(dir.file("bin/lang/readme.txt"), "");

    LangMulti languages;
    int menuFilled = 0;
    languages.fillLanguageMenu = [&] { ++menuFilled; };
    languages.load(program);
    // The path is the program folder with the candidate appended, not shortened, so the ".." stays
    // in it.
    EXPECT_EQ(languages.baseDir, program + "/../lang");
    EXPECT_EQ(menuFilled, 1);
    ASSERT_EQ(languages.langs.size(), 2u);
    EXPECT_EQ(languages.langName(0), "English");
    EXPECT_EQ(languages.langName(1), "ru"); // no name in its file: the folder
    // The charset follows from the folder name, so it is set even though this language has no text
    // file.
    EXPECT_EQ(languages.langs[1].charset, 204);
    // Nothing is stored after the settings were cleared, so the first language is current.
    EXPECT_EQ(languages.current, 0);
    EXPECT_EQ(languages.currentLangName(), "en");
    EXPECT_EQ(languages.findLanguage("ru"), &languages.langs[1]);
    EXPECT_EQ(languages.findLanguage("RU"), nullptr);
    // An index past the end gives an empty name instead of reading outside the list.
    EXPECT_EQ(languages.langName(5), "");

    // "res" wins over "lang".
    std::filesystem::create_directories(dir.file("bin/app/res/x"));
    TempDir::write(dir.file("bin/app/res/real.lng"), "");
    // The directory must go first, since no file can be written under its name while it is there.
    std::filesystem::remove_all(program + "/res/default.lng");
    TempDir::write(program + "/res/default.lng", "");
    LangMulti withRes;
    withRes.load(program);
    EXPECT_EQ(withRes.baseDir, program + "/res");
    ASSERT_EQ(withRes.langs.size(), 1u);
    EXPECT_EQ(withRes.langs[0].folder, "x");
}

TEST_F(LangMultiTest, TheStoredLanguageBecomesCurrent) {
    TempDir dir;
    addLanguage(dir.file("lang"), "de", "Deutsch");
    addLanguage(dir.file("lang"), "en", "English");
    struct Case {
        const char* stored;
        int current;
    };
    // Folders load in name order, so "de" is 0 and "en" is 1. A stored name that matches no folder
    // exactly, such as "EN" or "fr", falls back to 0.
    const Case cases[] = {{"en", 1}, {"EN", 0}, {"fr", 0}, {"", 0}};
    for (const Case& c : cases) {
        storeLanguage(c.stored);
        LangMulti languages;
        languages.loadLanguages(dir.file("lang"));
        EXPECT_EQ(languages.current, c.current) << c.stored;
    }
}

TEST_F(LangMultiTest, SavingWritesTextsOnlyWhenModifiedAndAlwaysTheLanguage) {
    TempDir dir;
    LangMulti languages;
    loadGermanAndRussian(dir, languages);
    std::string before = TempDir::read(dir.file("lang/de/text.xml"));
    // Changing a text directly does not set the modified flag, so the first save must leave the
    // files alone and store just the language choice.
    languages.langs[0].forms["F"]["e"].name = "changed";
    languages.current = 1;
    languages.save();
    EXPECT_EQ(TempDir::read(dir.file("lang/de/text.xml")), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("lang/ru/text.xml")));
    // The folder name is stored, not the display name, because loading compares it with the
    // folders.
    EXPECT_EQ(storedLanguage(), "ru");

    languages.modified = true;
    languages.save();
    EXPECT_NE(TempDir::read(dir.file("lang/de/text.xml")).find("changed"), std::string::npos);
    // This file did not exist before. Its lang attribute is the folder name, which loading had
    // used as the display name.
    EXPECT_NE(TempDir::read(dir.file("lang/ru/text.xml")).find("lang=\"ru\""), std::string::npos);
}

// A language whose file cannot be written is named with the reason; the others are written.
TEST_F(LangMultiTest, SavingNamesEachLanguageFileThatCannotBeWritten) {
    TempDir dir;
    LangMulti languages;
    loadGermanAndRussian(dir, languages);
    // Removing the folder after loading makes the later write fail while the language is still in
    // the set.
    std::filesystem::remove_all(dir.file("lang/de"));
    languages.modified = true;
    const std::vector<LangMulti::SaveFailure> failures = languages.save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, dir.file("lang") + "/de/text.xml");
    EXPECT_NE(failures[0].reason.find("No such file or directory"), std::string::npos) << failures[0].reason;
    // Russian comes after German in the list, so finding its file shows that the failure did not
    // end the loop.
    EXPECT_NE(TempDir::read(dir.file("lang/ru/text.xml")).find("lang=\"ru\""), std::string::npos);
}

// A language file refused at the start holds the translator's texts: saving leaves it as it is and
// says so, while the other languages are written.
TEST_F(LangMultiTest, SavingLeavesARefusedLanguageFileAsItIs) {
    TempDir dir;
    LangMulti languages;
    addLanguage(dir.file("lang"), "de", "Deutsch");
    addLanguage(dir.file("lang"), "en", "English");
    const std::string broken =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<kbx_text lang=\"Deutsch\">"
        "<forms><F><e name=\"Datei\"/></F></forms>\n"; // no end tag
    // Replaces the valid file written by addLanguage, so the language folder is there but its text
    // file is refused.
    TempDir::write(dir.file("lang/de/text.xml"), broken);
    languages.baseDir = dir.file("lang");
    languages.loadLanguages(languages.baseDir);
    ASSERT_EQ(languages.langs.size(), 2u);
    ASSERT_FALSE(languages.langs[0].refusedFiles.empty());
    // Emptying the list of refusals must not make the file writable again: save has to know of the
    // refusal by other means, or it would replace the broken file with an empty language.
    languages.langs[0].refusedFiles.clear(); // told at the start
    languages.langs[1].forms["F"]["e"].name = "File";
    languages.modified = true;
    const std::vector<LangMulti::SaveFailure> failures = languages.save();
    EXPECT_EQ(TempDir::read(dir.file("lang/de/text.xml")), broken);
    // Leaving the file alone is still reported as a failure, so the caller can tell the user that
    // German was not saved.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, dir.file("lang") + "/de/text.xml");
    EXPECT_NE(failures[0].reason.find("refused"), std::string::npos) << failures[0].reason;
    EXPECT_NE(TempDir::read(dir.file("lang/en/text.xml")).find("File"), std::string::npos);
}

TEST_F(LangMultiTest, WithoutARootOneLanguageStandsAloneAndNothingIsWritten) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("bin"));
    LangMulti languages;
    languages.load(dir.file("bin"));
    EXPECT_EQ(languages.baseDir, "");
    // With no root found the set still holds one built-in language, so currentLanguage has
    // something to refer to.
    ASSERT_EQ(languages.langs.size(), 1u);
    EXPECT_EQ(languages.langs[0].folder, "en");
    EXPECT_EQ(languages.langs[0].name, "English");
    EXPECT_EQ(&languages.currentLanguage(), &languages.langs[0]);
    // With an empty base folder a path such as base + "/en" would point to the root of the file
    // system. Even with the modified flag set, neither saving nor loading hints may create
    // anything there.
    languages.modified = true;
    languages.save();
    languages.loadReportHints();
    EXPECT_FALSE(std::filesystem::exists("/en"));
    EXPECT_EQ(storedLanguage(), "en");

    // A root without language folders keeps the one language too.
    std::filesystem::create_directories(dir.file("bin/lang"));
    TempDir::write(dir.file("bin/lang/default.lng"), "");
    LangMulti empty;
    empty.load(dir.file("bin"));
    // The marker was found, so the base folder is set, yet the list keeps its built-in language
    // because no folder replaces it.
    EXPECT_EQ(empty.baseDir, dir.file("bin") + "/lang");
    ASSERT_EQ(empty.langs.size(), 1u);
    EXPECT_EQ(empty.currentLangName(), "en");
}

TEST_F(LangMultiTest, ConversionsAreWholeAndSafeFromAnyThread) {
    std::string cp1251;
    std::string utf8;
    // Many copies make the text far longer than a typical fixed buffer, so a conversion that stops
    // early shows up in the comparison.
    for (int i = 0; i < 20000; ++i) {
        cp1251 += testsupport::cyrCp1251;
        utf8 += testsupport::cyrUtf8;
    }
    EXPECT_EQ(LangMulti::toUtf8(""), "");
    EXPECT_EQ(LangMulti::toUtf8(cp1251), utf8);
    EXPECT_EQ(LangMulti::toCp1251(utf8), cp1251);

    // Atomic because eight threads and the main thread may count at the same time.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread and round has its own text, for instance "3", the Cyrillic part,
                // then "17", so a result mixed up between threads cannot match.
                std::string mine = std::to_string(t) + testsupport::cyrCp1251 + std::to_string(i);
                if (LangMulti::toCp1251(LangMulti::toUtf8(mine)) != mine)
                    ++wrong;
            }
        });
    // The main thread converts the long text meanwhile, which differs from the threads' texts in
    // length as well as content.
    for (int i = 0; i < 200; ++i)
        if (LangMulti::toUtf8(cp1251) != utf8)
            ++wrong;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(LangMultiTest, ReportHintsLoadFromEachLanguageFolder) {
    TempDir dir;
    addLanguage(dir.file("lang"), "en", "English");
    addLanguage(dir.file("lang"), "ru", "");
    TempDir::write(dir.file("lang/ru/ReportHint.obj.xml"), "<zefa><broken");
    LangMulti languages;
    languages.baseDir = dir.file("lang");
    languages.loadLanguages(languages.baseDir);
    // Kept from before loading, so that a broken file which changed the template halfway would be
    // noticed.
    std::string defaultHeader = languages.langs[0].reportHint->header;
    languages.loadReportHints(); // a missing and a broken file leave the default templates
    EXPECT_TRUE(languages.langs[0].refusedFiles.empty());
    ASSERT_EQ(languages.langs[1].refusedFiles.size(), 1u); // only the broken one is told
    // Code 4 marks a file that is present but could not be read as its kind of document.
    EXPECT_EQ(languages.langs[1].refusedFiles[0].code, 4);
    EXPECT_EQ(languages.langs[1].refusedFiles[0].report->source(), dir.file("lang/ru/ReportHint.obj.xml"));
    EXPECT_TRUE(languages.langs[1].refusedFiles[0].report->failed());
    // The result is false for a missing file and for a broken one; the list of refused files tells
    // them apart.
    EXPECT_FALSE(languages.langs[0].loadReportHint(languages.baseDir));
    EXPECT_FALSE(languages.langs[1].loadReportHint(languages.baseDir));
    EXPECT_EQ(languages.langs[1].reportHint->header, defaultHeader);

    ZEFA::Ptr<ZEFA::KBX::ReportVehInf> hint(new ZEFA::KBX::ReportVehInf);
    hint->header = "<b>" + testsupport::cyrCp1251 + "</b>";
    {
        ZEFA::XML document(dir.file("lang/en/ReportHint.obj.xml"), std::ios_base::out, "ReportVehInf", "1.0",
                           "windows-1251");
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new ZEFA::KBX::XMLAdapterKBX);
        document << hint.get();
        // The document is closed, and its result checked, before the file is read again below.
        ASSERT_TRUE(document.close());
    }
    // Copied before the hint is loaded. The later check on this copy holds because loading fills
    // the shared report object in place; putting a new object into the language would leave the
    // copy with the old header.
    LangText copy = languages.langs[0];
    languages.loadReportHints();
    EXPECT_EQ(languages.langs[0].reportHint->header, hint->header);
    EXPECT_EQ(copy.reportHint->header, hint->header); // copies share the report
}

} // namespace
