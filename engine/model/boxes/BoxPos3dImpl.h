#pragma once
// The stored placed box ("BoxPos3dImpl"): a 3D item, its orientation code and its origin, with the
// elementary positions it stands for computed once.

#include "engine/model/boxes/IBoxPos.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class BoxPos3dImpl : public virtual IBoxPos3d, public virtual ZEFA::IStorage {
public:
    BoxPos3dImpl() = default;
    BoxPos3dImpl(const ZEFA::Ptr<IItem3d>& item, uint16_t crank, const Point3l& pos);
    BoxPos3dImpl(const BoxPos3dImpl&) = delete;
    BoxPos3dImpl& operator=(const BoxPos3dImpl&) = delete;

    std::string typeId() const override { return "BoxPos3dImpl"; }
    Point3l pos() const override { return pos_value; }
    // One coordinate, without a copy of the origin.
    int32_t nearCoord(const uint16_t& axis) const override { return pos_value[axis]; }
    int32_t farCoord(const uint16_t& axis) const override { return farFrom(pos_value[axis], axis); }
    void setPos(const Point3l& p) override { pos_value = p; }
    void setCoord(const uint16_t& axis, const int32_t& value) override { pos_value[axis] = value; }
    uint16_t crank() const override { return crank_value; }
    void setCrank(const uint16_t& code) override { crank_value = code; }
    // Takes effect when the leaves are computed.
    void setReplacementMap(const BoxPosReplacementMap* map) override { replacements = map; }
    ZEFA::Ptr<IItem> item() const override { return ZEFA::Ptr<IItem>(item_value.get()); }
    void setItem(const ZEFA::Ptr<IItem>& item) override;
    BoxPosList elements() const override;
    BoxPosList leaves() const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA::Ptr<ZEFA::Root> itemRef() const { return ZEFA::Ptr<ZEFA::Root>(item_value.get()); }
    // Empty clears the item; an object that is no 3D item is refused and the item kept.
    bool setItemRef(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IItem3d> item_value;
    uint16_t crank_value = 0;
    Point3l pos_value;

    ZEFA_STORAGE(BoxPos3dImpl, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, itemRef, setItemRef)
    ZEFA_ATTR(uint16_t, crank_value, crank_value)
    ZEFA_ARRAY_N(int32_t, pos_value, self->pos_value.coord, 3)
    ZEFA_STORAGE_END

private:
    const BoxPosReplacementMap* replacements = nullptr;
    mutable BoxPosList leafCache;
};

} // namespace ZEFA::KBX
