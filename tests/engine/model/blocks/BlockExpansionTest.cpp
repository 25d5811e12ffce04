/*
 * Checks how a placed block is broken into positions, by expandPosition() with a level and by
 * split() with a world axis. Both append to the caller's list and return how many they added.
 * Level 0 lays out the direct parts, 1 keeps innermost uniform and butt blocks whole, 2 goes down
 * to their pieces, and 3, 4 and 5 cut them along world X, Y and Z. The helpers flatten the
 * positions into Placed values, so whole layouts can be compared at once. The last test uses the
 * laid pieces to verify the centre of mass.
 */
#include "engine/model/blocks/Block3dB.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "support/BoxFixtures.h"
#include "support/LoadingCheck.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// One appended position: its origin, code and item.
struct Placed {
    int32_t x, y, z;
    uint16_t crank;
    const IItem* item;
    // Items are compared by address, so an equal copy of an item does not match. The tests rely on
    // this to tell a shared object from a copied one.
    bool operator==(const Placed&) const = default;
};

// The item is left out of the text: when two positions differ in the item alone, a failure prints
// them alike.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "(" << p.x << "," << p.y << "," << p.z << " c" << p.crank << ")";
}

// The result holds raw item pointers and owns nothing. Items that only the list keeps alive, such
// as freshly made slices, must not be read through it once the list is gone.
std::vector<Placed> placedOf(const BoxPosList& list) {
    std::vector<Placed> out;
    for (const Ptr<IBoxPos>& p : list) {
        const auto* pos = dynamic_cast<const IBoxPos3d*>(p.get());
        const Point3l o = pos->pos();
        out.push_back({o[0], o[1], o[2], pos->crank(), pos->item().get()});
    }
    return out;
}

// Expands a block placed at the point with the code and checks that the answer counts the list;
// `keep` holds the positions (and so their items) for the caller.
std::vector<Placed> expanded(const Ptr<IItem3d>& block, uint16_t crank, int32_t level, int32_t x = 0,
                             BoxPosList* keep = nullptr) {
    BoxPosList list;
    // A marker box goes in first, to show that expansion appends behind existing entries and
    // counts only its own. It is checked and removed before the result is read.
    list.push_back(Ptr<IBoxPos>(boxAt(-1, -1, -1, 1, 1, 1)));
    const Ptr<IBoxPos3d> placed(place(block, crank, x, 0, 0));
    const uint32_t n = dynamic_cast<const IBlock3d*>(block.get())->expandPosition(list, placed, level);
    EXPECT_EQ(list.size(), n + 1);
    EXPECT_EQ(list.front()->corner3d(0), Point3l(-1, -1, -1));
    list.pop_front();
    const std::vector<Placed> result = placedOf(list);
    // Swapping hands the positions over without copying, and with them the ownership of any
    // sub-blocks. Without `keep` they die on return, and then only coordinates and the addresses
    // of items held elsewhere may be used.
    if (keep)
        keep->swap(list);
    return result;
}

const IItem* raw(const Ptr<IItem3d>& item) {
    return item.get();
}

TEST(BlockExpansionTest, UniformPiecesFollowThePlacedCode) {
    const Ptr<IItem3d> item = makeItem(400, 300, 200);
    const Ptr<Block3dU> block(new Block3dU(item, 2, 3, 4));
    std::vector<Placed> pieces = expanded(block, 0, 0, 1000);
    ASSERT_EQ(pieces.size(), 24u);
    EXPECT_EQ(pieces[0], (Placed{1000, 0, 0, 0, raw(item)}));
    // Z runs fastest, then Y, then X: after four pieces 200 apart, piece 4 starts the next Y step
    // at 300. The last one sits at 1000 + 400, 2*300, 3*200.
    EXPECT_EQ(pieces[1], (Placed{1000, 0, 200, 0, raw(item)}));
    EXPECT_EQ(pieces[3], (Placed{1000, 0, 600, 0, raw(item)}));
    EXPECT_EQ(pieces[4], (Placed{1000, 300, 0, 0, raw(item)}));
    EXPECT_EQ(pieces[23], (Placed{1400, 600, 600, 0, raw(item)}));
    // Code 8: X shows block axis 1, Y axis 2, Z axis 0.
    pieces = expanded(block, 8, 0);
    ASSERT_EQ(pieces.size(), 24u);
    // The order follows the world axes, not the block's own: world Z still runs fastest, but now
    // has two steps of 400, so piece 2 already moves on along Y.
    EXPECT_EQ(pieces[1], (Placed{0, 0, 400, 8, raw(item)}));
    EXPECT_EQ(pieces[2], (Placed{0, 200, 0, 8, raw(item)}));
    EXPECT_EQ(pieces[23], (Placed{600, 600, 400, 8, raw(item)}));
    // Offsets never run negative.
    EXPECT_EQ(expanded(block, 1, 0, 1000).back(), (Placed{1400, 600, 600, 1, raw(item)}));
}

