/*
 * Looks for a place on a vehicle's floor where one more piece fits between the boxes already
 * there, within the payload and the axle limits. addSet, addLoad and take feed the shared state,
 * the boxes and the running masses and moment, which spotFor reads without changing. spotFor
 * combines the turns of the piece with rows across the width and free stretches along the length,
 * has holds check the positions and better rank them. The existing load has to be added before the
 * search, and a chosen spot given to take before the next piece is sought.
 */
#include "engine/algorithms/packer/BareFloor.h"

#include "engine/algorithms/packer/AxleDivision.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/results/PackResultElement.h"
#include "framework/util/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace ZEFA::KBX {

namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

// The free stretches of near-corner positions along X, from and to, of a box `length` long between
// `from` and `to`, clear of the blockers' extents along X.
std::vector<std::pair<int64_t, int64_t>> freeStretches(std::vector<std::pair<int64_t, int64_t>> blockers,
                                                       int64_t length, int64_t from, int64_t to) {
    // Sorted by their near ends, the blockers can be swept once. With a blocker 100 to 300, length
    // 80 and the bounds 0 and 500, the stretches are 0 to 20 and 300 to 420.
    std::sort(blockers.begin(), blockers.end());
    std::vector<std::pair<int64_t, int64_t>> free;
    for (const auto& [lo, hi] : blockers) {
        if (lo - length >= from)
            free.emplace_back(from, lo - length);
        // The maximum keeps a short blocker inside a longer one from moving the sweep back into
        // occupied floor.
        from = std::max(from, hi);
    }
    if (to - length >= from)
        free.emplace_back(from, to - length);
    return free;
}

} // namespace

BareFloor::BareFloor(const ZEFA::Ptr<IVehicle>& vehicle, double payload, const IVehAxles* axles)
    : vehicle_(vehicle), payload_(payload), axles_(axles) {
    if (!vehicle_)
        return;
    // The vehicle's own load mass weighs on the axles, so it enters carried_ and moment_, but not
    // load_, which is what the payload is compared with.
    const double own = vehicle_->loadMass();
    carried_ = own;
    moment_ = own * vehicle_->massCenter()[0];
}

void BareFloor::addSet(const IPackedSet& set) {
    for (const ZEFA::Ptr<IBoxPos3d>& position : set) {
        if (!position)
            continue;
        const Point3l lo = position->pos(), hi = position->farCorner();
        boxes_.push_back(Box{{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}});
    }
    // Mass and centre come from the set as a whole, so a null position skipped above leaves no box
    // but does not change these sums.
    const double m = set.mass();
    load_ += m;
    carried_ += m;
    moment_ += m * set.massCentre()[0];
}

void BareFloor::addLoad(const PackResultElement& element) {
    const ZEFA::Ptr<IPackManager> manager = element.packManager();
    if (!manager)
        return;
    for (auto it = manager->begin(), stop = manager->end(); it != stop; ++it)
        if (const ZEFA::Ptr<IPackedSet> set = *it)
            addSet(*set);
}

AxleLoads BareFloor::axleLoads(const IVehAxles& axles, double mass, double moment) {
    // The cast truncates the centre to whole millimetres: 1000 kg with a moment of 1234600 act at
    // 1234, not 1234.6. A mass of 0 is given the centre 0 to avoid the division.
    return axleLoadsByLever(axles, mass, mass != 0.0 ? static_cast<int64_t>(moment / mass) : 0);
}

bool BareFloor::axlesHold(const IVehAxles& axles, const AxleLoads& loads) {
    const auto within = [](double load, double limit) {
        // A negative load means a lifted axle and is refused even where the limit is -1.0, which
        // stands for no limit.
        return load >= 0.0 && (limit == -1.0 || load <= limit);
    };
    return within(loads.front, axles.frontAxleTon()) && within(loads.back, axles.backAxleTon());
}

