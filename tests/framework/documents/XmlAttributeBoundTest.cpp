// The attribute bound counts the attributes of start tags only, however the text comes in pieces.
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

// The line of the refusal, 0 when the text passes; the same whether it comes whole or byte by byte.
long refusedLine(const std::string& text) {
    XmlAttributeBound whole;
    whole.pass(text.data(), text.size());
    XmlAttributeBound pieces;
    for (char c : text)
        pieces.pass(&c, 1);
    EXPECT_EQ(whole.line(), pieces.line()) << text.substr(0, 80);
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusedLine(c.text), c.line) << c.text.substr(0, 80);
    EXPECT_EQ(XmlAttributeBound::message(),
              "An element holds more than 256 attributes, the most a file may hold.");
}

} // namespace
