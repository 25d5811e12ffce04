// Applying a language's texts onto a form's components and collecting them back.
#include "support/CyrillicText.h"
#include "ui/lang/ClassRoutines.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/LangText.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TForm.h"
#include "ui/platform/Views.h"

#include <QListWidget>
#include <QSplitter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A form's own subclass of a stand-in, without a class of its own.
class OwnMemo : public TMemo {
public:
    using TMemo::TMemo;
};

using Maker = std::function<QObject*(QWidget* form)>;

// Wraps construction in a callable so the table can hold classes of different types in one column.
// The form becomes the parent, and Qt's parent ownership deletes the control together with the
// form.
template <class T> Maker make() {
    return [](QWidget* form) -> QObject* { return new T(form); };
}

// The text a row's applier puts on the control ("" when it puts none).
std::string shownText(QObject* object) {
    // These four classes keep their text in a property other than Caption, so they are tested
    // before the general fallback. showText() must branch over the same classes, or a test would
    // write one property and read another.
    if (auto* panel = dynamic_cast<TAdvPanel*>(object))
        return panel->CaptionText();
    if (auto* combo = dynamic_cast<TComboBox*>(object))
        return combo->ItemsText();
    if (auto* bar = dynamic_cast<TAdvProgressBar*>(object))
        return bar->Format();
    if (auto* label = dynamic_cast<THTMLabel*>(object))
        return stringListText(label->HTMLText());
    return asComponent(object)->Caption();
}

void showText(QObject* object, const std::string& text) {
    // Mirror of shownText(). An HTML label holds a list of lines, so the text is split here and
    // joined again there.
    if (auto* panel = dynamic_cast<TAdvPanel*>(object))
        panel->setCaptionText(text);
    else if (auto* combo = dynamic_cast<TComboBox*>(object))
        combo->setItemsText(text);
    else if (auto* bar = dynamic_cast<TAdvProgressBar*>(object))
        bar->setFormat(text);
    else if (auto* label = dynamic_cast<THTMLabel*>(object))
        label->setHTMLText(stringListLines(text));
    else
        asComponent(object)->setCaption(text);
}

// What collecting and applying must do for one control class; a class added to the walks gets its
// expectations as one more row.
struct ClassCase {
    // Used only to label failures, never for a lookup, so "OwnMemo (a TMemo)" is allowed although
    // no such class name exists.
    const char* className;
    Maker maker;
    bool caption;  // the row carries a caption
    int32_t image; // the picture a new entry gets; -1: none is given
    bool font;     // applying sets the font's charset
};

// The last row is a subclass without an entry of its own: it must be treated like its base TMemo,
// so matching cannot rest on the exact type.
const std::vector<ClassCase>& classCases() {
    static const std::vector<ClassCase> cases = {
        {"TLabel", make<TLabel>(), true, 134, false},
        {"TSpeedButton", make<TSpeedButton>(), true, 0, false},
        {"TBitBtn", make<TBitBtn>(), true, 0, false},
        {"TMenuItem", make<TMenuItem>(), true, 134, false},
        {"TStaticText", make<TStaticText>(), true, 134, false},
        {"TPanel", make<TPanel>(), true, 134, false},
        {"TButton", make<TButton>(), true, 0, false},
        {"TCheckBox", make<TCheckBox>(), true, 0, false},
        {"TAdvPanel", make<TAdvPanel>(), true, 134, true},
        {"TTabSheet", make<TTabSheet>(), true, 0, false},
        {"TGroupBox", make<TGroupBox>(), true, 0, false},
        {"TComboBox", make<TComboBox>(), true, 134, true},
        {"TAdvProgressBar", make<TAdvProgressBar>(), true, 135, true},
        {"TAdvToolBarMenuButton", make<TAdvToolBarMenuButton>(), true, 0, false},
        {"THTMLabel", make<THTMLabel>(), true, -1, true},
        {"TPaintBox", make<TPaintBox>(), false, 33, false},
        {"TEdit", make<TEdit>(), false, 0, false},
        {"TAdvOfficePager", make<TAdvOfficePager>(), false, 0, false},
        {"TAdvStringGrid", make<TAdvStringGrid>(), false, 75, false},
        {"TImage", make<TImage>(), false, 33, false},
        {"THTMLTreeview", make<THTMLTreeview>(), false, 0, false},
        {"THTMLViewer", make<THTMLViewer>(), false, 0, false},
        {"THTMLComboBox", make<THTMLComboBox>(), false, 0, false},
        {"TMemo", make<TMemo>(), false, 0, false},
        {"THintList", make<THintList>(), false, 0, false},
        {"OwnMemo (a TMemo)", make<OwnMemo>(), false, 0, false},
    };
    return cases;
}

