// The data-file adapter's list and order elements: "types", "items", "order" and "orders".

#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/OrderInfo.h"
#include "engine/task/AdapterNodes.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/util/TimeUtils.h"

namespace ZEFA::KBX {

using namespace kbxnodes;

namespace {

// Used both to write and to parse an order's date, so a change here makes dates in existing files
// unreadable in the old form. The day comes before the month and the hours run from 00 to 23.
const char* const orderDateFormat = "%d/%m/%Y-%H:%M:%S";

} // namespace

// "types"

xmlNode* XMLAdapterKBX::writeItemTypeList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent,
                                          Refs* refs) {
    auto* list = ZEFA::fastCast<ItemTypeList>(object.get());
    if (!list || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "types");
    // A true answer means that the element needs no entries, so the list is not walked again.
    if (writeRef(object, element, refs))
        return element;
    // The cast picks the std::list base of ItemTypeList. Null entries are skipped, so the list
    // read back can be shorter than the one written.
    for (const ZEFA::Ptr<ItemType>& type : static_cast<const std::list<ZEFA::Ptr<ItemType>>&>(*list))
        if (type)
            writeItemType(ZEFA::Ptr<ZEFA::IStorage>(type), element, refs);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItemTypeList(xmlNode* node, Refs* refs) {
    if (!named(node, "types"))
        return nullptr;
    // The number may belong to an object of another class; that gives null rather than a list the
    // caller cannot use.
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<ItemTypeList>(found.get()) ? found : nullptr;
    ZEFA::Ptr<ItemTypeList> list(new ItemTypeList);
    if (!readItemTypeList(list.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(list);
}

bool XMLAdapterKBX::readItemTypeList(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "types"))
        return false;
    // The class is checked before enterVal, so a target that is no ItemTypeList is not entered
    // under the element's number.
    auto* list = ZEFA::fastCast<ItemTypeList>(target);
    if (!list)
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    for (xmlNode* child = node->children; child; child = child->next) {
        // Runs for every child before an attempt to read it, with the names allowed in this list.
        // An element name newly supported by the reader has to be added here too.
        refuseUnknownEntry(node, child, {"type"});
        // Entries are appended: what the target held before stays in front. A child that gives no
        // ItemType is passed over.
        if (auto type = ZEFA::ptr_cast<ItemType>(newItemType(child, refs)))
            static_cast<std::list<ZEFA::Ptr<ItemType>>&>(*list).push_back(type);
    }
    target->initStorage();
    return true;
}

// "items"

xmlNode* XMLAdapterKBX::writeItemList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    auto* list = ZEFA::fastCast<ItemList>(object.get());
    if (!list || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "items");
    if (writeRef(object, element, refs))
        return element;
    // Each entry goes through writeItem, which chooses the element name by the object's class, so
    // one list can mix all four kinds of item.
    for (const ZEFA::Ptr<IItem>& item : list->container())
        if (item)
            writeItem(ZEFA::ptr_cast<ZEFA::IStorage>(item), element, refs);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newItemList(xmlNode* node, Refs* refs) {
    if (!named(node, "items"))
        return nullptr;
    // As with the types, a number that leads to something other than an ItemList gives null.
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<ItemList>(found.get()) ? found : nullptr;
    ZEFA::Ptr<ItemList> list(new ItemList);
    if (!readItemList(list.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(list);
}

bool XMLAdapterKBX::readItemList(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "items"))
        return false;
    auto* list = ZEFA::fastCast<ItemList>(target);
    if (!list)
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    for (xmlNode* child = node->children; child; child = child->next) {
        // These four names are the ones newItem can build from; the two have to be kept in step.
        refuseUnknownEntry(node, child, {"item", "elem", "univ", "tare"});
        // newItem answers null for a child that could not be read, and the list then goes on with
        // the next one.
        if (auto item = ZEFA::ptr_cast<IItem>(newItem(child, refs)))
            list->container().push_back(item);
    }
    target->initStorage();
    return true;
}

// "order"

xmlNode* XMLAdapterKBX::writeOrderInfo(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    auto* order = ZEFA::fastCast<OrderInfo>(object.get());
    if (!order || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "order");
    if (writeRef(object, element, refs))
        return element;
    // The id is an attribute while the other fields are children, and the reader looks for it in
    // that place.
    setAttribute(element, "id", formatC("%d", static_cast<int>(order->id())));
    addText(addChild(element, "key"), order->key);
    addText(addChild(element, "name"), order->name);
    addWhole(element, "status", order->status);
    // The seconds become text in orderDateFormat, to the full second; readOrderInfo parses the
    // same format back into seconds.
    addChild(element, "date", formatTime(static_cast<int32_t>(order->date.seconds), orderDateFormat));
    addReal(element, "volume", order->volume);
    addReal(element, "mass", order->mass);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newOrderInfo(xmlNode* node, Refs* refs) {
    if (!named(node, "order"))
        return nullptr;
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<OrderInfo>(found.get()) ? found : nullptr;
    // The order is owned by this Ptr while it is read, and is let go here if the read fails.
    ZEFA::Ptr<OrderInfo> order(new OrderInfo);
    if (!readOrderInfo(order.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(order);
}

bool XMLAdapterKBX::readOrderInfo(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "order"))
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* order = ZEFA::fastCast<OrderInfo>(target);
    if (!order)
        return false;
    std::string id;
    // The id is set even when the attribute is missing, then to 0, so a reused target does not
    // keep its old id. Children that are missing do leave the old values.
    order->setId(attribute(node, "id", id) ? signedOf(node, id) : 0);
    for (xmlNode* child = node->children; child; child = child->next) {
        if (named(child, "key")) {
            order->key = getText(child);
        } else if (named(child, "name")) {
            order->name = getText(child);
        } else if (named(child, "date")) {
            // An empty date is not given to parseTime but becomes 0 seconds.
            std::string text = textOf(child);
            order->date =
                ZEFA::DateTime(static_cast<uint32_t>(text.empty() ? 0 : parseTime(text, orderDateFormat)));
        } else if (named(child, "status")) {
            // The fallbacks differ by field: -2 for the status, 0.0 for the volume and -2.0 for
            // the mass. They apply to a child that is present; without the child the field is not
            // touched.
            order->status = signedOf(child, -2);
        } else if (named(child, "volume")) {
            order->volume = realOr(child, 0.0);
        } else if (named(child, "mass")) {
            order->mass = realOr(child, -2.0);
        }
    }
    target->initStorage();
    return true;
}

// "orders"

xmlNode* XMLAdapterKBX::writeOrderList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    auto* list = ZEFA::fastCast<OrderList>(object.get());
    if (!list || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "orders");
    if (writeRef(object, element, refs))
        return element;
    // OrderList is walked directly, without the container() call that ItemList needs. Null orders
    // get no element.
    for (const ZEFA::Ptr<OrderInfo>& order : *list)
        if (order)
            writeOrderInfo(ZEFA::Ptr<ZEFA::IStorage>(order), element, refs);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newOrderList(xmlNode* node, Refs* refs) {
    if (!named(node, "orders"))
        return nullptr;
    // Only an OrderList is accepted from the map here.
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<OrderList>(found.get()) ? found : nullptr;
    ZEFA::Ptr<OrderList> list(new OrderList);
    if (!readOrderList(list.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(list);
}

bool XMLAdapterKBX::readOrderList(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "orders"))
        return false;
    auto* list = ZEFA::fastCast<OrderList>(target);
    if (!list)
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    // Unlike "types" and "items", this list does not call refuseUnknownEntry: newOrderInfo answers
    // null for a child that is no "order", and the child is passed over.
    for (xmlNode* child = node->children; child; child = child->next)
        if (auto order = ZEFA::ptr_cast<OrderInfo>(newOrderInfo(child, refs)))
            list->push_back(order);
    // Called once the orders are in the list, as the other readers do after their fields.
    target->initStorage();
    return true;
}

} // namespace ZEFA::KBX
