// The alert dialog: keyed messages, their stored answers, the layout by text and buttons, and links.
#include "ui/alert_form/TAlertForm.h"
#include "support/CyrillicText.h"
#include "support/ui/ControlChecks.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/UiTest.h"
#include "ui/platform/OpenLink.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A form with one language, settings cleared.
class TAlertFormTest : public testing::Test {
protected:
    // Settings outlive a test, so they are cleared first: an answer left by an earlier test would
    // make Execute return without showing the dialog.
    void SetUp() override {
        testsupport::clearProgramSettings();
        testsupport::useOneLanguage(languages);
    }

    LangText& language() { return languages.currentLanguage(); }

    // Runs `act` on the dialog once it is shown by the next Execute.
    void whenShown(TAlertForm& form, std::function<void()> act) {
        // Execute blocks until the dialog closes, so this must be called before it; the timer then
        // fires inside the dialog's own event loop. `act` has to close the dialog, or Execute does
        // not return. It is copied, but what it captures by reference must still exist when it
        // runs.
        QTimer::singleShot(0, &form, [&form, act] {
            shownCount++;
            shownVisible = form.isVisible();
            act();
        });
    }

    // Each value lies under Alerts, then the message key, then the value's name, for example
    // Alerts/can_close/IsShow. A new QSettings sees what the form has written, because objects of
    // one process share their changes.
    static QVariant stored(const std::string& key, const char* value) {
        return QSettings().value(QString::fromStdString("Alerts/" + key + "/" + value));
    }
    // Puts a value in place as an earlier run would have left it, without going through the form.
    static void store(const std::string& key, const char* value, const QVariant& v) {
        QSettings().setValue(QString::fromStdString("Alerts/" + key + "/" + value), v);
    }

    LangMulti languages;
    // Static, so it carries over from test to test; a test that checks the count sets it to 0
    // first.
    static inline int shownCount = 0;
    static inline bool shownVisible = false;
};

TEST_F(TAlertFormTest, ControlsOfTheDesignWithTheLanguageApplied) {
    // Must be entered before the form is built, since the constructor applies the captions.
    language().forms["AlertFor"]["ButtonOk"].name = testsupport::cyrCp1251;
    TAlertForm form(languages);
    EXPECT_EQ(form.Caption(), "Quobel");
    EXPECT_EQ(form.size(), QSize(689, 165));
    testsupport::expectControls(form,
                                {{"ButtonOk", "TButton", {99, 32}, testsupport::cyrCp1251.c_str()},
                                 {"ButtonYes", "TButton", {98, 32}, "Yes"},
                                 {"ButtonNo", "TButton", {98, 32}, "No"},
                                 {"ButtonCancel", "TButton", {98, 32}, "Cancel"},
                                 {"CheckBoxShow", "TCheckBox", {346, 22}, "don't show this message again"},
                                 {"HTMLLabelMsg", "THTMLabel"},
                                 {"imageIcon", "TImage", {42, 42}}});
    EXPECT_EQ(form.ButtonCancel->pos(), QPoint(328, 122));
    EXPECT_EQ(form.CheckBoxShow->pos(), QPoint(16, 92));
    EXPECT_EQ(form.HTMLLabelMsg->pos(), QPoint(84, 16));
    // The design's own text stands in the label until a message is prepared.
    EXPECT_EQ(form.HTMLLabelMsg->HTMLText(), std::vector<std::string>{"test message"});
}

TEST_F(TAlertFormTest, EmptyKeyShowsEveryTimeAndTouchesNoSettings) {
    TAlertForm form(languages);
    // An entry under the empty key must be ignored: the label has to show the caller's text.
    language().others["alert"][""].name = "from the language";
    for (int i = 0; i < 2; ++i) {
        shownCount = 0;
        whenShown(form, [&] {
            EXPECT_TRUE(form.CheckBoxShow->isHidden());
            // Ticks the hidden box on purpose, to prove that without a key even a tick stores
            // nothing and the second round shows again.
            form.CheckBoxShow->setChecked(true);
            form.ButtonOk->click();
        });
        EXPECT_EQ(form.Execute("", "plain text", alertOk), answerOk);
        EXPECT_EQ(shownCount, 1);
        EXPECT_EQ(form.HTMLLabelMsg->HTMLText(), std::vector<std::string>{"plain text"});
    }
    EXPECT_TRUE(QSettings().childGroups().isEmpty());
}

