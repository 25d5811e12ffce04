#pragma once
// Whole tasks planned through the program's calculation: a new user's first-day task (two 7.5 t
// lorries and a 20' container, ten EUR pallets, 140 pieces in two groups of orders 1 and 2) and
// generated tasks of several vehicles, pallet stocks, item groups and orders (round pieces, low pallets
// that stack and vehicles with odd axles among them when asked); task files planned as they stand; a plan
// and its Run Add Pack as the main window makes them; the pallets a plan stands on loaded pallets; and an
// audit of a finished plan: the result check, every piece and every pallet accounted for once, the pallet
// stocks, the axle limits (by its own lever rule from the boxes' masses) and payloads, the vehicle rows and
// pallet stocks a plan and its Run Add Pack hold, the members of incompatible groups a vehicle holds
// together, the loading of every vehicle and pallet as the loading judge sees it (fragility and load limits
// included), whether a piece of the rest has a place on the floor of a vehicle the plan uses, and whether a
// Run Add Pack of the plan's own rest onto it finds anything left to load. Free of the test framework, so
// that benchmarks plan with it too.

#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Random.h"
#include "support/AxleLever.h"
#include "support/FloorPlaces.h"
#include "support/LoadingCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// One item row: sides in mm, mass in kg; a group of kind 0, 1 or 2 with `sets` sets (0: no group) and
// an order (noOrder: none), as the items table sets them.
struct PlanGoods {
    std::string name;
    uint32_t length, width, height, quantity;
    double mass;
    uint16_t group = 0;
    uint16_t kind = 0;
    uint32_t sets = 1;
    uint32_t order = noOrder;
};

inline void addPlanGoods(Objective& o, const PlanGoods& g) {
    const Ptr<IItem3d> item = o.newItem();
    auto* plain = dynamic_cast<Item3dImpl*>(item.get());
    plain->name_value = g.name;
    plain->size_value[0] = g.length;
    plain->size_value[1] = g.width;
    plain->size_value[2] = g.height;
    plain->mass_value = g.mass;
    plain->order_value = g.order;
    plain->setQuantity(g.quantity);
    if (g.group != 0) {
        plain->setGroupLow(g.group);
        plain->setGroupMid(g.kind);
        plain->setGroupHigh(static_cast<uint16_t>(g.sets > 0 ? g.quantity / g.sets : 0));
    }
    o.items()->push_back(item);
}

// A vehicle row of the kind (0 container, 1 lorry), sides in mm and tonnage in kg.
inline Ptr<IVehicle> planVehicle(Objective& o, int8_t kind, const char* name, uint32_t l, uint32_t w,
                                 uint32_t h, double tonnage, uint32_t quantity) {
    const Ptr<IVehicle> v = o.newVehicle(kind, name, nullptr);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    v->setTonnage(tonnage);
    v->setQuantity(quantity);
    return v;
}

// The shipped common vehicles "Lorry 7.5 t" (with its axles) and "20' Standard", and a lorry of 7.2 m
// without axle limits.
inline Ptr<IVehicle> planLorry75(Objective& o, uint32_t quantity) {
    const Ptr<IVehicle> v = planVehicle(o, 1, "Lorry 7.5 t", 6100, 2450, 2400, 2800.0, quantity);
    if (auto* axles = dynamic_cast<IVehAxles*>(v.get())) {
        axles->setFrontAxlePos(-600);
        axles->setFrontAxleTon(3500.0);
        axles->setFrontAxleMas(2500.0);
        axles->setBackAxlePos(2000);
        axles->setBackAxleTon(5400.0);
        axles->setBackAxleMas(2200.0);
    }
    return v;
}

inline Ptr<IVehicle> planContainer20(Objective& o, uint32_t quantity) {
    return planVehicle(o, 0, "20' Standard", 5898, 2352, 2393, 28180.0, quantity);
}

inline Ptr<IVehicle> planLorry72(Objective& o, uint32_t quantity) {
    return planVehicle(o, 1, "Lorry 7.2 m", 7200, 2450, 2400, 10000.0, quantity);
}

// A 13.6 m semi-trailer whose front rests on its king-pin 1,200 mm behind the front wall (12,000 kg, 7,000
// of them the empty vehicle's), its back axle 1,300 mm before the back (18,000 kg, 6,000 empty).
inline Ptr<IVehicle> planSemiTrailer(Objective& o, uint32_t quantity) {
    const Ptr<IVehicle> v = planVehicle(o, 4, "Semi-trailer 13.6 m", 13600, 2480, 2700, 24000.0, quantity);
    if (auto* axles = dynamic_cast<IVehAxles*>(v.get())) {
        axles->setFrontAxlePos(1200);
        axles->setFrontAxleTon(12000.0);
        axles->setFrontAxleMas(7000.0);
        axles->setBackAxlePos(1300);
        axles->setBackAxleTon(18000.0);
        axles->setBackAxleMas(6000.0);
    }
    return v;
}

// The shipped common vehicles, read from the folder of the algorithm file (empty when unread).
inline Ptr<VehicleList> shippedVehicles(const char* algFile) {
    const std::filesystem::path file = std::filesystem::path(algFile).parent_path() / "veh_com.xml";
    Ptr<Objective> read(new Objective);
    read->newTask();
    if (read->loadFile(file.string().c_str(), dataVehicles) != -dataVehicles)
        read->vehicles()->clear();
    return read->vehicles();
}

// A copy of the shipped vehicle of the name; null when the list has none.
inline Ptr<IVehicle> shippedVehicle(const Ptr<VehicleList>& list, const std::string& name) {
    for (const Ptr<IVehicle>& v : *list)
        if (v && v->name() == name)
            return Ptr<IVehicle>(ZEFA::cloneAs<IVehicle>(v.get(), nullptr));
    return nullptr;
}

// A pallet row as a new row of the pallets table, with its pan, name, stock (-1 unlimited) and the
// greatest height of a loaded pallet (0 none).
inline Ptr<PalletVehicle> planPallet(Objective& o, const std::string& name, uint32_t length, uint32_t width,
                                     uint32_t stock, uint32_t maxHeight = 1800) {
    const Ptr<PalletVehicle> p = o.newPallet();
    p->setName(name);
    p->setPanSize(0, length);
    p->setPanSize(1, width);
    p->setPanHeight(144);
    p->setMaxHeight(maxHeight);
    p->setQuantity(stock);
    o.pallets()->push_back(Ptr<IVehicle>(p));
    return p;
}

// A new task with the algorithm read from `algFile` (the built-in one when null) at speed level 0.
inline Ptr<Objective> planObjective(const char* algFile) {
    Ptr<Objective> o(new Objective);
    o->newTask();
    if (algFile) {
        Ptr<Objective> read(new Objective);
        read->loadXml(algFile, dataAlg);
        if (read->alg)
            o->alg = ZEFA::cloneAs<IKubrix>(read->alg.get(), nullptr);
    }
    o->setSpeed(0);
    return o;
}

// A new user's first-day task: two 7.5 t lorries and a 20' container, ten EUR pallets, 140 pieces in
// two groups of whole sets, the first of order 1, the second of order 2.
inline Ptr<Objective> firstDayTask(const char* algFile, bool orders) {
    Ptr<Objective> o = planObjective(algFile);
    o->vehicles()->push_back(planLorry75(*o, 2));
    o->vehicles()->push_back(planContainer20(*o, 1));
    planPallet(*o, "EUR pallet", 1200, 800, 10);
    const std::vector<PlanGoods> goods = {
        {"Dishwasher", 600, 600, 850, 5, 45.0, 1, 0, 5, 1},
        {"Oven", 600, 600, 600, 5, 35.0, 1, 0, 5, 1},
        {"Carton 400x300x300", 400, 300, 300, 30, 6.0, 1, 0, 5, 1},
        {"Microwave", 500, 400, 300, 20, 15.0, 2, 0, 10, 2},
        {"Carton 600x400x400", 600, 400, 400, 40, 12.0, 2, 0, 10, 2},
        {"Carton 300x200x200", 300, 200, 200, 40, 4.0, 2, 0, 10, 2},
    };
    for (const PlanGoods& g : goods)
        addPlanGoods(*o, g);
    o->alg->setParam(3, orders, 0);
    return o;
}

// What a generated task holds.
// A setting of the algorithm: its parameter's index, whether it is on, its value.
struct AlgSetting {
    int8_t index;
    bool on;
    uint32_t value;
};

inline void applyAlgSettings(IKubrix& alg, const std::vector<AlgSetting>& settings) {
    for (const AlgSetting& setting : settings)
        alg.setParam(setting.index, setting.on, setting.value);
}

