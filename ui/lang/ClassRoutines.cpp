#include "ui/lang/ClassRoutines.h"

#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/OwnedComponents.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"

#include <cstring>

namespace {

enum class Routine { CaptionAndHint, AdvPanel, ComboBox, ProgressBar, HtmlLabel, HintOnly };

constexpr int32_t keepsImage = -1;

struct ClassRow {
    const char* className;
    Routine routine;
    int32_t defaultImage;
};

// The order in which the walks try the classes.
constexpr ClassRow classTable[] = {
    {"TLabel", Routine::CaptionAndHint, 134},
    {"TSpeedButton", Routine::CaptionAndHint, 0},
    {"TBitBtn", Routine::CaptionAndHint, 0},
    {"TMenuItem", Routine::CaptionAndHint, 134},
    {"TStaticText", Routine::CaptionAndHint, 134},
    {"TPanel", Routine::CaptionAndHint, 134},
    {"TButton", Routine::CaptionAndHint, 0},
    {"TCheckBox", Routine::CaptionAndHint, 0},
    {"TAdvPanel", Routine::AdvPanel, 134},
    {"TTabSheet", Routine::CaptionAndHint, 0},
    {"TGroupBox", Routine::CaptionAndHint, 0},
    {"TComboBox", Routine::ComboBox, 134},
    {"TAdvProgressBar", Routine::ProgressBar, 135},
    {"TAdvToolBarMenuButton", Routine::CaptionAndHint, 0},
    {"THTMLabel", Routine::HtmlLabel, keepsImage},
    {"TPaintBox", Routine::HintOnly, 33},
    {"TEdit", Routine::HintOnly, 0},
    {"TAdvOfficePager", Routine::HintOnly, 0},
    {"TAdvStringGrid", Routine::HintOnly, 75},
    {"TImage", Routine::HintOnly, 33},
    {"TOpenGLPanel", Routine::HintOnly, 76},
    {"THTMLTreeview", Routine::HintOnly, 0},
    {"THTMLViewer", Routine::HintOnly, 0},
    {"THTMLComboBox", Routine::HintOnly, 0},
    {"TMemo", Routine::HintOnly, 0},
    {"THintList", Routine::HintOnly, 0},
};

// An entry's text onto a component, or the component's text into an empty entry.
template <class Get, class Set> void applyText(std::string& text, Get get, Set set) {
    if (!text.empty())
        set(text);
    else if (std::string shown = get(); !shown.empty())
        text = shown;
}

void applyHint(TextElement& element, TComponent* component) {
    applyText(
        element.desc, [&] { return component->Hint(); },
        [&](const std::string& t) { component->setHint(t); });
}

void takeDefaultImage(TextElement& element, const char* className) {
    if (element.img == 0)
        element.img = DefaultImageIndex(className);
}

// The caption-and-hint routines refuse what an action drives, an unnamed component and a separator.
TComponent* captionComponent(const char* className, QObject* object) {
    TComponent* component = asComponent(object);
    if (!component || component->Action() || component->Name().empty())
        return nullptr;
    if (isOfClass(object, "TMenuItem") && component->Caption() == "-")
        return nullptr;
    return isOfClass(object, className) ? component : nullptr;
}

template <class T> T* componentOf(QObject* object, const char* className) {
    return isOfClass(object, className) ? dynamic_cast<T*>(object) : nullptr;
}

} // namespace

int32_t DefaultImageIndex(const char* className) {
    for (const ClassRow& row : classTable)
        if (std::strcmp(row.className, className) == 0)
            return row.defaultImage;
    return 0;
}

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
    takeDefaultImage(element, className);
    return true;
}

bool ApplyAdvPanelTexts(TextElement& element, QObject* object) {
    auto* panel = componentOf<TAdvPanel>(object, "TAdvPanel");
    if (!panel)
        return false;
    panel->fontCharset = element.charset;
    applyText(
        element.name, [&] { return panel->CaptionText(); },
        [&](const std::string& t) { panel->setCaptionText(t); });
    applyHint(element, panel);
    return true;
}

bool CollectAdvPanelTexts(TextElement& element, QObject* object) {
    auto* panel = componentOf<TAdvPanel>(object, "TAdvPanel");
    if (!panel)
        return false;
    element.name = panel->CaptionText();
    element.desc = panel->Hint();
    takeDefaultImage(element, "TAdvPanel");
    return true;
}

