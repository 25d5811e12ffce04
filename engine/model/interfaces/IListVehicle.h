#pragma once
// A list of vehicles (pallet types included) with its totals. Empty entries are skipped by every
// total; an unlimited quantity makes a sum -1 (-1.0).

#include "engine/model/interfaces/IVehicle.h"
#include "framework/lists/tIPtrList.h"

namespace ZEFA::KBX {

class IListVehicle : public ICombineConstrainer,
                     public virtual ZEFA::Root,
                     public virtual ZEFA::tIPtrListConst<IVehicle>,
                     public virtual ZEFA::tIPtrList<IVehicle> {
public:
    // Appends the entries of another list, sharing the vehicles; nothing by default.
    virtual void append(const ZEFA::Ptr<IListVehicle>& other) {}
    // Every vehicle, in list order, adjusts the same limits.
    void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) override;
    virtual int32_t totalQuantity() const = 0;
    // Entries that are not pallets.
    virtual int32_t vehicleCount() const = 0;
    virtual int32_t vehicleQuantity() const = 0;
    // Volume and tonnage times quantity; -1.0 as soon as a quantity is unlimited or a value is -1.0.
    virtual double totalVolume() const = 0;
    virtual double totalTonnage() const = 0;
    // The greatest full height of the entries that are not pallets; 0 when there is none.
    virtual uint32_t maxVehicleHeight() const = 0;
    virtual bool hasPallets() const = 0;
    // At least one entry, and every entry a pallet.
    virtual bool onlyPallets() const = 0;
};

} // namespace ZEFA::KBX
