#include "framework/numeric/tMatrix.h"
#include "support/BlockWalk.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using testsupport::dumpBlock;
using testsupport::readBlock;
using testsupport::RecordingLogger;
using testsupport::storedRows;
using testsupport::storedValues;

namespace {

template <class M> Ptr<M> filledMatrix(uint32_t rows, uint32_t columns) {
    Ptr<M> m(new M);
    m->resize(rows, columns);
    for (uint32_t i = 0; i < rows * columns; ++i)
        (*m)[i] = typename M::value_type(i + 1);
    return m;
}

Ptr<Vector> vectorOf(std::initializer_list<double> values) {
    Ptr<Vector> v(new Vector(uint32_t(values.size())));
    uint32_t i = 0;
    for (double x : values)
        (*v)[i++] = x;
    return v;
}

} // namespace

TEST(NumericStorageTest, DataIsTheOnlyAttribute) {
    Ptr<Matrix> m = filledMatrix<Matrix>(2, 3);
    Ptr<StorageData> data = m->storageData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "data");
    EXPECT_EQ(data->typeCode(), dtBlock);
    EXPECT_FALSE(data->next());
    EXPECT_FALSE(m->constStorageData()->constNext());
    EXPECT_TRUE(m->findStorageData("data"));
    EXPECT_FALSE(m->findStorageData("Data"));
}

TEST(NumericStorageTest, WrittenFormOfContainers) {
    EXPECT_EQ(dumpBlock(*filledMatrix<Matrix>(2, 3)->constStorageData()),
              "[2:Block]([3:Real](1 2 3) [3:Real](4 5 6))");
    EXPECT_EQ(dumpBlock(*filledMatrix<iMatrix>(1, 2)->constStorageData()), "[1:Block]([2:Long](1 2))");
    EXPECT_EQ(dumpBlock(*filledMatrix<lMatrix>(2, 0)->constStorageData()), "[2:Block]([0] [0])");
    EXPECT_EQ(dumpBlock(*Ptr<Matrix>(new Matrix)->constStorageData()), "[0]");
    EXPECT_EQ(dumpBlock(*vectorOf({1.5, 2.5})->constStorageData()), "[2:Real](1.5 2.5)");
    EXPECT_EQ(dumpBlock(*Ptr<tVector<int>>(new tVector<int>(3))->constStorageData()), "[3:Unknown](? ? ?)");
}

TEST(NumericStorageTest, ReadingRowsWidensToTheLongestRow) {
    Ptr<Matrix> m(new Matrix);
    readBlock(*m->storageData(), storedRows({storedValues({1, 2}), storedValues({3, 4, 5})}));
    EXPECT_EQ(m->rows(), 2u);
    EXPECT_EQ(m->columns(), 3u);
    EXPECT_EQ(dumpBlock(*m->constStorageData()), "[2:Block]([3:Real](1 2 0) [3:Real](3 4 5))");

    // A shorter row changes no shape and keeps the rest of its values.
    Ptr<Matrix> full = filledMatrix<Matrix>(2, 3);
    readBlock(*full->storageData(), storedRows({storedValues({7, 8, 9}), storedValues({1})}));
    EXPECT_EQ(dumpBlock(*full->constStorageData()), "[2:Block]([3:Real](7 8 9) [3:Real](1 5 6))");

    // An empty stored block empties the container.
    readBlock(*full->storageData(), storedRows({}));
    EXPECT_EQ(full->rows(), 0u);
    EXPECT_EQ(full->size(), 0u);
}

TEST(NumericStorageTest, RowCountChangeKeepsColumns) {
    Ptr<Matrix> m(new Matrix);
    EXPECT_TRUE(m->storageData()->setULong(2));
    EXPECT_EQ(m->rows(), 2u);
    EXPECT_EQ(m->columns(), 0u);

    Ptr<Matrix> f = filledMatrix<Matrix>(2, 3);
    Ptr<StorageData> row = f->storageData()->elements();
    EXPECT_TRUE(row->setULong(2)); // narrower: nothing changes
    EXPECT_EQ(f->columns(), 3u);
    EXPECT_TRUE(row->next());
    EXPECT_FALSE(row->next()->next());
}

TEST(NumericStorageTest, VectorReadsBackAndResizes) {
    Ptr<Vector> v = vectorOf({9, 9, 9, 9});
    readBlock(*v->storageData(), storedValues({1, 2, 3}));
    EXPECT_EQ(dumpBlock(*v->constStorageData()), "[3:Real](1 2 3)");
    Ptr<iVector> iv(new iVector);
    readBlock(*iv->storageData(), storedValues({-4, 5}));
    EXPECT_EQ(iv->get(0), -4);
    EXPECT_EQ(iv->get(1), 5);
}

TEST(NumericStorageTest, ElementNodesSeeTheLiveContainer) {
    Ptr<Vector> v = vectorOf({1, 2, 3});
    Ptr<StorageData> first = v->storageData()->elements();
    Ptr<StorageData> third = first->next()->next();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->name(), "");
    EXPECT_EQ(third->getReal(), 3);
    EXPECT_FALSE(third->next());

    EXPECT_TRUE(first->setReal(10));
    EXPECT_EQ((*v)[0], 10);
    EXPECT_EQ(v->storageData()->elements()->getReal(), 10);

    v->resize(2);
    double out = -1;
    EXPECT_FALSE(third->readReal(out));
    EXPECT_EQ(out, -1);
    EXPECT_FALSE(third->writeReal(8));
    EXPECT_EQ(v->size(), 2u);
    EXPECT_FALSE(third->next());
}

