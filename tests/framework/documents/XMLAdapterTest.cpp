/*
 * Checks an XML adapter from two sides: plugged into the writing and reading of whole documents,
 * and called directly for its text, colour and reference services. The small adapter here claims
 * widgets and answers null or false for other objects, which the document then writes as generic
 * elements. Writing and reading each pass a ReferencesMap along, so an object met twice is written
 * in full once, with a number, and afterwards as a reference to that number. The text converters
 * are the other shared state: an adapter uses its own or ones handed to it. The fixture registers
 * the storage types before each test and checks for leaked parts after it.
 */
#include "framework/documents/IXMLAdapter.h"
#include "framework/documents/XmlNodes.h"
#include "support/DocumentHelpers.h"
#include "support/StorageTestTypes.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace testsupport;

namespace {

// Writes widgets as <widget> elements holding their label; declines everything else.
class WidgetAdapter : public IXMLAdapter {
public:
    // Null tells the caller that the object is declined, so the cast comes before anything is
    // added to the parent. The element must exist before writeRef, which puts the "val" or "ref"
    // attribute on it. When writeRef returns true the element only points to an earlier one, and
    // the label is left out.
    xmlNode* writeObject(const Ptr<IStorage>& object, xmlNode* parent, ReferencesMap* references) override {
        auto* widget = dynamic_cast<Widget*>(object.get());
        if (!widget)
            return nullptr;
        xmlNode* node = xmlNewChild(parent, nullptr, xmlnodes::xc("widget"), nullptr);
        if (!writeRef(object, node, references))
            addText(node, widget->label);
        return node;
    }
    // Null for a foreign element name leaves the node to the caller. A known "ref" gives back the
    // object already read, so two places that shared a widget share it again.
    Ptr<IStorage> readReference(xmlNode* node, ReferencesMap* references) override {
        if (!xmlnodes::nameIs(node, "widget"))
            return nullptr;
        if (Ptr<IStorage> known = readRef(node, references))
            return known;
        Ptr<Widget> widget(new Widget);
        widget->label = getText(node);
        std::string val;
        // Enters the widget under its number so that a later "ref" with that number finds it. The
        // map may be null, and an object written only once carries no "val"; both cases skip this
        // step.
        if (references && xmlnodes::getProp(node, "val", val))
            references->enter(static_cast<uint32_t>(std::stoul(val)), Ptr<Root>(widget));
        return Ptr<IStorage>(widget);
    }
    // Fills an object that already exists instead of creating one. False leaves it unchanged.
    bool readObject(IStorage* object, xmlNode* node, ReferencesMap*) override {
        auto* widget = dynamic_cast<Widget*>(object);
        if (!widget || !xmlnodes::nameIs(node, "widgetbody"))
            return false;
        widget->label = getText(node);
        return true;
    }
};

class XMLAdapterTest : public ::testing::Test {
protected:
    void SetUp() override { registerStorageTestTypes(); }
    // The handles local to the test body are gone by now. The count has to follow disposeAll,
    // since parts still alive before it are not yet leaks.
    void TearDown() override {
        Part::disposeAll();
        EXPECT_EQ(Part::alive(), 0u) << "parts leaked";
    }
};

// A new element under the document's root, made on first use.
xmlNode* newNode(xmlDoc* doc, const char* content) {
    // The document owns the root and the nodes made here, so callers free just the document, and
    // no node may be used after that.
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root) {
        root = xmlNewDocNode(doc, nullptr, xmlnodes::xc("root"), nullptr);
        xmlDocSetRootElement(doc, root);
    }
    return xmlNewChild(root, nullptr, xmlnodes::xc("n"), content ? xmlnodes::xc(content) : nullptr);
}

