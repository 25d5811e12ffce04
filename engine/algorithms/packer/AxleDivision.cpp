#include "engine/algorithms/packer/AxleDivision.h"

#include "engine/algorithms/packer/AxleVector.h"
#include "engine/algorithms/packer/Item4AlgAxle.h"
#include "engine/model/interfaces/IVehAxles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

// A record with its axle vector and key, each computed once.
struct KeyedAxleItem {
    Item4AlgAxle record;
    ZEFA::tVector<double> vector;
    double key = 0.0;
};

using KeyedAxleList = std::list<KeyedAxleItem>;

// Summed from the head, as a part is measured.
ZEFA::tVector<double> keyedPartVector(const KeyedAxleList& part) {
    ZEFA::tVector<double> sum(2, 0.0);
    for (const KeyedAxleItem& e : part)
        sum += e.vector;
    return sum;
}

// One axle's correction: `own` is its part's target, `other` the other part's.
void correctOneAxle(double& own, double& other, double overload, double otherLoad, uint32_t k) {
    if (own == 0.0 && other == -1.0 && k < 7)
        other = otherLoad;
    else if (own == 0.0 && other > 0.0 && k < 7)
        other = 0.9 * other;
    else if (own == 0.0 && other > 0.0 && (k == 7 || k == 8))
        other = 0.5 * other;
    else
        own = own <= overload ? 0.0 : own - overload;
}

// What an axle with the limit and the load can take of a mass added where it carries the share of it;
// the truncated centre adds up to one millimetre's lever of the whole mass over the span (none for
// axles at one place, which share every mass alike).
double axleRoom(double limit, double load, double share, double mass, double span) {
    const double lever = span > 0.0 ? 1.0 / span : 0.0;
    return std::max(0.0, (limit - load - mass * lever) / (share + lever));
}

// One overloaded axle relieved as above, its own part's target lowered by the overload; the other
// part, where it presses that axle too (a share above 0 of its mass), keeps no more than it took, and
// gives up what relieves the axle once the own part's target is 0.
void relieveAxle(double& own, double& other, double overload, double otherMass, double otherShare,
                 uint32_t k) {
    if (!(otherShare > 0.0)) {
        correctOneAxle(own, other, overload, otherMass, k);
        return;
    }
    const double taken = other == -1.0 ? otherMass : std::min(other, otherMass);
    if (own == 0.0) {
        other = std::max(0.0, taken - overload / otherShare);
        return;
    }
    own = own <= overload ? 0.0 : own - overload;
    other = taken;
}

// Halfway between the targets within the limits and those over them, unless they differ by less than
// the step.
bool halfwayTargets(double& ton1, double& ton2, const std::pair<double, double>& lo,
                    const std::pair<double, double>& hi, double step) {
    if (std::max(std::abs(hi.first - lo.first), std::abs(hi.second - lo.second)) < step)
        return false;
    ton1 = (lo.first + hi.first) / 2.0;
    ton2 = (lo.second + hi.second) / 2.0;
    return true;
}

} // namespace

void divideAxleItems(ItemList& items, const double& v1, const double& v2, const double& t1,
                     const double& t2) {
    ZEFA::tVector<double> first(2, 0.0), second(2, 0.0);
    first[0] = v1;
    first[1] = t1;
    second[0] = v2;
    second[1] = t2;
    const Item4AlgAxleCompare compare(first, second);

    KeyedAxleList sorted;
    // A block holds pieces of the elementary entries and follows their quantities: only those divide.
    // An entry without pieces left takes neither part's place.
    for (const ZEFA::Ptr<IItem>& entry : items.container()) {
        if (!entry || !entry->isElementary() || entry->quantity() == 0)
            continue;
        KeyedAxleItem e{Item4AlgAxle(entry), {}, 0.0};
        e.vector = e.record.axleVector();
        e.key = ZEFA::dot(e.vector, compare.direction());
        sorted.push_back(std::move(e));
    }
    sorted.sort([](const KeyedAxleItem& a, const KeyedAxleItem& b) { return a.key < b.key; });

    KeyedAxleList front, back;
    // The front part grows at its end, so a running sum adds in the order a fresh sum would.
    ZEFA::tVector<double> frontSum(2, 0.0);
    while (!sorted.empty()) {
        bool toFront;
        if (front.empty())
            toFront = true;
        else if (back.empty())
            toFront = false;
        else
            toFront = ZEFA::distance(frontSum, compare.first()) >
                      ZEFA::distance(keyedPartVector(back), compare.second());
        if (toFront) {
            frontSum += sorted.front().vector;
            front.splice(front.end(), sorted, sorted.begin());
        } else {
            back.splice(back.begin(), sorted, std::prev(sorted.end()));
        }
    }
    for (const KeyedAxleItem& e : front)
        e.record.entry->setQuantity(e.record.count);
    for (const KeyedAxleItem& e : back)
        e.record.entry->setQuantity(0);
}

