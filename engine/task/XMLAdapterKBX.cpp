/*
 * Turns model objects and single values into XML nodes and back, and reads numbers from nodes with
 * range checks. Objects go through a chain of specialised handlers, where the first one that
 * accepts the object or node ends the search. The number readers share one pattern: blank text
 * gives the caller's default, and bad text is reported through `refuse` and then gives that
 * default too. The kind functions at the end translate between codes and names, with a marker
 * value for names they don't know.
 */
#include "engine/task/XMLAdapterKBX.h"

#include "engine/model/blocks/CrankText.h"
#include "engine/model/items/IItemType.h"
#include "engine/task/AdapterNodes.h"
#include "framework/storage/StorageData.h"

#include <cctype>
#include <cmath>

namespace ZEFA::KBX {

using namespace kbxnodes;

namespace {

// Compares lengths first, so a mere prefix never matches. The casts to unsigned char are needed
// because `tolower` is undefined for negative char values.
bool sameNoCase(const std::string& a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The elements of a block when it holds exactly three of the type; null otherwise.
bool threeOfType(const ZEFA::Ptr<ZEFA::StorageData>& value, ZEFA::DataType type,
                 ZEFA::Ptr<ZEFA::StorageData> (&out)[3]) {
    if (!value || value->typeCode() != ZEFA::dtBlock)
        return false;
    ZEFA::Ptr<ZEFA::StorageData> element = value->elements();
    int n = 0;
    for (; element; element = element->next()) {
        // Stops at a fourth element or at one of another type. `out` may be partly filled by then,
        // so callers must use it only after a true answer.
        if (n == 3 || element->typeCode() != type)
            return false;
        out[n++] = element;
    }
    return n == 3;
}

} // namespace

std::string XMLAdapterKBX::inCp1251(const std::string& text) {
    // ASCII text reads the same in both encodings and is returned as it is, as is any text while
    // no converter is set.
    return ZEFA::isAscii(text) || !toCp1251 ? text : toCp1251->convert(text).text;
}

std::string XMLAdapterKBX::shownValue(const std::string& text) {
    return ZEFA::shownValueText(inCp1251(text));
}

std::string XMLAdapterKBX::valueAsItStands(const std::string& text) {
    return ZEFA::quotedValueText(inCp1251(text));
}

void XMLAdapterKBX::refuseUnknownEntry(const xmlNode* list, const xmlNode* child,
                                       std::initializer_list<const char*> entries) {
    // Text and comment nodes between the entries are passed over; only an element can be an
    // unknown entry.
    if (!child || child->type != XML_ELEMENT_NODE)
        return;
    for (const char* entry : entries)
        if (named(child, entry))
            return;
    refuse(child, "KBX_ListEntryUnknown",
           ZEFA::formatC("Element \"%s\" is no entry of the list \"%s\".",
                         inCp1251(reinterpret_cast<const char*>(child->name)).c_str(),
                         reinterpret_cast<const char*>(list->name)));
}

// `why` completes the sentence after the element's name, so it must start with a verb, such as "is
// not a number". A null node is allowed and gives an empty name.
void XMLAdapterKBX::refuseNumber(const xmlNode* node, const char* key, const std::string& text,
                                 const std::string& why) {
    refuse(node, key,
           ZEFA::formatC("Number '%s' of element \"%s\" %s.", shownValue(text).c_str(),
                         node ? reinterpret_cast<const char*>(node->name) : "", why.c_str()));
}

// `lowest` is the bound that is enforced and `shownLowest` the one named in the message. They
// differ where a value is accepted without being advertised, as in `countOf`.
int64_t XMLAdapterKBX::boundedWhole(const xmlNode* node, const std::string& text, int64_t lowest,
                                    int64_t shownLowest, int64_t highest, int64_t empty) {
    int64_t value = 0;
    switch (ZEFA::readWhole(text, lowest, highest, value)) {
    case ZEFA::WholeText::blank:
        return empty;
    case ZEFA::WholeText::fits:
        return value;
    case ZEFA::WholeText::malformed:
        refuseNumber(node, "KBX_NumberMalformed", text, "is not a whole number");
        return empty;
    case ZEFA::WholeText::outside:
        break;
    }
    refuseNumber(node, "KBX_NumberOutOfRange", text,
                 ZEFA::formatC("lies outside %lld to %lld", static_cast<long long>(shownLowest),
                               static_cast<long long>(highest)));
    return empty;
}

uint32_t XMLAdapterKBX::countOf(const xmlNode* node, const std::string& text, uint32_t empty) {
    // -1 is how the writer writes all ones.
    return static_cast<uint32_t>(boundedWhole(node, text, -1, 0, UINT32_MAX, empty));
}

uint32_t XMLAdapterKBX::countOf(const xmlNode* node, uint32_t empty) {
    return countOf(node, textOf(node), empty);
}

// Here -1 is refused, unlike in `countOf`; blank or refused text gives 0.
uint32_t XMLAdapterKBX::countUpTo(const xmlNode* node, uint32_t highest) {
    return static_cast<uint32_t>(boundedWhole(node, textOf(node), 0, 0, highest, 0));
}

int32_t XMLAdapterKBX::signedOf(const xmlNode* node, int32_t empty) {
    return signedOf(node, textOf(node), empty);
}

int32_t XMLAdapterKBX::signedOf(const xmlNode* node, const std::string& text, int32_t empty) {
    return static_cast<int32_t>(boundedWhole(node, text, INT32_MIN, INT32_MIN, INT32_MAX, empty));
}

// Blank text gives the default silently. Infinite or not-a-number values and malformed text give
// it too, but are reported first, each under its own key.
double XMLAdapterKBX::realOr(const xmlNode* node, double empty) {
    const std::string text = textOf(node);
    double value = 0;
    switch (ZEFA::readReal(text, value)) {
    case ZEFA::RealText::blank:
        return empty;
    case ZEFA::RealText::finite:
        return value;
    case ZEFA::RealText::notFinite:
        refuseNumber(node, "KBX_NumberNotFinite", text, "is not a finite number");
        return empty;
    case ZEFA::RealText::malformed:
        break;
    }
    refuseNumber(node, "KBX_NumberMalformed", text, "is not a number");
    return empty;
}

// A handler answers null when it writes nothing, which passes the object on to the next one. The
// result is null if the last handler declines as well.
xmlNode* XMLAdapterKBX::writeObject(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    if (!object || !parent)
        return nullptr;
    if (xmlNode* n = writeVehicle(object, parent, refs))
        return n;
    if (xmlNode* n = writeVehicleList(object, parent, refs))
        return n;
    if (xmlNode* n = writeItem(object, parent, refs))
        return n;
    if (xmlNode* n = writeItemType(object, parent, refs))
        return n;
    if (xmlNode* n = writeItemList(object, parent, refs))
        return n;
    if (xmlNode* n = writeItemTypeList(object, parent, refs))
        return n;
    if (xmlNode* n = writeOrderInfo(object, parent, refs))
        return n;
    return writeOrderList(object, parent, refs);
}

// Makes a new object from the node, unlike `readObject`, which fills one that the caller already
// has.
ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::readReference(xmlNode* node, Refs* refs) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return nullptr;
    if (auto o = newVehicle(node, refs))
        return o;
    if (auto o = newVehicleList(node, refs))
        return o;
    if (auto o = newItem(node, refs))
        return o;
    if (auto o = newItemType(node, refs))
        return o;
    if (auto o = newItemList(node, refs))
        return o;
    if (auto o = newItemTypeList(node, refs))
        return o;
    if (auto o = newOrderInfo(node, refs))
        return o;
    return newOrderList(node, refs);
}

bool XMLAdapterKBX::readObject(ZEFA::IStorage* object, xmlNode* node, Refs* refs) {
    if (!object || !node || node->type != XML_ELEMENT_NODE)
        return false;
    // The `||` chain stops at the first reader that answers true, so later readers are not called
    // for an object already read.
    return readVehicle(object, node, refs) || readVehicleList(object, node, refs) ||
           readItemType(object, node, refs) || readItemList(object, node, refs) ||
           readItemTypeList(object, node, refs) || readItem(object, node, refs) ||
           readOrderInfo(object, node, refs) || readOrderList(object, node, refs);
}

// Answers true only if it wrote the value in its short form. False means that the name or the
// shape doesn't fit and that nothing was added to the node.
bool XMLAdapterKBX::writeValue(const ZEFA::Ptr<ZEFA::StorageData>& value, xmlNode* node) {
    if (!value || !node)
        return false;
    const std::string name = value->name();
    // A 16-bit value is taken only under a crank name; the member's name with "_value" and the
    // plain one lead to the same element.
    if (value->typeCode() == ZEFA::dtUShort) {
        const char* child = nullptr;
        if (name == "crank" || name == "crank_value")
            child = "crank";
        else if (name == "crank1" || name == "crank_value1")
            child = "crank1";
        else if (name == "crank2" || name == "crank_value2")
            child = "crank2";
        if (!child)
            return false;
        addChild(node, child, crankToText(value->getUShort()));
        return true;
    }
    ZEFA::Ptr<ZEFA::StorageData> three[3];
    if (name == "pos" || name == "pos_value") {
        if (!threeOfType(value, ZEFA::dtLong, three))
            return false;
        // A position gets an element of its own with x, y and z below it, while the three sizes
        // further down are added straight to the given node.
        xmlNode* pos = addChild(node, "pos");
        addWhole(pos, "x", three[0]->getLong());
        addWhole(pos, "y", three[1]->getLong());
        addWhole(pos, "z", three[2]->getLong());
        return true;
    }
    if (name == "size" || name == "size_value" || name == "amount" || name == "amount_value") {
        if (!threeOfType(value, ZEFA::dtULong, three))
            return false;
        addCount(node, "length", three[0]->getULong());
        addCount(node, "width", three[1]->getULong());
        addCount(node, "height", three[2]->getULong());
        return true;
    }
    return false;
}

std::string XMLAdapterKBX::vehicleKindName(int8_t kind) {
    switch (kind) {
    case 0:
        return "container";
    case 1:
        return "lorry";
    case 2:
        return "freight_car";
    case 3:
        return "trailer";
    case 4:
        return "semi_trailer";
    default:
        return "unknown";
    }
}

// Case is ignored and "freightcar" is accepted besides the written "freight_car". Any other name,
// "unknown" included, gives -100, so an unknown kind doesn't come back as the code it was written
// from.
int8_t XMLAdapterKBX::vehicleKindCode(const std::string& name) {
    if (sameNoCase(name, "container"))
        return 0;
    if (sameNoCase(name, "lorry"))
        return 1;
    if (sameNoCase(name, "freight_car") || sameNoCase(name, "freightcar"))
        return 2;
    if (sameNoCase(name, "trailer"))
        return 3;
    if (sameNoCase(name, "semi_trailer"))
        return 4;
    return -100;
}

std::string XMLAdapterKBX::itemKindName(int8_t kind) {
    switch (kind) {
    case 0:
        return "box";
    case 1:
        return "cyl";
    case 2:
        return "tare";
    case 3:
        return "bulk";
    case 101:
        return "pallet";
    default:
        return "unknown";
    }
}

// The position in the table is the code, so the order must match `itemKindName`. "pallet" is not
// in the table and gives -100.
int8_t XMLAdapterKBX::itemKindCode(const std::string& name) {
    static const char* const names[] = {"box", "cyl", "tare", "bulk"};
    for (int8_t code = 0; code < 4; ++code)
        if (sameNoCase(name, names[code]))
            return code;
    return -100;
}

// Takes its names from `itemKindName`, so the check follows the writer's spelling. It also covers
// kinds for which `itemKindCode` has no code.
bool XMLAdapterKBX::writtenItemKindName(const std::string& name) {
    for (const int8_t code : {kindBox, kindCylinder, kindTare, kindBulk, kindPallet, kindUnknown})
        if (sameNoCase(name, itemKindName(code).c_str()))
            return true;
    return false;
}

// The position is the code, 0 to 7; a kind outside that range gives an empty string instead of
// reading past the table.
std::string dataKindName(int8_t kind) {
    static const char* const names[] = {"data", "alg",    "vehicle",  "pallet",
                                        "item", "result", "solution", "report"};
    return kind >= 0 && kind < 8 ? names[kind] : std::string();
}

// The match is exact, including case: "item" gives 4, "Item" gives -1. An empty name gives -1 as
// well, since no kind from 0 to 7 has an empty name.
int8_t kindOfObjectName(const std::string& name) {
    for (int8_t kind = 0; kind <= 7; ++kind)
        if (name == dataKindName(kind))
            return kind;
    return -1;
}

int8_t kindOfFirstElement(const std::string& objectName, const std::string& storage) {
    const int8_t kind = kindOfObjectName(objectName);
    // Only the pair "data" and "AlgParam" is changed, from 0 to 1. Under any other object name the
    // storage name has no effect, and -1 passes through.
    return kind == 0 && storage == "AlgParam" ? 1 : kind;
}

} // namespace ZEFA::KBX
