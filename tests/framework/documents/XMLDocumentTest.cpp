#include "framework/documents/ReadReport.h"
#include "framework/documents/XML.h"
#include "support/CyrillicText.h"
#include "support/DocumentHelpers.h"
#include "support/FileSizeLimit.h"
#include "support/StorageTestTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

using namespace ZEFA;
using namespace testsupport;

using testsupport::cyrCp1251;
using testsupport::cyrUtf8;

namespace {

std::string partText(const std::string& name) {
    return "<zefa object=\"items\" version=\"1.4\" storage=\"Part\"><element type=\"String\" name=\"name\">" +
           name + "</element></zefa>";
}

// Reads a Part from a file and returns its name.
std::string readName(const std::string& path, const std::string& encoding) {
    Ptr<Part> p(new Part);
    XML doc(path, std::ios_base::in, "", "", encoding);
    doc >> p.get();
    return p->name;
}

// A stream buffer that refuses every byte after the first `room`.
class FullBuffer : public std::streambuf {
public:
    explicit FullBuffer(size_t room) : room_(room) {}
    std::string taken;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (taken.size() >= room_)
            return traits_type::eof();
        taken.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    size_t room_;
};

void countCalls(void* context, const char*, ...) {
    ++*static_cast<int*>(context);
}

class XMLDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { registerStorageTestTypes(); }
    TempDir dir;
};

TEST_F(XMLDocumentTest, DetectsTheDeclaredEncoding) {
    struct Case {
        std::string content;
        std::string expected;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><zefa/>", "windows-1251"},
        {"<?xml version='1.0' encoding='UTF-8'?>\n<zefa/>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=koi8-r?><zefa/>", "koi8-r"},
        {"<?xml version=\"1.0\" encoding=\"\"?><zefa/>", ""},
        {"<?xml version=\"1.0\" encoding = \"UTF-8\"?><zefa/>", "fallback"},
        {"<zefa note=\"encoding=cp866\"/>", "cp866"},
        {"<zefa/>", "fallback"},
        {"<?xml version=\"1.0\"?><zefa storage=\"Part\"/>", "fallback"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8", "fallback"},
    };
    std::string path = dir.file("enc.xml");
    for (const Case& c : cases) {
        TempDir::write(path, c.content);
        EXPECT_EQ(XML::detectEncoding(path, "fallback"), c.expected) << c.content;
    }
    EXPECT_EQ(XML::detectEncoding(dir.file("missing.xml"), "fallback"), "fallback");
}

TEST_F(XMLDocumentTest, ReadsFilesAndStreamsInTheirEncoding) {
    std::string path = dir.file("t.kbx");
    TempDir::write(path, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + partText(cyrCp1251));
    EXPECT_EQ(readName(path, "UTF-8"), cyrCp1251);
    TempDir::write(path, partText(cyrCp1251));
    EXPECT_EQ(readName(path, "windows-1251"), cyrCp1251);
    TempDir::write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + partText(cyrUtf8));
    EXPECT_EQ(readName(path, "windows-1251"), cyrCp1251);
    TempDir::write(path, partText(cyrUtf8));
    EXPECT_EQ(readName(path, "UTF-8"), cyrCp1251);

    // A stream never looks at the declaration: the given encoding decides.
    std::istringstream in(partText(cyrCp1251));
    XML doc(in, "windows-1251");
    EXPECT_EQ(doc.objectName, "items");
    EXPECT_EQ(doc.version, "1.4");
    Ptr<Part> p(new Part);
    doc >> p.get();
    EXPECT_EQ(p->name, cyrCp1251);

    // Carriage returns are dropped from stream input, also inside values.
    std::istringstream crlf(
        "<zefa storage=\"Part\">\r\n<element type=\"String\" name=\"name\">a\r\nb</element>\r\n</zefa>");
    XML doc2(crlf, "UTF-8");
    Ptr<Part> q(new Part);
    doc2 >> q.get();
    EXPECT_EQ(q->name, "a\nb");
}

