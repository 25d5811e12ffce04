// Language files made to hurt: each is loaded from a language root as the program loads it, and its
// texts are then used where the program uses them.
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

std::string languageFile(const std::string& others) {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<kbx_text lang=\"E\"><others>" + others +
           "</others></kbx_text>";
}

TEST(HostileLanguageTest, EachFileIsReadWithoutHarm) {
    struct Case {
        const char* what;
        std::string others;
        std::function<void(LangMulti&)> check;
    };
    const Case cases[] = {
        // A width of nine digits once had the error's whole text padded to a gigabyte.
        {"field widths that pad a text to any length",
         "<section id=\"soap_error\"><element id=\"header\"><name>%999999999s for %s%s%s:%d</name>"
         "</element></section><section id=\"table\"><element id=\"min\"><name>%.999999999d</name>"
         "</element></section>",
         [](LangMulti& languages) {
             setServiceErrorLanguages(&languages);
             const std::string shown = SoapError("code", "message", "http://host", "user", "file", 7).what();
             setServiceErrorLanguages(nullptr);
             EXPECT_LT(shown.size(), 200u);
             EXPECT_NE(shown.find("Error SOAP-connection to http://host for user"), std::string::npos);
             const std::string& format = languages.currentLanguage().others["table"]["min"].name;
             EXPECT_EQ(formatLangText(format, "%d", 5), "5");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        LangMulti languages;
        loadRoot(languages, dir, languageFile(c.others));
        c.check(languages);
    }
}

} // namespace
