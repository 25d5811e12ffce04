/*
 * Measures a packed set by walking its positions and adding up what their items report; no result
 * is kept, so each call walks the list again. The sums go through forEachItem, while expand asks
 * the positions themselves. The two contents routines work in two stages: itemQMap or itemQList
 * first gathers the items with factor 1, then each gathered item adds its own contents.
 */
#include "engine/model/boxes/IPackedSet.h"

#include "engine/model/items/IBlock.h"

#include <cstdio>

namespace ZEFA::KBX {

namespace {

// Calls f(position, item) for each position that holds an item, in list order.
template <class F> void forEachItem(const IPackedSet& set, F f) {
    // The end is taken once, so f must not add or remove positions while the walk runs.
    const auto stop = set.end();
    for (auto it = set.begin(); it != stop; ++it) {
        const ZEFA::Ptr<IBoxPos3d> position = *it;
        if (!position)
            continue;
        const ZEFA::Ptr<IItem> item = position->item();
        if (item)
            f(*position, *item);
    }
}

} // namespace

double IPackedSet::price(const PackAlgParam& alg) const {
    if (switchedOff(alg, swPrice))
        return 0.0;
    double sum = 0.0;
    forEachItem(*this, [&](const IBoxPos3d&, const IItem& item) { sum += item.price(alg); });
    return sum;
}

Point3d IPackedSet::massCentre() const {
    Point3d weighted;
    double total = 0.0;
    forEachItem(*this, [&](const IBoxPos3d& position, const IItem& item) {
        const double m = item.mass();
        weighted += position.massCentre() * m;
        total += m;
    });
    // Dividing by a zero total would turn the coordinates into NaN. Masses 1 at x=0 and 3 at x=8
    // give 24 / 4 = 6.
    if (total != 0.0)
        for (int i = 0; i < 3; ++i)
            weighted[i] /= total;
    return weighted;
}

// Unlike the sums, this also asks positions that hold no item; only empty handles are passed over.
// The result adds up what each position returns, not the number of positions.
int32_t IPackedSet::expand(BoxPosList& out, int32_t mode) const {
    int32_t count = 0;
    const auto stop = end();
    for (auto it = begin(); it != stop; ++it)
        if (const ZEFA::Ptr<IBoxPos3d> position = *it)
            count += position->expand(out, mode);
    return count;
}

void IPackedSet::addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    // The temporary map holds the counts for factor 1, and the factor comes in here: a count of 3
    // with factor 2 passes 6 on. The product is a 32-bit unsigned number and wraps beyond that
    // range.
    for (const auto& [item, count] : itemQMap())
        if (item)
            item->addContentsToItemQMap(map, count * factor);
}

void IPackedSet::addContentsToItemQList(ItemQList& list, const uint32_t& factor) const {
    for (const auto& [item, count] : itemQList())
        if (item)
            item->addContentsToItemQList(list, count * factor);
}

std::string IPackedSet::toString() const {
    char text[160];
    // The longest possible text, with seven numbers of 11 characters, has 102 characters and fits
    // the buffer.
    std::snprintf(text, sizeof text, "set: size=%d, pos=[%d,%d,%d]-[%d,%d,%d]", static_cast<int>(size()),
                  nearCoord(0), nearCoord(1), nearCoord(2), farCoord(0), farCoord(1), farCoord(2));
    return text;
}

double IPackedSet::mass() const {
    double sum = 0.0;
    forEachItem(*this, [&](const IBoxPos3d&, const IItem& item) { sum += item.mass(); });
    return sum;
}

double IPackedSet::volume() const {
    double sum = 0.0;
    forEachItem(*this,
                [&](const IBoxPos3d&, const IItem& item) { sum += static_cast<double>(item.volume()); });
    return sum;
}

uint32_t IPackedSet::itemCount() const {
    uint32_t count = 0;
    forEachItem(
        *this, [&](const IBoxPos3d&, const IItem& item) { count += blockOf(&item) ? item.pieceCount() : 1; });
    return count;
}

uint32_t IPackedSet::maxPackLevel(const PackAlgParam& alg) const {
    uint32_t level = 0;
    forEachItem(*this, [&](const IBoxPos3d&, const IItem& item) {
        const uint32_t own = item.packLevel(alg);
        if (own > level)
            level = own;
    });
    return level;
}

void IPackedSet::addToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    forEachItem(*this, [&](const IBoxPos3d&, const IItem& item) { item.addToItemQMap(map, factor); });
}

void IPackedSet::addToItemQList(ItemQList& list, const uint32_t& factor) const {
    forEachItem(*this, [&](const IBoxPos3d&, const IItem& item) { item.addToItemQList(list, factor); });
}

ItemQMap IPackedSet::itemQMap() const {
    ItemQMap map;
    addToItemQMap(map, 1);
    return map;
}

ItemQList IPackedSet::itemQList() const {
    ItemQList list;
    addToItemQList(list, 1);
    return list;
}

} // namespace ZEFA::KBX
