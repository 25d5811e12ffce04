#pragma once
// The butt block ("Block3dButt"): pieces of one round item standing upright in rows along the block's
// X axis, `row0` pieces in the even rows and `row1` in the odd ones, which are moved by `shift` along Y
// into the gaps of their neighbours; each piece is a column of `height` pieces along Z. A block
// without an item, or with numbers that make no layout (a count of 0, a shift above the diameter,
// more than can be counted), is empty: no sides, mass, pieces or positions. Rows whose counts are
// neither equal nor one apart are measured by the same formulas but refused after reading.

#include "engine/model/blocks/OneItemBlock3d.h"
#include "framework/storage/StorageBindings.h"

#include <array>

namespace ZEFA::KBX {

class Block3dButt : public OneItemBlock3d {
public:
    Block3dButt() = default;
    Block3dButt(const ZEFA::Ptr<IItem3d>& item, uint32_t height, uint32_t size, uint32_t row0, uint32_t row1,
                uint32_t shift);

    std::string typeId() const override { return "Block3dButt"; }
    // False for a block with an item whose numbers are outside the model: no layout, or row1 neither
    // row0 nor row0 - 1.
    bool initStorage() override;

    std::string name() const override;
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override;
    // The block's Z axis stays vertical.
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const override;
    uint32_t size(const uint16_t& axis) const override;
    // The pieces' centre as laid out: rows of unequal counts or at unequal gaps, and odd rows moved along
    // Y, put it off the middle of the block's box.
    Point3d placedMassCentre(uint16_t crank, const Point3l& origin) const override;
    // Cuts the placed block along a world axis into layers, pairs of rows or columns across the rows;
    // the sub-blocks share this block's item. Returns how many positions were appended: the placed
    // block itself (1) whenever it cannot be divided that way.
    uint32_t split(BoxPosList& out, ZEFA::Ptr<IBoxPos3d> pos, uint16_t axis) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Layers along Z.
    uint32_t height_value = 0;
    // Rows along X.
    uint32_t size_value = 0;
    // Pieces in each even (odd) row.
    uint32_t row0_value = 0;
    uint32_t row1_value = 0;
    // Offset of the odd rows along Y, mm.
    uint32_t shift_value = 0;

    ZEFA_STORAGE(Block3dButt, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, storedItem, setStoredItem)
    ZEFA_ATTR(uint32_t, height_value, height_value)
    ZEFA_ATTR(uint32_t, size_value, size_value)
    ZEFA_ATTR(uint32_t, row0_value, row0_value)
    ZEFA_ATTR(uint32_t, row1_value, row1_value)
    ZEFA_ATTR(uint32_t, shift_value, shift_value)
    ZEFA_STORAGE_END

protected:
    // The measures of a usable block's layout.
    struct Layout {
        // The item's side along its X (the diameter) and along its Z.
        uint32_t diameter = 0;
        uint32_t pieceHeight = 0;
        // Distance of neighbouring pieces in a row.
        uint32_t pitch = 0;
        // Distance from an even row to the next odd row, and from an odd row to the next even row.
        uint32_t rowGap = 0;
        uint32_t nextGap = 0;
        uint32_t pieces = 0;
        uint32_t sides[3] = {0, 0, 0};
    };
    // False (and `out` untouched) for an empty block.
    bool layout(Layout& out) const;

    // 0 for no item or numbers that make no layout: a height, row count or row0 of 0, a shift above
    // the item's diameter, or sides, places or counts that do not fit in 32 bits.
    uint32_t pieces() const override;
    bool holdsNoPiece() const override { return height_value == 0 || size_value == 0 || row0_value == 0; }
    uint32_t layPieces(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed) const override;

private:
    // Where piece j of row i in layer k lies from the block's origin, along the block's own axes.
    std::array<uint32_t, 3> pieceOffset(const Layout& l, uint32_t i, uint32_t j, uint32_t k) const {
        return {l.rowGap * ((i + 1) >> 1) + (i >> 1) * l.nextGap, l.pitch * j + (i % 2 ? shift_value : 0),
                k * l.pieceHeight};
    }
    // Pieces in row i.
    uint32_t rowCount(uint32_t i) const { return i % 2 ? row1_value : row0_value; }
    // row1 is row0 or row0 - 1, the only rows the piece count counts exactly.
    bool rowsMatch() const {
        return row1_value == row0_value || static_cast<uint64_t>(row1_value) + 1 == row0_value;
    }
    // A copy of this block (same class) that shares this block's item.
    ZEFA::Ptr<Block3dButt> subBlock() const;
};

} // namespace ZEFA::KBX
