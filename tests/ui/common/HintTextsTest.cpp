// The numbered hint texts and the display texts of kinds, the bottom-only rule and measured values.
#include "support/ui/GridFixtures.h"
#include "ui/lang/TextContainer.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeMainForm;

// The texts live in the fake main window's language data. Looking a text up can add or fill its
// entry there, so the order of the checks within a test matters.
class HintTextsTest : public testing::Test {
protected:
    FakeMainForm form;
    TextContainer& group(const char* name) { return otherTexts(name); }
};

TEST_F(HintTextsTest, HintsAreFilledAndLookedUpOnlyInRange) {
    EXPECT_EQ(FormatHint(25, "Run 1"), "Restore tab with solution \"Run 1\"");
    EXPECT_EQ(group("hints").count("025"), 1u); // the lookup added the entry
    // This count proves that numbers outside 0 to HINT_COUNT - 1 are refused without adding an
    // entry, as the lookup of 25 did.
    size_t entries = group("hints").size();
    EXPECT_EQ(FormatHint(-1), "");
    EXPECT_EQ(FormatHint(HINT_COUNT), "");
    EXPECT_EQ(group("hints").size(), entries);
    EXPECT_EQ(FormatHint(21), "yes");
    group("hints")["021"].name = "";
    EXPECT_EQ(FormatHint(21), "yes"); // an empty translation is no text: the built-in one stands
    EXPECT_EQ(FormatHint(9, "3", 2, std::string("1 m^3"), "5 kg"),
              "<i>items: 3, types: 2, volume: 1 m^3, mass: 5 kg</i>");
    // Arguments the hint does not take give nothing rather than a wrong read.
    EXPECT_EQ(FormatHint(25, 7), "");
    EXPECT_EQ(FormatHint(25), "");
    // Arguments after those the hint reads are left unread: the plane of a step passes its heights.
    EXPECT_EQ(FormatHint(33, 0, 2000), "plane");
    EXPECT_EQ(FormatHint(25, "Run 1", 7), "Restore tab with solution \"Run 1\"");
    EXPECT_EQ(FormatHint(25, 7, "Run 1"), "");
}

TEST_F(HintTextsTest, ALanguageFormatThatDoesNotFitFallsBackToTheBuiltInText) {
    group("hints")["025"].name = "%s%s%s";
    EXPECT_EQ(FormatHint(25, "Run 1"), "Restore tab with solution \"Run 1\"");
    group("hints")["025"].name = "Show \"%s\" again";
    EXPECT_EQ(FormatHint(25, "Run 1"), "Show \"Run 1\" again");
    // "%n" stores through a pointer rather than printing a value, so it does not fit a text
    // argument and the built-in text is used.
    group("hints")["025"].name = "%n";
    EXPECT_EQ(FormatHint(25, "Run 1"), "Restore tab with solution \"Run 1\"");
    // Length is no reason for a fallback: a format that fits its arguments is cut to 1023
    // characters.
    group("hints")["025"].name = std::string(3000, 'x') + "%s";
    EXPECT_EQ(FormatHint(25, "Run 1").size(), 1023u);
}

