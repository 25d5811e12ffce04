/*
 * Builds the shipped example vehicles from one constant table, where each row holds the kind,
 * name, sizes, payload, text and, depending on the kind, axles or door and roof. Both public
 * vehicle functions walk that table and hand a row to makeVehicle, which creates an object of the
 * row's kind and fills it through whichever interfaces that object supports. A row's place in the
 * table, counted from 1, becomes the vehicle's id, so reordering rows changes ids. Nothing is
 * cached: each call creates new vehicles.
 */
#include "support/shipped/StandardVehicles.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"

#include <array>
#include <stdexcept>

using ZEFA::Ptr;
using namespace ZEFA::KBX;

namespace shipped {
namespace {

// An axle: distance from the body's front (front axle, may lie ahead of the body) or back (back axle),
// the load it may carry and the load of the empty vehicle on it.
struct Axle {
    // Positive values lead inwards from the end measured from: the semi-trailer's 1250 lies behind
    // its front wall, while the lorry's front axle at -600 lies ahead of the body.
    int32_t distance;
    double limit, empty;
};

struct Standard {
    // Selects the class createVehicle makes, the picture name, and whether door and roof values
    // are used at all.
    int8_t kind;
    const char* name;
    uint32_t length, width, height;
    double payload;
    const char* info;
    // Lorries and trailers: both axles (a semi-trailer's front one is its king pin).
    Axle front{0, -1.0, 0.0}, back{0, -1.0, 0.0};
    // Freight cars: the side door and the rise of the round roof.
    uint32_t doorWidth = 0, doorHeight = 0, roof = 0;
};

// Inner sizes and payloads as published for the standard types; door openings and tares go into the
// information text where the kind keeps no door.
const Standard standards[] = {
    {0, "20' Standard", 5898, 2352, 2393, 28180.0,
     "ISO 1CC (22G1). Door opening 2340 x 2280 mm. Tare 2300 kg, max. gross 30480 kg."},
    {0, "40' Standard", 12032, 2352, 2393, 26730.0,
     "ISO 1AA (42G1). Door opening 2340 x 2280 mm. Tare 3750 kg, max. gross 30480 kg."},
    {0, "40' High Cube", 12032, 2352, 2698, 28620.0,
     "ISO 1AAA (45G1). Door opening 2340 x 2585 mm. Tare 3880 kg, max. gross 32500 kg."},
    {0, "45' High Cube", 13556, 2352, 2698, 27700.0,
     "ISO 1EEE (L5G1). Door opening 2340 x 2585 mm. Tare 4800 kg, max. gross 32500 kg."},
    {0, "40' Reefer High Cube", 11580, 2290, 2500, 29500.0,
     "Refrigerated, ISO 1AAA (45R1); loading height to the red line. Door opening 2290 x 2490 mm. "
     "Tare 4500 kg, max. gross 34000 kg. -30 to +30 C."},
    {0, "Swap Body 7.2 m", 7200, 2440, 2650, 13000.0,
     "Class C swap body (C 715), curtain-sider. Rear door opening 2440 x 2650 mm. Tare 3000 kg, "
     "max. gross 16000 kg."},
    {1, "Lorry 7.5 t", 6100, 2450, 2400, 2800.0,
     "Two-axle box lorry, 7490 kg gross. Rear door opening 2450 x 2400 mm.", Axle{-600, 3500.0, 2500.0},
     Axle{2000, 5400.0, 2200.0}},
    {1, "Van 3.5 t", 4300, 1780, 1940, 1200.0,
     "High-roof panel van, 3500 kg gross; 1380 mm between the wheel arches. Rear door opening 1560 x "
     "1840 mm.",
     Axle{-1300, 1850.0, 1300.0}, Axle{1300, 2400.0, 1000.0}},
    {2, "Covered Wagon, Two-Axle", 15500, 2650, 2260, 27000.0,
     "Two-axle covered wagon (G type), 22.5 t axle load. Sliding doors 2500 x 2200 mm in the middle "
     "of each side.",
     Axle{}, Axle{}, 2500, 2200, 420},
    {4, "Semi-Trailer 13.6 m Curtain-Sider", 13600, 2480, 2700, 24000.0,
     "Three-axle curtain-sider, 40000 kg gross with its tractor. King pin 1250 mm behind the front "
     "wall; 34 EUR pallets.",
     Axle{1250, 12000.0, 2400.0}, Axle{4300, 24000.0, 4300.0}},
};

void setAxles(IVehicle& vehicle, const Standard& s) {
    auto* axles = dynamic_cast<IVehAxles*>(&vehicle);
    // Kinds without axles are left untouched, so makeVehicle can call this for every row.
    if (!axles)
        return;
    axles->setFrontAxlePos(s.front.distance);
    axles->setFrontAxleTon(s.front.limit);
    axles->setFrontAxleMas(s.front.empty);
    axles->setBackAxlePos(s.back.distance);
    axles->setBackAxleTon(s.back.limit);
    axles->setBackAxleMas(s.back.empty);
    // A semi-trailer keeps its king pin position separately, so the front distance is set twice;
    // both must agree, 1250 in the table's row.
    if (auto* semi = dynamic_cast<VehSemiTrailer*>(&vehicle))
        semi->setAnchorPos(s.front.distance);
}

void setCarParts(IVehicle& vehicle, const Standard& s) {
    // Only kind 2 takes these values; in rows of other kinds they stay 0 and must not reach the
    // vehicle.
    if (vehicle.loadingKind() != 2)
        return;
    vehicle.setDoorWidth(s.doorWidth);
    vehicle.setDoorHeight(s.doorHeight);
    vehicle.setDoorPosition(0);
    if (auto* roof = dynamic_cast<IVehRoof*>(&vehicle))
        roof->setRoofSize(s.roof);
}

Ptr<IVehicle> makeVehicle(const Standard& s, uint32_t id) {
    Ptr<IVehicle> vehicle = createVehicle(s.kind, nullptr);
    auto* info = dynamic_cast<IVehInfo*>(vehicle.get());
    // The cast above yields null for a null vehicle, so testing after it is sound. An object
    // without IVehInfo is refused too, since text and picture go through that interface.
    if (!vehicle || !info)
        throw std::logic_error("no vehicle of kind " + std::to_string(s.kind));
    vehicle->setDbId(id);
    vehicle->setName(s.name);
    vehicle->setQuantity(1);
    vehicle->setSize(0, s.length);
    vehicle->setSize(1, s.width);
    vehicle->setSize(2, s.height);
    vehicle->setTonnage(s.payload);
    setAxles(*vehicle, s);
    setCarParts(*vehicle, s);
    info->setInfo(s.info);
    info->setImage(kindPictureName(s.kind));
    return vehicle;
}

} // namespace

std::string kindPictureName(int8_t kind) {
    // The order is the kind number itself, so a new kind needs its name at its own index and a
    // higher bound below.
    static const std::array<const char*, 5> names{"container", "lorry", "freight_car", "trailer",
                                                  "semi_trailer"};
    // The range is tested before the cast, as -1 would turn into a huge index. Kinds such as -1 or
    // 5 give an empty name.
    return kind >= 0 && kind < 5 ? names[static_cast<size_t>(kind)] : "";
}

Ptr<VehicleList> standardVehicles() {
    Ptr<VehicleList> list(new VehicleList);
    uint32_t id = 0;
    for (const Standard& s : standards)
        list->pushBack(makeVehicle(s, ++id));
    return list;
}

// The name must match exactly, including case and the foot mark. Rows passed over are counted too,
// so "40' High Cube" gets id 3 here just as in the full list.
Ptr<IVehicle> standardVehicle(const std::string& name) {
    uint32_t id = 0;
    for (const Standard& s : standards) {
        ++id;
        if (name == s.name)
            return makeVehicle(s, id);
    }
    return {};
}

} // namespace shipped
