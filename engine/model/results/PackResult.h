#pragma once
// The outcome of packing a task ("PackResult"): its loaded vehicles and loaded pallets in order, each
// standing for one or more loaded alike, and the work time of the run. It sums their figures weighted
// by quantity (vehicle elements and pallet elements apart), gives their qualities as totals, numbers
// them per vehicle and collects the items they carry. Empty entries are skipped by every walk.

#include "engine/model/results/PackResultElement.h"
#include "framework/storage/StorageBindings.h"

#include <list>

namespace ZEFA::KBX {

// Quality record of a calculation.
struct ResultQuality {
    int32_t count = 0;
    int32_t leftoverCount = 0;
    double volumeQuality = 0.0;
    double leftoverQuality = 0.0;
};

class PackResult : public std::list<ZEFA::Ptr<PackResultElement>>,
                   public ICombineConstrainer,
                   public virtual ZEFA::IStorage {
public:
    using Container = std::list<ZEFA::Ptr<PackResultElement>>;

    PackResult() = default;
    PackResult(const PackResult&) = delete;
    PackResult& operator=(const PackResult&) = delete;

    std::string typeId() const override { return "PackResult"; }
    Container& container() { return *this; }
    const Container& container() const { return *this; }
    // Every element's vehicle adjusts the same limits, in list order.
    void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) override;
    // {1, 0, volume quality over every counted element, 0.0}.
    virtual ResultQuality quality() const;
    // A deep copy: new element copies through the clone map, the work time.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // Replaces the target's elements by copies of these, made through the map (a local one when null).
    void copyElements(PackResult& target, ZEFA::CloneMap* map) const;
    void dispose() override { clear(); }

    // Moves the other result's elements and work time here, leaving it empty with work time 0.0.
    void takeOver(const ZEFA::Ptr<PackResult>& other);
    // Every element, and every loaded pallet an element carries, passes its placement check (all are
    // checked, each once).
    bool isValid(const PackAlgParam& alg) const;
    // Position of the element (from 0); the size when it is not in the list.
    uint32_t indexOf(const ZEFA::Ptr<PackResultElement>& element) const;
    // The element at the position; empty past the end.
    ZEFA::Ptr<PackResultElement> element(uint32_t position) const;
    // Work time: whole seconds from the calendar second `start` to now's.
    void setWorkTime(int64_t start);
    double workTime() const { return work_time; }
    // Numbers the elements of each vehicle object 1, 2, 3 ... in list order.
    void numberElements();
    // At least one element and every element a pallet element.
    bool allPallets() const;
    bool anyAddPack() const;
    // The greatest full height (a roof included) of the vehicles of vehicle elements; 0 when none.
    uint32_t maxVehicleHeight() const;

    // Totals over the vehicle elements, each times its quantity; -1.0 where something is unlimited.
    // The pieces are the goods, a loaded pallet counted as its load.
    uint32_t itemsQuantity() const;
    double packedVolume() const;
    double grossVolume() const;
    double vehicleVolume() const;
    double packedMass() const;
    double vehicleTonnage() const;
    virtual double freeVolume() const;
    double freeMass() const;
    virtual int32_t runningLength() const;
    // Totals over the pallet elements.
    double palletPackedVolume() const;
    double palletVolume() const;
    double palletMass() const;
    double palletTonnage() const;
    // The load over what the vehicles offer, all of them together (each element times its quantity),
    // over the vehicle elements (over all when every element is a pallet element): the goods' volume
    // and their volume as placed over the load volumes, the goods' volume over the whole inner boxes (a
    // roof not deducted), the mass over the tonnage of the vehicles that have one (1.0 when none has).
    // `leaveOutLast` leaves the last entry out.
    double volumeQuality(bool leaveOutLast = false) const;
    double packedQuality(bool leaveOutLast = false) const;
    double roofQuality(bool leaveOutLast = false) const;
    double massQuality(bool leaveOutLast = false) const;

    // Placed items (a loaded pallet counts as one) of the vehicle elements, times quantity and factor.
    void addVehiclePlacedItems(ItemQMap& map, const uint32_t& factor) const;
    ItemQMap vehiclePlacedItemQMap() const;
    void addVehiclePlacedItemsToQList(ItemQList& list, const uint32_t& factor) const;
    ItemQList vehicleItemQList() const;
    // Goods (loaded pallets resolved) of the vehicle or of the pallet elements.
    void addVehicleItems(ItemQMap& map, const uint32_t& factor) const;
    void addPalletItems(ItemQMap& map, const uint32_t& factor) const;
    ItemQMap vehicleItemQMap() const;
    // The goods the result carries, as every page and report counts them: those of the vehicle
    // elements, or of the pallet elements when every element is one (a plan of pallets only).
    void addCarriedItems(ItemQMap& map, const uint32_t& factor) const;
    ItemQMap carriedItemQMap() const;

    double work_time = 0.0;

    ZEFA_STORAGE(PackResult, ZEFA::IStorage)
    ZEFA_LIST(Container, elements, *self)
    ZEFA_ATTR(double, work_time, work_time)
    ZEFA_STORAGE_END

private:
    // Calls f for each non-empty element that is (or is not) a pallet element.
    template <class F> void forEachElement(bool pallets, F f) const {
        for (const ZEFA::Ptr<PackResultElement>& e : container())
            if (e && e->isPallet() == pallets)
                f(*e);
    }
    using Share = PackResultElement::QualityShare (PackResultElement::*)() const;
    // Sum of the used over the sum of the offered; `noLimit` when the elements counted offer nothing,
    // 0.0 when none is counted.
    double total(bool leaveOutLast, Share share, double noLimit) const;
};

// The pairs whose item has the kind code, order and counts kept.
ItemQList itemsOfKind(const ItemQList& list, int8_t kind);

} // namespace ZEFA::KBX
