#include "framework/util/TextConverter.h"
#include "support/CyrillicText.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ZEFA;

using testsupport::cyrCp1251;
using testsupport::cyrUtf8;

namespace {
// "Привет" in windows-1251 and in UTF-8.
} // namespace

TEST(TextConverterTest, ConvertsBothWays) {
    EXPECT_EQ(cp1251ToUtf8("abc").text, "abc");
    EXPECT_EQ(utf8ToCp1251("abc").text, "abc");
    EXPECT_EQ(cp1251ToUtf8("").text, "");
    ConvertedText utf8 = cp1251ToUtf8(cyrCp1251);
    EXPECT_EQ(utf8.text, cyrUtf8);
    EXPECT_EQ(utf8.replaced, 0u);
    EXPECT_EQ(utf8ToCp1251(cyrUtf8).text, cyrCp1251);

    // The numero sign takes three bytes; a long text of them converts whole.
    std::string signs(5000, '\xB9');
    ConvertedText wide = cp1251ToUtf8(signs);
    ASSERT_EQ(wide.text.size(), 15000u);
    EXPECT_EQ(wide.text.substr(0, 3), "\xE2\x84\x96");
    EXPECT_EQ(utf8ToCp1251(wide.text).text, signs);

    // Embedded zero bytes are text like any other.
    EXPECT_EQ(cp1251ToUtf8(std::string("a\0b", 3)).text, std::string("a\0b", 3));
}

TEST(TextConverterTest, ReplacesWhatTheTargetCannotHoldAndCountsIt) {
    // A Chinese character and an emoji have no windows-1251 form; the euro sign has.
    ConvertedText r = utf8ToCp1251("a\xE4\xB8\xAD"
                                   "b\xF0\x9F\x98\x80"
                                   "c\xE2\x82\xAC");
    EXPECT_EQ(r.text, "a?b?c\x88");
    EXPECT_EQ(r.replaced, 2u);
    // Malformed UTF-8 and a cut sequence at the end.
    r = utf8ToCp1251("x\xFFy\xD0");
    EXPECT_EQ(r.text, "x?y?");
    EXPECT_EQ(r.replaced, 2u);
    // The one byte that windows-1251 leaves undefined.
    r = cp1251ToUtf8("a\x98z");
    EXPECT_EQ(r.text, "a?z");
    EXPECT_EQ(r.replaced, 1u);
}

TEST(TextConverterTest, OwnedConverterAndThreads) {
    TextConverter toUtf8(TextDirection::Cp1251ToUtf8);
    ASSERT_TRUE(toUtf8.isOpen());
    EXPECT_EQ(toUtf8.convert(cyrCp1251).text, cyrUtf8);
    EXPECT_EQ(toUtf8.convert("\x98").text, "?"); // no state carried over from a failed text
    EXPECT_EQ(toUtf8.convert(cyrCp1251).text, cyrUtf8);

    std::vector<std::thread> threads;
    std::vector<int> ok(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ok, t] {
            for (int i = 0; i < 200; ++i)
                ok[t] += utf8ToCp1251(cp1251ToUtf8(cyrCp1251).text).text == cyrCp1251;
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(ok, std::vector<int>(4, 200));
}

TEST(TextConverterTest, AUtf8CharacterIsItsLeadAndTheContinuationsItAnnounces) {
    struct Case {
        const char* text;
        size_t at;
        char32_t code;
        size_t length;
    };
    const Case cases[] = {
        {"a", 0, 'a', 1},
        {"x\xC3\xBC", 1, 0xFC, 2},
        {"\xE2\x82\xAC", 0, 0x20AC, 3},
        {"\xF0\x9F\x93\xA6", 0, 0x1F4E6, 4},
        {"\x80", 0, 0xFFFD, 1},             // a continuation without its lead
        {"\xC0\xAF", 0, 0xFFFD, 1},         // a lead no character has
        {"\xF5\x80\x80\x80", 0, 0xFFFD, 1}, // past the last lead
        {"\xE2\x82", 0, 0xFFFD, 1},         // cut short
        {"\xE2"
         "a\x82",
         0, 0xFFFD, 1},                     // broken off
        {"\xE0\x80\x80", 0, 0xFFFD, 3},     // overlong
        {"\xED\xA0\x80", 0, 0xFFFD, 3},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0xFFFD, 4}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Utf8Character character = utf8CharacterAt(c.text, c.at);
        EXPECT_EQ(character.code, c.code);
        EXPECT_EQ(character.length, c.length);
    }
}

TEST(TextConverterTest, CheckedFormStopsAtTheFirstCharacterTheTargetLacks) {
    struct Case {
        const char* utf8;
        const char* cp1251; // null: refused
        char32_t code;
        size_t offset;
        size_t length;
    };
    const Case cases[] = {
        {"", "", 0, 0, 0},
        {"Crate \xE2\x82\xAC 5 \xE2\x84\x96", "Crate \x88 5 \xB9", 0, 0, 0}, // € and № are held
        {"\xD0\x9F\xD1\x80\xD0\xB8", "\xCF\xF0\xE8", 0, 0, 0},               // Cyrillic
        {"K\xC3\xBChlschrank Gr\xC3\xB6\xC3\x9F"
         "e",
         nullptr, 0xFC, 1, 2}, // ü first
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         nullptr, 0xE8, 2, 2},                            // è
        {"12\xC3\x97", nullptr, 0xD7, 2, 2},              // ×
        {"box \xF0\x9F\x93\xA6", nullptr, 0x1F4E6, 4, 4}, // an emoji
        {"a\xFF"
         "b",
         nullptr, 0xFFFD, 1, 1},                  // no UTF-8
        {"a\xED\xA0\x80", nullptr, 0xFFFD, 1, 3}, // a surrogate's form
        {"end\xD0", nullptr, 0xFFFD, 3, 1},       // cut short
    };
    TextConverter owned(TextDirection::Utf8ToCp1251);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        for (const CheckedText& checked : {utf8ToCp1251Checked(c.utf8), owned.convertChecked(c.utf8)}) {
            EXPECT_EQ(checked.held(), c.cp1251 != nullptr);
            if (c.cp1251) {
                EXPECT_EQ(checked.text, c.cp1251);
                continue;
            }
            EXPECT_EQ(checked.text, "");
            EXPECT_EQ(checked.unheld->code, c.code);
            EXPECT_EQ(checked.unheld->offset, c.offset);
            EXPECT_EQ(checked.unheld->length, c.length);
        }
    }
    // A refused text leaves no state behind.
    EXPECT_EQ(owned.convertChecked(cyrUtf8).text, cyrCp1251);
}