struct PlanScenario {
    uint32_t seed;
    // Pallet rows with a stock (else unlimited), and pallets only (no vehicle rows).
    bool limitedPallets;
    bool palletsOnly;
    // Groups of these kinds (none when empty), orders, axle limits, the packing principle.
    std::vector<uint16_t> groupKinds;
    bool orders;
    bool axles;
    uint16_t principle;
    // 1: pallets into the vehicles; 2: the loose pieces around them too.
    uint32_t palletUse = 1;
    // Load limits (5-60 kg on a face, on about half the items) and fragility (one item in seven) mixed in.
    bool limits = false;
    // The vehicles: the lorries and containers above, or the shipped covered wagon under its roof or with
    // the roof taken off.
    enum Fleet : uint8_t { lorries, roofedWagon, openWagon };
    Fleet fleet = lorries;
    // Floor-only item types mixed in (one in six, and one in twelve standing in a pile of its own on the
    // floor), drawn apart from the rest of the task so that the other items stay as they are.
    bool floorOnly = false;
    // Round item types mixed in (one in three: half of them only upright, the others any way, so lying
    // too; half stored without a width, as a task file holds them, half as wide as their diameter), drawn
    // apart from the rest of the task so that the other items stay as they are.
    bool round = false;
    // The speed level of the calculation (0 the fastest).
    uint32_t speed = 0;
    // The overfall allowance, mm (0 none).
    uint32_t overfall = 0;
    // Low pallets that stack in the vehicles: each pallet row's loads at most 700-1100 high, a row of half
    // pallets (800 x 600) as low and a row of reels (round, any way, so lying too, half of them only on the
    // floor), drawn apart from the rest of the task so that the other rows and items stay as they are.
    bool stackedPallets = false;
    // A fleet whose vehicles with axle limits take loose pieces only: a lorry of 7.2 m without axle limits
    // first, which the pallets (stocks of one to four) reach, then a 13.6 m semi-trailer on its king-pin
    // and the 7.5 t lorry; machines of 0.8-2.5 t, more than a pallet bears, drawn apart from the rest of
    // the task so that the other items stay as they are.
    bool looseAxleFleet = false;
    // Vehicles with odd axles, one of each kind listed (none when empty), then a 7.2 m lorry of 3,000 kg
    // without axle limits; crates and machines of 0.2-2.5 t, drawn apart from the rest of the task so that
    // the other items stay as they are.
    enum OddAxles : uint8_t {
        axlesAtOnePlace,
        axlesAheadOfTheBody,
        axlesBehindTheBody,
        frontAxleUnlimited,
        backAxleUnlimited,
        kingPinOnly,
        centreAxleTrailer,
        oddAxleKinds
    };
    std::vector<uint8_t> oddAxles = {};
    // Further settings of the algorithm, each its parameter's index, whether on and its value, set last.
    std::vector<AlgSetting> settings = {};
};

// The name of a vehicle with odd axles of the kind.
inline std::string oddAxleName(uint8_t kind) {
    static const char* const names[] = {
        "Axles at one place",  "Axles ahead of the body", "Axles behind the body", "Front axle unlimited",
        "Back axle unlimited", "King-pin only",           "Centre-axle trailer"};
    return kind < PlanScenario::oddAxleKinds ? names[kind] : "odd axles";
}

// The scenarios of the whole-plan checks and of the benchmark: several vehicles, limited and
// unlimited pallet stocks, pallets only, groups of kinds 0, 1 and 2, orders, axle limits and the
// packing principles 0, 2 and 256.
inline const std::vector<PlanScenario>& planScenarios() {
    // Seed, limited pallets, pallets only, group kinds, orders, axles, principle, pallet use.
    static const std::vector<PlanScenario> table = {
        {1, true, false, {0}, true, false, 0},
        {2, true, false, {1}, false, true, 0},
        {3, true, false, {2}, true, true, 2},
        {4, false, false, {0, 1}, true, false, 0},
        {5, true, true, {0}, false, false, 0},
        {6, false, true, {}, true, false, 2},
        {7, true, false, {0, 2}, true, true, 256},
        {8, true, false, {}, true, false, 2, 2},
        {9, true, false, {0, 1, 2}, false, false, 0, 2},
        {10, false, false, {1, 2}, true, true, 256},
        {11, true, true, {2}, true, false, 256},
        {12, true, false, {0}, true, true, 0, 2},
    };
    return table;
}

inline std::string oddAxleNames(const PlanScenario& s) {
    std::string names;
    for (const uint8_t kind : s.oddAxles)
        names += (names.empty() ? ", odd axles: " : " and ") + oddAxleName(kind);
    return names;
}

inline std::string planScenarioName(const PlanScenario& s) {
    std::string kinds;
    for (uint16_t k : s.groupKinds)
        kinds += std::to_string(k);
    return "seed " + std::to_string(s.seed) +
           (s.limitedPallets ? ", limited pallets" : ", unlimited pallets") +
           (s.palletsOnly ? ", pallets only" : "") + (kinds.empty() ? "" : ", group kinds " + kinds) +
           (s.orders ? ", orders" : "") + (s.axles ? ", axles" : "") + ", principle " +
           std::to_string(s.principle) + ", pallet use " + std::to_string(s.palletUse) +
           (s.limits ? ", load limits" : "") +
           (s.fleet == PlanScenario::roofedWagon ? ", covered wagon"
            : s.fleet == PlanScenario::openWagon ? ", covered wagon without roof"
                                                 : "") +
           (s.floorOnly ? ", floor-only pieces" : "") + (s.round ? ", round pieces" : "") +
           (s.speed != 0 ? ", speed level " + std::to_string(s.speed) : "") +
           (s.overfall != 0 ? ", overfall " + std::to_string(s.overfall) : "") +
           (s.stackedPallets ? ", low pallets" : "") +
           (s.looseAxleFleet ? ", axle vehicles without pallets" : "") + oddAxleNames(s);
}

// The loads each pair of opposite faces of the item bears, kg, across its length, width and height
// (-1.0 no limit).
inline void setPlanLoads(Item3dImpl& item, double length, double width, double height) {
    for (uint16_t face = 0; face < 6; ++face)
        item.press_value[face] = face < 2 ? length : face < 4 ? width : height;
}

inline void setPlanFragility(Item3dImpl& item, uint32_t fragility) {
    for (uint32_t& f : item.fragility_value)
        f = fragility;
}

// Makes the item round for a draw of 0 (only upright) or 1 (any way), its diameter its length, its width
// kept as wide as that or not at all; any other draw leaves it a box.
inline void makeRound(Item3dImpl& item, uint32_t draw, bool widthKept) {
    if (draw > 1)
        return;
    item.kind_value = kindCylinder;
    item.size_value[1] = widthKept ? item.size_value[0] : 0;
    if (draw == 0)
        item.dir_restrict_value[2] = 2;
}

// The shipped covered wagon of the folder of the algorithm file, its roof taken off unless `roof`;
// null when the file holds none.
inline Ptr<IVehicle> planWagon(const char* algFile, bool roof) {
    const Ptr<IVehicle> car =
        algFile ? shippedVehicle(shippedVehicles(algFile), "Covered Wagon, Two-Axle") : nullptr;
    if (car && !roof)
        dynamic_cast<IVehRoof&>(*car).setRoofSize(0);
    return car;
}

// Sets a vehicle's axles: each one's distance from its end of the body (from the front and from the back),
// the load it may carry (-1.0 no limit) and the empty vehicle's load on it.
inline void setPlanAxles(IVehicle& v, int32_t frontPos, double frontTon, double frontMas, int32_t backPos,
                         double backTon, double backMas) {
    auto& axles = dynamic_cast<IVehAxles&>(v);
    axles.setFrontAxlePos(frontPos);
    axles.setFrontAxleTon(frontTon);
    axles.setFrontAxleMas(frontMas);
    axles.setBackAxlePos(backPos);
    axles.setBackAxleTon(backTon);
    axles.setBackAxleMas(backMas);
}

// A vehicle with odd axles of the kind, its sides and limits drawn by `between` (whole numbers from and
// to): a trailer of 6-9 m whose two axles stand at one place within a metre of its middle; a lorry of 5-7 m
// whose axles' midpoint lies ahead of its body (the front axle 2.5-4 m ahead of it, the back one 0.5-1.5 m
// behind its front) or behind it (the other way round); a lorry of 5.8-7.2 m whose front or back axle has no
// limit; a 13.6 m semi-trailer whose king-pin alone has a limit; a centre-axle trailer of 6-9 m whose two
// axles stand 0.45-1.2 m apart about its middle.
template <class Between> Ptr<IVehicle> oddAxleVehicle(Objective& o, uint8_t kind, Between between) {
    const std::string name = oddAxleName(kind);
    // Drawn one after another, in this order, whatever the kind uses.
    const uint32_t trailer = 100 * between(60, 90), lorry = 100 * between(50, 70);
    const uint32_t lorryOneLimit = 100 * between(58, 72), payload = 1000 * between(8, 12);
    const int32_t shift = 100 * static_cast<int32_t>(between(0, 20)) - 1000;
    const int32_t ahead = 100 * static_cast<int32_t>(between(25, 40));
    const int32_t inside = 100 * static_cast<int32_t>(between(5, 15));
    const int32_t apart = 100 * static_cast<int32_t>(between(3, 8));
    const double frontTon = 1000.0 * between(5, 7), backTon = 1000.0 * between(5, 7);
    const double frontMas = 1000.0 * between(1, 2), backMas = 1000.0 * between(1, 2);
    switch (kind) {
    case PlanScenario::axlesAtOnePlace: {
        const Ptr<IVehicle> v = planVehicle(o, 3, name.c_str(), trailer, 2480, 2700, payload, 1);
        const int32_t at = static_cast<int32_t>(trailer / 2) + shift;
        setPlanAxles(*v, at, frontTon, frontMas, static_cast<int32_t>(trailer) - at, backTon, backMas);
        return v;
    }
    case PlanScenario::axlesAheadOfTheBody: {
        const Ptr<IVehicle> v = planVehicle(o, 1, name.c_str(), lorry, 2450, 2400, 9000.0, 1);
        setPlanAxles(*v, -ahead, 4000.0, 2000.0, static_cast<int32_t>(lorry) - inside, backTon, 2000.0);
        return v;
    }
    case PlanScenario::axlesBehindTheBody: {
        const Ptr<IVehicle> v = planVehicle(o, 1, name.c_str(), lorry, 2450, 2400, 9000.0, 1);
        setPlanAxles(*v, static_cast<int32_t>(lorry) - inside, frontTon, 2000.0, -ahead, 4000.0, 2000.0);
        return v;
    }
    case PlanScenario::frontAxleUnlimited:
    case PlanScenario::backAxleUnlimited: {
        const Ptr<IVehicle> v = planVehicle(o, 1, name.c_str(), lorryOneLimit, 2450, 2400, 9000.0, 1);
        const bool front = kind == PlanScenario::frontAxleUnlimited;
        setPlanAxles(*v, -600, front ? -1.0 : 3500.0, 2500.0, 2000, front ? 5400.0 : -1.0, 2200.0);
        return v;
    }
    case PlanScenario::kingPinOnly: {
        const Ptr<IVehicle> v = planVehicle(o, 4, name.c_str(), 13600, 2480, 2700, 24000.0, 1);
        setPlanAxles(*v, 1200, 12000.0, 7000.0, 1300, -1.0, 6000.0);
        return v;
    }
    default: {
        const Ptr<IVehicle> v = planVehicle(o, 3, name.c_str(), trailer, 2480, 2700, 10000.0, 1);
        const int32_t half = static_cast<int32_t>(trailer / 2);
        setPlanAxles(*v, half - apart, frontTon, 2000.0, half - apart / 2, backTon, 2000.0);
        return v;
    }
    }
}

