// The report-template folders, list and menu, and the step-style menus of the main window; the report
// pages themselves are tested with the runs.
#include "MainFormFixture.h"

#include "ui/lang/TextSection.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/reports/FrameRepTexts.h"

#include <QMenu>

namespace mainform {
namespace {

// Texts of the menu's entries in menu order. A separator has no text and gives "", so it shows up
// as an empty entry in the expected lists.
std::vector<std::string> captions(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* item : menu->actions())
        texts.push_back(fromQString(item->text()));
    return texts;
}

// Object names of the entries in menu order. The language texts of the window are keyed by such
// names, as "mitm01" under "MainForm" in the language switch test shows.
std::vector<std::string> names(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* item : menu->actions())
        texts.push_back(item->objectName().toStdString());
    return texts;
}

class MainFormReportsTest : public MainFormTest {
protected:
    // The user's template folders of the earlier tests go.
    void SetUp() override {
        MainFormTest::SetUp();
        // The tests write into this folder through ReportsDir(), and it outlives a single test.
        // With it gone, the first test's directory check also shows that the program creates the
        // folder itself.
        std::filesystem::remove_all(userDataFolder() + "/lang");
    }
    // The shipped folder is moved below the test's temporary folder after make() has returned, so
    // a test has to fill the template menu itself before reading it. Nothing exists at that place
    // until touch() creates it.
    TMainForm& withShippedFolder() {
        TMainForm& f = make({}, false);
        f.languages.baseDir = path("lang");
        return f;
    }
    // The folder has to end with a slash, because the name is appended to it as it is.
    static void touch(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + name) << "<report/>";
    }
};

TEST_F(MainFormReportsTest, TemplatesOfBothFoldersWithTheReportFirst) {
    TMainForm& f = withShippedFolder();
    const std::string shipped = f.ShippedReportsDir();
    const std::string own = f.ReportsDir();
    EXPECT_EQ(shipped, path("lang/en/reports/"));
    // The tail is 17 characters long: 5 for "/lang", 3 for "/en" and 9 for "/reports/". The part
    // before it depends on the user data folder.
    EXPECT_EQ(own.substr(own.size() - 17), "/lang/en/reports/");
    EXPECT_TRUE(std::filesystem::is_directory(own));
    // Only names ending in exactly ".r3d" with something before it count: "notes.txt", "Old.R3D"
    // and the bare ".r3d" are missing from the expected list.
    for (const char* name : {"Summary.r3d", "Loads.r3d", "Report.r3d", "notes.txt", "Old.R3D", ".r3d"})
        touch(shipped, name);
    // A directory with a fitting name is listed like a file.
    std::filesystem::create_directories(shipped + "Folder.r3d");
    for (const char* name : {"Summary.r3d", "report.r3d", "Zed.r3d"})
        touch(own, name);

    // "report" is not the hint's "Report": it keeps its place by bytes.
    const std::vector<std::string> expected = {"Report", "Folder", "Loads", "Summary", "Zed", "report"};
    // Summary lies in both folders but is listed once. Behind "Report" the order is by bytes, so
    // capitals come before small letters and "report" ends up last.
    EXPECT_EQ(f.ReportTemplates(), expected);
    // Where both folders hold the name, the user's own file wins; the shipped one is used only
    // when there is none.
    EXPECT_EQ(f.ReportTemplatePath("Summary"), own + "Summary.r3d");
    EXPECT_EQ(f.ReportTemplatePath("Loads"), shipped + "Loads.r3d");
    // Two of these would hit a real file if simply joined to the shipped folder: "" would give
    // ".r3d", and "../en/reports/Loads" would lead back to Loads.r3d. So the name itself has to be
    // refused.
    for (const char* name : {"Missing", "", "../en/reports/Loads", ".."})
        EXPECT_EQ(f.ReportTemplatePath(name), "") << name;

    f.FillTemplateMenu();
    EXPECT_EQ(captions(f.pmenuRTemplate), expected);
    EXPECT_EQ(names(f.pmenuRTemplate),
              std::vector<std::string>({"mitm00", "mitm01", "mitm02", "mitm03", "mitm04", "mitm05"}));
    // Filled again, the items are replaced, not added.
    std::filesystem::remove(own + "Zed.r3d");
    f.FillTemplateMenu();
    EXPECT_EQ(f.pmenuRTemplate->actions().size(), 5);
    // Counts the item objects the menu still owns, which would reveal old items that were taken
    // off the menu but not deleted.
    EXPECT_EQ(f.pmenuRTemplate->findChildren<TMenuItem*>().size(), 5);
}

