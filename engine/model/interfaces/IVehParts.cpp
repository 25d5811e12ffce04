/*
 * Answers for a vehicle's parts through their vehicle handle: its name, whether axle limits apply,
 * and how a load divides between the axles, each with a fallback when there is no vehicle.
 */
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

AxleLoads axleLoadsByLever(const IVehAxles& axles, double mass, int64_t centre) {
    const double mf = axles.frontAxleMas(), mb = axles.backAxleMas();
    const ZEFA::Ptr<IVehicle> carrier = axles.vehicle();
    if (!carrier)
        return {mf, mb};
    const int64_t f = axles.frontAxlePos();
    const int64_t d = static_cast<int64_t>(carrier->size(0)) - axles.backAxlePos();
    if (d < f)
        return {mf, mb};
    // Axles at one point leave no span to divide by, so each takes half.
    if (d == f)
        return {mf + mass * 0.5, mb + mass * 0.5};
    // With f 1000, d 5000, centre 2000 and mass 400, the front gains 400 * 3000 / 4000 = 300 and
    // the back 100. A centre outside the axles makes one share negative.
    const double span = static_cast<double>(d - f);
    return {mf + mass * static_cast<double>(d - centre) / span,
            mb + mass * static_cast<double>(centre - f) / span};
}

} // namespace ZEFA::KBX
