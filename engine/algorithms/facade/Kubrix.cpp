/*
 * Forwards packing, parameters and speed to the one algorithm it holds. Without one, packing
 * throws while the other calls do nothing or answer a neutral value, so a holder can be emptied
 * and refilled through setAlg.
 */
#include "engine/algorithms/facade/Kubrix.h"

#include "engine/algorithms/packer/KubrixImpl.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <stdexcept>

namespace ZEFA::KBX {

Kubrix::Kubrix() {
    alg = new KubrixImpl;
    // Genome entries name attributes, so this text has to match the stored attribute declared in
    // the header.
    entries.emplace_back("alg", true);
}

ZEFA::Ptr<ZEFA::Root> Kubrix::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                   const ZEFA::Ptr<IListVehicle>& vehicles,
                                   const ZEFA::Ptr<ZEFA::Root>& preproc) {
    if (!alg)
        throw std::runtime_error("Kubrix: no packing algorithm");
    // Linked on every run, because setAlg and the public field can swap the algorithm without
    // attaching it.
    attachSub(alg.get());
    return alg->pack(result, items, vehicles, preproc);
}

bool Kubrix::getParam(int8_t index, uint32_t* value) const {
    return alg ? alg->getParam(index, value) : false;
}

void Kubrix::setParam(int8_t index, bool on, uint32_t value) {
    if (alg)
        alg->setParam(index, on, value);
}

uint8_t Kubrix::speed() const {
    return alg ? alg->speed() : 0;
}

bool Kubrix::setSpeed(const int8_t& level) {
    return alg ? alg->setSpeed(level) : false;
}

void Kubrix::setDefaults() {
    if (alg)
        alg->setDefaults();
}

void Kubrix::endPacking() {
    if (alg)
        alg->endPacking();
}

ZEFA::Ptr<ZEFA::Root> Kubrix::getAlg() const {
    return ZEFA::Ptr<ZEFA::Root>(alg.get());
}

bool Kubrix::setAlg(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        alg = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IKubrix>(value.get());
    // Tested before the assignment, so a refused object leaves the held algorithm in place.
    if (!typed)
        return false;
    alg = typed;
    return true;
}

ZEFA_STORAGE_DEFINE(Kubrix)
ZEFA_CLONE_DEFINE(Kubrix)

} // namespace ZEFA::KBX
