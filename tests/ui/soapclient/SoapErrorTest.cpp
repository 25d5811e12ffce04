// The service's error: its texts in the current language, the header naming server, user and place,
// and the escaping of everything that comes from the service.
#include "ui/soapclient/SoapError.h"
#include "ui/lang/LangMulti.h"
#include "ui/soapclient/ServerErrorText.h"

#include <gtest/gtest.h>

namespace {

// A language set registered for the errors while the test runs.
class SoapErrorTest : public testing::Test {
protected:
    // Registers the address of a fixture member, so TearDown has to take it back before that
    // member is destroyed; otherwise a later error would look its texts up in a dead object.
    void SetUp() override { setServiceErrorLanguages(&languages); }
    void TearDown() override { setServiceErrorLanguages(nullptr); }

    // Indexing adds a key that is not there yet, so reading through this helper changes the set. A
    // test that wants to know whether an entry exists has to ask hasEntry, which looks the key up
    // without adding it.
    std::string& entry(const std::string& key) {
        return languages.currentLanguage().others["soap_error"][key].name;
    }
    bool hasEntry(const std::string& key) {
        return languages.currentLanguage().others["soap_error"].count(key) != 0;
    }

    LangMulti languages;
};

// Both addresses end in the page name that the error cuts off. This one contains "quobel." and so
// takes the texts with the kbx_ prefix; the other gets the plain ones.
const char* const ownServer = "https://soap.quobel.example/soap/server.php";
const char* const otherServer = "https://calc.example.org/soap/server.php";

// A numbered code can share the text of its hundred: srv1201 and srv1298 both find srv1200. The
// upper edge is not part of that group, so srv1299 is looked up under its own name and gets the
// default. Trailing letters after the number do not matter, and a number too long for an integer
// falls back to the default.
TEST_F(SoapErrorTest, ServerErrorTextTakesTheEntryOrKeepsTheDefault) {
    entry("srv1200") = "Server busy";
    entry("srv1300") = "Quota used";
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"srv1201", "Server busy"},
        {"srv1298", "Server busy"},
        {"srv1200", "Server busy"},
        {"srv1300", "Quota used"},
        {"srv1299", "default"},
        {"srv1201x", "Server busy"},
        {"srv99999999999999999999", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerErrorText(languages, c.code, "default"), c.expected) << c.code;
    // A missing entry is added and keeps the default; a filled one wins over any default.
    EXPECT_EQ(entry("srv1299"), "default");
    // Relies on the loop above having stored "default" under srv1299; a different default passed
    // now no longer counts.
    EXPECT_EQ(ServerErrorText(languages, "srv1299", "other"), "default");
    // The shared text is read from srv1200 without leaving a separate srv1201 entry behind.
    EXPECT_FALSE(hasEntry("srv1201"));
    EXPECT_EQ(ServerErrorText(languages, "unknown", ""), "");
    EXPECT_TRUE(hasEntry("unknown"));
}

