#pragma once
// One loaded vehicle or loaded pallet of a result ("PackResultElement"): the vehicle, the pack manager
// with its packed sets and how many vehicles are loaded alike. It derives the figures of the loading
// (volumes, mass, centre of mass, qualities, axle loads, price) and lists the placed boxes step by
// step. It is itself a vehicle standing for its own, so a loaded pallet can be handed on as one.
// An element without a vehicle or without a pack manager answers neutral values.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/results/IPackManager.h"
#include "engine/model/vehicles/VehicleRef.h"
#include "framework/storage/StorageBindings.h"
#include "framework/util/KeptOnce.h"

#include <map>
#include <memory>
#include <vector>

namespace ZEFA::KBX {

class ItemList;
struct LoadTop;

// How an element lists its placed boxes: `level` -1 one step per packed set, 0 or more blocks
// expanded to that depth in loading order, below -1 no steps; `dir` the direction of the loading order.
struct StepStyle {
    int8_t level = -1;
    uint16_t dir = 0;

    bool operator<(const StepStyle& o) const { return level != o.level ? level < o.level : dir < o.dir; }
    bool operator==(const StepStyle& o) const { return level == o.level && dir == o.dir; }
};

class PackResultElement : public VehicleRef, public virtual ZEFA::IStorage {
public:
    using SetPosition = IPackManager::SetPosition;
    using SetList = ZEFA::tIPtrList<IPackedSet>;

    // Axle statuses; an axle lifted below 0 kg of a vehicle with axle limits is overloaded.
    static constexpr uint8_t axleOverloaded = 0;
    static constexpr uint8_t axleUnlimited = 1;
    static constexpr uint8_t axleWithinLimit = 2;
    static constexpr uint8_t axleNotApplicable = 255;

    PackResultElement() = default;
    PackResultElement(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IPackManager>& manager,
                      uint32_t quantity);
    PackResultElement(const PackResultElement&) = delete;
    // Placed boxes that outlive the element (a shared plane) no longer consult its replacements.
    ~PackResultElement() override;
    PackResultElement& operator=(const PackResultElement&) = delete;

    std::string typeId() const override { return "PackResultElement"; }
    IVehicle* target() const override { return vehicle_value.get(); }
    // Rebinds the element after reading or copying: caches emptied, the planes read moved into the pack
    // manager (or taken as the manager), the manager given the vehicle and rebuilt. Without a manager
    // the planes stay where they are.
    bool initStorage() override;
    void dispose() override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // As a vehicle.
    ZEFA::Ptr<IVehicle> vehicle() const override { return vehicle_value; }
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    void storeQuantity(const uint32_t& n) { quantity_value = n; }
    bool isPallet() const override { return vehicle_value && vehicle_value->isPallet(); }
    // The vehicle's name, with ":%02d" and the index when the element is numbered.
    std::string name() const override;
    // A pallet element's height is its load height.
    uint32_t size(const uint16_t& axis) const override;
    long double volume() const override { return netVolume(); }
    Point3d massCenter() const override { return massCentre(); }
    double loadMass() const override { return mass(); }
    long double freeVolume() const override;
    double freeTonnage() const override { return freeMass(); }

