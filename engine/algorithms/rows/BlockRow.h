#pragma once
// The block row ("BlockRow"): one item laid as bricks. Each layer holds part A in the row's crank and
// part B in the turned crank side by side across the row; basic_height such layers repeated
// basic_quantity times along the loading axis, crowned with roof layers under a freight car's round
// roof. The row lays itself out as a few uniform blocks, not single boxes.

#include "engine/algorithms/rows/RowImpl.h"
#include "framework/numeric/StorageDataImplBlock.h"

#include <vector>

namespace ZEFA::KBX {

// One layer of a block row: full lines of each part (count items along the loading axis per line,
// lines side by side across) and one incomplete line of each.
struct LayerOfBRow {
    static constexpr uint32_t fieldCount = 6;

    uint32_t count_a = 0;
    uint32_t lines_a = 0;
    uint32_t count_b = 0;
    uint32_t lines_b = 0;
    uint32_t rest_a = 0;
    uint32_t rest_b = 0;

    uint32_t itemsA() const { return count_a * lines_a + rest_a; }
    uint32_t itemsB() const { return count_b * lines_b + rest_b; }
    uint32_t items() const { return itemsA() + itemsB(); }
    // Takes n items out, part B first, leaving full lines and at most one incomplete line per part.
    void removeItems(uint32_t n);
    // Field i in the order above; 0 past the last.
    uint32_t field(uint32_t i) const;
    bool setField(uint32_t i, uint32_t value);
    bool operator==(const LayerOfBRow& o) const = default;
};

class BlockRow : public virtual RowImpl {
public:
    std::string typeId() const override { return "BlockRow"; }
    // Lays the basic part and the roof as blocks; true when there is nothing to lay, false for a row
    // with items but without its item or its bottom box, or with roof layers but no round roof.
    bool build() override;
    // Lays the roof layers from the roof bottom up.
    bool buildRoof();
    // Depth along the loading axis: basic_quantity unit depths.
    uint32_t width() const override;
    // Reach across: the full lines of both parts.
    uint32_t length() const override;
    bool isEmpty() const override;
    // "Blk: ", the quality, "[count_a x lines_a : count_b x lines_b]", the extents and the item's name.
    std::string text(bool withQuality) const override;
    // Counts and roof cleared (the roof bottom stays), then the base's reset.
    void reset() override;
    uint32_t itemCount() const override;
    // Top of the basic part.
    int32_t top() const override;
    // Drops roof layers for fragility and loads, then trims the body.
    uint32_t trimLayers(const PackAlgParam& opts) override;
    // A roof layer, then a basic layer.
    bool dropTopLayer() override;
    int32_t stackTopLayers() const override { return static_cast<int32_t>(items_in_roof.size()); }
    int32_t stackTopBase() const override { return roof_bottom != 0 ? roof_bottom : top(); }
    void setStackTopBase(const int32_t& value) override { roof_bottom = value; }
    uint32_t roofItemCount() const override;
    // Mass on the lowest basic layer (the roof not counted), and that per floor area.
    double layerLoad() const override;
    double layerPressure() const override;
    uint32_t layersOf(const ZEFA::Ptr<IItem>& item) const override;
    // Copies the counts and the shared part; the copy lays itself out anew.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Crank of part B: the row's crank turned a quarter about the vertical.
    uint16_t turnedCrank() const { return Crank3d::turnedCode(crank_value); }
    // Side of the item along a world axis in a crank; 0 without an item.
    uint32_t sideIn(uint16_t crank, uint16_t worldAxis) const;
    // Depth of one repetition of the basic pattern.
    uint32_t unitDepth() const;

    // Stored accessors of the pattern (four counts) and of the roof (six per layer).
    uint32_t layerFields() const { return 4; }
    bool resizeLayerFields(uint32_t n) { return n == 4; }
    uint32_t layerField(uint32_t i) const { return i < 4 ? items_in_layer.field(i) : 0; }
    bool setLayerField(uint32_t i, const uint32_t& v) { return i < 4 && items_in_layer.setField(i, v); }
    uint32_t roofRows() const { return static_cast<uint32_t>(stackTopLayers()); }
    uint32_t roofColumns() const { return LayerOfBRow::fieldCount; }
    bool resizeRoof(uint32_t rows, uint32_t columns);
    uint32_t roofField(uint32_t r, uint32_t c) const;
    bool setRoofField(uint32_t r, uint32_t c, const uint32_t& v);

    LayerOfBRow items_in_layer;
    std::vector<LayerOfBRow> items_in_roof;
    int32_t roof_bottom = 0;

    ZEFA_STORAGE(BlockRow, RowImpl)
    ZEFA_BLOCK(uint32_t, items_in_layer, layerFields, resizeLayerFields, layerField, setLayerField)
    ZEFA_BLOCK2D(uint32_t, items_in_roof, roofRows, roofColumns, resizeRoof, roofField, setRoofField)
    ZEFA_ATTR(int32_t, roof_bottom, roof_bottom)
    ZEFA_STORAGE_END

private:
    // Appends a placed block of `along` x `across` x `up` items (counted along the world axes of the
    // loading direction) in the crank, its near corner at `at`.
    void placeBlock(uint16_t crank, uint16_t alongAxis, uint32_t along, uint32_t across, uint32_t up,
                    const Point3l& at);
    // A roof layer of two full parts with the rows along X, laid repetition by repetition.
    void layTwoPartRoofLayer(const LayerOfBRow& layer, Point3l& at, const IBox& box);
};

} // namespace ZEFA::KBX
