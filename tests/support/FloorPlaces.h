#pragma once
// Places on a vehicle's floor for one more piece, found by the audit's own geometry and sums: the piece
// stands on the floor in a turn its rules allow (as the loading judge reads them: a face of the side
// upright it may stand on, every side whose direction is held along its axis; a round piece upright or
// lying as they let it), against the side wall or a side of a box, its column from the floor up to its
// height free of every box and no box resting on its top (round pieces counted as their boxes), inside
// the load space as the vehicle says corner by corner, within the payload with the vehicle's load, and
// within both axle limits and neither axle below 0 kg by the lever rule with the piece's mass at its
// centre. Along the width a free place slides to a wall or to a
// box's side; along the length each stretch free of boxes is cut to the centres the axles take (they are
// linear in the centre), and a place in it nearest the middle of those centres is taken, checked again on
// its own. Free of the test framework, so that benchmarks search with it too.

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/IItem.h"
#include "engine/model/results/PackResultElement.h"
#include "support/AxleLever.h"
#include "support/LoadingCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A loaded vehicle as the floor search sees it: its load space, its boxes as the loading judge sees them,
// the room its placed boxes take (a block its whole box, as the plan's own check counts it), their mass,
// the mass it carries with its own load mass and that mass's centre along X, its payload (-1.0 none, or
// not weighed) and its axles where their limits are in force (null otherwise).
struct FloorVehicle {
    const ZEFA::KBX::IVehicle* vehicle = nullptr;
    std::vector<JudgedBox> boxes;
    std::vector<JudgedBox> room;
    double load = 0.0;
    double carried = 0.0;
    double centre = 0.0;
    double payload = -1.0;
    const ZEFA::KBX::IVehAxles* axles = nullptr;
};

// The vehicle empty, weighed against its payload where `weighs`, its axles where `axlesInForce` and they
// can control a load.
inline FloorVehicle floorVehicle(const ZEFA::KBX::IVehicle& vehicle, bool weighs, bool axlesInForce) {
    FloorVehicle v;
    v.vehicle = &vehicle;
    v.carried = vehicle.loadMass();
    v.centre = vehicle.massCenter()[0];
    if (weighs)
        v.payload = vehicle.tonnage();
    const auto* axles = dynamic_cast<const ZEFA::KBX::IVehAxles*>(&vehicle);
    if (axlesInForce && axles && axles->hasAxleLimits())
        v.axles = axles;
    return v;
}

// The element's vehicle with its load.
inline FloorVehicle floorVehicle(const ZEFA::KBX::PackResultElement& e, bool weighs, bool axlesInForce) {
    FloorVehicle v = floorVehicle(*e.vehicle_value, weighs, axlesInForce);
    if (e.packManager()) {
        v.boxes = judgedBoxes(*e.packManager());
        ZEFA::KBX::BoxPosList placed;
        e.collectSteps(placed, 0);
        for (const ZEFA::Ptr<ZEFA::KBX::IBoxPos>& position : placed)
            if (const auto* box = dynamic_cast<const ZEFA::KBX::IBoxPos3d*>(position.get())) {
                JudgedBox b;
                const ZEFA::KBX::Point3l lo = box->pos(), hi = box->farCorner();
                for (int k = 0; k < 3; ++k)
                    std::tie(b.lo[k], b.hi[k]) = std::pair<int64_t, int64_t>{lo[k], hi[k]};
                v.room.push_back(b);
            }
    }
    v.load = massAlongX(v.boxes).first;
    std::tie(v.carried, v.centre) = carriedMass(e);
    return v;
}

// A way a piece may stand: its orientation code and its extents along X, Y and Z.
struct FloorTurn {
    uint16_t code = 0;
    std::array<int64_t, 3> sides{0, 0, 0};
};

// The turns the piece's rules allow, each way its sides may lie once.
inline std::vector<FloorTurn> floorTurns(const ZEFA::KBX::IItem3d& piece) {
    std::vector<FloorTurn> turns;
    for (uint16_t code = 0; code < 24; code += 4) {
        if (!standsAllowed(piece, code))
            continue;
        FloorTurn turn{code, {}};
        for (uint16_t k = 0; k < 3; ++k)
            turn.sides[k] = piece.size(orientationSides[code][k]);
        const bool known = std::any_of(turns.begin(), turns.end(),
                                       [&](const FloorTurn& t) { return t.sides == turn.sides; });
        if (!known && turn.sides[0] > 0 && turn.sides[1] > 0 && turn.sides[2] > 0)
            turns.push_back(turn);
    }
    return turns;
}

// A place found: the piece's turn and box, the vehicle's load with it and the axle loads with it (both 0
// where its axles are not in force).
struct FloorPlace {
    FloorTurn turn;
    std::array<int64_t, 3> lo{0, 0, 0};
    std::array<int64_t, 3> hi{0, 0, 0};
    double load = 0.0;
    LeverLoads axles;
};

