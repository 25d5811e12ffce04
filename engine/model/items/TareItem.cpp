/*
 * Presents a container with packed items as a single item. Geometry and handling rules come from
 * the container, while order, group and freezing come from the contents, and mass and price add
 * both up. The contents hold counts for one tare, and quantity_value says how many such tares
 * exist, so the sums here describe one filled tare. Once the first tare has been filled, replicate
 * raises that quantity and takes the needed pieces from the items.
 */
#include "engine/model/items/TareItem.h"

#include "framework/logging/BaseState.h"

#include <cstdio>

namespace ZEFA::KBX {

std::string TareItem::name() const {
    char text[1024];
    const std::string base = tare_value ? tare_value->name() : std::string("tare");
    // At least two digits: index 7 gives ":07" and 123 gives ":123". A text beyond 1023 characters
    // is cut, which can lose the index.
    std::snprintf(text, sizeof text, "%s:%02u", base.c_str(), static_cast<unsigned>(index_value));
    return text;
}

double TareItem::fillRatio() const {
    const double volume = tareVolume();
    // The zero check guards the division below. Contents of 4 pieces of 100000000 in a tare of
    // 1000000000 give 0.4.
    if (!tare_value || volume == 0.0)
        return 0.0;
    double filled = 0.0;
    for (const ItemQPair& pair : contents)
        if (pair.first)
            filled += static_cast<double>(pair.first->volume()) * static_cast<double>(pair.second);
    return filled / volume;
}

double TareItem::mass() const {
    double sum = tare_value ? tare_value->mass() : 0.0;
    for (const ItemQPair& pair : contents)
        if (pair.first)
            sum += pair.first->mass() * static_cast<double>(pair.second);
    return sum;
}

double TareItem::price(const PackAlgParam& alg) const {
    if (switchedOff(alg, swPrice))
        return 0.0;
    double sum = tare_value ? tare_value->price(alg) : 0.0;
    for (const ItemQPair& pair : contents)
        if (pair.first)
            sum += pair.first->price(alg) * static_cast<double>(pair.second);
    return sum;
}

uint16_t TareItem::dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const {
    return tare_value ? tare_value->dirRestrict(axis, alg) : 3;
}

uint32_t TareItem::order(const PackAlgParam& alg) const {
    uint32_t largest = 0;
    for (const ItemQPair& pair : contents) {
        if (!pair.first)
            continue;
        const uint32_t order = pair.first->order(alg);
        // Items without an order are passed over so that noOrder never becomes the result: 3,
        // noOrder and 7 give 7.
        if (order != noOrder && order > largest)
            largest = order;
    }
    return largest;
}

uint32_t TareItem::group(const PackAlgParam& alg) const {
    // Only the first entry decides; if its handle is empty the answer is 0, even when later
    // entries have a group.
    if (contents.empty() || !contents.front().first)
        return 0;
    return contents.front().first->group(alg);
}

uint32_t TareItem::color() const {
    return tare_value ? tare_value->color() : 0xEEEEEE;
}

uint32_t TareItem::pieceCount() const {
    uint32_t sum = 0;
    for (const ItemQPair& pair : contents)
        sum += pair.second;
    return sum;
}

// The factor is multiplied down: with factor 2, an entry of 6 pieces is passed on as 12, and the
// container as 2. Each item then adds its own contents, so nested items are resolved by their own
// method.
void TareItem::addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    if (tare_value)
        tare_value->addContentsToItemQMap(map, factor);
    for (const ItemQPair& pair : contents)
        if (pair.first)
            pair.first->addContentsToItemQMap(map, pair.second * factor);
}

void TareItem::addContentsToItemQList(ItemQList& list, const uint32_t& factor) const {
    if (tare_value)
        tare_value->addContentsToItemQList(list, factor);
    for (const ItemQPair& pair : contents)
        if (pair.first)
            pair.first->addContentsToItemQList(list, pair.second * factor);
}

bool TareItem::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    const TareItem* o = ZEFA::fastCast<const TareItem>(other.get());
    // The contents are not compared, so differently filled tares on one container object are
    // equivalent, as are two without a container.
    return o && o->tare_value == tare_value;
}

int32_t TareItem::freezable(const PackAlgParam& alg) const {
    // Here -1 means both no class yet and an item without one, so such items never cause a
    // conflict: -1, 2, -1 gives 2, while 2, 3 gives -1.
    int32_t common = -1;
    for (const ItemQPair& pair : contents) {
        if (!pair.first)
            continue;
        const int32_t value = pair.first->freezable(alg);
        if (common == -1)
            common = value;
        else if (value != common && value != -1)
            return -1;
    }
    return common;
}

// Hand-written: also copies the contents, which are not stored, through the map.
ZEFA::Root* TareItem::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    TareItem* copy = ZEFA::fastCast<TareItem>(target);
    if (!copy)
        copy = new TareItem;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    copy->quantity_value = quantity_value;
    copy->index_value = index_value;
    copy->tare_value = tare_value ? ZEFA::cloneAs<IItem3d>(tare_value.get(), used) : nullptr;
    // Built aside and then assigned, so a reused target has its former contents replaced, not
    // extended.
    ItemQList copied;
    for (const ItemQPair& pair : contents)
        copied.emplace_back(pair.first ? ZEFA::cloneAs<IItem>(pair.first.get(), used) : nullptr, pair.second);
    copy->contents = std::move(copied);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(used, this, copy);
    return copy;
}

double TareItem::tareVolume() const {
    if (!tare_value)
        return 0.0;
    // Computed in double because a cube of side 2000 already exceeds 32 bits.
    return static_cast<double>(tare_value->size(0)) * static_cast<double>(tare_value->size(1)) *
           static_cast<double>(tare_value->size(2));
}

double TareItem::contentsVolume() const {
    double sum = 0.0;
    for (const ItemQPair& pair : contents)
        if (ZEFA::fastCast<const IItem3d>(pair.first.get()))
            sum += static_cast<double>(pair.first->volume()) * static_cast<double>(pair.second);
    return sum;
}

double TareItem::freeVolume() const {
    const double free = tareVolume() - contentsVolume();
    return free < 0.0 ? 0.0 : free;
}

// Works only while the quantity is 1, so a call that added tares cannot be repeated by accident.
// It expects item quantities that no longer include the first tare's pieces. With 5 tares, 20
// pieces left at 6 per tare and 10 left at 2 per tare, the limits are 4, 3 and 5: it takes 18 and
// 6 pieces and the quantity becomes 4.
void TareItem::replicate() {
    if (quantity_value != 1 || !tare_value)
        return;
    // The tares left besides the one already filled; unlimited until something limits it.
    const uint32_t tares = tare_value->quantity();
    bool limited = tares != countUnlimited;
    uint32_t n = limited && tares > 0 ? tares - 1 : 0;
    for (const ItemQPair& pair : contents) {
        if (!pair.first || pair.second == 0)
            continue;
        const uint32_t m = pair.first->quantity() / pair.second;
        // Until a limit is known, n is a mere placeholder 0, so the first item's limit must
        // replace it without comparison.
        if (!limited || m < n) {
            n = m;
            limited = true;
        }
        if (n == 0)
            break;
    }
    if (!limited || n == 0)
        return;
    for (const ItemQPair& pair : contents)
        if (pair.first && pair.second != 0)
            pair.first->takeQuantity(pair.second * n);
    quantity_value += n;
}

ZEFA_STORAGE_DEFINE(TareItem)

} // namespace ZEFA::KBX
