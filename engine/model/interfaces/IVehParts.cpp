#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"

namespace ZEFA::KBX {

LanguageTexts IVehInfo::names() const {
    LanguageTexts out;
    if (ZEFA::Ptr<IVehicle> v = vehicle())
        out[std::string()] = v->name();
    return out;
}

bool IVehAxles::hasAxleLimits() const {
    const ZEFA::Ptr<IVehicle> v = vehicle();
    if (!v)
        return false;
    // Wide sums: positions far out of range must not wrap into consistent ones.
    const int64_t front = int64_t(v->corner(0)[0]) + frontAxlePos();
    const int64_t back = int64_t(v->corner(7)[0]) - backAxlePos();
    if (back < front)
        return false;
    return frontAxleTon() != -1.0 || backAxleTon() != -1.0;
}

} // namespace ZEFA::KBX
