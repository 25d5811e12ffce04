// The part of a plane that a layer may use under the arched roof of a freight car: above the side
// walls only the middle band of the width where the arch is high enough, less a clearance. A plane
// read back across the width cuts itself to the band its boxes were placed in.
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/planes/PlaneImpl.h"

#include <algorithm>
#include <cmath>

namespace ZEFA::KBX {

namespace {

// Parameter of the algorithm that switches the roof on.
constexpr int8_t roofSwitch = 13;
// Clearance kept below the arch, mm; taken only where more than that is left.
constexpr double archClearance = 3.0;

// The rectangles between the level stretches of a start across the width that lie beyond the band
// [y0, y1] on the side the plane fills towards (low y when it fills from the far side) and the band.
std::vector<FloorRect> takenBeyondBand(const Polyline2d& start, int32_t y0, int32_t y1, bool towardsLow) {
    std::vector<FloorRect> taken;
    for (auto p = start.begin(), q = std::next(p); p != start.end() && q != start.end(); ++p, ++q) {
        const int32_t y = (*p)[1];
        if ((*q)[1] != y || (*p)[0] == (*q)[0] || (towardsLow ? y >= y0 : y <= y1))
            continue;
        const int32_t x0 = std::min((*p)[0], (*q)[0]), x1 = std::max((*p)[0], (*q)[0]);
        taken.push_back(towardsLow ? FloorRect{{x0, y}, {x1, y0}} : FloorRect{{x0, y1}, {x1, y}});
    }
    return taken;
}

} // namespace

PlaneImpl::ArchCut PlaneImpl::archBand(int32_t layerTop, int32_t& y0, int32_t& y1) const {
    const ZEFA::Ptr<IBox> space = box();
    const ZEFA::Ptr<IVehRoof> roof = space ? space->roof() : nullptr;
    const uint32_t rise = roof ? roof->roofSize() : 0;
    const ZEFA::Ptr<IVehicle> car = roof ? roof->vehicle() : nullptr;
    if (rise == 0 || !car)
        return ArchCut::none;
    const int32_t top = car->corner(7)[2];
    if (top >= layerTop || space->corner(7)[2] != top)
        return ArchCut::none;
    if (static_cast<int64_t>(top) + rise < layerTop)
        return ArchCut::closed;

    // The arch is a circle through the wall tops and the apex.
    const uint32_t width = car->size(1);
    const uint32_t half = width >> 1;
    if (half == 0)
        return ArchCut::none;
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
    y0 = static_cast<int32_t>(left + (width * 0.5 - w));
    y1 = right - (y0 - left);
    return y0 == y1 ? ArchCut::closed : ArchCut::band;
}

bool PlaneImpl::cutToBand(int32_t y0, int32_t y1) {
    if (lower_.empty() || upper_.empty())
        return false;
    const Point2l s0 = lower_.front(), s1 = lower_.back(), l0 = upper_.front(), l1 = upper_.back();
    const Polyline2d whole = lower_;
    if (direction_ != 0) {
        const ZEFA::Ptr<IBox> space = box();
        beyondBand_ = takenBeyondBand(whole, y0, y1, space && (space->dir() & 0x8000) != 0);
    }
    Polyline2d& start = lower_;
    Polyline2d& limit = upper_;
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
        aux_ = whole;
    else
        baseContour_ = start;
    return true;
}

ZEFA::Ptr<IPackArea3d> PlaneImpl::areaForHeight(const uint32_t& height, const PackAlgParam& algorithm) const {
    const ZEFA::Ptr<IPackArea3d> whole = IPackArea3d::areaForHeight(height, algorithm);
    if (algorithm && !algorithm->getParam(roofSwitch, nullptr))
        return whole;
    const int32_t layerTop = static_cast<int32_t>(static_cast<uint32_t>(baseLevel()) + height);
    int32_t y0 = 0, y1 = 0;
    const ArchCut cut = archBand(layerTop, y0, y1);
    if (cut == ArchCut::none)
        return whole;
    if (cut == ArchCut::closed || lower_.empty() || upper_.empty())
        return nullptr;
    // The band keeps the plane's boxes and stands on its very planes in its load space, so the stacks it
    // counts below are of the items placed there.
    const ZEFA::Ptr<PlaneImpl> band(new PlaneImpl);
    copyAreaTo(*band);
    band->takePlanePart(*this);
    band->cutToBand(y0, y1);
    return band;
}

std::optional<PlaneImpl::Band> PlaneImpl::layerBand() const {
    int32_t y0 = 0, y1 = 0;
    if (direction_ == 0 || placed().empty() ||
        archBand(baseLevel() + static_cast<int32_t>(height()), y0, y1) != ArchCut::band)
        return std::nullopt;
    return Band{y0, y1};
}

std::optional<PlaneImpl::Band> PlaneImpl::edgeBand(const BoxPos3dImpl& placed) const {
    const ZEFA::Ptr<IBox> space = box();
    const ZEFA::Ptr<IVehRoof> roof = space ? space->roof() : nullptr;
    const ZEFA::Ptr<IVehicle> car = roof ? roof->vehicle() : nullptr;
    if (direction_ == 0 || !car)
        return std::nullopt;
    const int32_t left = car->corner(0)[1];
    const int32_t right = car->corner(7)[1];
    const int32_t y0 = std::min(placed.nearCoord(1), left + right - placed.farCoord(1));
    const int32_t y1 = left + right - y0;
    // The arch gives a layer at least as tall as the box no wider band.
    const int32_t boxTop = baseLevel() + static_cast<int32_t>(placed.extent(2));
    int32_t widest0 = 0, widest1 = 0;
    if (archBand(std::max(boxTop, car->corner(7)[2] + 1), widest0, widest1) != ArchCut::band ||
        y0 < widest0 || y0 >= y1)
        return std::nullopt;
    return Band{y0, y1};
}

} // namespace ZEFA::KBX