    // Measures of the loading.
    int32_t itemCount() const;
    // Volume of the goods (each item's volume times its fill ratio), and of the items as placed, mm³.
    double netVolume() const;
    double grossVolume() const;
    // Mass of the load, kg (the replaced items' once universal items were replaced).
    double mass() const;
    // Centre of mass of the vehicle's own mass and the load.
    Point3d massCentre() const;
    // Tonnage less the load; -1.0 without a limit.
    double freeMass() const;
    uint32_t runningLength() const;
    double price(const PackAlgParam& alg) const;
    // What a quality measures: the load's share of what the vehicle offers. `offered` is 0 where the
    // vehicle sets no such limit (a tonnage of -1.0 or 0, a load space without volume).
    struct QualityShare {
        double used = 0.0;
        double offered = 0.0;
    };
    QualityShare volumeShare() const;
    QualityShare packedShare() const;
    QualityShare roofShare() const;
    QualityShare massShare() const;
    // The shares as ratios: 0.0 without a volume, 1.0 without a tonnage (or one of 0).
    double volumeQuality() const;
    double packedQuality() const;
    double roofQuality() const;
    double massQuality() const;
    // Loads on the axles, kg, computed once (safe to ask from several threads) by the lever rule from the
    // centre of mass wherever it lies (below the empty vehicle's load on an axle that the load lifts); -1.0
    // for a vehicle without axles.
    double frontAxleLoad() const { return axleLoad(true); }
    double backAxleLoad() const { return axleLoad(false); }
    uint8_t frontAxleStatus() const { return axleLoadStatus(true); }
    uint8_t backAxleStatus() const { return axleLoadStatus(false); }
    uint8_t axleStatus() const;
    // Highest top over the packed sets, at least 0.
    int32_t loadHeight() const;
    // The measures of the load as a loaded pallet's (PalletItem), whose load no longer changes, and
    // what it offers on top (LoadTop): each worked out once, however many placed pallets share the
    // element (a result read from outside), so every walk of a result stays linear in it; several threads
    // may ask them at once (a report built beside the page that shows the result). The caches empty again
    // when the element is read or copied.
    struct SettledLoad {
        int32_t height = 0;
        double mass = 0.0;
        // With every switch on.
        double price = 0.0;
        Point3d massCentre;
        // A piece of the load may stand only on the floor (by its stored rule).
        bool floorOnly = false;
    };
    const SettledLoad& settledLoad() const;
    const LoadTop& loadTop() const;
    // Items as the packed sets hold them (a block adds its components, a loaded pallet itself), from
    // `start` on (every set when it is empty), counts times the factor.
    void addPlacedItems(ItemQMap& map, const SetPosition& start, const uint32_t& factor) const;
    ItemQMap placedItemQMap(const SetPosition& start = SetPosition()) const;
    void addPlacedItemsToQList(ItemQList& list, const SetPosition& start, const uint32_t& factor) const;
    ItemQList placedItemQList(const SetPosition& start = SetPosition()) const;
    bool addPack() const { return addpack_value; }
    bool packedByRows() const { return pset_value && pset_value->hasRows(); }
    uint32_t index() const { return index_value; }
    void setIndex(uint32_t index) { index_value = index; }
    ZEFA::Ptr<IPackManager> packManager() const { return pset_value; }

    // Step lists and item collections.
    // Appends the positions of every packed set, blocks expanded to the depth; returns how many.
    int32_t collectSteps(BoxPosList& list, int8_t depth) const;
    // The style's step list, built once; the reference holds until the caches are emptied.
    const BoxPosList& steps(const StepStyle& style) const;
    const BoxPosList& steps(int8_t level, uint16_t dir) const { return steps(StepStyle{level, dir}); }
    // Entry n (from 0) of the style's step list; empty past the end or for a flat position.
    ZEFA::Ptr<IBoxPos3d> stepBox(uint32_t n, const StepStyle& style) const;
    // The n-th packed set (from 0); empty past the end.
    ZEFA::Ptr<IPackedSet> packedSet(uint32_t n) const;
    // Items of one packed set, replaced items followed.
    ItemQList setItems(const ZEFA::Ptr<IPackedSet>& set) const;
    // Items of step n of the style.
    ItemQList stepItems(const StepStyle& style, uint32_t n) const;
    // The goods: loaded pallets resolved into their loads, replaced items followed.
    void addContents(ItemQMap& map, const uint32_t& factor, const SetPosition& start) const;
    ItemQMap itemQMap(const SetPosition& start = SetPosition()) const;
    void addContentsToQList(ItemQList& list, const uint32_t& factor) const;
    // Replaces packed universal items by concrete elements of their type taken from `items`, as far as
    // `counts` has pieces left, and records the element's positions as replaced.
    virtual void assignUniversalItems(const ZEFA::Ptr<ItemList>& items, ItemQMap& counts);
    // The load is within the vehicle's tonnage, when the algorithm weighs and the vehicle has one.
    bool withinTonnage(const PackAlgParam& alg) const;
    // The load is within the tonnage and every position holds a 3D item in an allowed orientation, lies
    // in the vehicle and overlaps no other position. The elements of the loaded pallets it places are
    // appended to `carried` when given.
    bool isValid(const PackAlgParam& alg, std::vector<const PackResultElement*>* carried = nullptr) const;

