/*
 * Sets and lists the fields of settings objects as text. setValue follows a dotted path to one
 * field, applySettings splits a text into name=value items and sets them in turn, and settingsText
 * writes the fields back in the form that applySettings reads. Each object converts its own fields
 * through virtual methods, so a nested object can have its own notation. The tests check the
 * single conversions first, then paths and items on a Drawing with nested objects, and at the end
 * a full round trip.
 */
#include "framework/settings/ISettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <limits>
#include <locale>

using namespace ZEFA;

namespace {

class Options : public virtual ISettings {
public:
    std::string typeId() const override { return "Options"; }
    uint32_t cursor_type = 0;
    uint8_t show_title = 'x';
    double shadow = 0.25;
    ZEFA_STORAGE_INLINE(Options, ISettings)
    ZEFA_ATTR(uint32_t, cursor_type, cursor_type)
    ZEFA_ATTR(uint8_t, show_title, show_title)
    ZEFA_ATTR(double, shadow, shadow)
    ZEFA_STORAGE_END
};

// Colours read and write their ULong fields as "#" and eight hex digits.
class Colors : public virtual ISettings {
public:
    std::string typeId() const override { return "Colors"; }
    uint32_t border = 0x11223344;
    // Reads at most eight hex digits after the "#", so "#10" gives 16. Text without the "#" or
    // without a digit after it gives 0.
    uint32_t textToULong(const std::string& text) override {
        unsigned v = 0;
        return std::sscanf(text.c_str(), "#%8X", &v) == 1 ? v : 0;
    }
    std::string ulongToText(const uint32_t& value) override {
        char buf[16];
        // Leading zeros keep the width fixed: 1 becomes "#00000001". With the closing null that
        // takes 10 of the 16 bytes.
        std::snprintf(buf, sizeof buf, "#%08X", value);
        return buf;
    }
    ZEFA_STORAGE_INLINE(Colors, ISettings)
    ZEFA_ATTR(uint32_t, border, border)
    ZEFA_STORAGE_END
};

// An IStorage that is not an ISettings: paths do not lead into it and the settings text leaves it
// out.
class PlainStorage : public virtual IStorage {};

// Mixes plain values, nested settings and a field behind a setter with a date, an array and a
// plain storage object, which have no text form.
class Drawing : public virtual ISettings {
public:
    std::string typeId() const override { return "Drawing"; }
    bool flag = true;
    int16_t small = -3;
    uint16_t usmall = 7;
    int32_t count = 5;
    uint32_t total = 9;
    long double precise = 1.5L;
    std::string label = "a";
    DateTime when{100};
    std::array<int32_t, 2> pair{1, 2};
    Ptr<Options> option;
    Ptr<Colors> color;
    Ptr<PlainStorage> plain;
    std::string guarded_ = "g";
    std::string guarded() const { return guarded_; }
    // Refuses one value, so that setValue can fail on a path that exists.
    bool setGuarded(const std::string& v) {
        if (v == "no")
            return false;
        guarded_ = v;
        return true;
    }