// Each row goes through both directions on a fresh form: collect from the control into a new
// entry, then change the entry and apply it back.
TEST(FormWalksTest, EveryClassOfTheTableCarriesItsTexts) {
    for (const ClassCase& c : classCases()) {
        SCOPED_TRACE(c.className);
        TForm form;
        form.setObjectName("TestForm");
        QObject* object = c.maker(&form);
        object->setObjectName("ctl");
        TComponent* component = asComponent(object);
        // The line break at the end lets one string serve single-text and list-like classes alike:
        // a list holding the line "Caption" reads back as "Caption\r\n".
        showText(object, c.caption ? "Caption\r\n" : "");
        component->setHint("Hint");
        if (!c.caption && asComponent(object)->Caption() != "")
            ADD_FAILURE() << "hint-only classes show no caption";

        LangText language;
        language.charset = 204;
        // The section's charset differs from the language's on purpose. Collecting stamps a new
        // entry with the section's 7, while applying stamps it with the language's 204, so the two
        // sources cannot be confused.
        language.forms["TestForm"].charset = 7;
        language.collectFromForm(&form);
        TextContainer& section = language.forms["TestForm"];
        // Asserted with count() before the lookup, because operator[] would create the missing
        // entry and hide the failure.
        ASSERT_EQ(section.count("ctl"), 1u);
        TextElement& entry = section["ctl"];
        EXPECT_EQ(entry.name, c.caption ? "Caption\r\n" : "");
        EXPECT_EQ(entry.desc, "Hint");
        // A class with image -1 is given no picture, so its new entry keeps the 0 it was made
        // with.
        EXPECT_EQ(entry.img, c.image < 0 ? 0 : c.image);
        EXPECT_EQ(entry.charset, 7);
        EXPECT_FALSE(entry.check);

        // Set for the hint-only classes too: their entry then holds a name, and the check below
        // proves that it never reaches the control.
        entry.name = "New\r\n";
        entry.desc = "New hint";
        // A marker value: it must still be 1 after applying for classes that leave the font alone,
        // and become 204 for those that set it.
        component->fontCharset = 1;
        language.applyToForm(&form);
        EXPECT_EQ(entry.charset, 204);
        EXPECT_EQ(shownText(object), c.caption ? "New\r\n" : "");
        EXPECT_EQ(component->Hint(), "New hint");
        EXPECT_EQ(component->fontCharset, c.font ? 204 : 1);
    }
}

// An action's texts live in one section common to all forms, and a control linked to an action
// takes its texts from there instead of from the form's section.
TEST(FormWalksTest, ActionsShareTheSectionActions) {
    TForm form;
    form.setObjectName("MainForm");
    auto* action = makeComponent<TAction>(&form, "actRun");
    action->setCaption("Run");
    action->setHint("Run it");
    action->ImageIndex = -1;
    auto* button = makeComponent<TButton>(&form, "btnRun");
    button->setAction(action);
    LangText language;
    // Collecting overwrites this 7 with the action's own ImageIndex of -1. Controls behave
    // differently: an entry that already exists keeps its picture.
    language.forms["Actions"]["actRun"].img = 7;
    language.collectFromForm(&form);
    TextElement& entry = language.forms["Actions"]["actRun"];
    EXPECT_EQ(entry.name, "Run");
    EXPECT_EQ(entry.desc, "Run it");
    EXPECT_EQ(entry.img, -1);
    EXPECT_EQ(language.forms["MainForm"].count("btnRun"), 0u); // driven by the action
    EXPECT_EQ(language.forms["MainForm"].count("actRun"), 0u);

    entry.name = "Go";
    // An entry made by hand for a linked button must have no effect: the button shows the action's
    // "Go", not "Own".
    language.forms["MainForm"]["btnRun"].name = "Own";
    language.applyToForm(&form);
    EXPECT_EQ(action->Caption(), "Go");
    EXPECT_EQ(button->Caption(), "Go");
}

