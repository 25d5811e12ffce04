#pragma once
// The roofs of a loaded vehicle's rows across loadings tried onto it. Rows laid on a loaded vehicle's
// rows lift those rows' roofs in place, so each try starts from the roofs as the vehicle came, and the
// roofs end as the try kept laid them (as the vehicle came when none is kept, or when an exception
// leaves the loading: an interrupted loading is never kept).

#include "engine/algorithms/rowsets/RoofSnapshot.h"
#include "engine/model/interfaces/IVehicle.h"

#include <exception>
#include <memory>

namespace ZEFA::KBX {

class RoofTrials {
public:
    // The roofs of the rows under the last row of the vehicle's load, as they stand; none for a vehicle
    // that is no loaded element or whose load ends with no row.
    explicit RoofTrials(const ZEFA::Ptr<IVehicle>& vehicle);
    RoofTrials(const RoofTrials&) = delete;
    RoofTrials& operator=(const RoofTrials&) = delete;
    ~RoofTrials();

    // Before a try: the roofs as the vehicle came.
    void startTry() const;
    // The try just made is kept: the roofs as they stand are the ones to end with.
    void keep();
    // The roofs of the try kept last, as the vehicle came when none is.
    void settle() const;

private:
    ZEFA::Ptr<IVehicle> vehicle_;
    std::unique_ptr<RoofSnapshot> found_;
    std::unique_ptr<RoofSnapshot> kept_;
    // Exceptions in flight at the start, to tell an unwinding from a normal end.
    int exceptions_ = std::uncaught_exceptions();
};

} // namespace ZEFA::KBX