TEST_F(XMLAdapterTest, DocumentsOfferReferencesAndObjectsToTheAdapter) {
    Ptr<WidgetAdapter> adapter(new WidgetAdapter);
    Ptr<Widget> w(new Widget);
    w->label = "\xCF\xF0\xE8\xE2\xE5\xF2"; // Cyrillic in windows-1251
    Ptr<Part> plain(new Part);
    plain->name = "plain";
    Ptr<Part> top(new Part);
    // The widget is both partner and list member, which makes it shared. It should be written in
    // full at the partner, as number 1, and in the list as a bare reference to 1.
    top->partner = w;
    top->parts.assign({w, plain});

    std::string text = writeXmlText(top.get(), "windows-1251", adapter);
    EXPECT_NE(text.find("<widget val=\"1\" element=\"partner\">" + w->label + "</widget>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<widget ref=\"1\"/>"), std::string::npos) << text;
    // The adapter declines this part, so it gets the generic element, but its number 2 continues
    // the count the widget began. Both kinds draw on one numbering.
    EXPECT_NE(text.find("<element val=\"2\" storage=\"Part\">"), std::string::npos) << text;
    EXPECT_EQ(text.find("name=\"partner\" val"), std::string::npos) << text; // no generic element for it

    Ptr<Part> read(new Part);
    EXPECT_EQ(readXmlText(text, read.get(), adapter), std::vector<std::string>());
    auto* rw = dynamic_cast<Widget*>(read->partner.get());
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->label, w->label);
    // Stops the test here on a wrong size, because front() and back() on an empty container are
    // undefined.
    ASSERT_EQ(read->parts.size(), 2u);
    // Compares addresses, not labels: a second widget with an equal label would mean the sharing
    // was lost.
    EXPECT_EQ(read->parts.front().get(), rw);
    EXPECT_EQ(read->parts.back()->name, "plain");

    // An object node without "storage" is offered whole to the adapter.
    Ptr<Widget> target(new Widget);
    // The comment ahead of the element must be skipped for the adapter to be offered the right
    // node.
    EXPECT_EQ(readXmlText("<zefa><!-- c --><widgetbody>body</widgetbody></zefa>", target.get(), adapter),
              std::vector<std::string>());
    EXPECT_EQ(target->label, "body");
    EXPECT_EQ(target->initCalls, 0);
}

TEST_F(XMLAdapterTest, ToXmlStringReturnsTheWholeText) {
    Ptr<WidgetAdapter> adapter(new WidgetAdapter);
    Ptr<Widget> w(new Widget);
    w->label = "label";
    writeXmlText(w.get(), "UTF-8", adapter); // a document hands its converters over, then goes
    EXPECT_EQ(adapter->toUtf8, nullptr);
    // With no converters left from the document, the adapter has to manage on its own here.
    EXPECT_EQ(adapter->toXmlString(Ptr<Root>(w)), "\n  <widget>label</widget>\n");
    // A text of 3000 characters shows that the result is not cut at some smaller size.
    w->label = std::string(3000, 'y');
    EXPECT_EQ(adapter->toXmlString(Ptr<Root>(w)), "\n  <widget>" + w->label + "</widget>\n");
    Ptr<Part> declined(new Part);
    EXPECT_EQ(adapter->toXmlString(Ptr<Root>(declined)), "");
    EXPECT_EQ(adapter->toXmlString(Ptr<Root>()), "");
    // WidgetAdapter overrides neither value method, so this tests the inherited answer, which is
    // to decline.
    EXPECT_FALSE(adapter->writeValue(declined->findStorageData("name"), nullptr));
    EXPECT_FALSE(adapter->readValue(declined->findStorageData("name"), nullptr));
}

