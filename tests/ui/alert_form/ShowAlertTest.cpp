// The main window's alert routine over a recording alert service.
#include "ui/alert_form/ShowAlert.h"
#include "support/CyrillicText.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/lang/LangMulti.h"

#include <gtest/gtest.h>

TEST(ShowAlert, LanguageTextWinsElseTheGivenOneWithTheEntryLeftEmpty) {
    LangMulti languages;
    // A reference into the language that ShowAlert reads, so an entry it adds can be seen here
    // afterwards.
    TextContainer& alerts = languages.currentLanguage().others["alert"];
    alerts["can_close"].name = testsupport::cyrCp1251;
    testsupport::RecordingAlerts service;
    // Only the first call has a prepared answer; the second is expected to give answerOk.
    service.answers = {answerYes};

    EXPECT_EQ(ShowAlert(languages, service, "can_close", "Close?", alertYesNo), answerYes);
    EXPECT_EQ(ShowAlert(languages, service, "empty_result", "Nothing fits.", alertOk), answerOk);

    ASSERT_EQ(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[0].key, "can_close");
    EXPECT_EQ(service.calls[0].text, testsupport::cyrCp1251);
    EXPECT_EQ(service.calls[0].buttons, alertYesNo);
    EXPECT_EQ(service.calls[1].text, "Nothing fits.");
    // The count comes before the lookup below, since looking up a missing key would itself create
    // the entry.
    ASSERT_EQ(alerts.count("empty_result"), 1u); // listed for translators, still empty
    EXPECT_EQ(alerts["empty_result"].name, "");
}
