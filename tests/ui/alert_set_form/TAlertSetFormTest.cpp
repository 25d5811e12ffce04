// The alert settings over stored answers.
#include "ui/alert_set_form/TAlertSetForm.h"
#include "support/CyrillicText.h"
#include "support/ui/ControlChecks.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/UiTest.h"
#include "ui/alert_form/AlertService.h"

#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A test stores answers under "Alerts/" and a key, builds the form over `languages`, works the
// grid, and reads the settings back after OK or Cancel. Where a test stores answers, it does so
// before building the form. Grid cells are addressed column first: 0 is the row number, 1 the
// message, 2 the tick, 3 the answer.
class TAlertSetFormTest : public testing::Test {
protected:
    // Answers left by an earlier test would add rows and upset the comparisons of the whole
    // settings.
    void SetUp() override {
        testsupport::clearProgramSettings();
        testsupport::useOneLanguage(languages);
    }

    // An invalid QVariant leaves its value out of the subkey, which is how a test makes a partly
    // filled one. Msg is always written, so the subkey exists even without the other three.
    static void store(const char* key, QVariant flags, QVariant value, QVariant isShow, const char* msg) {
        QSettings settings;
        settings.beginGroup(QString("Alerts/") + key);
        if (flags.isValid())
            settings.setValue("Flags", flags);
        if (value.isValid())
            settings.setValue("Value", value);
        if (isShow.isValid())
            settings.setValue("IsShow", isShow);
        settings.setValue("Msg", msg);
    }
    // A missing value and one that is no number both come back as 0, so an expected 0 proves a
    // change only where the test stored something else before.
    static int storedInt(const char* key, const char* value) {
        return QSettings().value(QString("Alerts/") + key + "/" + value).toInt();
    }
    static QMap<QString, QVariant> everything() {
        QSettings settings;
        QMap<QString, QVariant> values;
        for (const QString& key : settings.allKeys())
            values[key] = settings.value(key);
        return values;
    }

    // Chooses the item of the row's drop-down list as the user does.
    static std::vector<std::string> choose(TAlertSetForm& form, int row, int item) {
        TAdvStringGrid& grid = *form.gridAlertSet;
        QModelIndex cell = grid.model()->index(row, 3);
        // The delegate is called directly, so the test owns the editor. A cell without a drop-down
        // list yields no items.
        std::unique_ptr<QWidget> editor(
            grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), cell));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        std::vector<std::string> items;
        if (!combo)
            return items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i).toStdString());
        // The cell's present answer is loaded before a choice is made. With a negative `item` the
        // write-back below therefore carries the unchanged answer.
        grid.itemDelegate()->setEditorData(combo, cell);
        if (item >= 0)
            combo->setCurrentIndex(item);
        grid.itemDelegate()->setModelData(combo, grid.model(), cell);
        return items;
    }

    LangMulti languages;
};

TEST_F(TAlertSetFormTest, ControlsOfTheDesign) {
    TAlertSetForm form(languages);
    form.show();
    EXPECT_EQ(form.size(), QSize(709, 298));
    testsupport::expectControls(form, {{"pagerSet", "TAdvOfficePager", {710, 256}},
                                       {"pageAlerts", "TAdvOfficePage", {}, "Alert"},
                                       {"gridAlertSet", "TAdvStringGrid", {702, 225}},
                                       {"ButtonOk", "TButton", {75, 25}, "OK"},
                                       {"ButtonCancel", "TButton", {75, 25}, "Cancel"}});
    EXPECT_FALSE(isOfClass(form.pageAlerts, "TTabSheet"));
    EXPECT_EQ(form.gridAlertSet->ColCount(), 4);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(form.gridAlertSet->ColWidths(col), (std::vector<int>{64, 481, 76, 71}[col]));
    EXPECT_EQ(form.Caption(), "Alerts settings");
}