TEST_F(XMLAdapterTest, TextAndColourServices) {
    Ptr<WidgetAdapter> adapter(new WidgetAdapter);
    xmlDoc* doc = xmlNewDoc(xmlnodes::xc("1.0"));
    xmlNode* node = newNode(doc, nullptr);
    adapter->addText(node, "ab");
    // Text goes in as windows-1251 and is held as UTF-8: byte CF becomes D0 9F and F0 becomes D1
    // 80. The second call appends to the first one's text.
    adapter->addText(node, "\xCF\xF0");
    EXPECT_EQ(xmlnodes::content(node), "ab\xD0\x9F\xD1\x80");
    // The child's text counts as part of the node's. Its first character exists in windows-1251 as
    // B9; the second does not, so it reads as "?" and is the one replacement counted.
    xmlNewChild(node, nullptr, xmlnodes::xc("c"), xmlnodes::xc("\xE2\x84\x96\xE4\xB8\xAD"));
    uint32_t replaced = 0;
    EXPECT_EQ(adapter->getText(node, &replaced), "ab\xCF\xF0\xB9?");
    EXPECT_EQ(replaced, 1u);
    EXPECT_TRUE(adapter->ownsConverters);

    // Six hexadecimal digits are the minimum, so 255 is padded to "#0000FF". A negative value is
    // written by its 32-bit pattern, which makes -1 eight digits long.
    const std::pair<int32_t, const char*> colours[] = {
        {0xFF8000, "#FF8000"}, {255, "#0000FF"}, {0, "#000000"}, {-1, "#FFFFFFFF"}};
    for (const auto& [colour, text] : colours) {
        xmlNode* c = newNode(doc, nullptr);
        adapter->addColor(c, colour);
        EXPECT_EQ(xmlnodes::content(c), text);
    }
    // Every colour written reads back ("#FFFFFFFF" was held at 0x7FFFFFFF); a text that is no colour
    // ("#12xyz" was 0x12, "#" black) is refused and reads as white.
    const std::pair<const char*, int32_t> read[] = {
        {"#FF8000", 0xFF8000}, {"#ff8000", 0xFF8000}, {"#12xyz", 0xFFFFFF}, {"red", 0xFFFFFF},
        {"#", 0xFFFFFF},       {"", 0xFFFFFF},        {"#FFFFFFFF", -1},    {" #0000FF\n", 255}};
    for (const auto& [text, colour] : read)
        EXPECT_EQ(adapter->getColor(newNode(doc, text)), colour) << text;
    EXPECT_EQ(adapter->getColor(newNode(doc, nullptr)), 0xFFFFFF);

    // Converters handed over replace the adapter's own and stay usable after it is gone.
    TextConverter toCp1251(TextDirection::Utf8ToCp1251), toUtf8(TextDirection::Cp1251ToUtf8);
    // The adapter keeps the addresses it is given and must not delete them, since both objects
    // live on this function's stack.
    adapter->setConverters(&toCp1251, &toUtf8);
    EXPECT_FALSE(adapter->ownsConverters);
    EXPECT_EQ(adapter->toUtf8, &toUtf8);
    adapter = nullptr;
    EXPECT_EQ(toUtf8.convert("\xCF").text, "\xD0\x9F");
    xmlFreeDoc(doc);
}

TEST_F(XMLAdapterTest, ReferenceServices) {
    Ptr<WidgetAdapter> adapter(new WidgetAdapter);
    xmlDoc* doc = xmlNewDoc(xmlnodes::xc("1.0"));
    ReferencesMap references;
    Ptr<Widget> shared(new Widget);
    Ptr<Widget> extra = shared;       // held twice: gets a number
    Ptr<IStorage> single(new Widget); // held by the caller's handle alone

    xmlNode* n1 = newNode(doc, nullptr);
    EXPECT_FALSE(adapter->writeRef(single, n1, nullptr));
    EXPECT_FALSE(adapter->writeRef(single, n1, &references));
    EXPECT_FALSE(xmlnodes::hasProp(n1, "val"));
    // False with a map does not mean that nothing was written: the node now carries "val", and the
    // caller still has to write the object's content. The second call below returns true, as "ref"
    // alone is enough there.
    EXPECT_FALSE(adapter->writeRef(Ptr<IStorage>(shared), n1, &references));
    std::string value;
    EXPECT_TRUE(xmlnodes::getProp(n1, "val", value));
    EXPECT_EQ(value, "1");
    xmlNode* n2 = newNode(doc, nullptr);
    EXPECT_TRUE(adapter->writeRef(Ptr<IStorage>(shared), n2, &references));
    EXPECT_TRUE(xmlnodes::getProp(n2, "ref", value));
    EXPECT_EQ(value, "1");

    // The map filled while writing also serves for reading, so number 1 leads back to the same
    // object.
    EXPECT_EQ(adapter->readRef(n2, &references).get(), static_cast<IStorage*>(shared.get()));
    EXPECT_FALSE(adapter->readRef(n2, nullptr));
    // This node has a "val" but no "ref", so there is nothing to look up.
    EXPECT_FALSE(adapter->readRef(n1, &references));
    xmlNewProp(n1, xmlnodes::xc("ref"), xmlnodes::xc("9"));
    // Number 9 was never entered, so no object comes back, yet the lookup leaves an entry for 9 in
    // the map.
    EXPECT_FALSE(adapter->readRef(n1, &references));
    EXPECT_TRUE(references.contains(9));
    xmlFreeDoc(doc);
}

} // namespace