    // Stored references.
    ZEFA::Ptr<ZEFA::Root> vehicleAsRoot() const { return ZEFA::Ptr<ZEFA::Root>(vehicle_value.get()); }
    bool setVehicleFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> planesAsRoot() const { return ZEFA::Ptr<ZEFA::Root>(planes_value.get()); }
    bool setPlanesFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> packManagerAsRoot() const { return ZEFA::Ptr<ZEFA::Root>(pset_value.get()); }
    bool setPackManagerFromRoot(const ZEFA::Ptr<ZEFA::Root>& ref);

    // Packed sets read from a document, until initStorage moves them into the manager.
    ZEFA::Ptr<SetList> planes_value;
    ZEFA::Ptr<IPackManager> pset_value;
    ZEFA::Ptr<IVehicle> vehicle_value;
    uint32_t quantity_value = 0;
    // Number among the result's elements of the same vehicle, from 1; 0 not numbered.
    uint32_t index_value = 0;
    bool addpack_value = true;

    ZEFA_STORAGE(PackResultElement, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, vehicle_value, vehicleAsRoot, setVehicleFromRoot)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, planes_value, planesAsRoot, setPlanesFromRoot)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, pset_value, packManagerAsRoot, setPackManagerFromRoot)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(uint32_t, index_value, index_value)
    ZEFA_ATTR(bool, addpack_value, addpack_value)
    ZEFA_STORAGE_END

private:
    // A cached step list with its entries by index.
    struct StepList {
        BoxPosList list;
        std::vector<IBoxPos*> byIndex;
        bool indexed = false;
        // Its positions consult the element's replacements.
        bool bound = false;
    };

    // Calls f for every packed set from `start` on (all when empty); empty entries are skipped.
    template <class F> void forEachSet(const SetPosition& start, F f) const;
    AxleLoads axleLoads() const;
    double axleLoad(bool front) const;
    uint8_t axleLoadStatus(bool front) const;
    // Capacity the qualities divide by.
    double capacity() const;
    // Empties the step lists (their positions unbound), the replacements and the axle loads.
    void clearCaches();
    void clearSteps();
    // The replacing position's item when one is recorded at the position's origin, else its own.
    ZEFA::Ptr<IItem> replacedItem(const IBoxPos& position) const;
    // The source's replacements and its replaced steps, copied through the map.
    void copyReplacements(const PackResultElement& source, ZEFA::CloneMap* map);

    // The steps whose positions the replacement of universal items gives their concrete items.
    static constexpr StepStyle replacedSteps{2, 0};

    mutable std::map<StepStyle, StepList> stepCache;
    BoxPosReplacementMap replaced;
    ZEFA::KeptOnce<AxleLoads> axleLoads_;
    ZEFA::KeptOnce<SettledLoad> settled_;
    ZEFA::KeptOnce<std::unique_ptr<const LoadTop>> loadTop_;
};

template <class F> void PackResultElement::forEachSet(const SetPosition& start, F f) const {
    if (!pset_value)
        return;
    const SetPosition stop = pset_value->end();
    for (SetPosition it = start.empty() ? pset_value->begin() : start; it != stop; ++it)
        if (const ZEFA::Ptr<IPackedSet> set = *it)
            f(*set);
}

} // namespace ZEFA::KBX
