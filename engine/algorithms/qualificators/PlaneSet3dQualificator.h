#pragma once
// Scores a plane set before packing ("PlaneSet3dQualificator"): a weighted sum of its height and of its
// elements' volumes, footprint areas, footprint perimeters and shape spreads, taken per item scaled by
// the quantity left (pure), summed (full), averaged (mean) and spread (disp). Every measure but the
// height enters as a length. The seventeen weights are its genome and its stored values.

#include "engine/model/items/ItemQMap.h"
#include "framework/genetic/tWeightGenomable.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

#include <map>
#include <utility>
#include <vector>

namespace ZEFA::KBX {

class IPlaneSet3d;
class PlaneSet3dElement;

// What the elements of one plane set put on one item: units, and the volume, footprint area and
// footprint perimeter that fall to them.
struct ItemStatistic {
    uint32_t count = 0;
    double square = 0.0;
    double volume = 0.0;
    double perimeter = 0.0;
};

// Statistics per item, in the items' creation order.
using ItemStatistics = std::map<ZEFA::Ptr<IItem>, ItemStatistic, ItemSerialLess>;

class PlaneSet3dQualificator : public virtual ZEFA::tIQualificator<double>,
                               public ZEFA::GEN::tWeightGenomable<PlaneSet3dQualificator>,
                               public virtual ZEFA::IStorage {
public:
    static constexpr uint32_t geneCount = 17;
    // The weights in gene order.
    static const ZEFA::GEN::WeightGene<PlaneSet3dQualificator> weightGenes[geneCount];

    // What a score is made of that depends neither on the weights nor on the quantities left: the
    // height, the statistics per item (with the mean fill ratio) and the sums, means and spreads of the
    // elements' volume, footprint area, footprint perimeter, side difference and face area difference.
    struct Measures {
        double height = 0.0;
        bool perItem = false;
        std::vector<std::pair<ZEFA::Ptr<IItem>, ItemStatistic>> statistics;
        double fill = 0.0;
        double full[3] = {0.0, 0.0, 0.0};
        double mean[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
        double spread[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    };

    std::string typeId() const override { return "PlaneSet3dQualificator"; }
    // 0.0 for an object that is not a plane set; elements without an item are left out.
    double qualify(const ZEFA::tIQualified<double>* object) const override;
    // The measures of a plane set; the statistics per item only `perItem`.
    static Measures measure(const IPlaneSet3d& set, bool perItem);
    // The score of measures with the quantities the items have now (what qualify answers); the
    // statistics per item must have been measured when a pure weight is not 0.
    double score(const Measures& m) const;
    bool usesItemStatistics() const {
        return pure_volume != 0.0 || pure_square != 0.0 || pure_perimeter != 0.0;
    }

    // Copies the weights only: a copy takes no logger links.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Adds one element to the statistics of its item, or of a block's parts in proportion to their units.
    static void addElementStatistic(ItemStatistics& statistics, const PlaneSet3dElement& element);
    static void addBlockStatistic(ItemStatistics& statistics, const PlaneSet3dElement& element);

    double height = 100000.0;
    double pure_volume = 10.0;
    double pure_square = 10.0;
    double pure_perimeter = 1.0;
    double full_volume = 0.000001;
    double full_square = 0.00001;
    double full_perimeter = 0.0001;
    double mean_volume = 100.0;
    double mean_square = 100.0;
    double mean_perimeter = 10.0;
    double mean_lindelta = -100.0;
    double mean_sqrdelta = -100.0;
    double disp_volume = -1.0;
    double disp_square = -1.0;
    double disp_perimeter = -1.0;
    double disp_lindelta = -10.0;
    double disp_sqrdelta = -10.0;

    ZEFA_STORAGE(PlaneSet3dQualificator, ZEFA::IStorage)
    ZEFA_ATTR(double, height, height)
    ZEFA_ATTR(double, pure_volume, pure_volume)
    ZEFA_ATTR(double, pure_square, pure_square)
    ZEFA_ATTR(double, pure_perimeter, pure_perimeter)
    ZEFA_ATTR(double, full_volume, full_volume)
    ZEFA_ATTR(double, full_square, full_square)
    ZEFA_ATTR(double, full_perimeter, full_perimeter)
    ZEFA_ATTR(double, mean_volume, mean_volume)
    ZEFA_ATTR(double, mean_square, mean_square)
    ZEFA_ATTR(double, mean_perimeter, mean_perimeter)
    ZEFA_ATTR(double, mean_lindelta, mean_lindelta)
    ZEFA_ATTR(double, mean_sqrdelta, mean_sqrdelta)
    ZEFA_ATTR(double, disp_volume, disp_volume)
    ZEFA_ATTR(double, disp_square, disp_square)
    ZEFA_ATTR(double, disp_perimeter, disp_perimeter)
    ZEFA_ATTR(double, disp_lindelta, disp_lindelta)
    ZEFA_ATTR(double, disp_sqrdelta, disp_sqrdelta)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
