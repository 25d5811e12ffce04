/*
 * Derives the answers of a grid of equal pieces from one item and three amounts. When usable()
 * gives null, the questions that ask it return their empty value. Questions about one axis read
 * that axis's amount, while the base class builds its totals on pieces(). Placed blocks are worked
 * out in world axes: Crank3d::itemAxis picks the block axis, and with it the amount and side, that
 * lies along each.
 */
#include "engine/model/blocks/Block3dUni.h"

#include "engine/model/blocks/BlockParts.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <limits>

namespace ZEFA::KBX {

Block3dUni::Block3dUni(const ZEFA::Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2)
    : OneItemBlock3d(item), amount_value{a0, a1, a2} {}

uint32_t Block3dUni::pieces() const {
    const IItem3d* it = item_value.get();
    if (!it)
        return 0;
    // The product is held in 64 bits and tested after each factor, so it is below 2^32 before the
    // next multiplication and cannot wrap. Amounts 2, 3, 4 give 24; 65536, 65536, 1 reach 2^32 and
    // give 0.
    uint64_t n = 1;
    for (uint16_t k = 0; k < 3; ++k) {
        const uint32_t a = amount_value[k];
        if (a == 0)
            return 0;
        n *= a;
        if (n > blockCountLimit || static_cast<uint64_t>(it->size(k)) * a > blockCountLimit)
            return 0;
    }
    return static_cast<uint32_t>(n);
}

std::string Block3dUni::name() const {
    std::string text = item_value ? item_value->name() : std::string();
    text += "[";
    for (uint16_t k = 0; k < 3; ++k) {
        if (k)
            text += ":";
        text += std::to_string(static_cast<int32_t>(amount_value[k]));
    }
    return text + "]";
}

// The end piece of a column of amount[k] pieces along the face's axis already carries the others.
double Block3dUni::pressPerArea(const uint16_t& face, const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    if (!it || face > 5)
        return -1.0;
    const double v = it->pressPerArea(face, alg);
    // -1.0 is a marker, not a limit, so no load may be subtracted from it.
    if (v == -1.0)
        return v;
    const uint16_t k = face / 2;
    const double area =
        static_cast<double>(it->size((k + 1) % 3)) * static_cast<double>(it->size((k + 2) % 3));
    if (area == 0.0)
        return v;
    // Each of the other pieces takes mass / area off the item's limit: limit 10, mass 2, area 4
    // and 3 pieces leave 10 - 2 * 2 / 4 = 9.
    return v - static_cast<double>(amount_value[k] - 1) * it->mass() / area;
}

bool Block3dUni::isBottomFace(const uint16_t& face, const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    if (!it || face > 5)
        return false;
    const uint16_t k = face / 2;
    // The lowest piece rests on `face` and bears the rest of its column on the face across from
    // it: 4 gives 5, and 5 gives 4.
    const uint16_t opposite = static_cast<uint16_t>(2 * k + (face + 1) % 2);
    const double v = it->pressPerArea(opposite, alg);
    const double area =
        static_cast<double>(it->size((k + 1) % 3)) * static_cast<double>(it->size((k + 2) % 3));
    if (v != -1.0 && area != 0.0 && static_cast<double>(amount_value[k] - 1) * it->mass() / area > v)
        return false;
    if (it->pileFloorRule(alg) == 1 && amount_value[k] > 1)
        return false;
    return it->isBottomFace(face, alg);
}

uint16_t Block3dUni::dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const {
    return item_value ? item_value->dirRestrict(axis, alg) : 3;
}

uint32_t Block3dUni::fragility(const uint16_t& axis, const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    if (!it)
        return 0;
    const uint32_t f = it->fragility(axis, alg);
    const uint32_t a = amount_value[axis % 3];
    if (f == 0)
        return 0;
    // Rounding down must not produce 0, which is kept for an item that itself answers 0: 10 over 3
    // pieces gives 3, 2 over 3 pieces gives 1.
    if (f <= a)
        return 1;
    return f / a;
}

uint32_t Block3dUni::countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const {
    const IItem3d* it = usable();
    if (!it)
        return 0;
    const uint16_t k = axis % 3;
    return saturatedProduct(it->countAlong(element, k), amount_value[k]);
}

uint32_t Block3dUni::size(const uint16_t& axis) const {
    const IItem3d* it = usable();
    if (!it || axis > 2)
        return 0;
    return it->size(axis) * amount_value[axis];
}

uint32_t Block3dUni::split(BoxPosList& out, ZEFA::Ptr<IBoxPos3d> pos, uint16_t axis) const {
    if (!pos)
        return 0;
    auto keepWhole = [&] {
        out.push_back(ZEFA::Ptr<IBoxPos>(pos));
        return 1u;
    };
    const IItem3d* it = usable();
    if (!it || axis > 2)
        return keepWhole();
    const uint16_t c = pos->crank();
    // The cut is asked for along a world axis, but the amounts belong to block axes, so the turn
    // has to be undone first.
    const uint16_t b = Crank3d::itemAxis(c, axis);
    const uint32_t count = amount_value[b];
    if (count == 1)
        return keepWhole();
    ZEFA::Ptr<Block3dUni> copy(ZEFA::cloneAs<Block3dUni>(this, nullptr, nullptr));
    if (!copy)
        return keepWhole();
    copy->amount_value[b] = 1;
    // Has to follow the change of amount, so that the copy is initialised for its final thickness.
    // All slices then share this one copy as their item.
    copy->initStorage();
    const uint32_t step = it->size(b);
    const Point3l origin = pos->pos();
    for (uint32_t i = 0; i < count; ++i) {
        // Amounts 4, 2, 3 with side 10, cut along axis 0 under code 0, give four slices of 1 x 2 x
        // 3 at offsets 0, 10, 20 and 30.
        const int32_t offset = static_cast<int32_t>(i * step);
        out.push_back(
            ZEFA::Ptr<IBoxPos>(new BoxPos3dImpl(ZEFA::Ptr<IItem3d>(copy), c, origin.shifted(axis, offset))));
    }
    return count;
}

uint32_t Block3dUni::layPieces(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed) const {
    const IItem3d* it = usable();
    if (!it)
        return 0;
    const uint16_t c = placed->crank();
    const uint16_t bx = Crank3d::itemAxis(c, 0), by = Crank3d::itemAxis(c, 1), bz = Crank3d::itemAxis(c, 2);
    const Point3l origin = placed->pos();
    for (uint32_t i = 0; i < amount_value[bx]; ++i)
        for (uint32_t j = 0; j < amount_value[by]; ++j)
            for (uint32_t k = 0; k < amount_value[bz]; ++k) {
                // The loops run over world axes, so the offsets need no turning. Each piece takes
                // the block's code c, because pieces are not turned inside the block.
                const Point3l offset(static_cast<int32_t>(i * it->size(bx)),
                                     static_cast<int32_t>(j * it->size(by)),
                                     static_cast<int32_t>(k * it->size(bz)));
                list.push_back(ZEFA::Ptr<IBoxPos>(new BoxPos3dImpl(item_value, c, origin + offset)));
            }
    return pieces();
}

ZEFA_STORAGE_DEFINE(Block3dUni)
ZEFA_CLONE_DEFINE_INITIALISED(Block3dUni)

} // namespace ZEFA::KBX
