// The help: the help window, F1, the context-help mode and its click rules, and the start page.
#include "MainFormFixture.h"
#include "MessageCapture.h"

#include "support/ui/OneLanguage.h"
#include "support/ui/PixelCount.h"
#include "ui/grids/GridMng.h"
#include "ui/main/HelpViewer.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/OpenLink.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QCursor>
#include <QImage>
#include <QLayout>
#include <QToolBar>

namespace mainform {
namespace {

namespace fs = std::filesystem;

// Builds a language root in the temporary folder and follows the help from a command or a click to
// the page shown. makeWithHelp writes the pages and sets the languages; helpClick enters the
// context mode and clicks on a control, and shownTopic reads back what the viewer displays. The
// viewer is one shared window that outlives a case, so closeViewer hides it where an earlier page
// could pass for a new one. Whether a button or field has help depends on the entries of the
// current language, which the tests add and erase through forms.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes of the windows-1251 page as given; the temporary stream closes
    // the file at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

// A window over a language root of "en" (with help pages) and "ru" (without), "en" current.
class HelpTest : public MainFormTest {
protected:
    TMainForm& makeWithHelp() {
        TMainForm& f = make();
        root = path("lang");
        const fs::path help = fs::path(root) / "en" / "help";
        // "Справка" in windows-1251.
        writeFile(help / "default.htm", "<html><body><p>\xd1\xef\xf0\xe0\xe2\xea\xe0</p></body></html>");
        for (const char* page : {"forms/Actions", "forms/MainForm", "forms/FrameSol", "tables/veh"})
            writeFile(help / "context" / (std::string(page) + ".htm"), "<html><body>page</body></html>");
        // This page exists, so a refusal to show it is due to its place above the help folder and
        // not to a missing file.
        writeFile(fs::path(root) / "en" / "outside.htm", "<html><body>outside</body></html>");
        fs::create_directories(fs::path(root) / "ru");
        f.languages.baseDir = root;
        testsupport::useOneLanguage(f.languages, "en");
        LangText ru;
        ru.folder = "ru";
        f.languages.langs.push_back(ru);
        f.show();
        // The languages were replaced after FormCreate, so the help commands must be brought up to
        // date by hand.
        f.actHelpUpdate();
        return f;
    }
    TextContainer& forms(const char* group) { return form->languages.currentLanguage().forms[group]; }
    // The help window's page relative to the help folder, with its anchor.
    std::string shownTopic() const {
        HelpViewer* viewer = HelpViewer::instance();
        if (!viewer || !viewer->isVisible())
            return "<none>";
        const QUrl source = viewer->source();
        std::string page = source.toLocalFile().toStdString();
        // The folder is canonical so that links in its path do not spoil the prefix;
        // .../en/help/default.htm becomes "/default.htm", and a page elsewhere keeps its full
        // path.
        const std::string folder = fs::canonical(fs::path(root) / "en" / "help").string();
        if (page.rfind(folder, 0) == 0)
            page = page.substr(folder.size());
        return source.hasFragment() ? page + "#" + source.fragment().toStdString() : page;
    }
    void closeViewer() {
        if (HelpViewer* viewer = HelpViewer::instance())
            viewer->hide();
    }
    // Clicks in help mode at the middle of the widget.
    void helpClick(QWidget* widget) {
        form->actHelpContextExecute();
        ASSERT_TRUE(form->contextHelp);
        form->FormClick(widget->mapToGlobal(widget->rect().center()));
    }
    QWidget* toolButton(QAction* action) const { return form->tbarMain->widgetForAction(action); }

