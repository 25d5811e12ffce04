/*
 * Derives the geometry of a placed box from three stored facts: its origin, its turn code and its
 * item's sides. The turn code maps each world axis to an item axis, the item's size there is added
 * to the origin, and the far corner so found feeds the other corners, the overlap test and the
 * containment test. Nothing is cached here, so a changed origin, turn or item shows in the next
 * answer.
 */
#include "engine/model/boxes/IBoxPos.h"

#include "engine/model/items/IBlock.h"

namespace ZEFA::KBX {

namespace {

// Adds as unsigned because signed overflow is undefined. 2147483640 plus a side of 10 gives
// -2147483646, and containsPos recognises the wrap by the far coordinate being below the near one.
int32_t wrapAdd(int32_t a, uint32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + b);
}

} // namespace

int32_t IBoxPos3d::farCoord(const uint16_t& axis) const {
    return farFrom(pos()[axis], axis);
}

// Takes the near coordinate from the caller, so a class that stores its origin need not build a
// point through pos().
int32_t IBoxPos3d::farFrom(int32_t near, uint16_t axis) const {
    return wrapAdd(near, extent(axis));
}

int32_t IBoxPos3d::expand(BoxPosList& list, int32_t mode) const {
    const ZEFA::Ptr<IItem> it = item();
    const auto* block = block3dOf(it.get());
    // Mode 0 keeps even a block whole; its pieces at level 0 come from elements() instead.
    if (mode != 0 && block)
        return static_cast<int32_t>(block->expandPosition(list, selfHandle(), mode));
    list.push_back(ZEFA::Ptr<IBoxPos>(selfHandle()));
    return 1;
}

Point2l IBoxPos3d::corner2d(uint16_t mask) const {
    const Point3l c = corner(static_cast<uint8_t>(mask & 3));
    return Point2l(c[0], c[1]);
}

long double IBoxPos3d::topPressure(const PackAlgParam& alg) const {
    const ZEFA::Ptr<IItem> it = item();
    if (!ZEFA::fastCast<const IItem3d>(it.get()))
        return -1.0L;
    // The turn code decides which item face is on top, so the limit changes when the box is
    // turned.
    return it->pressPerArea(topFace(crank()), alg);
}

int32_t IBoxPos3d::stackCount(const ZEFA::Ptr<IItem>& other) const {
    const ZEFA::Ptr<IItem> it = item();
    const auto* item3d = ZEFA::fastCast<const IItem3d>(it.get());
    if (!item3d)
        return 0;
    return static_cast<int32_t>(item3d->countAlong(other, itemAxis(crank(), 2)));
}

Point3d IBoxPos3d::massCentre() const {
    const ZEFA::Ptr<IItem> it = item();
    const auto* item3d = ZEFA::fastCast<const IItem3d>(it.get());
    return item3d ? item3d->placedMassCentre(crank(), pos()) : Point3d(pos());
}

uint32_t IBoxPos3d::extent(const uint16_t& axis) const {
    const ZEFA::Ptr<IItem> it = item();
    return it ? it->size(itemAxis(crank(), axis)) : 0;
}

Point3l IBoxPos3d::farCorner() const {
    Point3l p = pos();
    const ZEFA::Ptr<IItem> it = item();
    // Without an item the box has no extent and its far corner is its origin.
    if (!it)
        return p;
    const uint16_t c = crank();
    for (uint16_t i = 0; i < 3; ++i)
        p[i] = wrapAdd(p[i], it->size(itemAxis(c, i)));
    return p;
}

Point3l IBoxPos3d::corner(const uint8_t& mask) const {
    Point3l p = pos();
    const Point3l far = farCorner();
    // Mask 5 on a box from (0,0,0) to (10,20,30) gives (10,0,30).
    for (uint16_t i = 0; i < 3; ++i)
        if (mask & (1u << i))
            p[i] = far[i];
    return p;
}

bool IBoxPos3d::overlapsAlong(const ZEFA::Ptr<IBoxPos3d>& other, const uint16_t& axis) const {
    // Upright round items standing side by side may come closer than their enclosing boxes.
    const ZEFA::Ptr<IItem> mine = item(), theirs = other->item();
    if (mine && theirs && mine->kind() == kindCylinder && theirs->kind() == kindCylinder) {
        // For two cylinders standing along the same world axis, only a question along that axis
        // goes on to the box test.
        const uint16_t upright = worldAxis(crank(), 2);
        if (upright == worldAxis(other->crank(), 2) && upright != axis)
            return false;
    }
    const uint16_t a = axis, u = (axis + 1) % 3, w = (axis + 2) % 3;
    const Point3l p = pos(), f = farCorner(), q = other->pos(), g = other->farCorner();
    auto nearIn = [&](uint16_t x) { return q[x] <= p[x] && p[x] < g[x]; };
    auto farIn = [&](uint16_t x) { return q[x] < f[x] && f[x] <= g[x]; };
    // Spans are half-open, so touching faces do not meet: 0..10 against 10..20 is false.
    const bool alongA =
        (p[a] <= q[a] && q[a] < f[a]) || (p[a] < g[a] && g[a] <= f[a]) || (q[a] <= p[a] && f[a] <= g[a]);
    // Across the asked axis, a face of this box must lie within the other's span. With this box at
    // 0..10 and the other at 2..5 the answer is false, while the reverse question passes.
    return alongA && (nearIn(u) || farIn(u)) && (nearIn(w) || farIn(w));
}

Point3l IBoxPos2d::corner3d(uint16_t mask) const {
    const Point2l c = corner(static_cast<uint8_t>(mask));
    return Point3l(c[0], c[1], 0);
}

Point2l IBoxPos2d::farCorner() const {
    Point2l p = pos();
    const ZEFA::Ptr<IItem> it = item();
    if (!it)
        return p;
    const uint16_t c = crank();
    for (uint16_t i = 0; i < 2; ++i)
        p[i] = wrapAdd(p[i], it->size(Crank2d::itemAxis(c, i)));
    return p;
}

Point2l IBoxPos2d::corner(const uint8_t& mask) const {
    Point2l p = pos();
    const Point2l far = farCorner();
    for (uint16_t i = 0; i < 2; ++i)
        if (mask & (1u << i))
            p[i] = far[i];
    return p;
}

// A box method that needs the placed box: defined here, beside it. A far corner that wrapped round
// lies beyond every coordinate.
bool IBox::containsPos(const ZEFA::Ptr<IBoxPos3d>& q) const {
    const Point3l near = q->pos(), far = q->farCorner();
    for (uint16_t axis = 0; axis < 3; ++axis)
        if (far[axis] < near[axis])
            return false;
    return contains(near) && contains(far);
}

} // namespace ZEFA::KBX
