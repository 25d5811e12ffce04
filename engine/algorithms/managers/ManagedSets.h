#pragma once
// Operations on a pack manager's own list of packed sets, shared by the base manager and the stub:
// appending with the list's length check, removing empty sets, finding rows, handing a set a new
// load-space box, and the extent of the loaded sets along an axis.

#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/interfaces/IBox.h"
#include "framework/lists/tStdPtrList.h"

#include <list>
#include <vector>

namespace ZEFA::KBX {

class IPackManager;
class IPlane;

using ManagedSetList = std::list<ZEFA::Ptr<IPackedSet>>;

// Appends the set (an empty handle too); a full list throws std::length_error "list<T> too long" and
// stays as it was.
void appendSet(ManagedSetList& list, const ZEFA::Ptr<IPackedSet>& set);
// An empty handle, or a set without positions.
bool isEmptySet(const ZEFA::Ptr<IPackedSet>& set);
// Removes every empty set in one pass; returns how many.
uint32_t removeEmptySets(ManagedSetList& list);
// Moves the position (when it is one of `owner`'s) past empty sets, then removes every empty set;
// returns the moved position, which stays valid.
ZEFA::tIter<ZEFA::Ptr<IPackedSet>> removeEmptySetsFrom(ZEFA::tStdPtrList<IPackedSet>& owner,
                                                       ZEFA::tIter<ZEFA::Ptr<IPackedSet>> position);
// The latest set of the list that is no piece standing on its own (the plane or row a loading goes on
// from, or an end marker); the list's end when there is none.
ManagedSetList::iterator lastLaidIn(ManagedSetList& list);
ManagedSetList::const_iterator lastLaidIn(const ManagedSetList& list);
// Some set of the list is a row.
bool holdsRow(const ManagedSetList& list);
bool isRow(const ZEFA::Ptr<IPackedSet>& set);
// The sets of another manager, in its order, taken before anything is appended.
std::vector<ZEFA::Ptr<IPackedSet>> setsOf(const IPackManager& manager);
// Gives a plane (over a region) or a row (standing on a box) the box as its new load space; other sets
// keep theirs. An empty box changes nothing.
void giveSpace(const ZEFA::Ptr<IPackedSet>& set, const ZEFA::Ptr<IBox>& box);
// The same for a loaded set that a manager takes over, unless it is a plane filled from the other end
// (the rear part of an axle loading): its contours stand on that end, and a read rebuilds them from the
// box it keeps.
void widenSpace(const ZEFA::Ptr<IPackedSet>& set, const ZEFA::Ptr<IBox>& box);
// A plane filled from the other end of the box than the box is filled from: its load space runs the
// other way.
bool filledFromOtherEnd(const ZEFA::Ptr<IPackedSet>& set, const ZEFA::Ptr<IBox>& box);
// The latest floor plane of the list filled from the box's end, or (otherEnd) from its other end; empty
// when there is none.
ZEFA::Ptr<IPlane> latestFloorPlane(const ManagedSetList& list, const ZEFA::Ptr<IBox>& box, bool otherEnd);
// Greatest far coordinate (from 0) and least near coordinate (0 when none) along the axis over the
// sets that hold positions.
int32_t greatestEnd(const ManagedSetList& list, uint16_t axis);
int32_t leastStart(const ManagedSetList& list, uint16_t axis);

} // namespace ZEFA::KBX
