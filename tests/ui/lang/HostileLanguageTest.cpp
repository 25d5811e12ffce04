// Language files made to hurt: each is loaded from a language root as the program loads it, and its
// texts are then used where the program uses them.
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/LangFormat.h"
#include "ui/soapclient/ServerErrorText.h"
#include "ui/soapclient/SoapError.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// The language set of a root holding one language "en" with the text file.
void loadRoot(LangMulti& languages, const TempDir& dir, const std::string& text) {
    std::filesystem::create_directories(dir.file("lang/en"));
    TempDir::write(dir.file("lang/default.lng"), "");
    TempDir::write(dir.file("lang/en/text.xml"), text);
    languages.load(dir.path());
    ASSERT_EQ(languages.baseDir, dir.file("lang"));
}

std::string languageFile(const std::string& others, const std::string& doctype = "") {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n" + doctype + "<kbx_text lang=\"E\"><others>" +
           others + "</others></kbx_text>";
}

// A document type whose entity "l9" stands for ten to the ninth copies of a digit.
std::string nestedEntities() {
    std::string doctype = "<!DOCTYPE kbx_text [<!ENTITY l0 \"0\">";
    for (int level = 1; level <= 9; ++level) {
        doctype += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            doctype += "&l" + std::to_string(level - 1) + ";";
        doctype += "\">";
    }
    return doctype + "]>";
}

TEST(HostileLanguageTest, EachFileIsReadWithoutHarm) {
    struct Case {
        const char* what;
        std::string text; // the language's text.xml
        std::function<void(LangMulti&)> check;
    };
    const Case cases[] = {
        {"entities nested to a gigabyte",
         languageFile("<section id=\"s\"><element id=\"e\"><name>&l9;</name></element></section>",
                      nestedEntities()),
         [](LangMulti& languages) {
             // The file is refused whole: the language keeps its folder's name and no texts.
             ASSERT_EQ(languages.langs.size(), 1u);
             EXPECT_EQ(languages.langs[0].name, "en");
             EXPECT_TRUE(languages.langs[0].others.empty());
         }},
        // A width of nine digits once had the error's whole text padded to a gigabyte.
        {"field widths that pad a text to any length",
         languageFile("<section id=\"soap_error\"><element id=\"header\"><name>%999999999s for %s%s%s:%d"
                      "</name></element></section><section id=\"table\"><element id=\"min\"><name>"
                      "%.999999999d</name></element></section>"),
         [](LangMulti& languages) {
             setServiceErrorLanguages(&languages);
             const std::string shown = SoapError("code", "message", "http://host", "user", "file", 7).what();
             setServiceErrorLanguages(nullptr);
             EXPECT_LT(shown.size(), 200u);
             EXPECT_NE(shown.find("Error SOAP-connection to http://host for user"), std::string::npos);
             const std::string& format = languages.currentLanguage().others["table"]["min"].name;
             EXPECT_EQ(formatLangText(format, "%d", 5), "5");
         }},
        // A reference to a letter windows-1251 lacks, as libxml2 writes one.
        {"a letter windows-1251 cannot hold",
         languageFile("<section id=\"s\">\n<element id=\"e\"><name>M&#252;nchen</name></element></section>"),
         [](LangMulti& languages) {
             ASSERT_EQ(languages.langs.size(), 1u);
             EXPECT_TRUE(languages.langs[0].others.empty());
             ASSERT_EQ(languages.langs[0].refusedFiles.size(), 1u);
             const ZEFA::ReadReport& report = *languages.langs[0].refusedFiles[0].report;
             ASSERT_EQ(report.entries().size(), 1u);
             EXPECT_EQ(report.entries()[0].key, "LangCharNotHeld");
             EXPECT_EQ(report.entries()[0].place, "line 3");
             EXPECT_EQ(report.entries()[0].reason,
                       "\"M&#252;nchen\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold.");
         }},
        {"a language name windows-1251 cannot hold",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<kbx_text lang=\"Deutsch (&#214;sterreich)\">"
         "<others></others></kbx_text>",
         [](LangMulti& languages) {
             ASSERT_EQ(languages.langs.size(), 1u);
             EXPECT_EQ(languages.langs[0].name, "en");
             ASSERT_EQ(languages.langs[0].refusedFiles.size(), 1u);
             const ZEFA::ReadReport& report = *languages.langs[0].refusedFiles[0].report;
             ASSERT_EQ(report.entries().size(), 1u);
             EXPECT_EQ(report.entries()[0].key, "LangCharNotHeld");
             EXPECT_EQ(report.entries()[0].place, "line 2");
             EXPECT_EQ(report.entries()[0].reason, "\"Deutsch (&#214;sterreich)\" holds \"&#214;\" (U+00D6), "
                                                   "which windows-1251 cannot hold.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        LangMulti languages;
        loadRoot(languages, dir, c.text);
        c.check(languages);
    }
}

// A language's text file or object text that is no regular file is refused, naming what it is, and
// never waited on; the language's other files are read.
TEST(HostileLanguageTest, WhatIsNoRegularFileIsRefusedNamingWhatItIs) {
    TempDir files;
    const std::vector<testsupport::NonRegularFile> cases =
        testsupport::nonRegularFiles(files, "lang", ".xml");
    for (const bool textFile : {true, false}) {
        for (const testsupport::NonRegularFile& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (textFile ? " for the text file" : " for an object text"));
            TempDir dir;
            std::filesystem::create_directories(dir.file("lang/en"));
            TempDir::write(dir.file("lang/default.lng"), "");
            TempDir::write(dir.file("lang/en/Kept.obj.xml"), "kept");
            const std::string named = dir.file(textFile ? "lang/en/text.xml" : "lang/en/Hostile.obj.xml");
            if (!textFile)
                TempDir::write(dir.file("lang/en/text.xml"), languageFile(""));
            std::filesystem::create_symlink(c.path, named);
            LangMulti languages;
            EXPECT_TRUE(testsupport::endsWithoutWaiting(cases[0].path, [&] { languages.load(dir.path()); }));
            ASSERT_EQ(languages.langs.size(), 1u);
            const LangText& language = languages.langs[0];
            ASSERT_EQ(language.refusedFiles.size(), 1u);
            EXPECT_EQ(language.refusedFiles[0].code, 3);
            ASSERT_EQ(language.refusedFiles[0].report->entries().size(), 1u);
            EXPECT_EQ(language.refusedFiles[0].report->entries()[0].text,
                      "\"" + named + "\": it is a " + c.kind + ", not a regular file");
            EXPECT_EQ(language.objTexts.count("Kept"), textFile ? 0u : 1u);
            EXPECT_EQ(language.objTexts.count("Hostile"), 0u);
        }
    }
}

} // namespace
