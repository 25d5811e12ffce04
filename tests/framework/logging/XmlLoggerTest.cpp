#include "framework/logging/XmlLogger.h"
#include "framework/logging/LogFunctions.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

using namespace ZEFA;
using testsupport::FixedClock;
using testsupport::ScopedTimeZone;

namespace {

using LogLines = std::vector<std::string>;

class DocLogger : public XmlLogger {
public:
    void writeMessage(const std::string& line) override { log.push_back(line); }
    void writeWarning(const std::string& line) override { wrn.push_back(line); }
    void writeError(const std::string& line) override { err.push_back(line); }
    LogLines log, wrn, err;
};

using Doc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// The document the lines make, or null when they are not well formed.
Doc parse(const LogLines& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return Doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "log.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
               xmlFreeDoc);
}

xmlNodePtr firstElement(xmlNodePtr node) {
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return c;
    return nullptr;
}

std::string attribute(xmlNodePtr node, const char* name) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    return s;
}

std::string content(xmlNodePtr node) {
    xmlChar* v = xmlNodeGetContent(node);
    std::string s = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    return s;
}

const std::string declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";

} // namespace

TEST(XmlLoggerTest, EmptyLogDocument) {
    Ptr<DocLogger> l(new DocLogger);
    l->open(true, false, false);
    l->close(true, false, false);
    EXPECT_EQ(l->log, (LogLines{declaration, "<zefa_log type=\"log\">", "</zefa_log>"}));
    EXPECT_TRUE(l->wrn.empty());
    EXPECT_TRUE(l->err.empty());
    EXPECT_TRUE(l->logOpen);
    EXPECT_FALSE(l->wrnOpen);

    l->open(false, true, true);
    EXPECT_FALSE(l->logOpen);
    EXPECT_EQ(l->wrn, (LogLines{declaration, "<zefa_log type=\"wrn\">"}));
    EXPECT_EQ(l->err, (LogLines{declaration, "<zefa_log type=\"err\">"}));
}

TEST(XmlLoggerTest, ProcessesNestEntries) {
    Ptr<DocLogger> l(new DocLogger);
    l->open(true, false, false);
    l->startProc("a", 0.5);
    l->setProgress(0.5);
    l->message("hello", "k");
    l->warning("careful", "k"); // wrn is not open: still handed to its sink
    EXPECT_TRUE(l->finishProc());
    l->message("after", "k");
    EXPECT_EQ(l->log, (LogLines{declaration, "<zefa_log type=\"log\">",
                                "<p name=\"a\" p=\"0.500000\" prg=\"   0.00%\" >",
                                "\t<l prg=\"  25.00%\" ><![CDATA[hello]]></l>", "</p>",
                                "<l prg=\"  50.00%\" ><![CDATA[after]]></l>"}));
    EXPECT_EQ(l->wrn, (LogLines{"\t<w prg=\"  25.00%\" ><![CDATA[careful]]></w>"}));
    EXPECT_TRUE(l->err.empty());
}

TEST(XmlLoggerTest, ProcessElementsGoToEveryOpenDocument) {
    Ptr<DocLogger> l(new DocLogger);
    l->progressMode = 0;
    l->procMode = 0x11; // no START/FINISH lines in XML
    l->open(false, true, true);
    l->startProc("a", 1.0);
    l->error("broken", "k");
    EXPECT_TRUE(l->finishProc()); // error lines are not counted here
    l->startProc("b", 1.0);
    l->countError();
    EXPECT_FALSE(l->finishProc());
    EXPECT_TRUE(l->log.empty());
    LogLines body{"<p name=\"a\" p=\"1.000000\">", "</p>", "<p name=\"b\" p=\"1.000000\">", "</p>"};
    EXPECT_EQ(LogLines(l->wrn.begin() + 2, l->wrn.end()), body);
    EXPECT_EQ(l->err,
              (LogLines{declaration, "<zefa_log type=\"err\">", "<p name=\"a\" p=\"1.000000\">",
                        "\t<e><![CDATA[broken]]></e>", "</p>", "<p name=\"b\" p=\"1.000000\">", "</p>"}));
}

TEST(XmlLoggerTest, CuttingTheStackClosesElements) {
    Ptr<DocLogger> l(new DocLogger);
    l->progressMode = 0;
    l->open(true, false, true);
    l->startProc("a", 0.5);
    l->startProc("b", 0.5);
    l->startProc("c", 0.5);
    l->log.clear();
    l->err.clear();
    l->setProcDepth(3);
    EXPECT_TRUE(l->log.empty());
    l->setProcDepth(1);
    EXPECT_EQ(l->log, (LogLines{"\t\t</p>", "\t</p>"}));
    EXPECT_EQ(l->err, l->log);
    EXPECT_EQ(l->procDepth(), 1u);
    EXPECT_DOUBLE_EQ(l->scale, 0.125);

    l->startProc("x", 1.0);
    l->startProc("y", 1.0);
    l->log.clear();
    l->finishProcsTo("x");
    EXPECT_EQ(l->log, (LogLines{"\t\t</p>", "\t</p>"}));
    l->log.clear();
    l->finishProcsTo("missing");
    EXPECT_EQ(l->log, (LogLines{"</p>"}));
    EXPECT_EQ(l->procDepth(), 0u);
    EXPECT_TRUE(l->wrn.empty());
}

