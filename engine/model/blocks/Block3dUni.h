#pragma once
// The uniform block ("Block3dUni"): a0 x a1 x a2 pieces of one item standing side by side along the
// block's axes, every piece in the item's own orientation. Answers every item question from its item
// and the three amounts. A block without an item, or with an amount of 0, is empty: no sides, mass,
// pieces or positions.

#include "engine/model/blocks/OneItemBlock3d.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class Block3dUni : public OneItemBlock3d {
public:
    Block3dUni() = default;
    Block3dUni(const ZEFA::Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2);

    std::string typeId() const override { return "Block3dUni"; }

    std::string name() const override;
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override;
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const override;
    uint32_t size(const uint16_t& axis) const override;
    // Cuts the placed block into slices one piece thick along a world axis; returns how many positions
    // were appended: the placed block itself (1) whenever it cannot be divided that way.
    uint32_t split(BoxPosList& out, ZEFA::Ptr<IBoxPos3d> pos, uint16_t axis) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Pieces along X, Y, Z.
    uint32_t amount_value[3] = {0, 0, 0};

    ZEFA_STORAGE(Block3dUni, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, storedItem, setStoredItem)
    ZEFA_ARRAY(uint32_t, amount_value, amount_value)
    ZEFA_STORAGE_END

protected:
    // 0 for no item, an amount of 0, or amounts and sides too large to count.
    uint32_t pieces() const override;
    bool holdsNoPiece() const override {
        return amount_value[0] == 0 || amount_value[1] == 0 || amount_value[2] == 0;
    }
    uint32_t layPieces(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed) const override;
};

} // namespace ZEFA::KBX
