// The examples dialog over a temporary program folder.
#include "ui/examp_form/TExampForm.h"
#include "support/TempDir.h"
#include "support/ui/ControlChecks.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/PixelCount.h"
#include "support/ui/UiTest.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/platform/OpenLink.h"

#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// "Примеры" in windows-1251 and in UTF-8.
const std::string examplesCp1251 = "\xCF\xF0\xE8\xEC\xE5\xF0\xFB";
const std::string examplesUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80\xD1\x8B";

// Each test gets its own temporary folder, with the program folder inside it handed to the form.
// The form already loads its page while it is being built, so a test has to write the page, and
// change program if it needs to, before it calls form(). A page written later is seen at the next
// LoadPage().
class TExampFormTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::clearProgramSettings();
        testsupport::useOneLanguage(languages);
        // The program folder lies two levels deep, so program + "/../../examp" comes to root/examp
        // and stays inside the temporary folder.
        program = root.file("app/bin");
        // The folder has to exist, because ".." is resolved by walking through app/bin.
        fs::create_directories(program);
    }

    // Writes the page into program + relative + "/en/index.htm".
    std::string writePage(const std::string& relative, const std::string& page) {
        std::string folder = program + relative + "/en/";
        fs::create_directories(folder);
        testsupport::TempDir::write(folder + "index.htm", page);
        // The canonical path has its ".." parts resolved, while ExamplesFolder() keeps them as
        // text. The slash is put back so that a file name can follow directly.
        return fs::weakly_canonical(folder).string() + "/";
    }

    std::unique_ptr<TExampForm> form() { return std::make_unique<TExampForm>(languages, nullptr, program); }
    // The viewer writes its document out anew, so tests search this text for fragments and do not
    // compare it with the page as written.
    static std::string shown(TExampForm& f) { return f.htmlExamp->toHtml().toStdString(); }

    testsupport::TempDir root;
    std::string program;
    LangMulti languages;
};

TEST_F(TExampFormTest, ControlsOfTheDesign) {
    auto f = form();
    f->show();
    EXPECT_EQ(f->size(), QSize(449, 489));
    testsupport::expectControls(*f, {{"htmlExamp", "THTMLViewer", {449, 401}},
                                     {"chkNotShow", "TCheckBox", {}, "not show this window next time"},
                                     {"btnOK", "TButton", {}, "OK"}});
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    // No page was written, so the constructor found none in either folder.
    EXPECT_FALSE(f->pageLoaded);
}

TEST_F(TExampFormTest, ReferencesGetTheFolderCaseSensitively) {
    QString folder = "/x/examp/en/";
    // Matching is by exact text: a lower-case attribute and scheme, and a double quote after the
    // equals sign. The picture at the end shows that the replacing goes on past the first match.
    QString page = insertExamplesFolder(
        "<img src=\"a.png\"><IMG SRC=\"b.png\"><a href=\"file:///p.htm\">p</a><a href=\"kbx:t.kbx\">t</a>"
        "<a href=\"KBX:u.kbx\">u</a><a href='kbx:v.kbx'>v</a><img src=\"c.png\">",
        folder);
    EXPECT_EQ(page.toStdString(), "<img src=\"/x/examp/en/a.png\"><IMG SRC=\"b.png\">"
                                  "<a href=\"file:///x/examp/en/p.htm\">p</a>"
                                  "<a href=\"kbx:/x/examp/en/t.kbx\">t</a><a href=\"KBX:u.kbx\">u</a>"
                                  "<a href='kbx:v.kbx'>v</a><img src=\"/x/examp/en/c.png\">");
}

TEST_F(TExampFormTest, PageAndCaption) {
    struct Case {
        const char* name;
        std::string page;
        std::string caption; // UTF-8; empty: the caption stays
    } cases[] = {
        {"no title", "<html><body>x</body></html>", ""},
        {"windows-1251 without a declaration", "<html><title>" + examplesCp1251 + "</title></html>",
         examplesUtf8},
        {"declared windows-1251",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
         "<title>" +
             examplesCp1251 + "</title></head></html>",
         examplesUtf8},
        {"declared UTF-8",
         "<html><head><meta charset=\"utf-8\"><title>" + examplesUtf8 + "</title></head></html>",
         examplesUtf8},
    };
    for (const Case& c : cases) {
        writePage("/examp", c.page);
        auto f = form();
        // The constructor has loaded this page once and may have set its title already.
        // Overwriting the caption makes sure that what is read below comes from this LoadPage()
        // call, and that a page without a title leaves the caption alone.
        f->setWindowTitle("kept");
        f->LoadPage();
        EXPECT_TRUE(f->pageLoaded) << c.name;
        EXPECT_EQ(f->windowTitle().toStdString(), c.caption.empty() ? "kept" : c.caption) << c.name;
    }
}

