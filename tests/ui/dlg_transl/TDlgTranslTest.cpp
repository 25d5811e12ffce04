// The translation editor over a live language set.
#include "ui/dlg_transl/TDlgTransl.h"
#include "support/CyrillicText.h"
#include "support/TempDir.h"
#include "support/ui/FieldNotes.h"
#include "support/ui/UiTest.h"
#include "ui/lang/ClassSteps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

using testsupport::TempDir;

// Two languages: "en" (current) and "ru", with keys of their own and shared ones.
class TDlgTranslTest : public testing::Test {
protected:
    // "btnOk" and the table column are in both languages and checked. "lblA" and the "alert"
    // container are only in "en", "lblB" and "OnlyRu" only in "ru". Despite its name, "Shared" is
    // only in "en" and has no elements. The tests on order, marks and insertion rely on these
    // gaps.
    void SetUp() override {
        LangText en;
        en.folder = "en";
        en.name = "English";
        en.forms["MainForm"]["btnOk"] = TextElement("OK", "", 0);
        en.forms["MainForm"]["btnOk"].check = true;
        en.forms["MainForm"]["lblA"] = TextElement("A", "", 0);
        en.forms["MainForm"]["lblA"].check = true;
        en.forms["Shared"];
        en.tables["itm"]["col"].check = true;
        en.others["alert"]["msg"].name = "Message";
        LangText ru;
        ru.folder = "ru";
        ru.name = testsupport::cyrCp1251;
        ru.charset = 204;
        ru.forms["MainForm"]["btnOk"] = TextElement(testsupport::cyrCp1251.c_str(), "", 0);
        ru.forms["MainForm"]["btnOk"].check = true;
        ru.forms["MainForm"]["lblB"];
        ru.forms["OnlyRu"]["x"];
        ru.tables["itm"]["col"].check = true;
        // The list holds copies, so later changes must go through the accessors below and not
        // through these locals.
        languages.langs = {en, ru};
    }

    // The reference points into the vector and dies when the vector grows, so fetch it again after
    // adding a language.
    LangText& en() { return languages.langs[0]; }
    LangText& ru() { return languages.langs[1]; }

    // The editor, shown, with its tree built.
    std::unique_ptr<TDlgTransl> shown() {
        // The editor works on the fixture's languages, not on a copy. The caller owns it, and as a
        // local of the test it is destroyed before them.
        auto dialog = std::make_unique<TDlgTransl>(languages);
        dialog->show();
        return dialog;
    }

    // Walks down one caption at a time, from the top-level items and then through the children of
    // the last match: forms, then MainForm, then lblA. A missing step, or an empty path, gives
    // null.
    static QTreeWidgetItem* node(TDlgTransl& dialog, std::initializer_list<const char*> path) {
        QTreeWidgetItem* found = nullptr;
        for (const char* key : path) {
            int count = found ? found->childCount() : dialog.treeLang->topLevelItemCount();
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem* candidate = found ? found->child(i) : dialog.treeLang->topLevelItem(i);
                if (candidate->text(0) == key)
                    next = candidate;
            }
            if (!next)
                return nullptr;
            found = next;
        }
        return found;
    }

    // Only direct children are listed, in tree order, so the comparisons also check the sorting.
    static std::vector<std::string> captions(QTreeWidgetItem* parent) {
        std::vector<std::string> out;
        for (int i = 0; i < parent->childCount(); ++i)
            out.push_back(parent->child(i)->text(0).toStdString());
        return out;
    }

    // A partly checked box counts as not marked.
    static bool marked(QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }

    // Clicks the node's check box in the tree and answers the question.
    static void clickMark(TDlgTransl& dialog, QTreeWidgetItem* item, QMessageBox::StandardButton answer) {
        // Changing the check state opens the question at once and blocks until it is answered, so
        // the answer has to be arranged first.
        testsupport::answerNextModal(answer);
        // This asks for the opposite of the present mark. The editor then settles the final state,
        // which is not the requested one when the answer is No.
        item->setCheckState(0, marked(item) ? Qt::Unchecked : Qt::Checked);
    }

    LangMulti languages;
};

