/*
 * Turns list entries into (volume, mass) vectors and ranks them by projection on the line between
 * two targets. A record takes its count when it is built, so a later change to the entry's
 * quantity alone does not move its key.
 */
#include "engine/algorithms/packer/Item4AlgAxle.h"

#include "engine/algorithms/packer/AxleVector.h"

namespace ZEFA::KBX {

Item4AlgAxle::Item4AlgAxle(const ZEFA::Ptr<IItem>& e)
    : item(ZEFA::fastCast<IItem3d>(e.get())), count(e ? e->quantity() : 0), entry(e) {}

ZEFA::tVector<double> Item4AlgAxle::axleVector() const {
    ZEFA::tVector<double> v(2, 0.0);
    if (item) {
        const double n = static_cast<double>(count);
        v[0] = static_cast<double>(item->volume()) * n;
        v[1] = item->mass() * n;
    }
    return v;
}

Item4AlgAxleCompare::Item4AlgAxleCompare(const ZEFA::tVector<double>& first,
                                         const ZEFA::tVector<double>& second)
    : a(first), b(second), c(second - first) {}

double Item4AlgAxleCompare::key(const Item4AlgAxle& e) const {
    // With targets (10, 2) and (4, 8), c is (-6, 6): a record of (3, 5) gets -18 + 30 = 12, one of
    // (5, 3) gets -12 and sorts first.
    return ZEFA::dot(e.axleVector(), c);
}

double Item4AlgAxleCompare::distanceToFirst(const AxleItemList& part) const {
    return ZEFA::distance(partVector(part), a);
}

double Item4AlgAxleCompare::distanceToSecond(const AxleItemList& part) const {
    return ZEFA::distance(partVector(part), b);
}

ZEFA::tVector<double> partVector(const AxleItemList& part) {
    ZEFA::tVector<double> sum(2, 0.0);
    for (const Item4AlgAxle& e : part)
        sum += e.axleVector();
    return sum;
}

void sortAxleItems(AxleItemList& items, const Item4AlgAxleCompare& compare) {
    items.sort(compare);
}

} // namespace ZEFA::KBX