// A template file copied into a folder by hand whose name holds a letter windows-1251 lacks is no
// template name the program can hold ("S?d" would name no file): it is not listed, and the menu names
// the file as the file system has it.
TEST_F(MainFormReportsTest, ATemplateFileWhoseNameTheTextsCannotHoldIsNamedNotListed) {
    TMainForm& f = withShippedFolder();
    const std::string own = f.ReportsDir();
    // The literal is split because the "d" would otherwise be read as a further hex digit of \xBC.
    for (const char* name : {"S\xC3\xBC"
                             "d template.r3d",
                             "Plain.r3d"})
        touch(own, name);
    touch(f.ShippedReportsDir(), "\xE2\x82\xAC.r3d"); // the euro sign is held
    // The texts are in windows-1251, where the euro sign is the single byte 0x88. Compared as an
    // unsigned byte it sorts behind "Plain".
    EXPECT_EQ(f.ReportTemplates(), (std::vector<std::string>{"Plain", "\x88"}));
    f.FillTemplateMenu();
    const QList<QAction*> items = f.pmenuRTemplate->actions();
    ASSERT_EQ(items.size(), 5); // the built-in one, two names, a separator and the note
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_FALSE(items[4]->isEnabled());
    EXPECT_TRUE(items[4]->text().endsWith(QString::fromUtf8(": S\xC3\xBC"
                                                            "d template.r3d")))
        << items[4]->text().toStdString();
}

// A file whose name the save refuses (a backslash, a line break) is no template the load takes: it is
// not listed.
TEST_F(MainFormReportsTest, AFileNamedAsNoTemplateIsNotListed) {
    TMainForm& f = withShippedFolder();
    // On Linux a backslash and a line feed are ordinary characters of a file name, so these files
    // can really be created.
    for (const char* name : {"a\\b.r3d", "two\nlines.r3d", "Plain.r3d"})
        touch(f.ReportsDir(), name);
    EXPECT_EQ(f.ReportTemplates(), std::vector<std::string>{"Plain"});
}

TEST_F(MainFormReportsTest, WithoutTemplatesTheMenuOffersTheBuiltInOneAndSaysWhereMoreComeFrom) {
    TMainForm& f = withShippedFolder();
    f.FormCreate();
    EXPECT_TRUE(f.ReportTemplates().empty());
    // The test has not called FillTemplateMenu, so the menu has to be filled by the time
    // FormCreate is through.
    EXPECT_EQ(captions(f.pmenuRTemplate),
              std::vector<std::string>(
                  {"Report", "", "Templates saved on a report page (Save Template) are listed here."}));
    const QList<QAction*> items = f.pmenuRTemplate->actions();
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[2]->isEnabled());
    // A template of the user's own takes the hint's place.
    touch(f.ReportsDir(), "Loads.r3d");
    f.FillTemplateMenu();
    // "Report" heads the menu even though no Report.r3d exists; the separator and the hint are
    // gone.
    EXPECT_EQ(captions(f.pmenuRTemplate), std::vector<std::string>({"Report", "Loads"}));
    touch(path("lang/en/reports/"), "Report.r3d");
    // Both lookups follow the language's folder at the time of the call, so the Report.r3d just
    // written under "en" is no longer found.
    f.languages.langs.front().folder = "de";
    EXPECT_EQ(f.ShippedReportsDir(), path("lang/de/reports/"));
    EXPECT_EQ(f.ReportTemplatePath("Report"), "");
}

TEST_F(MainFormReportsTest, ALanguageSwitchNeitherRenamesNorRecordsTheTemplateItems) {
    TMainForm& f = withShippedFolder();
    for (const char* name : {"Report.r3d", "Loads.r3d"})
        touch(f.ReportsDir(), name);
    f.FillTemplateMenu();
    LangText second;
    second.folder = "ru";
    second.name = "Russian";
    // The key is the object name of the second template item. Applied by name, it would turn
    // "Loads" into "Stale".
    second.forms["MainForm"]["mitm01"].name = "Stale";
    f.languages.langs.push_back(second);
    f.FillLanguageMenu();
    f.mitmLang->actions()[1]->trigger();
    EXPECT_EQ(captions(f.pmenuRTemplate), std::vector<std::string>({"Report", "Loads"}));
    EXPECT_EQ(f.languages.langs[1].forms["MainForm"].count("mitm00"), 0u);
    // The step items are held to the same rule: leaving "ru" with them in the menu must not add
    // their names to a language.
    f.FillStepLevelMenu(0);
    f.mitmLang->actions()[0]->trigger();
    EXPECT_EQ(f.languages.langs[0].forms["MainForm"].count("ss0"), 0u);
}