namespace {

// An axle lifted below 0 kg: the part on the far side of the other axle lifts it; it gives up what lifts,
// by its share of the lifted axle where that is known (`lift`, kg the axle loses per kg of the part), else
// as much as the axle lacks.
void liftAxle(double& part, double taken, double lacking, double lift) {
    const double most = part == -1.0 ? taken : std::min(part, taken);
    const double relief = lift > 0.0 ? lacking / lift : lacking;
    part = most <= relief ? 0.0 : most - relief;
}

} // namespace

void correctAxleTargets(double& ton1, double& ton2, double front, double back, double fl, double bl,
                        uint32_t k) {
    if (front != -1.0 && fl > front)
        correctOneAxle(ton1, ton2, fl - front, bl, k);
    if (back != -1.0 && bl > back)
        correctOneAxle(ton2, ton1, bl - back, fl, k);
}

void correctAxleTargets(double& ton1, double& ton2, double front, double back, const AxleTry& done,
                        uint32_t k) {
    // A part ahead of the front axle lifts the back one, behind the back axle the front one.
    if (done.backLoad < 0.0)
        liftAxle(ton1, done.frontMass, -done.backLoad,
                 done.frontShares ? done.frontShares->first - 1.0 : 0.0);
    if (done.frontLoad < 0.0)
        liftAxle(ton2, done.rearMass, -done.frontLoad, done.frontShares ? -done.frontShares->second : 0.0);
    if (!done.frontShares) {
        correctAxleTargets(ton1, ton2, front, back, done.frontLoad, done.backLoad, k);
        return;
    }
    const auto [s1, s2] = *done.frontShares;
    if (front != -1.0 && done.frontLoad > front)
        relieveAxle(ton1, ton2, done.frontLoad - front, done.rearMass, s2, k);
    if (back != -1.0 && done.backLoad > back)
        relieveAxle(ton2, ton1, done.backLoad - back, done.frontMass, 1.0 - s1, k);
}

AxleTargetSearch::AxleTargetSearch(double front, double back, double payload)
    : front(front), back(back), payload(payload) {}

bool AxleTargetSearch::next(double& ton1, double& ton2, const AxleTry& done, uint32_t k) {
    const Targets tried{finiteTarget(ton1, done.frontMass), finiteTarget(ton2, done.rearMass)};
    const double step = axleMassStep(done.lightest);
    if (!done.within) {
        over = tried;
        if (!within) {
            // The part of an overloaded axle that stopped short of its target was not held by it (a load
            // behind an axle presses it with more than its mass): its correction starts from what it took.
            if (ton1 != -1.0 && ((front != -1.0 && done.frontLoad > front) || done.backLoad < 0.0))
                ton1 = std::min(ton1, done.frontMass);
            if (ton2 != -1.0 && ((back != -1.0 && done.backLoad > back) || done.frontLoad < 0.0))
                ton2 = std::min(ton2, done.rearMass);
            correctAxleTargets(ton1, ton2, front, back, done, k);
            return true;
        }
        return halfway(ton1, ton2, step);
    }
    within = tried;
    // Every piece went in.
    if (done.lightest < 0.0)
        return false;
    return over ? halfway(ton1, ton2, step) : raise(ton1, ton2, done);
}

double AxleTargetSearch::finiteTarget(double target, double mass) {
    return target == -1.0 ? mass : target;
}

bool AxleTargetSearch::halfway(double& ton1, double& ton2, double step) const {
    return halfwayTargets(ton1, ton2, *within, *over, step);
}

bool AxleTargetSearch::raise(double& ton1, double& ton2, const AxleTry& done) const {
    // The axle loads add up to the whole mass: together the axles take no more than their rooms.
    const double frontRoom = front == -1.0 ? 0.0 : std::max(0.0, front - done.frontLoad);
    const double backRoom = back == -1.0 ? 0.0 : std::max(0.0, back - done.backLoad);
    double room = frontRoom + backRoom;
    if (payload != -1.0)
        room = std::min(room, payload - done.frontMass - done.rearMass);
    // A part that stopped short of its target was held by its room or its pieces, not by the target.
    const bool frontHeld = ton1 != -1.0 && ton1 - done.frontMass < done.lightest;
    const bool rearHeld = ton2 != -1.0 && ton2 - done.rearMass < done.lightest;
    if (room < done.lightest || (!frontHeld && !rearHeld))
        return false;
    double frontShare = frontHeld ? 1.0 : 0.0;
    if (frontHeld && rearHeld)
        frontShare = front != -1.0 && back != -1.0 ? frontRoom / (frontRoom + backRoom) : 0.5;
    ton1 += frontShare * room;
    ton2 += (1.0 - frontShare) * room;
    return true;
}

