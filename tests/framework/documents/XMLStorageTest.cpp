/*
 * Checks the XML form of stored objects from both sides: the text the writer gives for a known
 * object, and what the reader makes of sound, unusual and faulty texts. Tests fill objects such as
 * Part, Values or WithBlob, turn them into text with writeXmlText or a document over a stream, and
 * hand texts to readXmlText. That call returns the log lines of the read, usually compared as a
 * whole list, so an extra report fails a test as surely as a missing one. Refused input has to
 * leave a field as it was, so objects start from marker values. The fixture registers the types
 * before a test and afterwards checks that no Part is left alive.
 */
#include "framework/documents/ReadReport.h"
#include "framework/documents/XML.h"
#include "support/DocumentHelpers.h"
#include "support/StorageTestTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace ZEFA;
using namespace testsupport;

namespace testsupport {
// A field of the value type that has no text form.
template <class Class> class BlobNode : public ZEFA::StorageDataImplBase<Class> {
public:
    using ZEFA::StorageDataImplBase<Class>::StorageDataImplBase;
    // The code dtBlob is what leads the writer to give an empty element of type "Blob" and the
    // reader to report XML_UnforeseenType; ValueFaults relies on both.
    ZEFA::DataType typeCode() const override { return ZEFA::dtBlob; }
};
} // namespace testsupport

namespace {

// Puts a field without a text form ahead of an ordinary one, so a test can see that the reader
// goes on to "code" after it has refused "blob".
class WithBlob : public virtual IStorage {
public:
    std::string typeId() const override { return "WithBlob"; }
    // The 9 is a marker: the malformed values "0xZZ" and "0x" must leave it in place. A default of
    // 0 would look the same as a bad value read as zero.
    uint8_t code = 9;
    ZEFA_STORAGE_INLINE(WithBlob, IStorage)
    TEST_CUSTOM_FIELD_(BlobNode, blob, __COUNTER__)
    ZEFA_ATTR(uint8_t, code, code)
    ZEFA_STORAGE_END
};

// A test's local handles are gone by the time TearDown runs, so a part still counted there is held
// by something other than the test's own variables.
class XMLStorageTest : public ::testing::Test {
protected:
    // The texts name types such as "Part" and "Widget", and the reader creates objects from those
    // names alone, so the registration has to come before the first read.
    void SetUp() override { registerStorageTestTypes(); }
    void TearDown() override {
        // Goes before the count because parts that point at each other keep one another alive
        // after the last outside handle is gone. What is still alive after this call is a real
        // leak.
        Part::disposeAll();
        EXPECT_EQ(Part::alive(), 0u) << "parts leaked";
    }
};

// Fields other than the name keep their defaults. The caller must hold the returned handle, or use
// it within one statement, since a raw pointer taken from it does not keep the part alive.
Ptr<Part> makePart(const std::string& name) {
    Ptr<Part> p(new Part);
    p->name = name;
    return p;
}

// Gives the parts by index as plain pointers. Null entries stay in the result, so index 2 here is
// the third entry of the list. The pointers own nothing and hold only as long as the list keeps
// its parts.
std::vector<Part*> listOf(const Part& p) {
    std::vector<Part*> out;
    for (const auto& e : p.parts)
        out.push_back(e.get());
    return out;
}

// The declaration of a text written as UTF-8 or with an empty encoding name: it mentions no
// encoding. A windows-1251 text begins differently and can't be compared with this.
const char* const header = "<?xml version=\"1.0\"?>\n";

// Compares whole texts, so the order of fields and attributes, the indentation and the form of
// empty values are all fixed here. A change to any of them changes the file format and has to show
// up in this test.
TEST_F(XMLStorageTest, ExactFormOfAKnownObject) {
    Ptr<Part> top = makePart("top");
    top->weight = 2.5;
    Ptr<Part> x = makePart("x");
    x->count = -7;
    top->partner = x;
    // x is now both the partner and a list entry. The partner field is written first, so x appears
    // there in full under val="1" and the list holds only ref="1". The null entry becomes
    // null="true" and still counts towards size="2".
    top->parts = {x, nullptr};
    // Items of a block carry neither type nor name, as the block's "etype" gives the type for
    // them. An empty block has nothing to describe and leaves "etype" out, as in the "parts" of x.
    std::string expected = std::string(header) +
                           "<zefa object=\"test\" version=\"1.4\" storage=\"Part\">\n"
                           "  <element type=\"String\" name=\"name\">top</element>\n"
                           "  <element type=\"Real\" name=\"weight\">2.5</element>\n"
                           "  <element type=\"Long\" name=\"count\">0</element>\n"
                           "  <element type=\"RootRef\" name=\"partner\" val=\"1\" storage=\"Part\">\n"
                           "    <element type=\"String\" name=\"name\">x</element>\n"
                           "    <element type=\"Real\" name=\"weight\">0</element>\n"
                           "    <element type=\"Long\" name=\"count\">-7</element>\n"
                           "    <element type=\"RootRef\" name=\"partner\" null=\"true\"/>\n"
                           "    <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
                           "  </element>\n"
                           "  <element type=\"Block\" name=\"parts\" size=\"2\" etype=\"RootRef\">\n"
                           "    <element ref=\"1\"/>\n"
                           "    <element null=\"true\"/>\n"
                           "  </element>\n"
                           "</zefa>\n";
    EXPECT_EQ(writeXmlText(top.get()), expected);

    // A pure list object carries "block" and its items directly; an empty name and version are left out.
    Ptr<PartList> list(new PartList);
    // The same x gets val="1" again, with its fields in full: numbers belong to one document, and
    // nothing carries over from the text written above.
    list->push_back(x);
    std::ostringstream out;
    {
        // There is no call to close(): the document saves when it is destroyed at the end of this
        // block. The stream must not be read before that, as nothing has reached it yet.
        XML doc(out, "", "", "");
        doc << list.get();
    }
    EXPECT_EQ(out.str(), std::string(header) +
                             "<zefa block=\"PartList\" size=\"1\" etype=\"RootRef\">\n"
                             "  <element val=\"1\" storage=\"Part\">\n"
                             "    <element type=\"String\" name=\"name\">x</element>\n"
                             "    <element type=\"Real\" name=\"weight\">0</element>\n"
                             "    <element type=\"Long\" name=\"count\">-7</element>\n"
                             "    <element type=\"RootRef\" name=\"partner\" null=\"true\"/>\n"
                             "    <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
                             "  </element>\n"
                             "</zefa>\n");
}

// Sharing has to survive the round trip: objects that were one before the write must be one object
// after the read, not equal copies.
TEST_F(XMLStorageTest, SharedAndEmptyReferencesRoundTrip) {
    Ptr<Part> top = makePart("top");
    Ptr<Part> a = makePart("a");
    Ptr<Part> b = makePart("b");
    b->partner = a;
    Ptr<Widget> w(new Widget);
    w->name = "w";
    w->label = "widget";
    w->dims = {4, 5, 6};
    w->partner = b;
    top->partner = a;
    // a is reached three times: from top, from b and as the last entry. b is reached as an entry
    // and from w. Following the order of writing, a is written in full as 1, b as 2 and w as 3;
    // the other places hold references to them.
    top->parts = {b, nullptr, w, a};

    std::string text = writeXmlText(top.get());
    Ptr<Part> read(new Part);
    // An empty log means that the read gave neither an error nor a warning.
    EXPECT_EQ(readXmlText(text, read.get()), std::vector<std::string>());

    // ASSERT stops the test here, because the next lines follow the pointer.
    ASSERT_TRUE(read->partner);
    Part* ra = read->partner.get();
    EXPECT_EQ(ra->name, "a");
    std::vector<Part*> items = listOf(*read);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->name, "b");
    // Compares addresses, not names: a reader that made a second "a" would pass a check of the
    // name and fail this one.
    EXPECT_EQ(items[0]->partner.get(), ra);
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(items[3], ra);
    // The list is declared to hold Part, so the cast succeeds only if the reader created the type
    // named in the text instead of the type of the field.
    auto* rw = dynamic_cast<Widget*>(items[2]);
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->label, "widget");
    EXPECT_EQ(rw->name, "w");
    EXPECT_EQ(rw->dims, (std::array<uint32_t, 3>{4, 5, 6}));
    EXPECT_EQ(rw->partner.get(), items[0]);
    // One initialisation per object, however often it is referred to: ra is reached from three
    // places and still counts 1.
    EXPECT_EQ(read->initCalls, 1);
    EXPECT_EQ(ra->initCalls, 1);

    // Writing what was read gives the same text again.
    EXPECT_EQ(writeXmlText(read.get()), text);
}

