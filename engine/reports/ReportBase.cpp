/*
 * Runs a report by expanding its main template, and makes deep copies of reports of whatever class
 * without naming their fields. A copy is made by walking the stored-attribute chains of source and
 * target in step, so both must list the same attributes in the same order. Values are copied by
 * type code, while referenced objects are cloned through one map shared by the whole walk.
 */
#include "engine/reports/ReportBase.h"

#include "framework/genetic/BaseState.h"
#include "framework/object/RootFactory.h"

namespace ZEFA::KBX {

namespace {

template <class T> void copyStoredValue(const ZEFA::StorageData& from, ZEFA::StorageData& to) {
    T value{};
    // When the read fails, the target keeps the value it already had.
    if (ZEFA::StorageOps<T>::read(from, value))
        ZEFA::StorageOps<T>::write(to, value);
}

// Copies one stored value; references are copied through the map, blocks element by element.
void copyStoredNode(const ZEFA::StorageData& from, ZEFA::StorageData& to, ZEFA::CloneMap* map) {
    switch (from.typeCode()) {
    case ZEFA::dtBool:
        copyStoredValue<bool>(from, to);
        break;
    case ZEFA::dtByte:
        copyStoredValue<uint8_t>(from, to);
        break;
    case ZEFA::dtChar:
        copyStoredValue<char>(from, to);
        break;
    case ZEFA::dtShort:
        copyStoredValue<int16_t>(from, to);
        break;
    case ZEFA::dtUShort:
        copyStoredValue<uint16_t>(from, to);
        break;
    case ZEFA::dtLong:
        copyStoredValue<int32_t>(from, to);
        break;
    case ZEFA::dtULong:
        copyStoredValue<uint32_t>(from, to);
        break;
    case ZEFA::dtReal:
        copyStoredValue<double>(from, to);
        break;
    case ZEFA::dtLReal:
        copyStoredValue<long double>(from, to);
        break;
    case ZEFA::dtString:
        copyStoredValue<std::string>(from, to);
        break;
    case ZEFA::dtDateTime:
        copyStoredValue<ZEFA::DateTime>(from, to);
        break;
    case ZEFA::dtRootRef: {
        ZEFA::Ptr<ZEFA::Root> object;
        from.readRootRef(object);
        ZEFA::Ptr<ZEFA::Root> copy;
        // A null reference is still written, so it clears whatever the target held.
        if (object)
            copy = ZEFA::cloneShared(object.get(), map, nullptr);
        to.writeRootRef(copy);
        break;
    }
    case ZEFA::dtBlock: {
        // The count is set before the target's elements are fetched, since the loop below pairs
        // elements and stops at the shorter chain.
        to.setULong(from.getULong());
        ZEFA::Ptr<const ZEFA::StorageData> f = from.constElements();
        ZEFA::Ptr<ZEFA::StorageData> t = to.elements();
        for (; f && t; f = f->constNext(), t = t->next())
            copyStoredNode(*f, *t, map);
        break;
    }
    // A node with another type code leaves the target's value as it was.
    default:
        break;
    }
}

} // namespace

std::string ReportBase::run() {
    // A report switched off returns before its progress is touched.
    if (!show)
        return std::string();
    setProgress(0.0);
    std::string text = expand(report);
    setProgress(1.0);
    return text;
}

std::string ReportBase::attributeHelp(const std::string& name) const {
    if (name == "report")
        return "Main template of this report.";
    return std::string();
}

// Hand-written: made by type name through the attribute chain, for every report class at once.
ZEFA::Root* ReportBase::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::Ptr<ZEFA::Root> held;
    ReportBase* copy = nullptr;
    // The type ids must be equal: a target of a derived class is passed over and a new object
    // made.
    if (target && target->typeId() == typeId())
        copy = ZEFA::fastCast<ReportBase>(target);
    if (copy) {
        // Takes a reference to the target too, so both branches end with one to hand over.
        held = target;
    } else {
        held = ZEFA::RootFactory::instance().create(typeId());
        copy = ZEFA::fastCast<ReportBase>(held.get());
        if (!copy)
            return nullptr;
    }
    // Shared parts are copied once within this copy even when the caller gives no map.
    ZEFA::CloneMap local;
    if (!map)
        map = &local;
    // Recorded before the walk, so a part that refers back to this report can be matched to this
    // copy.
    ZEFA::recordClone(map, this, copy);
    ZEFA::Ptr<const ZEFA::StorageData> from = constStorageData();
    ZEFA::Ptr<ZEFA::StorageData> to = copy->storageData();
    for (; from && to; from = from->constNext(), to = to->next())
        copyStoredNode(*from, *to, map);
    // The chain handles are dropped while `held` still keeps the copy alive.
    from = nullptr;
    to = nullptr;
    ZEFA::copyBaseState<ZEFA::Logger>(*this, *copy);
    // The caller's handle takes the reference that was held while the chain was walked.
    held.detach();
    return copy;
}

ZEFA_STORAGE_DEFINE(ReportBase)

} // namespace ZEFA::KBX
