/*
 * Works out what follows from an item's virtual answers: its contents as counts, its equivalence
 * to other items and the turnings it allows. itemQMap and itemQList let the item add itself to an
 * empty container, and the addContents methods build on them to reach the elementary goods. The
 * orientation tests combine bottom faces with axis restrictions, where faces 2a and 2a + 1 are the
 * pair across item axis a.
 */
#include "engine/model/items/IItem.h"

#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/ShapeAnswers.h"

namespace ZEFA::KBX {

void IItem::addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    if (isElementary()) {
        // A new entry takes the factor as it is, countUnlimited included. An existing unlimited
        // entry is left alone, since adding even 1 would wrap it to 0.
        auto [entry, added] = map.try_emplace(selfHandle(), factor);
        if (!added && entry->second != countUnlimited)
            entry->second += factor;
        return;
    }
    const ItemQMap own = itemQMap();
    // Counts multiply: 3 pieces in a block taken with factor 2 add 6. Entries that are not
    // elementary are skipped, so a block that reports itself in its own map cannot recurse without
    // end.
    for (const auto& [item, count] : own)
        if (item && item->isElementary())
            item->addContentsToItemQMap(map, count * factor);
}

void IItem::addContentsToItemQList(ItemQList& list, const uint32_t& factor) const {
    if (isElementary()) {
        const ZEFA::Ptr<IItem> me = selfHandle();
        // The list has no key lookup, so it is searched for this item first; a second entry for
        // the same item is not appended.
        for (ItemQPair& pair : list) {
            if (pair.first == me) {
                if (pair.second != countUnlimited)
                    pair.second += factor;
                return;
            }
        }
        list.emplace_back(me, factor);
        return;
    }
    const ItemQList own = itemQList();
    for (const ItemQPair& pair : own)
        if (pair.first && pair.first->isElementary())
            pair.first->addContentsToItemQList(list, pair.second * factor);
}

bool IItem::isSameKind(const IItem* other) const {
    if (other == this)
        return true;
    // Past the identity test above, blocks and loaded pallets never match, so each is the same
    // kind only as itself. The default PackAlgParam keeps the answer independent of any caller's
    // options.
    return other && !palletItem() && !other->palletItem() && isElementary() && other->isElementary() &&
           isEquivalent(ZEFA::Ptr<IItem>(const_cast<IItem*>(other)), PackAlgParam()) &&
           name() == other->name();
}

uint32_t IItem::pileFloorRule(const PackAlgParam& alg) const {
    const uint32_t rule = only4bottom(alg);
    // A block under rule 2 with three elements answers 1; with a single element it keeps 2.
    return rule == 2 && !isElementary() && elementCount() > 1 ? 1 : rule;
}

ItemQMap IItem::itemQMap() const {
    ItemQMap map;
    addToItemQMap(map, 1);
    return map;
}

ItemQList IItem::itemQList() const {
    ItemQList list;
    addToItemQList(list, 1);
    return list;
}

bool IItem3d::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    const IItem3d* o = ZEFA::fastCast<const IItem3d>(other.get());
    if (!o)
        return false;
    return equivalentShapes(ShapeAnswers(*this, alg), ShapeAnswers(*o, alg));
}

uint32_t IItem3d::countAlong(const ZEFA::Ptr<IItem>& item, const uint16_t& axis) const {
    return isSameKind(item.get()) ? 1 : 0;
}

uint32_t IItem3d::fragilityOf(const ZEFA::Ptr<IItem>& item, const uint16_t& axis,
                              const PackAlgParam& alg) const {
    return isSameKind(item.get()) ? fragility(axis, alg) : 0;
}

// The half sides put the origin at the box's centre; the item's own offset is turned with it: along
// world axis i lies item axis j, pointing the way the code's sense along i says.
Point3d IItem3d::placedMassCentre(uint16_t crank, const Point3l& origin) const {
    Point3d result(origin);
    const Point3d offset = massCenter();
    for (uint16_t i = 0; i < 3; ++i) {
        const uint16_t j = Crank3d::itemAxis(crank, i);
        const uint32_t half = size(j) >> 1;
        // With origin 10, size 100 and an offset of 5 against the world axis, the result is 10 +
        // 50 - 5 = 55.
        result[i] += static_cast<double>(half) + Crank3d::sense(crank, i) * offset[j];
    }
    return result;
}

bool IItem3d::hasBottomFace(const PackAlgParam& alg) const {
    for (uint16_t f = 0; f < 6; ++f)
        if (isBottomFace(f, alg))
            return true;
    return false;
}

bool IItem3d::axisCanBeVertical(uint16_t axis, const PackAlgParam& alg) const {
    if (!isBottomFace(static_cast<uint16_t>(2 * axis), alg) &&
        !isBottomFace(static_cast<uint16_t>(2 * axis + 1), alg))
        return false;
    // The axis must be free (3) or tied to the vertical (2), and below, neither other axis may be
    // tied to the vertical, as only one can stand there.
    const uint16_t r = dirRestrict(axis, alg);
    if (r != 2 && r != 3)
        return false;
    for (uint16_t other : {static_cast<uint16_t>((axis + 1) % 3), static_cast<uint16_t>((axis + 2) % 3)})
        if (dirRestrict(other, alg) == 2)
            return false;
    return true;
}

bool IItem3d::isCrankAllowed(uint16_t code, const PackAlgParam& alg) const {
    const uint16_t v = Crank3d::itemAxis(code, 2);
    const uint16_t t = Crank3d::sense(code, 2) < 0 ? 1 : 0;
    if (!isBottomFace(static_cast<uint16_t>(2 * v + t), alg) &&
        !isBottomFace(static_cast<uint16_t>(2 * v + 1 - t), alg))
        return false;
    // Each restricted axis must land on its own world axis under this code. A restriction of 4
    // matches none, so it refuses the code.
    for (uint16_t k = 0; k < 3; ++k) {
        const uint16_t r = dirRestrict(k, alg);
        if (r != 3 && r != Crank3d::worldAxis(code, k))
            return false;
    }
    return true;
}

bool IItem3d::hasAllowedCrank(const PackAlgParam& alg) const {
    if (!hasBottomFace(alg))
        return false;
    uint16_t r[3];
    for (uint16_t k = 0; k < 3; ++k) {
        r[k] = dirRestrict(k, alg);
        if (r[k] == 4)
            return false;
    }
    // Two axes tied to the same world axis cannot both be satisfied: 0, 0, 3 fails while 0, 3, 3
    // passes. Free axes are skipped so that two of them do not count as a clash.
    for (uint16_t k = 0; k < 3; ++k)
        if (r[k] != 3 && (r[k] == r[(k + 1) % 3] || r[k] == r[(k + 2) % 3]))
            return false;
    return true;
}

bool IItem2d::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    const IItem2d* o = ZEFA::fastCast<const IItem2d>(other.get());
    if (!o)
        return false;
    return (size(0) == o->size(0) && size(1) == o->size(1)) ||
           (size(0) == o->size(1) && size(1) == o->size(0));
}

} // namespace ZEFA::KBX