TEST_F(HintTextsTest, KindsReadTheirTextsBothWays) {
    initGridTexts();
    EXPECT_EQ(VehicleKindText(7, false), "Container");
    EXPECT_EQ(VehicleKindText(3, false), "Trailer");
    group("vehicles")["001"].desc = "Lorry with a tilt";
    EXPECT_EQ(VehicleKindText(1, true), "Lorry with a tilt");
    EXPECT_EQ(VehicleKindText(1, false), "Lorry");
    EXPECT_EQ(VehicleKindText(2, true), "FreightCar");
    EXPECT_EQ(VehicleKindFromText("Truck"), -100);
    // An empty text gives 0, while -100 marks a text that was not matched. Case counts: "lorry"
    // does not find "Lorry".
    EXPECT_EQ(VehicleKindFromText(""), 0);
    EXPECT_EQ(VehicleKindFromText("lorry"), -100);
    EXPECT_EQ(VehicleKindFromText("SemiTrailer"), 4);

    // Still empty after `initGridTexts`; the first lookup stores "tare" here.
    EXPECT_EQ(group("items")["002"].name, "");
    EXPECT_EQ(ItemKindText(2, false), "tare");
    EXPECT_EQ(group("items")["002"].name, "tare");
    EXPECT_EQ(ItemKindFromText("tare"), 2);
    EXPECT_EQ(ItemKindText(-5, false), "box");
    EXPECT_EQ(ItemKindFromText("crate"), -100);

    // A number without a text still adds an empty entry here, unlike a hint outside its range. The
    // key is padded to three characters with the sign included, so -1 becomes "-01".
    EXPECT_EQ(Only4BottomText(5), "");
    ASSERT_EQ(group("only4bottom").count("005"), 1u);
    EXPECT_EQ(group("only4bottom")["005"].name, "");
    EXPECT_EQ(Only4BottomText(-1), "");
    EXPECT_EQ(group("only4bottom").count("-01"), 1u);
    // The built-in word and its translation both lead back to 2. An unknown text gives 0 here, not
    // -100.
    group("only4bottom")["002"].name = "stack";
    EXPECT_EQ(Only4BottomFromText("pile"), 2);
    EXPECT_EQ(Only4BottomFromText("stack"), 2);
    EXPECT_EQ(Only4BottomFromText("xyz"), 0);
    EXPECT_EQ(Only4BottomText(1), "item");
}

TEST_F(HintTextsTest, MeasuresTakeTheirUnitBySize) {
    struct Case {
        int8_t code;
        double value;
        const char* text;
    };
    // The code picks the measure and the size picks the unit. For code 1, 999999 mm is still below
    // the step to km, so 999.999 m is rounded to "1000 m". The step is not the same for negative
    // values: -1000 stays in mm, -2000 does not. Codes -1 and 21 give no text.
    const Case cases[] = {
        {1, 999, "999 mm"},     {1, 1000, "1 m"},      {1, -2000, "-2 m"},
        {1, 3000000, "3 km"},   {1, 999999, "1000 m"}, {1, -1000, "-1000 mm"},
        {6, 50000, "500 cm^2"}, {6, 1e12, "1 km^2"},   {11, 3.2e9, "3 m^3"},
        {11, 1e6, "1000 cm^3"}, {16, 0.25, "250 g"},   {16, 0.5, "500 g"},
        {16, 12300, "12 t"},    {16, -5, "-5 kg"},     {0, 0.256, "25.60 %"},
        {0, 1, "100.00 %"},     {21, 1, ""},           {-1, 1, ""},
        {3, 25, "2 cm"},        {20, 2e6, "2 kt"},
    };
    // An `int8_t` would print as a character, so the failure message casts the code.
    for (const Case& c : cases)
        EXPECT_EQ(FormatMetric(c.code, c.value), c.text) << int(c.code) << " " << c.value;
    group("metrics")["004"].name = "%.1f metres";
    EXPECT_EQ(FormatMetric(1, 2500), "2.5 metres");
    group("metrics")["004"].name = "%s m";
    EXPECT_EQ(FormatMetric(1, 2500), "2 m"); // "%.0f" rounds half to even
}

TEST_F(HintTextsTest, StartUpTextsFillOnlyTheLanguageCurrentThen) {
    LangText second;
    second.folder = "ru";
    form.languages.langs.push_back(second);
    group("hints")["021"].name = "da";
    group("vehicles")["new"].name = "Fahrzeug%02d";
    initGridTexts();                             // the fake main window ran it once already
    EXPECT_EQ(group("hints")["021"].name, "da"); // kept
    EXPECT_EQ(group("hints")["050"].name, "Export result's brief to file|xml|*");
    EXPECT_EQ(group("metrics")["020"].name, "%.0f kt");
    EXPECT_EQ(group("vehicles")["005"].name, "Truck");
    // Unlike the hint "021", the "new" entry is written again by a later run, so "Fahrzeug%02d"
    // does not survive.
    EXPECT_EQ(group("vehicles")["new"].name, "vehicle%02d");
    EXPECT_EQ(group("vehicles")["all"].name, "All vehicles");
    EXPECT_EQ(group("items")["new"].name, "item%02d");
    // `group` now reads the second language, which was listed during `initGridTexts` but not
    // current, so it received no entries.
    form.languages.current = 1;
    EXPECT_EQ(group("hints").count("021"), 0u);
    EXPECT_EQ(group("vehicles").count("new"), 0u);
}

} // namespace
