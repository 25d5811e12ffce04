#pragma once
// Interface of a packer: packs an item list into a list of vehicles, with the speed level of its
// limits. Its numbered switches are those of IPackAlg, so the item questions take it as their options.

#include "engine/model/interfaces/IPackAlg.h"
#include "framework/object/Ptr.h"

#include <cstdint>

namespace ZEFA::KBX {

class IListVehicle;
class ItemList;
class PackResult;

class IKubrix : public virtual IPackAlg {
public:
    IKubrix() = default;
    IKubrix(const IKubrix&) = default;
    // Packers are not assigned to each other.
    IKubrix& operator=(const IKubrix&) = delete;

    // Packs the items into the vehicles, adds the loadings to the result and takes what it used out of
    // the two lists; `preproc` may be empty. The returned handle may be dropped.
    virtual ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                       const ZEFA::Ptr<IListVehicle>& vehicles,
                                       const ZEFA::Ptr<ZEFA::Root>& preproc) = 0;
    // The speed level (0 to 3) that the current limits match.
    virtual uint8_t speed() const = 0;
    // Sets the limits of a speed level; false for a level it does not know.
    virtual bool setSpeed(const int8_t& level) = 0;
    // Every parameter back to its default.
    virtual void setDefaults() = 0;
    // The packing is over, however it ended: what the packer kept from one vehicle to the next (the
    // prepared plane sets of the run's items) goes with it.
    virtual void endPacking() {}
};

} // namespace ZEFA::KBX