TEST_F(MainFormReportsTest, StepStyleMenus) {
    TMainForm& f = make({}, false);
    QMenu* menu = f.pmenuSStyle();
    ASSERT_NE(menu, nullptr);
    f.FillStepLevelMenu(4);
    EXPECT_EQ(captions(menu), std::vector<std::string>({"Planes", "Multi blocks", "Unified blocks",
                                                        "Single items", "X-Layers", "Y-Layers", "Z-Layers"}));
    EXPECT_EQ(names(menu), std::vector<std::string>({"ss-1", "ss0", "ss1", "ss2", "ss3", "ss4", "ss5"}));
    const std::vector<int> images = {150, 91, 92, 31, 107, 108, 109};
    for (int i = 0; i < 7; ++i) {
        auto* item = qobject_cast<TMenuItem*>(menu->actions()[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ImageIndex, images[i]);
        // Levels start at -1, so level 4 is the item "ss4" at index 5. Directions start at 0 and
        // match their index.
        EXPECT_EQ(item->isChecked(), i == 5) << i;
    }

    f.FillStepDirectionMenu(1);
    EXPECT_EQ(captions(menu), std::vector<std::string>({"X-Direction", "Y-Direction", "Z-Direction"}));
    EXPECT_EQ(names(menu), std::vector<std::string>({"sd0", "sd1", "sd2"}));
    const char* hints[] = {"Pack steps along X direction.", "Pack steps along Y direction.",
                           "Pack steps along Z direction."};
    for (int i = 0; i < 3; ++i) {
        auto* item = qobject_cast<TMenuItem*>(menu->actions()[i]);
        EXPECT_EQ(item->Hint(), hints[i]);
        EXPECT_EQ(item->isChecked(), i == 1);
    }
    // The level items are gone with the refill.
    EXPECT_EQ(menu->findChildren<TMenuItem*>().size(), 3);

    // A language's caption and a title without picture.
    f.languages.currentLanguage().forms["FrameRep"]["X-Direction"].name = "Along X";
    // An image number of 0 stands for no picture and reaches the item as -1.
    FrameRepTexts[tniDirY].image = 0;
    f.FillStepDirMenu(menu, 0);
    EXPECT_EQ(captions(menu)[0], "Along X");
    EXPECT_EQ(qobject_cast<TMenuItem*>(menu->actions()[1])->ImageIndex, -1);
    // FrameRepTexts is shared by the whole program, so the changed entry is put back for later
    // tests.
    initFrameRepTexts();
}

// The caption is what lies between the bold tags; a missing opening tag means from the start, a
// missing closing tag to the end. The image is the digits after "idx:", so "12x" gives 12, no
// digits give 0 and no "idx:" gives -1.
TEST_F(MainFormReportsTest, StepTitleParts) {
    struct Case {
        const char* title;
        const char* caption;
        int image;
    } cases[] = {{"<img src=\"idx:150\"> <b>Planes</b>", "Planes", 150},
                 {"<img src=\"idx:12x\"> plain", "<img src=\"idx:12x\"> plain", 12},
                 {"<b>Bold", "Bold", -1},
                 {"Cut</b> here", "Cut", -1},
                 {"idx:", "idx:", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TMainForm::StepTitleCaption(c.title), c.caption) << c.title;
        EXPECT_EQ(TMainForm::StepTitleImage(c.title), c.image) << c.title;
    }
}

TEST_F(MainFormReportsTest, ReportCommandsWithoutAReportPageDoNothing) {
    TMainForm& f = make({}, false);
    // Enabled first, so that the check below proves the update handlers switched them off.
    for (TAction* action : {f.actRebuildReport, f.actPrintReport, f.actRepHTM})
        action->setEnabled(true);
    f.actRebuildReportUpdate();
    f.actRepActiveUpdate(f.actPrintReport);
    f.actRepActiveUpdate(f.actRepHTM);
    for (TAction* action : {f.actRebuildReport, f.actPrintReport, f.actRepHTM})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    for (TAction* action : {f.actBuildReport, f.actBuildReportDef, f.actRebuildReport, f.actLoadRTemplate,
                            f.actSaveRTemplate, f.actPrintReport, f.actRepHTM})
        action->trigger();
    // The one page left is the one the window started with: no command added a report page, opened
    // a dialog or marked the task as modified.
    EXPECT_EQ(f.pagerMain()->count(), 1);
    EXPECT_TRUE(shownDialogs.empty());
    EXPECT_EQ(f.modified, 0);
    EXPECT_EQ(f.actPrintReport->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(f.actBuildReport->menu(), f.pmenuRTemplate);
}

} // namespace
} // namespace mainform
