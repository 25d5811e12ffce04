#include "framework/numeric/tMatrix.h"
#include "support/DocumentHelpers.h"
#include "support/MatrixRows.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using testsupport::readXmlText;
using testsupport::writeXmlText;

using testsupport::rowsOf;

TEST(NumericXmlTest, MatrixIsABlockOfRowBlocks) {
    Ptr<Matrix> m(new Matrix);
    m->resize(2, 3);
    for (uint32_t i = 0; i < 6; ++i)
        (*m)[i] = i + 1;
    const std::string text = writeXmlText(m.get());
    EXPECT_EQ(
        text,
        "<?xml version=\"1.0\"?>\n"
        "<zefa object=\"test\" version=\"1.4\" block=\"tMatrix&lt;Real&gt;\" size=\"2\" etype=\"Block\">\n"
        "  <element size=\"3\" etype=\"Real\">\n"
        "    <element>1</element>\n"
        "    <element>2</element>\n"
        "    <element>3</element>\n"
        "  </element>\n"
        "  <element size=\"3\" etype=\"Real\">\n"
        "    <element>4</element>\n"
        "    <element>5</element>\n"
        "    <element>6</element>\n"
        "  </element>\n"
        "</zefa>\n");

    Ptr<Matrix> back(new Matrix);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    EXPECT_EQ(rowsOf(*back), rowsOf(*m));

    Ptr<iVector> empty(new iVector);
    EXPECT_EQ(writeXmlText(empty.get()),
              "<?xml version=\"1.0\"?>\n"
              "<zefa object=\"test\" version=\"1.4\" block=\"tVector&lt;Long&gt;\" size=\"0\"/>\n");
}

TEST(NumericXmlTest, AWiderRowWidensTheMatrix) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<zefa object=\"test\" version=\"1.4\" block=\"tMatrix&lt;Real&gt;\" size=\"2\" etype=\"Block\">\n"
        "  <element size=\"2\" etype=\"Real\"><element>1</element><element>2</element></element>\n"
        "  <element size=\"3\" etype=\"Real\"><element>3</element><element>4</element><element>5</element>"
        "</element>\n"
        "</zefa>\n";
    Ptr<Matrix> m(new Matrix);
    readXmlText(text, m.get());
    EXPECT_EQ(m->columns(), 3u);
    EXPECT_EQ(rowsOf(*m), (std::vector<std::vector<double>>{{1, 2, 0}, {3, 4, 5}}));
}
