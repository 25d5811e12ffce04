/*
 * Derives the sides, piece count and piece positions of a block of staggered rows from its item
 * and five numbers. layout() does the arithmetic and rejects numbers that cannot be counted;
 * sizes, cutting, laying and the mass centre call it afresh and stop when it returns false.
 * pieceOffset() places the single pieces for both layPieces() and placedMassCentre(), so the two
 * agree. The load queries ask the item and correct its answer for a column of height_value pieces.
 */
#include "engine/model/blocks/Block3dButt.h"

#include "engine/model/blocks/BlockParts.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "framework/storage/FieldClone.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

// a * b + c, false when it does not fit in 32 bits.
bool countable(uint64_t a, uint64_t b, uint64_t c, uint64_t& out) {
    uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &out))
        return false;
    return out <= blockCountLimit;
}

} // namespace

Block3dButt::Block3dButt(const ZEFA::Ptr<IItem3d>& item, uint32_t height, uint32_t size, uint32_t row0,
                         uint32_t row1, uint32_t shift)
    : OneItemBlock3d(item), height_value(height), size_value(size), row0_value(row0), row1_value(row1),
      shift_value(shift) {}

bool Block3dButt::layout(Layout& out) const {
    const IItem3d* it = item_value.get();
    if (!it || height_value == 0 || size_value == 0 || row0_value == 0)
        return false;
    const uint64_t d = it->size(0), h = it->size(2), shift = shift_value;
    if (shift > d)
        return false;
    Layout l;
    l.diameter = static_cast<uint32_t>(d);
    l.pieceHeight = static_cast<uint32_t>(h);
    // Neighbours in a row stand a diameter apart, or twice the shift if that is more, so that a
    // shifted piece clears both: diameter 100 gives 100 at shift 50 and 160 at shift 80.
    const uint64_t pitch = std::max(d, 2 * shift);
    // Touching pieces have centres one diameter apart, so a shift of 50 at diameter 100 leaves 86
    // along X, cut to a whole number. The test above keeps the difference from wrapping below
    // zero.
    const uint64_t t = static_cast<uint64_t>(std::sqrt(static_cast<double>(d * d - shift * shift)));
    // Two even rows must lie at least a diameter apart, so the second gap makes up for a short
    // first one: diameter 100 and shift 90 give 43 and 57, shift 50 gives 86 twice.
    const uint64_t q = std::max(d - t, t);
    l.rowGap = static_cast<uint32_t>(t);
    l.nextGap = static_cast<uint32_t>(q);
    uint64_t perLayer = 0, pieces = 0, side0 = 0, side1 = 0, side2 = 0;
    // Adding 1 before halving rounds up for the extra even row of an odd row count: rows of 4, 3
    // and 4 give (7 * 3 + 1) / 2 = 11 pieces.
    if (!countable(static_cast<uint64_t>(row0_value) + row1_value, size_value, 1, perLayer) ||
        !countable(perLayer >> 1, height_value, 0, pieces) || !countable(h, height_value, 0, side2))
        return false;
    if (size_value == 1) {
        if (!countable(pitch, row0_value - 1, d, side1))
            return false;
    } else {
        // Rows of 4 and 3 at diameter 100 and shift 50 give 3 * 50 + 100 + 3 * 50 = 400, the even
        // row's width; 4 in both give 450, as the odd row sticks out by the shift.
        uint64_t across = 0;
        if (!countable(row1_value, shift, d, across) ||
            !countable(std::max(d - shift, shift), row0_value - 1, across, side1))
            return false;
    }
    uint64_t evenRows = 0;
    if (!countable(t, size_value >> 1, d, evenRows) || !countable(q, (size_value - 1) >> 1, evenRows, side0))
        return false;
    // The last place of the longest row: beyond the Y side when row1 exceeds row0.
    const uint32_t longest = size_value > 1 ? std::max(row0_value, row1_value) : row0_value;
    // Bounds the largest Y offset pieceOffset() forms, since that works in 32 bits. row0 is at
    // least 1 here, so longest - 1 cannot wrap.
    uint64_t reach = 0;
    if (pitch > blockCountLimit || !countable(pitch, longest - 1, shift, reach))
        return false;
    l.pitch = static_cast<uint32_t>(pitch);
    l.pieces = static_cast<uint32_t>(pieces);
    l.sides[0] = static_cast<uint32_t>(side0);
    l.sides[1] = static_cast<uint32_t>(side1);
    l.sides[2] = static_cast<uint32_t>(side2);
    out = l;
    return true;
}

bool Block3dButt::initStorage() {
    Layout l;
    return !item_value || (layout(l) && rowsMatch());
}

uint32_t Block3dButt::pieces() const {
    Layout l;
    return layout(l) ? l.pieces : 0;
}

