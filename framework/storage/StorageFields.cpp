/*
 * Flattens an object's stored fields into a list of slots, from the class tables where the object
 * has them and from its node chain otherwise. Table slots point into the object itself, so they
 * are good only while it lives and its arrays stay in place. A second walk compares both sources
 * field by field.
 */
#include "framework/storage/StorageFields.h"

namespace ZEFA {

bool StorageFieldSlot::isBlock() const {
    // The node comes first because a slot made from the chain has a null `field`.
    if (node)
        return node->typeCode() == dtBlock;
    return field->kind == StorageField::Kind::array;
}

DataType StorageFieldSlot::typeCode() const {
    if (node)
        return node->typeCode();
    return field->kind == StorageField::Kind::array ? dtBlock : field->type;
}

bool storageFieldSlots(IStorage& object, std::vector<StorageFieldSlot>& slots) {
    void* owner = nullptr;
    const StorageFieldTable* table = object.storageFieldTable(owner);
    if (!table) {
        // These slots keep `field` null, so slotValue and setSlotValue, which dereference it,
        // cannot take them.
        for (Ptr<StorageData> node = object.storageData(); node; node = node->next())
            slots.emplace_back().node = node;
        return false;
    }
    for (;;) {
        for (uint32_t i = 0; i < table->count; ++i) {
            const StorageField& field = table->fields[i];
            StorageFieldSlot& slot = slots.emplace_back();
            slot.field = &field;
            slot.owner = owner;
            switch (field.kind) {
            case StorageField::Kind::value:
                slot.address = field.address(owner);
                break;
            case StorageField::Kind::array:
                slot.address = field.address(owner);
                slot.count = field.count(owner);
                break;
            // No address to fix: the getter and setter need only the owner.
            case StorageField::Kind::access:
                break;
            case StorageField::Kind::node:
                slot.node = field.node(owner);
                break;
            }
        }
        if (!table->base)
            return true;
        // Convert the owner before switching tables: `toBase` belongs to the derived table, and
        // the base's functions expect the base's own pointer.
        owner = table->toBase(owner);
        table = table->base;
    }
}

bool storageTablesMatchChain(IStorage& object) {
    std::vector<StorageFieldSlot> slots;
    if (!storageFieldSlots(object, slots))
        return false;
    size_t i = 0;
    for (Ptr<StorageData> node = object.storageData(); node; node = node->next(), ++i) {
        // The chain has more nodes than the tables list; the final comparison catches the opposite
        // case.
        if (i == slots.size())
            return false;
        const StorageFieldSlot& slot = slots[i];
        if (node->name() != slot.field->name || node->typeCode() != slot.typeCode())
            return false;
    }
    return i == slots.size();
}

} // namespace ZEFA
