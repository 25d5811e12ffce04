// The part of a plane that a layer may use under the arched roof of a freight car: above the side
// walls only the middle band of the width where the arch is high enough, less a clearance.
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/planes/PlaneImpl.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

// Parameter of the algorithm that switches the roof on.
constexpr int8_t roofSwitch = 13;
// Clearance kept below the arch, mm; taken only where more than that is left.
constexpr double archClearance = 3.0;

} // namespace

ZEFA::Ptr<IPackArea3d> PlaneImpl::areaForHeight(const uint32_t& height, const PackAlgParam& algorithm) const {
    const ZEFA::Ptr<IPackArea3d> whole = IPackArea3d::areaForHeight(height, algorithm);
    if (algorithm && !algorithm->getParam(roofSwitch, nullptr))
        return whole;
    const ZEFA::Ptr<IBox> space = box();
    const ZEFA::Ptr<IVehRoof> roof = space ? space->roof() : nullptr;
    const uint32_t rise = roof ? roof->roofSize() : 0;
    const ZEFA::Ptr<IVehicle> car = roof ? roof->vehicle() : nullptr;
    if (rise == 0 || !car)
        return whole;
    const int32_t layerTop = static_cast<int32_t>(static_cast<uint32_t>(baseLevel()) + height);
    const int32_t top = car->corner(7)[2];
    if (top >= layerTop || space->corner(7)[2] != top)
        return whole;
    if (static_cast<int64_t>(top) + rise < layerTop)
        return nullptr;

    // The arch is a circle through the wall tops and the apex.
    const uint32_t width = car->size(1);
    const uint32_t half = width >> 1;
    if (half == 0)
        return whole;
    const double k = static_cast<double>(rise) / half;
    const int32_t diameter = static_cast<int32_t>(half / k + rise);
    const double radius = diameter * 0.5;
    const int32_t centre = static_cast<int32_t>(top + rise - (diameter >> 1));
    const double dz = static_cast<double>(layerTop - top) + static_cast<double>(top - centre);
    double w = std::sqrt(radius * radius - dz * dz);
    if (w > archClearance)
        w -= archClearance;
    const int32_t left = car->corner(0)[1];
    const int32_t right = car->corner(7)[1];
    const int32_t y0 = static_cast<int32_t>(left + (width * 0.5 - w));
    const int32_t y1 = right - (y0 - left);
    if (y0 == y1 || lower_.empty() || upper_.empty())
        return nullptr;

    const Point2l s0 = lower_.front(), s1 = lower_.back(), l0 = upper_.front(), l1 = upper_.back();
    ZEFA::CloneMap map;
    const ZEFA::Ptr<PlaneImpl> band(ZEFA::cloneAs<PlaneImpl>(this, &map));
    Polyline2d& start = band->lower_;
    Polyline2d& limit = band->upper_;
    clampPolylineY(start, y0, y1);
    clampPolylineY(limit, y0, y1);
    if (direction_ == 0) {
        const Point2l limitFirst = limit.front(), limitLast = limit.back();
        start.push_front(limitLast);
        start.push_front(l1);
        start.push_back(limitFirst);
        start.push_back(l0);
    }
    start.push_front(s0);
    start.push_back(s1);
    limit.push_front(l0);
    limit.push_back(l1);
    simplifyPolyline(start);
    simplifyPolyline(limit);
    if (direction_ == 0)
        band->aux_ = lower_;
    else
        band->baseContour_ = start;
    return band;
}

} // namespace ZEFA::KBX
