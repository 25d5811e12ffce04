/*
 * Supplies the interface's texts for hints, kinds and measured values by number, from the current
 * language or, for hints, item kinds and only4bottom values it lacks, from built-in tables.
 * Lookups go through otherTexts with a key made by textKey, and the reverse lookups search the
 * same entries for an equal text. The language set is one shared pointer given by setUiLanguages;
 * without it a stand-alone language serves. ItemKindText and Only4BottomText write a missing text
 * into the language's entry, so reading can change the shared texts.
 */
#include "ui/common/HintTexts.h"

#include "framework/logging/LogFunctions.h"
#include "framework/util/CLocale.h"
#include "ui/lang/LangMulti.h"

namespace {

LangMulti* languageSet = nullptr;

// The language of a program without a language set (tools and tests that register none).
LangText& standAloneLanguage() {
    // One object for the whole run, so that a built-in text written into one of its entries is
    // still there at the next lookup.
    static LangText language;
    return language;
}

LangText& currentLanguage() {
    return languageSet ? languageSet->currentLanguage() : standAloneLanguage();
}

// How a unit scales a value in base units (millimetres, kilograms).
constexpr double metricScale[METRIC_COUNT] = {100, 1, 1,    0.1,  0.001, 1e-6, 1,    1, 0.01,  1e-6, 1e-12,
                                              1,   1, 1e-3, 1e-9, 1e-18, 1,    1000, 1, 0.001, 1e-6};

// The unit a choosing code picks for a value.
int8_t chosenUnit(int8_t code, double v) {
    // Codes 1, 6, 11 and 16 choose by size; other codes name a unit and come back unchanged. The
    // bounds are in base units, and a positive value on a bound takes the larger unit, a negative
    // one the smaller: 1000 mm gives 4 (metres), -1000 mm gives 2 (millimetres). Centimetres, code
    // 3, are not chosen for a length.
    switch (code) {
    case 1:
        return v < -1e6 ? 5 : v < -1e3 ? 4 : v < 1e3 ? 2 : v < 1e6 ? 4 : 5;
    case 6:
        return v < -1e12 ? 10 : v < -1e6 ? 9 : v < -1e4 ? 8 : v < 1e4 ? 7 : v < 1e6 ? 8 : v < 1e12 ? 9 : 10;
    case 11:
        return v < -1e18  ? 15
               : v < -1e9 ? 14
               : v < -1e6 ? 13
               : v < 1e6  ? 12
               : v < 1e9  ? 13
               : v < 1e18 ? 14
                          : 15;
    case 16:
        // Masses come in kilograms, so values between -1 and 1 go to grams: 0.5 gives 17, and its
        // scale of 1000 makes 500 g.
        return v < -1e6 ? 20 : v < -1e3 ? 19 : v < -1 ? 18 : v < 1 ? 17 : v < 1e3 ? 18 : v < 1e6 ? 19 : 20;
    default:
        return code;
    }
}

// The code of the first of `count` numbered entries whose text is `text`, else -1.
int32_t codeOfText(const char* group, int32_t count, const std::string& text) {
    // Entries are tried in rising order, so of two with the same text the lower number wins.
    TextContainer& texts = otherTexts(group);
    for (int32_t i = 0; i < count; ++i)
        if (texts[textKey(i)].name == text)
            return i;
    return -1;
}

// A kind named by its text: 0 for an empty text, -100 for a text that names none.
int8_t kindOfText(const char* group, int32_t count, const std::string& text) {
    // Tested before the search, because an empty text would otherwise match the first entry whose
    // name is missing.
    if (text.empty())
        return 0;
    int32_t code = codeOfText(group, count, text);
    return code < 0 ? -100 : static_cast<int8_t>(code);
}

} // namespace

// A text's position is the hint's id and, through textKey, its key in the group "hints", so one
// inserted in the middle would shift the ids of those after it.
const char* const hintDefaults[HINT_COUNT] = {
    "Cant set value '%s' for this cell by reason:\n%s",
    "Alg-Settings",
    "Vehicles",
    "Pallets",
    "Items",
    "<b>Vehicles</b> (vehicles %s, types: %d, volume: %s, mass: %s)",
    "<b>Items</b> (items: %s, types: %d, volume: %s, mass: %s)",
    "<b>Alg-Settings</b> (speed: %s, features: %s)",
    "<b>Pallets</b> (pallets: %s, types: %d)",
    "<i>items: %s, types: %d, volume: %s, mass: %s</i>",
    "Some parameters of this object are incorrect",
    "Some items of this group are incorrect",
    "Some items or groups are incorrect",
    "Move row up",
    "Move row down",
    "Add item in this group",
    "Delete all items from this group",
    "Some vehicles are incorrect",
    "no limit",
    "up",
    "down",
    "yes",
    "no",
    "Some pallets are incorrect",
    "Result",
    "Restore tab with solution \"%s\"",
    "Report",
    "Task",
    "Report open/save",
    "Progress",
    "Error",
    "There is no help for this object of program.",
    "new",
    "plane",
    "Open file|kb?|xml|txt|*",
    "Save file|kbx|xml|txt|htm|*",
    "Import alg. settings from file|kba|kbx|xml|xls|csv|*",
    "Export alg. settings to file|kba|xml|xls|csv|htm|*",
    "Import vehicles from file|kbv|kbx|xml|xlsx|xls|csv|*",
    "Export vehicles to file|kbv|xml|xlsx|xls|csv|htm|*",
    "Import pallets from file|kbp|kbx|xml|xlsx|xls|csv|*",
    "Export pallets to file|kbp|xml|xlsx|xls|csv|htm|*",
    "Import items from file|kbi|kbx|xml|xlsx|xls|csv|txt|*",
    "Export items to file|kbi|xml|xlsx|xls|csv|txt|htm|*",
    "Import results from file|kbr|kbx|*",
    "Export results to file|kbr|xml|*",
    "Save report to HTML format.",
    "Save report to PDF format.",
    "Incorrect positions of axles.",
    "Incorrect size of vehicle roof.",
    "Export result's brief to file|xml|*",
    "Templates saved on a report page (Save Template) are listed here.",
    "Not listed, its name holds a letter that windows-1251, the code page of the program's texts, "
    "cannot hold:",
};

