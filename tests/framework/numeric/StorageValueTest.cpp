#include "framework/numeric/StorageValue.h"
#include "framework/storage/StorageBindings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZEFA;

namespace {

// A free-standing node holding one value of type T under the given code.
template <class T, DataType Code> class ValueNode : public StorageDataTyped<T> {
public:
    explicit ValueNode(T v = T(), bool accept = true) : value(v), accept(accept) {}
    // The code is chosen apart from T, so a test names a matching pair itself, such as int32_t
    // with dtLong.
    DataType typeCode() const override { return Code; }
    std::string name() const override { return "v"; }
    Ptr<StorageData> next() override { return nullptr; }
    Ptr<const StorageData> constNext() const override { return nullptr; }

    T value;
    bool accept;

protected:
    bool readTyped(T& target) const override {
        target = value;
        return true;
    }
    // A refused write keeps the old value, which lets a test tell a rejected store from a
    // successful one.
    bool writeTyped(const T& v) override {
        if (accept)
            value = v;
        return accept;
    }
};

template <class T, DataType Code> double toDouble(T v) {
    Ptr<ValueNode<T, Code>> node(new ValueNode<T, Code>(v));
    // No caller expects -99, so an output that was not written fails the caller's comparison.
    double out = -99;
    EXPECT_TRUE(storageValueToDouble(*node, out));
    return out;
}

// start matters when the expected result equals T(): false from 0.0 proves a write only if the
// node began as true.
template <class T, DataType Code> T fromDouble(double d, T start = T()) {
    Ptr<ValueNode<T, Code>> node(new ValueNode<T, Code>(start));
    EXPECT_TRUE(storageValueFromDouble(*node, d)) << d;
    return node->value;
}

} // namespace

TEST(StorageValueTest, NumericKindsConvertToDouble) {
    EXPECT_EQ((toDouble<bool, dtBool>(true)), 1.0);
    EXPECT_EQ((toDouble<uint8_t, dtByte>(200)), 200.0);
    // Expecting -5.0 relies on plain char being signed.
    EXPECT_EQ((toDouble<char, dtChar>(char(-5))), -5.0);
    EXPECT_EQ((toDouble<int16_t, dtShort>(-300)), -300.0);
    EXPECT_EQ((toDouble<int32_t, dtLong>(-7)), -7.0);
    EXPECT_EQ((toDouble<uint32_t, dtULong>(4000000000u)), 4e9);
    EXPECT_EQ((toDouble<double, dtReal>(2.5)), 2.5);
    EXPECT_EQ((toDouble<long double, dtLReal>(1.25L)), 1.25);
}

TEST(StorageValueTest, OtherKindsAreNotConverted) {
    double out = -99;
    Ptr<ValueNode<uint16_t, dtUShort>> ushort(new ValueNode<uint16_t, dtUShort>(5));
    EXPECT_FALSE(storageValueToDouble(*ushort, out));
    EXPECT_FALSE(storageValueFromDouble(*ushort, 3.0));
    EXPECT_EQ(ushort->value, 5);
    Ptr<ValueNode<std::string, dtString>> text(new ValueNode<std::string, dtString>("x"));
    EXPECT_FALSE(storageValueToDouble(*text, out));
    EXPECT_FALSE(storageValueFromDouble(*text, 3.0));
    // Both refused reads share this output, so -99 shows that neither wrote to it.
    EXPECT_EQ(out, -99);
}

TEST(StorageValueTest, IntegersTruncateTowardZeroAndClamp) {
    EXPECT_EQ((fromDouble<int32_t, dtLong>(2.9)), 2);
    EXPECT_EQ((fromDouble<int32_t, dtLong>(-2.9)), -2);
    // 1e12 lies above 2147483647 and stops at that limit instead of wrapping; minus infinity ends
    // at the lower limit in the same way.
    EXPECT_EQ((fromDouble<int32_t, dtLong>(1e12)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ((fromDouble<int32_t, dtLong>(-1e12)), std::numeric_limits<int32_t>::min());
    EXPECT_EQ((fromDouble<int32_t, dtLong>(-INFINITY)), std::numeric_limits<int32_t>::min());
    EXPECT_EQ((fromDouble<uint32_t, dtULong>(-5)), 0u);
    EXPECT_EQ((fromDouble<uint32_t, dtULong>(4294967295.7)), 4294967295u);
    EXPECT_EQ((fromDouble<uint8_t, dtByte>(300)), 255);
    EXPECT_EQ((fromDouble<char, dtChar>(-200)), char(-128));
    EXPECT_EQ((fromDouble<int16_t, dtShort>(-12.5)), -12);
    // Bool does not truncate: 0.5 cut toward zero would be false, but a nonzero value gives true.
    EXPECT_EQ((fromDouble<bool, dtBool>(0.5)), true);
    EXPECT_EQ((fromDouble<bool, dtBool>(0.0, true)), false);
    EXPECT_EQ((fromDouble<double, dtReal>(0.125)), 0.125);
    // The value passes through double, so the expected number is the double 0.1 widened, not 0.1L.
    EXPECT_EQ((fromDouble<long double, dtLReal>(0.1)), (long double)0.1);
}

TEST(StorageValueTest, NaNAndRefusedWritesReportFailure) {
    Ptr<ValueNode<double, dtReal>> real(new ValueNode<double, dtReal>(1.0));
    // A double could hold NaN, yet the write is refused and 1.0 stays.
    EXPECT_FALSE(storageValueFromDouble(*real, std::nan("")));
    EXPECT_EQ(real->value, 1.0);
    // 9.0 fits an int32_t, so the failure can come only from the node's refusal.
    Ptr<ValueNode<int32_t, dtLong>> refusing(new ValueNode<int32_t, dtLong>(4, false));
    EXPECT_FALSE(storageValueFromDouble(*refusing, 9.0));
    EXPECT_EQ(refusing->value, 4);
}
