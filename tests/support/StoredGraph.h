#pragma once
// The objects a stored object reaches through its stored references, for the tests of deep copies.

#include "framework/object/Root.h"
#include "framework/storage/IStorage.h"
#include "framework/storage/StorageData.h"

#include <set>

namespace testsupport {

void collectReferenced(const ZEFA::IStorage& object, std::set<const ZEFA::Root*>& reached);

inline void collectReferencedFrom(const ZEFA::StorageData& node, std::set<const ZEFA::Root*>& reached) {
    if (node.typeCode() == ZEFA::dtRootRef) {
        ZEFA::Ptr<ZEFA::Root> object;
        if (node.readRootRef(object) && object && reached.insert(object.get()).second)
            if (const auto* storage = dynamic_cast<const ZEFA::IStorage*>(object.get()))
                collectReferenced(*storage, reached);
    } else if (node.typeCode() == ZEFA::dtBlock) {
        for (ZEFA::Ptr<const ZEFA::StorageData> element = node.constElements(); element;
             element = element->constNext())
            collectReferencedFrom(*element, reached);
    }
}

// Every object that the graph reaches through its references, the top object excluded.
inline void collectReferenced(const ZEFA::IStorage& object, std::set<const ZEFA::Root*>& reached) {
    for (ZEFA::Ptr<const ZEFA::StorageData> node = object.constStorageData(); node; node = node->constNext())
        collectReferencedFrom(*node, reached);
}

} // namespace testsupport
