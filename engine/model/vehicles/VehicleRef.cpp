/*
 * Forwards vehicle calls to the object that target() returns, asking for it anew on each call, so
 * a subclass may exchange it in between. Readers fall back to a fixed answer without a target,
 * void setters do nothing and the door setters return false. Setters write through to the vehicle
 * itself, so another wrapper of the same vehicle sees the change. Calls without a forwarder here,
 * such as volume() or isPallet(), are answered by a base class and not by the target.
 */
#include "engine/model/vehicles/VehicleRef.h"

namespace ZEFA::KBX {

uint32_t VehicleRef::size(const uint16_t& axis) const {
    const IVehicle* t = target();
    return t ? t->size(axis) : 0;
}

ZEFA::Ptr<IVehicle> VehicleRef::vehicle() const {
    const IVehicle* t = target();
    // Asks the target for its vehicle instead of returning the target, so a target that is itself
    // a wrapper can name the one it wraps.
    return t ? t->vehicle() : nullptr;
}

uint32_t VehicleRef::dbId() const {
    const IVehicle* t = target();
    return t ? t->dbId() : 0;
}

void VehicleRef::setDbId(const uint32_t& id) {
    if (IVehicle* t = target())
        t->setDbId(id);
}

int8_t VehicleRef::kind() const {
    const IVehicle* t = target();
    return t ? t->kind() : -100;
}

void VehicleRef::setSize(const uint16_t& axis, const uint32_t& value) {
    if (IVehicle* t = target())
        t->setSize(axis, value);
}

std::string VehicleRef::name() const {
    const IVehicle* t = target();
    return t ? t->name() : std::string();
}

void VehicleRef::setName(const std::string& name) {
    if (IVehicle* t = target())
        t->setName(name);
}

uint32_t VehicleRef::quantity() const {
    const IVehicle* t = target();
    return t ? t->quantity() : 0;
}

void VehicleRef::setQuantity(const uint32_t& n) {
    if (IVehicle* t = target())
        t->setQuantity(n);
}

void VehicleRef::takeQuantity(const uint32_t& n) {
    // VehicleList::takeOfRow reaches a wrapped vehicle through this call, so the pieces leave the
    // target's own quantity.
    if (IVehicle* t = target())
        t->takeQuantity(n);
}

double VehicleRef::tonnage() const {
    const IVehicle* t = target();
    // The fallback is 0.0 and not -1.0, which VehicleList::totalTonnage would read as unlimited
    // for the whole list.
    return t ? t->tonnage() : 0.0;
}

void VehicleRef::setTonnage(const double& tonnage) {
    if (IVehicle* t = target())
        t->setTonnage(tonnage);
}

Point3d VehicleRef::massCenter() const {
    const IVehicle* t = target();
    return t ? t->massCenter() : Point3d();
}

Point3d VehicleRef::floorCenter() const {
    const IVehicle* t = target();
    return t ? t->floorCenter() : Point3d();
}

int8_t VehicleRef::loadingKind() const {
    const IVehicle* t = target();
    // Kind 0 falls into the default branch of WagonDoorEdges, which puts both edges of the opening
    // at 0.
    return t ? t->loadingKind() : 0;
}

uint32_t VehicleRef::doorWidth() const {
    const IVehicle* t = target();
    return t ? t->doorWidth() : 0;
}

uint32_t VehicleRef::doorHeight() const {
    const IVehicle* t = target();
    return t ? t->doorHeight() : 0;
}

uint32_t VehicleRef::doorPosition() const {
    const IVehicle* t = target();
    return t ? t->doorPosition() : 0;
}

bool VehicleRef::setDoorWidth(const uint32_t& v) {
    IVehicle* t = target();
    // False has two causes the caller cannot tell apart: there is no target, or the target refused
    // the value.
    return t && t->setDoorWidth(v);
}

bool VehicleRef::setDoorHeight(const uint32_t& v) {
    IVehicle* t = target();
    return t && t->setDoorHeight(v);
}

bool VehicleRef::setDoorPosition(const uint32_t& v) {
    IVehicle* t = target();
    return t && t->setDoorPosition(v);
}

long double VehicleRef::freeVolume() const {
    const IVehicle* t = target();
    return t ? t->freeVolume() : 0.0L;
}

double VehicleRef::freeTonnage() const {
    const IVehicle* t = target();
    return t ? t->freeTonnage() : 0.0;
}

bool VehicleRef::comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                                  uint16_t key) const {
    const IVehicle* t = target();
    // Without a target the answer is false whichever way round a and b are given.
    return t && t->comparePositions(a, b, key);
}

uint32_t VehicleRef::count() const {
    const IVehicle* t = target();
    return t ? t->count() : 0;
}

void VehicleRef::setCount(const uint32_t& n) {
    if (IVehicle* t = target())
        t->setCount(n);
}

void VehicleRef::constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) {
    if (IVehicle* t = target())
        t->constrainCombine(combiner);
}

} // namespace ZEFA::KBX
