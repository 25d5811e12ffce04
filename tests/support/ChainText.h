#pragma once
// Lists a stored object's chain as "name:type" entries, for tests of stored attributes.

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

} // namespace testsupport