namespace {

TEST_F(TDlgTranslTest, TheWindowsControls) {
    // The charset and the two texts are set before the editor is built, because it takes its texts
    // and fonts from the current language as it is made.
    en().charset = 204;
    en().forms["DlgTrans"]["butOK"].name = "Fertig";
    en().forms["DlgTrans"]["butGenerateHelp"].desc = "Make help";
    auto dialog = shown();
    struct Control {
        const char* name;
        const char* className;
        const char* hint;
        // A width of 0 means that the width is not compared.
        int width;
    };
    const Control controls[] = {
        {"treeLang", "THTMLTreeview", "", 0},
        {"pnlLangL", "TPanel", "", 264},
        {"pnlLangR", "TPanel", "", 264},
        {"comboLangL", "TComboBox", "", 0},
        {"comboLangR", "TComboBox", "", 0},
        {"editLangNameL", "TEdit", "Name of object", 0},
        {"editLangNameR", "TEdit", "Name of object", 0},
        {"memoLangDescL", "TMemo", "Description (hint) of object", 0},
        {"memoLangDescR", "TMemo", "Description (hint) of object", 0},
        {"memoLangHelpL", "TMemo", "Help about object", 0},
        {"memoLangHelpR", "TMemo", "Help about object", 0},
        {"editLangAMinL", "TEdit", "Alert about minimum value", 0},
        {"editLangAMinR", "TEdit", "Alert about minimum value", 0},
        {"editLangAMaxL", "TEdit", "Alert about maximum value.", 0},
        {"editLangAMaxR", "TEdit", "Alert about maximum value.", 0},
        {"chkLangL", "TCheckBox", "Mark texts of this object as checked in this language", 0},
        {"chkLangR", "TCheckBox", "Mark texts of this object as checked in this language", 0},
        {"pnlGenerateHelp", "TPanel", "", 0},
        {"editGeneratePath", "TEdit", "", 0},
        {"butGenerateHelp", "TButton", "Make help", 170},
        {"butOK", "TButton", "Close editor of texts", 0},
    };
    for (const Control& c : controls) {
        auto* widget = dialog->findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_TRUE(widget->inherits(c.className)) << c.name;
        EXPECT_EQ(asComponent(widget)->Hint(), c.hint) << c.name;
        if (c.width) {
            EXPECT_EQ(widget->width(), c.width) << c.name;
        }
    }
    EXPECT_EQ(dialog->Caption(), "Text Constans Editor");
    EXPECT_EQ(dialog->memoLangDescL->height(), 168);
    EXPECT_EQ(dialog->chkLangL->Caption(), "This text constants are checked.");
    EXPECT_EQ(dialog->editGeneratePath->text(), "../../help");
    EXPECT_EQ(dialog->butOK->Caption(), "Fertig");
    EXPECT_TRUE(dialog->butOK->isDefault());
    EXPECT_TRUE(dialog->butOK->font().bold());

    // The editor also writes its default texts into the language, so the section now has entries
    // that the set-up never made. Texts already there, such as "Fertig", win over the defaults.
    TextContainer& section = en().forms["DlgTrans"];
    EXPECT_EQ(section.name, "-");
    EXPECT_EQ(section["editLangNameL"].desc, "Name of object");
    int charsets = 0;
    // Objects that are not components are skipped. The tree keeps charset 1, as checked below, and
    // so is not among the 17.
    for (QObject* object : dialog->findChildren<QObject*>())
        if (TComponent* component = asComponent(object); component && component->fontCharset == 204)
            ++charsets;
    EXPECT_EQ(charsets, 17);
    EXPECT_EQ(dialog->treeLang->fontCharset, 1);
    // The side panels stay hidden while nothing is selected.
    EXPECT_FALSE(dialog->pnlLangL->isVisible());

    // The steps run also for a section that the walk has just made.
    en().forms.erase("DlgTrans");
    // Erasing the section ended the entry that the reference above points to, so the next check
    // looks it up afresh.
    en().applyToForm(dialog.get());
    EXPECT_EQ(en().forms["DlgTrans"].name, "-");
    EXPECT_FALSE(registerClassSteps("TNoSuchForm", [](QObject*, TextContainer&) {}, {}));
    EXPECT_FALSE(registerClassSteps("TAboutBox", {}, [](QObject*, TextContainer&) {}));
}

TEST_F(TDlgTranslTest, TheTreeListsTheRightKeysThenTheLeftOnes) {
    auto dialog = shown();
    // The four top-level groups are forms, tables, others and rep_hints.
    ASSERT_EQ(dialog->treeLang->topLevelItemCount(), 4);
    EXPECT_EQ(dialog->comboLangL->currentText(), "en");
    EXPECT_EQ(dialog->comboLangR->currentText(), "ru");
    EXPECT_EQ(dialog->comboLangL->count(), 2);
    QTreeWidgetItem* forms = dialog->treeLang->topLevelItem(0);
    // "Actions" and "DlgTrans" came into the current language when the editor took its texts.
    EXPECT_EQ(captions(forms),
              (std::vector<std::string>{"MainForm", "OnlyRu", "Actions", "DlgTrans", "Shared"}));
    QTreeWidgetItem* main = node(*dialog, {"forms", "MainForm"});
    // "btnOk" and "lblB" come from the right language, then "lblA", which only the left one has.
    // Each of the two runs is in alphabetical order.
    EXPECT_EQ(captions(main), (std::vector<std::string>{"btnOk", "lblB", "lblA"}));
    EXPECT_TRUE(marked(node(*dialog, {"forms", "MainForm", "btnOk"})));
    EXPECT_FALSE(marked(node(*dialog, {"forms", "MainForm", "lblB"})));
    // "lblA" is checked in "en", but its absence from "ru" counts as unchecked. A container needs
    // all below it to pass, so "MainForm" fails too.
    EXPECT_FALSE(marked(node(*dialog, {"forms", "MainForm", "lblA"})));
    EXPECT_FALSE(marked(main));
    EXPECT_TRUE(marked(node(*dialog, {"tables"})));
    EXPECT_TRUE(marked(node(*dialog, {"tables", "itm"})));
    EXPECT_FALSE(marked(node(*dialog, {"others"})));
    EXPECT_FALSE(marked(node(*dialog, {"others", "alert"})));
    EXPECT_TRUE(marked(node(*dialog, {"rep_hints"}))); // no containers pass
    EXPECT_EQ(dialog->treeLang->currentItem(), nullptr);
    EXPECT_FALSE(languages.modified);
    // Building inserted nothing.
    EXPECT_EQ(ru().forms.count("Shared"), 0u);
    EXPECT_EQ(en().forms.count("OnlyRu"), 0u);
}

TEST_F(TDlgTranslTest, SelectingShowsBothSidesAndInsertsCounterparts) {
    auto dialog = shown();
    // A group is no text of its own, so selecting it leaves the panels hidden.
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms"}));
    EXPECT_FALSE(dialog->pnlLangL->isVisible());
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "Shared"}));
    EXPECT_TRUE(dialog->pnlLangR->isVisible());
    // A container has no name to edit, so only its description and help boxes are shown. Selecting
    // it also adds it to the language that lacked it.
    EXPECT_FALSE(dialog->editLangNameL->isVisible());
    EXPECT_TRUE(dialog->memoLangHelpR->isVisible());
    EXPECT_EQ(ru().forms.count("Shared"), 1u);

    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    EXPECT_TRUE(dialog->editLangNameL->isVisible());
    EXPECT_TRUE(dialog->chkLangR->isVisible());
    EXPECT_EQ(dialog->editLangNameL->text(), "A");
    EXPECT_TRUE(dialog->chkLangL->isChecked());
    EXPECT_EQ(dialog->editLangNameR->text(), "");
    EXPECT_EQ(ru().forms["MainForm"].count("lblA"), 1u);
    EXPECT_TRUE(languages.modified); // the shown values changed

    // A user's edit goes into the entry of its side's language.
    dialog->editLangNameR->setText("Б");
    // The typed letter is Unicode in the box and a single windows-1251 byte in the entry.
    EXPECT_EQ(ru().forms["MainForm"]["lblA"].name, "\xC1");
    dialog->editLangAMaxL->setText("max %d");
    EXPECT_EQ(en().forms["MainForm"]["lblA"].amax, "max %d");
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "Shared"}));
    // For a container the description box edits the header and the help box the footer, unlike for
    // an element.
    dialog->memoLangDescL->setPlainText("header");
    dialog->memoLangHelpL->setPlainText("");
    EXPECT_EQ(en().forms["Shared"].header, "header");
    EXPECT_EQ(en().forms["Shared"].footer, "");
}