TEST_F(XMLDocumentTest, WritesTheDeclarationOfItsEncoding) {
    Ptr<Part> p(new Part);
    p->name = cyrCp1251;
    const std::pair<const char*, const char*> cases[] = {
        {"windows-1251", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"},
        {"UTF-8", "<?xml version=\"1.0\"?>\n"},
        {"utf8", "<?xml version=\"1.0\"?>\n"},
        {"", "<?xml version=\"1.0\"?>\n"},
        {"Utf-8", "<?xml version=\"1.0\" encoding=\"Utf-8\"?>\n"},
    };
    for (const auto& [encoding, declaration] : cases) {
        std::string text = writeXmlText(p.get(), encoding);
        EXPECT_EQ(text.rfind(declaration, 0), 0u) << encoding << "\n" << text;
        Ptr<Part> r(new Part);
        readXmlText(text, r.get());
        EXPECT_EQ(r->name, cyrCp1251) << encoding;
    }
}

TEST_F(XMLDocumentTest, AnUnknownEncodingFailsTheSave) {
    Ptr<Part> p(new Part);
    Ptr<RecordingLogger> log(new RecordingLogger);
    std::ostringstream out;
    {
        XML doc(out, "o", "1", "no-such-encoding");
        doc.logger = log;
        doc << p.get();
        EXPECT_FALSE(doc.close());
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"E|XMLSaveError|Can't save XML document: unknown encoding "
                                        "\"no-such-encoding\"."}));
}

TEST_F(XMLDocumentTest, RootsAndFailedLoads) {
    struct Case {
        std::string text;
        bool loaded;
        std::string currentName;
        std::string objectName;
    };
    const Case cases[] = {
        {"<ZEFA object=\"o\" version=\"2\"/>", true, "ZEFA", "o"},
        {"<!-- a --><!-- b --><Kbx object=\"k\"/>", true, "Kbx", "k"},
        {"<?xml-stylesheet href=\"a\"?><!DOCTYPE zefa><zefa object=\"d\"/>", true, "zefa", "d"},
        {"<zefa_log object=\"o\"/>", true, "zefa_log", ""},
        {"", false, "", ""},
        {"<zefa><unclosed></zefa>", false, "", ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        XML doc(in, "UTF-8");
        EXPECT_EQ(doc.document != nullptr, c.loaded) << c.text;
        EXPECT_EQ(doc.currentNode ? reinterpret_cast<const char*>(doc.currentNode->name) : "", c.currentName);
        EXPECT_EQ(doc.objectName, c.objectName) << c.text;
    }
}

// Any entity declaration refuses the text with its line, before anything could refer to it; a document
// type without one still reads.
TEST_F(XMLDocumentTest, EntityDeclarationsAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        std::string declarations; // inside the document type, on line 3
        std::string reference;    // in the part's name
        bool refused;
    };
    const Case cases[] = {
        {"an internal entity", "<!ENTITY a \"AAAA\">", "&a;&a;", true},
        {"an entity in an attribute", "<!ENTITY a \"AAAA\">", "", true},
        {"a parameter entity", "<!ENTITY % p \"<!ENTITY a 'x'>\">", "", true},
        {"an external entity", "<!ENTITY e SYSTEM \"file:///etc/passwd\">", "&e;", true},
        {"an unparsed entity", "<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>", "", true},
        {"an element declaration", "<!ELEMENT zefa ANY>", "plain", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE zefa [\n" + c.declarations + "\n]>\n" + partText(c.reference);
        if (std::string(c.what) == "an entity in an attribute")
            text.replace(text.find("version=\"1.4\""), 13, "version=\"&a;&a;\"");
        Ptr<ReadReport> report(new ReadReport("part.xml"));
        Ptr<Part> p(new Part);
        {
            IOF::LoggerScope scope(report.get());
            std::istringstream in(text);
            XML doc(in, "UTF-8");
            EXPECT_EQ(doc.document == nullptr, c.refused);
            doc >> p.get();
        }
        if (!c.refused) {
            EXPECT_FALSE(report->failed());
            EXPECT_EQ(p->name, "plain");
            continue;
        }
        EXPECT_EQ(p->name, "");
        ASSERT_FALSE(report->entries().empty());
        const ReadReport::Entry& first = report->entries().front();
        EXPECT_EQ(first.key, "XMLEntityDeclaration");
        EXPECT_EQ(first.place, "line 3");
        EXPECT_EQ(first.reason, "entity declarations are not allowed");
        EXPECT_EQ(first.text, "\"part.xml\", line 3: entity declarations are not allowed");
        // Nothing of the parser's own stop is reported beside it.
        for (const ReadReport::Entry& entry : report->entries())
            EXPECT_NE(entry.key, "XMLError") << entry.text;
    }
}

// The reports of reading `text` as the reader of a part does.
std::vector<ReadReport::Entry> readReport(const std::string& text) {
    Ptr<ReadReport> report(new ReadReport("part.xml"));
    {
        IOF::LoggerScope scope(report.get());
        std::istringstream in(text);
        XML doc(in, "UTF-8");
        EXPECT_EQ(doc.document, nullptr) << text.substr(0, 80);
    }
    return report->entries();
}

// An element of too many attributes is refused at its line however the text puts it: behind quotes or
// brackets in a comment of the document type, in defaults the document type gives, in an encoding whose
// bytes hide the markup (each would hold a read for a minute).
TEST_F(XMLDocumentTest, AttributesPastTheBoundAreRefusedHoweverTheTextHidesThem) {
    std::string many, defaults;
    for (int i = 0; i < 300; ++i) {
        many += " a" + std::to_string(i) + "=\"1\"";
        defaults += " d" + std::to_string(i) + " CDATA \"1\"";
    }
    std::string utf7 = partText("plain");
    utf7.insert(utf7.find('>'), many);
    for (size_t at = utf7.find('='); at != std::string::npos; at = utf7.find('=', at))
        utf7.replace(at, 1, "+AD0-");
    const std::string part = partText("plain");
    const struct {
        std::string text;
        const char* key;
        const char* place;
    } cases[] = {
        {"<!DOCTYPE zefa [<!-- ' -->]>\n" + part.substr(0, 5) + many + part.substr(5), "XMLAttributesTooMany",
         "line 2"},
        {"<!DOCTYPE zefa [<!-- [ -->]>\n" + part.substr(0, 5) + many + part.substr(5), "XMLAttributesTooMany",
         "line 2"},
        {"<!DOCTYPE zefa [\n<!ATTLIST zefa" + defaults + ">]>" + part, "XMLAttributesTooMany", "line 2"},
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n" + utf7, "XMLEncodingNotRead", "line 1"},
    };
    for (const auto& c : cases) {
        const std::vector<ReadReport::Entry> entries = readReport(c.text);
        ASSERT_FALSE(entries.empty()) << c.text.substr(0, 80);
        EXPECT_EQ(entries.front().key, c.key) << c.text.substr(0, 80);
        EXPECT_EQ(entries.front().place, c.place) << c.text.substr(0, 80);
    }
}

// A read ends at the text's first fatal error: the parser went on past a value broken by a '<', with
// the element after it read as one (its attributes never counted) and the faults after it reported. At
// the end of a cut text it still says what was cut.
TEST_F(XMLDocumentTest, AReadEndsAtItsFirstFatalError) {
    std::string elements;
    for (int i = 0; i < 5000; ++i)
        elements += "<p/>";
    const std::string text = "<zefa object=\"items\" version=\"1.4\" storage=\"Part\">\n<a x=\"<b c=\"1\"/>" +
                             elements + "\n<d e=\"1\" e=\"2\"/>\n</zefa>";
    const std::vector<ReadReport::Entry> entries = readReport(text);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().key, "XMLError");
    EXPECT_NE(entries.front().reason.find("line 2"), std::string::npos) << entries.front().reason;
    for (const ReadReport::Entry& entry : entries)
        EXPECT_EQ(entry.reason.find("line 3"), std::string::npos) << entry.reason;
    const std::string whole =
        "<zefa object=\"items\" version=\"1.4\" storage=\"Part\">\n" + elements + "</zefa>";
    std::string reasons;
    for (const ReadReport::Entry& entry : readReport(whole.substr(0, whole.size() - 7)))
        reasons += entry.reason + "\n";
    EXPECT_NE(reasons.find("Premature end of data"), std::string::npos) << reasons;
}

