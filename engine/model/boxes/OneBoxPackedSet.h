#pragma once
// The packed set of a single placed box ("OneBoxPackedSet"); it always counts one entry, empty
// when it has no box. In a loading it is a piece stood on the floor on its own, which the planes and
// rows laid after it keep clear of.

#include "engine/model/boxes/IPackedSet.h"
#include "framework/lists/tArrPtrList.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class OneBoxPackedSet : public virtual IPackedSet,
                        public virtual ZEFA::tArrPtrList<IBoxPos3d>,
                        public virtual ZEFA::IStorage {
public:
    OneBoxPackedSet() = default;
    explicit OneBoxPackedSet(const ZEFA::Ptr<IBoxPos3d>& p) : position(p) {}

    std::string typeId() const override { return "OneBoxPackedSet"; }
    int32_t nearCoord(const uint16_t& axis) const override {
        return position ? position->nearCoord(axis) : 0;
    }
    int32_t farCoord(const uint16_t& axis) const override { return position ? position->farCoord(axis) : 0; }
    // The box, whatever the index.
    ZEFA::Ptr<IBoxPos3d> at(int32_t) const override { return position; }
    uint32_t size() const override { return 1; }
    void setPosition(const ZEFA::Ptr<IBoxPos3d>& p) { position = p; }
    void setBottom(const ZEFA::Ptr<IPackedSet>&) override {}
    // The box is copied by its own clone, not looked up in the map.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA::Ptr<ZEFA::Root> elementRef() const { return ZEFA::Ptr<ZEFA::Root>(position.get()); }
    // Empty clears the box; an object that is no 3D placed box is refused and the box kept.
    bool setElementRef(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IBoxPos3d> position;

    ZEFA_STORAGE(OneBoxPackedSet, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, element, elementRef, setElementRef)
    ZEFA_STORAGE_END
};

// A piece standing on its own in a loading, outside its planes and rows (a set of one box).
inline bool standsOnItsOwn(const IPackedSet* set) {
    return ZEFA::fastCast<const OneBoxPackedSet>(set) != nullptr;
}

} // namespace ZEFA::KBX
