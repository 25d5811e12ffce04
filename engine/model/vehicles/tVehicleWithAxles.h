#pragma once
// Adds a front and a back axle to a vehicle class: where each stands, the load it may carry
// (-1.0 no limit) and the load of the empty vehicle on it.

#include "engine/model/interfaces/IVehAxles.h"
#include "framework/genetic/BaseState.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

template <class T> class tVehicleWithAxles : public virtual T, public virtual IVehAxles {
public:
    static std::string className() { return T::className() + "WithAxles"; }
    std::string typeId() const override { return className(); }

    int32_t frontAxlePos() const override { return front_axle_pos; }
    double frontAxleTon() const override { return front_axle_ton; }
    double frontAxleMas() const override { return front_axle_mas; }
    int32_t backAxlePos() const override { return back_axle_pos; }
    double backAxleTon() const override { return back_axle_ton; }
    double backAxleMas() const override { return back_axle_mas; }
    void setFrontAxlePos(const int32_t& pos) override { front_axle_pos = pos; }
    void setFrontAxleTon(const double& ton) override { front_axle_ton = ton; }
    void setFrontAxleMas(const double& mas) override { front_axle_mas = mas; }
    void setBackAxlePos(const int32_t& pos) override { back_axle_pos = pos; }
    void setBackAxleTon(const double& ton) override { back_axle_ton = ton; }
    void setBackAxleMas(const double& mas) override { back_axle_mas = mas; }
    ZEFA::Ptr<IVehicle> vehicle() const override { return IVehicle::vehicle(); }

    // Into a vehicle with these axles (a trailer's lorry part included), else into a new one.
    // Hand-written: copies the values in force, through the vehicle interface.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = ZEFA::fastCast<tVehicleWithAxles>(target);
        if (!copy)
            copy = new tVehicleWithAxles;
        copy->copyPartsFrom(*this);
        ZEFA::copyBaseState<tVehicleWithAxles>(*this, *copy);
        copy->initStorage();
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    // The base's parts, then the axles as the source answers them (a semi-trailer's anchor standing in
    // for its front axle); the defaults when the source has none.
    void copyPartsFrom(const IVehicle& source) {
        T::copyPartsFrom(source);
        int32_t frontPos = 0, backPos = 0;
        double frontTon = -1.0, frontMas = 0.0, backTon = -1.0, backMas = 0.0;
        if (const auto* axles = ZEFA::fastCast<const IVehAxles>(&source)) {
            frontPos = axles->frontAxlePos();
            frontTon = axles->frontAxleTon();
            frontMas = axles->frontAxleMas();
            backPos = axles->backAxlePos();
            backTon = axles->backAxleTon();
            backMas = axles->backAxleMas();
        }
        front_axle_pos = frontPos;
        front_axle_ton = frontTon;
        front_axle_mas = frontMas;
        back_axle_pos = backPos;
        back_axle_ton = backTon;
        back_axle_mas = backMas;
    }

    int32_t front_axle_pos = 0;
    double front_axle_ton = -1.0;
    double front_axle_mas = 0.0;
    int32_t back_axle_pos = 0;
    double back_axle_ton = -1.0;
    double back_axle_mas = 0.0;

    ZEFA_STORAGE_INLINE(tVehicleWithAxles, T)
    ZEFA_ATTR(int32_t, front_axle_pos, front_axle_pos)
    ZEFA_ATTR(double, front_axle_ton, front_axle_ton)
    ZEFA_ATTR(double, front_axle_mas, front_axle_mas)
    ZEFA_ATTR(int32_t, back_axle_pos, back_axle_pos)
    ZEFA_ATTR(double, back_axle_ton, back_axle_ton)
    ZEFA_ATTR(double, back_axle_mas, back_axle_mas)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
