/*
 * Turns a kind code into a new vehicle of the matching class, and answers the code of an existing
 * vehicle by testing which classes it belongs to. createVehicle picks the class, and
 * makeVehicleKind fills it from a source when there is one and with fixed defaults otherwise. A
 * code outside 0 to 4 gives an empty handle.
 */
#include "engine/model/vehicles/CreateVehicle.h"

#include "engine/model/vehicles/VehTrailer.h"

namespace ZEFA::KBX {

namespace {

template <class Kind> ZEFA::Ptr<IVehicle> makeVehicleKind(const ZEFA::Ptr<IVehicle>& source) {
    ZEFA::Ptr<Kind> made(new Kind);
    if (source) {
        // Called on the concrete Kind, so a semi-trailer runs its own version, which sets the
        // anchor too.
        made->copyPartsFrom(*source);
        return made;
    }
    made->setName("vehicle");
    made->setSize(0, 10000);
    made->setSize(1, 2000);
    made->setSize(2, 2000);
    made->setDoorWidth(2000);
    made->setDoorHeight(1800);
    made->setDoorPosition(0);
    made->setQuantity(1);
    made->setTonnage(-1.0);
    return made;
}

} // namespace

// A freight car before the trailers, the semi-trailer before the trailer it also is, both before the
// lorry they also are.
int8_t IVehicle::kind() const {
    if (ZEFA::fastCast<const FreightCar>(this))
        return 2;
    if (ZEFA::fastCast<const VehSemiTrailer>(this))
        return 4;
    if (ZEFA::fastCast<const VehTrailer>(this))
        return 3;
    if (ZEFA::fastCast<const IVehAxles>(this))
        return 1;
    if (ZEFA::fastCast<const Vehicle>(this))
        return 0;
    // Not a code createVehicle accepts: passed back there it gives an empty handle.
    return -100;
}

ZEFA::Ptr<IVehicle> createVehicle(const int8_t& kind, const ZEFA::Ptr<IVehicle>& source) {
    switch (kind) {
    case 0:
        return makeVehicleKind<VehContainer>(source);
    case 1:
        return makeVehicleKind<VehLorry>(source);
    case 2:
        return makeVehicleKind<VehFreightCar>(source);
    case 3:
        return makeVehicleKind<VehTrailer>(source);
    case 4:
        return makeVehicleKind<VehSemiTrailer>(source);
    default:
        return nullptr;
    }
}

} // namespace ZEFA::KBX
