#pragma once
// A vehicle's floor as the last step of a run sees it ("BareFloor"): the boxes its load places, the mass
// it carries and where, its payload (where it is weighed) and its axles (where their limits are in
// force). It finds a place on the floor for one more piece: standing in a turn its rules allow, against
// the side wall or a side of a box, its column clear of every box and nothing resting on its top, inside
// the load space, within the payload and, where the axle limits are in force, each axle within its limit
// and none below 0 kg by the lever rule as the vehicle's element weighs its load.

#include "engine/model/interfaces/IPackAlg.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/IItem.h"

#include <array>
#include <optional>
#include <vector>

namespace ZEFA::KBX {

class IPackedSet;
class PackResultElement;

// A place found: the turn's code and the piece's near corner.
struct FloorSpot {
    uint16_t crank = 0;
    Point3l pos;
};

class BareFloor {
public:
    // `payload` -1.0 where the load is not weighed; `axles` null where their limits are not in force.
    BareFloor(const ZEFA::Ptr<IVehicle>& vehicle, double payload, const IVehAxles* axles);

    // The boxes and the mass of a set of the load, or of every set of the element's.
    void addSet(const IPackedSet& set);
    void addLoad(const PackResultElement& element);
    // Where the piece stands best on the floor as it is: with axle limits in force where it leaves the
    // axles most to take anywhere, else nearest the front wall, then the side wall.
    std::optional<FloorSpot> spotFor(const IItem3d& piece, const PackAlgParam& alg) const;
    // The piece stood at the spot.
    void take(const IItem3d& piece, const FloorSpot& spot);
    // Mass of the load, kg.
    double load() const { return load_; }

    // The loads the axles bear of a carried mass `mass` with its moment `moment` about the front (the
    // vehicle's own load mass in both), its centre taken to whole millimetres as an element takes it.
    static AxleLoads axleLoads(const IVehAxles& axles, double mass, double moment);
    // Both axles hold those loads: within their limits and not below 0 kg.
    static bool axlesHold(const IVehAxles& axles, const AxleLoads& loads);

private:
    struct Box {
        std::array<int64_t, 3> lo;
        std::array<int64_t, 3> hi;
    };
    // A way the piece may stand: a code and its extents along X, Y and Z.
    struct Turn {
        uint16_t crank;
        std::array<int64_t, 3> sides;
    };
    struct Candidate {
        FloorSpot spot;
        double spare = 0.0;
    };
    std::vector<Turn> turnsOf(const IItem3d& piece, const PackAlgParam& alg) const;
    // The range of centres along X the axles take `mass` kg more at; `slack` kg of lever narrows it
    // (negative widens it).
    std::pair<double, double> centreRange(double mass, double slack) const;
    // The piece at `pos` in the turn holds: inside the load space, the axles holding it; with the mass
    // the axles still take anywhere after it.
    std::optional<double> holds(const IItem3d& piece, const Turn& turn, const Point3l& pos) const;
    // The candidates of one turn at one place across.
    void addAcross(const IItem3d& piece, const Turn& turn, int64_t y, const std::vector<const Box*>& column,
                   const std::vector<std::pair<double, double>>& ranges, std::vector<Candidate>& out) const;
    bool better(const Candidate& a, const Candidate& b) const;

    ZEFA::Ptr<IVehicle> vehicle_;
    double payload_;
    const IVehAxles* axles_;
    std::vector<Box> boxes_;
    double load_ = 0.0;
    // The carried mass with the vehicle's own load mass, and its moment about X = 0.
    double carried_ = 0.0;
    double moment_ = 0.0;
};

} // namespace ZEFA::KBX