// A generated task of the scenario; `part` 0 is the first task, 1 the one added by Run Add Pack.
// The same scenario and part give the same task.
inline Ptr<Objective> scenarioTask(const PlanScenario& s, uint32_t part, const char* algFile) {
    Ptr<Objective> o = planObjective(algFile);
    // Read before the seed: every task read reseeds the generator.
    const Ptr<IVehicle> car =
        s.fleet != PlanScenario::lorries ? planWagon(algFile, s.fleet == PlanScenario::roofedWagon) : nullptr;
    const uint32_t saved = ZEFA::randomState();
    ZEFA::randomSeed(s.seed * 7919u + part * 104729u + 17u);
    auto between = [](uint32_t lo, uint32_t hi) {
        return lo + static_cast<uint32_t>(ZEFA::randomNext()) % (hi - lo + 1);
    };
    if (s.looseAxleFleet) {
        o->vehicles()->push_back(planLorry72(*o, 1));
        o->vehicles()->push_back(planSemiTrailer(*o, 1));
        o->vehicles()->push_back(planLorry75(*o, 1));
    } else if (!s.oddAxles.empty()) {
        // Drawn apart below.
    } else if (!s.palletsOnly && s.fleet != PlanScenario::lorries) {
        if (car)
            o->vehicles()->push_back(car);
    } else if (!s.palletsOnly) {
        if (s.axles)
            o->vehicles()->push_back(planLorry75(*o, between(1, 2)));
        else
            o->vehicles()->push_back(planLorry72(*o, 1));
        o->vehicles()->push_back(planContainer20(*o, between(1, 2)));
    }
    const uint32_t palletTypes = s.palletsOnly ? between(1, 2) : between(1, 2);
    for (uint32_t p = 0; p < palletTypes; ++p) {
        const uint32_t stock = s.looseAxleFleet   ? between(1, 4)
                               : s.limitedPallets ? between(2, 8)
                                                  : 4294967295u;
        const Ptr<PalletVehicle> pallet = planPallet(*o, p == 0 ? "EUR" : "industrial", 1200,
                                                     p == 0 ? 800 : 1000, stock, between(0, 1) ? 1800 : 0);
        pallet->setTonnage(1000.0);
    }
    const uint32_t types = between(4, 7);
    for (uint32_t t = 0; t < types; ++t) {
        PlanGoods g{"p" + std::to_string(part) + "-" + std::to_string(t),
                    10 * between(20, 70),
                    10 * between(15, 50),
                    10 * between(10, 50),
                    between(3, 24),
                    static_cast<double>(between(2, 40))};
        if (!s.groupKinds.empty() && between(0, 3) != 0) {
            const uint32_t index = between(0, static_cast<uint32_t>(s.groupKinds.size()) - 1);
            g.group = static_cast<uint16_t>(index + 1);
            g.kind = s.groupKinds[index];
            g.sets = g.kind == 0 ? between(1, 3) : 1;
            g.quantity = g.quantity / g.sets * g.sets;
        }
        if (s.orders)
            g.order = between(0, 2) == 0 ? noOrder : between(1, 3);
        addPlanGoods(*o, g);
        auto& item = dynamic_cast<Item3dImpl&>(*o->items()->back());
        if (s.limits && between(0, 1) == 0)
            setPlanLoads(item, between(5, 60), between(5, 60), between(5, 60));
        if (s.limits && between(0, 6) == 0)
            setPlanFragility(item, between(1, 4));
    }
    if (s.floorOnly) {
        ZEFA::randomSeed(s.seed * 104723u + part * 7u + 3u);
        for (const Ptr<IItem>& item : *o->items()) {
            const uint32_t draw = between(0, 11);
            dynamic_cast<Item3dImpl&>(*item).only4bottom_value = draw < 2 ? 1 : draw == 2 ? 2 : 0;
        }
    }
    if (s.round) {
        ZEFA::randomSeed(s.seed * 15485867u + part * 13u + 5u);
        for (const Ptr<IItem>& item : *o->items()) {
            const uint32_t draw = between(0, 5);
            makeRound(dynamic_cast<Item3dImpl&>(*item), draw, between(0, 1) == 0);
        }
    }
    if (s.stackedPallets) {
        ZEFA::randomSeed(s.seed * 32452843u + part * 17u + 11u);
        for (const Ptr<IVehicle>& row : *o->pallets())
            if (auto* pallet = dynamic_cast<PalletVehicle*>(row.get()))
                pallet->setMaxHeight(100 * between(7, 11));
        const uint32_t stock = s.limitedPallets ? between(2, 8) : 4294967295u;
        planPallet(*o, "half", 800, 600, stock, 100 * between(7, 11))->setTonnage(400.0);
        const uint32_t diameter = 100 * between(4, 8), length = 100 * between(3, 6);
        addPlanGoods(*o, {"reel" + std::to_string(part), diameter, 0, length, between(2, 8),
                          static_cast<double>(between(40, 150))});
        auto& reel = dynamic_cast<Item3dImpl&>(*o->items()->back());
        makeRound(reel, 1, false);
        reel.only4bottom_value = between(0, 1);
    }
    if (s.looseAxleFleet) {
        ZEFA::randomSeed(s.seed * 49979687u + part * 19u + 13u);
        const uint32_t machines = between(2, 4);
        for (uint32_t m = 0; m < machines; ++m)
            addPlanGoods(*o, {"machine" + std::to_string(part) + "-" + std::to_string(m),
                              100 * between(12, 24), 100 * between(8, 12), 100 * between(10, 16),
                              between(2, 6), static_cast<double>(100 * between(8, 25))});
    }
    if (!s.oddAxles.empty()) {
        ZEFA::randomSeed(s.seed * 86028157u + part * 23u + 19u);
        for (const uint8_t kind : s.oddAxles)
            o->vehicles()->push_back(oddAxleVehicle(*o, kind, between));
        o->vehicles()->push_back(planVehicle(*o, 1, "Lorry 7.2 m", 7200, 2450, 2400, 3000.0, 1));
        const uint32_t heavy = between(2, 4);
        for (uint32_t m = 0; m < heavy; ++m)
            addPlanGoods(*o, {"heavy" + std::to_string(part) + "-" + std::to_string(m), 100 * between(8, 16),
                              100 * between(6, 12), 100 * between(6, 14), between(2, 8),
                              static_cast<double>(100 * between(2, 25))});
    }
    ZEFA::setRandomState(saved);
    auto* param = dynamic_cast<AlgParam*>(o->alg.get());
    if (param) {
        param->setPackPrinciple(s.principle);
        param->setParamValue<8>(s.overfall);
    }
    o->alg->setParam(3, s.orders, 0);
    o->alg->setParam(7, s.axles, 0);
    o->alg->setParam(6, true, s.palletUse);
    if (s.speed != 0)
        o->setSpeed(static_cast<int8_t>(s.speed));
    applyAlgSettings(*o->alg, s.settings);
    return o;
}

// The calculation of the task as Run makes it, not yet run.
inline Ptr<Solution> newPlan(Objective& o) {
    return o.newSolution("plan");
}

// Run Add Pack of the other task's content onto a copy of the plan, as the main window prepares it.
inline Ptr<Solution> newAddPack(const Ptr<Solution>& plan, Objective& other) {
    Ptr<Solution> copy(ZEFA::cloneAs<Solution>(plan.get(), nullptr));
    if (!copy->addPack(other.tsk))
        copy->prepare();
    return copy;
}