// A reference to an object whose fields are still being read would close a cycle: it is refused and the
// field keeps its value, so what was read is a tree with shared parts, freed with its last handle.
TEST_F(XMLStorageTest, ReferencesBackIntoObjectsBeingReadAreRefused) {
    Ptr<Part> top = makePart("top");
    Ptr<Part> a = makePart("a");
    Ptr<Part> b = makePart("b");
    a->partner = b; // a cycle below the top object
    b->partner = a;
    Ptr<Widget> w(new Widget);
    w->partner = top; // back to the top object, written again inline, and from there to w itself
    top->partner = a;
    top->parts = {b, nullptr, w, a};
    std::string text = writeXmlText(top.get());
    // The text is complete by now, so the objects may go. a and b hold each other, so clearing the
    // handles alone would not free them; disposeAll has to break the links. The count must be 0
    // here for the one at the end to speak only of the parts that were read.
    Part::disposeAll();
    top = a = b = nullptr;
    w = nullptr;
    ASSERT_EQ(Part::alive(), 0u);

    Ptr<Part> read(new Part);
    // a is 1 and b, written inside it, is 2. b's partner refers to 1 while a is still open, which
    // gives the first line. w is 3 and holds a second, inline copy of top, whose list refers to 3
    // while w is open, which gives the second. An item of a block has no name, hence the empty
    // quotes.
    EXPECT_EQ(
        readXmlText(text, read.get()),
        (std::vector<std::string>{
            "E|XML_RefCycle|Reference 1 of \"partner\" leads back to an object that is still being read.",
            "E|XML_RefCycle|Reference 3 of \"\" leads back to an object that is still being read."}));
    Part* ra = read->partner.get();
    ASSERT_TRUE(ra && ra->partner);
    EXPECT_EQ(ra->partner->name, "b");
    // The refused reference leaves the partner empty, and that is what cuts the cycle between a
    // and b.
    EXPECT_FALSE(ra->partner->partner);
    std::vector<Part*> items = listOf(*read);
    ASSERT_EQ(items.size(), 4u);
    auto* rw = dynamic_cast<Widget*>(items[2]);
    ASSERT_TRUE(rw && rw->partner);
    EXPECT_EQ(rw->partner->name, "top");
    EXPECT_EQ(rw->partner->partner.get(), ra); // a was complete by then
    // The refused entry for w stays in the list as a null, so the other entries keep their
    // positions and the length is still four.
    EXPECT_EQ(listOf(*rw->partner), (std::vector<Part*>{ra->partner.get(), nullptr, nullptr, ra}));
    // Dropping this one handle must free the whole tree without help from disposeAll; a cycle that
    // slipped through would leave parts alive. The plain pointers ra and rw must not be used after
    // this line.
    read = nullptr;
    EXPECT_EQ(Part::alive(), 0u);
}

