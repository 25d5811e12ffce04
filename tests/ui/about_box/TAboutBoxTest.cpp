// The about box: its page from the language's texts, its pictures, links and keys.
#include "ui/about_box/TAboutBox.h"
#include "support/ui/ControlChecks.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/UiTest.h"
#include "ui/platform/OpenLink.h"
#include "ui/soapclient/ServiceSite.h"

#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// "Версия: %s" and "Сборка: %04d" in windows-1251.
const std::string versionRu = "\xC2\xE5\xF0\xF1\xE8\xFF: %s";
// The build format pads to four digits, so the test below expects build 110 to appear as 0110.
const std::string buildRu = "\xD1\xE1\xEE\xF0\xEA\xE0: %04d";

class TAboutBoxTest : public testing::Test {
protected:
    // gtest makes a new fixture for each test, so entries that a box writes into `languages` in
    // one test are gone in the next.
    void SetUp() override { testsupport::useOneLanguage(languages); }
    // Looks the section up on every call, so it follows the current language even after
    // useOneLanguage has set the languages anew.
    TextContainer& about() { return languages.currentLanguage().others["about"]; }
    // Compares bytes, so a windows-1251 piece is found only if the page carries it unconverted.
    bool pageHas(const TAboutBox& box, const std::string& piece) const {
        return box.page.find(piece) != std::string::npos;
    }

    LangMulti languages;
};