TEST_F(TAlertFormTest, AnswerIsStoredWithCallersTextAndTick) {
    TAlertForm form(languages);
    // Entered after the form was built, so Execute must look the text up at each call. It is
    // markup and reaches the label as it is.
    language().others["alert"]["can_close"].name = "Close <b>now</b>?";
    whenShown(form, [&] {
        EXPECT_TRUE(shownVisible);
        EXPECT_FALSE(form.CheckBoxShow->isHidden());
        EXPECT_FALSE(form.CheckBoxShow->isChecked());
        form.CheckBoxShow->setChecked(true);
        form.ButtonOk->click();
    });
    EXPECT_EQ(form.Execute("can_close", "line one\nline two", alertOk), answerOk);
    EXPECT_EQ(form.HTMLLabelMsg->HTMLText(), std::vector<std::string>{"Close <b>now</b>?"});
    // Value is the answer and Flags belongs to the set of buttons, 0 for a lone OK. Msg keeps the
    // caller's text with its line feed, not the language's text that was shown.
    EXPECT_EQ(stored("can_close", "Value").toInt(), 1);
    EXPECT_EQ(stored("can_close", "Flags").toInt(), 0);
    EXPECT_EQ(stored("can_close", "Msg").toString(), "line one\nline two");
    EXPECT_EQ(stored("can_close", "IsShow").toInt(), 1);

    // From now on the stored answer comes back without showing.
    shownCount = 0;
    // The stored answer is returned whatever buttons are asked for: this call offers Yes and No
    // and still gets answerOk.
    EXPECT_EQ(form.Execute("can_close", "again", alertYesNo), answerOk);
    QApplication::processEvents();
    EXPECT_EQ(shownCount, 0);
    // Msg is still the first call's text, so returning a stored answer writes nothing.
    EXPECT_EQ(stored("can_close", "Msg").toString(), "line one\nline two");
}

TEST_F(TAlertFormTest, LineFeedsBecomeBreaksOnce) {
    TAlertForm form(languages);
    whenShown(form, [&] { form.ButtonNo->click(); });
    EXPECT_EQ(form.Execute("", "a\nb\n\nc", alertYesNo), answerNo);
    // Each line feed gives one break, so an empty line becomes two in a row.
    EXPECT_EQ(form.HTMLLabelMsg->HTMLText(), std::vector<std::string>{"a<br/>b<br/><br/>c"});
    // Inserted text is not searched again: each x of "xx" becomes "xx", four in all. A search that
    // looked at its own output would never end here.
    EXPECT_EQ(ReplaceAll("xx", "x", "xx"), "xxxx");
}

TEST_F(TAlertFormTest, CloseBoxAnswersCancel) {
    TAlertForm form(languages);
    whenShown(form, [&] {
        form.CheckBoxShow->setChecked(true);
        form.close();
    });
    // Closing the window answers Cancel even though this set has no Cancel button.
    EXPECT_EQ(form.Execute("cancel_remote", "Stop?", alertYesNo), answerCancel);
    // Since the box was ticked, this Cancel is stored like any other answer, as 2, and comes back
    // from StoredAnswer.
    EXPECT_EQ(stored("cancel_remote", "Value").toInt(), 2);
    EXPECT_EQ(form.StoredAnswer("cancel_remote"), answerCancel);
}