// A text cut inside its markup says so at the line where it ends: in its declaration, in its root's
// start tag, in a comment or in its last end tag. A text broken elsewhere, or cut between its
// elements (which the parser names), does not.
TEST_F(XMLDocumentTest, ATextCutInsideItsMarkupSaysItIsCut) {
    const std::string whole = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zefa object=\"items\" "
                              "version=\"1.4\" storage=\"Part\"><!-- a part -->\n<element type=\"String\" "
                              "name=\"name\">plain</element>\n</zefa>";
    const auto cutAfter = [&whole](const std::string& piece) {
        return whole.substr(0, whole.find(piece) + piece.size());
    };
    const auto cutLine = [](const std::string& text) {
        for (const ReadReport::Entry& entry : readReport(text))
            if (entry.key == "XMLTextCut") {
                EXPECT_EQ(entry.reason, "The text ends inside its markup: it is cut.");
                return entry.place;
            }
        return std::string();
    };
    const std::pair<std::string, const char*> cases[] = {
        {cutAfter("<?xml"), "line 1"},
        {cutAfter("<?xml vers"), "line 1"},
        {cutAfter("version=\"1.0\" "), "line 1"},
        {cutAfter("encoding=\"UT"), "line 1"},
        {cutAfter("\"UTF-8\"?"), "line 1"},
        {cutAfter("<ze"), "line 2"},
        {cutAfter("<zefa object=\"it"), "line 2"},
        {cutAfter("storage"), "line 2"},
        {cutAfter("<!-- a p"), "line 2"},
        {cutAfter("</element>\n<"), "line 4"},
        {cutAfter("</ze"), "line 4"},
        {whole.substr(0, whole.size() - 1), "line 4"},
        // Broken, not cut; cut between elements; sound.
        {"<zefa object=\"items\" version=1.4></zefa>", ""},
        {cutAfter("</element>\n"), ""},
        {"<zefa object=\"items\" version=\"1.4\" storage=\"Part\"><x></zefa>", ""},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(cutLine(text), line) << text;
}

// The parser's limits are named as the bounds a file is read within, never as the parser's option
// ("use XML_PARSE_HUGE option") or as a memory failure ("huge text node").
TEST_F(XMLDocumentTest, TheParsersLimitsAreNamedAsTheirBounds) {
    const std::string longest(10000001, 'x');
    std::string deep, content;
    for (int i = 0; i < 5000; ++i)
        content += "<b/>";
    for (int i = 0; i < 300; ++i)
        deep.insert(0, "<a>").append("</a>");
    const std::pair<std::string, std::string> cases[] = {
        {deep, "Elements nest deeper than 256 levels, the most a file may hold."},
        {"<a>" + longest + "</a>", "A text is longer than 10000000 bytes, the most a file may hold."},
        {"<a b=\"" + longest + "\"/>",
         "A name, value or text is longer than 10000000 bytes, the most a file may hold."},
        // The same value before a long content is told by another message.
        {"<a b=\"" + longest + "\">" + content + "</a>",
         "An attribute is longer than 10000000 bytes, the most a file may hold."},
        {"<!DOCTYPE a [<!ELEMENT a " + std::string(200, '(') + "b" + std::string(200, ')') + ">]><a/>",
         "A content model of the document type nests deeper than 128 levels, the most a file may hold."},
    };
    for (const auto& [text, named] : cases) {
        Ptr<ReadReport> report(new ReadReport("part.xml"));
        {
            IOF::LoggerScope scope(report.get());
            std::istringstream in(text);
            XML doc(in, "UTF-8");
            EXPECT_EQ(doc.document, nullptr) << named;
        }
        std::vector<std::string> reasons;
        for (const ReadReport::Entry& entry : report->entries())
            reasons.push_back(entry.reason);
        ASSERT_FALSE(reasons.empty());
        EXPECT_EQ(reasons.front(), "XMLError: line 1: " + named);
        for (const std::string& reason : reasons)
            EXPECT_EQ(reason.find("XML_PARSE_HUGE"), std::string::npos) << reason;
    }
}

TEST_F(XMLDocumentTest, SavesOnCloseOrDestructionOnce) {
    Ptr<Part> p(new Part);
    p->name = "saved";
    std::ostringstream out;
    {
        XML doc(out, "o", "1", "UTF-8");
        doc << p.get();
        EXPECT_EQ(out.str(), ""); // nothing reaches the stream before close
    }
    std::string once = out.str();
    EXPECT_NE(once.find("saved"), std::string::npos);
    {
        XML doc(out, "o", "1", "UTF-8");
        doc << p.get();
        EXPECT_TRUE(doc.close());
        doc << p.get();           // a closed document writes nothing
        EXPECT_TRUE(doc.close()); // nothing left to save
    }
    EXPECT_EQ(out.str(), once + once);

    // Input and output together: no tree, nothing saved.
    std::string path = dir.file("both.kbx");
    TempDir::write(path, "previous");
    {
        XML doc(path, std::ios_base::in | std::ios_base::out, "o", "1", "UTF-8");
        EXPECT_EQ(doc.mode, IOF::Mode::none);
        EXPECT_EQ(doc.document, nullptr);
        doc << p.get();
    }
    EXPECT_EQ(TempDir::read(path), "previous");
}

TEST_F(XMLDocumentTest, MemoryBuffers) {
    Ptr<Part> p(new Part);
    p->name = "in memory";
    std::string whole = writeXmlText(p.get(), "", nullptr);
    whole = whole.substr(0); // same text as a stream gets
    std::vector<char> big(4096, '\0');
    {
        XML doc(big.data(), static_cast<int32_t>(big.size()), IOF::Mode::writing, "test", "1.4");
        doc << p.get();
        EXPECT_TRUE(doc.close());
    }
    EXPECT_EQ(std::string(big.data()), whole);

    Ptr<Part> r(new Part);
    {
        XML doc(big.data(), static_cast<int32_t>(whole.size()), IOF::Mode::reading, "", "");
        doc >> r.get();
        EXPECT_EQ(doc.objectName, "test");
    }
    EXPECT_EQ(r->name, "in memory");

    // A buffer too small keeps exactly what fits, and the save is reported as failed.
    std::vector<char> small(20, '#');
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        XML doc(small.data(), static_cast<int32_t>(small.size()), IOF::Mode::writing, "test", "1.4");
        doc.logger = log;
        doc << p.get();
        EXPECT_FALSE(doc.close());
    }
    EXPECT_EQ(std::string(small.data(), small.size()), whole.substr(0, 20));
    EXPECT_EQ(log->count("E", "XMLSaveError"), 1u);
}