AxleCutSearch::AxleCutSearch(double front, double back, double payload)
    : front(front), back(back), payload(payload) {}

bool AxleCutSearch::cut(double& ton1, double& ton2, const AxleTry& done) const {
    if (!done.frontShares)
        return false;
    const auto [s1, s2] = *done.frontShares;
    const double m1 = done.frontMass;
    const double m2 = done.rearMass;
    const double mass = m1 + m2;
    // The overloads, each with the share of either part's mass that it bears.
    struct Overload {
        double over, share1, share2;
    };
    // An axle lifted below 0 kg counts as overloaded by what it lacks: a part lifting it (ahead of the front
    // axle, behind the back one) relieves it by what it gives up times its lever.
    const Overload overloads[] = {
        {front != -1.0 && done.frontLoad > front ? done.frontLoad - front : 0.0, s1, s2},
        {back != -1.0 && done.backLoad > back ? done.backLoad - back : 0.0, 1.0 - s1, 1.0 - s2},
        {payload != -1.0 && mass > payload ? mass - payload : 0.0, 1.0, 1.0},
        {done.frontLoad < 0.0 ? -done.frontLoad : 0.0, -s1, -s2},
        {done.backLoad < 0.0 ? -done.backLoad : 0.0, s1 - 1.0, s2 - 1.0},
    };
    // What one part gives up to relieve every overload by the lever rule, one kilogram more; -1.0
    // when it cannot.
    const auto relief = [&overloads](bool first, double partMass) {
        double r = 0.0;
        for (const Overload& o : overloads) {
            if (o.over <= 0.0)
                continue;
            const double share = first ? o.share1 : o.share2;
            if (!(share > 0.0))
                return -1.0;
            r = std::max(r, o.over / share);
        }
        r += 1.0;
        return r < partMass ? r : -1.0;
    };
    const double r1 = relief(true, m1);
    const double r2 = relief(false, m2);
    if (r1 >= 0.0 || r2 >= 0.0) {
        const bool byFront = r2 < 0.0 || (r1 >= 0.0 && r1 <= r2);
        ton1 = byFront ? m1 - r1 : m1;
        ton2 = byFront ? m2 : m2 - r2;
        return true;
    }
    // Both parts alike: the axle loads above the empty vehicle's grow with the masses.
    double scale = 1.0;
    for (const Overload& o : overloads) {
        const double load = o.share1 * m1 + o.share2 * m2;
        if (o.over > 0.0)
            scale = std::min(scale, load > o.over ? 1.0 - o.over / load : 0.0);
    }
    if (mass > 0.0)
        scale -= 1.0 / mass;
    if (!(scale > 0.0))
        return false;
    ton1 = scale * m1;
    ton2 = scale * m2;
    return true;
}

double AxleCutSearch::kept(const AxleTry& done) const {
    double ton1 = 0.0, ton2 = 0.0;
    return cut(ton1, ton2, done) ? ton1 + ton2 : -1.0;
}

bool AxleCutSearch::start(double& ton1, double& ton2, const AxleTry& done) {
    within.reset();
    over = Targets{done.frontMass, done.rearMass};
    return cut(ton1, ton2, done);
}

bool AxleCutSearch::next(double& ton1, double& ton2, const AxleTry& done) {
    const Targets tried{ton1, ton2};
    if (done.within) {
        within = tried;
        // Every piece went in.
        if (done.lightest < 0.0)
            return false;
    } else {
        over = tried;
        if (!within)
            return cut(ton1, ton2, done);
    }
    return over && halfwayTargets(ton1, ton2, *within, *over, axleMassStep(done.lightest));
}

ZEFA::Ptr<PackResultElement> joinAxleParts(const ZEFA::Ptr<IBox>& vehicle,
                                           const ZEFA::Ptr<PackResultElement>& first,
                                           const ZEFA::Ptr<PackResultElement>& second) {
    // A part without pack manager placed nothing: the join goes into the element that has one.
    const bool swap = !(first && first->pset_value) && second && second->pset_value;
    const ZEFA::Ptr<PackResultElement>& into = swap || !first ? second : first;
    const ZEFA::Ptr<PackResultElement>& from = swap || !first ? first : second;
    if (!into)
        return nullptr;
    if (from && from != into && from->pset_value && into->pset_value &&
        from->pset_value != into->pset_value) {
        const ZEFA::Ptr<IPackManager> sets = from->pset_value;
        const ZEFA::tIter<ZEFA::Ptr<IPackedSet>> stop = sets->end();
        for (ZEFA::tIter<ZEFA::Ptr<IPackedSet>> it = sets->begin(); it != stop; ++it)
            into->pset_value->pushBack(*it);
    }
    const ZEFA::Ptr<IVehicle> target = vehicle ? vehicle->vehicle() : nullptr;
    if (into->vehicle_value != target)
        into->vehicle_value = target;
    if (from && from != into && from->quantity_value < into->quantity_value)
        into->quantity_value = from->quantity_value;
    into->initStorage();
    return into;
}

