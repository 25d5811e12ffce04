#pragma once
// The list of vehicles and pallet types ("VehicleList") that a task offers and the vehicle database
// loads: shared handles in order, with totals over the non-empty entries. Entries may be empty.

#include "engine/model/interfaces/IListVehicle.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/storage/StorageBindings.h"

#include <list>
#include <string>
#include <tuple>

namespace ZEFA::KBX {

class VehicleList : public std::list<ZEFA::Ptr<IVehicle>>,
                    public IListVehicle,
                    public virtual ZEFA::tStdPtrList<IVehicle>,
                    public virtual ZEFA::IStorage {
public:
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<IVehicle>)

    std::string typeId() const override { return "VehicleList"; }

    // An entry is available when it holds a vehicle whose quantity is not 0 (unlimited counts).
    static bool isAvailable(const ZEFA::Ptr<IVehicle>& vehicle) {
        return vehicle && vehicle->quantity() != 0;
    }
    // What tells the rows of a table apart: the name, pallet or vehicle, the kind, whether it is a
    // pallet type and the sides (a pallet type's those of its pan). Defined beside the pallet type.
    using RowKey = std::tuple<std::string, bool, int8_t, bool, uint32_t, uint32_t, uint32_t>;
    static RowKey rowKey(const IVehicle& vehicle);
    // Two entries stand for the same row of a table: the same row key.
    static bool sameRow(const IVehicle& a, const IVehicle& b) { return rowKey(a) == rowKey(b); }
    // Takes n of the row out of the entries of that row, in order, as far as their quantities go; an
    // unlimited entry takes them all and stays unlimited.
    void takeOfRow(const IVehicle& row, uint32_t n);
    // Removes every unavailable entry; returns how many.
    uint32_t removeEmpty() override;
    // Removes every unavailable entry; returns the first available position at or after the given one.
    ZEFA::tIter<ZEFA::Ptr<IVehicle>> removeEmptyFrom(ZEFA::tIter<ZEFA::Ptr<IVehicle>> position) override;
    // Vehicles carry no quality: scoring and sorting in place leave the list as it is.
    void qualify(const ZEFA::tIQualificator<double>&) override {}
    void sortInPlace(bool) override {}

    // Appends the other list's entries, empty ones too, sharing the vehicles; the entries are taken
    // first, so a list appended to itself doubles once.
    void append(const ZEFA::Ptr<IListVehicle>& other) override;
    int32_t totalQuantity() const override;
    int32_t vehicleCount() const override;
    int32_t vehicleQuantity() const override;
    int32_t palletCount() const;
    int32_t palletQuantity() const;
    // The greatest maximum height of the available pallet types (by class); -1 as soon as one has none
    // (0), 0 when there is no such pallet type. Defined beside the pallet type.
    int32_t maxPalletHeight() const;
    double totalVolume() const override;
    double totalTonnage() const override;
    uint32_t maxVehicleHeight() const override;
    bool hasPallets() const override;
    bool onlyPallets() const override;
    // Every entry with information texts answers in that language.
    void setLanguage(const std::string& language);
    // Some available entry (the run drops the others) has axles whose data can control a load.
    bool hasAxleLimits() const;

    // Appends copies of the entries to a VehicleList target (else to a new list); a vehicle held
    // several times, or already copied through the map, is copied once.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(VehicleList, ZEFA::IStorage)
    ZEFA_LIST(Container, vehicle_list, *self)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
