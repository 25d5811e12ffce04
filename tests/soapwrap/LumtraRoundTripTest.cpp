// Requests and replies travel through the library unchanged, in the form the service expects.
#include "LumtraCall.h"
#include "soapwrap/Lumtra.h"
#include "support/net/LoopbackFixtures.h"

#include <cstring>

using namespace testsupport::net;
using lumtratest::soapCall;

namespace {

// Text goes through the exported functions to the loopback server and back, and both ends are
// compared byte for byte. awkwardText gives the same result for the same size, so one call can
// supply the text to send and a later one the text to expect. The tests look at scripted replies
// first, then at the headers and parsed envelope of a request, and last at the buffer rules of
// SoapRequest and SoapFreeMemory, called directly.
class LumtraRoundTrip : public LoopbackSoapFixture {};

// Every byte value that XML text may hold, with markup characters, line ends and multi-byte characters.
std::string awkwardText(size_t size) {
    const std::string pieces[] = {"<",          "&",
                                  "]]>",        "\"'",
                                  "\t",         "\r\n",
                                  "\r",         "\n",
                                  "Груз ",      "\xF0\x9F\x93\xA6",
                                  "&amp;",      "<![CDATA[x]]>",
                                  "plain text "};
    std::string text;
    // There are 13 pieces and 7 shares no factor with 13, so all of them appear before one
    // repeats: indices 0, 7, 1, 8 and so on. Whole pieces are appended, so no multi-byte character
    // is split and the result can run a few bytes past size.
    for (size_t i = 0; text.size() < size; ++i)
        text += pieces[(i * 7) % std::size(pieces)];
    return text;
}

TEST_F(LumtraRoundTrip, EachMethodGetsItsScriptedReplyByteExact) {
    server.setHandler([](const SoapCall& call) {
        if (call.method == "getRes")
            return SoapAnswer::value(awkwardText(300 * 1024));
        return SoapAnswer::value("reply of " + call.method + " to " + call.value("xmlFileOrUUID"));
    });
    for (const char* method : {"newCalc", "getStatus", "cancelCalc", "getOrders", "getVehicles"}) {
        auto reply = soapCall(server.url(), method, "A17");
        EXPECT_EQ(reply.code, 1) << method << ": " << reply.text;
        EXPECT_EQ(reply.text, std::string("reply of ") + method + " to A17");
    }
    auto big = soapCall(server.url(), "getRes", "A17");
    EXPECT_EQ(big.code, 1);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both texts.
    EXPECT_TRUE(big.text == awkwardText(300 * 1024)) << "the 300 KB reply differs";
}

TEST_F(LumtraRoundTrip, TheRequestCarriesTheServicesFormAndTheParametersUnchanged) {
    std::string argument = awkwardText(4000);
    auto reply = soapCall(server.url(), "cancelCalc", argument, "Иван <&> \"x\"\t]]>", "p&ss<word>");
    ASSERT_EQ(reply.code, 1) << reply.text;
    auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    const SoapCall& call = calls[0];
    EXPECT_EQ(call.http.method, "POST");
    EXPECT_EQ(call.http.path(), "/soap/server.php");
    EXPECT_EQ(call.http.header("SOAPAction"), "urn:xmethods-delayed-quotes#cancelCalc");
    EXPECT_EQ(call.http.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_FALSE(call.http.hasHeader("Expect"));
    // The checks below read parsed fields, so without an envelope the test stops here and shows
    // the start of the body.
    ASSERT_TRUE(call.envelope) << call.http.body.substr(0, 400);
    EXPECT_EQ(call.method, "cancelCalc");
    EXPECT_EQ(call.methodNamespace, "urn:xmethods-delayed-quotes");
    ASSERT_EQ(call.params.size(), 3u);
    const std::pair<const char*, std::string> expected[] = {
        {"user", "Иван <&> \"x\"\t]]>"}, {"password", "p&ss<word>"}, {"xmlFileOrUUID", argument}};
    // Position matters as well as name: the parameters must come as user, password, xmlFileOrUUID.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(call.params[i].name, expected[i].first);
        EXPECT_EQ(call.params[i].type, "xsd:string");
        EXPECT_TRUE(call.params[i].value == expected[i].second) << expected[i].first << " differs";
    }
    EXPECT_NE(call.http.body.find("http://schemas.xmlsoap.org/soap/encoding/"), std::string::npos);
    // UTF-8 throughout, not character references.
    EXPECT_EQ(call.http.body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // Markup is escaped while the Cyrillic letters stay as raw UTF-8 bytes.
    EXPECT_NE(call.http.body.find("Иван &lt;&amp;&gt;"), std::string::npos);
}

TEST_F(LumtraRoundTrip, EmptyReplyIsOneZeroByteAndEveryOutcomeHandsOutABuffer) {
    char* result = nullptr;
    ASSERT_EQ(SoapRequest(server.url().c_str(), "u", "p", "getStatus", "", &result), 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result[0], '\0');
    SoapFreeMemory(&result);
    EXPECT_EQ(result, nullptr);
    // The first call set the pointer to null, so freeing again, or passing no address at all, must
    // have no effect.
    SoapFreeMemory(&result);
    SoapFreeMemory(nullptr);

    server.setHandler([](const SoapCall&) { return SoapAnswer::fault("SOAP-ENV:Server", "busy"); });
    ASSERT_EQ(SoapRequest(server.url().c_str(), "u", "p", "getStatus", "", &result), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "SOAP-ENV:Server: busy");
    SoapFreeMemory(&result);

    // Null texts stand for empty ones; a missing result address is refused.
    server.setHandler([](const SoapCall&) { return SoapAnswer::value(""); });
    EXPECT_EQ(SoapRequest(server.url().c_str(), nullptr, nullptr, "getStatus", nullptr, nullptr), 0);
    ASSERT_EQ(SoapRequest(server.url().c_str(), nullptr, nullptr, "getStatus", nullptr, &result), 1);
    SoapFreeMemory(&result);
    auto calls = server.calls();
    // The call without a result address was refused before sending, so the server saw the two
    // earlier requests and the one after it, which is calls[2].
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].value("user"), "");
}

} // namespace