TEST(BlockExpansionTest, UniformLevels) {
    const Ptr<IItem3d> item = makeItem(400, 300, 200);
    const Ptr<Block3dU> block(new Block3dU(item, 2, 3, 4));
    // At level 1 the block's own object comes back, not a copy.
    const std::vector<Placed> whole = expanded(block, 0, 1);
    EXPECT_EQ(whole, (std::vector<Placed>{{0, 0, 0, 0, raw(block)}}));
    EXPECT_EQ(expanded(block, 0, 2), expanded(block, 0, 0));
    // Level 3 cuts along X into slices one piece thick, which share one copy of the block.
    BoxPosList held;
    const std::vector<Placed> slices = expanded(block, 0, 3, 0, &held);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[1].x, 400);
    // One copy serves both slices, so changing the block behind one position would change the
    // other as well.
    EXPECT_EQ(slices[0].item, slices[1].item);
    const auto* slice = dynamic_cast<const Block3dU*>(slices[0].item);
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->size(0), 400u);
    EXPECT_EQ(slice->size(2), 800u);
    // The slice holds another item object than the source block does. Layers cut from a butt block
    // differ here: they keep the item itself.
    EXPECT_FALSE(sameObject(slice->item(), item));
    const std::vector<Placed> layers = expanded(block, 0, 5);
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[3].z, 600);
    // Code 8 puts the block's Z along world Y: a cut along Y divides the layers.
    const std::vector<Placed> turned = expanded(block, 8, 4);
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_EQ(turned[2].y, 400);
    // Levels outside 0 to 5 append nothing for a uniform block, not even the block itself.
    EXPECT_EQ(expanded(block, 0, 6).size(), 0u);
    EXPECT_EQ(expanded(block, 0, -1).size(), 0u);
    const Ptr<Block3dU> single(new Block3dU(item, 1, 1, 1));
    // With one piece along the cut there is nothing to divide, so the original block is returned
    // and no copy is made.
    EXPECT_EQ(expanded(single, 0, 3), (std::vector<Placed>{{0, 0, 0, 0, raw(single)}}));
}

TEST(BlockExpansionTest, NestedUniformLevels) {
    const Ptr<IItem3d> item = makeItem(100, 100, 100);
    const Ptr<Block3dU> inner(new Block3dU(item, 3, 2, 1));
    const Ptr<Block3dU> outer(new Block3dU(inner, 2, 1, 1));
    const std::vector<Placed> level0 = expanded(outer, 0, 0);
    // Level 0 stops at the direct parts, the two inner blocks, which lie 3*100 = 300 apart. Level
    // 1 gives the same here, because the inner blocks are the innermost ones.
    EXPECT_EQ(level0, (std::vector<Placed>{{0, 0, 0, 0, raw(inner)}, {300, 0, 0, 0, raw(inner)}}));
    EXPECT_EQ(expanded(outer, 0, 1), level0);
    const std::vector<Placed> level2 = expanded(outer, 0, 2);
    ASSERT_EQ(level2.size(), 12u);
    // Twelve pieces are 2 inner blocks of 3*2*1. The last is the far corner of the second one: 300
    // + 2*100 along X and 100 along Y.
    EXPECT_EQ(level2.back(), (Placed{500, 100, 0, 0, raw(item)}));
    // The cut reaches the inner blocks: each of the two gives three slices along X.
    EXPECT_EQ(expanded(outer, 0, 3).size(), 6u);
    EXPECT_EQ(expanded(outer, 0, 6).size(), 0u);
}