TEST_F(TExampFormTest, FoldersAndAMissingPage) {
    std::string fallback = writePage("/../../examp", "<html><body>second <img src=\"p.png\"></body></html>");
    auto f = form();
    EXPECT_TRUE(f->pageLoaded);
    // With no page under program/examp, the folder two levels up is taken, and its path is kept
    // unresolved.
    EXPECT_EQ(f->ExamplesFolder(), program + "/../../examp/en/");
    EXPECT_NE(shown(*f).find("second"), std::string::npos);

    // Now both folders hold a page, and the one beside the program goes first. The choice is made
    // again at each load, not once for the form.
    writePage("/examp", "<html><body>first</body></html>");
    f->LoadPage();
    EXPECT_EQ(f->ExamplesFolder(), program + "/examp/en/");
    EXPECT_NE(shown(*f).find("first"), std::string::npos);

    // A language with a page in neither folder: not loaded, the old page stays.
    LangText de;
    de.folder = "de";
    languages.langs.push_back(de);
    // The form was built before this switch and still follows it, since LoadPage() reads the
    // current language from the shared container.
    languages.current = 1;
    f->LoadPage();
    // pageLoaded tells how the last load went, not whether the viewer has a page on display.
    EXPECT_FALSE(f->pageLoaded);
    EXPECT_NE(shown(*f).find("first"), std::string::npos);
}

TEST_F(TExampFormTest, BackslashesAndNonAsciiFolders) {
    // The fixture's folder is replaced before any page is written or form built, so both use the
    // new path.
    program = root.file(examplesUtf8 + "/bin");
    fs::create_directories(program);
    std::string folder = writePage("/examp", "<html><body><a href=\"kbx:one.kbx\">one</a></body></html>");
    std::string slashes = program;
    // Only the last slash is turned round, giving ".../Примеры\bin". Where a backslash is an
    // ordinary character in names, such a path leads nowhere until the form converts it.
    slashes.replace(slashes.rfind('/'), 1, "\\");
    auto f = std::make_unique<TExampForm>(languages, nullptr, slashes);
    EXPECT_TRUE(f->pageLoaded);
    EXPECT_EQ(f->ExamplesFolder().find('\\'), std::string::npos);
    std::string opened;
    f->openFile = [&](const std::string& path, int& kind) {
        opened = path;
        // The kind is passed by reference and comes in as 0.
        EXPECT_EQ(kind, 0);
        return true;
    };
    // The link goes through the viewer's signal and a QUrl, which may hold the Cyrillic letters
    // percent-encoded; the path given to openFile has to be decoded again.
    emit f->htmlExamp->anchorClicked(QUrl(QString::fromStdString("kbx:" + f->ExamplesFolder() + "one.kbx")));
    EXPECT_EQ(opened, folder + "one.kbx");
    // The page itself has no Cyrillic text, so the name can only come from the folder put into the
    // link.
    EXPECT_NE(shown(*f).find(examplesUtf8), std::string::npos);
}

TEST_F(TExampFormTest, ExampleLinkClosesOpensSelectsAndTheTickIsStored) {
    writePage("/examp", "<html><body><a href=\"kbx:box.kbx\">box</a></body></html>");
    TAlertForm alerts(languages);
    auto f = form();
    std::vector<std::string> calls;
    f->openFile = [&](const std::string& path, int&) {
        calls.push_back("open " + path);
        return true;
    };
    f->selectPage = [&](int index) { calls.push_back("page " + std::to_string(index)); };
    // ShowExampForm() blocks in its own event loop. The timer fires inside that loop, and the link
    // click then ends it.
    QTimer::singleShot(0, f.get(), [&] {
        f->chkNotShow->setChecked(true);
        bool handled = false;
        f->htmlExampHotSpotClick(QString::fromStdString("kbx:" + f->ExamplesFolder() + "box.kbx"), handled);
        EXPECT_TRUE(handled);
    });
    // A followed example link ends the dialog with 1, the same result as the OK button.
    EXPECT_EQ(ShowExampForm(*f, alerts), 1);
    // The page is switched only after the file has been opened.
    EXPECT_EQ(calls, (std::vector<std::string>{"open " + f->ExamplesFolder() + "box.kbx", "page 1"}));
    EXPECT_EQ(alerts.StoredAnswer("show_examp"), 1);
    EXPECT_EQ(QSettings().value("Alerts/show_examp/Msg").toString(), "Do you want load some examples?");

    // An example that stays closed (its save question cancelled) leaves the page shown as it is.
    calls.clear();
    f->openFile = [&](const std::string& path, int&) {
        calls.push_back("open " + path);
        return false;
    };
    // This click comes with the dialog no longer running. With openFile answering false, no "page"
    // entry may follow.
    bool handled = false;
    f->htmlExampHotSpotClick(QString::fromStdString("kbx:" + f->ExamplesFolder() + "box.kbx"), handled);
    EXPECT_EQ(calls, std::vector<std::string>{"open " + f->ExamplesFolder() + "box.kbx"});
}

