#include "framework/util/Escape.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEFA;

namespace {

struct Case {
    std::string text;
    std::string html;
    std::string attribute;
};

// Every markup character, both quotes, a forbidden control, the allowed whitespace and windows-1251
// bytes, which pass through unchanged.
TEST(EscapeTest, HtmlAndAttributeForms) {
    const Case cases[] = {
        {"", "", ""},
        {"plain text", "plain text", "plain text"},
        {"A&B <c> \"d\" 'e'", "A&amp;B &lt;c&gt; &quot;d&quot; &#39;e&#39;",
         "A&amp;B &lt;c&gt; &quot;d&quot; &apos;e&apos;"},
        {"&amp;", "&amp;amp;", "&amp;amp;"},
        {"a\x01z\tc\nd\re", "a\x01z\tc\nd\re", "a?z\tc\nd\re"},
        {"\xcf\xf0\xe8\xe2\xe5\xf2", "\xcf\xf0\xe8\xe2\xe5\xf2", "\xcf\xf0\xe8\xe2\xe5\xf2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlEscape(c.text), c.html) << c.text;
        EXPECT_EQ(xmlAttributeEscape(c.text), c.attribute) << c.text;
    }
}

// The narrower forms: quotes only when asked for, the apostrophe as the caller names it.
TEST(EscapeTest, MarkupReferenceChoosesTheQuotes) {
    EXPECT_STREQ(markupReference('&', false, nullptr), "&amp;");
    EXPECT_STREQ(markupReference('>', false, nullptr), "&gt;");
    EXPECT_EQ(markupReference('"', false, nullptr), nullptr);
    EXPECT_STREQ(markupReference('"', true, nullptr), "&quot;");
    EXPECT_EQ(markupReference('\'', true, nullptr), nullptr);
    EXPECT_STREQ(markupReference('\'', true, "&#39;"), "&#39;");
    EXPECT_EQ(markupReference('a', true, "&#39;"), nullptr);
}

} // namespace
