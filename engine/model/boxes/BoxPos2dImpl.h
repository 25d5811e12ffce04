#pragma once
// The stored flat placed box ("BoxPos2dImpl"): a 2D item, its turn code and its origin on a plane.

#include "engine/model/boxes/IBoxPos.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class BoxPos2dImpl : public virtual IBoxPos2d, public virtual ZEFA::IStorage {
public:
    BoxPos2dImpl() = default;
    BoxPos2dImpl(const ZEFA::Ptr<IItem2d>& item, uint16_t crank, const Point2l& pos);
    BoxPos2dImpl(const BoxPos2dImpl&) = delete;
    BoxPos2dImpl& operator=(const BoxPos2dImpl&) = delete;

    std::string typeId() const override { return "BoxPos2dImpl"; }
    Point2l pos() const override { return pos_value; }
    void setPos(const Point2l& p) override { pos_value = p; }
    void setCoord(const uint16_t& axis, const int32_t& value) override { pos_value[axis] = value; }
    uint16_t crank() const override { return crank_value; }
    void setCrank(const uint16_t& code) override { crank_value = code; }
    ZEFA::Ptr<IItem> item() const override { return ZEFA::Ptr<IItem>(item_value.get()); }
    void setItem(const ZEFA::Ptr<IItem>& item) override { item_value = ZEFA::ptr_cast<IItem2d>(item); }
    BoxPosList elements() const override { return BoxPosList(); }
    BoxPosList leaves() const override { return BoxPosList(); }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA::Ptr<ZEFA::Root> itemRef() const { return ZEFA::Ptr<ZEFA::Root>(item_value.get()); }
    // Empty clears the item; an object that is no 2D item is refused and the item kept.
    bool setItemRef(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IItem2d> item_value;
    uint16_t crank_value = 0;
    Point2l pos_value;

    ZEFA_STORAGE(BoxPos2dImpl, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, itemRef, setItemRef)
    ZEFA_ATTR(uint16_t, crank_value, crank_value)
    ZEFA_ARRAY_N(int32_t, pos_value, self->pos_value.coord, 2)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
