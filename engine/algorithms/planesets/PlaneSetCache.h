#pragma once
// The plane sets that preparing one item list gave, kept for the next preparation of the same list
// under the same settings: the packer prepares the run's whole list again for every vehicle, and only
// the plane-set scores follow the quantities left. Each kept set has its elements in the 2D order, the
// measures its score is made of and its volume and price, all taken as a fresh preparation takes them.

#include "engine/algorithms/planesets/ListOfPlaneSet3d.h"
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace ZEFA::KBX {

class PackAlg3d;

class PlaneSetCache {
public:
    // Volume and price (without parameters) of a plane set as the price order reads them.
    struct VolumeAndPrice {
        double volume = 0.0;
        double price = 0.0;
    };

    // Whether the algorithm's parts let the sets be kept at all: a plane-set scorer that is exactly a
    // PlaneSet3dQualificator (or none) and a 2D algorithm that is exactly a PackAlg2d.
    static bool applies(const PackAlg3d& alg);
    // The kept sets belong to this item list (the same entries) and the algorithm's present settings.
    bool matches(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items) const;

    // Before scoring, on freshly built sets in creation order: records the key, the measures, volume and
    // price of each.
    void measure(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items, const ListOfPlaneSet3d& built);
    // After the 2D order is made: records each set's elements and distinct items from the snapshot.
    void remember(const ListOfPlaneSet3d::DumpObject& snapshot);
    // Fills the list with the kept sets in creation order, each with all its elements in the 2D order
    // and no quality yet.
    void restoreInto(ListOfPlaneSet3d& list) const;
    // Adds each listed set's score from its kept measures; false (nothing done) when a set has none.
    bool qualify(ListOfPlaneSet3d& list, const PlaneSet3dQualificator& scorer) const;
    // The kept volume and price of a set; null for a set that is not kept.
    const VolumeAndPrice* volumeAndPrice(const PlaneSet3d* set) const;
    void clear();

private:
    struct Kept {
        ZEFA::Ptr<PlaneSet3d> set;
        PlaneSet3dQualificator::Measures measures;
        VolumeAndPrice volumeAndPrice;
        PlaneSet3d::Dump whole;
    };
    // The settings a preparation depends on, besides the list.
    struct Settings {
        uint32_t heightLimit = 0;
        std::vector<std::pair<bool, uint32_t>> params;
        ZEFA::Ptr<ZEFA::Root> alg2d;
        std::vector<double> genome2d;
        bool operator==(const Settings& other) const = default;
    };
    static Settings settingsOf(const PackAlg3d& alg);

    ZEFA::Ptr<ItemList> items_;
    std::vector<ZEFA::Ptr<IItem>> entries_;
    Settings settings_;
    std::vector<Kept> kept_;
    std::unordered_map<const PlaneSet3d*, size_t> index_;
    bool complete_ = false;
};

} // namespace ZEFA::KBX
