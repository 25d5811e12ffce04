/*
 * Maps value-type codes to names and back by a linear search of one small table.
 */
#include "framework/storage/DataType.h"

namespace ZEFA {

namespace {
struct NamedCode {
    const char* name;
    DataType code;
};
// Reading order: the first equal name wins; "StorageVal" is a second name of RootRef.
constexpr NamedCode names[] = {{"Block", dtBlock},     {"Blob", dtBlob},         {"Bool", dtBool},
                               {"Byte", dtByte},       {"Char", dtChar},         {"Short", dtShort},
                               {"UShort", dtUShort},   {"Long", dtLong},         {"ULong", dtULong},
                               {"Real", dtReal},       {"LReal", dtLReal},       {"String", dtString},
                               {"RootRef", dtRootRef}, {"DateTime", dtDateTime}, {"StorageVal", dtRootRef}};
} // namespace

// Takes an int, so a number outside the enum can be asked for: 99 gives "Unknown". Code 11 gives
// "RootRef", as the second name is passed over.
std::string storageTypeName(int code) {
    for (const NamedCode& n : names)
        if (n.code == code && std::string(n.name) != "StorageVal")
            return n.name;
    return "Unknown";
}

// Names must match exactly: "StorageVal" gives dtRootRef, "bool" gives dtUnknown.
DataType storageTypeFromName(const std::string& name) {
    for (const NamedCode& n : names)
        if (name == n.name)
            return n.code;
    return dtUnknown;
}

} // namespace ZEFA
