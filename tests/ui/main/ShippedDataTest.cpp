// The shipped read-only files beside the built program: the default part files that the start-up loads,
// and the English language root with its report objects and help pages.
#include "ShippedFixture.h"

#include "engine/reports/ReportResStep.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/StorageText.h"
#include "ui/about_box/TAboutBox.h"
#include "ui/main/HelpViewer.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"

#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace mainform {
namespace {

const std::string& programDir = shippedProgramDir;

// The picture table's indexes with their icon names.
std::map<int, std::string> pictureTable() {
    std::map<int, std::string> table;
    std::ifstream in(QUOBEL_MAIN_IMAGES_TABLE);
    const std::regex line("^([0-9]+)[ \t]+([^ \t]+)");
    std::smatch match;
    for (std::string text; std::getline(in, text);)
        if (std::regex_search(text, match, line))
            table[std::stoi(match[1])] = match[2];
    return table;
}

// The entries of a help page by anchor: the text of the last cell of each entry's table, its description.
std::map<std::string, std::string> helpEntries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string> entries;
    const std::string mark = "<a name=\"";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const size_t name = at + mark.size();
        const size_t nameEnd = text.find("\"/>", name);
        const size_t table = text.find("<table", name);
        const size_t end = text.find("</table>", name);
        // An anchor of the page's own text, not of an entry.
        if (nameEnd == std::string::npos || table == std::string::npos || end == std::string::npos ||
            text.find_first_not_of(" \t\r\n", nameEnd + 3) != table)
            continue;
        const size_t cell = text.rfind("<td>", end) + 4;
        entries[text.substr(name, nameEnd - name)] = text.substr(cell, text.find("</td>", cell) - cell);
    }
    return entries;
}

std::string algText(const ZEFA::Ptr<ZEFA::KBX::IKubrix>& alg) {
    auto* storage = dynamic_cast<ZEFA::IStorage*>(alg.get());
    return storage ? ZEFA::KBX::objectToXmlText(storage, "alg", "") : std::string();
}

TEST_F(ShippedDataTest, NewTaskTakesTheShippedAlgorithm) {
    ASSERT_TRUE(std::filesystem::is_regular_file(programDir + "/def_alg.xml"));
    TMainForm& f = makeInProgramFolder();
    ASSERT_TRUE(f.objective->defaultAlg());

    ZEFA::Ptr<ZEFA::KBX::Objective> builtIn(new ZEFA::KBX::Objective);
    builtIn->newTask();
    ZEFA::Ptr<ZEFA::KBX::Objective> shipped(new ZEFA::KBX::Objective);
    shipped->loadDefaults(programDir.c_str(), 1);
    shipped->newTask();

    const std::string started = algText(f.objective->alg);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started, algText(shipped->alg));
    // The tuned genome, not the built-in one.
    EXPECT_NE(started, algText(builtIn->alg));
}

TEST_F(ShippedDataTest, TheLanguageRootHoldsTheProgramsOwnEnglishTexts) {
    LangMulti languages;
    languages.load(programDir);
    EXPECT_EQ(languages.baseDir, programDir + "/lang");
    ASSERT_EQ(languages.langs.size(), 1u);
    LangText& english = languages.langs[0];
    EXPECT_EQ(english.folder, "en");
    EXPECT_EQ(english.name, "English");
    // The main window's controls, actions and own texts, a dialog's and a table's columns.
    EXPECT_TRUE(english.forms["MainForm"].count("pnlTaskVeh"));
    EXPECT_TRUE(english.forms["MainForm"].count("_PageTask"));
    EXPECT_EQ(english.forms["Actions"]["actRun"].name, "Run");
    EXPECT_FALSE(english.forms["SoapForm"].empty());
    EXPECT_FALSE(english.tables["veh"].empty());
    // Every kind of undo step the program names, under its own text, the sort's among them.
    TMainForm& f = make();
    EXPECT_TRUE(f.undoManager().descriptions.count(9));
    for (const auto& [kind, description] : f.undoManager().descriptions) {
        char id[8];
        std::snprintf(id, sizeof id, "%03d", kind);
        EXPECT_EQ(english.others["undo_redo"][id].name, description.format) << id;
    }

    // The report objects read as the reports they belong to.
    EXPECT_TRUE(english.loadReportHint(languages.baseDir));
    ZEFA::Ptr<ZEFA::KBX::ReportInfo> info(new ZEFA::KBX::ReportInfo);
    ZEFA::Ptr<ZEFA::KBX::ReportResStep> steps(new ZEFA::KBX::ReportResStep);
    EXPECT_TRUE(ZEFA::KBX::objectFromXmlText1251(english.objTexts["ReportInfo"], info.get()));
    EXPECT_TRUE(ZEFA::KBX::objectFromXmlText1251(english.objTexts["ReportStep"], steps.get()));
}