std::vector<BareFloor::Turn> BareFloor::turnsOf(const IItem3d& piece, const PackAlgParam& alg) const {
    std::vector<Turn> turns;
    if (!piece.hasAllowedCrank(alg))
        return turns;
    for (uint16_t code = 0; code < Crank3d::codeCount; ++code) {
        if (!piece.isCrankAllowed(code, alg))
            continue;
        Turn turn{code, {}};
        for (uint16_t w = 0; w < 3; ++w)
            turn.sides[w] = piece.size(Crank3d::itemAxis(code, w));
        // Turns with the same three sides occupy the same space, so the first allowed code stands
        // for them: a piece of 400 x 400 x 300 yields at most three turns.
        const bool known =
            std::any_of(turns.begin(), turns.end(), [&](const Turn& t) { return t.sides == turn.sides; });
        if (!known && turn.sides[0] > 0 && turn.sides[1] > 0 && turn.sides[2] > 0)
            turns.push_back(turn);
    }
    return turns;
}

std::pair<double, double> BareFloor::centreRange(double mass, double slack) const {
    if (!axles_ || !vehicle_ || mass <= 0.0)
        return {-unbounded, unbounded};
    const double span =
        static_cast<double>(vehicle_->size(0)) - axles_->backAxlePos() - axles_->frontAxlePos();
    // Moving the whole load's centre by `slack` mm shifts this many kilograms between the axles:
    // 6000 kg on a span of 4000 mm give 1.5 kg for 1 mm. That covers the truncation in axleLoads,
    // which moves the centre by less than 1 mm.
    const double lever = span > 0.0 ? slack * (carried_ + mass) / span : 0.0;
    return axleCentreRange(*axles_, carried_, moment_, mass, lever);
}

// Gives the mass that could still be added after the piece is placed at pos, infinite where no
// axle limits it, and nothing where the piece does not fit or overloads or lifts an axle. Overlap
// with other boxes is not tested here; addAcross passes only positions clear of them.
std::optional<double> BareFloor::holds(const IItem3d& piece, const Turn& turn, const Point3l& pos) const {
    for (uint8_t corner = 0; corner < 8; ++corner) {
        Point3l p = pos;
        // Bit k of corner selects the far side on axis k: corner 5 is far along X and Z and near
        // along Y. The sum is formed in 64 bits so that it can be compared before it is narrowed.
        for (uint16_t k = 0; k < 3; ++k)
            if (corner & (1u << k)) {
                const int64_t at = static_cast<int64_t>(pos[k]) + turn.sides[k];
                if (at > std::numeric_limits<int32_t>::max())
                    return std::nullopt;
                p[k] = static_cast<int32_t>(at);
            }
        if (!vehicle_->contains(p))
            return std::nullopt;
    }
    if (!axles_)
        return unbounded;
    const double m = piece.mass();
    // The real mass centre of the turned piece decides here, while the positions tried in
    // addAcross assume it at half the length.
    const double centre = piece.placedMassCentre(turn.crank, pos)[0];
    const AxleLoads loads = axleLoads(*axles_, carried_ + m, moment_ + m * centre);
    if (!axlesHold(*axles_, loads))
        return std::nullopt;
    const double spare = axleSpareMass(*axles_, carried_ + m, loads.front, loads.back);
    return spare < 0.0 ? unbounded : spare;
}

void BareFloor::addAcross(const IItem3d& piece, const Turn& turn, int64_t y,
                          const std::vector<const Box*>& column,
                          const std::vector<std::pair<double, double>>& ranges,
                          std::vector<Candidate>& out) const {
    const auto [l, w, h] = turn.sides;
    const Point3l origin = vehicle_->pos();
    std::vector<std::pair<int64_t, int64_t>> blockers;
    for (const Box* b : column)
        if (b->lo[1] < y + w && b->hi[1] > y)
            blockers.emplace_back(b->lo[0], b->hi[0]);
    const int64_t from = origin[0], to = origin[0] + static_cast<int64_t>(vehicle_->size(0));
    for (const auto& [first, last] : freeStretches(std::move(blockers), l, from, to)) {
        std::set<int64_t> xs{first, last};
        for (const auto& [lowest, highest] : ranges) {
            // Turns the range of centres into one of near corners, rounded inwards. Centres 5000.4
            // to 7000 and a length of 1200 give 4401 to 6400; in a stretch from 3000 to 5000 the
            // places tried are 4401 and 5000.
            const double a = std::ceil(lowest - static_cast<double>(l) / 2.0);
            const double b = std::floor(highest - static_cast<double>(l) / 2.0);
            const double lo = std::max(static_cast<double>(first), a);
            const double hi = std::min(static_cast<double>(last), b);
            if (lo > hi)
                continue;
            xs.insert(static_cast<int64_t>(lo));
            xs.insert(static_cast<int64_t>(hi));
            // The middle of the range exists only between finite bounds. It is clamped because it
            // may lie outside the stretch, as 5401 does in a stretch ending at 5000; lo <= hi,
            // which clamp requires, is ensured above.
            if (std::isfinite(a) && std::isfinite(b))
                xs.insert(static_cast<int64_t>(std::clamp(std::round((a + b) / 2.0), lo, hi)));
        }
        for (const int64_t x : xs) {
            const Point3l pos(static_cast<int32_t>(x), static_cast<int32_t>(y), origin[2]);
            if (const std::optional<double> spare = holds(piece, turn, pos))
                out.push_back(Candidate{FloorSpot{turn.crank, pos}, *spare});
        }
    }
}

