#pragma once
// The plane sets that preparing an item list gave, kept for the next preparation of a list of the same
// entries under the same settings (the same list, or a new one such as a pack onto pallets makes of the
// same items): the packer prepares the run's whole list again for every vehicle, and only
// the plane-set scores follow the quantities left. Each kept set has its elements in the 2D order, the
// measures its score is made of and its volume and price, all taken as a fresh preparation takes them,
// and its elements as collecting left them. A list whose entries begin with a kept list's (a pack onto
// pallets appends the blocks it makes to the items) is built onto that list's sets: the sets its later
// entries leave alone are taken whole, the others rebuilt from how collecting left them and collected onto.
// The last few lists are kept: the packer's layers go back and forth between a few lists.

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
    // Makes the kept sets of this item list (the same entries) under the algorithm's present settings
    // the ones in use; false where none are kept.
    bool select(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items);

    // Builds the items' sets into the list and measures them (`measure`): onto the kept sets of a list
    // whose entries begin the items' (the same items and blocks made of them after), where one is kept
    // under the present settings, as building all the items gives them; else anew.
    void build(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items, ListOfPlaneSet3d& list);
    // Whether a set in use is one a build took whole from a kept list, in its 2D order already.
    bool inOrder(const PlaneSet3d* set) const;
    // After the 2D order is made: records each set's elements and distinct items from the snapshot.
    void remember(const ListOfPlaneSet3d::DumpObject& snapshot);
    // Fills the list with the kept sets in creation order, each with all its elements in the 2D order
    // and no quality yet; `deferLinks` takes the elements in a deferred restore (PlaneSet3d::restoreFrom).
    void restoreInto(ListOfPlaneSet3d& list, bool deferLinks = false) const;
    // Adds each listed set's score from its kept measures; false (nothing done) when a set has none.
    bool qualify(ListOfPlaneSet3d& list, const PlaneSet3dQualificator& scorer) const;
    // The kept volume and price of a set in use; null for a set that is not kept.
    const VolumeAndPrice* volumeAndPrice(const PlaneSet3d* set) const;
    void clear();

private:
    struct Kept {
        ZEFA::Ptr<PlaneSet3d> set;
        PlaneSet3dQualificator::Measures measures;
        VolumeAndPrice volumeAndPrice;
        PlaneSet3d::Dump whole;
        // The set as collecting left it, before the 2D order.
        PlaneSet3d::Dump built;
        // Taken whole from another kept list, in the 2D order.
        bool ordered = false;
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

    // The sets of one list of entries.
    struct List {
        std::vector<ZEFA::Ptr<IItem>> entries;
        Settings settings;
        std::vector<Kept> kept;
        std::unordered_map<const PlaneSet3d*, size_t> index;
        bool complete = false;
        bool matches(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items) const;
        // Its entries begin the items' entries, which have more.
        bool begins(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items) const;
        // What it keeps of the set; null for a set it does not keep.
        const Kept* keptOf(const PlaneSet3d* set) const;
    };
    // Before scoring, on freshly built sets in creation order: records the key, the measures, volume and
    // price of each and the set as built, as the sets in use (the least recently used list beyond the
    // kept few goes). A set of the kept list `from` that the build took as it was keeps what that list
    // recorded of it, in its 2D order.
    void measure(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items, const ListOfPlaneSet3d& built,
                 const List* from);
    static constexpr size_t keptLists = 3;
    // The list in use first, then the others from the most recently used.
    std::vector<List> lists_;
    // The first list is the one in use (selected or just measured).
    bool inUse_ = false;
};

} // namespace ZEFA::KBX
