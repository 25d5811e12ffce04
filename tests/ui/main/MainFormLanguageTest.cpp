// The Language menu: switching the language of the window, its dialogs and grids, the solution name
// kept per language, and the task page's own texts.
#include "MainFormFixture.h"

#include "ui/dlg_report/TDlgReport.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/lang/TextSection.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"

#include <QMenu>
#include <QPoint>
#include <QSettings>

namespace mainform {
namespace {

void storeSolutionName(const std::string& folder, const std::string& name) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Text-" + folder, true));
    registry.WriteString("SolutionName", name);
    registry.CloseKey();
}

class MainFormLanguageTest : public MainFormTest {
protected:
    // The window with the built-in language and a second one, "ru", whose texts differ.
    TMainForm& withTwoLanguages(bool taskPageText = true) {
        TMainForm& f = make();
        LangText second;
        second.folder = "ru";
        second.name = "Russian";
        if (taskPageText)
            second.forms["MainForm"]["_PageTask"] = TextElement("Zadacha", "Zadacha hint", 0);
        second.forms["Actions"]["actOpen"].name = "&Otkryt";
        second.others["hints"]["024"].name = "Rezultat";
        second.others["undo_redo"]["031"].name = "Stranica \"%s\"";
        itemNameKey = f.managerOf(f.gridItm)->columnDescr(igcName)->key;
        second.tables["itm"][itemNameKey].name = "Imya";
        f.languages.langs.push_back(second);
        f.FillLanguageMenu();
        return f;
    }
    QAction* languageItem(TMainForm& f, int index) { return f.mitmLang->actions().value(index); }

