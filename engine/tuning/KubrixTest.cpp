/*
 * Connects the vehicle and item list of a test to the storage properties: the getters hand them
 * out as plain Root pointers, and the setters cast back to the field's type before they assign.
 */
#include "engine/tuning/KubrixTest.h"

namespace ZEFA::KBX {

ZEFA::Ptr<ZEFA::Root> KubrixTest::getVeh() const {
    return ZEFA::Ptr<ZEFA::Root>(veh.get());
}

bool KubrixTest::setVeh(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        veh = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IVehicle>(value.get());
    if (!typed)
        return false;
    veh = typed;
    return true;
}

ZEFA::Ptr<ZEFA::Root> KubrixTest::getIlist() const {
    return ZEFA::Ptr<ZEFA::Root>(ilist.get());
}

bool KubrixTest::setIlist(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        ilist = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<ItemList>(value.get());
    if (!typed)
        return false;
    // Holds the caller's own list, not a copy.
    ilist = typed;
    return true;
}

ZEFA_STORAGE_DEFINE(KubrixTest)

} // namespace ZEFA::KBX
