#pragma once
// The row-based 3D packing ("RowsAlg3d"): fills the load spaces a pack manager hands out with rows, one
// chain of rows per step. The chooser tries the row kinds in a fixed order (stacked block or butt rows,
// stacked simple rows, stacked pairs of two item types, block or butt rows on the floor, simple rows
// on the floor), scores the candidates with its row qualificator and keeps the best; the builders size
// simple, butt and block rows and their roof layers under a freight car's round roof. Its genome is
// that of its row qualificator.

#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/interfaces/IPackAlg3d.h"
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/IPackManager.h"
#include "framework/genetic/GenomableList.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

#include <utility>

namespace ZEFA::KBX {

class RowsAlg3d : public Crank3d,
                  public virtual IPackAlg3d,
                  public virtual ZEFA::GEN::GenomableList,
                  public virtual ICombineConstrainer,
                  public virtual ZEFA::IStorage {
public:
    using Qualificator = ZEFA::tIQualificator<double>;
    using Count2 = std::pair<uint32_t, uint32_t>;

    // Flags of a row kind of the chooser.
    enum KindFlag : uint8_t {
        onFloor = 1,
        onPrevious = 2,
        blockRows = 4,
        rowPair = 8,
    };

    // A new row qualificator and every use flag on.
    RowsAlg3d();

    std::string typeId() const override { return "RowsAlg3d"; }

    // The use flags by their parameter numbers and the size tolerance (8); other numbers are false and
    // ignored.
    bool getParam(int8_t index, uint32_t* value) const override;
    void setParam(int8_t index, bool on, uint32_t value) override;

    // The rows prepare nothing.
    ZEFA::Ptr<ZEFA::Root> preparePlaneSets(const ZEFA::Ptr<ItemList>&) override { return nullptr; }
    void refreshPrepared(const ZEFA::Ptr<ZEFA::Root>&) override {}
    // Fills the manager's load spaces row by row; answers the number of packed sets in the manager.
    int32_t pack(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IPackManager>& manager,
                 const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // The chink and the break allowance.
    void setAreaLimits(const int32_t& chinkSize, const int32_t& breakSize) override;
    void setHeightLimit(const uint32_t&) override {}
    uint8_t style() const override { return row_style; }
    void setStyle(uint8_t style) override { row_style = style; }
    // No blocks while the rows pack: the combiner's item cap becomes 1.
    void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) override;

    ZEFA::Ptr<ZEFA::Root> rowQualificatorRef() const { return ZEFA::Ptr<ZEFA::Root>(row_qualificator.get()); }
    // Empty clears it; an object that is no qualificator is refused.
    bool setRowQualificatorRef(const ZEFA::Ptr<ZEFA::Root>& value);
    // Settings, allowances and a copy of the qualificator (through the map).
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // Disposes of and drops the qualificator.
    void dispose() override;

    // --- The run and the chooser ---
    // Hands a chosen row to the manager: a plain multi-row by its rows, anything else whole unless empty.
    void commitRow(const ZEFA::Ptr<IPackManager>& manager, const ZEFA::Ptr<IRow>& row);
    // The chain of rows of one step; empty for an empty list or when no row can be built.
    ZEFA::Ptr<MultiRow> buildRows(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                  double& budget, const ZEFA::Ptr<IRow>& previous);
    ZEFA::Ptr<MultiRow> buildRowChain(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                      double& budget, const ZEFA::Ptr<IRow>& previous);
    ZEFA::Ptr<MultiRow> bestRowOfKind(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                      double& budget, const ZEFA::Ptr<IRow>& previous, uint8_t kind);
    ZEFA::Ptr<MultiRow> singleItemRows(const ZEFA::Ptr<IItem3d>& item, uint16_t axis,
                                       const ZEFA::Ptr<IBox>& box, double& budget,
                                       const ZEFA::Ptr<IRow>& previous, uint8_t kind);
    // Rows of the item on the floor from a position, one after another (the position moves on).
    ZEFA::Ptr<MultiRow> rowsAt(uint8_t kind, const ZEFA::Ptr<IBox>& box, int32_t& pos,
                               const ZEFA::Ptr<IItem3d>& item, uint16_t axis, double& budget,
                               uint32_t quantity);
    // A row of the item on the previous row, continued on the floor behind it.
    ZEFA::Ptr<MultiRow> stackedRows(uint8_t kind, const ZEFA::Ptr<IRow>& previous,
                                    const ZEFA::Ptr<IItem3d>& item, uint16_t axis, double& budget,
                                    uint32_t quantity);
    bool isBetterRow(const ZEFA::Ptr<IRow>& candidate, const ZEFA::Ptr<IRow>& best) const;
    // Where a row on the floor begins: behind the previous row, else at the box's starting side.
    static int32_t startPosition(const ZEFA::Ptr<IBox>& box, const ZEFA::Ptr<IRow>& previous);

    // --- Stacked pairs of two item types ---
    ZEFA::Ptr<MultiRow> bestRowPair(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IBox>& box,
                                    int32_t& pos, double budget);
    ZEFA::Ptr<MultiRow> buildRowPair(const ZEFA::Ptr<IBox>& box, int32_t& pos,
                                     const ZEFA::Ptr<IItem3d>& lowItem, uint16_t lowAxis, uint16_t lowMode,
                                     const ZEFA::Ptr<IItem3d>& upItem, uint16_t upAxis, uint16_t upMode);
    bool isBetterRowPair(const ZEFA::Ptr<IRow>& candidate, const ZEFA::Ptr<IRow>& best) const;

    // --- Builders ---
    uint16_t chooseCrank(const ZEFA::Ptr<ZEFA::Root>& base, const int32_t& pos,
                         const ZEFA::Ptr<IItem3d>& item, uint16_t upright, uint32_t count) const;
    uint32_t fillSimpleRowRoof(const ZEFA::Ptr<SimpleRow>& row, uint32_t count) const;
    ZEFA::Ptr<SimpleRow> buildSimpleRowOnBox(const ZEFA::Ptr<IBox>& bottom, const int32_t& pos,
                                             const ZEFA::Ptr<IItem3d>& item, uint16_t crank, uint32_t count);
    ZEFA::Ptr<SimpleRow> newSimpleRowOnBox(const ZEFA::Ptr<IBox>& bottom, const int32_t& pos,
                                           const ZEFA::Ptr<IItem3d>& item, uint16_t upright, uint32_t count);
    ZEFA::Ptr<SimpleRow> newSimpleRowOnRow(const ZEFA::Ptr<IRow>& lower, const ZEFA::Ptr<IItem3d>& item,
                                           uint16_t upright, uint32_t count);
    ZEFA::Ptr<SimpleRow> buildSimpleRowOnRow(const ZEFA::Ptr<IRow>& lower, const ZEFA::Ptr<IItem3d>& item,
                                             uint16_t crank, uint32_t count);
    ZEFA::Ptr<SimpleRow> buildSimpleRowInGap(const ZEFA::Ptr<SimpleRow>& lower,
                                             const ZEFA::Ptr<IItem3d>& item, uint16_t upright,
                                             uint32_t count);
    ZEFA::Ptr<IRow> makeButtRow(const ZEFA::Ptr<IBox>& bottom, int32_t pos, const ZEFA::Ptr<IItem3d>& item,
                                uint16_t upright, uint32_t count);
    ZEFA::Ptr<IRow> makeButtRowOnRow(const ZEFA::Ptr<IRow>& lower, const ZEFA::Ptr<IItem3d>& item,
                                     uint16_t upright, uint32_t count);
    ZEFA::Ptr<IRow> makeBlockRow(const ZEFA::Ptr<IBox>& bottom, int32_t pos, const ZEFA::Ptr<IItem3d>& item,
                                 uint16_t upright, uint32_t count);
    ZEFA::Ptr<IRow> makeBlockRowOnRow(const ZEFA::Ptr<IRow>& lower, const ZEFA::Ptr<IItem3d>& item,
                                      uint16_t upright, uint32_t count);
    // The roof layers of a block row under the round roof, at most `count` items; the items laid.
    uint32_t fillRoof(const ZEFA::Ptr<BlockRow>& row, uint32_t count) const;
    // Lays the roofs of the stack under a new row (and its own) again above its basic part; false,
    // after laying the stack again from the row below, when a roof no longer takes all its items or a
    // box of the stack, the row laid out, would rest on less than half its base (restsOnHalfBases).
    bool liftRoofs(const ZEFA::Ptr<IRow>& row) const;
    // Lays the row's roof again from `height`; false when it no longer takes all its items, or when it
    // would leave the row's own top under an item that stands only on the floor or in a pile of its own.
    bool relayRoof(const ZEFA::Ptr<RowImpl>& row, int32_t height) const;
    // Lifts the roofs of the stack under the row above it, when roofs count and it has any; false when
    // one no longer fits.
    bool liftRoofsUnder(RowImpl& row) const;
    // Takes the row's highest layers away, laying it and the roofs under it out again, until no box of
    // its stack is pressed beyond the load its top bears; false when nothing of the row is left.
    bool keepWithinLoads(RowImpl& row) const;
    // The room on top of a row, lengthened by the break allowance within the box under it.
    ZEFA::Ptr<BoxImpl3d> spaceAboveRow(const RowImpl& row) const;

    // Lines of breadth p and q across w with the least left over; only wanted kinds (non-zero).
    static Count2 splitWidth(uint32_t w, uint32_t p, uint32_t q, Count2 wanted);
    // Items of length p and q along a line reaching nearly the same depth, within the limit m.
    static Count2 matchDepth(uint32_t w, uint32_t p, uint32_t q, uint32_t m);

    uint8_t row_style = 0;
    uint32_t max_rlevel = 0;
    ZEFA::Ptr<Qualificator> row_qualificator;
    // Size tolerance (parameter 8), chink and break allowances, mm. Not stored.
    uint32_t overfall = 0;
    uint32_t chink_size = 0;
    uint32_t break_size = 0;
    bool use_tonnage = true;
    bool use_price = true;
    bool use_roof = true;
    bool use_fragility = true;
    bool use_pack_level = true;
    bool use_freezable = true;
    bool use_item_press = true;
    bool use_only4bottom = true;
    bool use_dir_restrict = true;

    ZEFA_STORAGE(RowsAlg3d, ZEFA::IStorage)
    ZEFA_ATTR(uint8_t, row_style, row_style)
    ZEFA_ATTR(uint32_t, max_rlevel, max_rlevel)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, row_qualificator, rowQualificatorRef, setRowQualificatorRef)
    ZEFA_ATTR(bool, use_tonnage, use_tonnage)
    ZEFA_ATTR(bool, use_price, use_price)
    ZEFA_ATTR(bool, use_roof, use_roof)
    ZEFA_ATTR(bool, use_fragility, use_fragility)
    ZEFA_ATTR(bool, use_pack_level, use_pack_level)
    ZEFA_ATTR(bool, use_freezable, use_freezable)
    ZEFA_ATTR(bool, use_item_press, use_item_press)
    ZEFA_ATTR(bool, use_only4bottom, use_only4bottom)
    ZEFA_ATTR(bool, use_dir_restrict, use_dir_restrict)
    ZEFA_STORAGE_END

    // The algorithm as the options handle of the item and row questions.
    PackAlgParam options() const { return PackAlgParam(this); }

private:
    // Rates the candidate with the qualificator and adds the rating to its quality.
    void rate(IRow& candidate) const;
    bool relayBlockRowRoof(BlockRow& row, int32_t height) const;
    bool relaySimpleRowRoof(SimpleRow& row, int32_t height) const;
};

// Copies a box's position, sizes, direction, vehicle, freezable value and (when it has a roof) roof size.
BoxImpl3d& assignBox(BoxImpl3d& target, const IBox& source);

} // namespace ZEFA::KBX