// Gives the text form of a value of each field type used, then reads it back, including what the
// text form loses on the way.
TEST_F(XMLStorageTest, ValueTextFormsAndBlocksOfBlocks) {
    Ptr<Values> v(new Values);
    v->flag = true;
    v->code = 200;
    v->letter = 'A';
    v->small = -5;
    v->port = 65535;
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would not be an int expression.
    v->count = -2147483647 - 1;
    v->big = 4294967295u;
    // Reals are written with six significant digits. This one comes back as 0.333333, and
    // 123456789 is written as 1.23457e+08 and comes back as 123457000.
    v->weight = 1.0 / 3;
    v->precise = 123456789.0L;
    v->text = "  two words ";
    v->when = DateTime(4000000000u);
    v->grid = {{1, 2}, {}, {3}};
    v->tags = {"a", ""};
    v->ids = {7};
    std::string text = writeXmlText(v.get());
    // Looks for the pieces anywhere in the text, so the order of the fields is not checked here.
    // The longer pieces hold their line breaks and indentation, which fixes the layout of nested
    // blocks.
    for (const char* line : {"<element type=\"Bool\" name=\"flag\">1</element>",
                             "<element type=\"Byte\" name=\"code\">200</element>",
                             "<element type=\"Char\" name=\"letter\">A</element>",
                             "<element type=\"Short\" name=\"small\">-5</element>",
                             "<element type=\"UShort\" name=\"port\">65535</element>",
                             "<element type=\"Long\" name=\"count\">-2147483648</element>",
                             "<element type=\"ULong\" name=\"big\">4294967295</element>",
                             "<element type=\"Real\" name=\"weight\">0.333333</element>",
                             "<element type=\"LReal\" name=\"precise\">1.23457e+08</element>",
                             "<element type=\"String\" name=\"text\">  two words </element>",
                             "<element type=\"DateTime\" name=\"when\">4000000000</element>",
                             "<element type=\"Block\" name=\"grid\" size=\"3\" etype=\"Block\">\n"
                             "    <element size=\"2\" etype=\"Long\">\n"
                             "      <element>1</element>\n"
                             "      <element>2</element>\n"
                             "    </element>\n"
                             "    <element size=\"0\"/>\n"
                             "    <element size=\"1\" etype=\"Long\">\n",
                             "<element type=\"Block\" name=\"tags\" size=\"2\" etype=\"String\">\n"
                             "    <element>a</element>\n"
                             "    <element/>\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    Ptr<Values> r(new Values);
    // Starts with a longer row than any in the text: reading has to replace the old content.
    // Appending to it, or leaving nines behind, would fail the comparison below.
    r->grid = {{9, 9, 9, 9}};
    EXPECT_EQ(readXmlText(text, r.get()), std::vector<std::string>());
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->code, 200);
    EXPECT_EQ(r->letter, 'A');
    EXPECT_EQ(r->small, -5);
    EXPECT_EQ(r->port, 65535);
    EXPECT_EQ(r->count, INT32_MIN);
    EXPECT_EQ(r->big, 4294967295u);
    // The expected numbers are those of the written text, not the ones first stored; see the six
    // digits above.
    EXPECT_EQ(r->weight, 0.333333);
    EXPECT_EQ(r->precise, 123457000.0L);
    EXPECT_EQ(r->text, "two words"); // values are stripped on reading
    EXPECT_EQ(r->when, DateTime(4000000000u));
    EXPECT_EQ(r->grid, (std::vector<std::vector<int32_t>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(r->tags, (std::list<std::string>{"a", ""}));
    EXPECT_EQ(r->ids, (std::list<uint32_t>{7}));
}

// Collects the spellings a reader takes without a word: an empty log is expected for every one,
// beside the right value.
TEST_F(XMLStorageTest, AcceptedReadingForms) {
    struct Case {
        const char* type;
        const char* name;
        const char* text;
        std::function<bool(const Values&)> check;
        // The two cases that expect false start from true. With the usual start of false, a flag
        // that was not read at all would pass them.
        bool startFlag = false;
    };
    // Blanks around a number are ignored, and an empty number or character reads as zero. A string
    // made only of blanks is kept whole, although blanks around other text are stripped.
    // Hexadecimal digits may be in either case after "0x". The last two cases show that a DateTime
    // field accepts elements declared as ULong and as String.
    const Case cases[] = {
        {"Byte", "code", "0xC8", [](const Values& v) { return v.code == 200; }},
        {"Byte", "code", " 200 \n", [](const Values& v) { return v.code == 200; }},
        {"Bool", "flag", "TRUE", [](const Values& v) { return v.flag; }},
        {"Bool", "flag", "True", [](const Values& v) { return v.flag; }},
        {"Bool", "flag", " 1\n", [](const Values& v) { return v.flag; }},
        {"Bool", "flag", "0", [](const Values& v) { return !v.flag; }, true},
        {"Bool", "flag", "false", [](const Values& v) { return !v.flag; }, true},
        {"ULong", "big", "0xFFFFFFFF", [](const Values& v) { return v.big == 4294967295u; }},
        {"ULong", "big", "0xffffffff", [](const Values& v) { return v.big == 4294967295u; }},
        {"Long", "count", " +12\t", [](const Values& v) { return v.count == 12; }},
        {"Long", "count", "-2147483648", [](const Values& v) { return v.count == INT32_MIN; }},
        {"Short", "small", "-32768", [](const Values& v) { return v.small == -32768; }},
        {"Long", "count", "", [](const Values& v) { return v.count == 0; }},
        {"Real", "weight", "1e3", [](const Values& v) { return v.weight == 1000.0; }},
        {"Real", "weight", "-1.000000", [](const Values& v) { return v.weight == -1.0; }},
        {"Real", "weight", " ", [](const Values& v) { return v.weight == 0.0; }},
        {"String", "text", "   ", [](const Values& v) { return v.text == "   "; }},
        {"String", "text", "&lt;a&amp;b&gt;", [](const Values& v) { return v.text == "<a&b>"; }},
        {"Char", "letter", "", [](const Values& v) { return v.letter == 0; }},
        {"ULong", "when", "77", [](const Values& v) { return v.when == DateTime(77); }},
        {"String", "when", "78", [](const Values& v) { return v.when == DateTime(78); }},
    };
    for (const Case& c : cases) {
        // The text is put in unescaped, so "&lt;" reaches the parser as a character reference to
        // resolve. The comment before the element has to be skipped by the search for fields.
        std::string text = std::string("<zefa storage=\"Values\"><!-- c --><element type=\"") + c.type +
                           "\" name=\"" + c.name + "\">" + c.text + "</element></zefa>";
        Ptr<Values> v(new Values);
        // Start from values that no case expects, so an untouched field fails its check.
        v->flag = c.startFlag;
        v->code = 1;
        v->count = 1;
        v->letter = 'z';
        v->small = 1;
        v->big = 1;
        v->weight = -1;
        v->text = "start";
        v->when = DateTime(1);
        EXPECT_EQ(readXmlText(text, v.get()), std::vector<std::string>()) << text;
        EXPECT_TRUE(c.check(*v)) << text;
    }

    // The root may be "kbx" in any case; "StorageVal" names a reference; "element" and "storage" in any
    // case; fields in any order; the storage-child form.
    Ptr<Part> p(new Part);
    // "count" comes before "partner" and "name" after it, unlike the order in which a Part is
    // written, so fields must be found by name and not by position.
    EXPECT_EQ(readXmlText("<KBX><Storage type=\"Part\"><ELEMENT type=\"Long\" name=\"count\">3</ELEMENT>"
                          "<element type=\"StorageVal\" name=\"partner\" val=\"1\"><storage type=\"Part\">"
                          "<element type=\"String\" name=\"name\">inner</element></storage></element>"
                          "<element type=\"String\" name=\"name\">outer</element></Storage></KBX>",
                          p.get()),
              std::vector<std::string>());
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->name, "outer");
    ASSERT_TRUE(p->partner);
    EXPECT_EQ(p->partner->name, "inner");
    EXPECT_EQ(p->initCalls, 1);
}

TEST_F(XMLStorageTest, CyrillicTextRoundTripsThroughBothEncodings) {
    // Strings in memory hold windows-1251 whatever the encoding of the text. The literal is split
    // before the "5" because a hexadecimal escape takes in every hexadecimal digit that follows,
    // so "\xB95" would be one escape.
    const std::string cyr = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \xB9"
                            "5"; // "Привет, мир №5" in windows-1251
    for (const char* encoding : {"UTF-8", "windows-1251"}) {
        Ptr<Part> p = makePart(cyr);
        std::string text = writeXmlText(p.get(), encoding);
        if (std::string(encoding) == "windows-1251") {
            EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", 0), 0u);
            EXPECT_NE(text.find(cyr), std::string::npos); // stored as windows-1251 bytes
        }
        Ptr<Part> r(new Part);
        EXPECT_EQ(readXmlText(text, r.get()), std::vector<std::string>()) << encoding;
        EXPECT_EQ(r->name, cyr) << encoding;
    }
}

// A text is written only as long as a reader takes it, counted in UTF-8 as the parser counts (a Cyrillic
// letter twice): the longest reads back whole; a longer one fails the save, saying why, and writes nothing.
TEST_F(XMLStorageTest, ATextLongerThanAReaderTakesFailsTheSave) {
    // One 'N' is one byte in UTF-8 as well, so this text is exactly as long as the bound allows.
    const std::string longest(IOF::maxTextLength, 'N');
    Ptr<Part> read(new Part);
    EXPECT_EQ(readXmlText(writeXmlText(makePart(longest).get()), read.get()), std::vector<std::string>());
    // Compares sizes, so that a failure prints two numbers and not ten million letters.
    EXPECT_EQ(read->name.size(), longest.size());

    // These 5000001 letters take 5000001 bytes in memory, well below the bound, but two bytes each
    // in UTF-8: 10000002 in all, just above it.
    const std::string cyrillic(IOF::maxTextLength / 2 + 1, '\xCF'); // windows-1251 letters
    for (const std::string& name : {longest + "N", cyrillic}) {
        // The bound applies to the UTF-8 length in both encodings. The Cyrillic name would fit as
        // windows-1251 bytes and is refused all the same.
        for (const char* encoding : {"UTF-8", "windows-1251"}) {
            Ptr<RecordingLogger> log(new RecordingLogger);
            std::ostringstream out;
            {
                XML doc(out, "", "", encoding);
                doc.logger = log;
                // The handle is a temporary and ends with this statement, so the test no longer
                // holds the part when close() runs.
                doc << makePart(name).get();
                EXPECT_FALSE(doc.close()) << encoding;
            }
            EXPECT_EQ(out.str().size(), 0u) << encoding;
            // ASSERT, because the next check takes the first line of the log.
            ASSERT_EQ(log->count("E", "XMLSaveError"), 1u) << encoding;
            EXPECT_NE(log->lines[0].find(
                          "bytes in \"element\" is longer than the 10000000 bytes that a file can hold"),
                      std::string::npos)
                << log->lines[0];
        }
    }
    // A file keeps what it held, and the reason is the file's error.
    TempDir dir;
    const std::string file = dir.file("task.kbx");
    TempDir::write(file, "kept");
    {
        XML doc(file, std::ios_base::out, "", "", "UTF-8");
        doc.logger = Ptr<RecordingLogger>(new RecordingLogger);
        doc << makePart(cyrillic).get();
        EXPECT_FALSE(doc.close());
        // The reason can be asked for after the failed close(), as long as the document exists.
        EXPECT_EQ(doc.fileError(),
                  "a text of 10000002 bytes in \"element\" is longer than the 10000000 bytes "
                  "that a file can hold");
    }
    // Read after the document is destroyed, which shows that the destructor didn't write the file
    // after the failed close() either.
    EXPECT_EQ(TempDir::read(file), "kept");
}

TEST_F(XMLStorageTest, TextThatWindows1251CannotHoldIsRefusedAtItsLine) {
    Ptr<Part> p(new Part);
    // The literal is split after "\xAD" and "\x80" because "b" and "c" are hexadecimal digits and
    // would be drawn into the escape. The message shows both foreign characters as references but
    // names just the first: 20013 is U+4E2D in decimal.
    std::vector<std::string> log =
        readXmlText("<zefa storage=\"Part\"><element type=\"String\" name=\"name\">a\xE4\xB8\xAD"
                    "b\xF0\x9F\x98\x80"
                    "c</element><element type=\"Long\" name=\"count\">4</element></zefa>",
                    p.get());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "E|XML_CharNotHeld|\"a&#20013;b&#128512;c\" holds \"&#20013;\" (U+4E2D), which "
                           "windows-1251 cannot hold.");

    // Every refused text at the line of its character, whatever the element; comments are no text.
    Ptr<ReadReport> report(new ReadReport("part.xml"));
    {
        std::istringstream in("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<zefa storage=\"Part\">\n"
                              "<!-- Gr\xC3\xBC\xC3\x9F"
                              "e -->\n"
                              "<element type=\"String\" name=\"name\">first line\n"
                              "M\xC3\xBCnchen \xE2\x82\xAC</element>\n"
                              "<element type=\"Long\" name=\"count\"><![CDATA[1\n\xC3\x97]]></element>\n"
                              "</zefa>\n");
        XML document(in, "UTF-8");
        document.logger = report;
        document >> p.get();
    }
    std::vector<std::string> entries;
    for (const ReadReport::Entry& entry : report->entries())
        if (entry.error)
            entries.push_back(entry.place + ": " + entry.reason);
    EXPECT_EQ(entries,
              (std::vector<std::string>{
                  "line 5: \"first line\\nM&#252;nchen \x88\" holds \"&#252;\" (U+00FC), which "
                  "windows-1251 cannot hold.",
                  "line 7: \"1\\n&#215;\" holds \"&#215;\" (U+00D7), which windows-1251 cannot hold.",
                  "line 6: Number '1\\n?' of element \"count\" is not a whole number."}));

    // Control characters that XML cannot carry are written as "?" and reported, so the file stays readable.
    Ptr<Part> q = makePart(std::string("x\x01y\x98z", 5));
    // XML 1.0 does not allow the character 0x01, and windows-1251 assigns none to 0x98. Both are
    // counted in one warning for the field.
    Ptr<RecordingLogger> wlog(new RecordingLogger);
    std::ostringstream out;
    {
        XML doc(out, "", "", "UTF-8");
        doc.logger = wlog;
        doc << q.get();
        // A replaced character is a warning only: the save still succeeds.
        EXPECT_TRUE(doc.close());
    }
    EXPECT_EQ(wlog->lines,
              (std::vector<std::string>{"W|XML_CharReplaced|2 characters of \"name\" can't be written "
                                        "and were replaced with \"?\"."}));
    Ptr<Part> r(new Part);
    EXPECT_EQ(readXmlText(out.str(), r.get()), std::vector<std::string>());
    EXPECT_EQ(r->name, "x?y?z");
}

// A fault in one element must cost that element alone, leaving the rest of the object to be read
// and initialised as usual.
TEST_F(XMLStorageTest, ReaderFaultsAreReportedAndReadingGoesOn) {
    // Each fixture's faulty element is followed by a good "count" element that must still be read.
    struct Case {
        std::string body;
        std::vector<std::string> log;
        std::function<bool(const Part&)> check;
    };
    // Shows that a refused element touched neither field: the partner is still the old one and the
    // list still has its single entry.
    auto unchanged = [](const Part& p) {
        return p.partner && p.partner->name == "old" && p.parts.size() == 1;
    };
    // Both strings end inside the start tag, so a case can add its own attributes and then close
    // the element itself.
    const std::string ref = "<element type=\"RootRef\" name=\"partner\" ";
    const std::string parts = "<element type=\"Block\" name=\"parts\" ";
    // Log lines are compared letter by letter, so a change of wording in the reader has to be made
    // here too. An object of the wrong type behaves differently by place: as a block item its
    // number stays known, and a later reference finds an invalid element; as the value of a field
    // its number is not kept, and a later reference finds it missing.
    const std::vector<Case> cases = {
        {ref + "ref=\"7\"/>",
         {"E|XML_RefMissing|Element 7 for reference \"partner\" is missing in references map. Possible "
          "close() "
          "function was called during the loading."},
         unchanged},
        {parts + "size=\"1\" etype=\"RootRef\"><element val=\"1\" storage=\"Values\"/></element>" + ref +
             "ref=\"1\"/>",
         {"E|XML_RefError|Invalid element 1 for reference \"partner\" in references map."},
         [](const Part& p) { return p.partner && p.partner->name == "old" && p.parts.front() == nullptr; }},
        {ref + "val=\"3\" storage=\"Values\"/>" + ref + "ref=\"3\"/>",
         {"E|XML_RefError|Invalid element for reference \"partner\" in refeneces map.",
          "E|XML_RefMissing|Element 3 for reference \"partner\" is missing in references map. Possible "
          "close() "
          "function was called during the loading."},
         unchanged},
        {ref + "val=\"1\"/>", {"E|XML_ValMissing|Data for reference \"partner\" is missing."}, unchanged},
        {ref + "val=\"1\"><storage/></element>",
         {"E|XML_ValTypeError|Property \"type\" of reference \"partner\" is absent in \"<storage>\"."},
         unchanged},
        {ref + "val=\"1\" storage=\"Nope\"/>",
         {"E|XML_TypeIdError|Can't create object with typeId \"Nope\" for storage element \"partner\". "
          "Possible "
          "wrong format of file or function initZEFA() was not called berofe the loading."},
         unchanged},
        {parts + "etype=\"RootRef\"/>",
         {"E|XML_BlockSizeMissingn|Missing property \"size\" for block \"parts\"."},
         unchanged},
        {parts + "size=\"2\"><element null=\"true\"/><element null=\"true\"/></element>",
         {"E|XML_BlockETypeMissingn|Missing property \"etype\" for block \"parts\" with size 2."},
         [](const Part& p) {
             // The list has already taken the announced size of 2 when the missing "etype" is
             // noticed, and the first entry keeps its object. Faults of the size itself are found
             // earlier and leave the list at one entry.
             return p.parts.size() == 2 && p.parts.front() && p.parts.front()->name == "first";
         }},
        {parts + "size=\"1\" etype=\"Long\"><element>5</element></element>",
         {"W|XML_UnexpectedType|Expected type of StorageData \"Long\" insted of \"RootRef\"."},
         [](const Part& p) { return p.parts.size() == 1 && p.parts.front()->name == "first"; }},
        {parts + "size=\"5000000\" etype=\"RootRef\"/>",
         {"E|XML_BlockSizeLimit|Size 5000000 of block \"parts\" lies outside 0 to 1000000."},
         unchanged},
        {parts + "size=\"" + std::string(400, '7') + "\" etype=\"RootRef\"/>",
         {"E|XML_BlockSizeLimit|Size " + std::string(40, '7') +
          "... of block \"parts\" lies outside 0 to 1000000."},
         unchanged},
        {parts + "size=\"2x\" etype=\"RootRef\"/>",
         {"E|XML_NumberMalformed|Size '2x' of block \"parts\" is not a whole number."},
         unchanged},
        {parts + "size=\"-1\" etype=\"RootRef\"/>",
         {"E|XML_BlockSizeLimit|Size -1 of block \"parts\" lies outside 0 to 1000000."},
         unchanged},
        // A size is never trusted beyond the item elements the block holds (comments and text are none).
        {parts + "size=\"1000000\" etype=\"RootRef\"><element null=\"true\"/></element>",
         {"E|XML_BlockElementsMissing|Block \"parts\" announces 1000000 elements and holds 1."},
         unchanged},
        {parts + "size=\"3\" etype=\"RootRef\"><element null=\"true\"/><!-- 2 -->text<element null=\"true\"/>"
                 "</element>",
         {"E|XML_BlockElementsMissing|Block \"parts\" announces 3 elements and holds 2."},
         unchanged},
        // Nor short of them: the elements past the size are not dropped without a word.
        {parts + "size=\"1\" etype=\"RootRef\"><element null=\"true\"/><element null=\"true\"/></element>",
         {"E|XML_BlockElementsExtra|Block \"parts\" announces 1 elements and holds 2."},
         unchanged},
        {parts + "size=\"0\" etype=\"RootRef\"><element null=\"true\"/></element>",
         {"E|XML_BlockElementsExtra|Block \"parts\" announces 0 elements and holds 1."},
         unchanged},
        {"<element name=\"name\">n</element>",
         {"W|XML_WarningElNonType|XML Format Error: Property \"type\" is absent for element \"<element>\"."},
         unchanged},
        {"<element type=\"String\">n</element><element>n</element>",
         {"W|XML_WarningElNonName|XML Format Error: Property \"name\" is absent for element \"<element>\".",
          "W|XML_WarningElNonType|XML Format Error: Property \"type\" is absent for element \"<element>\"."},
         unchanged},
        {"<element type=\"Long\" name=\"name\">5</element>",
         {"W|XML_WarningElType|XML Format Error: Incorrect type of element \"name\", expected \"String\" "
          "instead of "
          "\"Long\"."},
         [](const Part& p) { return p.name == "keep"; }},
        {"<element type=\"Real\" name=\"nothing\">5</element><other/>", {}, unchanged},
        {ref + "val=\"1\" storage=\"Part\">" + ref + "ref=\"1\"/></element>",
         {"E|XML_RefCycle|Reference 1 of \"partner\" leads back to an object that is still being read."},
         [](const Part& p) { return p.partner && p.partner->name.empty() && !p.partner->partner; }},
        {parts + "size=\"3\" etype=\"RootRef\"><element val=\"1\" storage=\"Part\"/>"
                 "<element val=\"1\" storage=\"Widget\"/><element ref=\"1\"/></element>",
         {"E|XML_RefDuplicate|Element 1 for reference \"\" is already in references map."},
         [](const Part& p) {
             // Number 1 is given twice, first to a Part and then to a Widget. The second object is
             // still created and placed in the list, but the number goes on meaning the first, so
             // ref="1" leads to items[0].
             std::vector<Part*> items = listOf(p);
             // The size is tested first; the other operands index the list and are evaluated only
             // if it has three entries.
             return items.size() == 3 && !dynamic_cast<Widget*>(items[0]) &&
                    dynamic_cast<Widget*>(items[1]) && items[2] == items[0];
         }},
    };
    for (const Case& c : cases) {
        // Names that no case's text contains for these places, so a value left alone can be told
        // from one that was read.
        Ptr<Part> p = makePart("keep");
        p->partner = makePart("old");
        p->parts = {makePart("first")};
        std::string text =
            "<zefa storage=\"Part\">" + c.body + "<element type=\"Long\" name=\"count\">42</element></zefa>";
        EXPECT_EQ(readXmlText(text, p.get()), c.log) << c.body;
        EXPECT_TRUE(c.check(*p)) << c.body;
        // The count starts at 0, so 42 proves that the element after the faulty one was reached.
        EXPECT_EQ(p->count, 42) << c.body;
        EXPECT_EQ(p->initCalls, 1) << c.body;
        Part::disposeAll();
    }
}

// Faults at the root, where no element can be matched to the object: one report is given and the
// object isn't initialised.
TEST_F(XMLStorageTest, ObjectLevelFaults) {
    struct Case {
        std::string text;
        std::vector<std::string> log;
        // Tells a refused object from an empty one. A root with the right "storage" and no fields
        // is valid and counts 1; the faulty roots count 0.
        int initCalls;
    };
    const std::vector<Case> cases = {
        {"<zefa block=\"Part\"/>", {"E|XML_EOF|Incorrect  block attribute for element \"Part\"."}, 0},
        {"<zefa><!-- c --><x/></zefa>", {"E|XML_EOF|Unexpected end of file, expect \"<storage>\"."}, 0},
        {"<zefa><storage/></zefa>",
         {"E|XML_ErrorStorageNonType|XML Format Error: Property \"type\" is absent for element "
          "\"<storage>\"."},
         0},
        {"<zefa storage=\"Part\"/>", {}, 1},
        {"<zefa storage=\"Other\" block=\"Part\" size=\"0\"/>",
         {"E|XML_EOF|Incorrect  block attribute for element \"Part\"."},
         0},
    };
    for (const Case& c : cases) {
        Ptr<Part> p(new Part);
        // In the last case "storage" names another type and "block" names the Part: the report is
        // about the block attribute, so that one decides.
        EXPECT_EQ(readXmlText(c.text, p.get()), c.log) << c.text;
        EXPECT_EQ(p->initCalls, c.initCalls) << c.text;
    }

    Ptr<Part> failing(new Part);
    // An object that fails its own initialisation gives a warning, not an error.
    failing->failInit = true;
    EXPECT_EQ(readXmlText("<zefa storage=\"Part\"/>", failing.get()),
              (std::vector<std::string>{"W|StorageInitError|Initialization error for storage \"Part\"."}));

    // A pure block read back; a second object streamed out of the same document finds nothing.
    Ptr<PartList> list(new PartList);
    Ptr<RecordingLogger> log(new RecordingLogger);
    std::istringstream in("<zefa block=\"PartList\" size=\"2\" etype=\"RootRef\"><element null=\"true\"/>"
                          "<element val=\"1\" storage=\"Widget\"/></zefa>");
    XML doc(in, "UTF-8");
    doc.logger = log;
    // Both reads use the same document, because the position after the first object is kept in it.
    // The first read takes the root and leaves nothing for the second.
    doc >> list.get();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_FALSE(list->front());
    EXPECT_TRUE(dynamic_cast<Widget*>(list->back().get()));
    doc >> list.get();
    // A single line for two reads: the first gave no report, and the second gave this one.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"E|XML_unexpected_end|Unexpected end of XML file."}));
}

TEST_F(XMLStorageTest, NestingIsBoundedOnReadingAndWriting) {
    // 199 levels of inline references read; one more is refused with a keyed error.
    auto chain = [](int depth) {
        // Builds the levels without "val": an object written inline needs no number unless
        // something refers to it.
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<element type=\"RootRef\" name=\"partner\" storage=\"Part\">";
            close += "</element>";
        }
        return "<zefa storage=\"Part\">" + open + close + "</zefa>";
    };
    Ptr<Part> p(new Part);
    // The root counts as the first of the 200 levels, which leaves 199 for the partners inside it.
    EXPECT_EQ(readXmlText(chain(XML::maxNesting - 1), p.get()), std::vector<std::string>());
    int depth = 0;
    for (Part* q = p.get(); q->partner; q = q->partner.get())
        ++depth;
    EXPECT_EQ(depth, XML::maxNesting - 1);

    Ptr<Part> deep(new Part);
    // Six levels lie past the bound, yet there is one report: the reader doesn't go into the
    // element it refused, so the deeper ones are not seen.
    EXPECT_EQ(readXmlText(chain(XML::maxNesting + 5), deep.get()),
              (std::vector<std::string>{
                  "E|XML_NestingTooDeep|Element \"Part\" is nested deeper than 200 levels."}));
    depth = 0;
    for (Part* q = deep.get(); q->partner; q = q->partner.get())
        ++depth;
    // What was read above the bound is kept, the same 199 levels as in the chain that fits.
    EXPECT_EQ(depth, XML::maxNesting - 1);

    // Writing a longer chain abandons the document instead of overflowing the stack.
    Ptr<Part> head(new Part);
    Part* tail = head.get();
    // Builds the chain in a loop. Each part is owned by the one before it, so head alone keeps all
    // 5000 alive and tail is only a plain pointer to the end.
    for (int i = 0; i < 5000; ++i) {
        tail->partner = Ptr<Part>(new Part);
        tail = tail->partner.get();
    }
    Ptr<RecordingLogger> log(new RecordingLogger);
    std::ostringstream out;
    {
        XML doc(out, "", "", "UTF-8");
        doc.logger = log;
        // Reading reports the excess and goes on, but writing throws: a file without its deeper
        // objects would be incomplete. After the exception close() returns false and the stream
        // stays empty.
        EXPECT_THROW(doc << head.get(), ExceptionXML);
        EXPECT_FALSE(doc.close());
    }
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(log->count("E", "XML_format_error"), 1u);
    EXPECT_EQ(log->lines[0], "E|XML_format_error|Objects and blocks nest deeper than 200 levels.");
}

