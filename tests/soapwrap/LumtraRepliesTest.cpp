// Every form of reply, and every request the library refuses to send.
#include "support/net/LoopbackFixtures.h"

#include "LumtraCall.h"

#include "soapwrap/SoapReply.h"

using namespace testsupport::net;
using lumtratest::soapCall;

namespace {

// Replies are scripted on the loopback SOAP server, and the code and text that soapCall returns
// are compared with the expected pair. A readable value gives code 1 and its text; the refusals
// here give code 0 and a message with the reason. inBody and xmlReply build envelopes by hand
// where the ready forms of SoapAnswer are too regular. Connection counts add what the reply alone
// cannot show: that entities were not fetched and that bad parameters never left the library.
class LumtraReplies : public LoopbackSoapFixture {};

const std::string envelopeStart = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                                  "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
const std::string envelopeEnd = "</SOAP-ENV:Envelope>";

std::string inBody(const std::string& content) {
    // The content goes in unescaped, so it can hold CDATA, entity references or nothing at all.
    return envelopeStart + "<SOAP-ENV:Body>" + content + "</SOAP-ENV:Body>" + envelopeEnd;
}

SoapAnswer xmlReply(int status, const std::string& body) {
    return SoapAnswer::raw(HttpResponse::text(status, body, "text/xml; charset=utf-8"));
}

TEST_F(LumtraReplies, EachFormGivesItsCodeAndText) {
    const std::string good = LoopbackSoapServer::responseEnvelope("getStatus", "42");
    struct Case {
        const char* name;
        SoapAnswer answer;
        int code;
        std::string text;
    };
    // A fault wins over the HTTP status but a value does not: a fault with status 200 gives its
    // own text, while a good envelope with status 404 is a failure. The value is found by its
    // place and not its name, so v inside r gives 7. In the CDATA row the direct pieces of text
    // are joined with the entity decoded, and the nested x element adds nothing.
    const Case cases[] = {
        {"value", SoapAnswer::value("42"), 1, "42"},
        {"nil", SoapAnswer::nil(), 1, ""},
        {"empty return value", xmlReply(200, inBody("<r><return/></r>")), 1, ""},
        {"CDATA joined with text",
         xmlReply(200, inBody("<r><return><![CDATA[a<b]]>c&amp;<x>not</x></return></r>")), 1, "a<bc&"},
        {"header before body",
         xmlReply(200, envelopeStart + "<SOAP-ENV:Header/><SOAP-ENV:Body><r><v>7</v></r>" +
                           "</SOAP-ENV:Body>" + envelopeEnd),
         1, "7"},
        {"fault", SoapAnswer::fault("SOAP-ENV:Server", "No such calculation"), 0,
         "SOAP-ENV:Server: No such calculation"},
        {"fault with status 200", xmlReply(200, LoopbackSoapServer::faultEnvelope("Client", "bad")), 0,
         "Client: bad"},
        {"status 500 without fault", SoapAnswer::raw(HttpResponse::text(500, "oops")), 0,
         "HTTP status 500 without a SOAP Fault"},
        {"status 404 with a good envelope", xmlReply(404, good), 0, "HTTP status 404 without a SOAP Fault"},
        {"not xml", xmlReply(200, "not xml"), 0, "the reply is not XML"},
        {"empty body", xmlReply(200, ""), 0, "the reply is not XML"},
        {"truncated envelope", xmlReply(200, good.substr(0, good.size() - 30)), 0, "the reply is not XML"},
        {"no body", xmlReply(200, envelopeStart + "<SOAP-ENV:Header/>" + envelopeEnd), 0,
         "the reply has no SOAP Body"},
        {"another root", xmlReply(200, "<Body><r><return>1</return></r></Body>"), 0,
         "the reply has no SOAP Body"},
        {"body without response", xmlReply(200, inBody("")), 0, "the reply has no response element"},
        {"response without return value", xmlReply(200, inBody("<r>text only</r>")), 0,
         "the reply has no return value"},
    };
    for (const Case& c : cases) {
        server.setHandler([&](const SoapCall&) { return c.answer; });
        auto reply = soapCall(server.url(), "getStatus");
        EXPECT_EQ(reply.code, c.code) << c.name;
        EXPECT_EQ(reply.text, c.text) << c.name;
    }
}

TEST_F(LumtraReplies, DocumentTypeIsRefusedWithoutFetchingItsEntities) {
    // The entity points at this same server, so fetching it would show up as an extra connection.
    const std::string entityUrl = server.http().baseUrl() + "/entity";
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE SOAP-ENV:Envelope [<!ENTITY e SYSTEM \"" +
                                 entityUrl + "\">]>" + inBody("<r><return>&e;</return></r>");
    std::string laughs = "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity from b to k names the one before it ten times: a is 10 characters, b would be
    // 100, and k would reach 10 to the power 11 if expanded, all from less than a kilobyte of
    // declarations.
    for (char c = 'b'; c <= 'k'; ++c) {
        std::string references;
        for (int i = 0; i < 10; ++i)
            references += std::string("&") + char(c - 1) + ";";
        laughs += std::string("<!ENTITY ") + c + " \"" + references + "\">";
    }
    laughs += "]>";
    for (const std::string& body :
         {external, "<?xml version=\"1.0\"?>" + laughs + inBody("<r><return>&k;</return></r>")}) {
        server.setHandler([&](const SoapCall&) { return xmlReply(200, body); });
        size_t before = server.http().connections();
        auto reply = soapCall(server.url(), "getRes");
        EXPECT_EQ(reply.code, 0);
        EXPECT_EQ(reply.text, "the reply holds a document type declaration");
        EXPECT_EQ(server.http().connections(), before + 1) << "a second connection was made";
    }
}

TEST_F(LumtraReplies, OversizedReplyIsRefused) {
    server.setHandler([](const SoapCall&) {
        // Only three bytes follow the declared 300000000, so the refusal has to rest on the header
        // and not on the data received.
        return SoapAnswer::raw(HttpResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 300000000\r\n\r\n<x>"));
    });
    auto reply = soapCall(server.url(), "getRes");
    EXPECT_EQ(reply.code, 0);
    EXPECT_NE(reply.text.find("size"), std::string::npos) << reply.text;
}

// Markup of a few bytes a node would build a tree of many times the reply's size: past the bound of
// nodes the reply is refused, whatever kind of node fills it; below it the value is read.
TEST_F(LumtraReplies, ReplyOfTooManyNodesIsRefused) {
    const size_t bound = lumtra::maxReplyNodes;
    auto repeated = [](const std::string& piece, size_t times) {
        std::string text;
        text.reserve(piece.size() * times);
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const std::string tooMany =
        "the reply holds more than " + std::to_string(bound) + " elements, attributes and other nodes";
    // The envelope, Body, r and return are nodes already, so bound further pieces go past the
    // limit, while half as many stay below it. In the CDATA row the empty sections sit inside
    // return and add nodes but no text.
    const struct {
        const char* name;
        std::string body;
        int code;
        std::string text;
    } cases[] = {
        {"elements", inBody("<r><return>7</return>" + repeated("<a/>", bound) + "</r>"), 0, tooMany},
        {"comments", inBody("<r><return>7</return>" + repeated("<!---->", bound) + "</r>"), 0, tooMany},
        {"instructions", inBody("<r><return>7</return>" + repeated("<?p?>", bound) + "</r>"), 0, tooMany},
        {"CDATA sections", inBody("<r><return>7" + repeated("<![CDATA[]]>", bound) + "</return></r>"), 0,
         tooMany},
        {"elements below the bound", inBody("<r><return>7</return>" + repeated("<a/>", bound / 2) + "</r>"),
         1, "7"},
    };
    for (const auto& c : cases) {
        server.setHandler([&](const SoapCall&) { return xmlReply(200, c.body); });
        auto reply = soapCall(server.url(), "getRes");
        EXPECT_EQ(reply.code, c.code) << c.name;
        EXPECT_EQ(reply.text, c.text) << c.name;
    }
    // Attributes of distinct names on one element count too.
    std::string attributes;
    // The names a0, a1 and so on differ because XML forbids the same attribute twice on one
    // element; a repeat would make the reply malformed and hide the check on nodes.
    for (size_t i = 0; i < bound; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    server.setHandler([&](const SoapCall&) {
        return xmlReply(200, inBody("<r" + attributes + "><return>7</return></r>"));
    });
    auto reply = soapCall(server.url(), "getRes");
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(reply.text, tooMany);
}

TEST_F(LumtraReplies, TextsThatCannotBeSentAreRefusedBeforeAnyRequest) {
    // In order: a lead byte with nothing after it, two overlong forms, a surrogate, a value past
    // U+10FFFF, a byte UTF-8 does not use, two control characters, U+FFFE, U+FFFF, a lead byte
    // followed by an ASCII character, and a lone continuation byte. The first six and the last two
    // are broken UTF-8; the four between them decode but are not XML characters.
    const char* badTexts[] = {"\xC3",         "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                              "\xFF",         "a\x01",    "\x1F",         "\xEF\xBF\xBE", "\xEF\xBF\xBF",
                              "ok\xC3\x28ok", "\x80"};
    for (const char* bad : badTexts) {
        std::string secret = std::string("pw-") + bad;
        auto inPassword = soapCall(server.url(), "getStatus", "", "user", secret);
        EXPECT_EQ(inPassword.code, 0);
        EXPECT_EQ(inPassword.text, "the parameter password is not valid UTF-8 text of XML characters");
        auto inArgument = soapCall(server.url(), "getStatus", std::string("x") + bad);
        EXPECT_EQ(inArgument.text, "the parameter xmlFileOrUUID is not valid UTF-8 text of XML characters");
    }
    // The method name becomes part of the envelope and of the SOAPAction header, so spaces, line
    // ends, a leading digit, a prefix with a colon and markup are all refused.
    for (const char* method :
         {"", "get Status", "getStatus\r\nX-Injected: 1", "1abc", "ns:getStatus", "<x>"}) {
        auto reply = soapCall(server.url(), method);
        EXPECT_EQ(reply.code, 0) << method;
        EXPECT_EQ(reply.text, "the method name is not a valid XML name") << method;
    }
    EXPECT_EQ(server.http().connections(), 0u);
    // The edges that are allowed still pass.
    auto edges =
        soapCall(server.url(), "getStatus", "\t\r\n\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\xEE\x80\x80");
    // The characters just sent are tab, CR, LF, U+FFFD, U+10000, U+10FFFF and U+E000, the last
    // four being close neighbours of refused values. CR survives only when written as a character
    // reference, since XML parsing turns a raw one into LF.
    EXPECT_EQ(edges.code, 1) << edges.text;
    ASSERT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(server.calls()[0].value("xmlFileOrUUID"),
              "\t\r\n\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\xEE\x80\x80");
}

} // namespace