// The form mixes controls that must be passed over with two that must be collected, so the list of
// ids at the end shows exactly what got through.
TEST(FormWalksTest, TheCaptionRoutinesRefuseActionsNamelessControlsAndSeparators) {
    TForm form;
    form.setObjectName("F");
    auto* action = makeComponent<TAction>(&form, "act");
    auto* linked = makeComponent<TButton>(&form, "btnLinked");
    linked->setAction(action);
    auto* nameless = makeComponent<TButton>(&form, "");
    nameless->setCaption("nameless");
    auto* separator = makeComponent<TMenuItem>(&form, "mitmSep");
    separator->setCaption("-");
    auto* linkedItem = makeComponent<TMenuItem>(&form, "mitmLinked");
    linkedItem->setAction(action);
    auto* item = makeComponent<TMenuItem>(&form, "mitmFile");
    item->setCaption("&File");
    item->setHint("Files");
    auto* namelessCombo = makeComponent<TComboBox>(&form, "");
    namelessCombo->setItemsText("A\r\nB\r\n");
    // The splitter and the list widget are plain Qt classes outside the table of classes, and a
    // nested frame is no text carrier either; none of the three may gain an entry.
    makeComponent<QSplitter>(&form, "splitter");
    makeComponent<QListWidget>(&form, "plainList");
    makeComponent<TFrame>(&form, "FrameInside");

    LangText language;
    // Made beforehand to show that collecting skips a linked button altogether: it neither
    // refreshes nor removes an entry that is already there.
    language.forms["F"]["btnLinked"].name = "kept";
    language.collectFromForm(&form);
    TextContainer& section = language.forms["F"];
    std::vector<std::string> ids;
    for (const auto& [id, entry] : section)
        ids.push_back(id);
    // The empty id comes from the unnamed combo box; the unnamed button, the separator and the
    // linked menu item are refused. "btnLinked" is here only because it was put in above.
    EXPECT_EQ(ids, (std::vector<std::string>{"", "btnLinked", "mitmFile"}));
    EXPECT_EQ(section["btnLinked"].name, "kept");
    EXPECT_EQ(section[""].name, "A\r\nB\r\n"); // an unnamed combo box is no caption class
    EXPECT_EQ(section["mitmFile"].name, "&File");
    EXPECT_EQ(section["mitmFile"].desc, "Files");
    EXPECT_EQ(section["mitmFile"].img, 134);

    // The caption "-" marks the menu item as a separator, and applying must leave it alone, or the
    // line in the menu would turn into an ordinary item.
    section["mitmSep"].name = "not a separator";
    section["splitter"].desc = "ignored";
    section["splitter"].charset = 1;
    language.charset = 204;
    language.applyToForm(&form);
    EXPECT_EQ(separator->Caption(), "-");
    // The entry says "kept", yet the button goes on showing the caption of its action, which is
    // empty.
    EXPECT_EQ(linked->Caption(), "");
    EXPECT_EQ(section["splitter"].charset, 204); // the charset is set before any routine
    EXPECT_TRUE(form.findChild<QSplitter*>("splitter")->toolTip().isEmpty());
}

// Calls the routines directly by class name, without the walk over a form, and then checks that
// the walk picks the same row.
TEST(FormWalksTest, TheBitButtonHasItsOwnRow) {
    TForm form;
    auto* bit = makeComponent<TBitBtn>(&form, "bit");
    bit->setCaption("Bit");
    TextElement element;
    EXPECT_TRUE(CollectCaptionAndHint("TBitBtn", element, bit));
    // The routine reports false when the named class does not fit the object, which lets a caller
    // go on to another row. A TBitBtn therefore must not pass as a TLabel.
    EXPECT_FALSE(CollectCaptionAndHint("TLabel", element, bit));
    EXPECT_EQ(DefaultImageIndex("TBitBtn"), 0);
    EXPECT_EQ(DefaultImageIndex("TButton"), 0);
    EXPECT_EQ(DefaultImageIndex("TOpenGLPanel"), 76);
    TextElement walked;
    EXPECT_TRUE(collectComponentTexts(walked, bit));
    EXPECT_EQ(walked.name, "Bit");
    EXPECT_EQ(walked.img, 0);
}