// A number that its field's type cannot hold is refused, never wrapped, and so is a text that is no number
// of its field ("1e308" or "12.5" for a whole number, "1,234.5" for a real), never read up to its first
// other character; the field keeps its value.
TEST_F(XMLStorageTest, NumbersTheirFieldCannotTakeAreRefused) {
    struct Case {
        const char* type;
        const char* name;
        const char* text;
        std::string refusal; // after "Number '<text>' of element "<name>" "
    };
    // Serves two ends: it builds the expected messages, and the loop below tells by it which key a
    // case expects.
    const std::string outside = "lies outside the range of ";
    const char* malformed = "is not a whole number.";
    // The cases include the first value past a bound, such as 2147483648 for Long, and values that
    // would wrap into something plausible: 300 cut to a byte is 44, and 2^68 + 1 cut to 64 bits is
    // 1. That 1 equals the marker, so there the log line is what catches a wrap. The prefix "0x"
    // is taken in lower case only, so "0X1F" is no number.
    const Case cases[] = {
        {"Byte", "code", "300", outside + "Byte (0 to 255)."},
        {"Byte", "code", "0x100", outside + "Byte (0 to 255)."},
        {"Short", "small", "70000", outside + "Short (-32768 to 32767)."},
        {"UShort", "port", "-1", outside + "UShort (0 to 65535)."},
        {"Long", "count", "2147483648", outside + "Long (-2147483648 to 2147483647)."},
        {"Long", "count", "4294967295", outside + "Long (-2147483648 to 2147483647)."},
        {"Long", "count", "-99999999999999999999", outside + "Long (-2147483648 to 2147483647)."},
        {"ULong", "big", "-5", outside + "ULong (0 to 4294967295)."},
        {"ULong", "big", "4294967296", outside + "ULong (0 to 4294967295)."},
        {"ULong", "big", "0x100000000", outside + "ULong (0 to 4294967295)."},
        {"ULong", "big", "0x100000000000000001", outside + "ULong (0 to 4294967295)."}, // 2^68 + 1
        {"Long", "count", "-36893488147419103233",
         outside + "Long (-2147483648 to 2147483647)."}, // -(2^65 + 1)
        {"DateTime", "when", "-1", outside + "DateTime (0 to 4294967295)."},
        {"Long", "count", "1e308", malformed},
        {"Long", "count", "12abc", malformed},
        {"ULong", "big", "nan", malformed},
        {"UShort", "port", "12.5", malformed},
        {"Bool", "flag", "no", malformed},
        {"Bool", "flag", "", malformed}, // a flag holds 0 or 1, a blank none
        {"Bool", "flag", "2", outside + "Bool (0 to 1)."},
        {"Bool", "flag", "-1", outside + "Bool (0 to 1)."},
        {"Bool", "flag", "99999999999999999999", outside + "Bool (0 to 1)."},
        {"Byte", "code", "0X1F", malformed},
        {"DateTime", "when", "1 2", malformed},
        {"Real", "weight", "1,234.5", "is not a number."},
        {"Real", "weight", "1.234,5", "is not a number."},
        {"Real", "weight", "x", "is not a number."},
        {"LReal", "precise", "12 kg", "is not a number."},
    };
    for (const Case& c : cases) {
        std::string text = std::string("<zefa storage=\"Values\"><element type=\"") + c.type + "\" name=\"" +
                           c.name + "\">" + c.text + "</element></zefa>";
        Ptr<Values> v(new Values);
        v->flag = true;
        v->code = v->port = v->small = 1;
        v->count = 1;
        v->big = 1;
        v->weight = v->precise = 1;
        v->when = DateTime(1);
        // A refusal that begins with the shared phrase is about the range, as for "300"; anything
        // else is about the form, as for "12abc".
        const char* key = c.refusal.rfind(outside, 0) == 0 ? "XML_NumberOutOfRange" : "XML_NumberMalformed";
        // For the first case this gives: E|XML_NumberOutOfRange|Number '300' of element "code"
        // lies outside the range of Byte (0 to 255).
        EXPECT_EQ(readXmlText(text, v.get()),
                  (std::vector<std::string>{std::string("E|") + key + "|Number '" + c.text +
                                            "' of element \"" + c.name + "\" " + c.refusal}));
        // Compares fields beyond the one the case names as well, since a refused number must not
        // end up in a neighbouring field.
        EXPECT_TRUE(v->flag && v->code == 1 && v->port == 1 && v->count == 1 && v->big == 1 &&
                    v->weight == 1 && v->precise == 1 && v->when == DateTime(1))
            << text;
    }
}

