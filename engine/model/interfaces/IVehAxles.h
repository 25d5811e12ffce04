#pragma once
// A vehicle's front and back axle: where each stands, the load it may carry (-1.0 no limit) and the
// load the empty vehicle puts on it. Reached by dynamic cast from a vehicle.

#include "engine/model/interfaces/IVehicle.h"

namespace ZEFA::KBX {

class IVehAxles : public virtual ZEFA::Root {
public:
    virtual ZEFA::Ptr<IVehicle> vehicle() const = 0;
    // Distance of the front axle from the front side of the body, mm.
    virtual int32_t frontAxlePos() const = 0;
    virtual double frontAxleTon() const = 0;
    virtual double frontAxleMas() const = 0;
    // Distance of the back axle from the back side of the body, mm.
    virtual int32_t backAxlePos() const = 0;
    virtual double backAxleTon() const = 0;
    virtual double backAxleMas() const = 0;
    virtual void setFrontAxlePos(const int32_t& pos) = 0;
    virtual void setFrontAxleTon(const double& ton) = 0;
    virtual void setFrontAxleMas(const double& mas) = 0;
    virtual void setBackAxlePos(const int32_t& pos) = 0;
    virtual void setBackAxleTon(const double& ton) = 0;
    virtual void setBackAxleMas(const double& mas) = 0;

    // The axle data can control a load: the axles do not cross and at least one carries a limit.
    virtual bool hasAxleLimits() const;
};

// The loads two axles bear, kg (-1.0 where there are no axles to bear them).
struct AxleLoads {
    double front = -1.0;
    double back = -1.0;
};

// The lever rule: the empty masses and a carried `mass` whose centre stands `centre` mm (whole millimetres)
// behind the body's front, on either side of the axles too (a load behind the back axle presses it with
// more than its mass and lifts the front one, a load ahead of the front axle the reverse). Axles at one
// place bear half each; axles that cross bear their empty masses.
AxleLoads axleLoadsByLever(const IVehAxles& axles, double mass, int64_t centre);

} // namespace ZEFA::KBX