// A letter windows-1251 lacks is not taken as it is typed into a field of a language's texts: a note at
// the field names the field, the text and the letter, and the following keys go on into the field.
TEST_F(TDlgTranslTest, AFieldRefusesALetterWindows1251LacksWithANoteAtIt) {
    auto dialog = shown();
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    // The line edit's note quotes the whole text that would have resulted, while the memo's note
    // quotes just the refused letter.
    const std::pair<QWidget*, const char*> fields[] = {
        {dialog->editLangNameR, "Name of object: \"M\xC3\xBC\""},
        {dialog->memoLangDescR, "Description (hint) of object: \"\xC3\xBC\""}};
    for (const auto& [field, refused] : fields) {
        SCOPED_TRACE(refused);
        for (const QChar c : QString::fromUtf8("M\xC3\xBCller")) {
            // The letters are sent one by one as key presses, because the refusal concerns typing
            // and the letters after the refused one must still arrive.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QApplication::processEvents();
        }
        const std::string note = testsupport::fieldNoteText(field);
        // The first line of the note is dropped. If there is no newline, the not-found position
        // plus one wraps round to 0 and the whole note is compared.
        EXPECT_EQ(note.substr(note.find('\n') + 1),
                  std::string(refused) + " holds \"\xC3\xBC\" (U+00FC), which windows-1251 cannot hold");
    }
    EXPECT_EQ(ru().forms["MainForm"]["lblA"].name, "Mller");
    EXPECT_EQ(ru().forms["MainForm"]["lblA"].desc, "Mller");
}

