#pragma once
// The 3D packing by plane sets ("PackAlg3d"): groups the items into plane sets, scores and orders them,
// then fills the areas the pack manager hands out one per step. A step tries every eligible plane set on
// the area through the 2D layer packing, undoes each trial and applies the one whose filled area scores
// best. Its genome is that of its plane-set scorer, then its plane scorer, then its 2D algorithm.

#include "engine/algorithms/layers/IPackAlg2d.h"
#include "engine/algorithms/planesets/ListOfPlaneSet3d.h"
#include "engine/algorithms/planesets/PlaneSetCache.h"
#include "engine/model/interfaces/IPackAlg3d.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/IPackManager.h"
#include "framework/genetic/GenomableList.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

#include <unordered_set>

namespace ZEFA::KBX {

class PackAlg3d : public virtual IPackAlg3d,
                  public virtual ZEFA::GEN::GenomableList,
                  public virtual ZEFA::IStorage {
public:
    using Qualificator = ZEFA::tIQualificator<double>;
    using Snapshot = ListOfPlaneSet3d::DumpObject;

    // What one try of a step may do.
    enum StepFlag : uint8_t {
        // Only on the floor, and there only the plane sets that must stand on it.
        floorSetsOnly = 1,
        // Only with use_freezable; plane sets of the area's freezing class are skipped.
        freezableSeparation = 2,
        // An area filled along Y is filled as a whole by a plane set that fits its height.
        wholeArea = 4,
    };

    // New default scorers and 2D algorithm.
    PackAlg3d();

    std::string typeId() const override { return "PackAlg3d"; }

    // The height tolerance (8) and the freezing switch (12) are answered here, every other parameter by
    // the 2D algorithm (false without one).
    bool getParam(int8_t index, uint32_t* value) const override;
    // Keeps 8 and 12, and hands every parameter on to the 2D algorithm.
    void setParam(int8_t index, bool on, uint32_t value) override;

    ZEFA::Ptr<ZEFA::Root> preparePlaneSets(const ZEFA::Ptr<ItemList>& items) override;
    void refreshPrepared(const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    int32_t pack(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IPackManager>& manager,
                 const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // Handed to the 2D algorithm; ignored without one.
    void setAreaLimits(const int32_t& chinkSize, const int32_t& breakSize) override;
    void setHeightLimit(const uint32_t& limit) override { heightLimit = limit; }
    uint8_t style() const override { return pack_style; }
    void setStyle(uint8_t style) override { pack_style = style; }
    void forgetPrepared() override { prepared_.clear(); }

    // Plane sets that packed nothing on an area given whole, and given a part of its height.
    struct EmptyTrials {
        std::unordered_set<const PlaneSet3d*> whole;
        std::unordered_set<const PlaneSet3d*> part;

        bool contains(const PlaneSet3d* set, bool onWhole) const {
            return (onWhole ? whole : part).count(set) != 0;
        }
        void add(const PlaneSet3d* set, bool onWhole) { (onWhole ? whole : part).insert(set); }
        void clear() {
            whole.clear();
            part.clear();
        }
    };

    // One try on the area with the step flags: the number of items the best trial packed, 0 for none.
    int32_t step(ListOfPlaneSet3d& list, const ZEFA::Ptr<IPackArea3d>& area, uint8_t flags) {
        return step(list, area, flags, nullptr);
    }
    // The same, skipping the trials that an earlier try on the unchanged area found empty and adding the
    // ones found empty now: a trial depends only on the area, the plane set and the quantities, which
    // every trial puts back, so it would find nothing again.
    int32_t step(ListOfPlaneSet3d& list, const ZEFA::Ptr<IPackArea3d>& area, uint8_t flags,
                 EmptyTrials* emptyTrials);
    // Whether a filled candidate beats the best so far: by the pressure left on top when item pressure
    // counts and the two differ, else by the trials' scores.
    bool isBetterArea(const IPackArea3d& candidate, double candidateScore, const ZEFA::Ptr<ZEFA::Root>& best,
                      double bestScore, const ListOfPlaneSet3d& list) const;

    // The stored references; a setter takes an empty handle and refuses an object of the wrong kind.
    ZEFA::Ptr<ZEFA::Root> pset3dQualificatorRef() const {
        return ZEFA::Ptr<ZEFA::Root>(pset3d_qualificator.get());
    }
    bool setPset3dQualificatorRef(const ZEFA::Ptr<ZEFA::Root>& value);
    ZEFA::Ptr<ZEFA::Root> planeQualificatorRef() const {
        return ZEFA::Ptr<ZEFA::Root>(plane_qualificator.get());
    }
    bool setPlaneQualificatorRef(const ZEFA::Ptr<ZEFA::Root>& value);
    ZEFA::Ptr<ZEFA::Root> alg2dRef() const { return ZEFA::Ptr<ZEFA::Root>(alg2d.get()); }
    bool setAlg2dRef(const ZEFA::Ptr<ZEFA::Root>& value);

    // Copies the settings and the sub-objects (through the map); not the start time or the deadline.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // Disposes of and releases the sub-objects; the settings stay.
    void dispose() override;

    double stop_criteria = 1.0;
    ZEFA::Ptr<Qualificator> pset3d_qualificator;
    ZEFA::Ptr<Qualificator> plane_qualificator;
    ZEFA::Ptr<IPackAlg2d> alg2d;
    uint8_t pack_style = 0;
    bool use_freezable = true;
    // Parameter 8, mm; 0 off. Not stored.
    int32_t heightTolerance = 0;
    // Largest upright side of an item in a plane set; 0 no limit. Not stored.
    uint32_t heightLimit = 0;

    ZEFA_STORAGE(PackAlg3d, ZEFA::IStorage)
    ZEFA_ATTR(double, stop_criteria, stop_criteria)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, pset3d_qualificator, pset3dQualificatorRef, setPset3dQualificatorRef)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, plane_qualificator, planeQualificatorRef, setPlaneQualificatorRef)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, alg2d, alg2dRef, setAlg2dRef)
    ZEFA_ATTR(uint8_t, pack_style, pack_style)
    ZEFA_ATTR(bool, use_freezable, use_freezable)
    ZEFA_STORAGE_END

private:
    // preparePlaneSets; `deferLinks` restores kept sets in deferred restores (PlaneSet3d::restoreFrom),
    // for a pack that starts from the snapshot at once.
    ZEFA::Ptr<ZEFA::Root> prepare(const ZEFA::Ptr<ItemList>& items, bool deferLinks);
    // Logs which sub-objects are missing; once per run.
    void warnMissingParts();
    // Orders the plane sets by the switches: price per volume, then pressure, then pack level, each
    // a stable sort, so the last one decides. Volumes and prices come from the kept sets where the sets
    // in use are kept: as a fresh build's sets give them, before their 2D order.
    void orderPlaneSets(ListOfPlaneSet3d& list) const;

    // Set while a packing run lasts.
    bool running_ = false;
    // The plane sets of the last item list prepared; neither stored nor copied.
    PlaneSetCache prepared_;
};

} // namespace ZEFA::KBX