TEST_F(TAlertSetFormTest, NoStoredAnswersGiveOneEmptyRowAndOkWritesNothing) {
    TAlertSetForm form(languages);
    form.show();
    EXPECT_EQ(form.gridAlertSet->RowCount(), 2);
    EXPECT_EQ(form.gridAlertSet->Cells(1, 0), "Message");
    EXPECT_EQ(form.gridAlertSet->Cells(1, 1), "");
    EXPECT_FALSE(form.gridAlertSet->HasCheckBox(2, 1));
    TEditorType editor = edNormal;
    form.gridAlertSetGetEditorType(3, 1, editor);
    EXPECT_EQ(editor, edNormal);
    form.ButtonOk->click();
    // The empty row stands for no stored answer, so OK must not make a subkey of it.
    EXPECT_TRUE(everything().isEmpty());
}

TEST_F(TAlertSetFormTest, RowsSortedWithMessagesTicksAndAnswers) {
    // Stored in another order than the rows expected below, so that the sorting by key shows. The
    // numbers are flags, answer code and IsShow: 4 with 6 gives "Yes", 3 with 2 "Cancel", 0 with 1
    // "OK".
    store("zz_last", 0, 1, 0, "Last one.");
    store("can_close", 4, 6, 1, "Close?");
    store("cancel_remote", 3, 2, 1, "Stop the remote run?");
    // A text in the language's "alert" group under the same key takes the place of the stored Msg;
    // the two keys without one show their Msg.
    TextContainer& language = languages.currentLanguage().others["alert"];
    language["can_close"].name = testsupport::cyrCp1251;
    languages.currentLanguage().others["alert_set_form"]["Message"].name = "Text";
    TAlertSetForm form(languages);
    form.show();
    TAdvStringGrid& grid = *form.gridAlertSet;
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), "Text");
    const char* rows[][4] = {{"1", testsupport::cyrCp1251.c_str(), "1", "Yes"},
                             {"2", "Stop the remote run?", "1", "Cancel"},
                             {"3", "Last one.", "0", "OK"}};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid.Cells(0, row), rows[row - 1][0]);
        EXPECT_EQ(grid.Cells(1, row), rows[row - 1][1]);
        ASSERT_TRUE(grid.HasCheckBox(2, row));
        EXPECT_EQ(grid.GetCheckBoxState(2, row), rows[row - 1][2][0] == '1') << row;
        EXPECT_EQ(grid.Cells(3, row), rows[row - 1][3]);
    }
    EXPECT_EQ(form.alerts[0].key, "can_close"); // "_" sorts before "c"
    EXPECT_EQ(choose(form, 1, -1), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(choose(form, 3, -1), (std::vector<std::string>{"OK"}));
}