double axleFrontShare(const IVehAxles& axles, double x) {
    const ZEFA::Ptr<IVehicle> carrier = axles.vehicle();
    const double f = axles.frontAxlePos();
    const double d = (carrier ? static_cast<double>(carrier->size(0)) : 0.0) - axles.backAxlePos();
    return d > f ? (d - x) / (d - f) : 0.5;
}

std::pair<double, double> axleCentreRange(const IVehAxles& axles, double carried, double moment, double mass,
                                          double lever) {
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    const ZEFA::Ptr<IVehicle> carrier = axles.vehicle();
    if (!carrier || mass <= 0.0)
        return {-unbounded, unbounded};
    const double f = axles.frontAxlePos();
    const double d = static_cast<double>(carrier->size(0)) - axles.backAxlePos();
    const double span = d - f;
    if (span <= 0.0)
        return {-unbounded, unbounded};
    const double total = carried + mass;
    const double mf = axles.frontAxleMas(), mb = axles.backAxleMas();
    // The front axle bears less the farther back the centre, the back axle more.
    double lowest = ((lever - mb) * span - moment + total * f) / mass;
    double highest = (total * d - moment + (mf - lever) * span) / mass;
    if (const double limit = axles.frontAxleTon(); limit != -1.0)
        lowest = std::max(lowest, (total * d - moment - (limit - lever - mf) * span) / mass);
    if (const double limit = axles.backAxleTon(); limit != -1.0)
        highest = std::min(highest, ((limit - lever - mb) * span - moment + total * f) / mass);
    return {lowest, highest};
}

double axleSpareMass(const IVehAxles& axles, double mass, double frontLoad, double backLoad) {
    const ZEFA::Ptr<IVehicle> carrier = axles.vehicle();
    const double front = axles.frontAxleTon();
    const double back = axles.backAxleTon();
    if (!carrier || (front == -1.0 && back == -1.0))
        return -1.0;
    const double length = carrier->size(0);
    const double f = axles.frontAxlePos();
    const double d = length - axles.backAxlePos();
    // Crossed axles: no room is promised.
    if (d < f)
        return 0.0;
    const double span = d - f;
    double spare = -1.0;
    const auto limitBy = [&](double limit, double load, double share) {
        if (limit == -1.0)
            return;
        const double room = axleRoom(limit, load, share, mass, span);
        spare = spare == -1.0 ? room : std::min(spare, room);
    };
    // A piece at the body's front end puts most on the front axle, one at its back end on the back axle;
    // axles at one place share every mass alike.
    limitBy(front, frontLoad, span > 0.0 ? std::max(d, 0.0) / span : 0.5);
    limitBy(back, backLoad, span > 0.0 ? std::max(length - f, 0.0) / span : 0.5);
    // Ahead of the front axle a piece lifts the back one, behind the back axle the front one: neither
    // may go below 0 kg.
    const auto keepAboveNothing = [&](double load, double lift) {
        if (!(lift > 0.0))
            return;
        const double room = std::max(0.0, (load - mass / span) / (lift + 1.0 / span));
        spare = spare == -1.0 ? room : std::min(spare, room);
    };
    if (span > 0.0) {
        keepAboveNothing(backLoad, std::max(f, 0.0) / span);
        keepAboveNothing(frontLoad, std::max(length - d, 0.0) / span);
    }
    return spare;
}

double axleSpareMass(const PackResultElement& loaded) {
    const auto* axles = ZEFA::fastCast<const IVehAxles>(loaded.vehicle_value.get());
    if (!axles)
        return -1.0;
    return axleSpareMass(*axles, loaded.mass() + loaded.vehicle_value->loadMass(), loaded.frontAxleLoad(),
                         loaded.backAxleLoad());
}

double emptyAxleSpareMass(const IVehicle& vehicle) {
    const auto* axles = ZEFA::fastCast<const IVehAxles>(&vehicle);
    if (!axles)
        return -1.0;
    const double own = vehicle.loadMass();
    const double share = own > 0.0 ? axleFrontShare(*axles, vehicle.massCenter()[0]) : 0.0;
    return axleSpareMass(*axles, own, axles->frontAxleMas() + own * share,
                         axles->backAxleMas() + own * (1.0 - share));
}

} // namespace ZEFA::KBX
