// The exact bytes both documents write for a representative tree, fixed so that a faster writer cannot
// change a file.
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlNodes.h"
#include "support/DocumentHelpers.h"
#include "support/FixedClock.h"
#include "support/StorageTestTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <limits>

using namespace ZEFA;
using namespace testsupport;

namespace {

// "Привет, мир №5" in windows-1251, with characters that XML must escape around it.
const std::string specialText = "<a & \"b\" 'c'> \xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \xB9"
                                "5\ttab\r\nend";

// Three entry points into one object graph: `top` is the root for the XML texts, `parts` lists the
// same parts as table rows for the TXT text, and `values` holds unrelated objects covering the
// scalar and block kinds. The members own their objects through Ptr, so the tree must outlive the
// raw pointers that tests take from it with get().
struct SampleTree {
    Ptr<Part> top;
    Ptr<PartList> parts;
    Ptr<ValuesList> values;
};

// Builds the tree behind all four fixed texts, so changing a value or the order of a list here
// means changing those texts too. Parts are shared on purpose: `a` is reached from `top` twice and
// from `b`, so a writer has to emit it once and refer to it afterwards.
SampleTree sampleDocumentTree() {
    SampleTree t;
    t.top = Ptr<Part>(new Part);
    t.top->name = specialText;
    // One third shows the different precision of the two formats: XML holds 0.333333, TXT holds
    // 0.3333333333333333.
    t.top->weight = 1.0 / 3;
    t.top->count = -7;
    Ptr<Part> a(new Part), b(new Part);
    a->name = "a";
    a->weight = 1e20;
    b->name = "\xE1"; // "б"
    // Negative zero has to keep its sign; both formats write -0.
    b->weight = -0.0;
    b->partner = a;
    Ptr<Widget> w(new Widget);
    w->name = "w";
    w->label = "\xEC\xE8\xF0";
    w->dims = {4, 0, 4294967295u};
    // Seven significant digits, one more than XML keeps: it writes 123456, while TXT writes
    // 123456.5.
    w->weight = 123456.5;
    w->partner = b;
    t.top->partner = a;
    // Covers a part already written through `partner`, an empty place, a derived class and a part
    // first met inside another. In XML `a` gets number 1 as partner, `w` gets 2, and `b` gets 3 as
    // partner of `w`, so the four places read ref 1, null, val 2 and ref 3.
    t.top->parts = {a, nullptr, w, b};
    t.parts = Ptr<PartList>(new PartList);
    // The order decides the references in TXT, where a number exists only once its row is written.
    // `top` comes first, so its partner and its parts are all written as 0; `b` follows `a`, so
    // its partner is written as 2.
    t.parts->assign({t.top, a, b, w});

    // Limits of the number formatting: 999999.5 rounds to 1e+06 in XML but stays whole in TXT, and
    // the subnormal 1e-320 becomes 9.99989e-321 in XML and 1e-320 in TXT.
    const double reals[] = {1.5e-7, 999999.5, 1e-320, std::numeric_limits<double>::infinity()};
    // 1e4000L exceeds the range of double, so it survives only if the writer never narrows a long
    // double. The fixed text also needs a platform whose long double is wider than double.
    const long double longReals[] = {1e-7L, 1e4000L, 1.0L / 3, -2.5L};
    // XML writes these seconds as plain numbers; TXT writes local time, with 0 kept as a bare 0.
    // 1277942400 falls in summer, so its midnight UTC becomes 04:00, while 86400 becomes 03:00 on
    // the second of January 1970.
    const uint32_t dates[] = {1234567890u, 0u, 1277942400u, 86400u};
    t.values = Ptr<ValuesList>(new ValuesList);
    for (int i = 0; i < 4; ++i) {
        Ptr<Values> v(new Values);
        v->flag = i == 1;
        // The codes 65 to 68 are numbers in XML but the characters A to D in TXT.
        v->code = static_cast<uint8_t>(65 + i);
        // One character per row: a plain one, one that XML must escape, a windows-1251 letter, and
        // a control character that XML 1.0 cannot hold. The last is written as ? in XML and as the
        // raw byte in TXT.
        v->letter = "A<\xE9\x01"[i];
        // Steps from the lowest int16_t through -12768 and 7232 to 27232, so no value wraps in the
        // cast.
        v->small = static_cast<int16_t>(-32768 + i * 20000);
        v->port = static_cast<uint16_t>(65535 - i);
        v->count = i == 0 ? INT32_MIN : i * 1000000;
        v->big = 4294967295u - static_cast<uint32_t>(i);
        v->weight = reals[i];
        v->precise = longReals[i];
        // The empty string has its own form in each format: an element without content in XML, the
        // word nil in TXT.
        v->text = i == 0 ? specialText : i == 1 ? "" : "plain";
        v->when = DateTime(dates[i]);
        if (i == 0) {
            // The empty middle row appears in XML as an element of size 0, but has no TXT column:
            // the titles go from grid[1][2] straight to grid[3][1]. The other three objects have
            // empty blocks, so their TXT rows simply end after `when`.
            v->grid = {{1, -2}, {}, {INT32_MIN}};
            v->tags = {"x&y", "", "\xC0\xC1"};
            v->ids = {0, 4294967295u};
        }
        t.values->push_back(v);
    }
    return t;
}

// Returns the XML text of one object. The document lives in an inner block so that it is destroyed
// before the stream is read, and whatever it writes on destruction is part of the result.
std::string writeXmlAs(IStorage* object, const std::string& encoding) {
    std::ostringstream out;
    {
        // The object name is given in UTF-8, unlike the string fields, which hold windows-1251.
        // The same letter therefore comes out as &#x41F; in one encoding and as the single byte CF
        // in the other.
        XML doc(out, "o&b\"<\xD0\x9F", "1.4", encoding);
        doc << object;
    }
    return out.str();
}

// Without a declared encoding the text is pure ASCII: other characters become hexadecimal
// references, and the carriage return becomes &#xD;. Quotes are escaped in the attribute of the
// root but not in element text. The root object has no number, so `a` is the first to get one.
const char* const partTreeUtf8 =
    "<?xml version=\"1.0\"?>\n"
    "<zefa object=\"o&amp;b&quot;&lt;&#x41F;\" version=\"1.4\" storage=\"Part\">\n"
    "  <element type=\"String\" name=\"name\">&lt;a &amp; \"b\" 'c'&gt; "
    "&#x41F;&#x440;&#x438;&#x432;&#x435;&#x442;, &#x43C;&#x438;&#x440; &#x2116;5\ttab&#xD;\n"
    "end</element>\n"
    "  <element type=\"Real\" name=\"weight\">0.333333</element>\n"
    "  <element type=\"Long\" name=\"count\">-7</element>\n"
    "  <element type=\"RootRef\" name=\"partner\" val=\"1\" storage=\"Part\">\n"
    "    <element type=\"String\" name=\"name\">a</element>\n"
    "    <element type=\"Real\" name=\"weight\">1e+20</element>\n"
    "    <element type=\"Long\" name=\"count\">0</element>\n"
    "    <element type=\"RootRef\" name=\"partner\" null=\"true\"/>\n"
    "    <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
    "  </element>\n"
    "  <element type=\"Block\" name=\"parts\" size=\"4\" etype=\"RootRef\">\n"
    "    <element ref=\"1\"/>\n"
    "    <element null=\"true\"/>\n"
    "    <element val=\"2\" storage=\"Widget\">\n"
    "      <element type=\"String\" name=\"label\">&#x43C;&#x438;&#x440;</element>\n"
    "      <element type=\"Block\" name=\"size_value\" size=\"3\" etype=\"ULong\">\n"
    "        <element>4</element>\n"
    "        <element>0</element>\n"
    "        <element>4294967295</element>\n"
    "      </element>\n"
    "      <element type=\"String\" name=\"name\">w</element>\n"
    "      <element type=\"Real\" name=\"weight\">123456</element>\n"
    "      <element type=\"Long\" name=\"count\">0</element>\n"
    "      <element type=\"RootRef\" name=\"partner\" val=\"3\" storage=\"Part\">\n"
    "        <element type=\"String\" name=\"name\">&#x431;</element>\n"
    "        <element type=\"Real\" name=\"weight\">-0</element>\n"
    "        <element type=\"Long\" name=\"count\">0</element>\n"
    "        <element type=\"RootRef\" name=\"partner\" ref=\"1\"/>\n"
    "        <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
    "      </element>\n"
    "      <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
    "    </element>\n"
    "    <element ref=\"3\"/>\n"
    "  </element>\n"
    "</zefa>\n";

// The same tree with a declared encoding: letters are single bytes, and the carriage return is the
// decimal &#13; instead of &#xD;. Literals are broken after hex escapes because an escape takes
// every hex digit that follows: B9 directly before the 5 would be read as one escape.
const char* const partTreeCp1251 =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<zefa object=\"o&amp;b&quot;&lt;\xCF"
    "\" version=\"1.4\" storage=\"Part\">\n"
    "  <element type=\"String\" name=\"name\">&lt;a &amp; \"b\" 'c'&gt; \xCF"
    "\xF0"
    "\xE8"
    "\xE2"
    "\xE5"
    "\xF2"
    ", \xEC"
    "\xE8"
    "\xF0"
    " \xB9"
    "5\ttab&#13;\n"
    "end</element>\n"
    "  <element type=\"Real\" name=\"weight\">0.333333</element>\n"
    "  <element type=\"Long\" name=\"count\">-7</element>\n"
    "  <element type=\"RootRef\" name=\"partner\" val=\"1\" storage=\"Part\">\n"
    "    <element type=\"String\" name=\"name\">a</element>\n"
    "    <element type=\"Real\" name=\"weight\">1e+20</element>\n"
    "    <element type=\"Long\" name=\"count\">0</element>\n"
    "    <element type=\"RootRef\" name=\"partner\" null=\"true\"/>\n"
    "    <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
    "  </element>\n"
    "  <element type=\"Block\" name=\"parts\" size=\"4\" etype=\"RootRef\">\n"
    "    <element ref=\"1\"/>\n"
    "    <element null=\"true\"/>\n"
    "    <element val=\"2\" storage=\"Widget\">\n"
    "      <element type=\"String\" name=\"label\">\xEC"
    "\xE8"
    "\xF0"
    "</element>\n"
    "      <element type=\"Block\" name=\"size_value\" size=\"3\" etype=\"ULong\">\n"
    "        <element>4</element>\n"
    "        <element>0</element>\n"
    "        <element>4294967295</element>\n"
    "      </element>\n"
    "      <element type=\"String\" name=\"name\">w</element>\n"
    "      <element type=\"Real\" name=\"weight\">123456</element>\n"
    "      <element type=\"Long\" name=\"count\">0</element>\n"
    "      <element type=\"RootRef\" name=\"partner\" val=\"3\" storage=\"Part\">\n"
    "        <element type=\"String\" name=\"name\">\xE1"
    "</element>\n"
    "        <element type=\"Real\" name=\"weight\">-0</element>\n"
    "        <element type=\"Long\" name=\"count\">0</element>\n"
    "        <element type=\"RootRef\" name=\"partner\" ref=\"1\"/>\n"
    "        <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
    "      </element>\n"
    "      <element type=\"Block\" name=\"parts\" size=\"0\"/>\n"
    "    </element>\n"
    "    <element ref=\"3\"/>\n"
    "  </element>\n"
    "</zefa>\n";

// A list as root carries `block`, `size` and `etype` where a single object has `storage`, and its
// items are numbered from 1. Empty blocks have size 0 and no `etype`.
const char* const valuesListUtf8 =
    "<?xml version=\"1.0\"?>\n"
    "<zefa object=\"o&amp;b&quot;&lt;&#x41F;\" version=\"1.4\" block=\"ValuesList\" size=\"4\" "
    "etype=\"RootRef\">\n"
    "  <element val=\"1\" storage=\"Values\">\n"
    "    <element type=\"Bool\" name=\"flag\">0</element>\n"
    "    <element type=\"Byte\" name=\"code\">65</element>\n"
    "    <element type=\"Char\" name=\"letter\">A</element>\n"
    "    <element type=\"Short\" name=\"small\">-32768</element>\n"
    "    <element type=\"UShort\" name=\"port\">65535</element>\n"
    "    <element type=\"Long\" name=\"count\">-2147483648</element>\n"
    "    <element type=\"ULong\" name=\"big\">4294967295</element>\n"
    "    <element type=\"Real\" name=\"weight\">1.5e-07</element>\n"
    "    <element type=\"LReal\" name=\"precise\">1e-07</element>\n"
    "    <element type=\"String\" name=\"text\">&lt;a &amp; \"b\" 'c'&gt; "
    "&#x41F;&#x440;&#x438;&#x432;&#x435;&#x442;, &#x43C;&#x438;&#x440; &#x2116;5\ttab&#xD;\n"
    "end</element>\n"
    "    <element type=\"DateTime\" name=\"when\">1234567890</element>\n"
    "    <element type=\"Block\" name=\"grid\" size=\"3\" etype=\"Block\">\n"
    "      <element size=\"2\" etype=\"Long\">\n"
    "        <element>1</element>\n"
    "        <element>-2</element>\n"
    "      </element>\n"
    "      <element size=\"0\"/>\n"
    "      <element size=\"1\" etype=\"Long\">\n"
    "        <element>-2147483648</element>\n"
    "      </element>\n"
    "    </element>\n"
    "    <element type=\"Block\" name=\"tags\" size=\"3\" etype=\"String\">\n"
    "      <element>x&amp;y</element>\n"
    "      <element/>\n"
    "      <element>&#x410;&#x411;</element>\n"
    "    </element>\n"
    "    <element type=\"Block\" name=\"ids\" size=\"2\" etype=\"ULong\">\n"
    "      <element>0</element>\n"
    "      <element>4294967295</element>\n"
    "    </element>\n"
    "  </element>\n"
    "  <element val=\"2\" storage=\"Values\">\n"
    "    <element type=\"Bool\" name=\"flag\">1</element>\n"
    "    <element type=\"Byte\" name=\"code\">66</element>\n"
    "    <element type=\"Char\" name=\"letter\">&lt;</element>\n"
    "    <element type=\"Short\" name=\"small\">-12768</element>\n"
    "    <element type=\"UShort\" name=\"port\">65534</element>\n"
    "    <element type=\"Long\" name=\"count\">1000000</element>\n"
    "    <element type=\"ULong\" name=\"big\">4294967294</element>\n"
    "    <element type=\"Real\" name=\"weight\">1e+06</element>\n"
    "    <element type=\"LReal\" name=\"precise\">1e+4000</element>\n"
    "    <element type=\"String\" name=\"text\"/>\n"
    "    <element type=\"DateTime\" name=\"when\">0</element>\n"
    "    <element type=\"Block\" name=\"grid\" size=\"0\"/>\n"
    "    <element type=\"Block\" name=\"tags\" size=\"0\"/>\n"
    "    <element type=\"Block\" name=\"ids\" size=\"0\"/>\n"
    "  </element>\n"
    "  <element val=\"3\" storage=\"Values\">\n"
    "    <element type=\"Bool\" name=\"flag\">0</element>\n"
    "    <element type=\"Byte\" name=\"code\">67</element>\n"
    "    <element type=\"Char\" name=\"letter\">&#x439;</element>\n"
    "    <element type=\"Short\" name=\"small\">7232</element>\n"
    "    <element type=\"UShort\" name=\"port\">65533</element>\n"
    "    <element type=\"Long\" name=\"count\">2000000</element>\n"
    "    <element type=\"ULong\" name=\"big\">4294967293</element>\n"
    "    <element type=\"Real\" name=\"weight\">9.99989e-321</element>\n"
    "    <element type=\"LReal\" name=\"precise\">0.333333</element>\n"
    "    <element type=\"String\" name=\"text\">plain</element>\n"
    "    <element type=\"DateTime\" name=\"when\">1277942400</element>\n"
    "    <element type=\"Block\" name=\"grid\" size=\"0\"/>\n"
    "    <element type=\"Block\" name=\"tags\" size=\"0\"/>\n"
    "    <element type=\"Block\" name=\"ids\" size=\"0\"/>\n"
    "  </element>\n"
    "  <element val=\"4\" storage=\"Values\">\n"
    "    <element type=\"Bool\" name=\"flag\">0</element>\n"
    "    <element type=\"Byte\" name=\"code\">68</element>\n"
    "    <element type=\"Char\" name=\"letter\">?</element>\n"
    "    <element type=\"Short\" name=\"small\">27232</element>\n"
    "    <element type=\"UShort\" name=\"port\">65532</element>\n"
    "    <element type=\"Long\" name=\"count\">3000000</element>\n"
    "    <element type=\"ULong\" name=\"big\">4294967292</element>\n"
    "    <element type=\"Real\" name=\"weight\">inf</element>\n"
    "    <element type=\"LReal\" name=\"precise\">-2.5</element>\n"
    "    <element type=\"String\" name=\"text\">plain</element>\n"
    "    <element type=\"DateTime\" name=\"when\">86400</element>\n"
    "    <element type=\"Block\" name=\"grid\" size=\"0\"/>\n"
    "    <element type=\"Block\" name=\"tags\" size=\"0\"/>\n"
    "    <element type=\"Block\" name=\"ids\" size=\"0\"/>\n"
    "  </element>\n"
    "</zefa>\n";

// Blanks, tabs and line feeds inside a text become underscores, since they would break columns or
// rows, while the carriage return stays. Row numbers run on through all lists of the document,
// from 1 to 8, which lets the widget's row refer to part 3 of the first list.
const char* const treeTxt =
    "#kbx-tree format version: 1.4\n"
    "Part[3]\tname\tweight\tcount\tpartner\tparts[1]\tparts[2]\tparts[3]\tparts[4]\n"
    "1\t<a_&_\"b\"_'c'>_\xCF"
    "\xF0"
    "\xE8"
    "\xE2"
    "\xE5"
    "\xF2"
    ",_\xEC"
    "\xE8"
    "\xF0"
    "_\xB9"
    "5_tab\x0D"
    "_end\t0.3333333333333333\t-7\t0\t0\t0\t0\t0\n"
    "2\ta\t1e+20\t0\t0\n"
    "3\t\xE1"
    "\t-0\t0\t2\n"
    "Values[4]\tflag\tcode\tletter\tsmall\tport\tcount\tbig\tweight\tprecise\ttext\twhen\tgrid[1][1]\tgrid[1]"
    "[2]\tgrid[3][1]\ttags[1]\ttags[2]\ttags[3]\tids[1]\tids[2]\n"
    "4\t0\tA\tA\t-32768\t65535\t-2147483648\t4294967295\t1.5e-07\t1e-07\t<a_&_\"b\"_'c'>_\xCF"
    "\xF0"
    "\xE8"
    "\xE2"
    "\xE5"
    "\xF2"
    ",_\xEC"
    "\xE8"
    "\xF0"
    "_\xB9"
    "5_tab\x0D"
    "_end\t14/02/2009-02:31:30\t1\t-2\t-2147483648\tx&y\tnil\t\xC0"
    "\xC1"
    "\t0\t4294967295\n"
    "5\t1\tB\t<\t-12768\t65534\t1000000\t4294967294\t999999.5\t1e+4000\tnil\t0\n"
    "6\t0\tC\t\xE9"
    "\t7232\t65533\t2000000\t4294967293\t1e-320\t0.33333333333333333334\tplain\t01/07/2010-04:00:00\n"
    "7\t0\tD\t\x01"
    "\t27232\t65532\t3000000\t4294967292\tinf\t-2.5\tplain\t02/01/1970-03:00:00\n"
    "Widget[1]\tlabel\tsize[1]\tsize[2]\tsize[3]\tname\tweight\tcount\tpartner\n"
    "8\t\xEC"
    "\xE8"
    "\xF0"
    "\t4\t0\t4294967295\tw\t123456.5\t0\t3\n";

class DocumentTextTest : public ::testing::Test {
protected:
    void SetUp() override { registerStorageTestTypes(); }
    void TearDown() override { Part::disposeAll(); }
    // Dates in the TXT text are local time, so the expected bytes hold only in this zone:
    // 1234567890 is written as 14/02/2009-02:31:30. As a member it is in force before SetUp and
    // until after TearDown.
    ScopedTimeZone zone{"Europe/Moscow"};
};

// Writes one tree through all the writers in turn, so the later comparisons also show that writing
// leaves the objects unchanged.
TEST_F(DocumentTextTest, BothDocumentsWriteTheFixedTexts) {
    SampleTree t = sampleDocumentTree();
    EXPECT_EQ(writeXmlAs(t.top.get(), "UTF-8"), partTreeUtf8);
    EXPECT_EQ(writeXmlAs(t.top.get(), "windows-1251"), partTreeCp1251);
    EXPECT_EQ(writeXmlAs(t.values.get(), "UTF-8"), valuesListUtf8);
    TempDir dir;
    {
        TXT doc(dir.file("t.txt"), std::ios_base::out, "tree", "1.4");
        // Both lists go into the same document because the numbering has to continue: the parts
        // take rows 1 to 3, the values 4 to 7.
        doc << t.parts.get() << t.values.get();
        Ptr<PartList> widgets(new PartList);
        // The last part is the widget. The first list is written as Part[3] without it, because
        // rows of one list share one class, so it needs a list of its own to appear.
        widgets->push_back(t.parts->back());
        doc << widgets.get();
    }
    // Compared only after the block above has destroyed the document, when the file is complete.
    EXPECT_EQ(TempDir::read(dir.file("t.txt")), treeTxt);
}

// The text that libxml2 makes when it saves the tree parsed from `text` (without the blanks of the
// layout) in the given encoding, empty for UTF-8 without a declaration.
std::string libraryLayout(const std::string& text, const char* encoding = nullptr) {
    // Dropping blank text nodes matters: libxml2 does not indent the children of an element that
    // contains text, so the old layout would otherwise be copied instead of made anew.
    xmlDoc* tree = xmlReadMemory(text.data(), static_cast<int>(text.size()), "", nullptr, XML_PARSE_NOBLANKS);
    // This marker can equal no document, so text that does not parse fails the caller's comparison
    // visibly.
    if (!tree)
        return "(no tree)";
    xmlBuffer* buffer = xmlBufferCreate();
    xmlOutputBuffer* out =
        xmlOutputBufferCreateBuffer(buffer, encoding ? xmlFindCharEncodingHandler(encoding) : nullptr);
    // This call also closes and frees `out`, so it must not be used or closed afterwards. The
    // memory buffer behind it stays ours, and the contents are copied out before it is freed.
    xmlSaveFormatFileTo(out, tree, encoding, 1);
    std::string saved(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                      static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    xmlFreeDoc(tree);
    return saved;
}

// Claims widgets, writing elements of every kind for them, and the part named "mixed" (when asked for
// its own node) with text among its children.
class RichAdapter : public IXMLAdapter {
public:
    // Returning a node claims the object; returning nullptr leaves it to the document's own
    // writer. New nodes are attached below `parent`, so the tree owns them.
    xmlNode* writeObject(const Ptr<IStorage>& object, xmlNode* parent, ReferencesMap*) override {
        if (auto* w = dynamic_cast<Widget*>(object.get())) {
            xmlNode* node = xmlNewChild(parent, nullptr, xmlnodes::xc("widget"), nullptr);
            // Mixes quotes, markup characters, line breaks, a tab and a UTF-8 letter, which follow
            // other escaping rules in an attribute than in element text.
            xmlNewProp(node, xmlnodes::xc("a"), xmlnodes::xc("q\"<>\n\t&\r\xD0\x9F"));
            xmlAddChild(node, xmlNewComment(xmlnodes::xc(" note ")));
            xmlNode* inner = xmlNewChild(node, nullptr, xmlnodes::xc("inner"), nullptr);
            // Text, an element and more text make `inner` mixed content, which has to stay on one
            // line without added indentation.
            addText(inner, w->label);
            xmlNewChild(inner, nullptr, xmlnodes::xc("b"), nullptr);
            xmlNodeAddContent(inner, xmlnodes::xc(" more"));
            // The content holds the sequence that ends a CDATA section, so it cannot be written as
            // one section and has to be split. The length 5 counts bytes without the terminator.
            xmlAddChild(node, xmlNewCDataBlock(nullptr, xmlnodes::xc("x]]>y"), 5));
            // Added to `parent`, not to the returned node, so one claimed object leaves two
            // sibling elements.
            xmlNode* deep = xmlNewChild(parent, nullptr, xmlnodes::xc("deep"), nullptr); // laid out by levels
            xmlNewChild(xmlNewChild(deep, nullptr, xmlnodes::xc("d1"), nullptr), nullptr, xmlnodes::xc("d2"),
                        nullptr);
            return node;
        }
        auto* p = dynamic_cast<Part*>(object.get());
        // The counter moves only for the part named "mixed", since the earlier conditions stop the
        // evaluation for others. Odd calls decline and even calls claim: the first offer is
        // refused, and the next, made with the part's own element as `parent`, is taken.
        if (!p || p->name != "mixed" || ++mixedCalls % 2 == 1)
            return nullptr;
        xmlNewProp(parent, xmlnodes::xc("kind"), xmlnodes::xc("m"));
        // Leading text makes the whole element mixed, so even the nested x and y must stay inline,
        // as the test's expected fragment shows.
        xmlNodeAddContent(parent, xmlnodes::xc("lead "));
        xmlNewChild(xmlNewChild(parent, nullptr, xmlnodes::xc("x"), nullptr), nullptr, xmlnodes::xc("y"),
                    nullptr);
        xmlNodeAddContent(parent, xmlnodes::xc(" tail"));
        return parent;
    }
    // Both reading methods decline, as this adapter is used for writing only.
    Ptr<IStorage> readReference(xmlNode*, ReferencesMap*) override { return nullptr; }
    bool readObject(IStorage*, xmlNode*, ReferencesMap*) override { return false; }

    // Its parity carries over between calls, so every document needs a fresh adapter that starts
    // at 0.
    int mixedCalls = 0;
};

// Compares each text with what libxml2 makes of it after parsing. That alone would also accept a
// text that lacks the adapter's nodes, so the searches for fixed fragments prove that they were
// written.
TEST_F(DocumentTextTest, EveryCharacterAndWhatAdaptersWriteKeepTheLibrarysLayout) {
    std::string every;
    // Byte 0 is left out; every other byte value goes through the writer, control characters
    // included.
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    Ptr<Part> top(new Part);
    top->name = every;
    Ptr<Widget> w(new Widget);
    w->label = "\xEC\xE8\xF0 & <\x01>";
    Ptr<Part> mixed(new Part);
    mixed->name = "mixed";
    Ptr<Part> plain(new Part);
    // Index 100 holds byte 101, so this text runs from 101 to 255 and is mostly non-ASCII.
    plain->name = every.substr(100);
    top->partner = mixed;
    top->parts = {w, plain, w};
    for (const char* encoding : {"UTF-8", "windows-1251"}) {
        Ptr<RichAdapter> adapter(new RichAdapter);
        std::string text = writeXmlText(top.get(), encoding, adapter);
        // UTF-8 is passed as nullptr because the writer declares no encoding for it, and libxml2
        // then also writes character references.
        EXPECT_EQ(text, libraryLayout(text, std::string(encoding) == "UTF-8" ? nullptr : encoding))
            << encoding;
        EXPECT_NE(text.find("<zefa object=\"test\" version=\"1.4\" storage=\"Part\">"), std::string::npos);
        EXPECT_NE(text.find("kind=\"m\">lead <x><y/></x> tail</element>"), std::string::npos) << text;
        EXPECT_NE(text.find("    <deep>\n      <d1>\n        <d2/>\n      </d1>\n    </deep>\n"),
                  std::string::npos)
            << text;
    }
}

// Past 30 levels the layout stops indenting further: the text is exactly libxml2's own formatting.
TEST_F(DocumentTextTest, DeepTreesKeepTheLibrarysLayout) {
    // `head` owns the whole chain through the `partner` links; `tail` only points at its current
    // end. The loop names 40 parts and leaves a 41st unnamed at the bottom.
    Ptr<Part> head(new Part);
    Part* tail = head.get();
    for (int i = 0; i < 40; ++i) {
        tail->name = "\xEF" + std::to_string(i);
        tail->partner = Ptr<Part>(new Part);
        tail = tail->partner.get();
    }
    std::string text = writeXmlText(head.get());
    EXPECT_EQ(text, libraryLayout(text));
    // The name of part 35 lies 36 levels deep, which would be 72 blanks at two per level. The
    // limit of 30 levels gives 60, and the line feed in front makes sure that there are no more.
    EXPECT_NE(text.find("\n" + std::string(60, ' ') + "<element type=\"String\" name=\"name\">&#x43F;35<"),
              std::string::npos);
}

} // namespace
