#pragma once
// Whether a stack of rows stands firm: every box above the floor of the load space rests on at least
// half of its base on the tops of the stack's boxes, and on no top of a box whose item carries nothing;
// and whether its boxes bear what stands on them.

#include "engine/model/interfaces/IPackAlg.h"

namespace ZEFA::KBX {

class IRow;

// True when each box of `row`, of `under` and of the rows under them whose base lies above the floor of
// the row's load space has at least half of its base on the tops of those boxes (a round item's lid, none
// of one lying on its side; a round item standing upright rests on its disc) and touches no top of a box
// whose item's fragility along its upright side is 1 (asked through `opts`). Rows under a roof lifted for
// `row` are checked with it.
bool restsOnHalfBases(const IRow& row, const IRow* under, const PackAlgParam& opts);

// True when no box of the same stack is pressed beyond the load its top bears (its item's pressure per
// area of its top face through `opts`, over its top): each box presses its whole mass, with what presses
// on it, on the boxes that hold it, shared by the part of its base over each (LoadShare).
bool pressedWithinLoads(const IRow& row, const IRow* under, const PackAlgParam& opts);

} // namespace ZEFA::KBX
