// The reader of the XML storage document: objects, fields, blocks, values and references.
#include "framework/documents/ValueText.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlNodes.h"
#include "framework/storage/RefusedPart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <strings.h>

namespace ZEFA {

using namespace xmlnodes;

namespace {

bool equalsNoCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// Passes over leading comments only, which libxml2 names "comment"; the result is null when
// nothing else follows.
xmlNode* skipComments(xmlNode* node) {
    while (node && nameIs(node, "comment"))
        node = node->next;
    return node;
}

// Keeps an object on the document's list of objects being read for as long as it lives.
class ReadingScope {
public:
    // The destructor removes the last entry, whichever object that is, so scopes must end in the
    // reverse order of their creation, as nested calls of readObject() do. It also runs on an
    // early return or an exception, so no object stays listed by mistake.
    ReadingScope(std::vector<const Root*>& reading, const Root* object) : reading_(reading) {
        reading_.push_back(object);
    }
    ~ReadingScope() { reading_.pop_back(); }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    std::vector<const Root*>& reading_;
};

// The element children of a node: no block node fills more items than it has.
uint32_t elementChildren(const xmlNode* node) {
    // Line breaks between the tags and comments are nodes too and must not count towards a block's
    // size.
    uint32_t n = 0;
    for (const xmlNode* child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            ++n;
    return n;
}

// What the first `count` item elements of a block of blocks hold: their values and the longest of them.
// A row that claims more values than it holds counts as empty (its own read refuses it).
struct RowsHeld {
    // 64 bits, because the sum over many rows may pass what 32 bits hold.
    uint64_t values = 0;
    uint32_t longest = 0;
};

RowsHeld rowsHeld(const xmlNode* block, uint32_t count, uint32_t limit) {
    RowsHeld held;
    std::string text;
    uint32_t rows = 0;
    for (const xmlNode* child = block->children; child && rows < count; child = child->next) {
        if (!nameIsNoCase(child, "element"))
            continue;
        // Counted before its size is looked at, so a row without a usable size still takes one of
        // the count places.
        ++rows;
        if (!getProp(child, "size", text))
            continue;
        // A size of "-1" becomes 4294967295 here and is passed over as more than the row holds.
        auto size = static_cast<uint32_t>(parseWrappedLong(text));
        if (size > limit || size > elementChildren(child))
            continue;
        held.values += size;
        held.longest = std::max(held.longest, size);
    }
    return held;
}

} // namespace

// ASCII reads the same in both encodings, so just other texts are converted before they are shown.
std::string XML::shownText(const std::string& text) {
    return shownValueText(isAscii(text) ? text : toCp1251.convert(text).text);
}

// The whole-number cases of readValue() share this, and their casts rely on the range checked
// here. The fault is reported here too, so a false result needs no further message.
bool XML::readWholeValue(const StorageData* field, const std::string& text, int64_t& value) {
    const DataType type = field->typeCode();
    int64_t lowest = INT64_MIN, highest = INT64_MAX;
    wholeTypeRange(type, lowest, highest);
    // Just these unsigned types take hexadecimal, with a lower-case "0x" at the very start. For a
    // dtByte "0xFF" gives 255, and "0x1FF", which is 511, lies outside; for a dtLong "0x10" is
    // read as decimal and is malformed.
    const bool hex = (type == dtByte || type == dtUShort || type == dtULong) && text.compare(0, 2, "0x") == 0;
    WholeText read = !hex ? readWhole(text, lowest, highest, value)
                          : readHexWhole(std::string_view(text).substr(2), lowest, highest, value);
    // "0x" without digits holds no value, not a field's empty one; nor does a blank flag, which is 0 or 1.
    if ((hex || type == dtBool) && read == WholeText::blank)
        read = WholeText::malformed;
    switch (read) {
    // A blank text passes with value 0, so an empty element stores 0 in a number field.
    case WholeText::blank:
    case WholeText::fits:
        return true;
    case WholeText::malformed:
        if (hex)
            error("XML_BadHexValue", "String '%s' has bad format of HEX value for element \"%s\".",
                  shownText(text).c_str(), field->name().c_str());
        else
            error("XML_NumberMalformed", "Number '%s' of element \"%s\" is not a whole number.",
                  shownText(text).c_str(), field->name().c_str());
        return false;
    case WholeText::outside:
        break;
    }
    error("XML_NumberOutOfRange",
          "Number '%s' of element \"%s\" lies outside the range of %s (%lld to %lld).",
          shownText(text).c_str(), field->name().c_str(), storageTypeName(type).c_str(),
          static_cast<long long>(lowest), static_cast<long long>(highest));
    return false;
}

// T picks the readReal overload, double or long double. Both uses are in readValue(), which starts
// the value at 0, and that is what a blank text then stores.
template <class T> bool XML::readRealValue(const StorageData* field, const std::string& text, T& value) {
    switch (readReal(text, value)) {
    case RealText::blank:
    case RealText::finite:
        return true;
    case RealText::notFinite:
        error("XML_NumberNotFinite", "Number '%s' of element \"%s\" is not a finite number.",
              shownText(text).c_str(), field->name().c_str());
        return false;
    case RealText::malformed:
        break;
    }
    error("XML_NumberMalformed", "Number '%s' of element \"%s\" is not a number.", shownText(text).c_str(),
          field->name().c_str());
    return false;
}

// Takes three layouts: a node with a "block" attribute is itself the object's one block, a node
// with a "storage" attribute holds the fields directly, and other nodes hold them in a "storage"
// child. Fields are matched by name, so one that is absent from the text is simply not set.
void XML::readObject(IStorage* object) {
    if (!object)
        return;
    if (!currentNode) {
        error("XML_EOF", "Incorrect node for element \"%s\".", object->typeId().c_str());
        return;
    }
    NestingGuard guard(nesting_);
    if (guard.exceeded()) {
        error("XML_NestingTooDeep", "Element \"%s\" is nested deeper than %d levels.",
              object->typeId().c_str(), maxNesting);
        return;
    }
    // From here until the return, a reference to this object at whatever depth is refused as a
    // cycle through beingRead().
    ReadingScope scope(reading_, object);
    xmlNode* node = currentNode;
    if (hasProp(node, "block")) {
        // This layout names no fields, so it fits just an object with exactly one; with none or
        // two there would be no telling where the items belong.
        Ptr<StorageData> first = object->storageData();
        if (!first || first->next()) {
            error("XML_EOF", "Incorrect  block attribute for element \"%s\".", object->typeId().c_str());
            return;
        }
        // currentNode is still the object's node, and readBlock() takes the size, the item type
        // and the items from it.
        readBlock(first.get());
        currentNode = node;
        // Runs once the fields are in place. A false result is a warning only, and the object is
        // kept.
        if (!object->initStorage())
            warning("StorageInitError", "Initialization error for storage \"%s\".", object->typeId().c_str());
        return;
    }

    xmlNode* holder = node;
    if (!hasProp(node, "storage")) {
        // The adapter gets the first child that is neither blank text nor comment, or null when
        // there is none.
        xmlNode* child = node->children;
        while (child && (nameIs(child, "comment") || nameIs(child, "text")))
            child = child->next;
        if (adapter) {
            handConverters();
            // True means that the adapter has dealt with the whole object, so the standard layout
            // is not tried and initStorage() is not called here.
            if (adapter->readObject(object, child, &references)) {
                currentNode = node;
                return;
            }
        }
        while (child && !nameIsNoCase(child, "storage"))
            child = child->next;
        if (!child) {
            error("XML_EOF", "Unexpected end of file, expect \"%s\".", "<storage>");
            return;
        }
        // Just the presence of the type is required here; readRootRef() is where its value picks
        // the class to create.
        if (!hasProp(child, "type")) {
            error("XML_ErrorStorageNonType",
                  "XML Format Error: Property \"type\" is absent for element \"<storage>\".");
            return;
        }
        holder = child;
    }

    Ptr<StorageData> cursor; // the field last read: the next element is mostly the next field
    std::string type;
    std::string name;
    for (xmlNode* child = skipComments(holder->children); child; child = child->next) {
        // Errors take their line from here and readValue() takes its text; the object's node is
        // put back after the loop.
        currentNode = child;
        std::string value;
        if (adapter) {
            handConverters();
            if (getProp(child, "element", value)) {
                // An element that names a reference field goes to the adapter first. When the
                // adapter gives no object, the element falls through to the standard handling
                // below.
                Ptr<StorageData> field = object->findStorageData(value);
                if (field && field->typeCode() == dtRootRef) {
                    Ptr<IStorage> claimed = adapter->readReference(child, &references);
                    if (claimed) {
                        if (beingRead(claimed.get()))
                            error("XML_RefCycle",
                                  "Reference \"%s\" leads back to an object that is still being read.",
                                  value.c_str());
                        // An object of another class than its field's would be dropped without a word.
                        else if (!field->setRootRef(Ptr<Root>(claimed)))
                            error("XML_RefClassRefused",
                                  "Element \"%s\" holds no object that the field \"%s\" takes.",
                                  reinterpret_cast<const char*>(child->name), value.c_str());
                        // Reached whether the object was taken or refused: the adapter has claimed
                        // the element, so it must not be read a second time.
                        continue;
                    }
                }
            }
        }
        if (!nameIsNoCase(child, "element"))
            continue;
        if (!getProp(child, "type", type)) {
            warning("XML_WarningElNonType",
                    "XML Format Error: Property \"type\" is absent for element \"<element>\".");
            continue;
        }
        if (!getProp(child, "name", name)) {
            warning("XML_WarningElNonName",
                    "XML Format Error: Property \"name\" is absent for element \"<element>\".");
            continue;
        }
        // A name the object has no field for is passed over without a message, and cursor keeps
        // its place.
        Ptr<StorageData> field = object->findStorageDataAfter(name, cursor);
        if (!field)
            continue;
        cursor = field;
        // A date field is read whatever type the text gives. For other fields the types must
        // match, otherwise a warning is given and the field is not set.
        if (storageTypeFromName(type) == field->typeCode() || field->typeCode() == dtDateTime) {
            readValue(field.get());
            continue;
        }
        warning("XML_WarningElType",
                "XML Format Error: Incorrect type of element \"%s\", expected \"%s\" instead of \"%s\".",
                name.c_str(), storageTypeName(field->typeCode()).c_str(), type.c_str());
    }
    currentNode = node;
    if (!object->initStorage())
        warning("StorageInitError", "Initialization error for storage \"%s\".", object->typeId().c_str());
}

// The checks come before the field is resized: the size is a whole number within the limit, the
// node holds exactly that many elements, and the rows are not too uneven. A check that fails there
// leaves the field as it was. After that, items and elements are walked side by side.
void XML::readBlock(StorageData* field) {
    if (field->typeCode() != dtBlock)
        return;
    const std::string name = field->name();
    NestingGuard guard(nesting_);
    if (guard.exceeded()) {
        error("XML_NestingTooDeep", "Element \"%s\" is nested deeper than %d levels.", name.c_str(),
              maxNesting);
        return;
    }
    // Kept because currentNode moves to each item in turn; it is back at the block on return.
    xmlNode* block = currentNode;
    std::string text;
    if (!getProp(block, "size", text)) {
        error("XML_BlockSizeMissingn", "Missing property \"size\" for block \"%s\".", name.c_str());
        return;
    }
    int64_t sized = 0;
    switch (readWhole(text, 0, maxBlockSize, sized)) {
    case WholeText::fits:
        break;
    case WholeText::outside:
        error("XML_BlockSizeLimit", "Size %s of block \"%s\" lies outside 0 to %u.", shownText(text).c_str(),
              name.c_str(), maxBlockSize);
        return;
    // Blank and malformed texts both land here: unlike a number field, a size may not be empty.
    default:
        error("XML_NumberMalformed", "Size '%s' of block \"%s\" is not a whole number.",
              shownText(text).c_str(), name.c_str());
        return;
    }
    const auto count = static_cast<uint32_t>(sized);
    const auto size = static_cast<int32_t>(count);
    // Nothing is sized for items the node does not hold. A row of a block of blocks may widen every row
    // (a matrix has one column count), so the cells that makes may be at most twice what the rows hold.
    // Elements past the size would be dropped without a word.
    if (const uint32_t held = elementChildren(block); held != count) {
        error(held < count ? "XML_BlockElementsMissing" : "XML_BlockElementsExtra",
              "Block \"%s\" announces %u elements and holds %u.", name.c_str(), count, held);
        return;
    }
    if (count > 0) {
        if (getProp(block, "etype", text) && storageTypeFromName(text) == dtBlock) {
            RowsHeld rows = rowsHeld(block, count, maxBlockSize);
            // Three rows of 4 pass: 3 * 4 = 12 against 2 * (12 + 3) = 30. With 100 rows, one of 50
            // values and 99 of one, 100 * 50 = 5000 exceeds 2 * (149 + 100) = 498 and the block is
            // refused. Adding count allows each row one value more, so empty and single-value rows
            // pass. The product is taken in 64 bits so that it cannot wrap.
            if (uint64_t{count} * rows.longest > 2 * (rows.values + count)) {
                error("XML_BlockRowsUneven",
                      "Block \"%s\" of %u rows up to %u values long holds only %llu values.", name.c_str(),
                      count, rows.longest, static_cast<unsigned long long>(rows.values));
                return;
            }
        }
    }
    // For a block field the unsigned value is its number of items, and setting it resizes the
    // block. A block that already has the right size is not touched, so one that refuses to be
    // resized can still be read.
    if (field->getULong() != count && !field->setULong(count)) {
        warning("BlockResize", "Cant resize block of data \"%s\" to size %d.", name.c_str(), size);
        return;
    }
    // An empty block is complete at this point and needs no "etype".
    if (count == 0)
        return;
    if (!getProp(block, "etype", text)) {
        error("XML_BlockETypeMissingn", "Missing property \"etype\" for block \"%s\" with size %d.",
              name.c_str(), size);
        return;
    }
    DataType etype = storageTypeFromName(text);
    Ptr<StorageData> item = field->elements();
    xmlNode* child = skipComments(block->children);
    // The two advance separately, since comments and blank text use up a child but no item. The
    // walk ends when either runs out.
    while (item && child) {
        if (adapter && item->typeCode() == dtRootRef) {
            handConverters();
            Ptr<IStorage> claimed = adapter->readReference(child, &references);
            if (claimed) {
                // A refused object leaves the item unset, yet both still move on, so the items
                // after it stay aligned with their elements.
                if (beingRead(claimed.get()))
                    error("XML_RefCycle",
                          "Reference \"%s\" leads back to an object that is still being read.", name.c_str());
                else
                    item->setRootRef(Ptr<Root>(claimed));
                item = item->next();
                child = child->next;
                continue;
            }
        }
        if (!nameIsNoCase(child, "element")) {
            child = child->next;
            continue;
        }
        // Only the item moves on; the same child is then tried against the next item.
        if (item->typeCode() != etype) {
            warning("XML_UnexpectedType", "Expected type of StorageData \"%s\" insted of \"%s\".",
                    storageTypeName(etype).c_str(), storageTypeName(item->typeCode()).c_str());
            item = item->next();
            continue;
        }
        // readValue() works on currentNode, which points at the item for the length of that call
        // alone.
        currentNode = child;
        readValue(item.get());
        currentNode = block;
        item = item->next();
        child = child->next;
    }
    currentNode = block;
}

// A blank text, "-1" and "4294967296" are all refused, and number is written on success only.
bool XML::readReferenceNumber(const std::string& text, const std::string& name, uint32_t& number) {
    int64_t read = 0;
    if (readWhole(text, 0, UINT32_MAX, read) == WholeText::fits) {
        number = static_cast<uint32_t>(read);
        return true;
    }
    error("XML_RefMalformed", "Reference number '%s' of \"%s\" is not a whole number from 0 to %u.",
          shownText(text).c_str(), name.c_str(), UINT32_MAX);
    return false;
}

// The text may have to be converted for display, so that is left until a refusal needs it.
void XML::checkTaken(const StorageData* field, const std::string& text, bool taken) {
    if (!taken)
        refuseValue(field, shownText(text));
}

void XML::refuseValue(const StorageData* field, const std::string& shown) {
    error("XML_ValueRefused", "Value '%s' of element \"%s\" is not one its field takes.", shown.c_str(),
          field->name().c_str());
}

void XML::readString(StorageData* field, const std::string& text) {
    std::string held = text;
    if (!isAscii(text)) {
        // A character without a windows-1251 form does not stop the read here: it becomes "?", and
        // one warning gives their number.
        ConvertedText cp1251 = toCp1251.convert(text);
        if (cp1251.replaced)
            warning("XML_CharReplaced",
                    "%u characters of \"%s\" can't be held in windows-1251 and were replaced with \"?\".",
                    cp1251.replaced, field->name().c_str());
        held = std::move(cp1251.text);
    }
    // Has to exist before setString() runs, because it is what picks up the part that the setter
    // refuses.
    RefusedPartScope refused;
    if (field->setString(held))
        return;
    if (!refused.part()) {
        checkTaken(field, text, false);
        return;
    }
    // The part's line: the element's, and the line breaks before the part, those stripped with the
    // blanks before the text too.
    const std::string raw = content(currentNode);
    // A text shorter than raw holds something other than blanks, because stripValueText() leaves
    // an all-blank text whole. find_first_not_of therefore finds a position and not npos.
    const size_t stripped = text.size() < raw.size() ? raw.find_first_not_of(" \t\n") : 0;
    // The offset counts bytes of held, the windows-1251 text that the field was given, not of the
    // UTF-8 text. It is capped at the end so that the count below stays inside the string.
    const size_t offset = std::min(refused.part()->offset, held.size());
    const auto breaks = std::count(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(stripped), '\n') +
                        std::count(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    xmlNode* const element = currentNode;
    refusedLine_ = xmlGetLineNo(element) + static_cast<long>(breaks);
    currentNode = nullptr; // the place is the part's line
    refuseValue(field, shownValueText(refused.part()->text));
    // Both go back together: the callers read on from this node, and a line left behind would show
    // up in later messages that have no node.
    currentNode = element;
    refusedLine_ = 0;
}

// Blocks and references go to their own readers; the other types take the element's text, convert
// it and hand it to the setter. A number that cannot be read is reported on the way and leaves the
// field unset, while a value the setter refuses is reported through checkTaken().
void XML::readValue(StorageData* field) {
    DataType type = field->typeCode();
    if (type == dtBlock) {
        readBlock(field);
        return;
    }
    if (type == dtRootRef) {
        readRootRef(field);
        return;
    }
    const std::string text = stripValueText(content(currentNode));
    int64_t whole = 0;
    switch (type) {
    case dtBool:
        // The two words are tried first, in either case. Other texts must be a number, where a
        // blank one is refused and any value but 0 means true.
        if (equalsNoCase(text, "true"))
            checkTaken(field, text, field->setBool(true));
        else if (equalsNoCase(text, "false"))
            checkTaken(field, text, field->setBool(false));
        else if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setBool(whole != 0));
        return;
    case dtChar: {
        // Converted before the first byte is taken, because a Cyrillic letter has two bytes in
        // UTF-8 and one in windows-1251: D0 96 becomes C6. An empty text gives a zero character,
        // while a lone space is left by stripValueText() and stored as a space.
        ConvertedText c = toCp1251.convert(text);
        checkTaken(field, text, field->setChar(c.text.empty() ? '\0' : c.text[0]));
        return;
    }
    case dtShort:
        // The cast loses nothing, since readWholeValue() has confined the number to the range of
        // the field's type; the same holds for the whole-number cases below.
        if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setShort(static_cast<int16_t>(whole)));
        return;
    case dtLong:
        if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setLong(static_cast<int32_t>(whole)));
        return;
    case dtDateTime:
        // Read in decimal only, as dtDateTime is not among the types that take "0x".
        if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setDateTime(DateTime(static_cast<uint32_t>(whole))));
        return;
    case dtByte:
        if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setByte(static_cast<uint8_t>(whole)));
        return;
    case dtUShort:
        if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setUShort(static_cast<uint16_t>(whole)));
        return;
    case dtULong:
        if (readWholeValue(field, text, whole))
            checkTaken(field, text, field->setULong(static_cast<uint32_t>(whole)));
        return;
    case dtReal:
        if (double value = 0; readRealValue(field, text, value))
            checkTaken(field, text, field->setReal(value));
        return;
    case dtLReal:
        if (long double value = 0; readRealValue(field, text, value))
            checkTaken(field, text, field->setLReal(value));
        return;
    case dtString:
        readString(field, text);
        return;
    default:
        error("XML_UnforeseenType", "Unforeseen type of data for field \"%s\".", field->name().c_str());
        return;
    }
}

