/*
 * Checks the integer vector and matrix containers, whose elements lie in one flat run, row after
 * row. Resizing works on that run and not on rows and columns, so an element can change its cell
 * while it keeps its flat position. The second test shows the limits of an element type that has
 * no storage type of its own: no creation by name and no typed access.
 */
#include "framework/numeric/tMatrix.h"
#include "framework/object/RootFactory.h"
#include "support/ModelCreators.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZEFA;

namespace {

// Also takes a matrix, whose elements then come out row by row.
std::vector<int> flat(const tVector<int>& v) {
    std::vector<int> out;
    for (uint32_t i = 0; i < v.size(); ++i)
        out.push_back(v.get(i));
    return out;
}

TEST(IntMatrixTest, ResizeKeepsFlatPositions) {
    tMatrix<int> m;
    EXPECT_EQ(m.rows(), 0u);
    m.resize(2, 3);
    // The index runs past the three columns of row 0 into row 1, which works because the rows
    // adjoin in memory.
    for (uint32_t i = 0; i < 6; ++i)
        m.row(0)[i] = static_cast<int>(i + 1);
    m.resize(3, 2);
    EXPECT_EQ(m.get(1, 0), 3); // the old (0, 2)
    EXPECT_EQ(flat(m), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Cutting down to 4 elements drops the 5 and the 6 for good; growing to 9 fills up with zeros.
    m.resize(2, 2);
    m.resize(3, 3);
    EXPECT_EQ(flat(m), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(m.set(3, 0, 9));
    EXPECT_FALSE(m.set(0, 3, 9));
    EXPECT_TRUE(m.set(2, 2, 9));
    EXPECT_EQ(m.row(2)[2], 9);

    // Copies own their elements.
    tMatrix<int> copy(m);
    copy.set(0, 0, -1);
    EXPECT_EQ(m.get(0, 0), 1);
    EXPECT_EQ(copy.columns(), 3u);

    tVector<int> v(3, 7);
    v.resize(3);
    EXPECT_EQ(flat(v), (std::vector<int>{7, 7, 7}));
    v.resize(5);
    EXPECT_EQ(flat(v), (std::vector<int>{7, 7, 7, 0, 0}));
    v.resize(1);
    EXPECT_EQ(flat(v), (std::vector<int>{7}));
    EXPECT_FALSE(v.set(1, 3));
    v.resize(0);
    EXPECT_EQ(v.size(), 0u);
}

TEST(IntMatrixTest, NoValueTypeAndNoCreationByName) {
    EXPECT_EQ(Ptr<tVector<int>>(new tVector<int>)->typeId(), "tVector<Unknown>");
    EXPECT_EQ(Ptr<tMatrix<int>>(new tMatrix<int>)->typeId(), "tMatrix<Unknown>");
    // With the creators registered, a failed creation is due to the type name and not to an empty
    // factory.
    testsupport::registerCreators();
    EXPECT_FALSE(RootFactory::instance().create("tVector<Unknown>"));
    EXPECT_FALSE(RootFactory::instance().create("tMatrix<Unknown>"));

    Ptr<tMatrix<int>> m(new tMatrix<int>);
    m->resize(1, 1);
    m->set(0, 0, 4);
    Ptr<StorageData> element = m->storageData()->elements()->elements();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->typeCode(), dtUnknown);
    Ptr<testsupport::RecordingLogger> log(new testsupport::RecordingLogger);
    element->attached = log;
    int32_t value = 0;
    EXPECT_FALSE(element->readLong(value));
    // The refused write leaves the 4 in place and, like the refused read, logs one line.
    EXPECT_FALSE(element->writeLong(5));
    EXPECT_EQ(m->get(0, 0), 4);
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0], "E|StorageData_R|Incorrect type (\"Long\") of StorageData \"\" for read.");
}

} // namespace