TEST_F(XMLDocumentTest, FailedSavesAreReportedAndKeepThePreviousFile) {
    Ptr<Part> p(new Part);
    p->name = std::string(5000, 'x');

    // A stream that refuses bytes.
    FullBuffer full(100);
    std::ostream out(&full);
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        XML doc(out, "o", "1", "UTF-8");
        doc.logger = log;
        doc << p.get();
        EXPECT_FALSE(doc.close());
    }
    EXPECT_EQ(log->count("E", "XMLSaveError"), 1u);
    EXPECT_EQ(full.taken.size(), 100u);

    // A file that cannot be created.
    log->lines.clear();
    {
        XML doc(dir.file("missing/dir/x.kbx"), std::ios_base::out, "o", "1", "UTF-8");
        doc.logger = log;
        EXPECT_FALSE(doc.ready());
        doc << p.get();
        EXPECT_FALSE(doc.close());
    }
    EXPECT_EQ(log->count("E", "XMLSaveError"), 1u);
    EXPECT_EQ(log->count("E", "FileSaveError"), 1u);

    // A disk that fills up while the file is written: the report names the file.
    std::string path = dir.file("task.kbx");
    TempDir::write(path, "previous content");
    log->lines.clear();
    bool closed = true;
    {
        FileSizeLimit limit(1000);
        XML doc(path, std::ios_base::out, "o", "1", "UTF-8");
        doc.logger = log;
        doc << p.get();
        closed = doc.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"E|XMLSaveError|Can't save XML document.",
                                                    "E|FileSaveError|Can't save file \"" + path + "\"."}));
    EXPECT_EQ(TempDir::read(path), "previous content");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"task.kbx"}));

    // A save that succeeds replaces the file and leaves nothing beside it.
    {
        XML doc(path, std::ios_base::out, "o", "1", "UTF-8");
        doc << p.get();
        EXPECT_TRUE(doc.close());
    }
    EXPECT_NE(TempDir::read(path).find(p->name), std::string::npos);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"task.kbx"}));
}

