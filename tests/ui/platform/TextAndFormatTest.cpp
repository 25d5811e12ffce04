// Text crossing into Qt, the string-list text of multi-line controls, and the safe language formatter.
#include "ui/platform/LangFormat.h"
#include "ui/platform/QtText.h"

#include <gtest/gtest.h>

namespace {

TEST(QtTextTest, EveryCp1251CharacterCrossesByteExact) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != 0x98) // the one byte windows-1251 leaves undefined
            all += static_cast<char>(c);
    QString text = toQString(all);
    EXPECT_EQ(text.at(0xC0 - 2), QChar(0x0410)); // "А", after the bytes 1 to 0xBF but 0x98
    EXPECT_EQ(fromQString(text), all);
}

TEST(QtTextTest, StringListTextEndsEveryLineWithCrLf) {
    EXPECT_EQ(stringListText({}), "");
    EXPECT_EQ(stringListText({"A", "B"}), "A\r\nB\r\n");
    EXPECT_EQ(stringListText({""}), "\r\n");
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"A\r\nB", {"A", "B"}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB\rC", {"A", "B", "C"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"\r\n", {""}},
        {"A\n\r", {"A", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringListLines(c.text), c.lines) << c.text;
}

TEST(LangFormatTest, TheLanguageFormatIsUsedOnlyWithTheSameArguments) {
    struct Case {
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"Min %d pallets.", "Min 5 pallets."},
        {"Не меньше %d", "Не меньше 5"},
        {"%s pallets", "Min quantity is 5."}, // would read a string where an int is passed
        {"%d of %d", "Min quantity is 5."},   // reads a missing argument
        {"%n", "Min quantity is 5."},
        {"%ld", "Min quantity is 5."},
        {"no number", "Min quantity is 5."},
        {"", "Min quantity is 5."},
        {"100%% %d", "100% 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatLangText(c.language, "Min quantity is %d.", 5), c.expected) << c.language;
    EXPECT_EQ(formatLangText("%s-%s", "%s and %s", "a", "b"), "a-b");
}

TEST(LangFormatTest, OutputIsBoundedAndNumbersUseTheCLocale) {
    std::string longText(5000, 'x');
    EXPECT_EQ(formatLangText("%s", "%s", longText.c_str()).size(), LANG_TEXT_LIMIT);
    EXPECT_EQ(formatLangText("%.1f", "%.2f", 2.5), "2.5");
}

} // namespace
