#pragma once
// Interface of a 3D packing algorithm: prepares the plane sets of an item list once, packs the items into
// the areas a pack manager hands out, and takes the limits and the style byte the packing driver sets.

#include "engine/model/interfaces/IPackAlg.h"
#include "framework/object/Ptr.h"

#include <cstdint>

namespace ZEFA::KBX {

class ItemList;
class IPackManager;

class IPackAlg3d : public virtual IPackAlg {
public:
    // The items' plane sets, scored and ordered, as a snapshot that runs can start from.
    virtual ZEFA::Ptr<ZEFA::Root> preparePlaneSets(const ZEFA::Ptr<ItemList>& items) = 0;
    // Takes the items' present quantities into a prepared snapshot; anything else is ignored.
    virtual void refreshPrepared(const ZEFA::Ptr<ZEFA::Root>& prepared) = 0;
    // Packs the items into the manager's areas from the prepared snapshot (prepared afresh when empty);
    // returns how many items were packed.
    virtual int32_t pack(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IPackManager>& manager,
                         const ZEFA::Ptr<ZEFA::Root>& prepared) = 0;
    // The chink and break limits of the layer packing.
    virtual void setAreaLimits(const int32_t& chinkSize, const int32_t& breakSize) = 0;
    // Largest upright side of an item in a layer; 0 no limit.
    virtual void setHeightLimit(const uint32_t& limit) = 0;
    virtual uint8_t style() const = 0;
    virtual void setStyle(uint8_t style) = 0;
    // Lets go of what preparing keeps for the next preparation of the same list: the packing is over.
    virtual void forgetPrepared() {}
};

} // namespace ZEFA::KBX