TEST(XmlLoggerTest, DateAndTimeFollowProgressOnEveryElement) {
    FixedClock clock(1700000000);
    ScopedTimeZone utc("UTC");
    Ptr<DocLogger> l(new DocLogger);
    l->showDate = 1;
    l->showTime = 1;
    l->open(true, false, false);
    l->startProc("a", 1.0);
    l->message("m", "k");
    EXPECT_EQ(l->log[2],
              "<p name=\"a\" p=\"1.000000\" prg=\"   0.00%\"  date=\"2023/11/14\" time=\"22:13:20\">");
    EXPECT_EQ(l->log[3], "\t<l prg=\"   0.00%\"  date=\"2023/11/14\" time=\"22:13:20\"><![CDATA[m]]></l>");
    l->showDate = 0;
    l->progressMode = 0;
    EXPECT_EQ(l->entryAttributes(), " time=\"22:13:20\"");
}

TEST(XmlLoggerTest, HostileNamesAndTextsStayWellFormed) {
    const std::string names[] = {"a\"b", "<p>&amp;", "it's > that", "]]>"};
    const std::string texts[] = {"plain", "end ]]> inside", "]]>]]>", "x]]]>y", "<![CDATA[nested]]>", "]]"};
    Ptr<DocLogger> l(new DocLogger);
    l->open(true, false, false);
    for (const auto& name : names) {
        l->startProc(name, 1.0);
        for (const auto& text : texts)
            logMessage(l.get(), "k", "%s", text.c_str());
        l->finishProc();
    }
    l->close(true, false, false);
    Doc doc = parse(l->log);
    ASSERT_TRUE(doc);
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    size_t n = 0;
    for (xmlNodePtr p = firstElement(root); p; p = xmlNextElementSibling(p), ++n) {
        ASSERT_LT(n, std::size(names));
        EXPECT_EQ(attribute(p, "name"), names[n]);
        size_t k = 0;
        for (xmlNodePtr e = firstElement(p); e; e = xmlNextElementSibling(e), ++k) {
            ASSERT_LT(k, std::size(texts));
            EXPECT_EQ(content(e), texts[k]);
        }
        EXPECT_EQ(k, std::size(texts));
    }
    EXPECT_EQ(n, std::size(names));
}

TEST(XmlLoggerTest, ControlCharactersCannotBreakTheDocument) {
    Ptr<DocLogger> l(new DocLogger);
    l->open(true, false, false);
    l->startProc(std::string("n\x01m", 3), 1.0);
    l->message(std::string("a\x02\x1f\tb", 5), "k");
    l->close(true, false, false);
    Doc doc = parse(l->log);
    ASSERT_TRUE(doc);
    xmlNodePtr p = firstElement(xmlDocGetRootElement(doc.get()));
    EXPECT_EQ(attribute(p, "name"), "n?m");
    EXPECT_EQ(content(firstElement(p)), "a??\tb");
}

TEST(XmlLoggerTest, CloseEndsProcessesStillOpen) {
    Ptr<DocLogger> l(new DocLogger);
    l->progressMode = 1; // progress lines stand as text between elements
    l->open(true, true, true);
    l->startProc("outer", 0.5);
    l->startProc("inner", 0.5);
    l->message("m", "k");
    l->warning("w", "k");
    l->error("e", "k");
    l->close(true, true, true);
    EXPECT_EQ(l->procDepth(), 2u);
    EXPECT_EQ(LogLines(l->log.end() - 3, l->log.end()), (LogLines{"\t</p>", "</p>", "</zefa_log>"}));
    for (const LogLines* lines : {&l->log, &l->wrn, &l->err}) {
        Doc doc = parse(*lines);
        ASSERT_TRUE(doc);
        xmlNodePtr inner = firstElement(firstElement(xmlDocGetRootElement(doc.get())));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(attribute(inner, "name"), "inner");
    }

    Ptr<DocLogger> unopened(new DocLogger);
    unopened->startProc("a", 1.0);
    unopened->close(true, false, false); // no p element was written, none is ended
    EXPECT_EQ(unopened->log, (LogLines{"</zefa_log>"}));
}

TEST(XmlLoggerTest, SetCurrentLoggerDoesNothing) {
    Ptr<DocLogger> l(new DocLogger);
    setCurrentLogger(l.get());
    setCurrentLogger(nullptr);
    EXPECT_EQ(l->refCount(), 1);
    EXPECT_TRUE(l->log.empty());
}
