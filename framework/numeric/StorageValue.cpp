/*
 * Carries numbers between storage nodes and doubles, each direction switching on the node's type
 * code. Writing narrows the double to the node's type first, so reading it back can give a
 * different number.
 */
#include "framework/numeric/StorageValue.h"

#include <cmath>
#include <limits>

namespace ZEFA {

namespace {
// Truncates toward zero and clamps to I's range; value is not NaN.
template <class I> I clampTruncated(double value) {
    double t = std::trunc(value);
    // Both limits are tested before the cast, since converting an out-of-range double to an
    // integer is undefined. For uint8_t, 300.7 gives 255, -0.5 gives 0 and 41.9 gives 41;
    // infinities end at the limits.
    if (t <= double(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    if (t >= double(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    return static_cast<I>(t);
}
} // namespace

bool storageValueToDouble(const StorageData& data, double& value) {
    switch (data.typeCode()) {
    case dtBool:
        value = data.getBool() ? 1.0 : 0.0;
        return true;
    case dtByte:
        value = data.getByte();
        return true;
    case dtChar:
        // Plain char may be unsigned on some platforms; the cast makes byte 0xFF read as -1 on all
        // of them.
        value = static_cast<signed char>(data.getChar());
        return true;
    case dtShort:
        value = data.getShort();
        return true;
    case dtLong:
        value = data.getLong();
        return true;
    case dtULong:
        value = data.getULong();
        return true;
    case dtReal:
        value = data.getReal();
        return true;
    case dtLReal:
        value = static_cast<double>(data.getLReal());
        return true;
    default:
        return false;
    }
}

bool storageValueFromDouble(StorageData& data, const double& value) {
    // NaN fails both limit tests in clampTruncated and would reach its cast; for a Bool it would
    // count as nonzero.
    if (std::isnan(value))
        return false;
    switch (data.typeCode()) {
    case dtBool:
        return data.setBool(value != 0.0);
    case dtByte:
        return data.setByte(clampTruncated<uint8_t>(value));
    case dtChar:
        return data.setChar(static_cast<char>(clampTruncated<signed char>(value)));
    case dtShort:
        return data.setShort(clampTruncated<int16_t>(value));
    case dtLong:
        return data.setLong(clampTruncated<int32_t>(value));
    case dtULong:
        return data.setULong(clampTruncated<uint32_t>(value));
    case dtReal:
        return data.setReal(value);
    case dtLReal:
        return data.setLReal(value);
    default:
        return false;
    }
}

} // namespace ZEFA
