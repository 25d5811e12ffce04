/*
 * Carries texts between language entries and single components, choosing the routine by class.
 * applyComponentTexts and collectComponentTexts go down classTable through tryRows and stop at the
 * first routine that answers true; false means that the component is of another class or was
 * refused, so the next row gets its turn. Applying works both ways, since an empty entry text is
 * filled from the component, while collecting overwrites the entry's texts. The same table
 * supplies the default picture that collecting gives to entries without one. The action routines
 * stand outside the table and are called directly.
 */
#include "ui/lang/ClassRoutines.h"

#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/OwnedComponents.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"

#include <cstring>

namespace {

// Marks a row whose class has no default picture; takeDefaultImage tests for it, so the -1 itself
// is not stored in an entry.
constexpr int32_t keepsImage = -1;

// A routine of the table, given the class of its row.
using RowRoutine = bool (*)(const char* className, TextElement& element, QObject* component);

// Fits a routine that names its own class into the table by dropping the row's class name. The
// name in such a row therefore does not decide which components are taken, but it must equal the
// one inside the routine, because DefaultImageIndex finds the row by it.
template <bool (*Routine)(TextElement&, QObject*)>
bool forItsClass(const char*, TextElement& element, QObject* component) {
    return Routine(element, component);
}

// One class with its routine for each direction and its default picture. Both routines must return
// false without touching the entry when they do not take the component, because tryRows then hands
// the same entry to the next row.
struct ClassRow {
    const char* className;
    RowRoutine apply;
    RowRoutine collect;
    int32_t defaultImage;
};

// These routines take the class name as a parameter, so one function serves many rows and needs no
// adapter.
constexpr RowRoutine captionIn = &ApplyCaptionAndHint;
constexpr RowRoutine captionOut = &CollectCaptionAndHint;
constexpr RowRoutine hintIn = &ApplyHintText;
constexpr RowRoutine hintOut = &CollectHintText;

// The order in which the walks try the classes.
constexpr ClassRow classTable[] = {
    {"TLabel", captionIn, captionOut, 134},
    {"TSpeedButton", captionIn, captionOut, 0},
    {"TBitBtn", captionIn, captionOut, 0},
    {"TMenuItem", captionIn, captionOut, 134},
    {"TStaticText", captionIn, captionOut, 134},
    {"TPanel", captionIn, captionOut, 134},
    {"TButton", captionIn, captionOut, 0},
    {"TCheckBox", captionIn, captionOut, 0},
    {"TAdvPanel", &forItsClass<&ApplyAdvPanelTexts>, &forItsClass<&CollectAdvPanelTexts>, 134},
    {"TTabSheet", captionIn, captionOut, 0},
    {"TGroupBox", captionIn, captionOut, 0},
    {"TComboBox", &forItsClass<&ApplyComboBoxTexts>, &forItsClass<&CollectComboBoxTexts>, 134},
    {"TAdvProgressBar", &forItsClass<&ApplyProgressBarTexts>, &forItsClass<&CollectProgressBarTexts>, 135},
    {"TAdvToolBarMenuButton", captionIn, captionOut, 0},
    {"THTMLabel", &forItsClass<&ApplyHtmlLabelTexts>, &forItsClass<&CollectHtmlLabelTexts>, keepsImage},
    {"TPaintBox", hintIn, hintOut, 33},
    {"TEdit", hintIn, hintOut, 0},
    {"TAdvOfficePager", hintIn, hintOut, 0},
    {"TAdvStringGrid", hintIn, hintOut, 75},
    {"TImage", hintIn, hintOut, 33},
    {"TOpenGLPanel", hintIn, hintOut, 76},
    {"THTMLTreeview", hintIn, hintOut, 0},
    {"THTMLViewer", hintIn, hintOut, 0},
    {"THTMLComboBox", hintIn, hintOut, 0},
    {"TMemo", hintIn, hintOut, 0},
    {"THintList", hintIn, hintOut, 0},
};

// The first row whose routine takes the component.
bool tryRows(RowRoutine ClassRow::*routine, TextElement& element, QObject* component) {
    if (!asComponent(component))
        return false; // Qt's own objects are of no class of the table
    // The first true ends the search, so the row order decides when a component fits more than one
    // row.
    for (const ClassRow& row : classTable)
        if ((row.*routine)(row.className, element, component))
            return true;
    // A component of a listed class can end here too, for instance when the caption routine
    // refused it because an action drives it.
    return false;
}

// An entry's text onto a component, or the component's text into an empty entry.
template <class Get, class Set> void applyText(std::string& text, Get get, Set set) {
    // A filled entry wins over the component. With an entry text "Open" the caption becomes
    // "Open"; with an empty entry and a caption "Close" the entry becomes "Close" and the
    // component stays as it is. An empty entry therefore cannot blank a component's text.
    if (!text.empty())
        set(text);
    else if (std::string shown = get(); !shown.empty())
        text = shown;
}

// Pairs the entry's desc with the component's hint under the rule of applyText; each applier in
// this source ends with it.
void applyHint(TextElement& element, TComponent* component) {
    applyText(
        element.desc, [&] { return component->Hint(); },
        [&](const std::string& t) { component->setHint(t); });
}

void takeDefaultImage(TextElement& element, const char* className) {
    int32_t image = DefaultImageIndex(className);
    // A picture of 0 counts as not chosen. A TLabel entry with 0 gets 134, one with 12 keeps 12,
    // and a THTMLabel entry keeps its 0 because its row holds keepsImage.
    if (element.img == 0 && image != keepsImage)
        element.img = image;
}

// The caption-and-hint routines refuse what an action drives, an unnamed component and a separator.
TComponent* captionComponent(const char* className, QObject* object) {
    TComponent* component = asComponent(object);
    // The null test must come first, as the other two conditions call through the pointer.
    if (!component || component->Action() || component->Name().empty())
        return nullptr;
    // Only a menu item is a separator by its caption; a label or button showing "-" is still
    // taken.
    if (isOfClass(object, "TMenuItem") && component->Caption() == "-")
        return nullptr;
    return isOfClass(object, className) ? component : nullptr;
}

// Asks for both the class name and the C++ type. The cast gives null when the object is not a T,
// so one null test in the callers covers both mismatches.
template <class T> T* componentOf(QObject* object, const char* className) {
    return isOfClass(object, className) ? dynamic_cast<T*>(object) : nullptr;
}

// The classes with a text of their own (caption bar, items, format, HTML lines): applying sets the
// font's charset first, then the text and the hint.
template <class T, class Get, class Set>
bool applyOwnText(const char* className, TextElement& element, QObject* object, Get get, Set set) {
    T* control = componentOf<T>(object, className);
    if (!control)
        return false;
    // Set even when the entry has no text. On the form walk, applyEntry has already copied the
    // section's charset into the entry.
    control->fontCharset = element.charset;
    applyText(
        element.name, [&] { return get(*control); }, [&](const std::string& t) { set(*control, t); });
    applyHint(element, control);
    return true;
}

// The counterpart of applyOwnText; the getter passed in is the one thing that differs between the
// classes.
template <class T, class Get>
bool collectOwnText(const char* className, TextElement& element, QObject* object, Get get) {
    T* control = componentOf<T>(object, className);
    if (!control)
        return false;
    // Unlike applying, this overwrites without a test: an empty text on the control empties the
    // entry's text.
    element.name = get(*control);
    element.desc = control->Hint();
    takeDefaultImage(element, className);
    return true;
}

} // namespace

