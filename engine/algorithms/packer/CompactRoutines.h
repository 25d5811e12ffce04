#pragma once
// The parts of the compaction layer's packing that need nothing of the packer: the judgement of one
// search step and what an element's loading holds.

#include "engine/model/items/ItemList.h"
#include "engine/model/results/PackResultElement.h"

namespace ZEFA::KBX {

// Smallest mass of one piece over the elementary items with pieces left, tares left out; -1.0 when
// there is none.
double smallestUnitMass(const ItemList& items);
// Least mass of one unit over the snapshot's entries with a count, of every kind; -1.0 when there is none.
double lightestUnitMass(const ItemQList& snapshot);
// A search step succeeded: the element has a vehicle and a pack manager, and every piece went in or,
// with tonnage on, the mass still free (not unlimited) is below the lightest piece left.
bool compactStepSucceeded(const ZEFA::Ptr<PackResultElement>& element, const ItemList& items, bool tonnageOn);
// The element's packed sets hold at least one placed box.
bool holdsPlacedBox(const PackResultElement& element);
// The high byte of the packing principle: 0 plane sets, 1 rows.
inline uint32_t principleKind(uint32_t principle) {
    return (principle >> 8) & 0xFFu;
}

} // namespace ZEFA::KBX