TEST_F(TDlgTranslTest, ViewingATextChangesNothing) {
    // A memo holds its lines without carriage returns, so an editor that wrote back what it had
    // just displayed would turn these line ends into plain newlines.
    en().forms["MainForm"]["lblA"].desc = "a\r\nb";
    en().forms["MainForm"]["lblA"].help = "one\r\n";
    auto dialog = shown();
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    // Moving to another node and back covers leaving the text as well as showing it a second time.
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "btnOk"}));
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    EXPECT_EQ(en().forms["MainForm"]["lblA"].desc, "a\r\nb");
    EXPECT_EQ(en().forms["MainForm"]["lblA"].help, "one\r\n");
}

TEST_F(TDlgTranslTest, MemoLinesGoBackUnchanged) {
    auto dialog = shown();
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    for (const char* text : {"a\nb", "x\n", ""}) {
        // The entry is changed behind the editor's back, so the side must be filled again before
        // the memo is written back. Otherwise the old memo text would overwrite the new value.
        en().forms["MainForm"]["lblA"].help = text;
        dialog->comboLangChange(dialog->comboLangL); // fills the side again
        dialog->editLangChange(dialog->memoLangHelpL);
        EXPECT_EQ(en().forms["MainForm"]["lblA"].help, text);
    }
    en().forms["MainForm"]["lblA"].help = "x\n";
    dialog->comboLangChange(dialog->comboLangL);
    // The final newline shows as an empty second line, which is how it survives the way back.
    EXPECT_EQ(dialog->memoLangHelpL->document()->blockCount(), 2);
}

TEST_F(TDlgTranslTest, OneLanguageOnBothSides) {
    // Only "en" is left, so both sides edit the same entries.
    languages.langs.pop_back();
    auto dialog = shown();
    EXPECT_EQ(dialog->comboLangL->currentText(), "en");
    EXPECT_EQ(dialog->comboLangR->currentText(), "en");
    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    // With "ru" gone there is no language that lacks "lblA", so it is marked here although it is
    // not with two languages.
    EXPECT_TRUE(marked(node(*dialog, {"forms", "MainForm", "lblA"})));
    dialog->editLangNameL->setText("changed");
    EXPECT_EQ(en().forms["MainForm"]["lblA"].name, "changed");
    EXPECT_EQ(dialog->editLangNameR->text(), "A"); // the other side is not filled again
    // The right side keeps showing "A" until its language is chosen again, which reads the entry
    // anew.
    dialog->comboLangChange(dialog->comboLangR);
    EXPECT_EQ(dialog->editLangNameR->text(), "changed");
}

TEST_F(TDlgTranslTest, AThirdLanguage) {
    LangText de;
    de.folder = "de";
    // This unchecked copy of "btnOk" is what separates a mark worked out from the two sides from
    // one worked out from all languages.
    de.forms["MainForm"]["btnOk"].check = false;
    de.forms["OnlyDe"];
    languages.langs.push_back(de);
    auto dialog = shown();
    QTreeWidgetItem* btnOk = node(*dialog, {"forms", "MainForm", "btnOk"});
    // Only the languages chosen on the two sides supply keys to the tree.
    EXPECT_EQ(node(*dialog, {"forms", "OnlyDe"}), nullptr);
    EXPECT_TRUE(marked(btnOk)); // both tree languages are checked
    dialog->treeLang->setCurrentItem(btnOk);
    // The handler is called with the box left as it was, so "en" stays checked. The mark is still
    // worked out again, this time over all three languages.
    dialog->chkLangClick(dialog->chkLangL);
    EXPECT_FALSE(marked(btnOk)); // "de" is not
    EXPECT_TRUE(languages.modified);

    dialog->treeLang->setCurrentItem(node(*dialog, {"forms", "MainForm", "lblA"}));
    // Index 2 is "de". Choosing it while "lblA" is selected inserts that element there, just as
    // selecting a node does.
    dialog->comboLangR->setCurrentIndex(2);
    EXPECT_EQ(languages.langs[2].forms["MainForm"].count("lblA"), 1u);
}