// The page name is cut just at the very end and when something stands before it: "x/server.php"
// becomes "x", while "/server.php" stays whole, as does an address with the name in the middle.
TEST_F(SoapErrorTest, TheServerLosesOnlyATrailingServerPage) {
    struct Case {
        const char* given;
        const char* kept;
    };
    const Case cases[] = {
        {"https://a.example/soap/server.php", "https://a.example/soap"},
        {"x/server.php", "x"},
        {"/server.php", "/server.php"},
        {"https://a.example/server.php/x", "https://a.example/server.php/x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoapError("c", "m", c.given, "u", "f", 1).server, c.kept) << c.given;
}

TEST_F(SoapErrorTest, OwnHostsMatchAnywhereWithTheSameCase) {
    struct Case {
        const char* server;
        bool own;
    };
    const Case cases[] = {
        {"https://soap.quobel.example/soap", true},
        {"https://www.quobel.example", true},
        {"http://127.0.0.1/?via=quobel.", true},
        {"https://SOAP.QUOBEL.EXAMPLE/soap", false},
        {"https://Quobel.example", false},
        {"https://quobelx.example", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoapError("c", "m", c.server, "u", "f", 1).ownHost(), c.own) << c.server;
}

TEST_F(SoapErrorTest, WhatComposesTheCodesTextInsideTheHeader) {
    SoapError none;
    EXPECT_EQ(none.line, 0);
    EXPECT_TRUE(none.showDetails);
    EXPECT_STREQ(none.what(), "Error SOAP-connection to  for <hr/>Unknown error.<hr/>:0");
    // Composing the default error has added both built-in texts to the language set; had it not,
    // entry would give back a blank name here.
    EXPECT_EQ(entry("unknown"), "Unknown error.");
    EXPECT_EQ(entry("header"), "Error SOAP-connection to %s for %s<hr/>%s<hr/>%s:%d");

    entry("user_pass") = "Wrong login or password.";
    entry("kbx_user_pass") = "Register at <a href=\"https://www.quobel.example\">our site</a>.";
    entry("kbx_header") = "Service %s, user %s: %s (%s %d)";
    entry("busy") = "Server is busy.";
    struct Case {
        const char* code;
        const char* message;
        const char* server;
        const char* expected;
    };
    // On an own host the kbx_ entry wins over the plain one: user_pass gives the registration text
    // with its link left as markup. There is no kbx_busy, so busy keeps its plain text but still
    // goes into kbx_header. In both cases the entry replaces the message sent by the service.
    const Case cases[] = {
        {"user_pass", "refused", ownServer,
         "Service https://soap.quobel.example/soap, user petrov: Register at <a "
         "href=\"https://www.quobel.example\">our site</a>. (soapclient 186)"},
        {"user_pass", "refused", otherServer,
         "Error SOAP-connection to https://calc.example.org/soap for petrov<hr/>Wrong login or "
         "password.<hr/>soapclient:186"},
        {"busy", "the service's own text", ownServer,
         "Service https://soap.quobel.example/soap, user petrov: Server is busy. (soapclient 186)"},
        {"no_entry", "", otherServer,
         "Error SOAP-connection to https://calc.example.org/soap for petrov<hr/>no_entry<hr/>soapclient:186"},
        {"", "just a message", otherServer,
         "Error SOAP-connection to https://calc.example.org/soap for petrov<hr/>just a "
         "message<hr/>soapclient:186"},
    };
    for (const Case& c : cases) {
        SoapError error(c.code, c.message, c.server, "petrov", "soapclient", 186);
        EXPECT_EQ(error.what(), std::string(c.expected)) << c.code;
        EXPECT_EQ(error.what(), error.text) << c.code;
        // Copies keep every field, the composed text included.
        SoapError copy(error);
        EXPECT_EQ(copy.text, error.text);
        EXPECT_EQ(copy.line, 186);
        EXPECT_EQ(copy.file, "soapclient");
    }
}

// Server, user, message and file are each escaped before they enter the header, whose own <hr/>
// tags stay markup. The message "<b>x</b>&" therefore arrives as "&lt;b&gt;x&lt;/b&gt;&amp;".
TEST_F(SoapErrorTest, ServiceTextsAreEscapedAndKeptWhole) {
    SoapError error("exception", "<b>x</b>&", "https://h.example/?a=<i>", "<u>", "<f>", 3);
    EXPECT_EQ(std::string(error.what()), "Error SOAP-connection to https://h.example/?a=&lt;i&gt; for "
                                         "&lt;u&gt;<hr/>&lt;b&gt;x&lt;/b&gt;&amp;<hr/>&lt;f&gt;:3");
    // A code without an entry shows escaped too.
    EXPECT_NE(std::string(SoapError("<s>", "", "", "", "", 0).what()).find("&lt;s&gt;"), std::string::npos);
    // No length limit.
    std::string longMessage(20000, 'm');
    // The search includes the separator and file after the 20000 letters, so a message cut at its
    // end would fail.
    SoapError longError("exception", longMessage, otherServer, "u", "soapclient", 1);
    EXPECT_NE(std::string(longError.what()).find(longMessage + "<hr/>soapclient:1"), std::string::npos);
}

// Two errors share one code on purpose. If the first message were stored as the text of
// "exception", the second error would show "Could not connect" instead of its own message.
TEST_F(SoapErrorTest, AServiceMessageNeverBecomesTheLanguageTextOfItsCode) {
    SoapError first("exception", "Could not connect", otherServer, "u", "soapclient", 259);
    SoapError second("exception", "Operation timed out", otherServer, "u", "soapclient", 259);
    EXPECT_NE(std::string(first.what()).find("Could not connect"), std::string::npos);
    EXPECT_NE(std::string(second.what()).find("Operation timed out"), std::string::npos);
    EXPECT_TRUE(hasEntry("exception"));
    EXPECT_EQ(entry("exception"), "");
}

// A header from the language set has to take four strings and then a number, in that order. Wrong
// order, a missing or extra argument, %n or a lone percent sign make the error use the built-in
// header, since formatting with mismatched arguments would be undefined.
TEST_F(SoapErrorTest, AHeaderTakingOtherArgumentsIsNotUsed) {
    for (const char* header : {"%d %s %s %s %s", "%s%n", "%s %s %s %s", "%s %s %s %s %d %s", "%"}) {
        entry("header") = header;
        SoapError error("busy", "m", otherServer, "u", "soapclient", 7);
        EXPECT_EQ(std::string(error.what()),
                  "Error SOAP-connection to https://calc.example.org/soap for u<hr/>m<hr/>soapclient:7")
            << header;
    }
    // The wording and separators are free as long as the arguments match.
    entry("header") = "%s|%s|%s|%s|%d";
    EXPECT_STREQ(SoapError("busy", "m", otherServer, "u", "soapclient", 7).what(),
                 "https://calc.example.org/soap|u|m|soapclient|7");
}

// Runs outside the fixture, with no set registered: even for an own host, user_pass then shows the
// message it was given inside the built-in header.
TEST(SoapErrorWithoutLanguages, UsesTheBuiltInTexts) {
    setServiceErrorLanguages(nullptr);
    EXPECT_STREQ(SoapError().what(), "Error SOAP-connection to  for <hr/>Unknown error.<hr/>:0");
    EXPECT_STREQ(
        SoapError("user_pass", "refused", ownServer, "p", "soapclient", 252).what(),
        "Error SOAP-connection to https://soap.quobel.example/soap for p<hr/>refused<hr/>soapclient:252");
}

} // namespace
