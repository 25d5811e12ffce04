#pragma once
// The plane sets of one packing task ("ListOfPlaneSet3d"): collects the items one by one into plane sets
// by key, one per allowed upright axis, and keeps them in creation order with an index from key to plane
// set. DumpObject is the snapshot of the whole list that a packing run starts from and goes back to.

#include "engine/algorithms/planesets/PlaneSet3d.h"
#include "engine/algorithms/planesets/tICollector.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZEFA::KBX {

class ListOfPlaneSet3d : public std::list<ZEFA::Ptr<PlaneSet3d>>,
                         public virtual ZEFA::IStorage,
                         public virtual ZEFA::tStdPtrList<PlaneSet3d>,
                         public virtual ZEFA::tICollector<ZEFA::Ptr<IItem>> {
public:
    using SetList = std::list<ZEFA::Ptr<PlaneSet3d>>;
    using Position = ZEFA::tIter<ZEFA::Ptr<PlaneSet3d>>;
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<PlaneSet3d>)

    // Each plane set with its snapshot, in list order; the plane sets are shared, not copied.
    class DumpObject : public std::vector<std::pair<ZEFA::Ptr<PlaneSet3d>, PlaneSet3d::Dump>>,
                       public virtual ZEFA::Root {
    public:
        std::string typeId() const override { return "ListOfPlaneSet3d::DumpObject"; }
        // Removes the pairs of empty handles and of plane sets without elements; returns how many.
        uint32_t purge();
        void dispose() override { clear(); }
        // Takes the items' present quantities as the recorded ones.
        void recordQuantities();
    };

    ListOfPlaneSet3d() = default;
    ListOfPlaneSet3d(const ListOfPlaneSet3d&) = delete;
    ListOfPlaneSet3d& operator=(const ListOfPlaneSet3d&) = delete;

    std::string typeId() const override { return "ListOfPlaneSet3d"; }
    // Index and smallest height from the listed plane sets (a later set of an equal key wins).
    bool rebuildIndex();
    bool initStorage() override { return rebuildIndex(); }

    // Files the item into the plane set of each axis it may stand on (making the set when none has its
    // key); items without a handle, tares and bulk are skipped. Always false: no success per item.
    bool collect(const ZEFA::Ptr<IItem>& item) override;
    // Collects every item in order, then, with a height tolerance, offers every plane set the lower
    // items; returns the number of plane sets.
    uint32_t build(const ZEFA::Ptr<ItemList>& items);
    // A set given with the state collecting left it in: the set and that state.
    using BuiltSet = std::pair<ZEFA::Ptr<PlaneSet3d>, const PlaneSet3d::Dump*>;
    // What `build` gives the items, from the sets that collecting their first `from` entries gave, in
    // creation order (each set as it stands with the state collecting left it in): the items from there
    // on are collected onto them, and a set one of those items joins is first rebuilt from that state.
    // False, and nothing done, where a height tolerance offers the sets every lower item too.
    bool extend(const ZEFA::Ptr<ItemList>& items, size_t from, const std::vector<BuiltSet>& built);
    // Shares the other list's plane sets and index; the smallest height always.
    void assign(const ListOfPlaneSet3d& other);

    // Empties the list and the index; the algorithm and the height limit stay.
    void clear() override;
    void dispose() override { clear(); }
    // Removes empty entries and plane sets whose elements are all used up; returns how many.
    uint32_t purge() { return purge(false); }
    // The same; `indexed` tells that the index holds the listed sets, so that only removing one makes it
    // anew.
    uint32_t purge(bool indexed);
    // Purges; returns the first plane set at or after the position that stays (or the end).
    Position purgeFrom(Position position);
    uint32_t removeEmpty() override { return purge(); }
    Position removeEmptyFrom(Position position) override { return purgeFrom(position); }
    // Into a list target (emptied first), else a new list: the plane sets copied through the map, the
    // algorithm shared.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Replaces the handle with a new snapshot of every plane set.
    void dump(ZEFA::Ptr<DumpObject>& target) const;
    // Holds exactly the snapshot's plane sets, each with its recorded key, elements and item quantities;
    // `deferLinks` restores them in deferred restores (PlaneSet3d::restoreFrom), until the next purge.
    void restore(const DumpObject& snapshot, bool deferLinks = false);
    // Ends the sets' deferred restores that no purge has ended.
    void settleLinks();

    std::map<PlaneSetKey, ZEFA::Ptr<PlaneSet3d>> keyIndex;
    // Smallest height among the plane sets; 0 for none.
    uint32_t minHeight = 0;
    // The packing parameters every question to an item or a plane set takes.
    PackAlgParam algorithm;
    // Largest upright side an item may have; 0 no limit.
    uint32_t heightLimit = 0;

    ZEFA_STORAGE(ListOfPlaneSet3d, ZEFA::IStorage)
    ZEFA_LIST(SetList, elements, *self)
    ZEFA_STORAGE_END

private:
    static bool usedUp(const ZEFA::Ptr<PlaneSet3d>& set) { return !set || set->size() == 0; }
    // The height tolerance of the algorithm: above 0 every set is offered the lower items too.
    bool offersShorter() const;
    // The set at the index's entry, rebuilt first when it is a given set (`extend`).
    PlaneSet3d& owned(ZEFA::Ptr<PlaneSet3d>& indexed);
    // While `extend` collects: the given sets, each with its place in the list and its state as built.
    std::unordered_map<const PlaneSet3d*, std::pair<SetList::iterator, const PlaneSet3d::Dump*>> given_;
    void noteHeight(uint32_t height) {
        if (minHeight == 0 || minHeight > height)
            minHeight = height;
    }
};

} // namespace ZEFA::KBX
