#pragma once
// The algorithm facade ("Kubrix"): a stored holder of one packing algorithm that hands every packer and
// parameter operation to it. Its genome is the held algorithm's.

#include "engine/model/interfaces/IKubrix.h"
#include "framework/genetic/GenomableList.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class Kubrix : public virtual IKubrix,
               public virtual ZEFA::GEN::GenomableList,
               public virtual ZEFA::IStorage {
public:
    // Holds a new KubrixImpl.
    Kubrix();

    std::string typeId() const override { return "Kubrix"; }

    // Gives the held algorithm this facade's logger and deadline, then lets it pack. Throws
    // std::runtime_error when none is held.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& preproc) override;
    // Without an algorithm: false, nothing written.
    bool getParam(int8_t index, uint32_t* value) const override;
    void setParam(int8_t index, bool on, uint32_t value) override;
    // Without an algorithm: 0.
    uint8_t speed() const override;
    bool setSpeed(const int8_t& level) override;
    void setDefaults() override;
    void endPacking() override;

    // Holds a copy of the algorithm (through the map); none when the copy is no IKubrix.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    ZEFA::Root* self() override { return this; }

    // The held algorithm; empty when none.
    ZEFA::Ptr<ZEFA::Root> getAlg() const;
    // Empty releases the algorithm, an IKubrix is held, anything else is refused.
    bool setAlg(const ZEFA::Ptr<ZEFA::Root>& value);

    ZEFA::Ptr<IKubrix> alg;

    ZEFA_STORAGE(Kubrix, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, alg, getAlg, setAlg)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
