#pragma once
// The data-file adapter: writes and reads pallets, vehicles, item types, items, orders and their lists
// as plain named XML elements for the XML storage document, and declines every other object.

#include "framework/documents/IXMLAdapter.h"
#include "framework/documents/ReadReport.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ZEFA::KBX {

class ItemType;

class XMLAdapterKBX : public virtual ZEFA::IXMLAdapter {
public:
    using Refs = ZEFA::ReferencesMap;

    xmlNode* writeObject(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) override;
    // Creates the object that the element stands for.
    ZEFA::Ptr<ZEFA::IStorage> readReference(xmlNode* node, Refs* refs) override;
    bool readObject(ZEFA::IStorage* object, xmlNode* node, Refs* refs) override;
    // The orientation, position and size forms of single stored values.
    bool writeValue(const ZEFA::Ptr<ZEFA::StorageData>& value, xmlNode* node) override;
    bool readValue(const ZEFA::Ptr<ZEFA::StorageData>& value, xmlNode* node) override { return false; }

    // Numbers of an element's text (or of an attribute's), read whole: a count of 32 bits (the writer's -1
    // for all ones included) or a signed whole number of 32 bits. A blank text gives `empty`; a number
    // that the field cannot hold, and a text that is no whole number ("1e308", "12.5", "nan"), are
    // refused at the element's line and give `empty`.
    uint32_t countOf(const xmlNode* node, uint32_t empty = 0);
    uint32_t countOf(const xmlNode* node, const std::string& text, uint32_t empty = 0);
    int32_t signedOf(const xmlNode* node, int32_t empty = 0);
    int32_t signedOf(const xmlNode* node, const std::string& text, int32_t empty = 0);
    // A count of a field narrower than 32 bits, 0 to `highest`: a number beyond is refused the same way
    // and gives 0.
    uint32_t countUpTo(const xmlNode* node, uint32_t highest);
    // The real number of an element's whole text as strtod reads it, `empty` for a blank text; an
    // infinity or NaN ("inf", "nan", "1e999") and a text that is no number ("1,234.5") are refused at
    // the element's line and give `empty`.
    double realOr(const xmlNode* node, double empty);

    // Kind names; an unknown name (also an empty one, and "pallet" for items) reads as -100.
    static std::string vehicleKindName(int8_t kind);
    static int8_t vehicleKindCode(const std::string& name);
    static std::string itemKindName(int8_t kind);
    static int8_t itemKindCode(const std::string& name);
    // A name the writer writes for an item kind, in any letter case: "box", "cyl", "tare", "bulk", and
    // "pallet" and "unknown" for the kinds it has no other name for.
    static bool writtenItemKindName(const std::string& name);

