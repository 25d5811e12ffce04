#pragma once
// Bridge between stored numeric values and reals (genes of a genome).

#include "framework/storage/StorageData.h"

namespace ZEFA {

// The value of a Bool, Byte, Char, Short, Long, ULong, Real or LReal node as a double; false, with
// `value` untouched, for any other type.
bool storageValueToDouble(const StorageData& data, double& value);

// Stores a double into a node of the same types: Bool takes value != 0, the integer types the value
// truncated toward zero and clamped to their range. NaN, or a node of another type, is refused
// (false, nothing stored); otherwise the node's own answer to the write is returned.
bool storageValueFromDouble(StorageData& data, const double& value);

} // namespace ZEFA
