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

} // namespace ZEFA::KBX
