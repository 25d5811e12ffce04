#pragma once
// Interface of a persistent object: the chain of its stored values and the after-read hook.

#include "framework/storage/StorageData.h"

namespace ZEFA {

struct StorageFieldTable;

class IStorage : public virtual Root, public virtual Logger {
public:
    // First node of this object's chain; null for an object without stored fields.
    virtual Ptr<StorageData> storageData() { return nullptr; }
    virtual Ptr<const StorageData> constStorageData() const { return nullptr; }
    // The table of this object's stored fields (framework/storage/StorageFields.h), with `owner` set to
    // the object as the table's functions take it; null when no table describes the whole chain. The
    // field macros define both this and storageData; a class that writes storageData by hand answers
    // null here.
    virtual const StorageFieldTable* storageFieldTable(void*& owner) { return nullptr; }
    // The first node with that exact name in chain order, or null.
    virtual Ptr<StorageData> findStorageData(const std::string& name);
    virtual Ptr<const StorageData> findConstStorageData(const std::string& name) const;
    // The same node found faster when fields are looked up in chain order: the node after `after` when
    // it has that name, else findStorageData's answer. Chains name each field once.
    Ptr<StorageData> findStorageDataAfter(const std::string& name, const Ptr<StorageData>& after);
    // Called after all stored values were read; recomputes derived state, false on failure.
    virtual bool initStorage() { return true; }
};

} // namespace ZEFA