inline void runPlan(Solution& s) {
    s.limitTime(3600);
    s.run();
}

// The limited stocks of the working task's pallet rows, to audit a run against.
using StockCounts = std::map<const PalletVehicle*, uint32_t>;

inline StockCounts stockCounts(const Solution& s) {
    StockCounts stocks;
    const Ptr<VehicleList> pallets = s.rest ? s.rest->pallets() : nullptr;
    for (const Ptr<IVehicle>& p : pallets ? pallets->container() : VehicleList::Container())
        if (const auto* type = dynamic_cast<const PalletVehicle*>(p.get()))
            if (type->quantity() != 4294967295u)
                stocks[type] = type->quantity();
    return stocks;
}

// The stocks taken before a run, of the rows of the working task the solution holds after it: a plan
// kept from before a deadline holds a copy of the task the run began with (`before`), rows in order.
inline StockCounts stocksOfRowsHeld(const Solution& s, const ITask& before, const StockCounts& stocks) {
    if (s.rest.get() == &before || !s.rest || !before.pallets() || !s.rest->pallets())
        return stocks;
    StockCounts held;
    const VehicleList::Container& from = before.pallets()->container();
    const VehicleList::Container& to = s.rest->pallets()->container();
    for (auto f = from.begin(), t = to.begin(); f != from.end() && t != to.end(); ++f, ++t)
        if (const auto found = stocks.find(dynamic_cast<const PalletVehicle*>(f->get()));
            found != stocks.end())
            held[dynamic_cast<const PalletVehicle*>(t->get())] = found->second;
    return held;
}

// Pieces loaded and left, by item name.
using PieceCounts = std::map<std::string, uint32_t>;

inline void addPieces(PieceCounts& counts, const ItemQMap& map, uint32_t factor) {
    for (const auto& [item, n] : map)
        if (item && n * factor != 0)
            counts[item->name()] += n * factor;
}

inline PieceCounts taskPieces(const Ptr<ItemList>& items) {
    PieceCounts counts;
    addPieces(counts, makeItemQMap(items), 1);
    return counts;
}

// What the audit of a plan found: its faults in words (empty for a sound plan) and its figures.
struct PlanAudit {
    std::vector<std::string> faults;
    // Pieces in the vehicles (on pallets standing alone in a plan of pallets only), by name.
    PieceCounts loaded;
    uint32_t givenPieces = 0;
    uint32_t loadedPieces = 0;
    double loadedVolume = 0.0;
    // Mass of the vehicles' loads, kg, and the least load an axle with limits bears, as its element says.
    double loadedMass = 0.0;
    double lowestAxle = 1e300;
    uint32_t palletsInVehicles = 0;
    int32_t status = solNew;
};

// An audit's faults, one a line.
inline std::string faultsOf(const PlanAudit& audit) {
    std::string text;
    for (const std::string& f : audit.faults)
        text += f + "\n";
    return text;
}

// The group value of every item the solution holds or left, by name, as its algorithm reads it.
inline std::map<std::string, uint32_t> groupValues(const Solution& s) {
    std::map<std::string, uint32_t> groups;
    const PackAlgParam alg(s.alg.get());
    auto note = [&](const ItemQMap& map) {
        for (const auto& [item, n] : map)
            if (item)
                groups[item->name()] = item->group(alg);
    };
    for (const Ptr<PackResultElement>& e : s)
        if (e)
            note(e->itemQMap());
    if (const Ptr<ItemList> left = s.rest ? s.rest->items() : nullptr)
        note(makeItemQMap(left));
    return groups;
}

// The groups of whole sets (kind 0) whose loaded pieces make no whole number of common sets.
inline std::vector<std::string> brokenSets(const PieceCounts& loaded,
                                           const std::map<std::string, uint32_t>& groups) {
    std::map<uint16_t, std::map<std::string, uint32_t>> members;
    for (const auto& [name, g] : groups)
        if (g != 0 && GroupCode::kind(g) == 0 && GroupCode::perSet(g) != 0)
            members[GroupCode::number(g)][name] = loaded.count(name) ? loaded.at(name) : 0;
    std::vector<std::string> broken;
    for (const auto& [number, pieces] : members) {
        std::string line;
        bool whole = true;
        const uint32_t sets = pieces.begin()->second / GroupCode::perSet(groups.at(pieces.begin()->first));
        for (const auto& [name, n] : pieces) {
            const uint32_t perSet = GroupCode::perSet(groups.at(name));
            whole = whole && n % perSet == 0 && n / perSet == sets;
            line += " " + name + " " + std::to_string(n) + "/" + std::to_string(perSet);
        }
        if (!whole)
            broken.push_back("group " + std::to_string(number) + " loaded in broken sets:" + line);
    }
    return broken;
}

// A group of incompatible items: kind 1 (no vehicle holds every member) or 2 (one member a vehicle).
inline bool isIncompatibleGroup(uint32_t g) {
    return g != 0 && (GroupCode::kind(g) == 1 || GroupCode::kind(g) == 2);
}

// The vehicles holding members of a group of incompatible items that its kind forbids together: more
// than one member of a group of kind 2, every member of a group of kind 1 of several. Members are told
// apart by name and belong to the groups `groups` gives their names (number and kind), which holds
// every member.
inline std::vector<std::string> incompatibleFaults(const Solution& s,
                                                   const std::map<std::string, uint32_t>& groups) {
    using Members = std::map<uint32_t, std::set<std::string>>;
    auto groupOf = [&](const std::string& name) {
        const auto found = groups.find(name);
        const uint32_t g = found != groups.end() ? found->second : 0;
        return isIncompatibleGroup(g) ? g & (GroupCode::numberMask | GroupCode::kindMask) : 0;
    };
    Members members;
    for (const auto& [name, g] : groups)
        if (groupOf(name) != 0)
            members[groupOf(name)].insert(name);
    std::vector<std::string> faults;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet())
            continue;
        Members held;
        for (const auto& [item, n] : e->itemQMap())
            if (item && n != 0 && groupOf(item->name()) != 0)
                held[groupOf(item->name())].insert(item->name());
        for (const auto& [group, names] : held) {
            const bool kind2 = GroupCode::kind(group) == 2;
            if (names.size() < 2 || (!kind2 && names != members[group]))
                continue;
            std::string line;
            for (const std::string& name : names)
                line += " " + name;
            faults.push_back("incompatible: " + e->name() + " holds members of group " +
                             std::to_string(GroupCode::number(group)) + " of kind " +
                             std::to_string(GroupCode::kind(group)) + ":" + line);
        }
    }
    return faults;
}

// The pallets of each pallet row that a finished calculation uses: those its vehicles carry, or those
// standing alone in a plan of pallets only.
using PalletsUsed = std::map<const PalletVehicle*, uint32_t>;

inline PalletsUsed palletsUsed(const Solution& s, bool palletsOnly) {
    PalletsUsed used;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e)
            continue;
        if (e->isPallet()) {
            if (palletsOnly)
                if (const auto* type = dynamic_cast<const PalletVehicle*>(e->vehicle_value.get()))
                    used[type] += e->quantity();
            continue;
        }
        for (const auto& [item, n] : e->placedItemQMap())
            if (const auto* pallet = dynamic_cast<const PalletItem*>(item.get()))
                used[pallet->palletType().get()] += n * e->quantity();
    }
    return used;
}

// The loaded pallets in a plan's vehicles that stand on another loaded pallet, those of them on one whose
// load holds a round piece lying on its side, and those over such a piece at the top of that load, as the
// loading judge sees them.
struct PalletsOnPallets {
    uint32_t stacked = 0;
    uint32_t onRoundLoads = 0;
    uint32_t overLying = 0;
};

inline PalletsOnPallets palletsOnPallets(const Solution& s) {
    PalletsOnPallets counts;
    const auto across = [](const JudgedBox& a, const JudgedBox& b) {
        return a.lo[0] < b.hi[0] && b.lo[0] < a.hi[0] && a.lo[1] < b.hi[1] && b.lo[1] < a.hi[1];
    };
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet() || !e->packManager())
            continue;
        const std::vector<JudgedBox> judged = judgedBoxes(*e->packManager());
        for (const JudgedBox& upper : judged) {
            bool stacked = false, onRound = false, over = false;
            for (const JudgedBox& lower : judged) {
                if (!upper.pallet || !lower.pallet || lower.hi[2] != upper.lo[2] || !across(lower, upper))
                    continue;
                stacked = true;
                std::vector<const JudgedBox*> load;
                addLoadPieces(lower, load);
                for (const JudgedBox* piece : load)
                    if (piece->roundAxis >= 0 && piece->roundAxis != 2) {
                        onRound = true;
                        over = over || (piece->hi[2] == lower.hi[2] && across(*piece, upper));
                    }
            }
            counts.stacked += stacked ? 1 : 0;
            counts.onRoundLoads += onRound ? 1 : 0;
            counts.overLying += over ? 1 : 0;
        }
    }
    return counts;
}