// The box shows the stored choice at every showing, one made since in the alert settings too, and OK
// keeps it; a box the user unticks stores that.
TEST_F(TExampFormTest, TheBoxShowsTheStoredChoiceAtEveryShowing) {
    TAlertForm alerts(languages);
    auto f = form();
    for (const bool notShow : {false, true}) {
        // The setting is written past both forms, so a value remembered from an earlier showing
        // would be found out.
        QSettings().setValue("Alerts/show_examp/IsShow", notShow ? 1 : 0);
        // The box and the variable below both start with the opposite value: a box that is not
        // refreshed, or a callback that never runs, fails the comparison.
        f->chkNotShow->setChecked(!notShow);
        bool shownTicked = !notShow;
        testsupport::answerNextModal([&](QWidget* modal) {
            shownTicked = f->chkNotShow->isChecked();
            modal->findChild<QAbstractButton*>("btnOK")->click();
        });
        EXPECT_EQ(ShowExampForm(*f, alerts), 1);
        EXPECT_EQ(shownTicked, notShow);
        EXPECT_EQ(alerts.StoredAnswer("show_examp"), notShow ? 1 : 0);
    }
    // The loop ended with 1 stored, so the 0 expected below can only come from this unticking.
    testsupport::answerNextModal([&](QWidget* modal) {
        f->chkNotShow->setChecked(false);
        modal->findChild<QAbstractButton*>("btnOK")->click();
    });
    EXPECT_EQ(ShowExampForm(*f, alerts), 1);
    EXPECT_EQ(alerts.StoredAnswer("show_examp"), 0);
}

TEST_F(TExampFormTest, WebAndMailLinksOpenOthersAreTheViewers) {
    std::vector<QString> opened;
    // The opener is shared by the whole program and the lambda refers to a local vector, so the
    // earlier one has to be put back before the test ends.
    LinkOpener before = setLinkOpener([&](const QString& link) {
        opened.push_back(link);
        return true;
    });
    auto f = form();
    struct Case {
        const char* link;
        bool handled;
    } cases[] = {{"https://www.quobel.example/examples", true},
                 {"http://www.quobel.example", true},
                 {"mailto:support@quobel.example", true},
                 {"file:///x/examp/en/other.htm", false},
                 {"other.htm", false}};
    for (const Case& c : cases) {
        // Starting from the opposite value forces the handler to write false as well as true.
        bool handled = !c.handled;
        f->htmlExampHotSpotClick(c.link, handled);
        EXPECT_EQ(handled, c.handled) << c.link;
    }
    setLinkOpener(before);
    EXPECT_EQ(opened, (std::vector<QString>{"https://www.quobel.example/examples",
                                            "http://www.quobel.example", "mailto:support@quobel.example"}));
    // Unlike an example link, a web or mail link leaves the dialog open.
    EXPECT_EQ(f->ModalResult(), 0);
}

TEST_F(TExampFormTest, PointerOverThePageGivesItTheFocus) {
    auto f = form();
    f->show();
    f->activateWindow();
    // The focus starts on the button, so finding it on the viewer shows that it moved.
    f->btnOK->setFocus();
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Qt delivers mouse events of a scrolling widget to its viewport, so the event is sent there
    // and not to the viewer.
    QApplication::sendEvent(f->htmlExamp->viewport(), &move);
    EXPECT_EQ(f->focusWidget(), f->htmlExamp);
}

TEST_F(TExampFormTest, PicturesComeFromTheExamplesFolderOnly) {
    // The empty page only creates the folder and gives its path; the real page is written once the
    // pictures exist.
    const std::string folder = writePage("/examp", "");
    const auto save = [](const std::string& file, QColor colour) {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
    };
    save(folder + "inside.png", Qt::green);
    // This picture lands in examp, one level above the folder that pictures may come from. The
    // page below asks for it by a relative path, an absolute path and a file link.
    save(folder + "../outside.png", Qt::red);
    // The upper-case attributes reach the viewer as written, without the folder put before them.
    testsupport::TempDir::write(
        folder + "index.htm", "<p><img src=\"inside.png\"><img src=\"../outside.png\"><IMG SRC=\"" + folder +
                                  "../outside.png\"><IMG SRC=\"file://" + folder + "../outside.png\"></p>");
    auto f = form();
    f->show();
    // Without a loaded page there would be no red either, and the last check would pass for the
    // wrong reason.
    ASSERT_TRUE(f->pageLoaded);
    const QImage page = f->htmlExamp->grab().toImage();
    // Green pixels prove that pictures are drawn at all, which gives the missing red its meaning.
    EXPECT_GT(testsupport::pixelsOfColour(page, Qt::green), 0);
    EXPECT_EQ(testsupport::pixelsOfColour(page, Qt::red), 0);
}

} // namespace
