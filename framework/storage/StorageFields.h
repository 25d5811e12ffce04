#pragma once
// Per-class tables of stored fields, which the field macros generate beside the node classes: a
// document walks an object's fields through them without making a node per field. Fields of kinds that
// no table entry describes are still reached through their nodes.

#include "framework/storage/IStorage.h"

#include <vector>

namespace ZEFA {

// One stored field of a class. The functions take the owner as the class's own pointer, passed as void*.
struct StorageField {
    enum class Kind : uint8_t {
        node,   // reached only through its node
        value,  // a data member at `address`
        array,  // `count` elements from `address`
        access, // a getter and a setter, called through `read` and `write`
    };

    const char* name = nullptr;
    Kind kind = Kind::node;
    // The value's code; for an array the elements' code; dtUnknown for a node field.
    DataType type = dtUnknown;
    void* (*address)(void* owner) = nullptr;
    uint32_t (*count)(void* owner) = nullptr;
    // Read into, and write from, a value of the C++ type of `type`.
    bool (*read)(void* owner, void* value) = nullptr;
    bool (*write)(void* owner, const void* value) = nullptr;
    // The field's node, the one the chain would make (every kind has one).
    Ptr<StorageData> (*node)(void* owner) = nullptr;

    static constexpr StorageField nodeField(const char* name) { return {name, Kind::node}; }
    template <class T> static constexpr StorageField valueField(const char* name, void* (*address)(void*)) {
        return {name, Kind::value, storageTypeCode<T>(), address};
    }
    template <class T>
    static constexpr StorageField arrayField(const char* name, void* (*first)(void*),
                                             uint32_t (*count)(void*)) {
        return {name, Kind::array, storageTypeCode<T>(), first, count};
    }
    template <class T>
    static constexpr StorageField accessField(const char* name, bool (*read)(void*, void*),
                                              bool (*write)(void*, const void*)) {
        return {name, Kind::access, storageTypeCode<T>(), nullptr, nullptr, read, write};
    }
};

// The fields of one class in chain order, then the table of the base whose chain follows.
struct StorageFieldTable {
    const StorageField* fields;
    uint32_t count;
    // Null where the chain ends.
    const StorageFieldTable* base;
    // The owner as the base table's functions take it.
    void* (*toBase)(void* owner);
};

// One field of one object as a walk reaches it. Values and arrays are located when the slot is made,
// as a node fixes them when it is made; a node field (and every field of a chain without tables) comes
// as its node.
struct StorageFieldSlot {
    // Null for a field reached as a node only.
    const StorageField* field = nullptr;
    void* owner = nullptr;
    // A value's member, an array's first element.
    void* address = nullptr;
    // An array's element count.
    uint32_t count = 0;
    Ptr<StorageData> node;

    bool isBlock() const;
    // The value's code, dtBlock for an array, the node's code for a node.
    DataType typeCode() const;
};

// Appends the fields of the object's chain in chain order; through the class tables when the chain has
// them, else as the chain's nodes. True when the tables were used.
bool storageFieldSlots(IStorage& object, std::vector<StorageFieldSlot>& slots);

// The object's tables list the same fields (names and value codes) as its chain of nodes.
bool storageTablesMatchChain(IStorage& object);

// Reads and writes a slot's value (element `index` of an array) as a value of type T, which must be the
// C++ type of the slot's code.
template <class T> T slotValue(const StorageFieldSlot& slot, uint32_t index = 0) {
    if (slot.field->kind == StorageField::Kind::access) {
        T value{};
        slot.field->read(slot.owner, &value);
        return value;
    }
    return static_cast<const T*>(slot.address)[index];
}
template <class T> bool setSlotValue(const StorageFieldSlot& slot, const T& value, uint32_t index = 0) {
    if (slot.field->kind == StorageField::Kind::access)
        return slot.field->write(slot.owner, &value);
    static_cast<T*>(slot.address)[index] = value;
    return true;
}

} // namespace ZEFA