// Audits the finished calculation against the pieces it was given (a Run Add Pack: those the plan
// loaded and those added) and the stocks its run began with: it ended without failure and passed
// the result check; every piece given is in one vehicle, on one pallet standing alone (a plan of
// pallets only) or in the rest; every pallet a vehicle carries is recorded once with the number
// carried, and no recorded pallet stands outside the vehicles of a plan with vehicles; the pallets
// used never exceed a limited stock, and the stock left is that stock less those pallets; the loading
// judge finds nothing wrong with the loading of any vehicle or pallet.
inline PlanAudit auditPlan(Solution& s, const PieceCounts& given, const StockCounts& before,
                           bool palletsOnly) {
    PlanAudit audit;
    auto fault = [&](const std::string& text) { audit.faults.push_back(text); };
    const int32_t status = s.status();
    audit.status = status;
    if (status >= solFailed)
        fault("status " + std::to_string(status));
    if (!s.checkResult())
        fault("the result check fails");
    if (const std::string read = s.readFault(); !read.empty())
        fault("read back it would be left out: " + read);
    for (const Ptr<PackResultElement>& e : s)
        if (e && e->packManager())
            for (const std::string& text : loadingFaults(*e))
                fault("loading of " + e->name() + ": " + text);

    std::map<const PackResultElement*, uint32_t> carried;
    const PalletsUsed used = palletsUsed(s, palletsOnly);
    PieceCounts accounted;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e)
            continue;
        if (e->isPallet()) {
            if (palletsOnly)
                addPieces(accounted, e->itemQMap(), e->quantity());
            continue;
        }
        addPieces(accounted, e->itemQMap(), e->quantity());
        for (const auto& [item, n] : e->placedItemQMap()) {
            const auto* pallet = dynamic_cast<const PalletItem*>(item.get());
            if (!pallet)
                continue;
            carried[pallet->element().get()] += n * e->quantity();
            audit.palletsInVehicles += n * e->quantity();
        }
        audit.loadedVolume += e->netVolume() * e->quantity();
        audit.loadedMass += e->mass() * e->quantity();
        if (const auto* ax = dynamic_cast<const IVehAxles*>(e->vehicle_value.get());
            ax && ax->hasAxleLimits())
            audit.lowestAxle = std::min({audit.lowestAxle, e->frontAxleLoad(), e->backAxleLoad()});
    }
    audit.loaded = accounted;
    for (const auto& [name, n] : accounted)
        audit.loadedPieces += n;
    if (palletsOnly)
        for (const Ptr<PackResultElement>& e : s)
            if (e && e->isPallet())
                audit.loadedVolume += e->netVolume() * e->quantity();

    std::map<const PackResultElement*, uint32_t> recorded;
    for (const Ptr<PackResultElement>& e : s)
        if (e && e->isPallet() && !palletsOnly) {
            recorded[e.get()] += e->quantity();
            if (carried.find(e.get()) == carried.end())
                fault("recorded pallet " + e->name() + " is in no vehicle");
        }
    for (const auto& [element, n] : carried) {
        const auto found = recorded.find(element);
        if (found == recorded.end())
            fault("a pallet in a vehicle is not recorded");
        else if (found->second != n)
            fault("pallet " + element->name() + " recorded " + std::to_string(found->second) + " times, " +
                  std::to_string(n) + " in vehicles");
    }

    if (const Ptr<ItemList> left = s.rest ? s.rest->items() : nullptr) {
        ItemQMap rest;
        left->addContentsToItemQMap(rest, 1);
        addPieces(accounted, rest, 1);
    }
    for (const auto& [name, n] : given)
        audit.givenPieces += n;
    for (const auto& [name, n] : given)
        if (accounted.count(name) == 0 ? n != 0 : accounted.at(name) != n)
            fault(name + ": " + std::to_string(n) + " given, " +
                  std::to_string(accounted.count(name) ? accounted.at(name) : 0) + " loaded and left");
    for (const auto& [name, n] : accounted)
        if (n != 0 && given.count(name) == 0)
            fault(name + ": not given, " + std::to_string(n) + " loaded and left");

    for (const auto& [type, stock] : before) {
        const uint32_t n = used.count(type) ? used.at(type) : 0;
        if (n > stock)
            fault(type->name() + ": " + std::to_string(n) + " pallets used of a stock of " +
                  std::to_string(stock));
        else if (type->quantity() != stock - n)
            fault(type->name() + ": stock " + std::to_string(stock) + ", " + std::to_string(n) + " used, " +
                  std::to_string(type->quantity()) + " left");
    }
    return audit;
}

// A vehicle or pallet row as the program matches one: pallet or vehicle, its kind, name and sides.
using PlanRowKey = std::tuple<bool, int8_t, std::string, uint32_t, uint32_t, uint32_t>;

inline PlanRowKey planRowKey(const IVehicle& v) {
    return {v.isPallet(), v.kind(), v.name(), v.size(0), v.size(1), v.size(2)};
}

inline std::string planRowName(const PlanRowKey& key) {
    return (std::get<0>(key) ? "pallet row " : "vehicle row ") + std::get<2>(key);
}

// The vehicles (alike ones counted each) and the pallets of each row that a finished calculation holds.
inline std::map<PlanRowKey, uint64_t> rowsHeld(const Solution& s, bool palletsOnly) {
    std::map<PlanRowKey, uint64_t> held;
    for (const Ptr<PackResultElement>& e : s)
        if (e && e->vehicle_value && !e->isPallet())
            held[planRowKey(*e->vehicle_value)] += e->quantity();
    for (const auto& [type, n] : palletsUsed(s, palletsOnly))
        if (type)
            held[planRowKey(*type)] += n;
    return held;
}

// The rows of the given tables (vehicles and pallets) that the calculation holds more of than their
// quantity or stock. After a Run Add Pack onto `earlier` a row may still hold what the plan held of it.
inline std::vector<std::string> fleetFaults(const Solution& s, const ITask& tables, const Solution* earlier,
                                            bool palletsOnly) {
    std::map<PlanRowKey, uint64_t> limits;
    std::set<PlanRowKey> unlimited;
    for (const Ptr<VehicleList>& list : {tables.vehicles(), tables.pallets()})
        for (const Ptr<IVehicle>& v : list ? list->container() : VehicleList::Container())
            if (v) {
                if (v->quantity() == 4294967295u)
                    unlimited.insert(planRowKey(*v));
                limits[planRowKey(*v)] += v->quantity();
            }
    const std::map<PlanRowKey, uint64_t> before =
        earlier ? rowsHeld(*earlier, palletsOnly) : std::map<PlanRowKey, uint64_t>();
    std::vector<std::string> faults;
    for (const auto& [key, n] : rowsHeld(s, palletsOnly)) {
        const auto limit = limits.find(key);
        if (limit == limits.end() || unlimited.count(key))
            continue;
        const uint64_t held = before.count(key) ? before.at(key) : 0;
        if (n > std::max(limit->second, held))
            faults.push_back("fleet: " + planRowName(key) + " held " + std::to_string(n) + " times of " +
                             std::to_string(limit->second) +
                             (earlier ? ", the plan held " + std::to_string(held) : std::string()));
    }
    return faults;
}

// The axle limits are in force for the calculation: axles on, and neither items of several orders nor
// the rows algorithm lift them, as the check before a run says.
inline bool axlesInForce(const Solution& s) {
    if (!s.alg || !s.alg->getParam(7, nullptr))
        return false;
    uint32_t principle = 0;
    s.alg->getParam(11, &principle);
    if (((principle >> 8) & 0xFF) != 0)
        return false;
    const Ptr<ItemList> items = s.task ? s.task->items() : nullptr;
    return !(s.alg->getParam(3, nullptr) && items && items->orderCount(PackAlgParam(s.alg.get())) > 1);
}

// Every loaded vehicle with axle limits within them and neither axle below 0 kg, where they are in force:
// as the vehicle's element says and by the lever rule.
inline std::vector<std::string> axleFaults(const Solution& s) {
    std::vector<std::string> faults;
    if (!axlesInForce(s))
        return faults;
    for (const Ptr<PackResultElement>& e : s) {
        const auto* axles =
            e && !e->isPallet() ? dynamic_cast<const IVehAxles*>(e->vehicle_value.get()) : nullptr;
        if (!axles || !axles->hasAxleLimits())
            continue;
        const auto [front, back, slack] = leverAxleLoads(*e, *axles);
        const bool lever = overAxleLimit(front, axles->frontAxleTon(), slack) ||
                           overAxleLimit(back, axles->backAxleTon(), slack) || belowNothing(front, slack) ||
                           belowNothing(back, slack);
        if (lever || e->axleStatus() == PackResultElement::axleOverloaded)
            faults.push_back("axles: " + e->name() + " front " + std::to_string(e->frontAxleLoad()) + " of " +
                             std::to_string(axles->frontAxleTon()) + " kg, back " +
                             std::to_string(e->backAxleLoad()) + " of " +
                             std::to_string(axles->backAxleTon()) + " kg; by the lever rule " +
                             std::to_string(front) + " and " + std::to_string(back) + " kg");
    }
    return faults;
}

// Every loaded vehicle and pallet within its payload while the algorithm weighs: its load summed box
// by box.
inline std::vector<std::string> payloadFaults(const Solution& s) {
    std::vector<std::string> faults;
    if (!s.alg || !s.alg->getParam(1, nullptr))
        return faults;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || !e->vehicle_value || !e->packManager() || e->vehicle_value->tonnage() == -1.0)
            continue;
        const double load = massAlongX(judgedBoxes(*e->packManager())).first;
        if (load > e->vehicle_value->tonnage() + 1e-6)
            faults.push_back("payload: " + e->name() + " carries " + std::to_string(load) + " of " +
                             std::to_string(e->vehicle_value->tonnage()) + " kg");
    }
    return faults;
}