std::string Block3dButt::name() const {
    const uint64_t rows = static_cast<uint64_t>(row0_value) + row1_value;
    std::string text = item_value ? item_value->name() : std::string();
    text += "[" + std::to_string(static_cast<int32_t>(size_value)) + ":" + std::to_string(rows / 2) +
            (rows % 2 ? ".5" : ".0") + ":" + std::to_string(static_cast<int32_t>(height_value)) + "]";
    return text;
}

// The sides take no load; on top and bottom the lowest piece of a column already carries the others.
double Block3dButt::pressPerArea(const uint16_t& face, const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    if (!it)
        return -1.0;
    // -1.0 means no limit and is passed on before the face is looked at, so even a side face can
    // return it.
    const double v = it->pressPerArea(face, alg);
    if (v == -1.0)
        return -1.0;
    if (face / 2 != 2)
        return 0.0;
    // The footprint is the item's bounding rectangle. Limit 5, mass 20, area 100 and height 4
    // leave 5 - 20 * 3 / 100 = 4.4.
    const double area = static_cast<double>(it->size(0)) * static_cast<double>(it->size(1));
    if (area == 0.0)
        return v;
    return v - it->mass() * static_cast<double>(height_value - 1) / area;
}

bool Block3dButt::isBottomFace(const uint16_t& face, const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    if (!it || face / 2 != 2)
        return false;
    // The upper pieces rest on the face opposite the floor, 5 for face 4 and 4 for face 5, so that
    // face's limit must bear them.
    const uint16_t opposite = static_cast<uint16_t>(4 + (face + 1) % 2);
    const double v = it->pressPerArea(opposite, alg);
    const double area = static_cast<double>(it->size(0)) * static_cast<double>(it->size(1));
    if (v != -1.0 && area != 0.0 && it->mass() * static_cast<double>(height_value - 1) / area > v)
        return false;
    if (it->pileFloorRule(alg) == 1 && height_value > 1)
        return false;
    return it->isBottomFace(face, alg);
}

uint16_t Block3dButt::dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const {
    return axis == 2 ? 2 : 3;
}

uint32_t Block3dButt::fragility(const uint16_t& axis, const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    if (!it || axis != 2)
        return 0;
    const uint32_t f = it->fragility(2, alg);
    if (f == 0)
        return 0;
    // Turns a count of pieces into a count of blocks: 7 at height 3 gives 2. A count below the
    // height gives 1, because a quotient of 0 would look like the item's own 0.
    if (f <= height_value)
        return 1;
    return f / height_value;
}

uint32_t Block3dButt::countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const {
    const IItem3d* it = usable();
    if (!it || axis > 2)
        return 0;
    const uint32_t c = it->countAlong(element, axis);
    if (axis == 2)
        return saturatedProduct(c, height_value);
    if (axis == 1)
        return saturatedProduct(c, std::max(row0_value, row1_value));
    return saturatedProduct(c, size_value);
}

uint32_t Block3dButt::size(const uint16_t& axis) const {
    Layout l;
    if (axis > 2 || !layout(l))
        return 0;
    return l.sides[axis];
}

ZEFA::Ptr<Block3dButt> Block3dButt::subBlock() const {
    // The map already knows the item, so the copy refers to this block's own item.
    ZEFA::CloneMap map;
    ZEFA::Root* shared = item_value.get();
    map[shared] = shared;
    return ZEFA::Ptr<Block3dButt>(ZEFA::cloneAs<Block3dButt>(this, &map, nullptr));
}

