// The remote-connection dialog over the stored parameters.
#include "ui/soap_form/TSoapForm.h"
#include "support/CyrillicText.h"
#include "support/ui/ControlChecks.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/UiTest.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/ServiceSite.h"

#include "framework/settings/SecretText.h"

#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each test starts from cleared program settings and a single language, then builds its own form
// over the languages held here. Texts that the form should take from the language are put in the
// section before the form is made; what the form adds to it is read afterwards.
class TSoapFormTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::clearProgramSettings();
        testsupport::useOneLanguage(languages);
    }
    // A reference, so that a text set through it reaches the language the form is built with.
    TextContainer& section() { return languages.currentLanguage().forms["SoapForm"]; }
    std::string text(QLineEdit* edit) { return edit->text().toStdString(); }

    LangMulti languages;
};

TEST_F(TSoapFormTest, ControlsOfTheDesignWithTheLanguageApplied) {
    // One label gets a translation and the others get none: the first must show the translated
    // text, the rest keep the texts of the design.
    section()["txtUser"].name = testsupport::cyrCp1251;
    TSoapForm form(languages);
    form.show();
    EXPECT_EQ(form.size(), QSize(528, 291));
    testsupport::expectControls(form, {
                                          {"htmHeader", "THTMLabel", {528, 94}},
                                          {"txtUser", "TLabel", {}, testsupport::cyrCp1251.c_str()},
                                          {"edtUser", "TEdit"},
                                          {"txtPassword", "TLabel", {}, "Password:"},
                                          {"edtPass", "TEdit"},
                                          {"txtAdress", "TLabel", {}, "Server Adress:"},
                                          {"edtURL", "TEdit"},
                                          {"btnKubrix", "TSpeedButton"},
                                          {"btnOk", "TButton", {}, "OK"},
                                          {"btnCancel", "TButton", {}, "Cancel"},
                                      });
    EXPECT_EQ(form.edtPass->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.btnOk->isDefault());
    std::string header = form.htmHeader->HTMLText().front();
    EXPECT_NE(header.find(std::string("href=\"") + ServiceSite::webSite + "/user/register\">Register</a>"),
              std::string::npos);
    EXPECT_NE(header.find(std::string("href=\"") + ServiceSite::webSite + "\""), std::string::npos);
    EXPECT_EQ(section()["txtPassword"].name, "Password:"); // collected
}

TEST_F(TSoapFormTest, NothingStoredShowsEmptyBoxesAndTheDefaultAddress) {
    TSoapForm form(languages);
    form.show();
    EXPECT_EQ(form.Caption(), "Parameters of remote connection");
    EXPECT_EQ(section()["Caption"].name, "Parameters of remote connection");
    EXPECT_EQ(text(form.edtUser), "");
    EXPECT_EQ(text(form.edtPass), "");
    EXPECT_EQ(text(form.edtURL), ServiceSite::webSite);
    // The default address is also entered in the language section, as the caption is, so that a
    // translation can replace it.
    EXPECT_EQ(section()["Addr"].name, ServiceSite::webSite);
}

TEST_F(TSoapFormTest, StoredParametersAreShownMasked) {
    WriteRemouteSolutionPrm({"ivan", "secret", "http://h"});
    // A caption already in the language wins over the form's own.
    section()["Caption"].name = testsupport::cyrCp1251;
    TSoapForm form(languages);
    form.show();
    EXPECT_EQ(form.Caption(), testsupport::cyrCp1251);
    EXPECT_EQ(text(form.edtUser), "ivan");
    EXPECT_EQ(text(form.edtPass), "secret");
    // displayText() is what the box draws, text() what it holds. Under the password echo mode the
    // two differ, though the form has loaded the real password.
    EXPECT_NE(form.edtPass->displayText().toStdString(), "secret");
    EXPECT_EQ(text(form.edtURL), "http://h");
}

TEST_F(TSoapFormTest, LanguageAddressButtonThenCancelStoresNothing) {
    WriteRemouteSolutionPrm({"ivan", "pw", "https://mine.test"});
    // The language's address differs from the stored one, so the box shows which of the two the
    // button took.
    section()["Addr"].name = "https://calc.example.org";
    TSoapForm form(languages);
    testsupport::answerNextModal("btnCancel");
    // ShowModal() does not return until the dialog closes, so the click is queued beforehand and
    // runs once its event loop turns.
    QTimer::singleShot(0, &form, [&] { form.btnKubrix->click(); });
    // ShowModal() gives 2 for Cancel and 1 for OK; ModalResult() stays 0 while neither has closed
    // the dialog.
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(text(form.edtURL), "https://calc.example.org");
    EXPECT_EQ(ReadRemouteSolutionPrm().server_url, "https://mine.test");
}

