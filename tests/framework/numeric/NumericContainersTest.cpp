#include "framework/numeric/CreateNumObject.h"
#include "framework/numeric/tMatrix.h"
#include "framework/object/RootFactory.h"
#include "support/MatrixRows.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZEFA;
using testsupport::RecordingLogger;

using testsupport::rowsOf;

namespace {

Vector vectorOf(std::vector<double> values) {
    Vector v;
    v.resize(uint32_t(values.size()));
    for (uint32_t i = 0; i < values.size(); ++i)
        v[i] = values[i];
    return v;
}

std::vector<double> valuesOf(const Vector& v) {
    return std::vector<double>(v.data(), v.data() + v.size());
}

Matrix twoByThree() {
    Matrix m;
    m.resize(2, 3);
    for (uint32_t i = 0; i < 6; ++i)
        m[i] = i + 1;
    return m;
}

} // namespace

TEST(NumericContainersTest, VectorResizeKeepsPrefixAndZeroFills) {
    struct Case {
        uint32_t n;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{3, {1, 2, 3}}, Case{5, {1, 2, 3, 0, 0}}, Case{2, {1, 2}}, Case{0, {}}}) {
        Vector v = vectorOf({1, 2, 3});
        EXPECT_TRUE(v.resize(c.n));
        EXPECT_EQ(valuesOf(v), c.expected) << "n=" << c.n;
    }
    Vector fresh;
    EXPECT_EQ(fresh.size(), 0u);
    EXPECT_EQ(fresh.data(), nullptr);
}

TEST(NumericContainersTest, MatrixResizeKeepsFlatOrder) {
    Matrix m = twoByThree();
    ASSERT_TRUE(m.resize(3, 2));
    EXPECT_EQ(rowsOf(m), (std::vector<std::vector<double>>{{1, 2}, {3, 4}, {5, 6}}));

    m = twoByThree();
    ASSERT_TRUE(m.resize(2, 4));
    EXPECT_EQ(rowsOf(m), (std::vector<std::vector<double>>{{1, 2, 3, 4}, {5, 6, 0, 0}}));

    Matrix empty;
    EXPECT_EQ(empty.rows(), 0u);
    EXPECT_EQ(empty.columns(), 0u);
}

TEST(NumericContainersTest, MatrixShapeBeyondThirtyTwoBitsIsRefused) {
    Matrix m = twoByThree();
    EXPECT_FALSE(m.resize(65536, 65537));
    EXPECT_EQ(m.rows(), 2u);
    EXPECT_EQ(m.columns(), 3u);
    EXPECT_EQ(m.size(), 6u);
}