// Collecting again refreshes the texts of an entry but keeps what a translator added to it: the
// mark, the help, the extra message and a chosen picture.
TEST(FormWalksTest, CollectingKeepsMarksHelpAndPictures) {
    TForm form;
    form.setObjectName("F");
    auto* label = makeComponent<TLabel>(&form, "lbl");
    auto* html = makeComponent<THTMLabel>(&form, "html");
    auto* bar = makeComponent<TAdvProgressBar>(&form, "bar");
    auto* image = makeComponent<TImage>(&form, "img");
    LangText language;
    TextContainer& section = language.forms["F"];
    TextElement& existing = section["lbl"];
    existing.check = true;
    existing.help = "help";
    existing.img = 12;
    existing.amin = "amin";
    existing.name = "old";
    existing.desc = "old hint";
    section["img"].img = 5;
    section["img"].desc = "stale";
    language.collectFromForm(&form);
    EXPECT_TRUE(section["lbl"].check);
    EXPECT_EQ(section["lbl"].help, "help");
    EXPECT_EQ(section["lbl"].amin, "amin");
    // The default picture is for new entries only: this one keeps 12 instead of the label's 134,
    // while "bar", which had no entry, gets its default of 135.
    EXPECT_EQ(section["lbl"].img, 12);
    EXPECT_EQ(section["lbl"].name, ""); // the label's empty caption and hint replace the texts
    EXPECT_EQ(section["lbl"].desc, "");
    EXPECT_EQ(section["html"].img, 0);
    EXPECT_EQ(section["bar"].img, 135);
    EXPECT_EQ(section["img"].img, 5);
    EXPECT_EQ(section["img"].desc, ""); // the control's empty hint replaces it

    // An entry whose control is gone stays.
    delete label;
    // The label has been deleted, so this walk no longer meets it; its entry must outlive it,
    // since collecting adds and updates but does not prune.
    language.collectFromForm(&form);
    EXPECT_EQ(section.count("lbl"), 1u);
    (void)html;
    (void)bar;
    (void)image;
}

// An empty text in an entry counts as "not translated yet": applying leaves the control as it is
// and copies the control's text into the entry, so data flows both ways here.
TEST(FormWalksTest, ApplyingTakesTheControlsTextIntoEmptyEntries) {
    TForm form;
    form.setObjectName("F");
    auto* label = makeComponent<TLabel>(&form, "lbl");
    label->setCaption("C");
    label->setHint("H");
    auto* memo = makeComponent<TMemo>(&form, "memo");
    memo->setHint("memo hint");
    auto* bare = makeComponent<TLabel>(&form, "bare");
    auto* none = makeComponent<TLabel>(&form, "none");
    none->setCaption("no entry");
    LangText language;
    TextContainer& section = language.forms["F"];
    // The bare operator[] is enough to create an empty entry. "none" deliberately gets no such
    // line.
    section["lbl"];
    section["memo"];
    section["bare"];
    language.applyToForm(&form);
    EXPECT_EQ(label->Caption(), "C");
    EXPECT_EQ(section["lbl"].name, "C");
    EXPECT_EQ(section["lbl"].desc, "H");
    EXPECT_EQ(section["memo"].desc, "memo hint");
    // A memo is a hint-only class, so its hint is taken over and the name stays empty.
    EXPECT_EQ(section["memo"].name, "");
    EXPECT_EQ(section["bare"].name, "");
    EXPECT_EQ(bare->Caption(), "");
    // Applying fills entries that exist but adds none for a control that has no entry.
    EXPECT_EQ(section.count("none"), 0u);

    // Switching to a language whose entry is empty keeps the previous language's caption.
    section["lbl"].name = "Deutsch";
    language.applyToForm(&form);
    LangText other;
    other.forms["F"]["lbl"];
    other.applyToForm(&form);
    EXPECT_EQ(label->Caption(), "Deutsch");
    // The borrowed caption is also stored in the second language, so its entry is no longer empty
    // and later counts as that language's own text. The result therefore depends on which language
    // was applied before.
    EXPECT_EQ(other.forms["F"]["lbl"].name, "Deutsch");
}

