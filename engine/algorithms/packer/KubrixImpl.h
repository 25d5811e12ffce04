#pragma once
// The packing driver ("KubrixImpl"), the bottom of the packer chain: it owns the block combiner and the
// two 3D algorithms, keeps the choice between them and four settings of its own, and packs a whole task
// into vehicles through pack managers chosen by the vehicles' loading kinds. The layers above derive
// from it and override its virtual steps; the driver calls those steps on the complete object.

#include "engine/algorithms/packer/PalletRoutines.h"
#include "engine/model/interfaces/IBlockCombiner.h"
#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/interfaces/IListVehicle.h"
#include "engine/model/interfaces/IPackAlg3d.h"
#include "engine/model/results/PackResult.h"
#include "framework/genetic/GenomableList.h"
#include "framework/storage/StorageBindings.h"

#include <string>

namespace ZEFA::KBX {

class KubrixImpl : public virtual IKubrix,
                   public virtual ZEFA::GEN::GenomableList,
                   public virtual ZEFA::IStorage {
public:
    // The prepared data of one pack run: the combined item list and what the current 3D algorithm
    // prepared from it. Handed back by callers to skip combining and preparing.
    class PreprocImpl : public virtual ZEFA::Root {
    public:
        // Declared in this order so that the prepared data goes first.
        ZEFA::Ptr<ItemList> items;
        ZEFA::Ptr<ZEFA::Root> prepared;
    };

    // Parameter numbers kept by the driver.
    static constexpr int8_t chinkSizeParam = 9;
    static constexpr int8_t breakSizeParam = 10;
    static constexpr int8_t packPrincipleParam = 11;
    static constexpr int8_t blockStaffParam = 14;
    static constexpr int8_t doorAreaParam = 17;

    // A BlockCombinerUM, a PackAlg3d and the genome entries of the two 3D algorithms.
    KubrixImpl();
    // Releases rows_alg3d, pack_alg3d and block_combiner, in this order.
    ~KubrixImpl() override;

    std::string typeId() const override { return "KubrixImpl"; }

    // 9, 10, 14, 17 and 11 (alg_kind << 8 | the current algorithm's style) are the driver's, every other
    // index the current 3D algorithm's. Without a current 3D algorithm: false, nothing written.
    bool getParam(int8_t index, uint32_t* value) const override;
    // The driver's indices keep the value (0 when off or the top bit is set); 11 chooses the algorithm
    // and its style; any other index goes to both 3D algorithms. Nothing without a current algorithm.
    void setParam(int8_t index, bool on, uint32_t value) override;
    // Whether the chain can mean the value it would be set to: a length of 9, 10, 14 or 17 and the
    // overfall (8) below 2^31, a pallet choice (6) of 1 or 2, a compaction axis (5) of 0-2, a principle of an
    // algorithm present and one of its styles (plane sets 0-3, rows 0-2). An index switched off, and any
    // other index, is taken.
    bool meansParam(int8_t index, bool on, uint32_t value) const;

    // Packs a whole task: combines the items (unless `prepared` holds a run's prepared data), lets the
    // current 3D algorithm prepare, add-packs into the result's elements, then fills the vehicles.
    // Returns the run's prepared data; empty when nothing was left to pack after combining.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // Hands a run's prepared data to the current 3D algorithm; anything else is ignored.
    virtual void restorePrepared(const ZEFA::Ptr<ZEFA::Root>& prepared);
    // Packs the items once into one vehicle (or onto a loaded element standing for one). Never empty: an
    // element without manager and vehicle when no manager took the vehicle.
    virtual ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                     const ZEFA::Ptr<IVehicle>& vehicle,
                                                     const ZEFA::Ptr<ZEFA::Root>& prepared);
    // A run's own list: the given entries, then the blocks the combiner forms under the constrainers
    // (either may be null), the current 3D algorithm's constraint and the block_staff cap.
    virtual ZEFA::Ptr<ItemList> startPack(const ZEFA::Ptr<ItemList>& items, ICombineConstrainer* constrainer,
                                          ICombineConstrainer* second);
    // The pack manager for the vehicle, made by name, set up and attached; empty when refused.
    virtual ZEFA::Ptr<IPackManager> createManager(const ZEFA::Ptr<IVehicle>& vehicle);
    // The manager takes the vehicle whole; false for an empty handle.
    virtual bool attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IPackManager>& manager);
    // How many more times the element's load from packed set `skip` on fits the vehicles and the items.
    virtual uint32_t repeatCount(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                                 uint32_t skip);
    // Repeats that load as often as repeatCount allows: items and vehicles taken, the element's quantity
    // raised. Returns the number of repetitions.
    virtual uint32_t repeatElement(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<IVehicle>& vehicle,
                                   uint32_t skip);
    // Fills the vehicles of the list one after another, repeating each load; true when one was filled.
    virtual bool packVehicles(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<IListVehicle>& vehicles,
                              const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<ZEFA::Root>& prepared);
    // Adds the items to the result's add-packable elements; true when one took more planes.
    virtual bool addPackElements(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                 const ZEFA::Ptr<ZEFA::Root>& prepared);
    // Type name of the pack manager for a loading kind; empty for an unknown kind.
    virtual std::string managerName(const uint8_t& loadingKind) const;
    // The run's limited pallet stocks as they are now; none here, the pallet layer holds the pallet types.
    virtual PalletStocks palletStocksNow() const { return PalletStocks(); }

    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return false; }
    void setDefaults() override {}
    // Both 3D algorithms forget what they prepared.
    void endPacking() override;

    // Copies the settings and the three parts (through the map); a new copy when the target is no
    // driver.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // Disposes of and drops the block combiner, then the plane-set, then the row algorithm.
    void dispose() override;

    // rows_alg3d when alg_kind is 1 and it is set, else pack_alg3d (possibly empty).
    ZEFA::Ptr<IPackAlg3d> currentAlg3d() const;

    // The stored parts: empty clears, another kind is refused, the same object changes nothing.
    ZEFA::Ptr<ZEFA::Root> blockCombinerRef() const;
    bool setBlockCombinerRef(const ZEFA::Ptr<ZEFA::Root>& value);
    ZEFA::Ptr<ZEFA::Root> packAlg3dRef() const;
    bool setPackAlg3dRef(const ZEFA::Ptr<ZEFA::Root>& value);
    ZEFA::Ptr<ZEFA::Root> rowsAlg3dRef() const;
    bool setRowsAlg3dRef(const ZEFA::Ptr<ZEFA::Root>& value);

    ZEFA::Ptr<IBlockCombiner> block_combiner;
    ZEFA::Ptr<IPackAlg3d> pack_alg3d;
    // 0 the plane-set algorithm packs, 1 the row algorithm (when set); any other value as 0.
    uint8_t alg_kind = 0;
    uint32_t chink_size = 0;
    uint32_t break_size = 0;
    ZEFA::Ptr<IPackAlg3d> rows_alg3d;
    // Largest number of pieces in one block; 0 no cap of the driver's own.
    uint32_t block_staff = 0;
    uint32_t door_area = 1000;

    ZEFA_STORAGE(KubrixImpl, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, block_combiner, blockCombinerRef, setBlockCombinerRef)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, pack_alg3d, packAlg3dRef, setPackAlg3dRef)
    ZEFA_ATTR(uint8_t, alg_kind, alg_kind)
    ZEFA_ATTR(uint32_t, chink_size, chink_size)
    ZEFA_ATTR(uint32_t, break_size, break_size)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, rows_alg3d, rowsAlg3dRef, setRowsAlg3dRef)
    ZEFA_ATTR(uint32_t, block_staff, block_staff)
    ZEFA_ATTR(uint32_t, door_area, door_area)
    ZEFA_STORAGE_END

private:
    // packVehicle, then the end of the process step when `finishStep`: when an exception (a stop or
    // the deadline) leaves either, the items' quantities and the limited pallet stocks are put back,
    // so that an interrupted loading takes nothing.
    ZEFA::Ptr<PackResultElement> packVehicleGuarded(const ZEFA::Ptr<ItemList>& items,
                                                    const ZEFA::Ptr<IVehicle>& vehicle,
                                                    const ZEFA::Ptr<ZEFA::Root>& prepared, bool finishStep);
};

} // namespace ZEFA::KBX