    std::string itemNameKey;
};

TEST_F(MainFormLanguageTest, ASwitchTranslatesWindowDialogsGridsAndUndoTexts) {
    TMainForm& f = withTwoLanguages();
    TDlgReport dialog(f.languages, alerts);
    f.setReportDialog(&dialog);
    f.languages.langs[1].forms[formSectionId(&dialog)]["OKBtn"].name = "Da";

    ASSERT_EQ(f.mitmLang->actions().size(), 2);
    EXPECT_EQ(languageItem(f, 0)->text(), "English");
    EXPECT_TRUE(languageItem(f, 0)->isChecked());
    EXPECT_FALSE(languageItem(f, 1)->isChecked());
    const bool couldUndo = f.undoManager().canUndo();

    languageItem(f, 1)->trigger();
    EXPECT_EQ(f.languages.current, 1);
    EXPECT_FALSE(languageItem(f, 0)->isChecked());
    EXPECT_TRUE(languageItem(f, 1)->isChecked());
    EXPECT_EQ(dynamic_cast<PagerPage*>(f.pageTask)->Caption(), "Zadacha");
    EXPECT_EQ(dynamic_cast<PagerPage*>(f.pageTask)->Hint(), "Zadacha hint");
    EXPECT_EQ(f.actOpen->text(), "&Otkryt");
    EXPECT_EQ(dialog.OKBtn->text(), "Da");
    EXPECT_NE(f.gridItm->Cells(igcName, 0).find("Imya"), std::string::npos);
    EXPECT_EQ(f.undoManager().descriptions[31].format, "Stranica \"%s\"");
    // No stored name for "ru": its hint 24.
    EXPECT_EQ(f.edtSolName->text(), "Rezultat");
    EXPECT_FALSE(f.replaying());
    EXPECT_EQ(f.undoManager().canUndo(), couldUndo);
    EXPECT_FALSE(f.undoManager().canRedo());

    // Back to English: its texts again.
    languageItem(f, 0)->trigger();
    EXPECT_EQ(f.actOpen->text(), "&Open");
    EXPECT_EQ(f.edtSolName->text(), "Result");
    EXPECT_NE(f.gridItm->Cells(igcName, 0).find(itemNameKey), std::string::npos);
}

TEST_F(MainFormLanguageTest, TheStoredSolutionNameOfTheLanguageAndTheCheckedItem) {
    TMainForm& f = withTwoLanguages();
    storeSolutionName("ru", "Plan B");
    languageItem(f, 1)->trigger();
    EXPECT_EQ(f.edtSolName->text(), "Plan B");

    // The checked item changes nothing, and the flag is down again.
    f.edtSolName->setText("typed");
    f.actOpen->setText("changed");
    languageItem(f, 1)->trigger();
    EXPECT_EQ(f.edtSolName->text(), "typed");
    EXPECT_EQ(f.actOpen->text(), "changed");
    EXPECT_FALSE(f.replaying());
    // A sender that is no item of the menu neither.
    QAction stranger;
    f.langMenuClick(&stranger);
    EXPECT_EQ(f.languages.current, 1);
    EXPECT_FALSE(f.replaying());
}

// A stored name that holds no text (a list, a value of a type nothing knows) leaves the default name.
TEST_F(MainFormLanguageTest, AStoredSolutionNameThatIsNoTextLeavesTheDefault) {
    TMainForm& f = withTwoLanguages();
    languageItem(f, 1)->trigger();
    const QString unnamed = f.edtSolName->text();
    languageItem(f, 0)->trigger();
    for (const QVariant& damaged : {QVariant(QStringList{"Plan", "B"}), QVariant(QPoint(1, 2))}) {
        QSettings().setValue("Text-ru/SolutionName", damaged);
        languageItem(f, 1)->trigger();
        EXPECT_EQ(f.edtSolName->text(), unnamed) << damaged.typeName();
        languageItem(f, 0)->trigger();
    }
}

// A name typed for the next result is the language's: a switch away and back, or the texts applied
// again after the translation editor, give it back.
TEST_F(MainFormLanguageTest, ATypedSolutionNameOutlivesASwitchAndTheTranslationEditor) {
    TMainForm& f = withTwoLanguages();
    f.edtSolName->setText("Plan A");
    languageItem(f, 1)->trigger();
    EXPECT_EQ(f.edtSolName->text(), "Rezultat");
    f.edtSolName->setText("Plan B");
    languageItem(f, 0)->trigger();
    EXPECT_EQ(f.edtSolName->text(), "Plan A");
    f.edtSolName->setText("Plan C");
    f.actTextEditExecute();
    EXPECT_EQ(f.edtSolName->text(), "Plan C");
    languageItem(f, 1)->trigger();
    EXPECT_EQ(f.edtSolName->text(), "Plan B");
}

TEST_F(MainFormLanguageTest, CollectingGivesALanguageTheTaskPageEntryAndGroupName) {
    TMainForm& f = withTwoLanguages(false);
    ASSERT_EQ(f.languages.langs[1].forms["MainForm"].count("_PageTask"), 0u);
    languageItem(f, 1)->trigger();
    TextContainer& group = f.languages.langs[1].forms["MainForm"];
    ASSERT_EQ(group.count("_PageTask"), 1u);
    EXPECT_EQ(group["_PageTask"].name, "Task");
    EXPECT_EQ(group.name, "Task");
    // The task page keeps its caption.
    EXPECT_EQ(dynamic_cast<PagerPage*>(f.pageTask)->Caption(), "Task");
}

TEST_F(MainFormLanguageTest, ResultPagesKeepTheirCaptionsOutOfTheLanguage) {
    TMainForm& f = withTwoLanguages();
    TAdvOfficePage* page = f.NewResultPage("Lorry plan");
    f.pagerMain()->AddSheet(page);
    const std::string caption = page->Caption();
    languageItem(f, 1)->trigger();
    for (const LangText& language : f.languages.langs)
        for (const auto& [group, texts] : language.forms)
            for (const auto& [key, text] : texts)
                EXPECT_EQ(text.name.find("Lorry plan"), std::string::npos) << group << "." << key;
    // Another page of the same number later keeps its own caption.
    languageItem(f, 0)->trigger();
    EXPECT_EQ(page->Caption(), caption);
}

TEST_F(MainFormLanguageTest, TheTextEditorReappliesTheCurrentLanguage) {
    TMainForm& f = withTwoLanguages();
    f.languages.currentLanguage().forms["Actions"]["actOpen"].name = "&Open it";
    f.languages.currentLanguage().forms["MainForm"]["_PageTask"].name = "Job";
    f.actTextEdit->trigger();
    EXPECT_EQ(f.actOpen->text(), "&Open it");
    EXPECT_EQ(dynamic_cast<PagerPage*>(f.pageTask)->Caption(), "Job");
    EXPECT_EQ(f.languages.current, 0);
    EXPECT_TRUE(languageItem(f, 0)->isChecked());
    EXPECT_EQ(f.actTextEdit->shortcut(), QKeySequence("Ctrl+Shift+T"));
}

} // namespace
} // namespace mainform