TEST_F(TAboutBoxTest, ControlsOfTheDesign) {
    TAboutBox box(languages);
    box.show();
    testsupport::expectControls(box,
                                {{"imgBkg", "TImage"}, {"imgOk", "TImage"}, {"htmlAbout", "THTMLViewer"}});
    // The background control stays hidden and gives the box its size; the viewer covers the whole
    // box.
    EXPECT_TRUE(box.imgBkg->isHidden());
    EXPECT_EQ(box.size(), box.imgBkg->pixmap().size());
    EXPECT_EQ(box.htmlAbout->geometry(), box.rect());
    EXPECT_EQ(box.Caption(), "About");
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(TAboutBoxTest, DefaultsAreStoredAndFormatted) {
    TAboutBox box(languages);
    // Called directly, FormShow builds the page without a window on screen.
    box.FormShow();
    EXPECT_TRUE(pageHas(box, "<font face='Arial' size='3' color='black'>Version: 3.40</font>"));
    EXPECT_TRUE(pageHas(box, "</code>Build: 0110</font>"));
    EXPECT_TRUE(pageHas(box, "Cargo optimal packind<br/>for vehicle"));
    EXPECT_TRUE(pageHas(box, "LICENSE AGREEMENT</font></a>"));
    EXPECT_TRUE(pageHas(box, "<img src='mod:4' border='0'/>"));
    // The texts entered into the language are the raw formats, with %s and %04d still in them, so
    // a translator sees where the value goes.
    EXPECT_EQ(about()["version"].name, "Version: %s");
    EXPECT_EQ(about()["build"].name, "Build: %04d");
    EXPECT_EQ(about()["copyright"].name, "Quobel");
    // The closing piece is 30 characters long, so its last occurrence must start 30 before the
    // end: nothing may follow it.
    EXPECT_EQ(box.page.rfind("<a name='END'/>\n</BODY></HTML>"), box.page.size() - 30);
}

TEST_F(TAboutBoxTest, TranslatedFormatsAndTheirFallback) {
    // A translated format is used only if its conversion suits the value. "%d" for the version and
    // "%s" for the build fall back to the built-in texts, and so does "v%s%s", which asks for two
    // values where there is one. "#%d" is accepted without the padding and gives #110.
    struct Case {
        std::string version, build;
        std::string versionShown, buildShown;
    } cases[] = {
        {versionRu, buildRu, "\xC2\xE5\xF0\xF1\xE8\xFF: 3.40", "\xD1\xE1\xEE\xF0\xEA\xE0: 0110"},
        {"%d", "%s", "Version: 3.40", "Build: 0110"},
        {"v%s%s", "#%d", "Version: 3.40", "#110"},
    };
    // One box serves all cases: FormShow builds the page again from the entries as they stand at
    // that moment.
    TAboutBox box(languages);
    for (const Case& c : cases) {
        about()["version"].name = c.version;
        about()["build"].name = c.build;
        box.FormShow();
        EXPECT_TRUE(pageHas(box, "color='black'>" + c.versionShown + "</font>")) << c.version;
        EXPECT_TRUE(pageHas(box, "</code>" + c.buildShown + "</font>")) << c.build;
    }
}

TEST_F(TAboutBoxTest, AddressesByTheLanguageFolder) {
    // The folder must equal "ru" exactly: neither another case nor a longer name that starts with
    // it counts as Russian.
    struct Case {
        const char* folder;
        bool ru;
    } cases[] = {{"ru", true}, {"RU", false}, {"rus", false}, {"en", false}};
    for (const Case& c : cases) {
        testsupport::useOneLanguage(languages, c.folder);
        TAboutBox box(languages);
        box.FormShow();
        std::string site = c.ru ? ServiceSite::webSiteBare : ServiceSite::webSite;
        EXPECT_TRUE(
            pageHas(box, "<a href='" + site + "'><font size='1' color='#107748d'>" + site + "</font></a>"))
            << c.folder;
        EXPECT_TRUE(pageHas(box, std::string("mailto:") + ServiceSite::mail)) << c.folder;
        EXPECT_EQ(pageHas(box, "tel: "), c.ru) << c.folder;
    }
}

TEST_F(TAboutBoxTest, LinksByScheme) {
    std::vector<std::string> topics;
    std::vector<QString> opened;
    // The opener records links instead of starting a browser. It holds references to locals of
    // this test, so the previous one has to be put back before the test ends.
    LinkOpener before = setLinkOpener([&](const QString& link) {
        opened.push_back(link);
        return true;
    });
    TAboutBox box(languages);
    box.OpenHelp = [&](const std::string& topic) {
        topics.push_back(topic);
        return true;
    };
    struct Case {
        const char* link;
        bool handled;
    } cases[] = {
        {"HELP:License.htm", true},          {"help:about_us.htm", true},
        {"https://Example.org/A?B=C", true}, {"Http://Example.org/X", true},
        {"MAILTO:Info@Example.org", true},   {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"#top", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the handler must write the flag both
        // when it takes a link and when it refuses one.
        bool handled = !c.handled;
        box.htmlAboutHotSpotClick(QString::fromLatin1(c.link), handled);
        EXPECT_EQ(handled, c.handled) << c.link;
    }
    setLinkOpener(before);
    // Schemes match in any case, but what is passed on differs: a help topic loses its prefix and
    // is lowercased (HELP:License.htm gives license.htm), while web and mail links arrive
    // unchanged, since case can matter in an address.
    EXPECT_EQ(topics, (std::vector<std::string>{"license.htm", "about_us.htm"}));
    EXPECT_EQ(opened, (std::vector<QString>{"https://Example.org/A?B=C", "Http://Example.org/X",
                                            "MAILTO:Info@Example.org"}));
}

TEST_F(TAboutBoxTest, PicturesByName) {
    TAboutBox box(languages);
    QImage image;
    ASSERT_TRUE(box.htmlAboutBitmapRequest("mod:4", image));
    QImage fourth;
    ASSERT_TRUE(box.ilistModif->GetBitmap(4, fourth));
    EXPECT_EQ(image.size(), QSize(108, 76));
    // The centre of the 108 by 76 picture must be the image list's own pixel, and the corner below
    // must have become transparent.
    EXPECT_EQ(image.pixel(54, 38), fourth.pixel(54, 38));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // white is transparent
    QImage other;
    ASSERT_TRUE(box.htmlAboutBitmapRequest("mod:1", other));
    EXPECT_NE(other, image);
    EXPECT_TRUE(box.htmlAboutBitmapRequest("LOGO", image));
    EXPECT_TRUE(box.htmlAboutBitmapRequest("BKG", image));
    EXPECT_EQ(image.size(), box.size());
    EXPECT_TRUE(box.htmlAboutBitmapRequest("OK", image));
    // Names are matched with their case, so "logo" fails where "LOGO" works, and a number must be
    // present, readable and within the image list.
    for (const char* unknown : {"logo", "mod:", "mod:x", "mod:99", "mod:-1", "picture.png"})
        EXPECT_FALSE(box.htmlAboutBitmapRequest(unknown, image)) << unknown;
}

TEST_F(TAboutBoxTest, KeyOrOkLinkCloseWithOneAndASecondShowingDoesNothing) {
    TAboutBox box(languages);
    // ShowAboutBox returns only when the box closes, so the steps are queued first and run inside
    // its event loop.
    QTimer::singleShot(0, &box, [&] {
        EXPECT_EQ(ShowAboutBox(box), 0); // already on screen
        // A modifier pressed alone must leave the box open; the plain key after it closes the box
        // with 1.
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(box.htmlAbout, &shift);
        EXPECT_TRUE(box.isVisible());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(box.htmlAbout, &key);
    });
    EXPECT_EQ(ShowAboutBox(box), 1);
    // The same box is shown again after closing, so the first showing must leave nothing behind
    // that makes this one return 0.
    QTimer::singleShot(0, &box, [&] {
        bool handled = false;
        box.htmlAboutHotSpotClick("ok", handled);
        EXPECT_TRUE(handled);
    });
    EXPECT_EQ(ShowAboutBox(box), 1);
}

TEST_F(TAboutBoxTest, ViewerTakesTheLanguagesCharacterSet) {
    // Set before the box is built, because its constructor applies the language.
    languages.currentLanguage().charset = 204;
    languages.currentLanguage().forms["AboutBox"]; // a section, so applying runs
    TAboutBox box(languages);
    EXPECT_EQ(box.htmlAbout->fontCharset, 204);
}

} // namespace
