#pragma once
// Trailers: a towed trailer ("VehTrailer"), a lorry of its own class, and a semi-trailer
// ("VehSemiTrailer") whose front rests on the towing vehicle at an anchor: while its stored front
// axle position is -1 the anchor stands in for the front axle. Made by the kind conversion and by
// deep copy only.

#include "engine/model/vehicles/VehicleKinds.h"

namespace ZEFA::KBX {

class VehTrailer : public virtual VehLorry {
public:
    static std::string className() { return "VehTrailer"; }
    std::string typeId() const override { return className(); }
    // Into a trailer (a semi-trailer keeps its class and anchor), else into a new trailer.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(VehTrailer, VehLorry)
    ZEFA_STORAGE_END
};

class VehSemiTrailer : public virtual VehTrailer {
public:
    VehSemiTrailer();

    static std::string className() { return "VehSemiTrailer"; }
    std::string typeId() const override { return className(); }
    // The anchor while the stored front axle position is -1.
    int32_t frontAxlePos() const override;
    virtual int32_t anchorPos() const { return anchor_pos; }
    virtual void setAnchorPos(const int32_t& pos) { anchor_pos = pos; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The lorry's parts, then the stored anchor of a semi-trailer source (0 for any other).
    void copyPartsFrom(const IVehicle& source);

    // Where the front rests on the towing vehicle, from the front side along the length, mm.
    int32_t anchor_pos = 0;

    ZEFA_STORAGE(VehSemiTrailer, VehTrailer)
    ZEFA_ATTR(int32_t, anchor_pos, anchor_pos)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
