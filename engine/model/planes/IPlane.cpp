/*
 * Checks a plane's boxes against a closed range, stopping at the first that leaves it.
 */
#include "engine/model/planes/IPlane.h"

namespace ZEFA::KBX {

bool IPlane::isInside(const ZEFA::Ptr<IPlane>& plane, const Point3l& lo, const Point3l& hi) {
    // No plane counts as inside, like one without boxes.
    if (!plane)
        return true;
    const auto stop = plane->end();
    for (auto it = plane->begin(); it != stop; ++it) {
        const ZEFA::Ptr<IBoxPos3d> p = *it;
        if (p && (!(p->pos() >= lo) || !(p->farCorner() <= hi)))
            return false;
    }
    return true;
}

} // namespace ZEFA::KBX
