// The attribute bound counts the attributes of start tags and the defaults a document type gives,
// however the text comes in pieces, and refuses a text it cannot count byte by byte.
#include "framework/documents/XmlAttributeBound.h"

#include <gtest/gtest.h>

using namespace ZEFA;

namespace {

std::string attributes(uint32_t count) {
    std::string text;
    for (uint32_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text;
}

// Attribute-list declarations of `count` defaults, `each` to a declaration.
std::string defaults(uint32_t count, uint32_t each) {
    std::string text;
    for (uint32_t i = 0; i < count; ++i)
        text += (i % each == 0 ? std::string(i ? "><!ATTLIST a" : "<!ATTLIST a") : std::string()) + " d" +
                std::to_string(i) + " CDATA '1'";
    return text + (count ? ">" : "");
}

// The line of the refusal, 0 when the text passes; the same whether it comes whole or byte by byte.
long refusedLine(const std::string& text, const char* encoding = nullptr) {
    XmlAttributeBound whole(encoding);
    whole.pass(text.data(), text.size());
    XmlAttributeBound pieces(encoding);
    for (char c : text)
        pieces.pass(&c, 1);
    EXPECT_EQ(whole.line(), pieces.line()) << text.substr(0, 80);
    EXPECT_STREQ(whole.refusalKey(), pieces.refusalKey()) << text.substr(0, 80);
    return whole.line();
}

TEST(XmlAttributeBoundTest, CountsTheAttributesOfEachStartTag) {
    const std::string most = attributes(XmlAttributeBound::maxAttributes);
    const std::string many = attributes(XmlAttributeBound::maxAttributes + 1);
    // "=" and ">" in texts, comments, CDATA, instructions, quoted values and a document type are none.
    const std::string equals(1000, '=');
    const struct {
        std::string text;
        long line;
    } cases[] = {
        {"<a" + most + "/>", 0},
        {"<a" + most + "><b" + most + "/></a>", 0},
        {"<?xml version=\"1.0\"?>\n<a\n" + many + "/>", 3},
        {"<a>\n</a>\n<b" + many + ">", 3},
        {"<a x='" + equals + "'>" + equals + "<!-- " + equals + " -> > --><![CDATA[ > " + equals + " ]> ]]>" +
             "<?pi " + equals + " ?></a>",
         0},
        {"<!DOCTYPE a [<!ATTLIST a b CDATA \"" + equals + "\">]><a" + most + "/>", 0},
        {"<!-- > -->\n<a b=\">\"" + many + "/>", 2},
        {"<a></a" + equals + "><b" + many + "/>", 1},
        // A comment or instruction in a document type is no quoted text or bracket of it.
        {"<!DOCTYPE a [<!-- ' -->]>\n<a" + many + "/>", 2},
        {"<!DOCTYPE a [<!-- [ -->]>\n<a" + many + "/>", 2},
        {"<!DOCTYPE a [<?pi \" ?>]>\n<a" + many + "/>", 2},
        {"<!DOCTYPE a [<!-- ] --><!ATTLIST a b CDATA \"" + equals + "\">]><a" + most + "/>", 0},
        // A tag where a declaration or the document type goes on is one.
        {"<!DOCTYPE a [<!ELEMENT a ANY \n<a" + many + "/>", 2},
        {"<!DOCTYPE a [<!ELEMENT a ANY>\n<a" + many + "/>", 2},
        {"<!DOCTYPE a [] \n<a" + many + "/>", 2},
        // Each element gets the defaults a document type gives, however they are declared.
        {"<!DOCTYPE a [" + defaults(XmlAttributeBound::maxAttributes, 100) + "]><a/>", 0},
        {"<!DOCTYPE a [\n" + defaults(XmlAttributeBound::maxAttributes + 1, 1000) + "]><a/>", 2},
        {"<!DOCTYPE a [\n" + defaults(XmlAttributeBound::maxAttributes + 1, 1) + "]><a/>", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusedLine(c.text), c.line) << c.text.substr(0, 80);
    EXPECT_EQ(XmlAttributeBound::message(),
              "An element holds more than 256 attributes, the most a file may hold.");
}

// A text whose bytes are not all its characters cannot be counted: its markup may hide in them ("+AD0-"
// is "=" in UTF-7, a byte '"' is half of a character in UTF-16). It is refused at the line that tells
// the encoding; one whose bytes below 0x80 are its characters is counted.
TEST(XmlAttributeBoundTest, RefusesATextWhoseBytesAreNotItsCharacters) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"";
    const struct {
        std::string text;
        const char* given;
        long line;
        std::string encoding; // refused
    } cases[] = {
        {declaration + "UTF-7\"?>\n<a/>", nullptr, 1, "UTF-7"},
        {"<?xml version='1.0'\n encoding = 'Shift_JIS'?><a/>", nullptr, 2, "Shift_JIS"},
        {"\xEF\xBB\xBF" + declaration + "ISO-2022-JP\"?><a/>", nullptr, 1, "ISO-2022-JP"},
        {std::string("\xFF\xFE<\0a\0/\0>\0", 10), nullptr, 1, "UTF-16"},
        {std::string("<\0?\0x\0m\0l\0", 10), nullptr, 1, "UTF-16"},
        // UTF-32's marks: the first begins as UTF-16's.
        {std::string("\xFF\xFE\0\0<\0\0\0a\0\0\0", 12), nullptr, 1, "UTF-32"},
        {std::string("\0\0\xFE\xFF\0\0\0<\0\0\0a", 12), nullptr, 1, "UTF-32"},
        {"<a/>", "UTF-7", 1, "UTF-7"},
        // What the reader gives holds, and so does what the text declares.
        {declaration + "UTF-16\"?>\n<a/>", "windows-1251", 1, "UTF-16"},
        {declaration + "windows-1251\"?>\n<a/>", "windows-1251", 0, ""},
        {declaration + "KOI8-R\"?>\n<a/>", nullptr, 0, ""},
        {declaration + "ISO-8859-5\"?>\n<a/>", nullptr, 0, ""},
        {declaration + "utf-8\"?>\n<a/>", nullptr, 0, ""},
        {declaration + "no-such-encoding\"?>\n<a/>", nullptr, 0, ""},
        // Only the declaration names the text's encoding.
        {"<?xml version=\"1.0\"?><!-- encoding=\"UTF-7\" --><a encoding=\"UTF-7\"/>", nullptr, 0, ""},
        {"<a encoding=\"UTF-7\"/>", nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusedLine(c.text, c.given), c.line) << c.text;
        XmlAttributeBound bound(c.given);
        bound.pass(c.text.data(), c.text.size());
        if (c.line == 0)
            continue;
        EXPECT_STREQ(bound.refusalKey(), "XMLEncodingNotRead");
        EXPECT_EQ(bound.refusal(), "The text is in the encoding \"" + c.encoding +
                                       "\", whose bytes are not all its characters; it is not read.");
    }
}

TEST(XmlAttributeBoundTest, TellsTheEncodingsWhoseBytesAreTheirCharacters) {
    for (const char* read : {"UTF-8", "windows-1251", "CP1251", "ISO-8859-1", "KOI8-R", "CP866", "EUC-JP"})
        EXPECT_TRUE(XmlByteEncoding::readsAsBytes(read)) << read;
    for (const char* refused :
         {"UTF-7", "UTF-16", "UTF-32", "ISO-2022-JP", "Shift_JIS", "BIG5", "GBK", "EBCDIC-US", "HZ-GB-2312"})
        EXPECT_FALSE(XmlByteEncoding::readsAsBytes(refused)) << refused;
}

} // namespace