// A failure is shown every time, with its details below the language's text, and stores nothing.
TEST_F(TAlertFormTest, AnErrorOffersNoDontShowAndStoresNothing) {
    TAlertForm form(languages);
    language().others["alert"]["io004"].name = "Bad format of file";
    // A tick with an answer would normally suppress the message; the error icon flag must override
    // it in both rounds.
    store("io004", "IsShow", 1);
    store("io004", "Value", 1);
    for (int i = 0; i < 2; ++i) {
        shownCount = 0;
        whenShown(form, [&] {
            EXPECT_TRUE(form.CheckBoxShow->isHidden());
            form.ButtonOk->click();
        });
        // The details are already escaped, so &amp; must pass through untouched while the line
        // feeds become breaks. The language's text replaces "given" but not the details.
        EXPECT_EQ(form.Execute("io004", "given", alertOk | alertErrorIcon,
                               "a.kbx, line 3: bad &amp; worse\nand 2 more"),
                  answerOk);
        EXPECT_EQ(shownCount, 1);
    }
    EXPECT_EQ(
        form.HTMLLabelMsg->HTMLText(),
        std::vector<std::string>{"Bad format of file<br/>a.kbx, line 3: bad &amp; worse<br/>and 2 more"});
    // The test stored only IsShow and Value, so a Msg here could come only from Execute.
    EXPECT_FALSE(QSettings().contains("Alerts/io004/Msg"));
}

// A question about the user's work never takes a stored answer and never stores one.
TEST_F(TAlertFormTest, AQuestionIsAskedEveryTimeWhateverWasStored) {
    store("can_close", "IsShow", 1);
    // 7 differs from both answers given below, Cancel (2) and Yes (6), so an overwrite would show.
    store("can_close", "Value", 7);
    TAlertForm form(languages);
    for (int answer : {answerCancel, answerYes}) {
        shownCount = 0;
        whenShown(form, [&] {
            EXPECT_TRUE(form.CheckBoxShow->isHidden());
            // Cancel has its own button in this set, so the user can go back without deciding.
            EXPECT_FALSE(form.ButtonCancel->isHidden());
            (answer == answerYes ? form.ButtonYes : form.ButtonCancel)->click();
        });
        // The expected answer changes from round to round, so a value returned from the settings
        // could not match both times.
        EXPECT_EQ(form.Execute("can_close", "Save?", alertYesNoCancel | alertQuestionIcon), answer);
        EXPECT_EQ(shownCount, 1);
    }
    EXPECT_EQ(stored("can_close", "Value").toInt(), 7);
    EXPECT_FALSE(QSettings().contains("Alerts/can_close/Msg"));
}

// Return answers the default button (or the one the focus was moved to), Escape answers Cancel.
TEST_F(TAlertFormTest, ReturnAndEscapeCloseEveryMessage) {
    // Tab moves from Yes to No before Return. Escape gives Cancel also for sets without a Cancel
    // button.
    struct Case {
        int buttons;
        std::vector<int> keys; // Tab presses, then the last key
        int answer;
    } cases[] = {
        {alertOk, {Qt::Key_Return}, answerOk},
        {alertOk, {Qt::Key_Escape}, answerCancel},
        {alertYesNo, {Qt::Key_Return}, answerYes},
        {alertYesNo, {Qt::Key_Tab, Qt::Key_Return}, answerNo},
        {alertYesNo, {Qt::Key_Escape}, answerCancel},
        {alertYesNoCancel | alertQuestionIcon, {Qt::Key_Enter}, answerYes},
        {alertYesNoCancel | alertQuestionIcon, {Qt::Key_Escape}, answerCancel},
        {alertOk | alertErrorIcon, {Qt::Key_Return}, answerOk},
    };
    TAlertForm form(languages);
    int shown = 0;
    for (const Case& c : cases) {
        whenShown(form, [&] {
            // Numbers this showing, so that the timer below can tell whether its own dialog is
            // still the one on screen.
            const int serial = ++shown;
            // The keys go where the user's go: to the focus of the active dialog.
            EXPECT_TRUE(testsupport::waitUntil([&form] { return form.isActiveWindow(); }, 5000));
            for (int key : c.keys)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                                static_cast<Qt::Key>(key));
            // A key that closes nothing fails the case instead of leaving the dialog open.
            QTimer::singleShot(2000, &form, [&form, &shown, serial] {
                // The form is reused, so a timer from an earlier case can fire while a later one
                // is shown; the number differs then and it does nothing. 99 is not an expected
                // answer of any case, so a dialog closed here fails the comparison.
                if (shown == serial && form.isVisible())
                    form.done(99);
            });
        });
        EXPECT_EQ(form.Execute("", "Go on?", c.buttons), c.answer) << c.buttons << " " << c.keys.back();
    }
}