TEST_F(XMLStorageTest, ValueFaults) {
    Ptr<WithBlob> w(new WithBlob);
    std::string text = writeXmlText(w.get());
    // The writer still names the field, with an empty element, so the text shows that it exists
    // although its value can't be given.
    EXPECT_NE(text.find("<element type=\"Blob\" name=\"blob\"/>"), std::string::npos) << text;
    text = "<zefa storage=\"WithBlob\"><element type=\"Blob\" name=\"blob\">x</element>"
           "<element type=\"Byte\" name=\"code\"> 0xZZ </element></zefa>";
    // Two reports in the order of the elements show that the refused blob does not stop the read.
    // The value is quoted without the blanks around it, so it was stripped before it was judged.
    EXPECT_EQ(readXmlText(text, w.get()),
              (std::vector<std::string>{
                  "E|XML_UnforeseenType|Unforeseen type of data for field \"blob\".",
                  "E|XML_BadHexValue|String '0xZZ' has bad format of HEX value for element \"code\"."}));
    EXPECT_EQ(w->code, 9);

    // "0x" with no digit after it is no value either: it read as 0, a door area of 500 saved back as 0.
    text = "<zefa storage=\"WithBlob\"><element type=\"Byte\" name=\"code\">0x</element></zefa>";
    EXPECT_EQ(readXmlText(text, w.get()),
              (std::vector<std::string>{
                  "E|XML_BadHexValue|String '0x' has bad format of HEX value for element \"code\"."}));
    // The same object went through both reads, so the 9 it started with has outlived both
    // malformed values.
    EXPECT_EQ(w->code, 9);
}

} // namespace
