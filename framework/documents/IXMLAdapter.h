#pragma once
// Interface through which a data-file adapter takes over the XML form of the objects it knows, with the
// text, colour and reference services it offers to its implementations.

#include "framework/documents/IOF.h"
#include "framework/documents/ReferencesMap.h"
#include "framework/storage/IStorage.h"
#include "framework/util/TextConverter.h"

#include <libxml/tree.h>

namespace ZEFA {

class XML;

class IXMLAdapter : public virtual Root, public virtual IIOAdapter {
public:
    IXMLAdapter();
    ~IXMLAdapter() override;

    // Writes the object as an element of its own under the parent and returns it, or null (declined).
    virtual xmlNode* writeObject(const Ptr<IStorage>& object, xmlNode* parent, ReferencesMap* references) = 0;
    // Creates and fills the object that the node stands for, or returns an empty handle (declined).
    virtual Ptr<IStorage> readReference(xmlNode* node, ReferencesMap* references) = 0;
    // Fills the object from the node; false when declined.
    virtual bool readObject(IStorage* object, xmlNode* node, ReferencesMap* references) = 0;
    // Takes a document's converters (not owned), closing converters of its own first.
    virtual void setConverters(TextConverter* toCp1251, TextConverter* toUtf8);
    // The adapter's XML text of the object: everything between the tags of a fresh root.
    std::string toXmlString(const Ptr<Root>& object) override;
    // Hooks for an implementation's own form of one value; the base handles nothing.
    virtual bool writeValue(const Ptr<StorageData>& value, xmlNode* node) { return false; }
    virtual bool readValue(const Ptr<StorageData>& value, xmlNode* node) { return false; }

    // Appends the windows-1251 text, as UTF-8, to the node's content. `replaced` (if given) receives the
    // number of characters that could not be carried and became "?".
    void addText(xmlNode* node, const std::string& text, uint32_t* replaced = nullptr);
    // The node's whole text content in windows-1251; characters it cannot hold become "?".
    std::string getText(xmlNode* node, uint32_t* replaced = nullptr);
    // Appends the colour as "#%06X".
    void addColor(xmlNode* node, const int32_t& color);
    // The colour of "#" and one to eight hexadecimal digits; 0xFFFFFF without text. Any other text is
    // refused at the node's line and gives 0xFFFFFF.
    int32_t getColor(xmlNode* node);
    // Writes "ref" for an object already numbered (true), or "val" with a new number for an object that
    // other handles hold too (false: the caller writes the object's content).
    bool writeRef(const Ptr<IStorage>& object, xmlNode* node, ReferencesMap* references);
    // The number of the node's attribute ("ref", "val") read whole: false without the attribute, and
    // false with the text refused at the node's line when it is no whole number of 32 bits.
    bool referenceNumber(const xmlNode* node, const char* attribute, uint32_t& number);
    // The object that the node's "ref" names, empty when none.
    Ptr<IStorage> readRef(xmlNode* node, ReferencesMap* references);

    // Reports a value that the adapter refuses as an error of the reading document at the node's line;
    // nothing without a reading document.
    void refuse(const xmlNode* node, const std::string& key, const std::string& text);

    TextConverter* toUtf8;
    TextConverter* toCp1251;
    bool ownsConverters;
    // The document reading through the adapter: set with its converters, dropped when it goes.
    XML* reader = nullptr;

private:
    void ensureConverters();
};

} // namespace ZEFA
