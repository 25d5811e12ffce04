#pragma once
// Lists a stored object's chain as "name:type" entries or as names, for tests of stored attributes.

#include "framework/storage/IStorage.h"

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> chainText(const ZEFA::IStorage& object) {
    std::vector<std::string> out;
    for (auto node = object.constStorageData(); node; node = node->constNext())
        out.push_back(node->name() + ":" + ZEFA::storageTypeName(node->typeCode()));
    return out;
}

// The names of the chain as read.
inline std::vector<std::string> chainNames(const ZEFA::IStorage& object) {
    std::vector<std::string> out;
    for (auto node = object.constStorageData(); node; node = node->constNext())
        out.push_back(node->name());
    return out;
}

// The names of the chain as written.
inline std::vector<std::string> writtenChainNames(ZEFA::IStorage& object) {
    std::vector<std::string> out;
    for (auto node = object.storageData(); node; node = node->next())
        out.push_back(node->name());
    return out;
}

} // namespace testsupport
