/*
 * Puts the roofs back to their found state before each try and, at the end, to those of the try
 * kept last.
 */
#include "engine/algorithms/packer/RoofTrials.h"

#include "engine/model/results/PackResultElement.h"

namespace ZEFA::KBX {

namespace {

std::unique_ptr<RoofSnapshot> loadedRoofs(const ZEFA::Ptr<IVehicle>& vehicle) {
    const auto* element = ZEFA::fastCast<const PackResultElement>(vehicle.get());
    const ZEFA::Ptr<IPackManager> manager = element ? element->packManager() : nullptr;
    const ZEFA::Ptr<IRow> last =
        manager && manager->size() != 0 ? ZEFA::ptr_cast<IRow>(manager->back()) : nullptr;
    return last ? std::make_unique<RoofSnapshot>(last) : nullptr;
}

} // namespace

RoofTrials::RoofTrials(const ZEFA::Ptr<IVehicle>& vehicle)
    : vehicle_(vehicle), found_(loadedRoofs(vehicle)) {}

RoofTrials::~RoofTrials() {
    // More exceptions in flight than at construction mean that this scope is being unwound, so
    // even a kept try is dropped.
    if (std::uncaught_exceptions() > exceptions_)
        startTry();
    else
        settle();
}

void RoofTrials::startTry() const {
    if (found_)
        found_->restore();
}

void RoofTrials::keep() {
    if (found_)
        kept_ = loadedRoofs(vehicle_);
}

void RoofTrials::settle() const {
    if (kept_)
        kept_->restore();
    else
        startTry();
}

} // namespace ZEFA::KBX
