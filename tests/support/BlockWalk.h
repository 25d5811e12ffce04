#pragma once
// Walks block nodes the way the storage documents do: a text dump of what a writer would record,
// and a reader that fills a block from stored values by the documents' rules.

#include "framework/storage/StorageData.h"

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Stored values of one block: plain numbers, or rows that are blocks themselves.
struct StoredBlock {
    std::vector<double> values;
    std::vector<StoredBlock> rows;
    bool nested = false;
    uint32_t count() const { return uint32_t(nested ? rows.size() : values.size()); }
};

inline StoredBlock storedValues(std::vector<double> v) {
    return StoredBlock{std::move(v), {}, false};
}
inline StoredBlock storedRows(std::vector<StoredBlock> r) {
    return StoredBlock{{}, std::move(r), true};
}

inline std::string valueText(const ZEFA::StorageData& n) {
    std::ostringstream out;
    switch (n.typeCode()) {
    case ZEFA::dtReal:
        out << n.getReal();
        break;
    case ZEFA::dtLReal:
        out << double(n.getLReal());
        break;
    case ZEFA::dtLong:
        out << n.getLong();
        break;
    default:
        out << "?";
    }
    return out.str();
}

// "[count:etype](elements)", a count of 0 alone as "[0]"; rows are dumped as blocks.
inline std::string dumpBlock(const ZEFA::StorageData& block) {
    uint32_t count = block.getULong();
    if (count == 0)
        return "[0]";
    ZEFA::Ptr<const ZEFA::StorageData> e = block.constElements();
    std::string out = "[" + std::to_string(count) + ":" + ZEFA::storageTypeName(e ? e->typeCode() : 0) + "](";
    for (bool first = true; e; e = e->constNext(), first = false) {
        if (!first)
            out += " ";
        out += e->typeCode() == ZEFA::dtBlock ? dumpBlock(*e) : valueText(*e);
    }
    return out + ")";
}

inline void writeValue(ZEFA::StorageData& n, double v) {
    switch (n.typeCode()) {
    case ZEFA::dtReal:
        n.setReal(v);
        break;
    case ZEFA::dtLReal:
        n.setLReal(v);
        break;
    case ZEFA::dtLong:
        n.setLong(int32_t(v));
        break;
    default:
        break;
    }
}

// Sets the count when it differs (skipping the elements when refused), then fills element nodes
// in order until either the stored values or the nodes run out.
inline void readBlock(ZEFA::StorageData& block, const StoredBlock& stored) {
    uint32_t n = stored.count();
    if (block.getULong() != n && !block.setULong(n))
        return;
    if (n == 0)
        return;
    ZEFA::Ptr<ZEFA::StorageData> e = block.elements();
    for (uint32_t i = 0; i < n && e; ++i, e = e->next()) {
        if (stored.nested)
            readBlock(*e, stored.rows[i]);
        else
            writeValue(*e, stored.values[i]);
    }
}

} // namespace testsupport