TEST(BlockExpansionTest, TwoItemPartsAlongTheStack) {
    const Ptr<IItem3d> a = makeItem(400, 300, 200), b = makeItem(500, 300, 100);
    const Ptr<Block3dM> block(new Block3dM(a, 8, b, 8));
    struct Case {
        uint16_t code;
        Placed first, second;
    };
    // The stack lies along world X for codes 0 and 1, Z for 8 and 10, Y for 16. Codes 1 and 10
    // reverse it: b then comes first at the origin and a follows at 500, the length of b, where
    // otherwise b follows at 400, the length of a.
    const Case cases[] = {
        {0, {0, 0, 0, 0, raw(a)}, {400, 0, 0, 0, raw(b)}},
        {1, {0, 0, 0, 1, raw(b)}, {500, 0, 0, 1, raw(a)}},
        {8, {0, 0, 0, 8, raw(a)}, {0, 0, 400, 8, raw(b)}},
        {10, {0, 0, 0, 10, raw(b)}, {0, 0, 500, 10, raw(a)}},
        {16, {0, 0, 0, 16, raw(a)}, {0, 400, 0, 16, raw(b)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expanded(block, c.code, 0), (std::vector<Placed>{c.first, c.second})) << c.code;
    // Both parts are plain items, which no level can cut or drop, so even out-of-range levels give
    // the same two positions.
    for (int32_t level : {1, 2, 3, 7, -1})
        EXPECT_EQ(expanded(block, 0, level), expanded(block, 0, 0)) << level;
    // Parts turned inside the block: code 0 lays a part's axis 2 along the stack.
    const Ptr<Block3dM> turned(new Block3dM(a, 0, b, 8));
    // The second part starts at 200, the axis 2 side of a, instead of 400. Each part also keeps
    // its own code, 0 and 8, when the block is placed with code 8.
    EXPECT_EQ(expanded(turned, 8, 0), (std::vector<Placed>{{0, 0, 0, 0, raw(a)}, {0, 0, 200, 8, raw(b)}}));
}

TEST(BlockExpansionTest, TwoItemWithABlockPart) {
    const Ptr<IItem3d> item = makeItem(100, 100, 100), b = makeItem(500, 300, 100);
    const Ptr<Block3dU> u(new Block3dU(item, 2, 1, 1));
    const Ptr<Block3dM> block(new Block3dM(u, 8, b, 8));
    // The level is passed on to a part that is a block: u stays whole at level 1 and splits into
    // its two items at level 2, while b stays at 200 in both cases.
    EXPECT_EQ(expanded(block, 0, 1), (std::vector<Placed>{{0, 0, 0, 0, raw(u)}, {200, 0, 0, 0, raw(b)}}));
    EXPECT_EQ(
        expanded(block, 0, 2),
        (std::vector<Placed>{{0, 0, 0, 0, raw(item)}, {100, 0, 0, 0, raw(item)}, {200, 0, 0, 0, raw(b)}}));
    // The uniform part has no answer for level 6 and vanishes, while the plain item remains.
    EXPECT_EQ(expanded(block, 0, 6), (std::vector<Placed>{{200, 0, 0, 0, raw(b)}}));
    // A part that is a two-item block gives way to its own parts.
    const Ptr<Block3dM> inner(new Block3dM(b, 8, b, 8));
    const Ptr<Block3dM> outer(new Block3dM(inner, 8, item, 8));
    // Level 1 opens the inner two-item block into its two b parts, which with the item makes
    // three. Level 0 leaves it whole, so two positions remain.
    EXPECT_EQ(expanded(outer, 0, 1).size(), 3u);
    EXPECT_EQ(expanded(outer, 0, 0).size(), 2u);
}

TEST(BlockExpansionTest, ButtPiecesAndLevels) {
    const Ptr<IItem3d> item = makeItem(100, 100, 200);
    const Ptr<Block3dB> block(new Block3dB(item, 2, 3, 3, 2, 50));
    const std::vector<Placed> pieces = expanded(block, 0, 0);
    // Rows of 3, 2 and 3 pieces over two layers: (3 + 2 + 3)*2 = 16.
    ASSERT_EQ(pieces.size(), 16u);
    EXPECT_EQ(pieces[0], (Placed{0, 0, 0, 0, raw(item)}));
    EXPECT_EQ(pieces[1], (Placed{0, 0, 200, 0, raw(item)}));
    EXPECT_EQ(pieces[2], (Placed{0, 100, 0, 0, raw(item)}));
    // Pieces run up the layers first, then along the row, then to the next row. The first row
    // takes indexes 0 to 5, so index 6 opens the second, which is 86 further in X and shifted by
    // 50 in Y. The middle row has four pieces, and the third fills 10 to 15.
    EXPECT_EQ(pieces[6], (Placed{86, 50, 0, 0, raw(item)}));
    EXPECT_EQ(pieces[8], (Placed{86, 150, 0, 0, raw(item)}));
    EXPECT_EQ(pieces[15], (Placed{172, 200, 200, 0, raw(item)}));
    // Code 8: X shows block axis 1, Y axis 2, Z axis 0.
    EXPECT_EQ(expanded(block, 8, 0)[6], (Placed{50, 0, 86, 8, raw(item)}));
    EXPECT_EQ(expanded(block, 0, 1), (std::vector<Placed>{{0, 0, 0, 0, raw(block)}}));
    EXPECT_EQ(expanded(block, 0, 2), pieces);
    EXPECT_EQ(expanded(block, 0, 6).size(), 0u);
    // A cut along Z divides the two layers.
    EXPECT_EQ(expanded(block, 0, 5).size(), 2u);
}

TEST(BlockExpansionTest, ButtSplits) {
    const Ptr<IItem3d> item = makeItem(100, 100, 200);
    // Keeps the positions of every split alive for the whole test, since the returned values point
    // at sub-blocks that only those positions may own.
    BoxPosList held;
    auto split = [&](uint32_t height, uint32_t size, uint32_t row0, uint32_t row1, uint16_t code,
                     uint16_t axis) {
        const Ptr<Block3dB> block(new Block3dB(item, height, size, row0, row1, 50));
        BoxPosList out;
        const uint32_t n = block->split(out, place(block, code, 0, 0, 0), axis);
        EXPECT_EQ(out.size(), n);
        const std::vector<Placed> result = placedOf(out);
        // Splicing moves the nodes out of the local list, so the sub-blocks outlive the lambda and
        // the pointers in the result stay valid.
        held.splice(held.end(), out);
        return result;
    };
    // Layers: height 3 gives three one-layer blocks that share one sub-block and the item.
    std::vector<Placed> layers = split(3, 3, 3, 2, 0, 2);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[2].z, 400);
    EXPECT_EQ(layers[0].item, layers[2].item);
    const auto* layer = dynamic_cast<const Block3dB*>(layers[0].item);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->height_value, 1u);
    EXPECT_EQ(layer->size(2), 200u);
    EXPECT_TRUE(sameObject(layer->item(), item));
    // A single layer cannot be divided further along Z, so one position comes back.
    EXPECT_EQ(split(1, 3, 3, 2, 0, 2).size(), 1u);
    // Pairs of rows: t = 86, pitch max(100, 172); an odd row count leaves a one-row block.
    std::vector<Placed> pairs = split(1, 5, 3, 2, 0, 0);
    // Five rows hold 3, 2, 3, 2 and 3 pieces. Rows are cut in pairs so that a long row stays with
    // its shifted neighbour: two pairs of 3 + 2 = 5 pieces, then the fifth row alone at 2*172 =
    // 344.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1].x, 172);
    EXPECT_EQ(pairs[2].x, 344);
    EXPECT_EQ(pairs[0].item, pairs[1].item);
    const auto* lastRow = dynamic_cast<const Block3dB*>(pairs[2].item);
    EXPECT_EQ(lastRow->size_value, 1u);
    EXPECT_TRUE(sameObject(lastRow->item(), item));
    EXPECT_EQ(dynamic_cast<const Block3dB*>(pairs[0].item)->pieceCount(), 5u);
    // Two rows are a single pair, so this cut yields one position.
    EXPECT_EQ(split(1, 2, 3, 2, 0, 0).size(), 1u);
    // Columns across the rows, P = 100 apart; a longer even row leaves a last column of one piece.
    std::vector<Placed> columns = split(1, 3, 4, 4, 0, 1);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].y, 300);
    // Rows of 4, 3 and 4 make three columns with a piece from each row. The fourth column finds
    // none in the middle row and keeps 2, which accounts for all 3*3 + 2 = 11 pieces.
    columns = split(1, 3, 4, 3, 0, 1);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].y, 300);
    const auto* lastColumn = dynamic_cast<const Block3dB*>(columns[3].item);
    EXPECT_EQ(lastColumn->row1_value, 0u);
    EXPECT_EQ(lastColumn->pieceCount(), 2u);
    EXPECT_EQ(dynamic_cast<const Block3dB*>(columns[0].item)->pieceCount(), 3u);
    // Codes 8 to 11 put the block's Z along world Y.
    EXPECT_EQ(split(3, 3, 3, 2, 8, 1).size(), 3u);
}

