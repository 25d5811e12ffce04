/*
 * Sorts a generic bottom into the box overload, treating an empty handle as no box.
 */
#include "engine/algorithms/rows/IRow.h"

namespace ZEFA::KBX {

void IRow::setBottom(const ZEFA::Ptr<IPackedSet>& bottom) {
    if (!bottom)
        setBottom(ZEFA::Ptr<IBox>());
    else if (auto* box = ZEFA::fastCast<IBox>(bottom.get()))
        setBottom(ZEFA::Ptr<IBox>(box));
}

} // namespace ZEFA::KBX