// The box meets the column [lo, hi) or rests on its top.
inline bool sharesVolume(const std::array<int64_t, 3>& lo, const std::array<int64_t, 3>& hi,
                         const JudgedBox& b) {
    for (int k = 0; k < 3; ++k)
        if ((k == 2 ? hi[k] < b.lo[k] : hi[k] <= b.lo[k]) || b.hi[k] <= lo[k])
            return false;
    return true;
}

// The axle loads with `mass` kg more centred at `x`.
inline LeverLoads leverWith(const FloorVehicle& v, double mass, double x) {
    const double total = v.carried + mass;
    const double centre = total > 0.0 ? (v.carried * v.centre + mass * x) / total : 0.0;
    return leverLoads(*v.axles, static_cast<double>(v.vehicle->size(0)), total, centre);
}

// The piece of `mass` kg standing on the floor at `lo` in the turn, checked on its own: inside the load
// space, sharing no volume with a box, within the payload and the axle limits.
inline std::optional<FloorPlace> floorPlaceHolds(const FloorVehicle& v, const FloorTurn& turn,
                                                 const std::array<int64_t, 3>& lo, double mass) {
    FloorPlace place{
        turn, lo, {lo[0] + turn.sides[0], lo[1] + turn.sides[1], lo[2] + turn.sides[2]}, v.load + mass, {}};
    if (lo[2] != 0 || !v.vehicle)
        return std::nullopt;
    for (int corner = 0; corner < 8; ++corner) {
        ZEFA::KBX::Point3l p;
        for (int k = 0; k < 3; ++k) {
            const int64_t at = (corner >> k) & 1 ? place.hi[k] : place.lo[k];
            if (at < INT32_MIN || at > INT32_MAX)
                return std::nullopt;
            p[k] = static_cast<int32_t>(at);
        }
        if (!v.vehicle->contains(p))
            return std::nullopt;
    }
    for (const JudgedBox& b : v.room)
        if (sharesVolume(place.lo, place.hi, b))
            return std::nullopt;
    if (v.payload != -1.0 && place.load > v.payload + 1e-6)
        return std::nullopt;
    if (v.axles) {
        place.axles = leverWith(v, mass, static_cast<double>(place.lo[0] + place.hi[0]) / 2.0);
        const double slack = place.axles.perMillimetre;
        if (!surelyWithinAxleLimit(place.axles.front, v.axles->frontAxleTon(), slack) ||
            !surelyWithinAxleLimit(place.axles.back, v.axles->backAxleTon(), slack) ||
            !surelyAboveNothing(place.axles.front, slack) || !surelyAboveNothing(place.axles.back, slack))
            return std::nullopt;
    }
    return place;
}

// The centres along X at which the axles take `mass` kg more, mm: from the front axle's limit (the
// farther back, the less it bears) or where the back axle would lift below 0 kg, to the back axle's limit
// or where the front axle would lift; unbounded where the lever does not move them.
inline std::pair<double, double> axleCentres(const FloorVehicle& v, double mass) {
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    if (!v.axles || mass <= 0.0)
        return {-unbounded, unbounded};
    const double front = v.axles->frontAxlePos();
    const double back = static_cast<double>(v.vehicle->size(0)) - v.axles->backAxlePos();
    const double span = back - front;
    if (span <= 0.0)
        return {-unbounded, unbounded};
    const double total = v.carried + mass;
    const double moment = v.carried * v.centre;
    const double slack = total / span;
    std::pair<double, double> range{((slack - v.axles->backAxleMas()) * span - moment + total * front) / mass,
                                    (total * back - moment + (v.axles->frontAxleMas() - slack) * span) /
                                        mass};
    if (const double limit = v.axles->frontAxleTon(); limit != -1.0)
        range.first = std::max(
            range.first,
            (total * back - moment - (limit + 1e-6 - slack - v.axles->frontAxleMas()) * span) / mass);
    if (const double limit = v.axles->backAxleTon(); limit != -1.0)
        range.second = std::min(
            range.second,
            ((limit + 1e-6 - slack - v.axles->backAxleMas()) * span - moment + total * front) / mass);
    return range;
}