TEST_F(TDlgTranslTest, MarksOverAllLanguages) {
    auto dialog = shown();
    QTreeWidgetItem* lblA = node(*dialog, {"forms", "MainForm", "lblA"});
    // With No as the answer the tick is taken back and the entries keep their check values. The
    // set still counts as modified because the click also selected the node.
    clickMark(*dialog, lblA, QMessageBox::No);
    EXPECT_FALSE(marked(lblA));
    EXPECT_TRUE(languages.modified);
    EXPECT_TRUE(en().forms["MainForm"]["lblA"].check);
    EXPECT_EQ(ru().forms["MainForm"].count("lblA"), 1u); // selecting it inserted the counterpart

    // An element: inserted where it lacks, with the new mark.
    ru().forms["MainForm"].erase("lblA");
    // The erased element must come back through this click alone, since the node is already
    // selected.
    clickMark(*dialog, lblA, QMessageBox::Yes);
    EXPECT_TRUE(ru().forms["MainForm"]["lblA"].check);
    EXPECT_TRUE(marked(lblA));
    // The side box follows the mark because "lblA" is the node on display.
    EXPECT_TRUE(dialog->chkLangR->isChecked());

    // A container: inserted empty where it lacks.
    QTreeWidgetItem* onlyRu = node(*dialog, {"forms", "OnlyRu"});
    clickMark(*dialog, onlyRu, QMessageBox::Yes);
    EXPECT_EQ(en().forms.count("OnlyRu"), 1u);
    EXPECT_TRUE(en().forms["OnlyRu"].empty());
    EXPECT_TRUE(ru().forms["OnlyRu"]["x"].check);
    // The empty container in "en" has no element that could fail, so the node is marked although
    // "en" lacks "x".
    EXPECT_TRUE(marked(onlyRu));

    // A group: nothing inserted; the marks below follow.
    QTreeWidgetItem* others = node(*dialog, {"others"});
    // Only "en" has anything in this group, so the click changes the one message there and "ru"
    // stays empty.
    clickMark(*dialog, others, QMessageBox::Yes);
    EXPECT_TRUE(en().others["alert"]["msg"].check);
    EXPECT_TRUE(ru().others.empty());
    EXPECT_TRUE(marked(others));
    EXPECT_FALSE(marked(node(*dialog, {"others", "alert"}))); // "ru" lacks the container
    // The group is marked by now, so the same click asks for the opposite and clears the check
    // again.
    clickMark(*dialog, others, QMessageBox::Yes);
    EXPECT_FALSE(en().others["alert"]["msg"].check);
    EXPECT_FALSE(marked(others));
}

TEST_F(TDlgTranslTest, GenerateHelpTakesThePathAsTyped) {
    TempDir dir;
    // Only "en" gets a folder, so the missing "ru" folder below shows that the generator makes
    // none for a language without one.
    std::filesystem::create_directories(dir.file("typed/en"));
    TempDir::write(dir.file("typed/en/form.htm.templ"), "<%name%>\n");
    auto dialog = shown();
    // The path is typed without the language's folder; the output appears in "en/context/forms"
    // below it, named after the form.
    dialog->editGeneratePath->setText(QString::fromStdString(dir.file("typed")));
    dialog->butGenerateHelp->click();
    EXPECT_TRUE(std::filesystem::exists(dir.file("typed/en/context/forms/MainForm.htm")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("typed/ru")));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TDlgTranslTest, WithoutALanguageTheWindowClosesWithCancel) {
    LangMulti none;
    TDlgTransl dialog(none);
    // No answer is queued here, so the window has to close by itself; if it stayed open, the test
    // would hang.
    EXPECT_EQ(dialog.ShowModal(), 2);
    EXPECT_TRUE(none.langs.empty());

    auto editor = std::make_unique<TDlgTransl>(languages);
    // The click is queued first and runs once ShowModal has started its loop.
    QTimer::singleShot(0, editor.get(), [&] { editor->butOK->click(); });
    EXPECT_EQ(editor->ShowModal(), 1);
}

} // namespace
