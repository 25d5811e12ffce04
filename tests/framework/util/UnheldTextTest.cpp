// How refusals name text that windows-1251 cannot hold: the characters it lacks as numeric references,
// which the messages' HTML keeps while it escapes everything else.
#include "framework/util/UnheldText.h"

#include <gtest/gtest.h>

using namespace ZEFA;

namespace {

std::string reasonOf(const std::string& utf8) {
    const CheckedText checked = utf8ToCp1251Checked(utf8);
    return checked.held() ? "held" : unheldReason(utf8, *checked.unheld);
}

TEST(UnheldTextTest, TheReasonQuotesTheTextWithItsCharactersAsReferences) {
    EXPECT_EQ(cp1251WithReferences("M\xC3\xBCnchen \xE2\x82\xAC \xD0\xAF"), "M&#252;nchen \x88 \xDF");
    EXPECT_EQ(
        reasonOf("K\xC3\xBChlschrank Gr\xC3\xB6\xC3\x9F"
                 "e L"),
        "\"K&#252;hlschrank Gr&#246;&#223;e L\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold");
    EXPECT_EQ(reasonOf("\xF0\x9F\x93\xA6"), "\"&#128230;\" holds \"&#128230;\" (U+1F4E6), which windows-1251 "
                                            "cannot hold");
    EXPECT_EQ(reasonOf("a\xFF"), "\"a&#65533;\" holds \"&#65533;\" (U+FFFD), which windows-1251 cannot hold");
    // Control characters show as themselves, never as the blank a note would make of a line break.
    EXPECT_EQ(reasonOf("S\xC3\xBC\x64\r\n\t\x01\x7F"),
              "\"S&#252;d\\r\\n\\t\\x01\\x7F\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold");
    // A long text is quoted around its character: 30 characters before it, 29 after.
    const std::string before(40, 'a');
    const std::string after(40, 'z');
    EXPECT_EQ(reasonOf(before + "\xC3\xBC" + after),
              "\"..." + std::string(30, 'a') + "&#252;" + std::string(29, 'z') +
                  "...\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold");
    EXPECT_EQ(reasonOf("\xD0\xAF" + before + "\xC3\xBC"),
              "\"..." + std::string(30, 'a') +
                  "&#252;\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold");
}

TEST(UnheldTextTest, MessagesKeepOnlyTheReferencesOfCharactersWindows1251Lacks) {
    EXPECT_EQ(htmlEscapeKeepingUnheld("\"S&#252;d\" <b>&#60;&#1103;&#0;&#252 &#99999999;"),
              "&quot;S&#252;d&quot; &lt;b&gt;&amp;#60;&amp;#1103;&amp;#0;&amp;#252 &amp;#99999999;");
    EXPECT_EQ(htmlEscapeKeepingUnheld(cp1251WithReferences("\xF0\x9F\x93\xA6 & \xC3\x9F")),
              "&#128230; &amp; &#223;");
}

} // namespace