// Looks for the exact class name. A class outside the table gives 0, which takeDefaultImage treats
// like a row with 0: the entry's picture stays 0.
int32_t DefaultImageIndex(const char* className) {
    for (const ClassRow& row : classTable)
        if (std::strcmp(row.className, className) == 0)
            return row.defaultImage;
    return 0;
}

// False covers both another class and a refused component; in either case the entry and the
// component are unchanged.
bool ApplyCaptionAndHint(const char* className, TextElement& element, QObject* object) {
    TComponent* component = captionComponent(className, object);
    if (!component)
        return false;
    applyText(
        element.name, [&] { return component->Caption(); },
        [&](const std::string& t) { component->setCaption(t); });
    applyHint(element, component);
    return true;
}

bool CollectCaptionAndHint(const char* className, TextElement& element, QObject* object) {
    TComponent* component = captionComponent(className, object);
    if (!component)
        return false;
    element.name = component->Caption();
    element.desc = component->Hint();
    // Passes the row's class name, so the default picture comes from the row that took the
    // component.
    takeDefaultImage(element, className);
    return true;
}

// The entry's name pairs with the panel's CaptionText here, not with the Caption that the
// caption-and-hint routines use.
bool ApplyAdvPanelTexts(TextElement& element, QObject* object) {
    return applyOwnText<TAdvPanel>(
        "TAdvPanel", element, object, [](TAdvPanel& p) { return p.CaptionText(); },
        [](TAdvPanel& p, const std::string& t) { p.setCaptionText(t); });
}