// Tries the forms in order: "null" empties the field, "ref" takes an object entered in references,
// and otherwise the element holds a new object, numbered by "val" when it has one. An object must
// be entered before a "ref" to it is read, so the order of elements in the text matters.
void XML::readRootRef(StorageData* field) {
    xmlNode* node = currentNode;
    const std::string name = field->name();
    std::string text;
    if (getProp(node, "null", text) && equalsNoCase(text, "true")) {
        field->setRootRef(Ptr<Root>());
        return;
    }
    if (getProp(node, "ref", text)) {
        uint32_t id = 0;
        if (!readReferenceNumber(text, name, id))
            return;
        Ptr<Root> object = references.entry(id);
        if (!object) {
            error("XML_RefMissing",
                  "Element %u for reference \"%s\" is missing in references map. Possible close() function "
                  "was called "
                  "during the loading.",
                  id, name.c_str());
            return;
        }
        // The object is in the map but its fields are not complete yet, and linking it would close
        // a ring of objects that hold each other.
        if (beingRead(object.get())) {
            error("XML_RefCycle", "Reference %u of \"%s\" leads back to an object that is still being read.",
                  id, name.c_str());
            return;
        }
        if (!field->setRootRef(object))
            error("XML_RefError", "Invalid element %u for reference \"%s\" in references map.", id,
                  name.c_str());
        return;
    }
    std::string typeName;
    // For the two compact layouts of readObject() the type is the value of the "storage" or
    // "block" attribute; otherwise it is the type of the "storage" child.
    if (!getProp(node, "storage", typeName) && !getProp(node, "block", typeName)) {
        xmlNode* storage = node->children;
        while (storage && !nameIsNoCase(storage, "storage"))
            storage = storage->next;
        if (!storage) {
            error("XML_ValMissing", "Data for reference \"%s\" is missing.", name.c_str());
            return;
        }
        if (!getProp(storage, "type", typeName)) {
            error("XML_ValTypeError", "Property \"type\" of reference \"%s\" is absent in \"<storage>\".",
                  name.c_str());
            return;
        }
    }
    // Checked ahead of createObject(), so that a text nested too deep does not get an object made
    // first and refused afterwards.
    if (nesting_ >= maxNesting) {
        error("XML_NestingTooDeep", "Element \"%s\" is nested deeper than %d levels.", typeName.c_str(),
              maxNesting);
        return;
    }
    // The number other elements refer to the object by, when it has one.
    uint32_t id = 0;
    // Read before the object is created, so a malformed number creates nothing. An object without
    // "val" gets no entry in references.
    const bool numbered = getProp(node, "val", text);
    if (numbered && !readReferenceNumber(text, name, id))
        return;
    Ptr<Root> object = field->createObject(typeName);
    if (!object) {
        error("XML_TypeIdError",
              "Can't create object with typeId \"%s\" for storage element \"%s\". Possible wrong format of "
              "file or "
              "function initZEFA() was not called berofe the loading.",
              typeName.c_str(), name.c_str());
        return;
    }
    bool entered = false;
    if (numbered) {
        // The first object keeps the number. This one is still read and given to its field, just
        // without an entry of its own.
        if (references.find(id)) {
            error("XML_RefDuplicate", "Element %u for reference \"%s\" is already in references map.", id,
                  name.c_str());
        } else {
            // Entered before its fields are read, so that a "ref" to it from inside is found and
            // reported as a cycle rather than as missing.
            references.enter(id, object);
            entered = true;
        }
    }
    // An object that is no IStorage has no fields to read and goes to the field as it was created.
    if (auto* storage = ZEFA::fastCast<IStorage>(object.get())) {
        readObject(storage);
        currentNode = node;
    }
    if (!field->setRootRef(object)) {
        error("XML_RefError", "Invalid element for reference \"%s\" in refeneces map.", name.c_str());
        // Empties the entry, so that later references do not get an object that its own field
        // refused. The flag keeps a duplicate number from wiping out the entry of the earlier
        // object.
        if (entered)
            references.enter(id, Ptr<Root>());
    }
}

// Reads one object at currentNode and then moves to the next sibling, so repeated calls read
// neighbouring nodes. Once none is left, the next call reports the end.
XML& operator>>(XML& document, IStorage* object) {
    try {
        if (!document.currentNode) {
            document.error("XML_unexpected_end", "Unexpected end of XML file.");
            return document;
        }
        document.refuseUnheldTexts();
        document.readObject(object);
        if (document.currentNode)
            document.currentNode = document.currentNode->next;
    } catch (const ExceptionXML& e) {
        // Reported in the document's own errors and then thrown on, so that the caller still
        // learns of the failure.
        document.error("DDF_format_error", "%s", e.what());
        throw;
    }
    return document;
}

} // namespace ZEFA