TEST_F(ShippedDataTest, HelpOpensTheShippedPages) {
    TMainForm& f = makeInProgramFolder();
    f.show();
    f.actHelpUpdate();
    ASSERT_TRUE(f.actHelp->isEnabled());
    EXPECT_TRUE(f.actHelpContext->isEnabled());
    const QString help = QFileInfo(QString::fromStdString(programDir + "/lang/en/help")).canonicalFilePath();

    f.actHelp->trigger();
    HelpViewer* viewer = HelpViewer::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->source().toLocalFile(), help + "/default.htm");
    EXPECT_TRUE(viewer->toPlainText().contains("Quobel help"));

    // Context help on the run button: the run command's entry of the commands page.
    f.actHelpContextExecute();
    QWidget* runButton = f.tbarMain->widgetForAction(f.actRun);
    ASSERT_NE(runButton, nullptr);
    f.FormClick(runButton->mapToGlobal(runButton->rect().center()));
    EXPECT_EQ(viewer->source().toLocalFile(), help + "/context/forms/Actions.htm");
    EXPECT_EQ(viewer->source().fragment(), "actRun");
    viewer->hide();
}

TEST_F(ShippedDataTest, GettingStartedTheLicenceAndTheResultColumnsHaveTheirPages) {
    TMainForm& f = makeInProgramFolder();
    f.show();
    f.actHelpUpdate();
    const QString help = QFileInfo(QString::fromStdString(programDir + "/lang/en/help")).canonicalFilePath();
    // Without a web start page, Getting started opens the help's own first steps.
    if (f.StartPage().empty()) {
        ASSERT_TRUE(f.actHelpStart->isEnabled());
        f.actHelpStart->trigger();
        HelpViewer* viewer = HelpViewer::instance();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->source().toLocalFile(), help + "/default.htm");
        EXPECT_EQ(viewer->source().fragment(), "start");
        EXPECT_TRUE(viewer->toPlainText().contains("Getting started"));
    }

    // The about box's licence link, wired as the program wires it.
    TAboutBox about(f.languages);
    f.setAboutBox(&about);
    bool handled = false;
    about.htmlAboutHotSpotClick("help:license.htm", handled);
    EXPECT_TRUE(handled);
    HelpViewer* viewer = HelpViewer::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->source().toLocalFile(), help + "/license.htm");
    EXPECT_TRUE(viewer->toPlainText().contains("LGPL-3+"));
    viewer->hide();

    // The result page's help explains its figures.
    std::ifstream page(programDir + "/lang/en/help/context/forms/FrameSol.htm", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    for (const char* description :
         {"Filled part of volume of vehicles or items in percent", "Pressure on front axle of vehicle",
          "Pressure on back axle of vehicle", "Running meters of packed items"})
        EXPECT_NE(text.find(description), std::string::npos) << description;
    // Every column of its table of placed boxes has its entry.
    const std::map<std::string, std::string> entries =
        helpEntries(programDir + "/lang/en/help/context/forms/FrameSol.htm");
    for (int col = 2; col <= 11; ++col) {
        char anchor[16];
        std::snprintf(anchor, sizeof anchor, "_SolTabCol%02d", col);
        EXPECT_TRUE(entries.count(anchor)) << anchor;
    }
}

// F1 or help mode on any command, window part, tab or field finds a text under its heading.
TEST_F(ShippedDataTest, EveryEntryOfEveryShippedHelpPageHasItsDescription) {
    size_t pages = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(programDir + "/lang/en/help")) {
        if (file.path().extension() != ".htm")
            continue;
        const std::map<std::string, std::string> entries = helpEntries(file.path().string());
        pages += entries.empty() ? 0 : 1;
        for (const auto& [anchor, description] : entries)
            EXPECT_FALSE(description.empty()) << file.path().filename().string() << "#" << anchor;
    }
    // The commands, the windows and the four tables.
    EXPECT_GE(pages, 13u);
}

TEST_F(ShippedDataTest, EveryPictureOfTheTableIsShippedAndAnyOtherIndexIsThePlaceholder) {
    const std::map<int, std::string> table = pictureTable();
    ASSERT_GT(table.size(), 100u);
    TMainForm& f = makeInProgramFolder();
    ASSERT_EQ(TImageList::mainList(), f.ilistMain);
    const QImage placeholder = TImageList::pictureOf(nullptr, -1);
    for (const auto& [index, icon] : table) {
        QImage picture;
        ASSERT_TRUE(f.ilistMain->GetBitmap(index, picture)) << index << " " << icon;
        EXPECT_EQ(picture.size(), QSize(16, 16)) << index;
        EXPECT_NE(TImageList::pictureOf(nullptr, index), placeholder) << index;
        EXPECT_FALSE(TImageList::iconOf(index).isNull()) << index;
        // Something is drawn: not every pixel is transparent.
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << index << " " << icon;
    }
    for (int index : {0, 19, 93, 259, 5000}) {
        ASSERT_EQ(table.count(index), 0u);
        QImage picture;
        EXPECT_FALSE(f.ilistMain->GetBitmap(index, picture)) << index;
        EXPECT_EQ(TImageList::pictureOf(nullptr, index), placeholder) << index;
    }

    // Every command with a picture has one of the table; the tool bar shows each with its text.
    for (TAction* action : f.findChildren<TAction*>()) {
        if (action->ImageIndex < 0)
            continue;
        EXPECT_EQ(table.count(action->ImageIndex), 1u) << action->Name();
        EXPECT_FALSE(action->icon().isNull()) << action->Name();
    }
    EXPECT_EQ(f.tbarMain->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    for (QAction* action : f.tbarMain->actions()) {
        if (action->isSeparator() || !qobject_cast<QToolButton*>(f.tbarMain->widgetForAction(action)))
            continue;
        EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
    }
}

} // namespace
} // namespace mainform