// Indexed by the same codes as metricScale. Entries 1, 6, 11 and 16 hold no number format, since
// FormatMetric exchanges these codes for a unit before it formats.
const char* const metricDefaults[METRIC_COUNT] = {
    "%3.2f %%",  "distanse",  "%.0f mm",  "%.0f cm",   "%.0f m",  "%.0f km",   "square",
    "%.0f mm^2", "%.0f cm^2", "%.0f m^2", "%.0f km^2", "volume",  "%.0f mm^3", "%.0f cm^3",
    "%.0f m^3",  "%.0f km^3", "mass",     "%.0f g",    "%.0f kg", "%.0f t",    "%.0f kt",
};

const char* const vehicleKindDefaults[6] = {"Container", "Lorry",       "FreightCar",
                                            "Trailer",   "SemiTrailer", "Truck"};
const char* const itemKindDefaults[4] = {"box", "butt", "tare", "bulk"};
const char* const only4BottomDefaults[3] = {"not", "item", "pile"};

// Only the pointer is kept, so the set must outlive its use here. Null brings the stand-alone
// language back.
void setUiLanguages(LangMulti* languages) {
    languageSet = languages;
}

LangMulti* uiLanguages() {
    return languageSet;
}

LangText& uiLanguage() {
    return currentLanguage();
}

TextContainer& otherTexts(const std::string& group) {
    return currentLanguage().others[group];
}

// Pads to three digits: 7 becomes "007".
std::string textKey(int32_t number) {
    return ZEFA::formatC("%03d", number);
}

namespace hinttext {

const char* builtInHint(int id) {
    return id >= 0 && id < HINT_COUNT ? hintDefaults[id] : nullptr;
}

// The id must lie between 0 and HINT_COUNT - 1, since it indexes the built-in table directly;
// builtInHint answers null for others.
std::string hintFormat(int id) {
    const std::string& format = otherTexts("hints")[textKey(id)].name;
    return format.empty() ? std::string(hintDefaults[id]) : format;
}

// Tries ever longer leading runs of the conversions, cutting before each next '%'. For "%s%d"
// these are the empty run, "%s" and "%s%d", so a text with a single %s fits at the second try.
bool takes(const char* builtIn, const std::string& conversions) {
    // Arguments after those the format reads are never read: any leading run of them may fit.
    for (size_t end = 0;; end = conversions.find('%', end + 1)) {
        if (ZEFA::formatsCompatible(builtIn, conversions.substr(0, end).c_str()))
            return true;
        if (end == std::string::npos)
            return false;
    }
}

} // namespace hinttext

// A kind outside 1 to 4 takes the text of entry 0. No built-in text steps in here, so the result
// is empty when the language has none.
std::string VehicleKindText(int8_t kind, bool longForm) {
    int32_t key = kind >= 1 && kind <= 4 ? kind : 0;
    TextElement& entry = otherTexts("vehicles")[textKey(key)];
    return longForm && !entry.desc.empty() ? entry.desc : entry.name;
}

int8_t VehicleKindFromText(const std::string& text) {
    return kindOfText("vehicles", 5, text);
}

std::string ItemKindText(int8_t kind, bool longForm) {
    int32_t key = kind >= 1 && kind <= 3 ? kind : 0;
    TextElement& entry = otherTexts("items")[textKey(key)];
    if (longForm && !entry.desc.empty())
        return entry.desc;
    // The built-in name is stored in the entry, not just returned, so that ItemKindFromText, which
    // searches the entries, finds it afterwards.
    if (entry.name.empty())
        entry.name = itemKindDefaults[key];
    return entry.name;
}

int8_t ItemKindFromText(const std::string& text) {
    return kindOfText("items", 4, text);
}

// Values outside 0 to 2 have no built-in text and give whatever the language holds for them,
// possibly nothing.
std::string Only4BottomText(int32_t value) {
    TextElement& entry = otherTexts("only4bottom")[textKey(value)];
    if (entry.name.empty() && value >= 0 && value <= 2)
        entry.name = only4BottomDefaults[value];
    return entry.name;
}

int32_t Only4BottomFromText(const std::string& text) {
    if (text.empty())
        return 0;
    // The language's texts come first, then the built-in ones, which are recognised even when the
    // language has its own. An unknown text ends as 0, not as the -100 of the kinds.
    int32_t code = codeOfText("only4bottom", 3, text);
    if (code >= 0)
        return code;
    for (int32_t i = 0; i < 3; ++i)
        if (text == only4BottomDefaults[i])
            return i;
    return 0;
}

std::string FormatMetric(int8_t code, double value) {
    if (code < 0 || code >= METRIC_COUNT)
        return {};
    const std::string& format = otherTexts("metrics")[textKey(code)].name;
    // A choosing code calls the function again with the unit and the still unscaled value, so
    // scaling happens once; the second call finds the unit unchanged and goes on. For code 1 and
    // 3000 the unit is 4, and 3000 * 0.001 gives "3 m" in the built-in format.
    int8_t unit = chosenUnit(code, value);
    if (unit != code)
        return FormatMetric(unit, value);
    std::string text = formatLangText(format, metricDefaults[code], value * metricScale[code]);
    if (text.size() > 257)
        text.resize(257);
    return text;
}