// The most mass the vehicle takes more wherever on its floor the mass is centred, kg: within the payload and
// both axle limits by the lever rule, the front axle's share greatest at the front wall, the back axle's at
// the back, and neither axle lifted below 0 kg; unbounded (infinity) where nothing limits it.
inline double massTakenAnywhere(const FloorVehicle& v) {
    double most = std::numeric_limits<double>::infinity();
    if (v.payload != -1.0)
        most = std::max(0.0, v.payload - v.load);
    if (!v.axles || !v.vehicle)
        return most;
    const double length = static_cast<double>(v.vehicle->size(0));
    const LeverLoads now = leverLoads(*v.axles, length, v.carried, v.centre);
    const LeverLoads atFront = leverLoads(*v.axles, length, 1.0, 0.0);
    const LeverLoads atBack = leverLoads(*v.axles, length, 1.0, length);
    const auto cap = [&most](double limit, double load, double share, double empty) {
        if (limit != -1.0 && share - empty > 0.0)
            most = std::min(most, std::max(0.0, limit - load) / (share - empty));
    };
    cap(v.axles->frontAxleTon(), now.front, std::max(atFront.front, atBack.front), v.axles->frontAxleMas());
    cap(v.axles->backAxleTon(), now.back, std::max(atFront.back, atBack.back), v.axles->backAxleMas());
    // A mass ahead of the front axle lifts the back one, behind the back axle the front one.
    const auto lift = [&most](double load, double share, double empty) {
        if (share - empty < 0.0)
            most = std::min(most, std::max(0.0, load) / (empty - share));
    };
    lift(now.back, atFront.back, v.axles->backAxleMas());
    lift(now.front, atBack.front, v.axles->frontAxleMas());
    return most;
}

// The free stretches of positions along X, whole millimetres from and to, of a box `length` long on a
// floor `floor` long, clear of the blockers' extents along X.
inline std::vector<std::pair<int64_t, int64_t>>
freeStretches(std::vector<std::pair<int64_t, int64_t>> blockers, int64_t length, int64_t floor) {
    std::sort(blockers.begin(), blockers.end());
    std::vector<std::pair<int64_t, int64_t>> free;
    int64_t from = 0;
    for (const auto& [lo, hi] : blockers) {
        // Positions from lo - length + 1 to hi - 1 share volume with the blocker.
        if (lo - length >= from)
            free.emplace_back(from, lo - length);
        from = std::max(from, hi);
    }
    if (floor - length >= from)
        free.emplace_back(from, floor - length);
    return free;
}

// A place on the vehicle's floor for one more piece, or none: in the first turn, and at the first position
// across, that offer one.
inline std::optional<FloorPlace> floorPlace(const FloorVehicle& v, const ZEFA::KBX::IItem3d& piece) {
    if (!v.vehicle)
        return std::nullopt;
    const double mass = piece.mass();
    if (v.payload != -1.0 && v.load + mass > v.payload + 1e-6)
        return std::nullopt;
    const int64_t length = v.vehicle->size(0), width = v.vehicle->size(1);
    const auto [lowest, highest] = axleCentres(v, mass);
    for (const FloorTurn& turn : floorTurns(piece)) {
        const auto [l, w, h] = turn.sides;
        if (l > length || w > width || h > static_cast<int64_t>(v.vehicle->size(2)))
            continue;
        std::vector<const JudgedBox*> column;
        for (const JudgedBox& b : v.room)
            if (b.lo[2] <= h && b.hi[2] > 0)
                column.push_back(&b);
        std::set<int64_t> across = {0, width - w};
        for (const JudgedBox* b : column)
            for (const int64_t y : {b->hi[1], b->lo[1] - w})
                if (y >= 0 && y <= width - w)
                    across.insert(y);
        const double first = std::ceil(lowest - static_cast<double>(l) / 2.0);
        const double last = std::floor(highest - static_cast<double>(l) / 2.0);
        for (const int64_t y : across) {
            std::vector<std::pair<int64_t, int64_t>> blockers;
            for (const JudgedBox* b : column)
                if (b->lo[1] < y + w && b->hi[1] > y)
                    blockers.emplace_back(b->lo[0], b->hi[0]);
            for (const auto& [from, to] : freeStretches(std::move(blockers), l, length)) {
                const double lo = std::max(static_cast<double>(from), first);
                const double hi = std::min(static_cast<double>(to), last);
                if (lo > hi)
                    continue;
                // The place nearest the middle of the centres the axles take first, then the ends.
                const double middle = std::isfinite(first) && std::isfinite(last)
                                          ? std::clamp(std::round((first + last) / 2.0), lo, hi)
                                          : lo;
                for (const double x : {middle, lo, hi})
                    if (auto place = floorPlaceHolds(v, turn, {static_cast<int64_t>(x), y, 0}, mass))
                        return place;
            }
        }
    }
    return std::nullopt;
}

// A mass or a limit in words: kg to a tenth, "no limit" for -1.0.
inline std::string kgText(double kg) {
    if (kg == -1.0)
        return "no limit";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f kg", kg);
    return text;
}

inline std::string describe(const FloorPlace& place) {
    std::string text = "at";
    for (int k = 0; k < 3; ++k)
        text += (k ? "x[" : " [") + std::to_string(place.lo[k]) + "," + std::to_string(place.hi[k]) + ")";
    return text + " turned by code " + std::to_string(place.turn.code);
}

} // namespace testsupport