TEST(NumericStorageTest, ElementOfWrongTypeIsRefusedWithLog) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<iVector> v(new iVector(2, 7));
    Ptr<StorageData> e = v->storageData()->elements();
    EXPECT_EQ(e->typeCode(), dtLong);
    e->attached = log;
    double out = 0;
    EXPECT_FALSE(e->readReal(out));
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "E|StorageData_R|Incorrect type (\"Real\") of StorageData \"\" for read.");
    int32_t value = 0;
    EXPECT_TRUE(e->readLong(value));
    EXPECT_EQ(value, 7);

    // The block answers its count but refuses a typed read of it.
    Ptr<StorageData> block = v->storageData();
    block->attached = log;
    uint32_t count = 0;
    EXPECT_EQ(block->getULong(), 2u);
    EXPECT_FALSE(block->readULong(count));
    EXPECT_EQ(log->lines.back(),
              "E|StorageData_R|Incorrect type (\"ULong\") of StorageData \"data\" for read.");

    // Plain int elements have no typed access at all.
    Ptr<tVector<int>> iv(new tVector<int>(1, 3));
    Ptr<StorageData> ie = iv->storageData()->elements();
    EXPECT_EQ(ie->typeCode(), dtUnknown);
    ie->attached = log;
    EXPECT_FALSE(ie->readLong(value));
    EXPECT_FALSE(ie->writeLong(5));
    EXPECT_EQ((*iv)[0], 3);
    EXPECT_EQ(log->count("E", "StorageData_W"), 1u);
}

TEST(NumericStorageTest, MatrixElementNodesCheckRowAndColumn) {
    Ptr<lMatrix> m = filledMatrix<lMatrix>(2, 3);
    Ptr<StorageData> row1 = m->storageData()->elements()->next();
    Ptr<StorageData> e = row1->elements();
    EXPECT_EQ(e->typeCode(), dtLReal);
    std::vector<long double> read;
    for (; e; e = e->next())
        read.push_back(e->getLReal());
    EXPECT_EQ(read, (std::vector<long double>{4, 5, 6}));

    // A row that no longer exists: reads and writes fail, columns still follow.
    Ptr<StorageData> stale = row1->elements();
    m->resize(1, 3);
    long double out = -1;
    EXPECT_FALSE(stale->readLReal(out));
    EXPECT_FALSE(stale->writeLReal(1));
    EXPECT_EQ(out, -1);
    ASSERT_TRUE(stale->next());
    EXPECT_TRUE(stale->next()->next());
    EXPECT_FALSE(stale->next()->next()->next());
}

TEST(NumericStorageTest, NodeCloneIntoSameKindKeepsTargetCount) {
    Ptr<Vector> a = vectorOf({1, 2, 3});
    Ptr<Vector> b = vectorOf({7, 8});
    Ptr<ILogger> log(new RecordingLogger);
    Ptr<StorageData> source = a->storageData()->elements()->next();
    source->attached = log;
    Ptr<StorageData> target = b->storageData()->elements();
    Ptr<StorageData> extra(target);
    CloneMap map;
    EXPECT_EQ(source->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->refCount(), 2);
    EXPECT_EQ(target->getReal(), 2);
    EXPECT_EQ(target->attached, log);
    EXPECT_EQ(map.at(source.get()), static_cast<Root*>(target.get()));

    Ptr<Root> fresh(source->clone(nullptr, a.get()));
    EXPECT_NE(fresh.get(), static_cast<Root*>(a.get()));
    EXPECT_EQ(dynamic_cast<StorageData*>(fresh.get())->getReal(), 2);
    EXPECT_EQ(dynamic_cast<StorageData*>(fresh.get())->attached, log);

    Ptr<Matrix> m = filledMatrix<Matrix>(3, 1);
    Ptr<Matrix> n = filledMatrix<Matrix>(1, 1);
    Ptr<StorageData> row2 = m->storageData()->elements()->next()->next();
    row2->fallback = log;
    Ptr<StorageData> nrow = n->storageData()->elements();
    EXPECT_EQ(row2->clone(nullptr, nrow.get()), static_cast<Root*>(nrow.get()));
    EXPECT_EQ(nrow->elements()->getReal(), 3);
    EXPECT_FALSE(nrow->next());
    EXPECT_EQ(nrow->fallback, log);
    Ptr<StorageData> cell = m->storageData()->elements()->elements();
    cell->attached = log;
    Ptr<Root> freshCell(cell->clone(nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<StorageData*>(freshCell.get())->getReal(), cell->getReal());
    EXPECT_EQ(dynamic_cast<StorageData*>(freshCell.get())->attached, log);
}

TEST(NumericStorageTest, NodesKeepTheirContainerAlive) {
    Ptr<StorageData> element;
    {
        Ptr<Vector> v = vectorOf({4});
        element = v->storageData()->elements();
    }
    EXPECT_EQ(element->getReal(), 4);
}