TEST_F(TAlertFormTest, StoredValuesAsTheyRead) {
    // An answer counts only if IsShow reads as set and Value reads as a number; otherwise the
    // result is 0, meaning that the message has to be shown. An unreadable value must not be taken
    // for an answer.
    struct Case {
        const char* name;
        QVariant isShow, value;
        int answer;
    } cases[] = {
        {"ticked yes", 1, 6, 6},
        {"not ticked", 0, 6, 0},
        {"IsShow not a number", "abc", 6, 0},
        {"no Value", 1, QVariant(), 0},
        {"Value not a number", 1, "x", 0},
    };
    TAlertForm form(languages);
    for (const Case& c : cases) {
        // Without clearing in each round, the "no Value" case would still find the 6 written by
        // the case before it.
        testsupport::clearProgramSettings();
        store("k", "IsShow", c.isShow);
        // An invalid QVariant stands for a value that is absent from the settings, so nothing is
        // written.
        if (c.value.isValid())
            store("k", "Value", c.value);
        EXPECT_EQ(form.StoredAnswer("k"), c.answer) << c.name;
    }
    EXPECT_EQ(form.StoredAnswer("never_asked"), 0);
}

TEST_F(TAlertFormTest, TickWithoutAnswerShowsAndRewritesAllValues) {
    // The tick is set but the answer is 0, which counts as none, so the dialog must appear.
    store("empty_result", "IsShow", 1);
    store("empty_result", "Value", 0);
    TAlertForm form(languages);
    shownCount = 0;
    whenShown(form, [&] { form.ButtonYes->click(); });
    EXPECT_EQ(form.Execute("empty_result", "Nothing fits.", alertYesNo), answerYes);
    EXPECT_EQ(shownCount, 1);
    // All four values are written anew: Yes is 6 and Flags is 4 for the Yes and No set. IsShow
    // drops from 1 to 0, because the old tick is not carried into this showing and the user did
    // not tick again.
    EXPECT_EQ(stored("empty_result", "Value").toInt(), 6);
    EXPECT_EQ(stored("empty_result", "Flags").toInt(), 4);
    EXPECT_EQ(stored("empty_result", "Msg").toString(), "Nothing fits.");
    EXPECT_EQ(stored("empty_result", "IsShow").toInt(), 0);
}

TEST_F(TAlertFormTest, StoreAnswerForTheExamples) {
    TAlertForm form(languages);
    // StoreAnswer records an answer without a dialog. Its last argument is the tick, which also
    // sets the form's check box.
    form.StoreAnswer("show_examp", 1, "Do you want load some examples?", 0, true);
    EXPECT_TRUE(form.CheckBoxShow->isChecked());
    EXPECT_EQ(form.StoredAnswer("show_examp"), 1);
    EXPECT_EQ(stored("show_examp", "Msg").toString(), "Do you want load some examples?");
    // The same answer stored without the tick no longer counts, so StoredAnswer gives 0 and the
    // question would be asked again.
    form.StoreAnswer("show_examp", 1, "Do you want load some examples?", 0, false);
    EXPECT_EQ(form.StoredAnswer("show_examp"), 0);
    EXPECT_EQ(stored("show_examp", "IsShow").toInt(), 0);
}