// Every loaded vehicle's and pallet's figures as its element gives them (the page, the reports and the
// file show these): its mass, its pieces, its load height and, with axles, its axle loads, against the
// loading summed box by box.
inline std::vector<std::string> figureFaults(const Solution& s) {
    std::vector<std::string> faults;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || !e->vehicle_value || !e->packManager())
            continue;
        const std::vector<JudgedBox> boxes = judgedBoxes(*e->packManager());
        const double load = massAlongX(boxes).first;
        if (std::fabs(e->mass() - load) > 1e-6 * std::max(1.0, load))
            faults.push_back("figures: " + e->name() + " mass " + std::to_string(e->mass()) +
                             " where its boxes weigh " + std::to_string(load) + " kg");
        uint64_t placed = 0;
        for (const auto& [item, n] : e->placedItemQMap())
            placed += n;
        if (placed != boxes.size())
            faults.push_back("figures: " + e->name() + " holds " + std::to_string(placed) + " pieces where " +
                             std::to_string(boxes.size()) + " boxes stand");
        int64_t height = 0;
        for (const JudgedBox& b : boxes)
            height = std::max(height, b.hi[2]);
        if (e->loadHeight() != height)
            faults.push_back("figures: " + e->name() + " load height " + std::to_string(e->loadHeight()) +
                             " where its boxes reach " + std::to_string(height));
        const auto* axles = e->isPallet() ? nullptr : dynamic_cast<const IVehAxles*>(e->vehicle_value.get());
        if (!axles || !axles->vehicle())
            continue;
        const auto [front, back, slack] = leverAxleLoads(*e, *axles);
        if (std::fabs(e->frontAxleLoad() - front) > slack + 1e-6 ||
            std::fabs(e->backAxleLoad() - back) > slack + 1e-6)
            faults.push_back("figures: " + e->name() + " axles " + std::to_string(e->frontAxleLoad()) +
                             " / " + std::to_string(e->backAxleLoad()) + " kg where the lever gives " +
                             std::to_string(front) + " / " + std::to_string(back));
    }
    return faults;
}

// The orders are in force for the calculation: orders on and its items of several orders.
inline bool ordersInForce(const Solution& s) {
    const Ptr<ItemList> items = s.task ? s.task->items() : nullptr;
    return s.alg && s.alg->getParam(3, nullptr) && items && items->orderCount(PackAlgParam(s.alg.get())) > 1;
}

// The smallest and largest orders of the pieces the item stands for (a loaded pallet's load, piece by
// piece), none when no piece has an order.
inline std::optional<std::pair<uint32_t, uint32_t>> pieceOrders(const IItem& item, const PackAlgParam& alg) {
    ItemQMap pieces;
    if (const auto* pallet = dynamic_cast<const PalletItem*>(&item)) {
        if (pallet->element())
            pieces = pallet->element()->placedItemQMap();
    } else
        item.addContentsToItemQMap(pieces, 1);
    std::optional<std::pair<uint32_t, uint32_t>> orders;
    for (const auto& [piece, count] : pieces) {
        const uint32_t order = piece && count != 0 ? piece->order(alg) : noOrder;
        if (order == noOrder)
            continue;
        orders = orders ? std::make_pair(std::min(orders->first, order), std::max(orders->second, order))
                        : std::make_pair(order, order);
    }
    return orders;
}

// The vehicles whose packed sets, in their sequence, load a piece of an order before a piece of an earlier
// order: one fault each such piece. A loaded pallet counts with the smallest and largest orders of the
// pieces it holds; pieces without an order count nowhere.
inline std::vector<std::string> orderSequenceFaults(const Solution& s) {
    std::vector<std::string> faults;
    const PackAlgParam alg(s.alg.get());
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet())
            continue;
        std::optional<uint32_t> highest;
        for (uint32_t n = 0; const Ptr<IPackedSet> set = e->packedSet(n); ++n)
            for (const auto& [item, count] : e->setItems(set)) {
                const auto orders = item && count != 0 ? pieceOrders(*item, alg) : std::nullopt;
                if (!orders)
                    continue;
                if (highest && orders->first < *highest)
                    faults.push_back("order: " + e->name() + " loads " + item->name() + " of order " +
                                     std::to_string(orders->first) + " in set " + std::to_string(n) +
                                     " after order " + std::to_string(*highest));
                highest = std::max(highest.value_or(0), orders->second);
            }
    }
    return faults;
}

// The pieces of the plan's rest that the floor audit places: one of each item type of boxes or round
// pieces, ungrouped or a member of a group of incompatible items, as the algorithm reads groups, bulk,
// tares and freezing pieces aside.
inline std::vector<Ptr<IItem3d>> floorPieces(const Solution& s) {
    std::vector<Ptr<IItem3d>> pieces;
    const Ptr<ItemList> left = s.rest ? s.rest->items() : nullptr;
    if (!left)
        return pieces;
    const PackAlgParam alg(s.alg.get());
    for (const Ptr<IItem>& item : *left) {
        const Ptr<IItem3d> piece = ZEFA::ptr_cast<IItem3d>(item);
        if (piece && piece->isElementary() && piece->quantity() != 0 &&
            (piece->group(alg) == 0 || isIncompatibleGroup(piece->group(alg))) &&
            (piece->kind() == kindBox || piece->kind() == kindCylinder) && piece->freezable(alg) <= 0)
            pieces.push_back(piece);
    }
    return pieces;
}

// The piece may join the load (none for an unused vehicle): it is ungrouped, or the load holds a piece
// of its name and group (number and kind), so that its member stands there already.
inline bool joinsLoad(const PackResultElement* load, const IItem3d& piece, const PackAlgParam& alg) {
    const uint32_t g = piece.group(alg);
    if (g == 0)
        return true;
    const uint32_t member = GroupCode::numberMask | GroupCode::kindMask;
    if (load)
        for (const auto& [item, count] : load->placedItemQMap())
            if (count != 0 && item && item->name() == piece.name() &&
                (item->group(alg) & member) == (g & member))
                return true;
    return false;
}

// The words of a short place whose piece weighs more than its vehicle's axles take wherever it stands.
inline const std::string beyondAnywhere = "more than the axles take wherever it stands (";

// Whether the plan packs by planes under pallet use 1: its vehicles' loads are pallets only.
inline bool palletsOnlyInForce(const Solution& s) {
    uint32_t use = 0, principle = 0;
    const bool pallets = s.alg && s.alg->getParam(6, &use);
    if (s.alg)
        s.alg->getParam(11, &principle);
    return pallets && use == 1 && ((principle >> 8) & 0xFF) == 0;
}

// Under pallet use 1 of the planes, a vehicle holding a loaded pallet holds no piece beside its pallets.
inline std::vector<std::string> palletUseFaults(const Solution& s) {
    std::vector<std::string> faults;
    if (!palletsOnlyInForce(s))
        return faults;
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet() || !e->packManager())
            continue;
        const std::vector<JudgedBox> boxes = judgedBoxes(*e->packManager());
        if (std::none_of(boxes.begin(), boxes.end(), [](const JudgedBox& b) { return b.pallet; }))
            continue;
        for (const JudgedBox& b : boxes)
            if (!b.pallet)
                faults.push_back("pallets only: " + e->name() + " holds " + describe(b) +
                                 " beside its pallets");
    }
    return faults;
}

// The floor audit of a plan: for each vehicle loaded or left unused by the plan (freight cars too), and
// each piece of the rest above (a member of a group of incompatible items only on a load that holds that
// member), a place on its floor where the piece stands, against the
// side wall or a box, its column free up to its height and nothing resting on it, within the payload while
// the algorithm weighs and within both axle limits and neither axle below 0 kg by the lever rule where they
// are in force ("short" when found, naming the vehicle, the piece and the place, and whether the piece
// weighs more than the axles take wherever it stands). Where pallet use 1 of the planes leaves loose
// pieces on the pallets, a vehicle holding a loaded pallet, and a vehicle left unused while the task has
// pallets, is passed over: it takes pallets only.
inline std::vector<std::string> floorFaults(const Solution& s) {
    std::vector<std::string> faults;
    if (!s.alg)
        return faults;
    const bool palletsOnlyIn = palletsOnlyInForce(s);
    const bool weighs = s.alg->getParam(1, nullptr);
    const bool axles = axlesInForce(s);
    const std::vector<Ptr<IItem3d>> pieces = floorPieces(s);
    if (pieces.empty())
        return faults;
    const PackAlgParam alg(s.alg.get());
    const auto audit = [&](const FloorVehicle& vehicle, const std::string& name,
                           const PackResultElement* load) {
        const double anywhere = massTakenAnywhere(vehicle);
        for (const Ptr<IItem3d>& piece : pieces) {
            if (!vehicle.vehicle->fitsThroughDoor(ZEFA::ptr_cast<IBox>(piece)) ||
                !joinsLoad(load, *piece, alg))
                continue;
            const std::optional<FloorPlace> place = floorPlace(vehicle, *piece);
            if (!place)
                continue;
            std::string text = "short: " + name + " takes " + piece->name() + " on its floor " +
                               describe(*place) + ", load " + kgText(place->load) + " of " +
                               kgText(vehicle.payload);
            if (vehicle.axles)
                text += ", by the lever rule front " + kgText(place->axles.front) + " of " +
                        kgText(vehicle.axles->frontAxleTon()) + ", back " + kgText(place->axles.back) +
                        " of " + kgText(vehicle.axles->backAxleTon());
            if (vehicle.axles && piece->mass() > anywhere + 1e-6)
                text += ", " + beyondAnywhere + kgText(anywhere) + ")";
            faults.push_back(text);
        }
    };
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet() || !e->packManager() || !e->vehicle_value)
            continue;
        const FloorVehicle vehicle = floorVehicle(*e, weighs, axles);
        const bool palletHeld = std::any_of(vehicle.boxes.begin(), vehicle.boxes.end(),
                                            [](const JudgedBox& b) { return b.pallet; });
        if (vehicle.boxes.empty() || (palletsOnlyIn && palletHeld))
            continue;
        audit(vehicle, e->name(), e.get());
    }
    const Ptr<VehicleList> fleet = s.rest ? s.rest->vehicles() : nullptr;
    const Ptr<VehicleList> palletRows = s.rest ? s.rest->pallets() : nullptr;
    if (!fleet || (palletsOnlyIn && palletRows && !palletRows->empty()))
        return faults;
    for (const Ptr<IVehicle>& v : *fleet)
        if (v && !v->isPallet() && v->quantity() != 0)
            audit(floorVehicle(*v, weighs, axles), v->name() + " (unused)", nullptr);
    return faults;
}

