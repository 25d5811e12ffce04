#include "framework/storage/IStorage.h"

namespace ZEFA {

Ptr<StorageData> IStorage::findStorageData(const std::string& name) {
    Ptr<StorageData> node = storageData();
    while (node && node->name() != name)
        node = node->next();
    return node;
}

Ptr<const StorageData> IStorage::findConstStorageData(const std::string& name) const {
    Ptr<const StorageData> node = constStorageData();
    while (node && node->name() != name)
        node = node->constNext();
    return node;
}

} // namespace ZEFA
