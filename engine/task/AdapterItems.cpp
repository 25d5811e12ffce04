// The data-file adapter's item elements: "item", "elem", "univ" and "tare", with the tare's contents.

#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/task/AdapterNodes.h"
#include "engine/task/XMLAdapterKBX.h"

#include <algorithm>
#include <unordered_set>

namespace ZEFA::KBX {

using namespace kbxnodes;

namespace {

// Keeps a tare on a stack for as long as its element is being written or read.
class TareStackEntry {
public:
    // The stack is held by reference, so it must outlive the entry. Pushing in the constructor and
    // popping in the destructor keeps the two paired on early returns and exceptions too.
    TareStackEntry(std::vector<const ZEFA::Root*>& stack, const ZEFA::Root* tare) : stack_(stack) {
        stack_.push_back(tare);
    }
    ~TareStackEntry() { stack_.pop_back(); }
    // A copy would pop a second time and take an outer tare off the stack.
    TareStackEntry(const TareStackEntry&) = delete;
    TareStackEntry& operator=(const TareStackEntry&) = delete;

private:
    std::vector<const ZEFA::Root*>& stack_;
};

// Compares addresses, not contents: two tares with equal fields are still different. The pointers
// passed in come from self(), as do the ones TareStackEntry pushes, so the same object compares
// equal.
bool onTareStack(const std::vector<const ZEFA::Root*>& stack, const ZEFA::Root* object) {
    return std::find(stack.begin(), stack.end(), object) != stack.end();
}

// The item type of a typed item as a stored object, null without one.
ZEFA::Ptr<ZEFA::IStorage> storedTypeOf(const TypedItem& item) {
    return ZEFA::ptr_cast<ZEFA::IStorage>(item.type_value);
}

// A null type, or a stored object that is no IItemType, leaves the item's present type alone.
void takeTypeFrom(TypedItem& item, const ZEFA::Ptr<ZEFA::IStorage>& type) {
    if (auto typed = ZEFA::ptr_cast<IItemType>(type))
        item.setType(typed);
}

} // namespace

// A writer that does not take the object answers null and leaves nothing in the parent, so the
// next one can be tried. The first element made is the answer; null means that none of the four
// wrote the object.
xmlNode* XMLAdapterKBX::writeItem(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    if (xmlNode* n = writeItem3dImpl(object, parent, refs))
        return n;
    if (xmlNode* n = writeItem3dElem(object, parent, refs))
        return n;
    if (xmlNode* n = writeItem3dUniv(object, parent, refs))
        return n;
    return writeTareItem(object, parent, refs);
}

// The element name decides which maker builds the object, so the other three answer null at once
// and the order of the calls does not matter.
ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItem(xmlNode* node, Refs* refs) {
    ZEFA::Ptr<ZEFA::IStorage> made = newItem3dImpl(node, refs);
    if (!made)
        made = newItem3dElem(node, refs);
    if (!made)
        made = newItem3dUniv(node, refs);
    if (!made)
        made = newTareItem(node, refs);
    // The four makers return what readRef finds without a look at its class, so an object that is
    // no IItem3d is turned away here.
    return ZEFA::fastCast<IItem3d>(made.get()) ? made : nullptr;
}

// Fills an existing object. The element name selects the reader, and that reader still answers
// false when the target is not of the class that goes with the name.
bool XMLAdapterKBX::readItem(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    return readItem3dImpl(target, node, refs) || readItem3dElem(target, node, refs) ||
           readItem3dUniv(target, node, refs) || readTareItem(target, node, refs);
}

// "item"

xmlNode* XMLAdapterKBX::writeItem3dImpl(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent,
                                        Refs* refs) {
    auto* item = ZEFA::fastCast<Item3dImpl>(object.get());
    if (!item || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "item");
    // When writeRef answers true the element is complete as it stands, and no fields may be added
    // to it.
    if (writeRef(object, element, refs))
        return element;
    try {
        writeItemTypeFields(*item, element);
    } catch (...) {
        // No half-written element stays in the document, nor a number that no element carries.
        std::string val;
        // The number is read back from the element itself, so this has to happen before the
        // element is freed.
        if (refs && attribute(element, "val", val))
            refs->enter(static_cast<uint32_t>(ZEFA::parseWrappedLong(val)), nullptr);
        // xmlFreeNode does not take a node out of its tree; without the unlink the parent would
        // keep a pointer to freed memory.
        xmlUnlinkNode(element);
        xmlFreeNode(element);
        return nullptr;
    }
    // The cast keeps all 32 bits: a color of 4294967295 is handed over as -1, and the reader's
    // cast back to unsigned turns -1 into 4294967295 again.
    addColor(addChild(element, "color"), static_cast<int32_t>(item->color_value));
    addCount(element, "quantity", item->quantity_value);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItem3dImpl(xmlNode* node, Refs* refs) {
    if (!named(node, "item"))
        return nullptr;
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return found;
    // The Ptr owns the new item before reading starts, because the reader makes a further Ptr from
    // the raw pointer it is given.
    ZEFA::Ptr<Item3dImpl> item(new Item3dImpl);
    if (!readItem3dImpl(item.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(item);
}

bool XMLAdapterKBX::readItem3dImpl(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "item"))
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* item = ZEFA::fastCast<Item3dImpl>(target);
    if (!item)
        return false;
    // Children with other names are passed over here, since they may be type fields, which are
    // read from the same element below.
    for (xmlNode* child = node->children; child; child = child->next) {
        if (named(child, "quantity"))
            item->quantity_value = countOf(child);
        else if (named(child, "color"))
            item->color_value = static_cast<uint32_t>(getColor(child));
    }
    bool read = false;
    try {
        // The type's fields stand directly in the "item" element rather than in a "type" child,
        // hence the same node is passed on.
        read = readItemTypeFields(*item, node);
    } catch (...) {
        // An exception from the type fields counts as a failed read: newItem3dImpl then answers
        // null and the lists go on without this entry.
        return false;
    }
    if (!read)
        return false;
    // Comes last, once the fields are filled in; a failed read returns before it.
    target->initStorage();
    return true;
}

// "elem"

xmlNode* XMLAdapterKBX::writeItem3dElem(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent,
                                        Refs* refs) {
    auto* item = ZEFA::fastCast<Item3dElem>(object.get());
    if (!item || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "elem");
    if (writeRef(object, element, refs))
        return element;
    // An item without a type gets no "type" child, and the reader then leaves the target's type as
    // it is.
    if (ZEFA::Ptr<ZEFA::IStorage> type = storedTypeOf(*item))
        writeItemType(type, element, refs);
    addText(addChild(element, "name"), item->name_value);
    // A mass of 0.0 stands for "no mass of its own", and the type's mass is written instead. With
    // mass_value 0.0 and a type of mass 12.5 the element says 12.5, which reading makes the item's
    // own mass.
    const double mass =
        item->mass_value != 0.0 ? item->mass_value : (item->type_value ? item->type_value->mass() : 0.0);
    addReal(element, "mass", mass);
    addCount(element, "initial_quantity", item->initial_quantity);
    addColor(addChild(element, "color"), static_cast<int32_t>(item->color_value));
    addCount(element, "quantity", item->quantity_value);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItem3dElem(xmlNode* node, Refs* refs) {
    if (!named(node, "elem"))
        return nullptr;
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return found;
    ZEFA::Ptr<Item3dElem> item(new Item3dElem);
    if (!readItem3dElem(item.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(item);
}

bool XMLAdapterKBX::readItem3dElem(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "elem"))
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* item = ZEFA::fastCast<Item3dElem>(target);
    if (!item)
        return false;
    // A repeated field overwrites the earlier one, and a missing child leaves what the target
    // already holds, so filling a used object can keep old values.
    for (xmlNode* child = node->children; child; child = child->next) {
        if (named(child, "name"))
            item->name_value = getText(child);
        else if (named(child, "quantity"))
            item->quantity_value = countOf(child);
        else if (named(child, "initial_quantity"))
            item->initial_quantity = countOf(child);
        else if (named(child, "mass"))
            item->mass_value = realOr(child, 0.0);
        else if (named(child, "color"))
            item->color_value = static_cast<uint32_t>(getColor(child));
        else if (named(child, "type"))
            takeTypeFrom(*item, newItemType(child, refs));
    }
    target->initStorage();
    return true;
}

// "univ"

xmlNode* XMLAdapterKBX::writeItem3dUniv(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent,
                                        Refs* refs) {
    auto* item = ZEFA::fastCast<Item3dUniv>(object.get());
    if (!item || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "univ");
    if (writeRef(object, element, refs))
        return element;
    // Just the type and the quantity are written for a "univ"; a field added here needs a branch
    // in readItem3dUniv as well.
    if (ZEFA::Ptr<ZEFA::IStorage> type = storedTypeOf(*item))
        writeItemType(type, element, refs);
    addCount(element, "quantity", item->quantity_value);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItem3dUniv(xmlNode* node, Refs* refs) {
    if (!named(node, "univ"))
        return nullptr;
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return found;
    ZEFA::Ptr<Item3dUniv> item(new Item3dUniv);
    if (!readItem3dUniv(item.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(item);
}

bool XMLAdapterKBX::readItem3dUniv(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "univ"))
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* item = ZEFA::fastCast<Item3dUniv>(target);
    if (!item)
        return false;
    for (xmlNode* child = node->children; child; child = child->next) {
        if (named(child, "quantity"))
            item->quantity_value = countOf(child);
        else if (named(child, "type"))
            takeTypeFrom(*item, newItemType(child, refs));
    }
    target->initStorage();
    return true;
}

// "tare"

xmlNode* XMLAdapterKBX::writeTareItem(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    auto* tare = ZEFA::fastCast<TareItem>(object.get());
    if (!tare || !parent)
        return nullptr;
    // A tare met again inside itself gives no element, so the walk ends.
    if (onTareStack(taresWritten_, tare->self()))
        return nullptr;
    xmlNode* element = addChild(parent, "tare");
    if (writeRef(object, element, refs))
        return element;
    // Pushed after writeRef, as a finished reference has no contents to walk, and before the first
    // nested writeItem, which may come back to this same tare.
    TareStackEntry entry(taresWritten_, tare->self());
    // The tare's own item is a direct child while its contents go under "list"; the reader tells
    // them apart by that place alone.
    if (tare->tare_value)
        writeItem(ZEFA::ptr_cast<ZEFA::IStorage>(tare->tare_value), element, refs);
    addCount(element, "quantity", tare->quantity_value);
    addCount(element, "index", tare->index_value);
    xmlNode* list = addChild(element, "list");
    for (const ItemQPair& pair : tare->contents) {
        if (!pair.first)
            continue;
        // The count belongs to this place in the tare, so it is an attribute of the entry and
        // separate from the item's own "quantity" child. An item listed twice thus has a count at
        // each place, even where writeRef finished the element.
        if (xmlNode* written = writeItem(ZEFA::ptr_cast<ZEFA::IStorage>(pair.first), list, refs))
            setAttribute(written, "quantity", formatC("%d", static_cast<int>(pair.second)));
    }
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newTareItem(xmlNode* node, Refs* refs) {
    if (!named(node, "tare"))
        return nullptr;
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return found;
    ZEFA::Ptr<TareItem> tare(new TareItem);
    if (!readTareItem(tare.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(tare);
}

// Walks from the item through own items and contents of tares, looking for a tare whose element is
// still open. Adding such an item would make a tare contain itself, directly or through others. A
// null item reaches nothing and gives false.
bool XMLAdapterKBX::reachesTareBeingRead(const ZEFA::Ptr<ZEFA::IStorage>& item) const {
    std::vector<const ZEFA::Root*> pending;
    std::unordered_set<const ZEFA::Root*> seen;
    auto push = [&](const ZEFA::Root* object) {
        // Taking each object once ends the walk on shared items and on cycles.
        if (object && seen.insert(object).second)
            pending.push_back(object);
    };
    push(item ? item->self() : nullptr);
    while (!pending.empty()) {
        const ZEFA::Root* object = pending.back();
        pending.pop_back();
        if (onTareStack(taresRead_, object))
            return true;
        // Anything but a tare has no contents to follow.
        auto* tare = ZEFA::fastCast<const TareItem>(object);
        if (!tare)
            continue;
        if (tare->tare_value)
            push(tare->tare_value->self());
        for (const ItemQPair& pair : tare->contents)
            if (pair.first)
                push(pair.first->self());
    }
    return false;
}

bool XMLAdapterKBX::readTareItem(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "tare"))
        return false;
    // The tare is entered before its children are read, so a reference further inside can already
    // lead back to it; reachesTareBeingRead is what keeps such a reference out of the contents.
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* tare = ZEFA::fastCast<TareItem>(target);
    if (!tare)
        return false;
    TareStackEntry entry(taresRead_, tare->self());
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (named(child, "quantity")) {
            tare->quantity_value = countOf(child);
        } else if (named(child, "index")) {
            tare->index_value = countOf(child);
        } else if (named(child, "list")) {
            for (xmlNode* e = child->children; e; e = e->next) {
                // The entry is made before its count is looked at, so an object that is not added
                // here has still been read with the same reference map.
                ZEFA::Ptr<ZEFA::IStorage> made = newItem(e, refs);
                std::string count;
                // An entry without a "quantity" attribute is left out, and so is one that leads
                // back to an open tare: inside tare A, a list entry that refers to A is skipped
                // and the rest of the list is still read.
                if (!made || !attribute(e, "quantity", count) || reachesTareBeingRead(made))
                    continue;
                tare->contents.emplace_back(ZEFA::ptr_cast<IItem>(made), countOf(e, count));
            }
        } else if (ZEFA::Ptr<ZEFA::IStorage> own = newItem(child, refs)) {
            // Whatever item stands directly under "tare" is taken as its own item; if there are
            // several, the last one accepted stays.
            if (!reachesTareBeingRead(own))
                tare->tare_value = ZEFA::ptr_cast<IItem3d>(own);
        }
    }
    target->initStorage();
    return true;
}

} // namespace ZEFA::KBX