// The audit of a calculation with the checks of its axle loads and payloads, of the rows it holds against the
// tables it was given (after a Run Add Pack onto `earlier`, those of the added task), of the members of
// incompatible groups its vehicles hold, by the groups of their names (the calculation's own when null), of
// the sequence of the orders each vehicle loads, and unless `floor` is false the floor audit of the
// calculation as a plan.
inline PlanAudit auditWithFleet(Solution& s, const PieceCounts& given, const StockCounts& before,
                                const ITask& tables, const Solution* earlier, bool palletsOnly,
                                const std::map<std::string, uint32_t>* groups = nullptr, bool floor = true) {
    PlanAudit audit = auditPlan(s, given, before, palletsOnly);
    const std::vector<std::string> incompatible = incompatibleFaults(s, groups ? *groups : groupValues(s));
    for (const std::vector<std::string>& more :
         {axleFaults(s), payloadFaults(s), figureFaults(s), fleetFaults(s, tables, earlier, palletsOnly),
          incompatible, palletUseFaults(s), orderSequenceFaults(s),
          floor ? floorFaults(s) : std::vector<std::string>()})
        audit.faults.insert(audit.faults.end(), more.begin(), more.end());
    return audit;
}

// The task planned and audited against its own pieces and tables.
inline PlanAudit planAudited(Objective& o, bool palletsOnly, Ptr<Solution>* kept = nullptr) {
    const Ptr<Solution> plan = newPlan(o);
    const StockCounts stocks = stockCounts(*plan);
    runPlan(*plan);
    if (kept)
        *kept = plan;
    return auditWithFleet(*plan, taskPieces(o.items()), stocks, *o.tsk, nullptr, palletsOnly);
}

// Run Add Pack of the other task onto the plan, audited against the pieces the plan loaded and
// those the other task adds, against the rows of `tables` (the other task's when null) and against the
// groups of `groups` (the calculation's own when null), its floor audited unless `floor` is false; `kept`
// gets the added calculation.
inline PlanAudit addPackAudited(const Ptr<Solution>& plan, const PlanAudit& planned, Objective& other,
                                bool palletsOnly, const ITask* tables = nullptr,
                                const std::map<std::string, uint32_t>* groups = nullptr,
                                Ptr<Solution>* kept = nullptr, bool floor = true) {
    const Ptr<Solution> added = newAddPack(plan, other);
    const StockCounts stocks = stockCounts(*added);
    runPlan(*added);
    if (kept)
        *kept = added;
    PieceCounts given = planned.loaded;
    for (const auto& [name, n] : taskPieces(other.items()))
        given[name] += n;
    return auditWithFleet(*added, given, stocks, tables ? *tables : *other.tsk, plan.get(), palletsOnly,
                          groups, floor);
}

// Run and recommend of a task: the plan audited, and each recommendation's trial audited as a plan of its
// own task (the plan's pieces and those the recommendation adds) against the task's tables, with its
// count.
struct RecommendRun {
    PlanAudit plan;
    std::vector<std::pair<int32_t, PlanAudit>> trials;
};

inline RecommendRun recommendAudited(Objective& o, bool palletsOnly, Ptr<Solution>* kept = nullptr) {
    const Ptr<Solution> plan = newPlan(o);
    plan->options = "-r";
    const StockCounts stocks = stockCounts(*plan);
    runPlan(*plan);
    if (kept)
        *kept = plan;
    RecommendRun run;
    run.plan = auditWithFleet(*plan, taskPieces(o.items()), stocks, *o.tsk, nullptr, palletsOnly);
    for (const Solution::Recom& r : plan->recommendations)
        if (r.solution && r.solution->task)
            run.trials.emplace_back(r.quantity,
                                    auditWithFleet(*r.solution, taskPieces(r.solution->task->items()),
                                                   StockCounts(), *o.tsk, nullptr, palletsOnly));
    return run;
}

// The numbers of the groups of whole sets whose members carry different orders (no order counts as one)
// as the algorithm reads groups and orders: none while either is off.
inline std::set<uint16_t> mixedOrderSetGroups(const ItemList& items, const PackAlgParam& alg) {
    std::map<uint16_t, std::set<uint32_t>> orders;
    for (const Ptr<IItem>& item : items)
        if (item && item->group(alg) != 0 && GroupCode::kind(item->group(alg)) == 0)
            orders[GroupCode::number(item->group(alg))].insert(item->order(alg));
    std::set<uint16_t> mixed;
    for (const auto& [number, set] : orders)
        if (set.size() > 1)
            mixed.insert(number);
    return mixed;
}

// What a whole plan leaves that it should have loaded had there been room, as a task with the plan's
// own vehicle and pallet tables (Run Add Pack adds of them what the plan left): every ungrouped piece of
// its rest (a member of a group of whole sets whose members carry different orders counts as one while
// orders are on, and goes without its group), the whole sets the rest holds of every member of a group
// of whole sets, and every piece of a member of a group of incompatible items (kinds 1 and 2), in its
// group: Run Add Pack continues that group, so its pieces obey it against what the vehicles hold.
inline Ptr<Objective> restTask(const Solution& plan) {
    Ptr<Objective> o(new Objective);
    o->newTask();
    const Ptr<ItemList> left = plan.rest ? plan.rest->items() : nullptr;
    if (!left || !plan.task)
        return o;
    const PackAlgParam alg(plan.alg.get());
    const std::set<uint16_t> mixed = plan.task && plan.task->items()
                                         ? mixedOrderSetGroups(*plan.task->items(), alg)
                                         : std::set<uint16_t>();
    auto ofSets = [](uint32_t g) { return GroupCode::kind(g) == 0 && GroupCode::perSet(g) != 0; };
    std::map<uint16_t, uint32_t> sets;
    for (const Ptr<IItem>& item : *left)
        if (item && item->isElementary() && item->group(alg) != 0 && ofSets(item->group(alg)) &&
            !mixed.count(GroupCode::number(item->group(alg)))) {
            const uint32_t g = item->group(alg);
            const uint32_t whole = item->quantity() / GroupCode::perSet(g);
            auto [entry, added] = sets.emplace(GroupCode::number(g), whole);
            if (!added)
                entry->second = std::min(entry->second, whole);
        }
    for (const Ptr<IItem>& item : *left) {
        if (!item || !item->isElementary() || item->quantity() == 0)
            continue;
        const uint32_t g = item->group(alg);
        const bool ungrouped = g == 0 || (ofSets(g) && mixed.count(GroupCode::number(g)));
        const uint32_t pieces = ungrouped || isIncompatibleGroup(g) ? item->quantity()
                                : ofSets(g) ? sets[GroupCode::number(g)] * GroupCode::perSet(g)
                                            : 0;
        if (pieces == 0)
            continue;
        const Ptr<IItem> copy(ZEFA::cloneAs<IItem>(item.get(), nullptr));
        copy->setQuantity(pieces);
        if (auto* type = dynamic_cast<ItemType*>(copy.get()); type && g != 0 && ungrouped)
            type->group_value = 0;
        o->items()->push_back(copy);
    }
    for (const auto& [from, to] :
         {std::pair{plan.task->vehicles(), o->vehicles()}, std::pair{plan.task->pallets(), o->pallets()}})
        for (const Ptr<IVehicle>& v : from ? from->container() : VehicleList::Container())
            if (v)
                to->push_back(Ptr<IVehicle>(ZEFA::cloneAs<IVehicle>(v.get(), nullptr)));
    return o;
}

// The completeness audit of a plan: Run Add Pack of its rest task onto it, audited itself, loads
// nothing ("incomplete" otherwise, with the pieces it loaded); `loadable` counts those pieces.
struct RestAudit {
    std::vector<std::string> faults;
    uint32_t loadable = 0;
};

