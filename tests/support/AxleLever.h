#pragma once
// The audit's own lever rule for a vehicle's axles: the loads on the front and the back axle of a mass
// centred anywhere along the body, and those of a loaded vehicle from its boxes as the loading judge sees
// them. Free of the test framework, so that benchmarks weigh with it too.

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/results/PackResultElement.h"
#include "support/LoadingCheck.h"

#include <cmath>
#include <utility>

namespace testsupport {

// The loads on the front and the back axle, kg, by the lever rule, wherever the centre lies: the mass is
// shared between the axles so that the two shares balance about the centre, half on each where both stand
// at one place. Each axle bears its own mass of the empty vehicle too. The third figure is the load a
// millimetre's lever of the mass brings: the element takes its centre to whole millimetres.
struct LeverLoads {
    double front = 0.0;
    double back = 0.0;
    double perMillimetre = 0.0;
};

// Of `mass` kg centred at `x` mm from the front of a body `length` mm long.
inline LeverLoads leverLoads(const ZEFA::KBX::IVehAxles& axles, double length, double mass, double x) {
    const double front = axles.frontAxlePos();
    const double back = length - axles.backAxlePos();
    if (back == front)
        return {axles.frontAxleMas() + mass / 2.0, axles.backAxleMas() + mass / 2.0, 0.0};
    return {axles.frontAxleMas() + mass * (back - x) / (back - front),
            axles.backAxleMas() + mass * (x - front) / (back - front), mass / std::fabs(back - front)};
}

// The mass a loaded vehicle carries, kg, and its centre along X, mm: its load summed box by box, with the
// vehicle's own load mass at its own centre.
inline std::pair<double, double> carriedMass(const ZEFA::KBX::PackResultElement& e) {
    const auto [load, centre] =
        e.packManager() ? massAlongX(judgedBoxes(*e.packManager())) : std::pair<double, double>{0.0, 0.0};
    const double own = e.vehicle_value->loadMass();
    const double mass = load + own;
    return {mass, mass > 0.0 ? (load * centre + own * e.vehicle_value->massCenter()[0]) / mass : 0.0};
}

// Of a loaded vehicle.
inline LeverLoads leverAxleLoads(const ZEFA::KBX::PackResultElement& e, const ZEFA::KBX::IVehAxles& axles) {
    const auto [mass, x] = carriedMass(e);
    return leverLoads(axles, static_cast<double>(axles.vehicle()->size(0)), mass, x);
}

// An axle load over its limit (-1.0 none), beyond what the lever of `slack` kg leaves.
inline bool overAxleLimit(double load, double limit, double slack) {
    return limit != -1.0 && load > limit + slack + 1e-6;
}

// An axle load within its limit (-1.0 none) however the lever of `slack` kg falls.
inline bool surelyWithinAxleLimit(double load, double limit, double slack) {
    return limit == -1.0 || load + slack <= limit + 1e-6;
}

// An axle load below 0 kg (the axle lifted) beyond what the lever of `slack` kg leaves.
inline bool belowNothing(double load, double slack) {
    return load < -slack - 1e-6;
}

// An axle load at 0 kg or more however the lever of `slack` kg falls.
inline bool surelyAboveNothing(double load, double slack) {
    return load - slack >= -1e-6;
}

} // namespace testsupport