    ZEFA_STORAGE_INLINE(Drawing, ISettings)
    ZEFA_ATTR(bool, flag, flag)
    ZEFA_ATTR(int16_t, small, small)
    ZEFA_ATTR(uint16_t, usmall, usmall)
    ZEFA_ATTR(int32_t, count, count)
    ZEFA_ATTR(uint32_t, total, total)
    ZEFA_ATTR(long double, precise, precise)
    ZEFA_ATTR(std::string, label, label)
    ZEFA_ATTR(DateTime, when, when)
    ZEFA_ARRAY(int32_t, pair, pair)
    ZEFA_REF(Options, option, option)
    ZEFA_REF(Colors, color, color)
    ZEFA_REF(PlainStorage, plain, plain)
    ZEFA_FUNC(std::string, guarded, guarded, setGuarded)
    ZEFA_STORAGE_END
};

// A new Drawing has null references; they are filled here so that paths such as option.shadow lead
// somewhere.
Ptr<Drawing> makeDrawing() {
    Ptr<Drawing> d(new Drawing);
    d->option = new Options;
    d->color = new Colors;
    d->plain = new PlainStorage;
    return d;
}

// The items follow the order of the storage block, each with a blank in front. The when, pair and
// plain fields do not appear.
const char* const initialText =
    " flag=1 small=-3 usmall=7 count=5 total=9 precise=1.5 label=a option.cursor_type=0"
    " option.show_title=x option.shadow=0.25 color.border=#11223344 guarded=g";

// A numeric punctuation that would break any conversion relying on the global locale.
struct SettingsCommaPunct : std::numpunct<char> {
    // Under these rules a locale-dependent conversion would write 1234.5 as "1.234,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(ISettingsTest, BaseHasNoFieldsAndNoText) {
    Ptr<ISettings> s(new ISettings);
    EXPECT_EQ(s->typeId(), "ISettings");
    EXPECT_FALSE(s->storageData());
    EXPECT_FALSE(s->constStorageData());
    EXPECT_EQ(s->settingsText(""), "");
    EXPECT_FALSE(s->setValue("x", "1"));
}

TEST(ISettingsTest, TextFromText) {
    Ptr<ISettings> s(new ISettings);
    // Bool: only the integer 1 is true.
    EXPECT_TRUE(s->textToBool("1"));
    // Only the leading integer counts, so "1abc" is read as 1 and is true, while "true" has no
    // number and is false.
    EXPECT_TRUE(s->textToBool("1abc"));
    for (const char* t : {"0", "2", "-1", "true", "", "99999999999999999999"})
        EXPECT_FALSE(s->textToBool(t)) << t;
    // Byte and Char: the first non-blank character's code.
    EXPECT_EQ(s->textToByte("12"), '1');
    // The digit is taken as a character, so the result is its code 48 and not the number 0.
    EXPECT_EQ(s->textToByte("0"), 48);
    EXPECT_EQ(s->textToByte("A"), 65);
    EXPECT_EQ(s->textToByte("  z"), 'z');
    EXPECT_EQ(s->textToByte(""), 0);
    // A code above 127 must arrive as 233 and not as a negative char value.
    EXPECT_EQ(s->textToByte("\xE9"), 0xE9);
    EXPECT_EQ(s->textToChar(" q"), 'q');
    EXPECT_EQ(s->textToChar(""), 0);
    // Integers: leading part, zero when nothing is read or the number does not fit.
    EXPECT_EQ(s->textToShort("40000"), 0);
    EXPECT_EQ(s->textToShort("-32768"), -32768);
    EXPECT_EQ(s->textToShort(" -12x"), -12);
    EXPECT_EQ(s->textToUShort("65535"), 65535);
    EXPECT_EQ(s->textToUShort("65536"), 0);
    EXPECT_EQ(s->textToLong("2147483647"), 2147483647);
    EXPECT_EQ(s->textToLong("-2147483648"), std::numeric_limits<int32_t>::min());
    // One above the largest int32_t gives 0, neither the limit nor a wrapped negative number.
    EXPECT_EQ(s->textToLong("2147483648"), 0);
    EXPECT_EQ(s->textToLong("abc"), 0);
    EXPECT_EQ(s->textToLong("+8"), 8);
    // Reading stops at the point, so the fraction is dropped without rounding.
    EXPECT_EQ(s->textToULong("12.7"), 12u);
    EXPECT_EQ(s->textToULong("4294967295"), 4294967295u);
    EXPECT_EQ(s->textToULong("4294967296"), 0u);
    // Reals: fixed or exponent notation, the rest ignored.
    EXPECT_DOUBLE_EQ(s->textToReal("0.5x"), 0.5);
    EXPECT_DOUBLE_EQ(s->textToReal("-2"), -2.0);
    EXPECT_DOUBLE_EQ(s->textToReal("1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(s->textToReal("abc"), 0.0);
    // A real that is too large gives 0 as well, not infinity.
    EXPECT_DOUBLE_EQ(s->textToReal("1e999"), 0.0);
    EXPECT_EQ(s->textToLReal("0.25"), 0.25L);
    EXPECT_EQ(s->textToString(" a=b "), " a=b ");
}

TEST(ISettingsTest, ValueToText) {
    Ptr<ISettings> s(new ISettings);
    EXPECT_EQ(s->boolToText(true), "1");
    EXPECT_EQ(s->boolToText(false), "0");
    // The counterpart of textToByte: the code 65 is written as its character, not as "65".
    EXPECT_EQ(s->byteToText(65), "A");
    EXPECT_EQ(s->charToText('z'), "z");
    EXPECT_EQ(s->shortToText(-32768), "-32768");
    EXPECT_EQ(s->ushortToText(65535), "65535");
    EXPECT_EQ(s->longToText(-5), "-5");
    EXPECT_EQ(s->ulongToText(4294967295u), "4294967295");
    EXPECT_EQ(s->realToText(0.8), "0.8");
    // Reals are written with six significant digits, so 0.1234567 loses its last digit. 1234567
    // needs seven digits before the point and changes to exponent form, while 123456 still fits.
    EXPECT_EQ(s->realToText(2.0 / 3.0), "0.666667");
    EXPECT_EQ(s->realToText(0.1234567), "0.123457");
    EXPECT_EQ(s->realToText(1234567.0), "1.23457e+06");
    EXPECT_EQ(s->realToText(123456.0), "123456");
    EXPECT_EQ(s->realToText(0.0001), "0.0001");
    EXPECT_EQ(s->realToText(0.00001), "1e-05");
    EXPECT_EQ(s->lrealToText(2.0L / 3.0L), "0.666667");
    EXPECT_EQ(s->stringToText("x y"), "x y");
}

TEST(ISettingsTest, ConversionsIgnoreTheGlobalLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it. The old locale is
    // kept because the change affects the whole process.
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new SettingsCommaPunct));
    Ptr<ISettings> s(new ISettings);
    const double fromText = s->textToReal("1234.5");
    const std::string realText = s->realToText(1234.5);
    const std::string longText = s->longToText(1234567);
    // Taken as a thousands separator, the point would make this 1234; the expected 1 shows that
    // reading stopped there.
    const int32_t fromLong = s->textToLong("1.234");
    // The old locale returns before the first check, so neither failure messages nor later tests
    // run under the changed one.
    std::locale::global(saved);
    EXPECT_DOUBLE_EQ(fromText, 1234.5);
    EXPECT_EQ(realText, "1234.5");
    EXPECT_EQ(longText, "1234567");
    EXPECT_EQ(fromLong, 1);
}

TEST(ISettingsTest, SettingsTextListsFieldsWithTextFormAndFollowsReferences) {
    Ptr<Drawing> d = makeDrawing();
    EXPECT_EQ(d->settingsText(""), initialText);
    // Nested levels add their field names; a null reference is left out.
    d->color = nullptr;
    // The argument is put in front of each field name with a dot between, which is how nested
    // levels build their paths.
    EXPECT_EQ(d->option->settingsText("top.option"),
              " top.option.cursor_type=0 top.option.show_title=x top.option.shadow=0.25");
    d->option->shadow = 0.1234567;
    // The blank after the number proves that no further digits follow.
    EXPECT_NE(d->settingsText("").find(" option.shadow=0.123457 "), std::string::npos);
    EXPECT_EQ(d->settingsText("").find("color."), std::string::npos);
}

TEST(ISettingsTest, SetValueByPath) {
    struct Case {
        const char* path;
        const char* value;
        bool result;
        const char* changed; // the item that differs from the initial text afterwards, or "" for none
    };
    // Success means that the field was found and took the value, not that the text was valid:
    // "abc" sets count to 0 and still returns true. Paths fail when the letter case differs, a
    // part is missing or left over, or they end at a reference or a field without text form. The
    // first part of "option.cursor_type" may not be left out.
    const Case cases[] = {
        {"count", "12", true, " count=12 "},
        {"count", "abc", true, " count=0 "},
        {"flag", "2", true, " flag=0 "},
        {"small", "40000", true, " small=0 "},
        {"label", "b=c", true, " label=b=c "},
        {"precise", "1e3", true, " precise=1000 "},
        {"option.cursor_type", "5", true, " option.cursor_type=5 "},
        {"option.cursor_type", "12.7", true, " option.cursor_type=12 "},
        {"option.show_title", "12", true, " option.show_title=1 "},
        {"option.shadow", "0.5x", true, " option.shadow=0.5 "},
        {"color.border", "#88D8D8D8", true, " color.border=#88D8D8D8 "},
        {"guarded", "ok", true, " guarded=ok"},
        {"guarded", "no", false, ""},
        {"option", "1", false, ""},
        {"color", "1", false, ""},
        {"Option.cursor_type", "5", false, ""},
        {"option.Cursor_type", "5", false, ""},
        {"cursor_type", "5", false, ""},
        {"option.cursor_type.x", "5", false, ""},
        {"option.", "5", false, ""},
        {"plain.x", "5", false, ""},
        {"when", "5", false, ""},
        {"pair", "5", false, ""},
        {"missing", "5", false, ""},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one change from hiding or causing another.
        Ptr<Drawing> d = makeDrawing();
        EXPECT_EQ(d->setValue(c.path, c.value), c.result) << c.path << "=" << c.value;
        const std::string text = d->settingsText("");
        if (*c.changed)
            EXPECT_NE(text.find(c.changed), std::string::npos) << c.path << "=" << c.value << ": " << text;
        else
            EXPECT_EQ(text, initialText) << c.path << "=" << c.value;
        // These two fields are absent from the settings text, so a change to them would show only
        // here.
        EXPECT_EQ(d->when, DateTime(100));
        EXPECT_EQ(d->pair, (std::array<int32_t, 2>{1, 2}));
    }
    // The colour conversion belongs to the colours object only: the top object keeps the decimal form.
    Ptr<Drawing> d = makeDrawing();
    // The Drawing uses the decimal conversion, which finds no digit before the "#" and stores 0.
    // The Colors object would read 16 from the same text.
    EXPECT_TRUE(d->setValue("total", "#10"));
    EXPECT_EQ(d->total, 0u);
}

TEST(ISettingsTest, PathThroughEmptyReferenceFails) {
    Ptr<Drawing> d(new Drawing);
    EXPECT_FALSE(d->setValue("option.cursor_type", "5"));
    // The item with the null reference is skipped, creates no object and does not stop the one
    // after it.
    d->applySettings("option.cursor_type=5 count=8");
    EXPECT_EQ(d->count, 8);
}

TEST(ISettingsTest, ApplySettingsSplitsItems) {
    struct Case {
        const char* text;
        const char* changed; // as in SetValueByPath
    };
    // Blanks, tabs and line ends separate items, and the first "=" in an item ends its name. So
    // "label=b=c" sets "b=c", whereas "count= 5" falls into "count=" and "5", neither of which
    // sets anything. If a name comes twice, the later value stays.
    const Case cases[] = {
        {"", ""},
        {" \t\r\n ", ""},
        {"=5", ""},
        {"count=", ""},
        {"count", ""},
        {"count= 5", ""},
        {"count =5", ""},
        {"option", ""},
        {"option=3", ""},
        {"count label=7", " label=7 "},
        {"label=b=c", " label=b=c "},
        {"\tcount=1\r\ncount=2\n", " count=2 "},
        {"option.cursor_type=5 color.border=#88D8D8D8", " option.cursor_type=5 option.show_title"},
        {"=5 count=6", " count=6 "},
    };
    for (const Case& c : cases) {
        Ptr<Drawing> d = makeDrawing();
        d->applySettings(c.text);
        const std::string text = d->settingsText("");
        if (*c.changed)
            EXPECT_NE(text.find(c.changed), std::string::npos) << "'" << c.text << "': " << text;
        else
            EXPECT_EQ(text, initialText) << "'" << c.text << "'";
    }
    // The search above looks at one place in the text only; here both items of one call are
    // checked in their fields.
    Ptr<Drawing> d = makeDrawing();
    d->applySettings("option.cursor_type=5 color.border=#88D8D8D8");
    EXPECT_EQ(d->option->cursor_type, 5u);
    EXPECT_EQ(d->color->border, 0x88D8D8D8u);
}

TEST(ISettingsTest, SettingsTextRoundTrips) {
    Ptr<Drawing> a = makeDrawing();
    // The values contain no blanks, since a blank would end the item, and the reals need no more
    // than six significant digits, so that they survive being written.
    a->applySettings("flag=0 small=-300 usmall=60000 count=-7 total=4000000000 precise=-0.125 label=x=y "
                     "option.cursor_type=3 option.show_title=1 option.shadow=1e-05 color.border=#FF000001 "
                     "guarded=h");
    const std::string text = a->settingsText("");
    Ptr<Drawing> b = makeDrawing();
    b->applySettings(text);
    // Equal texts alone could hide a value lost in both directions, so the fields are compared
    // with the intended values below.
    EXPECT_EQ(b->settingsText(""), text);
    EXPECT_FALSE(b->flag);
    EXPECT_EQ(b->small, -300);
    EXPECT_EQ(b->usmall, 60000);
    EXPECT_EQ(b->count, -7);
    // This number is above the int32_t range and arrives only if the field is read as unsigned
    // throughout.
    EXPECT_EQ(b->total, 4000000000u);
    EXPECT_EQ(b->precise, -0.125L);
    EXPECT_EQ(b->label, "x=y");
    EXPECT_EQ(b->option->cursor_type, 3u);
    // The byte holds the character code of "1", which is 49.
    EXPECT_EQ(b->option->show_title, '1');
    EXPECT_DOUBLE_EQ(b->option->shadow, 1e-05);
    EXPECT_EQ(b->color->border, 0xFF000001u);
    EXPECT_EQ(b->guarded_, "h");
}