inline RestAudit restAudited(const Ptr<Solution>& plan, const PlanAudit& planned, bool palletsOnly) {
    RestAudit audit;
    const Ptr<Objective> rest = restTask(*plan);
    if (taskPieces(rest->items()).empty())
        return audit;
    // The rest task brings the plan's own rows: together the two hold no more than the plan's tables.
    // Its pieces are the plan's, members of the plan's groups. Its floor is the plan's where it loads nothing
    // and incomplete otherwise: the plan's own audit judges it.
    const std::map<std::string, uint32_t> groups = groupValues(*plan);
    const PlanAudit addedAudit =
        addPackAudited(plan, planned, *rest, palletsOnly, plan->task.get(), &groups, nullptr, false);
    std::string pieces;
    for (const auto& [name, n] : addedAudit.loaded) {
        const uint32_t before = planned.loaded.count(name) ? planned.loaded.at(name) : 0;
        if (n > before) {
            audit.loadable += n - before;
            pieces += " " + name + " " + std::to_string(n - before);
        }
    }
    if (audit.loadable != 0)
        audit.faults.push_back("incomplete: Run Add Pack of the rest loads " +
                               std::to_string(audit.loadable) + " pieces:" + pieces);
    for (const std::string& fault : addedAudit.faults)
        audit.faults.push_back("Run Add Pack of the rest: " + fault);
    return audit;
}

// The faults of the audit that its floor audit found.
inline std::vector<std::string> shortFaults(const PlanAudit& audit) {
    std::vector<std::string> found;
    for (const std::string& fault : audit.faults)
        if (fault.rfind("short: ", 0) == 0)
            found.push_back(fault);
    return found;
}

// A plan, the completeness audit of its rest and a Run Add Pack onto it, each audited, the faults of the
// plan's floor audit apart too; whether the task held a group of whole sets whose members carry different
// orders while orders are on.
struct ScenarioRun {
    PlanAudit plan;
    RestAudit rest;
    std::vector<std::string> floor;
    PlanAudit added;
    bool mixedOrderGroup = false;
};

// A scenario's first task planned and its rest audited for completeness.
inline ScenarioRun plannedScenario(const PlanScenario& scenario, const char* algFile,
                                   Ptr<Solution>* kept = nullptr) {
    ScenarioRun run;
    const Ptr<Objective> o = scenarioTask(scenario, 0, algFile);
    run.mixedOrderGroup = !mixedOrderSetGroups(*o->items(), PackAlgParam(o->alg.get())).empty();
    Ptr<Solution> plan;
    run.plan = planAudited(*o, scenario.palletsOnly, &plan);
    run.rest = restAudited(plan, run.plan, scenario.palletsOnly);
    run.floor = shortFaults(run.plan);
    if (kept)
        *kept = plan;
    return run;
}

// The same, then Run Add Pack of the scenario's second task onto the plan.
inline ScenarioRun runScenario(const PlanScenario& scenario, const char* algFile) {
    Ptr<Solution> plan;
    ScenarioRun run = plannedScenario(scenario, algFile, &plan);
    run.added = addPackAudited(plan, run.plan, *scenarioTask(scenario, 1, algFile), scenario.palletsOnly);
    return run;
}

// A generated task of any seed, what it holds drawn from the seed too: groups of whole sets in two
// tasks of three, incompatible groups of each kind in one of two, orders in three of four.
inline PlanScenario sweepScenario(uint32_t seed) {
    const uint32_t saved = ZEFA::randomState();
    ZEFA::randomSeed(seed * 15485863u + 7u);
    auto chance = [](uint32_t in) { return static_cast<uint32_t>(ZEFA::randomNext()) % in == 0; };
    PlanScenario s{seed, chance(2), chance(6), {}, false, false, 0};
    if (!chance(3))
        s.groupKinds.push_back(0);
    for (uint16_t kind : {1, 2})
        if (chance(2))
            s.groupKinds.push_back(kind);
    s.orders = !chance(4);
    s.axles = chance(2);
    const uint16_t principles[] = {0, 2, 256};
    s.principle = principles[static_cast<uint32_t>(ZEFA::randomNext()) % 3];
    s.palletUse = chance(2) ? 2 : 1;
    ZEFA::setRandomState(saved);
    return s;
}

// A generated task of the seed as drawn above, with load limits and fragile items mixed in, in the fleet
// and under the packing principle given.
inline PlanScenario limitScenario(uint32_t seed, PlanScenario::Fleet fleet, uint16_t principle) {
    PlanScenario s = sweepScenario(seed);
    s.limits = true;
    s.fleet = fleet;
    s.palletsOnly = s.palletsOnly && fleet == PlanScenario::lorries;
    s.principle = principle;
    return s;
}

// The same with floor-only pieces mixed in, planned at the speed level.
inline PlanScenario speedScenario(uint32_t seed, PlanScenario::Fleet fleet, uint16_t principle,
                                  uint32_t speed) {
    PlanScenario s = limitScenario(seed, fleet, principle);
    s.floorOnly = true;
    s.speed = speed;
    return s;
}

// The same with round pieces mixed in too.
inline PlanScenario roundScenario(uint32_t seed, PlanScenario::Fleet fleet, uint16_t principle,
                                  uint32_t speed) {
    PlanScenario s = speedScenario(seed, fleet, principle, speed);
    s.round = true;
    return s;
}

// The generated task of the seed with load limits, fragile, floor-only and round pieces in the fleet whose
// vehicles with axle limits take loose pieces only, orders off and axles on, the loose pieces packed
// around the pallets, under the packing principle at the speed level.
inline PlanScenario looseAxleScenario(uint32_t seed, uint16_t principle, uint32_t speed) {
    PlanScenario s = roundScenario(seed, PlanScenario::lorries, principle, speed);
    s.looseAxleFleet = true;
    s.palletsOnly = false;
    s.orders = false;
    s.axles = true;
    s.palletUse = 2;
    return s;
}

// The generated task of the seed with load limits, fragile, floor-only and round pieces in a fleet of one
// or two vehicles with odd axles (their kinds drawn from the seed) and a lorry without axle limits, orders
// off and axles on, with pallets and the loose pieces around them or without pallets, under the packing
// principle at the speed level.
inline PlanScenario oddAxleScenario(uint32_t seed, uint16_t principle, uint32_t speed, bool pallets) {
    PlanScenario s = roundScenario(seed, PlanScenario::lorries, principle, speed);
    s.palletsOnly = false;
    s.orders = false;
    s.axles = true;
    s.palletUse = pallets ? 2 : 0;
    const uint32_t saved = ZEFA::randomState();
    ZEFA::randomSeed(seed * 86028121u + 29u);
    const auto draw = [](uint32_t in) { return static_cast<uint32_t>(ZEFA::randomNext()) % in; };
    const uint32_t first = draw(PlanScenario::oddAxleKinds);
    s.oddAxles.push_back(static_cast<uint8_t>(first));
    if (draw(2) == 0)
        s.oddAxles.push_back(static_cast<uint8_t>((first + 1 + draw(PlanScenario::oddAxleKinds - 1)) %
                                                  PlanScenario::oddAxleKinds));
    ZEFA::setRandomState(saved);
    return s;
}

// A task file planned with its orders off under the packing principle at the speed level and audited
// against its own pieces and tables, its rest audited for completeness and its floor audited; `kept` gets
// the plan (none when the file cannot be read: a fault says so).
inline ScenarioRun plannedFile(const std::string& path, uint16_t principle, uint32_t speed,
                               Ptr<Solution>* kept = nullptr, const std::vector<AlgSetting>& settings = {}) {
    ScenarioRun run;
    Ptr<Objective> o(new Objective);
    if (o->loadXml(path.c_str(), dataWhole) != streamOk || !o->alg) {
        run.plan.faults.push_back("cannot read " + path);
        return run;
    }
    o->alg->setParam(3, false, 0);
    if (auto* param = dynamic_cast<AlgParam*>(o->alg.get()))
        param->setPackPrinciple(principle);
    o->setSpeed(static_cast<int8_t>(speed));
    applyAlgSettings(*o->alg, settings);
    Ptr<Solution> plan;
    run.plan = planAudited(*o, false, &plan);
    run.rest = restAudited(plan, run.plan, false);
    run.floor = shortFaults(run.plan);
    if (kept)
        *kept = plan;
    return run;
}

// The first-day task with the stock of its pallet row (-1 unlimited) planned and its rest audited,
// then Run Add Pack of a second set of items: small cartons that fit beside the pallets' loads and
// heavy ones that the lorries cannot all take.
inline ScenarioRun runFirstDay(const char* algFile, bool orders, uint32_t stock) {
    ScenarioRun run;
    const Ptr<Objective> o = firstDayTask(algFile, orders);
    o->pallets()->front()->setQuantity(stock);
    Ptr<Solution> plan;
    run.plan = planAudited(*o, false, &plan);
    run.rest = restAudited(plan, run.plan, false);
    run.floor = shortFaults(run.plan);
    const Ptr<Objective> second = firstDayTask(algFile, orders);
    second->items()->clear();
    addPlanGoods(*second, {"Small carton", 200, 200, 150, 60, 2.0});
    addPlanGoods(*second, {"Heavy carton", 300, 300, 300, 20, 200.0});
    run.added = addPackAudited(plan, run.plan, *second, false);
    return run;
}

} // namespace testsupport
