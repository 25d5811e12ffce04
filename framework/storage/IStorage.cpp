/*
 * Walks a chain of storage nodes from its first one and compares names, giving null when the chain
 * is empty or runs out.
 */
#include "framework/storage/IStorage.h"

namespace ZEFA {

Ptr<StorageData> IStorage::findStorageData(const std::string& name) {
    Ptr<StorageData> node = storageData();
    while (node && node->name() != name)
        node = node->next();
    return node;
}

Ptr<StorageData> IStorage::findStorageDataAfter(const std::string& name, const Ptr<StorageData>& after) {
    // A null `after` or a miss falls back to the full search, so the order of lookups affects
    // speed, not the answer.
    if (after) {
        Ptr<StorageData> node = after->next();
        if (node && node->name() == name)
            return node;
    }
    return findStorageData(name);
}

Ptr<const StorageData> IStorage::findConstStorageData(const std::string& name) const {
    Ptr<const StorageData> node = constStorageData();
    while (node && node->name() != name)
        node = node->constNext();
    return node;
}

} // namespace ZEFA