TEST_F(TSoapFormTest, OkStoresTheBoxesAsTheyStand) {
    WriteRemouteSolutionPrm({"ivan", "pw", "https://mine.test"});
    TSoapForm form(languages);
    QTimer::singleShot(0, &form, [&] {
        form.edtUser->clear();
        // The blanks at both ends must survive: a password is stored untrimmed.
        form.edtPass->setText(" new pw ");
        form.btnOk->click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
    RemouteSolutionPrm stored = ReadRemouteSolutionPrm();
    EXPECT_EQ(stored.login, "");
    EXPECT_EQ(stored.password, " new pw ");
    // The address box was not touched, so OK writes back what was loaded into it.
    EXPECT_EQ(stored.server_url, "https://mine.test");
    // An empty login is stored all the same; it is isIncomplete() that tells the parameters cannot
    // be used as they are.
    EXPECT_TRUE(stored.isIncomplete());
}

// A field that windows-1251 cannot hold is refused at OK naming it, never stored or sent with "?"; a
// password is not quoted. Nothing is stored and the dialog stays open.
TEST_F(TSoapFormTest, OkRefusesAFieldWindows1251CannotHold) {
    WriteRemouteSolutionPrm({"ivan", "pw", "https://mine.test"});
    testsupport::RecordingAlerts alerts;
    setProgramAlerts(&alerts);
    TSoapForm form(languages);
    form.show();
    // The bytes are UTF-8 for U+00FC and U+00DF. The alert names only the first.
    form.edtPass->setText(QString::fromUtf8("s\xC3\xBC\xC3\x9F"));
    form.btnOk->click();
    // With a password that can be held again, the user name is the one field left to refuse at the
    // second OK.
    form.edtPass->setText("pw");
    form.edtUser->setText(QString::fromUtf8("J\xC3\xB6rg"));
    form.btnOk->click();
    // The recorder is a local object, so the program must let go of it before the test ends; doing
    // so ahead of the ASSERT lines covers an early return too.
    setProgramAlerts(nullptr);
    EXPECT_EQ(form.ModalResult(), 0);
    EXPECT_EQ(ReadRemouteSolutionPrm().login, "ivan");
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "char_not_held");
    // The details are HTML: the quotes are escaped and the letter is written by its decimal code,
    // 0xFC being 252. For a password only the letter is shown, not the text around it.
    EXPECT_EQ(alerts.calls[0].details,
              "Password: the text holds &quot;&#252;&quot; (U+00FC), which windows-1251 cannot hold");
    // A user name is no secret, so it is quoted whole before the letter, here 0xF6 or 246.
    EXPECT_EQ(
        alerts.calls[1].details,
        "User Name: &quot;J&#246;rg&quot; holds &quot;&#246;&quot; (U+00F6), which windows-1251 cannot hold");
}

// OK with a password that cannot be kept encrypted says so and stays open; nothing is stored.
TEST_F(TSoapFormTest, OkTellsAPasswordThatCannotBeStoredAndStaysOpen) {
    // Stored while the key file still has its proper mode. This gives the test old values to find
    // again at the end, and the key file must exist for the change of mode below, which throws on
    // a missing file.
    WriteRemouteSolutionPrm({"ivan", "pw", "https://mine.test"});
    const std::string keyFile = ZEFA::defaultSecretKeyFile();
    std::filesystem::permissions(keyFile, std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    testsupport::RecordingAlerts alerts;
    setProgramAlerts(&alerts);
    TSoapForm form(languages);
    form.show();
    form.edtUser->setText("petr");
    form.edtPass->setText("new pw");
    form.btnOk->click();
    setProgramAlerts(nullptr);
    // Back to reading and writing by the owner alone, before the parameters are read again below:
    // with the wider mode the stored password would come back empty.
    std::filesystem::permissions(keyFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    EXPECT_EQ(form.ModalResult(), 0);
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "password_not_read"); // the dialog's showing
    EXPECT_EQ(alerts.calls[1].key, "password_not_stored");
    EXPECT_NE(alerts.calls[1].details.find("key file"), std::string::npos) << alerts.calls[1].details;
    EXPECT_EQ(alerts.calls[1].details.find("new pw"), std::string::npos);
    RemouteSolutionPrm stored = ReadRemouteSolutionPrm();
    // The new login could have been stored without the key, yet it is not: a refused password
    // holds back the other fields too.
    EXPECT_EQ(stored.login, "ivan");
    EXPECT_EQ(stored.password, "pw");
}

// A stored password that cannot be read shows as an empty box: the showing says so, naming why and never
// the password, so that OK over the empty box is no silent loss.
TEST_F(TSoapFormTest, AStoredPasswordThatCannotBeReadIsToldWhenShown) {
    WriteRemouteSolutionPrm({"ivan", "pw", "https://mine.test"});
    const std::string keyFile = ZEFA::defaultSecretKeyFile();
    // Reading by others is enough to have the key file refused, as reading by the group is in the
    // test before.
    std::filesystem::permissions(keyFile, std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    testsupport::RecordingAlerts alerts;
    setProgramAlerts(&alerts);
    TSoapForm form(languages);
    form.show();
    setProgramAlerts(nullptr);
    std::filesystem::permissions(keyFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    // Only the password depends on the key file; the login is still read and shown.
    EXPECT_EQ(text(form.edtUser), "ivan");
    EXPECT_EQ(text(form.edtPass), "");
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "password_not_read");
    EXPECT_NE(alerts.calls[0].details.find("key file"), std::string::npos) << alerts.calls[0].details;
    EXPECT_EQ(alerts.calls[0].details.find("pw"), std::string::npos);

    // Read, or none stored: nothing to tell.
    alerts.calls.clear();
    setProgramAlerts(&alerts);
    // Each showing reads the stored parameters anew, so hiding and showing the same form is
    // enough. The first round finds a readable password, the second an empty one, which must not
    // be taken for one that failed to open.
    form.hide();
    form.show();
    WriteRemouteSolutionPrm({"ivan", "", "https://mine.test"});
    form.hide();
    form.show();
    setProgramAlerts(nullptr);
    EXPECT_TRUE(alerts.calls.empty());
}

} // namespace