bool ApplyComboBoxTexts(TextElement& element, QObject* object) {
    auto* combo = componentOf<TComboBox>(object, "TComboBox");
    if (!combo)
        return false;
    combo->fontCharset = element.charset;
    applyText(
        element.name, [&] { return combo->ItemsText(); },
        [&](const std::string& t) { combo->setItemsText(t); });
    applyHint(element, combo);
    return true;
}

bool CollectComboBoxTexts(TextElement& element, QObject* object) {
    auto* combo = componentOf<TComboBox>(object, "TComboBox");
    if (!combo)
        return false;
    element.name = combo->ItemsText();
    element.desc = combo->Hint();
    takeDefaultImage(element, "TComboBox");
    return true;
}

bool ApplyProgressBarTexts(TextElement& element, QObject* object) {
    auto* bar = componentOf<TAdvProgressBar>(object, "TAdvProgressBar");
    if (!bar)
        return false;
    bar->fontCharset = element.charset;
    applyText(
        element.name, [&] { return bar->Format(); }, [&](const std::string& t) { bar->setFormat(t); });
    applyHint(element, bar);
    return true;
}

bool CollectProgressBarTexts(TextElement& element, QObject* object) {
    auto* bar = componentOf<TAdvProgressBar>(object, "TAdvProgressBar");
    if (!bar)
        return false;
    element.name = bar->Format();
    element.desc = bar->Hint();
    takeDefaultImage(element, "TAdvProgressBar");
    return true;
}

bool ApplyHtmlLabelTexts(TextElement& element, QObject* object) {
    auto* label = componentOf<THTMLabel>(object, "THTMLabel");
    if (!label)
        return false;
    label->fontCharset = element.charset;
    applyText(
        element.name, [&] { return stringListText(label->HTMLText()); },
        [&](const std::string& t) { label->setHTMLText(stringListLines(t)); });
    applyHint(element, label);
    return true;
}

bool CollectHtmlLabelTexts(TextElement& element, QObject* object) {
    auto* label = componentOf<THTMLabel>(object, "THTMLabel");
    if (!label)
        return false;
    element.name = stringListText(label->HTMLText());
    element.desc = label->Hint();
    return true;
}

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
    element.img = action->ImageIndex;
    return true;
}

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

bool applyComponentTexts(TextElement& element, QObject* component) {
    if (!asComponent(component))
        return false; // Qt's own objects are of no class of the table
    for (const ClassRow& row : classTable) {
        bool taken = false;
        switch (row.routine) {
        case Routine::CaptionAndHint:
            taken = ApplyCaptionAndHint(row.className, element, component);
            break;
        case Routine::AdvPanel:
            taken = ApplyAdvPanelTexts(element, component);
            break;
        case Routine::ComboBox:
            taken = ApplyComboBoxTexts(element, component);
            break;
        case Routine::ProgressBar:
            taken = ApplyProgressBarTexts(element, component);
            break;
        case Routine::HtmlLabel:
            taken = ApplyHtmlLabelTexts(element, component);
            break;
        case Routine::HintOnly:
            taken = ApplyHintText(row.className, element, component);
            break;
        }
        if (taken)
            return true;
    }
    return false;
}

bool collectComponentTexts(TextElement& element, QObject* component) {
    if (!asComponent(component))
        return false;
    for (const ClassRow& row : classTable) {
        bool taken = false;
        switch (row.routine) {
        case Routine::CaptionAndHint:
            taken = CollectCaptionAndHint(row.className, element, component);
            break;
        case Routine::AdvPanel:
            taken = CollectAdvPanelTexts(element, component);
            break;
        case Routine::ComboBox:
            taken = CollectComboBoxTexts(element, component);
            break;
        case Routine::ProgressBar:
            taken = CollectProgressBarTexts(element, component);
            break;
        case Routine::HtmlLabel:
            taken = CollectHtmlLabelTexts(element, component);
            break;
        case Routine::HintOnly:
            taken = CollectHintText(row.className, element, component);
            break;
        }
        if (taken)
            return true;
    }
    return false;
}
