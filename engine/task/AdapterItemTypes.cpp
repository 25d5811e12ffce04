// The data-file adapter's item type element ("type") and the type fields an "item" carries too.

#include "engine/model/items/GroupCode.h"
#include "engine/model/items/ItemType.h"
#include "engine/task/AdapterNodes.h"
#include "engine/task/ItemRowCheck.h"
#include "engine/task/XMLAdapterKBX.h"

namespace ZEFA::KBX {

using namespace kbxnodes;

namespace {

// The position is the axis number used for the sizes, turn codes, loads and fragilities: 0 length,
// 1 width, 2 height.
const char* const typeAxisNames[3] = {"length", "width", "height"};

int typeAxisOf(const xmlNode* node) {
    for (int axis = 0; axis < 3; ++axis)
        if (named(node, typeAxisNames[axis]))
            return axis;
    return -1;
}

// turnCodeOf searches through this function, so reading accepts the very spellings that writing
// produces. Codes above 2 are all written as "a".
const char* directionText(uint16_t code) {
    switch (code) {
    case 0:
        return "x";
    case 1:
        return "y";
    case 2:
        return "z";
    default:
        return "a";
    }
}

} // namespace

bool XMLAdapterKBX::writeItemTypeFields(const ItemType& type, xmlNode* element) {
    if (!element)
        return false;
    setAttribute(element, "kind", itemKindName(type.kind()));
    // One number packs the whole group: the id in the low 12 bits, the type in the next 4 and the
    // quantity in the upper 16. 0x00052003 is written as id 3, type 2 and quantity 5. Zero means
    // no group.
    const uint32_t group = type.group(nullptr);
    const std::string& name = type.name_value;
    const size_t colon = name.find(':');
    xmlNode* nameNode = addChild(element, "name");
    // The stored name of a grouped item is "group:member", split at the first colon. "Set:Box"
    // gives the name "Box" here and "Set" under "group"; without a group number the name is
    // written whole, colon included.
    addText(nameNode, group != 0 && colon != std::string::npos ? name.substr(colon + 1) : name);
    // Kind 1 has one horizontal size, written as "diam"; size_value[1] is not written for it.
    if (type.kind() == 1) {
        addCount(element, "diam", type.size_value[0]);
    } else {
        addCount(element, "length", type.size_value[0]);
        addCount(element, "width", type.size_value[1]);
    }
    addCount(element, "height", type.size_value[2]);
    addReal(element, "mass", type.mass_value);
    addReal(element, "price", type.price_value);
    xmlNode* dir = addChild(element, "dir");
    for (int axis = 0; axis < 3; ++axis)
        addChild(dir, typeAxisNames[axis], directionText(type.dir_restrict_value[axis]));
    // An empty element stands for noOrder, which the reader hands to countOf as the fallback
    // value.
    if (type.order_value == noOrder)
        addChild(element, "order");
    else
        addCount(element, "order", type.order_value);
    xmlNode* groupNode = addChild(element, "group");
    if (group != 0) {
        xmlNode* groupName = addChild(groupNode, "name");
        if (colon != std::string::npos)
            addText(groupName, name.substr(0, colon));
        addWhole(groupNode, "id", static_cast<int32_t>(group & 0xFFF));
        addWhole(groupNode, "quantity", static_cast<int32_t>(group >> 16));
        addWhole(groupNode, "type", static_cast<int32_t>((group >> 12) & 0xF));
    }
    xmlNode* press = addChild(element, "press");
    for (int axis = 0; axis < 3; ++axis) {
        // press_value holds two entries per axis, and only the first of each pair (0, 2, 4) is
        // written. The reader puts the one number into both, so entries that differ do not survive
        // a round trip. -1.0 is written as an empty text.
        const double load = type.press_value[2 * axis];
        addChild(press, typeAxisNames[axis], load == -1.0 ? std::string() : shortestRealText(load));
    }
    xmlNode* fragility = addChild(element, "fragility");
    for (int axis = 0; axis < 3; ++axis)
        addCount(fragility, typeAxisNames[axis], type.fragility_value[axis]);
    addWhole(element, "freezable", type.freezable_value);
    addCount(element, "level", type.pack_level_value);
    addCount(element, "only4bottom", type.only4bottom_value);
    return true;
}

uint16_t XMLAdapterKBX::turnCodeOf(const xmlNode* node) {
    const std::string text = textOf(node);
    const std::string code = ZEFA::stripValueText(text);
    // The first code with this spelling wins, and the stripped text is compared, while the message
    // below is built from the text as read.
    for (uint16_t turn = 0; turn <= ItemType::highestTurnCode; ++turn)
        if (code == directionText(turn))
            return turn;
    refuse(node, "KBX_TurnCodeUnknown",
           ZEFA::formatC("Turn code '%s' of element \"%s\" is not \"x\", \"y\", \"z\" or \"a\".",
                         shownValue(text).c_str(), reinterpret_cast<const char*>(node->name)));
    // Reached only if refuse returns; 3 is then used, a code that directionText writes as "a".
    return 3;
}

int8_t XMLAdapterKBX::itemKindOf(const xmlNode* element) {
    std::string name;
    // Kept apart from the name, so a missing attribute and an unknown word get messages of their
    // own. If refuse returns, the kind is whatever itemKindCode makes of the name.
    const bool given = attribute(element, "kind", name);
    if (!given || !writtenItemKindName(name))
        refuse(element, "KBX_ItemKindUnknown",
               given ? ZEFA::formatC("Item kind '%s' of element \"%s\" is not \"box\", \"cyl\", \"tare\" or "
                                     "\"bulk\".",
                                     valueAsItStands(name).c_str(),
                                     reinterpret_cast<const char*>(element->name))
                     : ZEFA::formatC("Element \"%s\" has no item kind (\"kind\").",
                                     reinterpret_cast<const char*>(element->name)));
    return itemKindCode(name);
}

void XMLAdapterKBX::refuseMissingWidth(const ItemType& type, const xmlNode* element, const xmlNode* width) {
    // The refusal points at the width element where there is one, else at the element of the whole
    // type.
    if (type.lacksOwnWidth())
        refuse(width ? width : element, "KBX_ItemWidthMissing", missingWidthText(type));
}

void XMLAdapterKBX::warnGroupNameColon(xmlNode* node, const std::string& group, const std::string& member) {
    // This only warns, so without a report there is nothing to do; the caller joins the name
    // either way.
    if (!report)
        return;
    // The item's name is "group:member", and whatever parts it takes the group's name up to the first ":".
    const std::string name = group + ":" + member;
    // The group "A:B" with the member "C" gives "A:B:C", which is read as the item "B:C" of the
    // group "A". The joined name contains at least one colon, so the search succeeds.
    const size_t colon = name.find(':');
    const std::string text =
        "The group name \"" + group +
        "\" holds \":\", which ends a group's name in the names of its items: the item \"" + member +
        "\" is read as \"" + name + "\", an item \"" + name.substr(colon + 1) + "\" of a group \"" +
        name.substr(0, colon) + "\".";
    report->add(true, "GroupNameColon", text, "line " + std::to_string(xmlGetLineNo(node)));
}

bool XMLAdapterKBX::readItemTypeFields(ItemType& type, xmlNode* element) {
    if (!element)
        return false;
    const xmlNode* widthNode = nullptr;
    // The children may come in any order but for one pair: "group" puts its name before the item
    // name read so far, so "name" has to precede it, as the writer places it. A "name" that came
    // later would replace the joined one. Fields without an element keep the value the type
    // already had.
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (named(child, "name")) {
            type.name_value = getText(child);
        } else if (named(child, "length") || named(child, "diam")) {
            // Both spellings fill the same size, so a diameter is stored as size 0.
            type.size_value[0] = countOf(child);
        } else if (named(child, "width")) {
            type.size_value[1] = countOf(child);
            widthNode = child;
        } else if (named(child, "height")) {
            type.size_value[2] = countOf(child);
        } else if (named(child, "mass")) {
            type.mass_value = realOr(child, 0.0);
        } else if (named(child, "price")) {
            type.price_value = realOr(child, 0.0);
        } else if (named(child, "dir")) {
            for (xmlNode* d = child->children; d; d = d->next)
                if (int axis = typeAxisOf(d); axis >= 0)
                    type.dir_restrict_value[axis] = turnCodeOf(d);
        } else if (named(child, "order")) {
            type.order_value = countOf(child, noOrder);
        } else if (named(child, "group")) {
            // Cleared first, so parts that the element leaves out or leaves empty end as 0 and not
            // as an earlier group's values.
            type.setGroupLow(0);
            type.setGroupMid(0);
            type.setGroupHigh(0);
            std::string groupName;
            xmlNode* groupNameNode = nullptr;
            // The parts are only collected here; the name is joined after the loop, so the order
            // of these children does not matter.
            for (xmlNode* g = child->children; g; g = g->next) {
                if (named(g, "name"))
                    groupName = getText(groupNameNode = g);
                else if (named(g, "id") && !emptyText(g))
                    type.setGroupLow(static_cast<uint16_t>(countUpTo(g, GroupCode::highestNumber)));
                else if (named(g, "quantity") && !emptyText(g))
                    type.setGroupHigh(static_cast<uint16_t>(countUpTo(g, GroupCode::highestPerSet)));
                else if (named(g, "type") && !emptyText(g))
                    type.setGroupMid(static_cast<uint16_t>(countUpTo(g, GroupCode::highestKind)));
            }
            // A member of a group without a name is named ":member" when its own name holds ":".
            if (type.group(nullptr) != 0 &&
                (!groupName.empty() || type.name_value.find(':') != std::string::npos)) {
                if (groupName.find(':') != std::string::npos)
                    warnGroupNameColon(groupNameNode, groupName, type.name_value);
                // An unnamed group with the member "a:b" gives ":a:b", which the writer splits
                // back into an empty group name and "a:b". Without the leading colon it would be
                // split into "a" and "b".
                type.name_value = groupName + ":" + type.name_value;
            }
        } else if (named(child, "press")) {
            for (xmlNode* p = child->children; p; p = p->next) {
                int axis = typeAxisOf(p);
                if (axis < 0)
                    continue;
                // The fallback -1.0 is the value the writer puts out as an empty text. A load for
                // "width" goes to entries 2 and 3.
                const double load = realOr(p, -1.0);
                type.press_value[2 * axis] = load;
                type.press_value[2 * axis + 1] = load;
            }
        } else if (named(child, "fragility")) {
            for (xmlNode* f = child->children; f; f = f->next)
                if (int axis = typeAxisOf(f); axis >= 0)
                    type.fragility_value[axis] = countOf(f);
        } else if (named(child, "freezable")) {
            type.freezable_value = signedOf(child);
        } else if (named(child, "level")) {
            type.pack_level_value = countOf(child);
        } else if (named(child, "only4bottom")) {
            type.only4bottom_value = countUpTo(child, ItemType::highestFloorCode);
        }
    }
    // The kind is an attribute of the element, not a child. It is set before the width test, which
    // then sees the type with its kind and all its sizes.
    type.setKind(itemKindOf(element));
    refuseMissingWidth(type, element, widthNode);
    return true;
}

xmlNode* XMLAdapterKBX::writeItemType(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    auto* type = ZEFA::fastCast<ItemType>(object.get());
    if (!type || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "type");
    // When writeRef returns true the element is finished, and the fields are left out.
    if (writeRef(object, element, refs))
        return element;
    writeItemTypeFields(*type, element);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItemType(xmlNode* node, Refs* refs) {
    if (!named(node, "type"))
        return nullptr;
    // An object found by reference is returned as it is and no new one is made; one that is not an
    // ItemType gives null.
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<ItemType>(found.get()) ? found : nullptr;
    ZEFA::Ptr<ItemType> type(new ItemType);
    if (!readItemType(type.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(type);
}

bool XMLAdapterKBX::readItemType(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "type"))
        return false;
    // Runs before the target's class is checked and its fields are read, so it has taken place
    // even where false is returned below.
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* type = ZEFA::fastCast<ItemType>(target);
    if (!type)
        return false;
    // Any exception from the fields becomes false. The target may then be partly filled, and
    // newItemType returns null instead of it.
    try {
        readItemTypeFields(*type, node);
    } catch (...) {
        return false;
    }
    // Called only once all fields have been read without an exception.
    target->initStorage();
    return true;
}

} // namespace ZEFA::KBX