bool BareFloor::better(const Candidate& a, const Candidate& b) const {
    // More spare mass wins. Two infinite values differ by NaN, which fails this comparison, so
    // they count as equal and the position decides: first the smaller X, then the smaller Y.
    if (axles_ && std::fabs(a.spare - b.spare) > 1e-9)
        return a.spare > b.spare;
    if (a.spot.pos[0] != b.spot.pos[0])
        return a.spot.pos[0] < b.spot.pos[0];
    return a.spot.pos[1] < b.spot.pos[1];
}

std::optional<FloorSpot> BareFloor::spotFor(const IItem3d& piece, const PackAlgParam& alg) const {
    if (!vehicle_)
        return std::nullopt;
    const double m = piece.mass();
    if (payload_ != -1.0 && !ZEFA::massAtMost(load_ + m, payload_))
        return std::nullopt;
    // The centres the axles surely take, and those they take at all: the places of both are tried.
    const std::vector<std::pair<double, double>> ranges{centreRange(m, 1.0), centreRange(m, -1.0)};
    // If even the widened range is empty, no centre along X suits the axles. The narrowed one may
    // be empty on its own; addAcross then skips it.
    if (ranges[1].first > ranges[1].second)
        return std::nullopt;
    const Point3l origin = vehicle_->pos();
    const int64_t length = vehicle_->size(0), width = vehicle_->size(1), height = vehicle_->size(2);
    std::vector<Candidate> found;
    for (const Turn& turn : turnsOf(piece, alg)) {
        const auto [l, w, h] = turn.sides;
        if (l > length || w > width || h > height)
            continue;
        // A box reaching the piece's height, or resting on its top, stands in its column.
        std::vector<const Box*> column;
        for (const Box& b : boxes_)
            if (b.lo[2] <= origin[2] + h && b.hi[2] > origin[2])
                column.push_back(&b);
        const int64_t y0 = origin[1], y1 = origin[1] + width - w;
        // Rows are tried at both side walls and flush against either side of each box in the
        // column. The size check above ensures y0 <= y1.
        std::set<int64_t> across{y0, y1};
        for (const Box* b : column)
            for (const int64_t y : {b->hi[1], b->lo[1] - w})
                if (y >= y0 && y <= y1)
                    across.insert(y);
        for (const int64_t y : across)
            addAcross(piece, turn, y, column, ranges, found);
    }
    if (found.empty())
        return std::nullopt;
    // A candidate replaces the best only when strictly better, so on a full tie the earlier turn
    // stays.
    const Candidate* best = &found.front();
    for (const Candidate& c : found)
        if (better(c, *best))
            best = &c;
    return best->spot;
}

// Records the piece as addSet does for a packed set, without checking the spot again: it has to be
// one that spotFor gave for this piece with the state unchanged since.
void BareFloor::take(const IItem3d& piece, const FloorSpot& spot) {
    Box box{{spot.pos[0], spot.pos[1], spot.pos[2]}, {spot.pos[0], spot.pos[1], spot.pos[2]}};
    for (uint16_t w = 0; w < 3; ++w)
        box.hi[w] += piece.size(Crank3d::itemAxis(spot.crank, w));
    boxes_.push_back(box);
    const double m = piece.mass();
    load_ += m;
    carried_ += m;
    moment_ += m * piece.placedMassCentre(spot.crank, spot.pos)[0];
}

} // namespace ZEFA::KBX
