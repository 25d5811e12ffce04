#pragma once
// What items must share to stand in one layer ("KeyOfPlaneSet3d"): the height of their upright side,
// the pressure their top faces allow, the floor-only rule, the pack level and the freezing class. The
// values alone (PlaneSetKey) index the plane sets and travel in snapshots; the stored key adds the
// persistent object around them and makes the elements of a plane set.

#include "engine/model/planes/PlaneSet3dElement.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

struct PlaneSetKey {
    uint32_t height_value = 0;
    // -1.0: no limit.
    double press_value = -1.0;
    uint32_t only4bottom_value = 0;
    uint32_t pack_level_value = 0;
    int32_t freezable_value = 0;

    // Larger freezing class first, then larger pack level, lower height, lower pressure (exactly
    // compared) and the floor-only flag off first.
    bool operator<(const PlaneSetKey& other) const;
    bool operator==(const PlaneSetKey& other) const = default;
};

class KeyOfPlaneSet3d : public PlaneSetKey, public virtual ZEFA::IStorage {
public:
    KeyOfPlaneSet3d() = default;
    explicit KeyOfPlaneSet3d(const PlaneSetKey& key) : PlaneSetKey(key) {}
    KeyOfPlaneSet3d(const KeyOfPlaneSet3d&) = default;
    KeyOfPlaneSet3d& operator=(const KeyOfPlaneSet3d&) = default;

    std::string typeId() const override { return "KeyOfPlaneSet3d"; }
    const PlaneSetKey& key() const { return *this; }

    // An element of the item standing with `upright` vertical; when no quarter turn of it is allowed,
    // the element of the item turned over instead (not tested again). The key's values are not read.
    ZEFA::Ptr<PlaneSet3dElement> makeElement(const ZEFA::Ptr<IItem3d>& item, uint16_t upright,
                                             const PackAlgParam& alg) const;

    ZEFA_STORAGE(KeyOfPlaneSet3d, ZEFA::IStorage)
    ZEFA_ATTR(uint32_t, height_value, height_value)
    ZEFA_ATTR(double, press_value, press_value)
    ZEFA_ATTR(uint32_t, only4bottom_value, only4bottom_value)
    ZEFA_ATTR(uint32_t, pack_level_value, pack_level_value)
    ZEFA_ATTR(int32_t, freezable_value, freezable_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
