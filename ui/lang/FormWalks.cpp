// The walks that carry a language's texts onto a form's components and back.
#include "ui/lang/ClassRoutines.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/LangText.h"
#include "ui/platform/OwnedComponents.h"

namespace {

// Walks the owner's components from the last to the first.
template <class Visit> void walkOwned(QObject* owner, Visit visit) {
    // The list is taken once before the visits, and the loop runs over this copy.
    std::vector<QObject*> owned = ownedComponents(owner);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        visit(*it);
}

// The entry of the component, if the section has one, through the routine.
void applyEntry(TextContainer& section, QObject* component, bool (*apply)(TextElement&, QObject*),
                bool setCharset) {
    // Looks up by object name without creating anything; a component without an entry keeps its
    // texts.
    auto found = section.find(component->objectName().toStdString());
    if (found == section.end())
        return;
    if (setCharset)
        found->second.charset = section.charset;
    apply(found->second, component);
}

// The component's texts into its entry (created when a routine takes the component).
void collectEntry(TextContainer& section, QObject* component, bool (*collect)(TextElement&, QObject*)) {
    std::string id = component->objectName().toStdString();
    // The routine works on a copy, so a component that no routine takes leaves the section without
    // a new or changed entry.
    TextElement prepared;
    prepared.charset = section.charset;
    // Starting from the stored entry keeps what the routine does not set, such as its help text.
    if (auto found = section.find(id); found != section.end())
        prepared = found->second;
    if (!collect(prepared, component))
        return;
    TextElement& stored = section[id];
    stored = prepared;
    // A stored entry may bring an older charset along; the section's charset replaces it.
    stored.charset = section.charset;
}

} // namespace

void TextContainer::applyComponents(QObject* owner) {
    walkOwned(owner,
              [this](QObject* component) { applyEntry(*this, component, &applyComponentTexts, true); });
    // Runs after the components, so a class step can still change what the walk has set.
    runApplyStep(owner, *this);
}

void TextContainer::collectComponents(QObject* owner) {
    walkOwned(owner, [this](QObject* component) { collectEntry(*this, component, &collectComponentTexts); });
    runCollectStep(owner, *this);
}

void TextContainer::applyActions(QObject* owner) {
    // The false leaves the charset of each action's entry as it is.
    walkOwned(owner, [this](QObject* component) { applyEntry(*this, component, &ApplyActionTexts, false); });
}

void TextContainer::collectActions(QObject* owner) {
    walkOwned(owner, [this](QObject* component) { collectEntry(*this, component, &CollectActionTexts); });
}

void TextSection::applyToForm(QObject* form, uint8_t charset) {
    // Returns before the indexing below, which would add sections to an empty set.
    if (empty())
        return;
    TextContainer& section = (*this)[formSectionId(form)];
    // Must precede applyComponents, which copies this charset into the entries it applies.
    section.charset = charset;
    section.applyComponents(form);
    (*this)["Actions"].applyActions(form);
}

void TextSection::collectFromForm(QObject* form) {
    (*this)[formSectionId(form)].collectComponents(form);
    (*this)["Actions"].collectActions(form);
}

LangText& LangText::applyToForm(QObject* form) {
    forms.applyToForm(form, charset);
    return *this;
}

LangText& LangText::collectFromForm(QObject* form) {
    forms.collectFromForm(form);
    return *this;
}
