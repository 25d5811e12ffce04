// The step report's values that say what a step holds: names, the item list, the sentence of the
// placed object's kind and its colour.
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PalletItem.h"
#include "engine/reports/ReportResStep.h"
#include "engine/reports/StepReportKeys.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

namespace ZEFA::KBX {

namespace {

// "{name-count, ...}" of the entries with an item, names escaped.
template <class Entries> std::string bracedNameList(const Entries& entries) {
    std::string text = "{";
    bool first = true;
    for (const auto& [item, count] : entries) {
        if (!item)
            continue;
        if (!first)
            text += ", ";
        first = false;
        text += htmlEscape(item->name());
        text += '-';
        text += steptext::decimal(static_cast<int32_t>(count));
    }
    text += '}';
    return text;
}

// The item list as HTML: names in italics, in their colour unless white; counts in bold.
std::string staffText(const ItemQList& entries) {
    std::string text = "{";
    bool first = true;
    for (const auto& [item, count] : entries) {
        if (!item)
            continue;
        if (!first)
            text += ", ";
        first = false;
        const uint32_t color = item->color();
        if (color != colorWhite)
            text += "<font color='" + steptext::color(color) + "'>";
        text += "<i>" + htmlEscape(item->name()) + "</i>";
        if (color != colorWhite)
            text += "</font>";
        text += "-<b>" + steptext::decimal(static_cast<int32_t>(count)) + "</b>";
    }
    text += '}';
    return text;
}

} // namespace

ItemQList ReportResStep::stepItemList() const {
    if (packedSet)
        return element->setItems(packedSet);
    if (step < 0)
        return ItemQList();
    return element->stepItems(stepStyle, static_cast<uint32_t>(step));
}

const ReportResStep::PlacedObject& ReportResStep::placedObject() {
    if (running && placedKnown)
        return placed;
    placed = PlacedObject();
    const ZEFA::Ptr<IItem> item = boxPos ? boxPos->item() : nullptr;
    const IItem* object = item.get();
    // A loaded pallet stands in its vehicle as one item does.
    if (ZEFA::fastCast<const Item3dImpl>(object) || ZEFA::fastCast<const PalletItem>(object))
        placed.kind = PlacedObject::item;
    else if ((placed.uniformBlock = ZEFA::fastCast<const Block3dUni>(object)))
        placed.kind = PlacedObject::uniform;
    else if (ZEFA::fastCast<const Block3dMulti>(object))
        placed.kind = PlacedObject::multi;
    else if ((placed.buttBlock = ZEFA::fastCast<const Block3dButt>(object)))
        placed.kind = PlacedObject::butt;
    // Any other single item (an element of a shared type, a filled tare) is one item too.
    else if (object && !block3dOf(object))
        placed.kind = PlacedObject::item;
    placedKnown = running;
    return placed;
}

bool ReportResStep::nameValue(std::string& out) {
    const ItemQList items = stepItemList();
    if (items.size() >= 2) {
        out = bracedNameList(items);
        return true;
    }
    if (boxPos) {
        // A placed box without an item has no name.
        const ZEFA::Ptr<IItem> item = boxPos->item();
        out = item ? htmlEscape(item->name()) : std::string();
        return true;
    }
    if (packedSet) {
        out = bracedNameList(packedSet->itemQMap());
        return true;
    }
    return false;
}

bool ReportResStep::identityValue(StepKey key, std::string& out) {
    if (key == StepKey::name) {
        if (!running)
            return nameValue(out);
        if (!nameKnown) {
            nameAnswered = nameValue(nameText);
            nameKnown = true;
        }
        out = nameText;
        return nameAnswered;
    }
    if (key == StepKey::staff) {
        out = staffText(stepItemList());
        return true;
    }
    if (!boxPos)
        return false;
    const std::string* sentence = nullptr;
    PlacedObject::Kind kind = PlacedObject::other;
    switch (key) {
    case StepKey::i_descr:
        sentence = &i_descr;
        kind = PlacedObject::item;
        break;
    case StepKey::u_descr:
        sentence = &u_descr;
        kind = PlacedObject::uniform;
        break;
    case StepKey::m_descr:
        sentence = &m_descr;
        kind = PlacedObject::multi;
        break;
    case StepKey::b_descr:
        sentence = &b_descr;
        kind = PlacedObject::butt;
        break;
    case StepKey::color: {
        const ZEFA::Ptr<IItem> item = boxPos->item();
        out = item ? steptext::color(item->color()) : std::string();
        return true;
    }
    default:
        return false;
    }
    if (describing || placedObject().kind != kind)
        return false;
    out = describe(*sentence);
    return true;
}

} // namespace ZEFA::KBX