TEST(NumericContainersTest, SetChecksPositionAgainstShape) {
    Vector v = vectorOf({1, 2, 3});
    EXPECT_FALSE(v.set(3, 9));
    EXPECT_EQ(valuesOf(v), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(v.set(2, 9));
    EXPECT_EQ(v.get(2), 9);

    Matrix m = twoByThree();
    EXPECT_FALSE(m.set(0, 3, 9)); // flat position 3 exists, column 3 does not
    EXPECT_FALSE(m.set(2, 0, 9));
    EXPECT_EQ(rowsOf(m), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_TRUE(m.set(1, 2, 9));
    EXPECT_EQ(m.get(1, 2), 9);
}

TEST(NumericContainersTest, TypeNamesFollowElementKind) {
    EXPECT_EQ(Vector::classTypeId(), "tVector<Real>");
    EXPECT_EQ(lVector::classTypeId(), "tVector<LReal>");
    EXPECT_EQ(iVector::classTypeId(), "tVector<Long>");
    EXPECT_EQ(Matrix::classTypeId(), "tMatrix<Real>");
    EXPECT_EQ(lMatrix::classTypeId(), "tMatrix<LReal>");
    EXPECT_EQ(iMatrix::classTypeId(), "tMatrix<Long>");
    EXPECT_EQ(tVector<int>::classTypeId(), "tVector<Unknown>");
    EXPECT_EQ(tMatrix<int>::classTypeId(), "tMatrix<Unknown>");

    Ptr<iMatrix> m(new iMatrix);
    m->resize(4, 4);
    Ptr<Root> asRoot(m);
    EXPECT_EQ(asRoot->typeId(), "tMatrix<Long>");
}

TEST(NumericContainersTest, CloneWithoutTargetMakesIndependentCopy) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<Vector> v(new Vector(vectorOf({1, 2, 3})));
    v->attached = log;
    CloneMap map;
    Ptr<Vector> copy(dynamic_cast<Vector*>(v->clone(&map, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), v.get());
    EXPECT_EQ(copy->refCount(), 1); // the handle's own
    EXPECT_EQ(valuesOf(*copy), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(map.at(v.get()), static_cast<Root*>(copy.get()));
    EXPECT_EQ(copy->attached, log); // a vector copy shares the logger
    (*copy)[0] = 7;
    EXPECT_EQ((*v)[0], 1);

    Ptr<Matrix> m(new Matrix(twoByThree()));
    m->attached = log;
    Ptr<Matrix> mcopy(dynamic_cast<Matrix*>(m->clone(nullptr, nullptr)));
    ASSERT_TRUE(mcopy);
    EXPECT_EQ(rowsOf(*mcopy), rowsOf(*m));
    EXPECT_FALSE(mcopy->attached); // a matrix copy starts detached
}

TEST(NumericContainersTest, CloneIntoTargetOfSameClassKeepsItsCountAndLogger) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<Matrix> source(new Matrix(twoByThree()));
    Ptr<Matrix> target(new Matrix);
    target->resize(5, 5);
    target->attached = log;
    Ptr<Matrix> extra(target);
    CloneMap map;
    EXPECT_EQ(source->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->refCount(), 2);
    EXPECT_EQ(target->attached, log);
    EXPECT_EQ(rowsOf(*target), rowsOf(*source));
    EXPECT_EQ(map.at(source.get()), static_cast<Root*>(target.get()));
}

TEST(NumericContainersTest, CloneIntoTargetOfAnotherClassLeavesItAlone) {
    Ptr<Vector> source(new Vector(vectorOf({1, 2})));
    Ptr<Matrix> matrix(new Matrix(twoByThree()));
    Ptr<Root> copy(source->clone(nullptr, matrix.get()));
    EXPECT_NE(copy.get(), static_cast<Root*>(matrix.get()));
    EXPECT_EQ(copy->typeId(), "tVector<Real>");
    EXPECT_EQ(rowsOf(*matrix), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}}));

    Ptr<lVector> other(new lVector(2, 5.0L));
    Ptr<Root> copy2(source->clone(nullptr, other.get()));
    EXPECT_NE(copy2.get(), static_cast<Root*>(other.get()));
    EXPECT_EQ((*other)[0], 5.0L);
}

TEST(NumericContainersTest, CreatorMakesExactlyTheSixNames) {
    for (const char* name : {"tVector<Real>", "tVector<LReal>", "tVector<Long>", "tMatrix<Real>",
                             "tMatrix<LReal>", "tMatrix<Long>"}) {
        Ptr<Root> made = createNumObject(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
        EXPECT_EQ(made->refCount(), 1);
        auto* storage = dynamic_cast<IStorage*>(made.get());
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->storageData()->getULong(), 0u) << name;
        EXPECT_NE(createNumObject(name).get(), made.get());
    }
    EXPECT_TRUE(ptr_cast<iVector>(createNumObject("tVector<Long>")));
    EXPECT_TRUE(ptr_cast<lMatrix>(createNumObject("tMatrix<LReal>")));

    for (const char* name : {"tvector<Real>", "TVECTOR<REAL>", " tVector<Real>", "tVector<Real> ",
                             "ZEFA::tVector<Real>", "tVector<double>", "tVector<long>", "", "Genom",
                             "tVector<Unknown>", "tMatrix<Unknown>", "tMatrix<Real>x"})
        EXPECT_FALSE(createNumObject(name)) << "'" << name << "'";
}

TEST(NumericContainersTest, RegistryReachesTheCreator) {
    RootFactory factory;
    factory.registerCreator(createNumObject);
    EXPECT_EQ(factory.create("tMatrix<Real>")->typeId(), "tMatrix<Real>");
    EXPECT_FALSE(factory.create("tMatrix<Unknown>"));
}
