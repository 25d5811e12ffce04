/*
 * Writes numeric containers to XML text, reads them back and compares both the exact text and the
 * values. writeXmlText turns a container into a document, and readXmlText fills an existing
 * container from one and returns the log lines, where an empty list means nothing was reported.
 * rowsOf turns a matrix into nested vectors, so that whole contents compare at once. Documents
 * built by hand cover uneven rows and sizes larger than the values present.
 */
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
    // One running index covers the cells row after row: index 3 holds 4, which comes out as the
    // first value of the second row.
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

    // With no elements the block has no etype and closes its own tag.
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
    // No resize here: the count of 3 columns comes from the second row, and the missing third cell
    // of the first row reads as 0.
    Ptr<Matrix> m(new Matrix);
    readXmlText(text, m.get());
    EXPECT_EQ(m->columns(), 3u);
    EXPECT_EQ(rowsOf(*m), (std::vector<std::vector<double>>{{1, 2, 0}, {3, 4, 5}}));
}

// Sizes in a file never size a container beyond the values the file holds: a vector or a row that
// announces more elements than it has, and rows so uneven that the widest would widen all the others
// (a matrix has one column count) to far more cells than the file holds, are refused and change nothing.
TEST(NumericXmlTest, SizesBeyondTheValuesHeldAreRefused) {
    const std::string head = "<zefa object=\"test\" version=\"1.4\" ";
    // The vector starts with contents, so a refused read that cleared or resized it would show.
    Ptr<Vector> v(new Vector);
    v->resize(2);
    (*v)[0] = 7;
    (*v)[1] = 8;
    std::vector<std::string> log = readXmlText(
        head + "block=\"tVector&lt;Real&gt;\" size=\"1000000\" etype=\"Real\"><element>1</element></zefa>",
        v.get());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "E|XML_BlockElementsMissing|Block \"data\" announces 1000000 elements and holds 1."}));
    EXPECT_EQ(v->size(), 2u);
    EXPECT_EQ((*v)[0], 7);

    // One row of 300 values among 300 rows would need 300 x 300 = 90000 cells for 300 values.
    std::string longRow = "<element size=\"300\" etype=\"Real\">";
    for (int i = 0; i < 300; ++i)
        longRow += "<element>1</element>";
    longRow += "</element>";
    std::string emptyRows;
    for (int i = 0; i < 299; ++i)
        emptyRows += "<element size=\"0\"/>";
    const std::string matrix = head + "block=\"tMatrix&lt;Real&gt;\" size=\"300\" etype=\"Block\">";
    // The long row comes first in one case and last in the next, so the refusal must not depend on
    // when the widest row is met.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {matrix + longRow + emptyRows + "</zefa>",
         "E|XML_BlockRowsUneven|Block \"data\" of 300 rows up to 300 values long holds only 300 values."},
        {matrix + emptyRows + longRow + "</zefa>",
         "E|XML_BlockRowsUneven|Block \"data\" of 300 rows up to 300 values long holds only 300 values."},
        {head + "block=\"tMatrix&lt;Real&gt;\" size=\"1\" etype=\"Block\"><element size=\"1000000\" "
                "etype=\"Real\"><element>1</element></element></zefa>",
         "E|XML_BlockElementsMissing|Block \"\" announces 1000000 elements and holds 1."},
    };
    for (const auto& [text, line] : cases) {
        Ptr<Matrix> m(new Matrix);
        m->resize(1, 1);
        (*m)[0] = 5;
        log = readXmlText(text, m.get());
        EXPECT_EQ(log, std::vector<std::string>{line});
        // These are upper limits: the matrix may keep its one cell or be smaller, but must not
        // grow.
        EXPECT_LE(m->columns(), 1u);
        EXPECT_LE(m->rows(), 1u);
    }
}