bool CollectAdvPanelTexts(TextElement& element, QObject* object) {
    return collectOwnText<TAdvPanel>("TAdvPanel", element, object,
                                     [](TAdvPanel& p) { return p.CaptionText(); });
}

// The whole item list travels as one text in the entry's name, so a translation replaces all items
// together.
bool ApplyComboBoxTexts(TextElement& element, QObject* object) {
    return applyOwnText<TComboBox>(
        "TComboBox", element, object, [](TComboBox& c) { return c.ItemsText(); },
        [](TComboBox& c, const std::string& t) { c.setItemsText(t); });
}

bool CollectComboBoxTexts(TextElement& element, QObject* object) {
    return collectOwnText<TComboBox>("TComboBox", element, object,
                                     [](TComboBox& c) { return c.ItemsText(); });
}

bool ApplyProgressBarTexts(TextElement& element, QObject* object) {
    return applyOwnText<TAdvProgressBar>(
        "TAdvProgressBar", element, object, [](TAdvProgressBar& b) { return b.Format(); },
        [](TAdvProgressBar& b, const std::string& t) { b.setFormat(t); });
}

bool CollectProgressBarTexts(TextElement& element, QObject* object) {
    return collectOwnText<TAdvProgressBar>("TAdvProgressBar", element, object,
                                           [](TAdvProgressBar& b) { return b.Format(); });
}

// The label holds a list of lines and the entry one string, so the setter splits the text and the
// getter joins it again.
bool ApplyHtmlLabelTexts(TextElement& element, QObject* object) {
    return applyOwnText<THTMLabel>(
        "THTMLabel", element, object, [](THTMLabel& l) { return stringListText(l.HTMLText()); },
        [](THTMLabel& l, const std::string& t) { l.setHTMLText(stringListLines(t)); });
}

bool CollectHtmlLabelTexts(TextElement& element, QObject* object) {
    return collectOwnText<THTMLabel>("THTMLabel", element, object,
                                     [](THTMLabel& l) { return stringListText(l.HTMLText()); });
}

// Called straight from the walk over actions, with no row, default picture or charset involved.
bool ApplyActionTexts(TextElement& element, QObject* object) {
    auto* action = componentOf<TAction>(object, "TAction");
    if (!action)
        return false;
    applyText(
        element.name, [&] { return action->Caption(); },
        [&](const std::string& t) { action->setCaption(t); });
    applyHint(element, action);
    return true;
}

bool CollectActionTexts(TextElement& element, QObject* object) {
    auto* action = componentOf<TAction>(object, "TAction");
    if (!action)
        return false;
    element.name = action->Caption();
    element.desc = action->Hint();
    // Taken over as it is, even when 0, since an action carries its own picture number; the class
    // defaults play no part.
    element.img = action->ImageIndex;
    return true;
}

// Leaves the entry's name alone, so a text stored there for a hint-only class neither reaches the
// component nor changes.
bool ApplyHintText(const char* className, TextElement& element, QObject* object) {
    TComponent* component = isOfClass(object, className) ? asComponent(object) : nullptr;
    if (!component)
        return false;
    applyHint(element, component);
    return true;
}

bool CollectHintText(const char* className, TextElement& element, QObject* object) {
    TComponent* component = isOfClass(object, className) ? asComponent(object) : nullptr;
    if (!component)
        return false;
    element.desc = component->Hint();
    takeDefaultImage(element, className);
    return true;
}

// The member pointer picks the column of the table, so both directions share one search and one
// row order.
bool applyComponentTexts(TextElement& element, QObject* component) {
    return tryRows(&ClassRow::apply, element, component);
}

bool collectComponentTexts(TextElement& element, QObject* component) {
    return tryRows(&ClassRow::collect, element, component);
}