    // Pallets and vehicles ("pallet", "vehicle", "pallets", "vehicles").
    xmlNode* writeVehicle(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newVehicle(xmlNode* node, Refs* refs);
    bool readVehicle(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeVehicleList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newVehicleList(xmlNode* node, Refs* refs);
    bool readVehicleList(ZEFA::IStorage* target, xmlNode* node, Refs* refs);

    // Item types ("type") and the fields an "item" shares with them.
    bool writeItemTypeFields(const ItemType& type, xmlNode* element);
    bool readItemTypeFields(ItemType& type, xmlNode* element);
    xmlNode* writeItemType(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItemType(xmlNode* node, Refs* refs);
    bool readItemType(ZEFA::IStorage* target, xmlNode* node, Refs* refs);

    // Items: the four kinds tried in the order item, elem, univ, tare.
    xmlNode* writeItem(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItem(xmlNode* node, Refs* refs);
    bool readItem(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeItem3dImpl(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItem3dImpl(xmlNode* node, Refs* refs);
    bool readItem3dImpl(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeItem3dElem(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItem3dElem(xmlNode* node, Refs* refs);
    bool readItem3dElem(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeItem3dUniv(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItem3dUniv(xmlNode* node, Refs* refs);
    bool readItem3dUniv(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeTareItem(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newTareItem(xmlNode* node, Refs* refs);
    bool readTareItem(ZEFA::IStorage* target, xmlNode* node, Refs* refs);

    // Lists and orders ("items", "types", "order", "orders").
    xmlNode* writeItemList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItemList(xmlNode* node, Refs* refs);
    bool readItemList(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeItemTypeList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newItemTypeList(xmlNode* node, Refs* refs);
    bool readItemTypeList(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeOrderInfo(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newOrderInfo(xmlNode* node, Refs* refs);
    bool readOrderInfo(ZEFA::IStorage* target, xmlNode* node, Refs* refs);
    xmlNode* writeOrderList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs);
    ZEFA::Ptr<ZEFA::IStorage> newOrderList(xmlNode* node, Refs* refs);
    bool readOrderList(ZEFA::IStorage* target, xmlNode* node, Refs* refs);

    // Where the readers warn of what they take but the rest of the program reads otherwise (a group's
    // name holding ":"), at the line; null: nowhere. Not owned.
    ZEFA::ReadReport* report = nullptr;

private:
    // The element's whole number from `lowest` to `highest`, `empty` for a blank text; otherwise refused,
    // naming the range as `shownLowest` to `highest`.
    int64_t boundedWhole(const xmlNode* node, const std::string& text, int64_t lowest, int64_t shownLowest,
                         int64_t highest, int64_t empty);
    // A field's text as a refusal names it: in windows-1251, cut when long; without the blanks around it
    // where the reading strips them (numbers, turn codes), as it stands where they are part of the value
    // refused (an item kind).
    std::string inCp1251(const std::string& text);
    std::string shownValue(const std::string& text);
    std::string valueAsItStands(const std::string& text);
    // Refuses the element's number, named as shownValue names it, saying why.
    void refuseNumber(const xmlNode* node, const char* key, const std::string& text, const std::string& why);
    // A side's turn code as the writer writes it: "x" 0, "y" 1, "z" 2, "a" any turn (3), blanks around
    // it aside; any other text, an empty one too, is refused at the element's line and reads as any turn.
    uint16_t turnCodeOf(const xmlNode* node);
    // An item's kind from the element's "kind" as itemKindCode reads it; a name the writer does not write
    // (also an empty one) and a missing "kind" are refused at the element's line.
    int8_t itemKindOf(const xmlNode* element);
    // A vehicle's kind from the element's "kind" as vehicleKindCode reads it; another name and a missing
    // "kind" are refused at the element's line (-100).
    int8_t vehicleKindOf(const xmlNode* element);
    // Refuses, at its line, an element of a list that is none of the entries the list holds, which the
    // list would leave out without a word.
    void refuseUnknownEntry(const xmlNode* list, const xmlNode* child,
                            std::initializer_list<const char*> entries);
    // Refuses, at its "width" (else at the element), a type read with a height but no width whose kind
    // packs a width of its own: all but a round item (its diameter) and a bulk item (its length).
    void refuseMissingWidth(const ItemType& type, const xmlNode* element, const xmlNode* width);
    // Warns that a group's name read from the node holds ":" (as the report wants it).
    void warnGroupNameColon(xmlNode* node, const std::string& group, const std::string& member);
    // The item an entry stands for holds one of the tares being read (so taking it would close a loop).
    bool reachesTareBeingRead(const ZEFA::Ptr<ZEFA::IStorage>& item) const;

    // Tares whose elements are being written or read, outermost first; empty between calls.
    std::vector<const ZEFA::Root*> taresWritten_;
    std::vector<const ZEFA::Root*> taresRead_;
};

// Name of a data kind of the task files (0 "data" ... 7 "report"), "" for any other code.
std::string dataKindName(int8_t kind);
// The data kind whose name the text is, exactly; -1 for any other text.
int8_t kindOfObjectName(const std::string& name);
// The data kind that an XML storage document's first element stands for, by its "object" name and its
// "storage" type: the name's kind, except that a whole task's name over algorithm settings (storage
// "AlgParam") stands for the settings the element holds.
int8_t kindOfFirstElement(const std::string& objectName, const std::string& storage);

} // namespace ZEFA::KBX
