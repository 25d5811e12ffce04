#pragma once
// The whole packer chain in one object ("KubrixAdv"): the driver with the compact, axles, pallet, tare,
// group, order and universal-item layers. Its task entry runs the chain, then gives the result its
// after-pack hook; it stores nothing of its own and its speed and defaults are neutral.

#include "engine/algorithms/packer/KubrixUniv.h"

namespace ZEFA::KBX {

class KubrixAdv : public KubrixImpl7 {
public:
    KubrixAdv() = default;

    std::string typeId() const override { return "KubrixAdv"; }
    // The universal-item layer's pack, then the result's after-pack hook (its initStorage) once; an
    // exception from below passes without the hook. Returns what the layers below returned.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return false; }
    void setDefaults() override {}
    // Fills a target that is a KubrixAdv (or derived from it), else a new KubrixAdv: every layer's
    // settings and copies of the driver's parts; no working state.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    ZEFA::Root* self() override { return this; }

    ZEFA_STORAGE(KubrixAdv, KubrixImpl7)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