// A section's key is the first eight characters of the form's name: "AlertFormular" gives
// "AlertFor" and "EmptyForm" gives "EmptyFor", while "MainForm" has exactly eight and stays whole.
TEST(FormWalksTest, SectionsOfFormsAndFrames) {
    LangText language;
    TForm longName;
    longName.setObjectName("AlertFormular");
    makeComponent<TLabel>(&longName, "lbl")->setCaption("x");

    // Applying does nothing on an empty group; collecting always runs.
    language.applyToForm(&longName);
    EXPECT_TRUE(language.forms.empty());
    language.collectFromForm(&longName);
    EXPECT_EQ(language.forms.count("AlertFor"), 1u);
    // Collecting makes the shared section for actions even though this form has no action.
    EXPECT_EQ(language.forms.count("Actions"), 1u);
    EXPECT_EQ(language.forms["AlertFor"]["lbl"].name, "x");

    TForm empty;
    empty.setObjectName("EmptyForm");
    language.collectFromForm(&empty);
    // A form without any text still gets its section, which stays empty.
    EXPECT_EQ(language.forms.count("EmptyFor"), 1u);
    EXPECT_TRUE(language.forms["EmptyFor"].empty());

    // Every report frame shares one section; a frame's controls are the frame's own.
    TForm form;
    form.setObjectName("MainForm");
    auto* first = makeComponent<TFrame>(&form, "FrameRep1_1");
    makeComponent<TLabel>(first, "lblOne")->setCaption("one");
    auto* second = makeComponent<TFrame>(&form, "FrameRep2_7");
    makeComponent<TLabel>(second, "lblTwo")->setCaption("two");
    language.collectFromForm(&form);
    // The walk over the form does not descend into its frames, so their labels are missing until
    // each frame is collected by itself.
    EXPECT_TRUE(language.forms["MainForm"].empty());
    language.collectFromForm(first);
    language.collectFromForm(second);
    // "FrameRep1_1" and "FrameRep2_7" agree in their first eight characters, so both frames land
    // in one section; control names used in both would share an entry.
    EXPECT_EQ(language.forms["FrameRep"]["lblOne"].name, "one");
    EXPECT_EQ(language.forms["FrameRep"]["lblTwo"].name, "two");

    // A missing section of a non-empty group is made with the language's charset.
    language.charset = 204;
    TForm fresh;
    fresh.setObjectName("Fresh");
    // Unlike the first apply in this test, the group now has sections, so the early exit is not
    // taken and the missing section is created.
    language.applyToForm(&fresh);
    EXPECT_EQ(language.forms["Fresh"].charset, 204);
}

// A round trip through the controls must return the same texts, including ampersands, quotes,
// tabs, markup, line breaks and bytes outside ASCII.
TEST(FormWalksTest, ApplyThenCollectLeavesALanguageByteIdentical) {
    const std::string& cyr = testsupport::cyrCp1251;
    TForm form;
    form.setObjectName("MainForm");
    makeComponent<TLabel>(&form, "lbl");
    makeComponent<THTMLabel>(&form, "html");
    makeComponent<TComboBox>(&form, "combo");
    makeComponent<TAdvPanel>(&form, "pnl");
    makeComponent<TEdit>(&form, "edit");
    makeComponent<TAction>(&form, "act");
    LangText language;
    language.charset = 204;
    TextContainer& section = language.forms["MainForm"];
    section.charset = 204;
    section["lbl"] = TextElement(("&" + cyr + " <b>").c_str(), ("\"" + cyr + "\"\r\n\t").c_str(), 134);
    section["lbl"].charset = 204;
    section["html"] = TextElement(("<font color=red>" + cyr + "</font>\r\n<br>\r\n").c_str(), "h", 0);
    // Both this text and the combo box's end in a line break, because their controls hold lists of
    // lines and joining the lines ends each one that way.
    section["html"].charset = 204;
    section["combo"] = TextElement(("A\r\n" + cyr + "\r\n").c_str(), "", 134);
    section["combo"].charset = 204;
    section["pnl"] = TextElement(cyr.c_str(), "p", 134);
    section["pnl"].charset = 204;
    section["edit"] = TextElement("", (cyr + " hint").c_str(), 0);
    section["edit"].charset = 204;
    language.forms["Actions"]["act"] = TextElement(cyr.c_str(), "a", -1);
    // A deep copy taken first: applying and collecting both write into the language, so its own
    // entries could not serve as the expectation.
    std::map<std::string, TextContainer> before(language.forms.begin(), language.forms.end());
    language.applyToForm(&form).collectFromForm(&form);
    for (const auto& [id, container] : before) {
        const TextContainer& after = language.forms[id];
        // Comparing sizes catches entries that were added; a lost one would make at() below throw
        // and fail the test.
        ASSERT_EQ(after.size(), container.size()) << id;
        for (const auto& [key, entry] : container) {
            const TextElement& now = after.at(key);
            EXPECT_EQ(now.name, entry.name) << key;
            EXPECT_EQ(now.desc, entry.desc) << key;
            EXPECT_EQ(now.img, entry.img) << key;
        }
    }
}

} // namespace
