/*
 * Builds the default column list by walking the chain of stored attributes; an empty chain gives
 * an empty list.
 */
#include "engine/records/ISQL.h"

namespace ZEFA {

std::list<ISQL::ColInfo> ISQL::columns() const {
    std::list<ColInfo> list;
    for (Ptr<const StorageData> node = constStorageData(); node; node = node->constNext())
        list.push_back(ColInfo{node->name(), static_cast<uint8_t>(node->typeCode())});
    return list;
}

} // namespace ZEFA