// Blocks whose copies fail.
class UncopiedButt : public Block3dB {
public:
    using Block3dB::Block3dB;
    // Returning null makes split() fail at the point where it needs a sub-block, the case that
    // UndividedSplitsKeepThePosition runs through.
    Root* clone(CloneMap*, Root*) const override { return nullptr; }
};

class UncopiedUniform : public Block3dU {
public:
    using Block3dU::Block3dU;
    Root* clone(CloneMap*, Root*) const override { return nullptr; }
};

// A split that cannot divide the block appends the placed block itself: no world axis, an empty block,
// a failed copy.
TEST(BlockExpansionTest, UndividedSplitsKeepThePosition) {
    const Ptr<IItem3d> item = makeItem(100, 100, 200);
    // The first and fourth blocks have a real layout. The others have a zero count or a shift of
    // 101 on an item 100 wide.
    const Ptr<IItem3d> blocks[] = {
        Ptr<IItem3d>(new Block3dB(item, 2, 3, 3, 2, 50)), Ptr<IItem3d>(new Block3dB(item, 0, 3, 3, 2, 50)),
        Ptr<IItem3d>(new Block3dB(item, 2, 3, 3, 2, 101)), Ptr<IItem3d>(new Block3dU(item, 2, 3, 4)),
        Ptr<IItem3d>(new Block3dU(item, 2, 0, 4))};
    for (const Ptr<IItem3d>& block : blocks) {
        const auto* divisible = dynamic_cast<const OneItemBlock3d*>(block.get());
        ASSERT_TRUE(divisible);
        const bool empty = block->size(0) == 0;
        for (uint16_t axis : {0, 1, 2, 3, 7}) {
            // A block with a layout would really be divided along axes 0 to 2, so these are tried
            // on empty blocks only. Axes 3 and 7 name no world axis and are tried on both kinds.
            if (axis < 3 && !empty)
                continue;
            BoxPosList out;
            out.push_back(Ptr<IBoxPos>(boxAt(-1, -1, -1, 1, 1, 1)));
            const Ptr<IBoxPos3d> placed(place(block, 0, 0, 0, 0));
            EXPECT_EQ(divisible->split(out, placed, axis), 1u) << block->name() << " " << axis;
            ASSERT_EQ(out.size(), 2u);
            // The address is compared, not the contents: the caller gets back the very position it
            // passed in, placed behind the marker box.
            EXPECT_EQ(out.back().get(), static_cast<IBoxPos*>(placed.get()));
        }
        BoxPosList out;
        // A null position leaves nothing to fall back on, so the answer is 0 and the list stays
        // empty.
        EXPECT_EQ(divisible->split(out, nullptr, 0), 0u);
        EXPECT_TRUE(out.empty());
    }
    // Both blocks have something to divide along every axis: the butt block has 2 layers, 5 rows
    // and 3 columns, the uniform one 2, 3 and 4 steps. A single position can thus only come from
    // the failed copy.
    const Ptr<IItem3d> uncopied[] = {Ptr<IItem3d>(new UncopiedButt(item, 2, 5, 3, 2, 50)),
                                     Ptr<IItem3d>(new UncopiedUniform(item, 2, 3, 4))};
    for (const Ptr<IItem3d>& block : uncopied)
        for (uint16_t axis : {0, 1, 2}) {
            BoxPosList out;
            const Ptr<IBoxPos3d> placed(place(block, 0, 0, 0, 0));
            EXPECT_EQ(dynamic_cast<const OneItemBlock3d*>(block.get())->split(out, placed, axis), 1u);
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out.front().get(), static_cast<IBoxPos*>(placed.get()));
        }
}