TEST_F(TAlertFormTest, ButtonCaptionsFromTheLanguageOrBuiltIn) {
    language().forms["AlertFor"]["ButtonYes"].name = testsupport::cyrCp1251;
    // An empty entry is treated like a missing one: the button keeps its built-in caption, and
    // that caption is written into the entry.
    language().forms["AlertFor"]["ButtonNo"].name = "";
    TAlertForm form(languages);
    EXPECT_EQ(form.ButtonYes->Caption(), testsupport::cyrCp1251);
    EXPECT_EQ(form.ButtonNo->Caption(), "No");
    EXPECT_EQ(form.CheckBoxShow->Caption(), "don't show this message again");
    EXPECT_EQ(language().forms["AlertFor"]["ButtonNo"].name, "No"); // collected back
}

TEST_F(TAlertFormTest, ShortTextKeepsTheSmallestDialog) {
    TAlertForm form(languages);
    // PrepareMessage fills the label and FitToText measures it, so they must run in this order.
    form.PrepareMessage("", "Saved.");
    form.FitToText();
    EXPECT_EQ(form.width(), 300);
    EXPECT_EQ(form.CheckBoxShow->y(), 70);
    // Hidden buttons are moved too, so all four share one top edge whichever set is shown later.
    for (TButton* b : {form.ButtonOk, form.ButtonYes, form.ButtonNo, form.ButtonCancel})
        EXPECT_EQ(b->y(), 100);
    // Button top, button height and bottom margin give 144.
    EXPECT_EQ(form.height(), 100 + 32 + 12);
}

TEST_F(TAlertFormTest, LongTextWidensAndLowers) {
    TAlertForm form(languages);
    // A line without spaces has no place to wrap, so the dialog has to widen instead.
    std::string line(120, 'W');
    form.PrepareMessage("", line + "\n" + line + "\n" + line + "\n" + line);
    form.FitToText();
    QSize label = form.HTMLLabelMsg->size();
    EXPECT_GT(label.width(), 600);
    // The label starts 84 from the left, past the icon, and leaves a margin of 12 on the right.
    EXPECT_EQ(form.width(), 84 + label.width() + 12);
    // Everything below follows the label's height. A label 100 high would put the check box at 16
    // + 100 + 12 = 128 and the buttons at 128 + 22 + 8 = 158.
    EXPECT_EQ(form.CheckBoxShow->y(), 16 + label.height() + 12);
    EXPECT_GT(form.CheckBoxShow->y(), 70);
    EXPECT_EQ(form.ButtonOk->y(), form.CheckBoxShow->y() + 22 + 8);
}

// A line of many words longer than the screen is wide (a refused file's path and reason) wraps at its
// words, so the dialog and its button stay on the screen; a short message after it is one line again.
TEST_F(TAlertFormTest, AMessageWiderThanTheScreenWrapsAtItsWords) {
    TAlertForm form(languages);
    // Taken from the screen in use, so the text is too long on whatever display the tests run.
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    std::string words;
    // Adds 26 characters a round until there is one for every two pixels of width: a screen 1920
    // wide takes 37 rounds, 962 characters.
    while (static_cast<int>(words.size()) < screenWidth / 2)
        words += "cannot be read as Length: ";
    form.PrepareMessage("", "Bad format of file\n" + words);
    form.FitToText();
    EXPECT_LE(form.width(), screenWidth - 32);
    EXPECT_EQ(form.width(), 84 + form.HTMLLabelMsg->width() + 12);
    // Unwrapped, the text would be two lines, so more than three line heights proves that it
    // wrapped.
    EXPECT_GT(form.HTMLLabelMsg->height(), 3 * form.fontMetrics().height());
    EXPECT_EQ(form.ButtonOk->y(), form.CheckBoxShow->y() + 22 + 8);
    EXPECT_LE(form.ButtonOk->x() + form.ButtonOk->width(), form.width());

    // The same form again: a width or wrapping kept from the long message would stop the dialog
    // from returning to its smallest size.
    form.PrepareMessage("", "Saved.");
    form.FitToText();
    EXPECT_EQ(form.width(), 300);
    EXPECT_EQ(form.CheckBoxShow->y(), 70);
}