uint32_t Block3dButt::split(BoxPosList& out, ZEFA::Ptr<IBoxPos3d> pos, uint16_t axis) const {
    if (!pos)
        return 0;
    auto keepWhole = [&] {
        out.push_back(ZEFA::Ptr<IBoxPos>(pos));
        return 1u;
    };
    Layout l;
    if (axis > 2 || !layout(l))
        return keepWhole();
    const uint16_t c = pos->crank();
    const uint16_t b = Crank3d::itemAxis(c, axis);
    // Refuses a cut that would leave a single part: one layer, fewer than 3 rows because rows are
    // cut in pairs, or at most one piece in both rows. Cutting into columns also needs matching
    // rows, as a column takes one piece from each row.
    const bool whole = (b == 2 && height_value == 1) || (b == 0 && size_value < 3) ||
                       (b == 1 && ((row0_value < 2 && row1_value < 2) || !rowsMatch()));
    if (whole)
        return keepWhole();
    // Both sub-blocks are made before anything is appended, so a failed copy leaves the block whole.
    ZEFA::Ptr<Block3dButt> first = subBlock();
    if (!first)
        return keepWhole();
    ZEFA::Ptr<Block3dButt> last;
    const bool remainder = (b == 0 && size_value % 2) || (b == 1 && row0_value > row1_value);
    if (remainder) {
        // Copied while first still has this block's numbers; later the copy would inherit the
        // reduced ones.
        last = first->subBlock();
        if (!last)
            return keepWhole();
    }
    const Point3l origin = pos->pos();
    auto append = [&](const ZEFA::Ptr<Block3dButt>& block, uint64_t offset) {
        out.push_back(ZEFA::Ptr<IBoxPos>(new BoxPos3dImpl(
            ZEFA::Ptr<IItem3d>(block), c, origin.shifted(axis, static_cast<int32_t>(offset)))));
    };
    if (b == 2) {
        first->height_value = 1;
        first->initStorage();
        for (uint32_t i = 0; i < height_value; ++i)
            append(first, static_cast<uint64_t>(i) * l.pieceHeight);
        return height_value;
    }
    if (b == 0) {
        // Equals rowGap + nextGap, the distance between even rows. With gaps of 86, 5 rows give
        // pairs at 0 and 172 and a single row at 344. At diameter 100 a pair is 186 long, so
        // neighbouring boxes overlap where the rows interlock.
        const uint64_t pairPitch = std::max<uint64_t>(l.diameter, 2 * static_cast<uint64_t>(l.rowGap));
        first->size_value = 2;
        first->initStorage();
        const uint32_t pairs = size_value / 2;
        for (uint32_t j = 0; j < pairs; ++j)
            append(first, j * pairPitch);
        if (last) {
            last->size_value = 1;
            last->initStorage();
            append(last, pairs * pairPitch);
        }
        return pairs + size_value % 2;
    }
    // Rows of 4 and 3 at pitch 100 give columns at 0, 100 and 200 and a last one at 300 that holds
    // pieces of the even rows alone.
    first->row0_value = 1;
    first->row1_value = 1;
    first->initStorage();
    for (uint32_t k = 0; k < row1_value; ++k)
        append(first, static_cast<uint64_t>(k) * l.pitch);
    if (last) {
        last->row0_value = 1;
        last->row1_value = 0;
        last->initStorage();
        append(last, static_cast<uint64_t>(row1_value) * l.pitch);
    }
    return row0_value;
}

uint32_t Block3dButt::layPieces(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed) const {
    Layout l;
    if (!layout(l))
        return 0;
    // The caller must pass a position, as it is used untested. Pieces are listed row by row, along
    // each row and up each column, and keep the block's crank.
    const uint16_t c = placed->crank();
    const Point3l origin = placed->pos();
    uint32_t count = 0;
    for (uint32_t i = 0; i < size_value; ++i) {
        for (uint32_t j = 0; j < rowCount(i); ++j) {
            for (uint32_t k = 0; k < height_value; ++k) {
                // Offsets along the block's own axes, each moved to the world axis that shows it.
                const std::array<uint32_t, 3> along = pieceOffset(l, i, j, k);
                const Point3l offset(static_cast<int32_t>(along[Crank3d::itemAxis(c, 0)]),
                                     static_cast<int32_t>(along[Crank3d::itemAxis(c, 1)]),
                                     static_cast<int32_t>(along[Crank3d::itemAxis(c, 2)]));
                list.push_back(ZEFA::Ptr<IBoxPos>(new BoxPos3dImpl(item_value, c, origin + offset)));
                ++count;
            }
        }
    }
    // The piece count when row1 is row0 or row0 - 1; what the rows hold otherwise.
    return count;
}

Point3d Block3dButt::placedMassCentre(uint16_t crank, const Point3l& origin) const {
    Layout l;
    if (!layout(l) || !item_value)
        return IItem3d::placedMassCentre(crank, origin);
    // The mean offset of the pieces along the block's axes; every piece weighs the same.
    Point3d mean;
    // layout() guarantees a layer, a row and a piece, so count ends above 0 and can divide.
    double count = 0.0;
    for (uint32_t i = 0; i < size_value; ++i)
        for (uint32_t j = 0; j < rowCount(i); ++j)
            for (uint32_t k = 0; k < height_value; ++k) {
                const std::array<uint32_t, 3> along = pieceOffset(l, i, j, k);
                for (uint16_t axis = 0; axis < 3; ++axis)
                    mean[axis] += static_cast<double>(along[axis]);
                count += 1.0;
            }
    // Each piece is turned as the block is and laid off the origin as layPieces lays it.
    Point3d centre = item_value->placedMassCentre(crank, origin);
    // Rows of 2 and 1 in one layer at diameter 100 and shift 50 have X offsets 0, 0 and 86, mean
    // 28.67. Centred pieces then put the centre at 78.67, while the box's middle is at 93.
    for (uint16_t w = 0; w < 3; ++w)
        centre[w] += mean[Crank3d::itemAxis(crank, w)] / count;
    return centre;
}

ZEFA_STORAGE_DEFINE(Block3dButt)
ZEFA_CLONE_DEFINE_INITIALISED(Block3dButt)

} // namespace ZEFA::KBX