TEST_F(TAlertSetFormTest, ChoosingCancelStoresItsCodeAndKeepsTheTick) {
    store("cancel_remote", 3, 6, 1, "Stop?");
    TAlertSetForm form(languages);
    form.show();
    // Item 2 of the list and the stored code of Cancel are the same number here. The test that
    // uses the keys tells index from code: there item 1, "No", is stored as 7.
    EXPECT_EQ(choose(form, 1, 2), (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(form.gridAlertSet->Cells(3, 1), "Cancel");
    form.ButtonOk->click();
    EXPECT_EQ(storedInt("cancel_remote", "Value"), 2);
    EXPECT_EQ(storedInt("cancel_remote", "IsShow"), 1);
    EXPECT_EQ(storedInt("cancel_remote", "Flags"), 3);
}

TEST_F(TAlertSetFormTest, UntickingShowsTheMessageAgainAndKeepsTheAnswer) {
    store("can_close", 4, 7, 1, "Close?");
    TAlertSetForm form(languages);
    form.show();
    form.gridAlertSet->clickCheckBoxByUser(2, 1);
    form.ButtonOk->click();
    EXPECT_EQ(storedInt("can_close", "IsShow"), 0);
    EXPECT_EQ(storedInt("can_close", "Value"), 7);
}

// With equal captions the cell reads "Same" for both Yes and No, so an answer looked up by its
// caption could come back as 6 in place of the stored 7. Comparing all settings before and after
// OK catches that, and any added value too.
TEST_F(TAlertSetFormTest, CaptionsThatAreEmptyOrEqualNeverChangeAnswers) {
    store("a_yes_no", 4, 7, 1, "A?");
    store("b_ok", 0, 1, 1, "B.");
    store("c_three", 3, 2, 1, "C?");
    QMap<QString, QVariant> before = everything();
    struct Case {
        const char* name;
        std::string yes, no;
        std::string shownNo;
    } cases[] = {{"empty captions", "", "", "No"}, {"equal captions", "Same", "Same", "Same"}};
    for (const Case& c : cases) {
        // The names stay in `languages` from one case to the next, so both are set each time. An
        // empty name falls back to the built-in one.
        TextContainer& buttons = languages.currentLanguage().forms["AlertFor"];
        buttons["ButtonYes"].name = c.yes;
        buttons["ButtonNo"].name = c.no;
        TAlertSetForm form(languages);
        form.show();
        EXPECT_EQ(form.gridAlertSet->Cells(3, 1), c.shownNo) << c.name;
        EXPECT_EQ(form.gridAlertSet->Cells(3, 2), "OK") << c.name;
        EXPECT_EQ(form.gridAlertSet->Cells(3, 3), "Cancel") << c.name;
        choose(form, 1, -1); // opened and closed without a change
        form.ButtonOk->click();
        EXPECT_EQ(everything(), before) << c.name;
    }
}

TEST_F(TAlertSetFormTest, HandMadeSubkeysReadMissingValuesAsZero) {
    // "abc" is no number and counts as flags 0, whose list holds just "OK". The absent IsShow
    // leaves the box clear, and the absent Value reads as 0, which matches no answer, so the
    // answer cell is empty.
    store("a_hand", "abc", QVariant(), QVariant(), "Made by hand.");
    store("b_next", 4, 6, 1, "Next?");
    TAlertSetForm form(languages);
    form.show();
    TAdvStringGrid& grid = *form.gridAlertSet;
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 1), "Made by hand.");
    EXPECT_FALSE(grid.GetCheckBoxState(2, 1));
    EXPECT_EQ(grid.Cells(3, 1), "");
    EXPECT_EQ(grid.Cells(1, 2), "Next?");
    EXPECT_EQ(grid.Cells(3, 2), "Yes");
    EXPECT_EQ(choose(form, 1, 0), (std::vector<std::string>{"OK"}));
    form.ButtonOk->click();
    EXPECT_EQ(storedInt("a_hand", "Value"), 1);
    // OK stores the chosen answer's code but leaves Flags as the text it found, not the 0 it was
    // read as.
    EXPECT_EQ(QSettings().value("Alerts/a_hand/Flags").toString(), "abc");
}

// The answer chosen with the keys as a user does: the cell's editor opened by F2, the next item by the
// arrow, Return, then OK clicked.
TEST_F(TAlertSetFormTest, AnAnswerChosenWithTheKeysIsStoredByOk) {
    store("rows_price", 4, 6, 1, "Rows and price?");
    TAlertSetForm form(languages);
    // ShowModal below does not return until the form closes, so the user's steps are queued
    // beforehand and run inside its event loop.
    QTimer::singleShot(0, &form, [&] {
        TAdvStringGrid& grid = *form.gridAlertSet;
        form.activateWindow();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(1, 3));
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = grid.findChild<QComboBox*>();
        // Without the click on Cancel the form would stay open and the test would hang instead of
        // failing.
        if (!editor) {
            ADD_FAILURE() << "no editor";
            form.ButtonCancel->click();
            return;
        }
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets events posted by Return run before the cell is read. Down moved from "Yes", 6, to
        // "No", hence the 7 expected in the settings.
        QApplication::processEvents();
        EXPECT_EQ(grid.Cells(3, 1), "No");
        QTest::mouseClick(form.ButtonOk, Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(storedInt("rows_price", "Value"), 7);
    EXPECT_EQ(storedInt("rows_price", "IsShow"), 1);
}

TEST_F(TAlertSetFormTest, CancelLeavesTheSettings) {
    store("can_close", 4, 6, 1, "Close?");
    QMap<QString, QVariant> before = everything();
    TAlertSetForm form(languages);
    QTimer::singleShot(0, &form, [&] {
        // Both the tick and the answer are changed, so the comparison below shows that neither
        // reaches the settings without OK.
        form.gridAlertSet->clickCheckBoxByUser(2, 1);
        choose(form, 1, 1);
        form.ButtonCancel->click();
    });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(everything(), before);
}

} // namespace