    std::string root;
    MessageCapture messages;
};

// ---- Help

TEST_F(HelpTest, TheHelpWindowShowsPagesOfItsFolderOnly) {
    makeWithHelp();
    const std::string folder = root + "/en/help";
    QWidget* window = HelpViewer::display(folder, "default.htm");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    // Left open, it does not keep the program running after the main window closed.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    // The page names no charset, so this holds only if its bytes are read as windows-1251.
    EXPECT_TRUE(HelpViewer::instance()->toPlainText().contains(QString::fromUtf8("Справка")));
    EXPECT_EQ(HelpViewer::display(folder, "/context/forms/MainForm.htm#edtSolName"), window);
    EXPECT_EQ(shownTopic(), "/context/forms/MainForm.htm#edtSolName");
    // Refused in turn: a path out of the folder, the same with a leading slash, a file that does
    // not exist, and a folder.
    for (const char* refused : {"../outside.htm", "/../outside.htm", "missing.htm", "context"})
        EXPECT_EQ(HelpViewer::display(folder, refused), nullptr) << refused;
}

TEST_F(HelpTest, HelpPagesShowPicturesOfTheFolderOnly) {
    makeWithHelp();
    const fs::path help = fs::path(root) / "en" / "help";
    const std::string outside = fs::canonical(fs::path(root) / "en").string() + "/outside.png";
    const auto save = [](const std::string& file, QColor colour) {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
    };
    fs::create_directories(help / "context" / "bmp");
    save((help / "context" / "bmp" / "0001.png").string(), Qt::green);
    save(outside, Qt::red);
    // From context/forms the first path leads to context/bmp; the other three name the same red
    // picture in en by a relative path, an absolute path and a file address.
    writeFile(help / "context" / "forms" / "Pictures.htm",
              "<p><img src='./../bmp/0001.png'><img src='../../../outside.png'><img src='" + outside +
                  "'><img src='file://" + outside + "'></p>");
    ASSERT_NE(HelpViewer::display(help.string(), "/context/forms/Pictures.htm"), nullptr);
    HelpViewer* viewer = HelpViewer::instance();
    viewer->resize(300, 200);
    const QImage page = viewer->grab().toImage();
    // Green pixels prove that pictures are drawn at all; without them the zero for red would say
    // nothing.
    EXPECT_GT(testsupport::pixelsOfColour(page, Qt::green), 0);
    EXPECT_EQ(testsupport::pixelsOfColour(page, Qt::red), 0);
}

TEST_F(HelpTest, F1OpensTheStartPageWhileTheLanguageHasHelp) {
    TMainForm& f = makeWithHelp();
    EXPECT_TRUE(f.actHelp->isEnabled());
    EXPECT_TRUE(f.actHelpContext->isEnabled());
    f.actHelp->trigger();
    EXPECT_EQ(shownTopic(), "/default.htm");
    EXPECT_FALSE(f.OpenHelp("../outside.htm"));
    // Index 1 is "ru", which has no help folder; actHelpUpdate then has to disable both commands.
    f.languages.current = 1;
    f.actHelpUpdate();
    EXPECT_FALSE(f.actHelp->isEnabled());
    EXPECT_FALSE(f.actHelpContext->isEnabled());
    closeViewer();
    EXPECT_FALSE(f.OpenHelp("default.htm"));
    // Called directly, past the disabled command, so the handler itself has to refuse the mode,
    // and without a message.
    f.actHelpContextExecute();
    EXPECT_FALSE(f.contextHelp);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(HelpTest, ContextModeHoldsTheMouseAndEveryWayOutReleasesIt) {
    TMainForm& f = makeWithHelp();
    f.actHelpContextExecute();
    EXPECT_TRUE(f.contextHelp);
    EXPECT_TRUE(f.actHelpContext->isChecked());
    // With the grab the window gets the click wherever it falls, so a control is not operated by
    // it.
    EXPECT_EQ(QWidget::mouseGrabber(), &f);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    // A second command leaves the mode with the message and enters it again.
    f.actHelpContextExecute();
    EXPECT_TRUE(f.contextHelp);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"There is no help for this object of program."});
    // Losing the mouse ends the mode with the message.
    f.releaseMouse();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !f.contextHelp; }, 1000));
    EXPECT_EQ(messages.texts().size(), 2u);
    EXPECT_FALSE(f.actHelpContext->isChecked());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(HelpTest, AClickOpensThePageOfTheControlUnderIt) {
    TMainForm& f = makeWithHelp();
    // Wide enough for every button of the tool bar (the test screen is small).
    f.resize(f.tbarMain->sizeHint().width() + 40, f.height());
    auto* frame = new TFrame(f.pnlTaskTop);
    // The digits at the end are dropped for the page name: FrameSol12 leads to FrameSol.htm.
    frame->setObjectName("FrameSol12");
    f.pnlTaskTop->layout()->addWidget(frame);
    auto* inFrame = makeComponent<TEdit>(frame, "edtInFrame");
    inFrame->setGeometry(0, 0, 40, 20);
    frame->setMinimumSize(50, 24);
    // Indexing adds the entry with empty content, which is enough for the control to have help.
    forms("Actions")["actRun"];
    // This entry is present too, yet the button is expected to open the main form's page under
    // AdvToolBarButton8.
    forms("Actions")["actHelpContext"];
    forms("MainForm")["AdvToolBarButton8"];
    forms("FrameSol")["edtInFrame"];
    // Click points come from widget geometry, so the layout must be done first.
    QApplication::processEvents();

    struct Case {
        const char* what;
        QWidget* control;
        std::string topic; // empty: the no-help message
    };
    const Case cases[] = {
        {"run button", toolButton(f.actRun), "/context/forms/Actions.htm#actRun"},
        {"help context button", toolButton(f.actHelpContext),
         "/context/forms/MainForm.htm#AdvToolBarButton8"},
        {"name field without its entry", f.edtSolName, ""},
        {"control of a numbered frame", inFrame, "/context/forms/FrameSol.htm#edtInFrame"},
        {"vehicles grid", f.gridVeh, "/context/tables/" + f.managerOf(f.gridVeh)->gridKey() + ".htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A page or message left from the case before would otherwise pass for this one's result.
        closeViewer();
        messages.clear();
        helpClick(c.control);
        EXPECT_FALSE(f.contextHelp);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        if (c.topic.empty()) {
            EXPECT_EQ(shownTopic(), "<none>");
            EXPECT_EQ(messages.texts().size(), 1u);
        } else {
            EXPECT_EQ(shownTopic(), c.topic);
            EXPECT_TRUE(messages.texts().empty());
        }
    }
    // With its entry the name field opens the main form's page at its anchor.
    forms("MainForm")["edtSolName"];
    helpClick(f.edtSolName);
    EXPECT_EQ(shownTopic(), "/context/forms/MainForm.htm#edtSolName");
    // Without the run button's entry: the message.
    forms("Actions").erase("actRun");
    closeViewer();
    messages.clear();
    helpClick(toolButton(f.actRun));
    EXPECT_EQ(shownTopic(), "<none>");
    EXPECT_EQ(messages.texts().size(), 1u);
}

TEST_F(HelpTest, TheStartPageOpensOnlyWebAddresses) {
    TMainForm& f = makeWithHelp();
    std::vector<std::string> opened;
    // The opener refers to the local list, so the former one is put back before the test ends.
    LinkOpener before = setLinkOpener([&](const QString& link) {
        opened.push_back(link.toStdString());
        return true;
    });
    for (const char* address :
         {"https://example.org/start", "file:///etc/passwd", "javascript:x", "HTTP://a.b/"}) {
        forms("Actions")["actHelpStart"].help = address;
        f.actHelpStart->trigger();
    }
    setLinkOpener(before);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/start", "HTTP://a.b/"}));
}

} // namespace
} // namespace mainform
