#pragma once
// Axle items: one record per entry of a vehicle's item list with its pieces, its (volume, mass) axle
// vector and the order that ranks records from the front part's target towards the back part's.

#include "engine/model/items/IItem.h"
#include "framework/numeric/tVector.h"

#include <list>

namespace ZEFA::KBX {

struct Item4AlgAxle {
    Item4AlgAxle() = default;
    // The entry and its present quantity.
    explicit Item4AlgAxle(const ZEFA::Ptr<IItem>& entry);

    // (volume of one piece x count, mass of one piece x count); (0, 0) for an entry that is not a 3D
    // item.
    ZEFA::tVector<double> axleVector() const;

    ZEFA::Ptr<IItem3d> item;
    uint32_t count = 0;
    // The list's entry, through which the division sets the quantity (also when it is no 3D item).
    ZEFA::Ptr<IItem> entry;
};

using AxleItemList = std::list<Item4AlgAxle>;

// The two targets (volume, mass) of the front part A and of the back part B, and the direction C = B - A.
class Item4AlgAxleCompare {
public:
    Item4AlgAxleCompare(const ZEFA::tVector<double>& first, const ZEFA::tVector<double>& second);

    // The record's axle vector projected on C.
    double key(const Item4AlgAxle& e) const;
    // a goes before b: key(a) < key(b).
    bool operator()(const Item4AlgAxle& a, const Item4AlgAxle& b) const { return key(a) < key(b); }
    // Distance of the part's summed axle vector from A, and from B.
    double distanceToFirst(const AxleItemList& part) const;
    double distanceToSecond(const AxleItemList& part) const;

    const ZEFA::tVector<double>& first() const { return a; }
    const ZEFA::tVector<double>& second() const { return b; }
    const ZEFA::tVector<double>& direction() const { return c; }

private:
    ZEFA::tVector<double> a;
    ZEFA::tVector<double> b;
    ZEFA::tVector<double> c;
};

// Summed axle vector of a part, from (0, 0) in list order.
ZEFA::tVector<double> partVector(const AxleItemList& part);
// Stable sort by ascending key; equal keys keep their order.
void sortAxleItems(AxleItemList& items, const Item4AlgAxleCompare& compare);

} // namespace ZEFA::KBX