TEST_F(TAlertFormTest, ButtonsDivideTheWidthAndIconFollowsTheSet) {
    // With n visible buttons the width is cut into n + 1 equal parts and a button is centred on
    // each cut: in 300, two buttons have their centres at 100 and 200, three at 75, 150 and 225.
    // 49 is half a button's width, rounded down for the 99 wide OK.
    struct Case {
        int buttons;
        std::vector<std::pair<const char*, int>> lefts; // visible buttons and their left edges
        QStyle::StandardPixmap icon;
    } cases[] = {
        {alertOk, {{"ButtonOk", 150 - 49}}, QStyle::SP_MessageBoxWarning},
        {alertYesNo, {{"ButtonYes", 100 - 49}, {"ButtonNo", 200 - 49}}, QStyle::SP_MessageBoxQuestion},
        {alertYesNoCancel,
         {{"ButtonYes", 75 - 49}, {"ButtonNo", 150 - 49}, {"ButtonCancel", 225 - 49}},
         QStyle::SP_MessageBoxQuestion},
        {alertOk | alertErrorIcon, {{"ButtonOk", 150 - 49}}, QStyle::SP_MessageBoxCritical},
    };
    TAlertForm form(languages);
    form.PrepareMessage("", "Short.");
    form.FitToText();
    // The left edges in the table hold only for this width, so the test stops here if it differs.
    ASSERT_EQ(form.width(), 300);
    for (const Case& c : cases) {
        form.SetButtons(c.buttons);
        form.SetIcon(c.buttons);
        int visible = 0;
        // The form is never shown in this test, so isVisible would be false for every button;
        // isHidden tells which ones the set has hidden.
        for (TButton* b : {form.ButtonOk, form.ButtonYes, form.ButtonNo, form.ButtonCancel})
            visible += b->isHidden() ? 0 : 1;
        EXPECT_EQ(visible, static_cast<int>(c.lefts.size())) << c.buttons;
        for (auto [name, left] : c.lefts) {
            auto* b = form.findChild<TButton*>(name);
            EXPECT_FALSE(b->isHidden()) << name;
            EXPECT_EQ(b->x(), left) << c.buttons << " " << name;
        }
        // The icon is compared by its pixels with the one the form's style gives at the same size.
        // The error flag changes only the icon: the button stays where it is for a plain OK.
        QImage expected = form.style()->standardIcon(c.icon).pixmap(32, 32).toImage();
        EXPECT_EQ(form.imageIcon->pixmap().toImage(), expected) << c.buttons;
    }
}

TEST_F(TAlertFormTest, LabelLinksOpenOnlyWebAndMail) {
    std::vector<QString> opened;
    // Replaces the opener with one that only records. It refers to `opened`, so the earlier opener
    // must return before that goes out of scope.
    LinkOpener before = setLinkOpener([&](const QString& link) {
        opened.push_back(link);
        return true;
    });
    TAlertForm form(languages);
    for (const char* link :
         {"https://www.quobel.example/Setup?A=B", "mailto:support@quobel.example", "HTTP://host.test/x",
          "file:///etc/passwd", "javascript:x", "ftp://host.test/f", "x://y"})
        emit form.HTMLLabelMsg->linkActivated(QString::fromLatin1(link));
    setLinkOpener(before);
    // Only web and mail links get through, in any case of the scheme and with the address
    // unchanged. File, script, ftp and unknown schemes never reach the opener, because a message's
    // text may hold any link.
    EXPECT_EQ(opened, (std::vector<QString>{"https://www.quobel.example/Setup?A=B",
                                            "mailto:support@quobel.example", "HTTP://host.test/x"}));
}

} // namespace
