// The language texts in memory: numbered defaults, undo kinds, descriptors and copies.
#include "ui/lang/LangText.h"

#include <gtest/gtest.h>

namespace {

// Pins how the language texts are filled, converted and copied in memory. Two tests treat
// TextContainer as an ordered map from text ids to TextElement entries, filling it from a numbered
// array and passing it to and from a map keyed by undo kind. The other two assign a descriptor of
// this struct's shape to a TextElement and copy a whole LangText. Each test builds its own
// objects, so they can run in any order.
struct Descriptor {
    std::string caption, description, minMessage, maxMessage;
    int32_t image = 0;
};

TEST(TextsTest, AddDefaultsFillsOnlyTheGaps) {
    const char* texts[] = {"zero", "one", "two"};
    TextContainer section;
    section.charset = 204;
    section["001"].name = "translated";
    section["001"].charset = 1;
    // A count of zero or below must add nothing, even though the array itself holds texts.
    for (int count : {0, -1}) {
        TextContainer empty;
        empty.addDefaults(texts, count);
        EXPECT_TRUE(empty.empty()) << count;
    }
    // Index 1 becomes id "001", which is already there and keeps its name and charset 1. The new
    // "000" takes the section's charset, 204.
    section.addDefaults(texts, 3);
    ASSERT_EQ(section.size(), 3u);
    EXPECT_EQ(section["000"].name, "zero");
    EXPECT_EQ(section["000"].charset, 204);
    EXPECT_EQ(section["001"].name, "translated");
    EXPECT_EQ(section["001"].charset, 1);
    EXPECT_EQ(section["002"].name, "two");
    EXPECT_FALSE(section["002"].check);
    EXPECT_EQ(section["002"].img, 0);

    // 1001 texts give indexes 0 to 1000, so the last one outgrows the three-digit padding and must
    // keep its full id.
    std::vector<const char*> many(1001, "t");
    TextContainer big;
    big.addDefaults(many.data(), 1001);
    EXPECT_EQ(big.rbegin()->first, "999"); // ids order as text: "1000" sorts before "101"
    EXPECT_EQ(big.count("1000"), 1u);
}

TEST(TextsTest, UndoKindsTravelAsThreeDigitIds) {
    TextContainer section;
    section["005"] = TextElement("five", "hint 5", 0);
    // An id that holds no number lands on kind 0.
    section["abc"] = TextElement("zero", "hint 0", 0);
    std::map<int32_t, URActDesc> descriptions;
    section.applyToUndo(descriptions);
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[5].format, "five");
    EXPECT_EQ(descriptions[5].hint, "hint 5");
    EXPECT_EQ(descriptions[0].format, "zero");

    std::map<int32_t, URActDesc> kinds = {
        {0, {"a", "ha"}}, {7, {"b", "hb"}}, {-2, {"c", "hc"}}, {1000, {"d", ""}}};
    TextContainer written;
    written.collectFromUndo(kinds);
    std::vector<std::string> ids;
    for (const auto& [id, entry] : written)
        ids.push_back(id);
    // The sign counts towards the width of three, so -2 gives "-02". The order is by character:
    // '-' comes before the digits, and "007" before "1000".
    EXPECT_EQ(ids, (std::vector<std::string>{"-02", "000", "007", "1000"}));
    std::map<int32_t, URActDesc> back;
    written.applyToUndo(back);
    ASSERT_EQ(back.size(), kinds.size());
    for (const auto& [kind, description] : kinds) {
        EXPECT_EQ(back[kind].format, description.format) << kind;
        EXPECT_EQ(back[kind].hint, description.hint) << kind;
    }

    // Two ids of one kind: the one that sorts last wins.
    TextContainer twice;
    twice["005"].name = "first";
    twice["5"].name = "last";
    std::map<int32_t, URActDesc> one;
    twice.applyToUndo(one);
    EXPECT_EQ(one[5].format, "last");
}

TEST(TextsTest, ADescriptorGivesTextsAndAPositivePicture) {
    TextElement element;
    element.check = true;
    element.help = "help";
    element.charset = 204;
    // Assignment replaces the four texts and the picture, but leaves check, help and charset
    // alone. A negative image such as -3 ends as 0.
    element = Descriptor{"Caption", "Description", "min %d", "max %d", -3};
    EXPECT_EQ(element.name, "Caption");
    EXPECT_EQ(element.desc, "Description");
    EXPECT_EQ(element.amin, "min %d");
    EXPECT_EQ(element.amax, "max %d");
    EXPECT_EQ(element.img, 0);
    EXPECT_TRUE(element.check);
    EXPECT_EQ(element.help, "help");
    EXPECT_EQ(element.charset, 204);
    // Empty texts overwrite as well: the name "Caption" does not survive.
    element = Descriptor{"", "", "", "", 7};
    EXPECT_EQ(element.img, 7);
    EXPECT_EQ(element.name, "");
}

TEST(TextsTest, ACopiedLanguageSharesItsReportHint) {
    LangText language;
    language.folder = "ru";
    language.forms["MainForm"]["btnOk"].name = "OK";
    LangText copy = language;
    // Only the hint is shared, by pointer. The forms are copied by value, so the new caption below
    // stays in the copy.
    EXPECT_EQ(copy.reportHint.get(), language.reportHint.get());
    copy.forms["MainForm"]["btnOk"].name = "Ок";
    EXPECT_EQ(language.forms["MainForm"]["btnOk"].name, "OK");
    LangText other;
    EXPECT_NE(other.reportHint.get(), language.reportHint.get());
    EXPECT_EQ(language.groupByName("forms"), &language.forms);
    EXPECT_EQ(language.groupByName("rep_hints"), &language.rep_hints);
    // Group names match by exact case, and an unknown one gives null.
    EXPECT_EQ(language.groupByName("Forms"), nullptr);
}

} // namespace