TEST(BlockExpansionTest, UniformSplits) {
    const Ptr<IItem3d> item = makeItem(400, 300, 200);
    const Ptr<Block3dU> block(new Block3dU(item, 2, 3, 4));
    BoxPosList out;
    EXPECT_EQ(block->split(out, place(block, 0, 0, 0, 0), 2), 4u);
    const std::vector<Placed> layers = placedOf(out);
    EXPECT_EQ(layers[3].z, 600);
    const auto* layer = dynamic_cast<const Block3dU*>(layers[0].item);
    // Only the count along the cut drops to 1. The other sides keep their full length, here 2*400
    // = 800.
    EXPECT_EQ(layer->amount_value[2], 1u);
    EXPECT_EQ(layer->size(0), 800u);
    // Code 4 puts the block's Z along world Y.
    out.clear();
    // The list had to be cleared because split() appends: otherwise index 1 would still be a layer
    // of the first cut, with y at 0.
    EXPECT_EQ(block->split(out, place(block, 4, 0, 0, 0), 1), 4u);
    EXPECT_EQ(placedOf(out)[1].y, 200);
}

// A placed block's centre of mass is that of the pieces it lays out, each box's mass at its middle, at
// every upright turn: butt blocks whose rows hold unequal counts, lie at unequal gaps or are moved along
// Y, and a two-item block with a butt block as its part.
TEST(BlockExpansionTest, CentreOfMassIsThatOfThePiecesLaid) {
    const Ptr<IItem3d> item = makeItem(100, 100, 200, 10.0);
    const Ptr<IItem3d> box = makeItem(300, 200, 400, 25.0);
    // The rows of shortRow hold 3 and 2 pieces, so its centre of mass is not the middle of its
    // box. That makes it a sharper case than the symmetrical uniform block below.
    const Ptr<IItem3d> shortRow(new Block3dB(item, 2, 2, 3, 2, 50));
    const Ptr<IItem3d> movedRow(new Block3dB(item, 1, 3, 2, 2, 50));
    const Ptr<IItem3d> unequalGaps(new Block3dB(item, 1, 3, 2, 2, 90));
    const Ptr<IItem3d> blocks[] = {shortRow,
                                   movedRow,
                                   unequalGaps,
                                   Ptr<IItem3d>(new Block3dU(item, 2, 3, 1)),
                                   Ptr<IItem3d>(new Block3dM(shortRow, 0, box, 0)),
                                   Ptr<IItem3d>(new Block3dM(box, 0, unequalGaps, 0))};
    for (const Ptr<IItem3d>& block : blocks)
        for (uint16_t code : {0, 1, 14, 15}) {
            SCOPED_TRACE(block->name() + " code " + std::to_string(code));
            const Ptr<BoxPos3dImpl> placed = place(block, code, 1000, 2000, 300);
            double mass = 0.0;
            Point3d moment;
            // The expected centre is built from the leaves alone, as the sum of mass times middle
            // over the total mass, independently of massCentre().
            for (const Ptr<IBoxPos>& leaf : placed->leaves()) {
                const JudgedBox b = judgedBox(dynamic_cast<const IBoxPos3d&>(*leaf));
                mass += b.mass;
                // The sum of the two corners becomes a double before it is halved, so an odd sum
                // keeps its half instead of being rounded.
                for (int k = 0; k < 3; ++k)
                    moment[k] += b.mass * static_cast<double>(b.lo[k] + b.hi[k]) / 2.0;
            }
            // Stops here if no leaf brought any mass, since the division below would have no
            // meaning.
            ASSERT_GT(mass, 0.0);
            const Point3d centre = placed->massCentre();
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(centre[k], moment[k] / mass, 1e-9) << "axis " << k;
        }
}

} // namespace
