#pragma once
// The routines of the axle balancing that need nothing of the packer: the division of a vehicle's
// items into a front and a back part, the joining of the two parts' loadings into one element, and the
// mass a loaded vehicle's axles still take.

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PackResultElement.h"

#include <optional>
#include <utility>

namespace ZEFA::KBX {

// Divides the entries greedily between a front part aiming at (v1, t1) and a back part aiming at
// (v2, t2) (volume mm³, mass kg): afterwards each front entry keeps its quantity and each back entry
// has 0. Every entry goes whole to one part.
void divideAxleItems(ItemList& items, const double& v1, const double& v2, const double& t1, const double& t2);

// Joins the two parts' loadings of one vehicle into the element that has a pack manager (the first
// when both or neither have): the other's packed sets appended, the vehicle set, the smaller quantity
// kept, the element rebuilt. Empty when both are empty. A loading that continues the element is offered
// the floor between the parts: its floor goes on from the front part's reach up to the rear part's.
ZEFA::Ptr<PackResultElement> joinAxleParts(const ZEFA::Ptr<IBox>& vehicle,
                                           const ZEFA::Ptr<PackResultElement>& first,
                                           const ZEFA::Ptr<PackResultElement>& second);

// The mass targets of the front (ton1) and rear part (ton2) after try k overloaded an axle: the limits
// front and back (-1.0 unset), the axle loads fl and bl of the try.
void correctAxleTargets(double& ton1, double& ton2, double front, double back, double fl, double bl,
                        uint32_t k);

// What one try of the two-part packing gave: its axle loads, whether it keeps every limit (and the
// payload), the masses the front and the rear part took, the lightest piece left (-1.0: none) and, when
// known, the share of each part's mass that the front axle bears by the lever rule (the back axle bears
// the rest).
struct AxleTry {
    double frontLoad = 0.0;
    double backLoad = 0.0;
    bool within = false;
    double frontMass = 0.0;
    double rearMass = 0.0;
    double lightest = -1.0;
    std::optional<std::pair<double, double>> frontShares;
};

// The same after the overloaded try `done` with each part's share of each axle: where the other part
// presses an overloaded axle too it keeps no more than it took, and once the axle's own part has a
// target of 0 the other part gives up what relieves the axle by its share. Without the shares, the
// correction above.
void correctAxleTargets(double& ton1, double& ton2, double front, double back, const AxleTry& done,
                        uint32_t k);

// The resolution of a search over masses: the lightest piece left, 1 kg without one.
inline double axleMassStep(double lightest) {
    return lightest > 0.0 ? lightest : 1.0;
}

// The mass targets of the tries after the first: the corrections (for an overloaded axle from the mass
// its part took, where that is less than its target) while no try has kept the limits; then, from a try
// within them, the targets raised by what the payload and the axles still take, or halfway between the last
// try within the limits and the last overloaded one. The limits front and back and the payload are -1.0 when
// unset.
class AxleTargetSearch {
public:
    AxleTargetSearch(double front, double back, double payload);
    // The targets of the try after try k; false when no further try can load more.
    bool next(double& ton1, double& ton2, const AxleTry& done, uint32_t k);

private:
    using Targets = std::pair<double, double>;
    // An unlimited target stands for the mass its part took.
    static double finiteTarget(double target, double mass);
    bool halfway(double& ton1, double& ton2, double step) const;
    bool raise(double& ton1, double& ton2, const AxleTry& done) const;

    double front;
    double back;
    double payload;
    std::optional<Targets> within;
    std::optional<Targets> over;
};

// The targets that cut an overloaded try's load back within the limits, by the lever rule from the
// shares of the try: one part gives up what relieves every overloaded axle and the payload, one kilogram
// more, the other kept at what it took (the part that gives up less, where both can); where neither part
// can, both give up alike. A try over the limits before any within them is cut again; after one within,
// the targets go halfway between the fullest within and the lowest over, while they differ by the lightest
// piece left.
class AxleCutSearch {
public:
    AxleCutSearch(double front, double back, double payload);
    // The targets of the cut of the overloaded try `done`, its shares known; false when it has none.
    bool cut(double& ton1, double& ton2, const AxleTry& done) const;
    // The mass the cut of `done` keeps; -1.0 without a cut.
    double kept(const AxleTry& done) const;
    // The search starts from the overloaded try `done`: false without a cut.
    bool start(double& ton1, double& ton2, const AxleTry& done);
    // The targets of the try after `done`, which was packed under (ton1, ton2); false when no try can
    // load more.
    bool next(double& ton1, double& ton2, const AxleTry& done);

private:
    using Targets = std::pair<double, double>;
    double front;
    double back;
    double payload;
    std::optional<Targets> within;
    std::optional<Targets> over;
};

// The share of a mass centred at x (mm from the body's front) that the front axle bears by the lever
// rule (the back axle bears the rest; half each for axles at one place).
double axleFrontShare(const IVehAxles& axles, double x);

// The centres along X (mm from the body's front) at which `mass` kg more keep both axles within their limits
// and neither below 0 kg by the lever rule, added to a carried mass `carried` (the vehicle's own load mass in
// it) whose moment about X = 0 is `moment`; every bound narrowed by `lever` kg of load (widened where it is
// negative). Unbounded where the lever moves neither axle (axles at one place or crossed, no mass).
std::pair<double, double> axleCentreRange(const IVehAxles& axles, double carried, double moment, double mass,
                                          double lever);

// The mass that may be added anywhere along the body to a load of `mass` (the vehicle's own load mass
// with it) that puts frontLoad and backLoad on the axles (their empty masses with them), while every
// limited axle stays within its limit and neither axle is lifted below 0 kg, the load's centre truncated
// to whole millimetres as an element takes it; 0 when an axle is at or over its limit or the axles are
// crossed, -1.0 when no axle limits it.
double axleSpareMass(const IVehAxles& axles, double mass, double frontLoad, double backLoad);
// The same for the loaded element, its axle loads as it computes them.
double axleSpareMass(const PackResultElement& loaded);
// The same for the empty vehicle.
double emptyAxleSpareMass(const IVehicle& vehicle);

} // namespace ZEFA::KBX