TEST_F(XMLDocumentTest, LibraryErrorsReachTheDocumentOnlyWhileItWorks) {
    static int elsewhere = 0;
    xmlGenericErrorFunc previous = xmlGenericError;
    void* previousContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(&elsewhere, &countCalls);
    {
        // The parse of a broken text complains to the document, and the earlier handler is back after.
        std::istringstream bad("<zefa><a></zefa>");
        XML reader(bad, "UTF-8");
        EXPECT_EQ(reader.document, nullptr);
        EXPECT_EQ(xmlGenericErrorContext, &elsewhere);
        std::ostringstream out;
        XML writer(out, "", "", "UTF-8");
        Ptr<Part> p(new Part);
        writer << p.get();
        EXPECT_TRUE(writer.close());
        EXPECT_EQ(xmlGenericErrorContext, &elsewhere);

        // While a document listens, each complaint is one error line with the line it is about.
        Ptr<RecordingLogger> log(new RecordingLogger);
        writer.logger = log;
        {
            XML::ErrorHook hook(&writer);
            EXPECT_EQ(xmlReadMemory("<a><b></a>", 10, "", nullptr, 0), nullptr);
        }
        ASSERT_GE(log->count("E", "XMLError"), 1u);
        EXPECT_EQ(log->lines[0].rfind("E|XMLError|XMLError: line 1: ", 0), 0u) << log->lines[0];
        EXPECT_EQ(log->count("E", "XMLError"), log->lines.size());
    }
    EXPECT_EQ(elsewhere, 0);
    // Errors of later parses go to the handler installed before, never to a destroyed document.
    xmlDoc* d = xmlReadMemory("<a><b></a>", 10, "", nullptr, 0);
    EXPECT_EQ(d, nullptr);
    EXPECT_GT(elsewhere, 0);
    xmlSetGenericErrorFunc(previousContext, previous);
}

} // namespace
