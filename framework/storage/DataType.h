/*
 * Gives each kind of stored value a number, and lets templates find the number for a C++ type
 * while compiling.
 */
#pragma once
// One-byte value-type codes of stored values, their names and the code of each C++ value type.

#include "framework/object/Ptr.h"
#include "framework/util/DateTime.h"

#include <cstdint>
#include <string>

namespace ZEFA {

// The numbers are written out because they stand for the type in stored values: keep them, and
// give a new type a new number together with a line in the names table.
enum DataType : uint8_t {
    dtUnknown = 0,
    dtBool = 1,
    dtByte = 2,
    dtChar = 3,
    dtShort = 4,
    dtUShort = 5,
    dtLong = 6,
    dtULong = 7,
    dtReal = 8,
    dtLReal = 9,
    dtString = 10,
    dtRootRef = 11,
    dtDateTime = 12,
    dtBlock = 13,
    dtBlob = 14,
};

std::string storageTypeName(int code);
DataType storageTypeFromName(const std::string& name);

// The code of a field's value type.
template <class T> struct StorageTypeCode;
// The primary template is only declared, so a field type without a specialisation stops the build.
#define ZEFA_STORAGE_TYPE_CODE(T, code)                                                                      \
    template <> struct StorageTypeCode<T> { static constexpr DataType value = code; };
ZEFA_STORAGE_TYPE_CODE(bool, dtBool)
ZEFA_STORAGE_TYPE_CODE(uint8_t, dtByte)
ZEFA_STORAGE_TYPE_CODE(int16_t, dtShort)
ZEFA_STORAGE_TYPE_CODE(uint16_t, dtUShort)
ZEFA_STORAGE_TYPE_CODE(int32_t, dtLong)
ZEFA_STORAGE_TYPE_CODE(uint32_t, dtULong)
ZEFA_STORAGE_TYPE_CODE(double, dtReal)
ZEFA_STORAGE_TYPE_CODE(long double, dtLReal)
ZEFA_STORAGE_TYPE_CODE(std::string, dtString)
ZEFA_STORAGE_TYPE_CODE(Ptr<Root>, dtRootRef)
ZEFA_STORAGE_TYPE_CODE(DateTime, dtDateTime)
#undef ZEFA_STORAGE_TYPE_CODE

template <class T> constexpr DataType storageTypeCode() {
    return StorageTypeCode<T>::value;
}

} // namespace ZEFA
