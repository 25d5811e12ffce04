#pragma once
// A plane set ("PlaneSet3d"): a key and the elements that fit it, in the order they were added. It is the
// list of flat items that the 2D layer packing fills a layer with, and the object the plane-set scorer
// rates. Dump is its snapshot: key, element handles and the quantities of its items, which a trial
// packing is undone from.

#include "engine/algorithms/layers/IPackAlg2d.h"
#include "engine/algorithms/planesets/KeyOfPlaneSet3d.h"
#include "engine/algorithms/qualificators/IPlaneSet3d.h"
#include "engine/model/items/ItemList.h"
#include "framework/lists/tStdPtrList.h"

#include <list>
#include <memory>
#include <vector>

namespace ZEFA::KBX {

class PlaneSet3d : public std::list<ZEFA::Ptr<PlaneSet3dElement>>,
                   public virtual KeyOfPlaneSet3d,
                   public virtual IPlaneSet3d,
                   public virtual ZEFA::tStdPtrList<PlaneSet3dElement, IItem2d>,
                   public ISmallestItemSide,
                   public IItem2dHandles {
public:
    using ElementList = std::list<ZEFA::Ptr<PlaneSet3dElement>>;
    using Position = ZEFA::tIter<ZEFA::Ptr<IItem2d>>;
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<PlaneSet3dElement, IItem2d>)

    // The element handles of a plane set at one moment, shared by the dumps that record them.
    using ElementVector = std::vector<ZEFA::Ptr<PlaneSet3dElement>>;
    using SharedElements = std::shared_ptr<const ElementVector>;

    // The state of one plane set at one moment: its key and element handles (the same elements), and
    // the distinct elementary items of its elements with their quantities then.
    struct Dump {
        PlaneSetKey key;
        SharedElements elements;
        std::vector<ItemQPair> quantities;

        size_t elementCount() const { return elements ? elements->size() : 0; }

        // Removes the used-up elements; returns how many.
        uint32_t purge();
        void clear();
        // Takes the items' present quantities as the recorded ones.
        void recordQuantities();
    };

    PlaneSet3d() = default;
    // An empty set of that key.
    explicit PlaneSet3d(const PlaneSetKey& key) : KeyOfPlaneSet3d(key) {}
    PlaneSet3d(const PlaneSet3d&) = delete;
    PlaneSet3d& operator=(const PlaneSet3d&) = delete;

    std::string typeId() const override { return "PlaneSet3d"; }

    // IPlaneSet3d
    uint32_t layerHeight() const override { return height_value; }
    // The list in place, with the nodes of a deferred restore put back.
    const ElementList& elementList() const override {
        settled();
        return *this;
    }
    // The mean fill ratio of the set's distinct items, weighted by their counts; 0.0 for none.
    double meanFillRatio() const override;

    // A new set of the recorded key with new elements of the recorded elements' items and uprights, in
    // their order: the set as collecting gave it, before anything was asked of its elements.
    static ZEFA::Ptr<PlaneSet3d> rebuiltFrom(const Dump& built);
    // Appends the element of the item standing on `axis` when it fits the key and is not equivalent to
    // one of the last two elements; true when it was appended.
    bool tryAdd(const ZEFA::Ptr<IItem3d>& item, uint16_t axis, const PackAlgParam& alg);
    // Offers the items on every axis that may stand upright and is lower than the set; returns how many
    // elements were added.
    uint32_t addShorter(const ZEFA::Ptr<ItemList>& items, const PackAlgParam& alg);
    uint32_t smallestItemSide() const override;
    const std::vector<ZEFA::Ptr<IItem2d>>& itemHandles() const override;
    const std::vector<QuantityRule>& quantityRules() const override;
    // The elements' prices, one per element; 0.0 when the algorithm has prices switched off.
    double price(const PackAlgParam& alg) const;
    // The height times the elements' footprint areas; 0.0 for a set of height 0.
    double volume() const;
    // Appends the distinct elementary items of the elements (a block gives its parts), in creation order;
    // returns how many.
    uint32_t collectItems(ItemList& out) const;
    // Adds the distinct items to the map, each `factor` times.
    void countItems(ItemQMap& map, uint32_t factor) const;

    // Overwrites the snapshot with the present state.
    void dump(Dump& d) const;
    Dump snapshot() const;
    // Puts the recorded key, elements and item quantities back. `defer`: where the recorded elements'
    // nodes would be put back in place, only the record is taken (a deferred restore): the list stands
    // for the recorded elements (their count, handles, smallest side and distinct items) until the next
    // purge, which moves nodes only for elements in use again. Only the steps of one pack may run in
    // between (`settleLinks` ends it otherwise).
    void restoreFrom(const Dump& d, bool defer = false);
    // Puts the nodes of a deferred restore in place.
    void settleLinks();
    // Takes the recorded key and elements, with the recorded items as the distinct ones; the quantities
    // stay as they are. `defer` takes the elements as a deferred restore (restoreFrom).
    void resetTo(const Dump& d, bool defer = false);

    // An element is used up when its handle is empty or its item has no quantity left.
    static bool usedUp(const ZEFA::Ptr<IItem2d>& element) { return !element || element->quantity() == 0; }
    // Removes the used-up elements; returns how many.
    uint32_t purge();
    // Purges; returns the first element at or after the position that stays (or the end).
    Position purgeFrom(Position position);
    uint32_t removeEmpty() override { return purge(); }
    Position removeEmptyFrom(Position position) override { return purgeFrom(position); }
    uint32_t size() const override { return static_cast<uint32_t>(elementCount()); }
    // Walks and reads of the list see it with the nodes of a deferred restore put back.
    Position begin() const override { return settled().Base::begin(); }
    Position end() const override { return settled().Base::end(); }
    ZEFA::Ptr<IItem2d> front() const override { return settled().Base::front(); }
    ZEFA::Ptr<IItem2d> back() const override { return settled().Base::back(); }
    void qualify(const ZEFA::tIQualificator<double>& qualificator) override {
        settleLinks();
        Base::qualify(qualificator);
    }
    void clear() override {
        deferred_ = false;
        ElementList::clear();
        spare_.clear();
        needsOfPositions_ = false;
        elementsChanged();
    }
    void dispose() override { clear(); }
    void pushBack(ZEFA::Ptr<IItem2d> element) override {
        settleLinks();
        Base::pushBack(element);
        elementsChanged();
    }
    void pushFront(ZEFA::Ptr<IItem2d> element) override {
        settleLinks();
        Base::pushFront(element);
        elementsChanged();
    }
    Position erase(Position position) override {
        settleLinks();
        elementsChanged();
        return Base::erase(position);
    }
    void resize(uint32_t count) override {
        settleLinks();
        Base::resize(count);
        elementsChanged();
    }
    void sortInPlace(bool descending) override {
        settleLinks();
        Base::sortInPlace(descending);
        elementsChanged();
    }
    void sortByQuality(bool descending) override {
        settleLinks();
        Base::sortByQuality(descending);
        elementsChanged();
    }
    // Key, quality and loggers, and the elements copied through the map.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(PlaneSet3d, KeyOfPlaneSet3d)
    ZEFA_LIST(ElementList, elements, *self)
    ZEFA_STORAGE_END

private:
    // The distinct elementary items of the elements, in creation order; worked out again only when the
    // elements have changed.
    const std::vector<ZEFA::Ptr<IItem>>& distinctItems() const;
    // Forgets what was worked out for the elements in place.
    void elementsChanged() {
        smallestKnown_ = false;
        distinctKnown_ = false;
        purgeKnown_ = false;
        shared_.reset();
        positionsOf_.reset();
    }
    // The elements in place as a shared vector, made again only after they have changed.
    const SharedElements& sharedElements() const;
    // The set with the nodes of a deferred restore put back: they stand for what it holds already.
    const PlaneSet3d& settled() const {
        const_cast<PlaneSet3d&>(*this).settleLinks();
        return *this;
    }
    // How many elements the set holds: those of a deferred restore's record while it lasts.
    size_t elementCount() const { return deferred_ ? shared_->size() : ElementList::size(); }
    // Calls `f` with each element the set holds, in order.
    template <class F> void forEachElement(F&& f) const {
        if (deferred_) {
            for (const ZEFA::Ptr<PlaneSet3dElement>& element : *shared_)
                f(element);
        } else {
            for (const ZEFA::Ptr<PlaneSet3dElement>& element : elementList())
                f(element);
        }
    }
    // Takes the recorded elements, unless the list holds them already; `defer` in a deferred restore
    // (restoreFrom).
    void takeElements(const SharedElements& recorded, bool defer = false);
    // The recorded elements can stand for the list without their nodes: the list holds a part of them
    // that purges left, indexed for purging.
    bool canDefer(const SharedElements& recorded) const;
    // Before a purge of a deferred restore: puts the nodes in place when an element they lack is in use
    // again; else only notes what a purge of them would, and answers how many they lack.
    size_t resolveDeferred();
    // Fills the list with the elements, on its own nodes and those purged before as far as they go;
    // `positions_` gets the node of each.
    void refill(const ElementVector& elements);
    // Puts the nodes of the recorded elements back in their order when `positions_` holds them (purges
    // keep the nodes they take out with their elements); false when it holds other ones.
    bool relink(const SharedElements& recorded);
    // Sorts the elements for purging: by the item whose quantity decides whether they are in use.
    void indexForPurge();
    // The purge index of a laid-out list from the node at each position.
    void indexWith(const std::vector<ElementList::iterator>& at);
    // Takes the element out of the list; its node is kept, with the element, for a later relink.
    void removeNode(ElementList::iterator at);
    // Before a purge removes an element of that smallest side: the smallest side must be found again if
    // it was the element's.
    void noteRemoved(uint32_t side) {
        if (smallestKnown_ && side == smallest_)
            smallestKnown_ = false;
    }
    void noteRemoved(const ZEFA::Ptr<PlaneSet3dElement>& element) {
        if (smallestKnown_ && element)
            noteRemoved(element->minSide());
    }

    mutable SharedElements shared_;
    mutable uint32_t smallest_ = 0;
    mutable bool smallestKnown_ = false;
    mutable size_t smallestCount_ = 0;
    mutable std::vector<ZEFA::Ptr<IItem>> distinct_;
    mutable bool distinctKnown_ = false;
    // The element count the distinct items were worked out for.
    mutable size_t distinctCount_ = 0;

    // An element is in use while the quantity of its item (of the item a one-item block is made of) is
    // at least `need`: 1 for an item, the pieces per block for such a block.
    struct Need {
        uint32_t need;
        ElementList::iterator at;
        // The element's smallest side.
        uint32_t side;
    };
    struct NeedsOfItem {
        const IItem* item;
        // Largest need last.
        std::vector<Need> needs;
        // The first `kept` needs are of elements still in the list; purges take the others out.
        size_t kept = 0;
    };
    std::vector<NeedsOfItem> needs_;
    // Elements of other kinds, asked one by one: those in the list, and all of the index.
    std::vector<ElementList::iterator> askEach_;
    std::vector<ElementList::iterator> askEachAll_;
    // `needs_` and `askEachAll_` index `positions_` by `layout_`, both as they stand.
    bool needsOfPositions_ = false;
    // Indexes `positions_` for purging, by resetting the kept needs where they index them already.
    void reindexPositions();
    bool purgeKnown_ = false;
    size_t purgedCount_ = 0;
    // A deferred restore holds: `shared_` is what the set holds, the list a part of it.
    bool deferred_ = false;
    // Nodes taken out by purges and left over by refills, and the node of each position of the element
    // vector `positionsOf_` (the list was filled or indexed from it; purges since then only took nodes
    // out).
    ElementList spare_;
    std::vector<ElementList::iterator> positions_;
    SharedElements positionsOf_;

    // The 2D handles of one element vector and the quantity rules of its elements.
    struct HandleSet {
        std::vector<ZEFA::Ptr<IItem2d>> handles;
        std::vector<QuantityRule> rules;
    };
    struct Handles {
        SharedElements elements;
        std::shared_ptr<const HandleSet> handles;
    };
    // The handle set of the elements in place.
    const HandleSet& handleSet() const;

    // The purge groups (by position) and the smallest side of one recorded element vector, worked out
    // once however often the set takes those elements again.
    struct Layout {
        struct Need {
            uint32_t need;
            uint32_t position;
            uint32_t side;
        };
        struct Group {
            const IItem* item;
            // Largest need last.
            std::vector<Need> needs;
        };
        SharedElements elements;
        std::vector<Group> groups;
        std::vector<uint32_t> askEach;
        bool smallestKnown = false;
        uint32_t smallest = 0;
        Handles handles;
    };
    // The layout of the elements in place.
    static void layOut(const ElementList& list, Layout& layout);
    void indexWith(const std::vector<ElementList::iterator>& at, const Layout& layout);
    // The list holds exactly the shared vector, whose layout is known.
    bool laidOut() const {
        return shared_ && shared_->size() == elementCount() && layout_.elements == shared_;
    }
    mutable Layout layout_;
    // The handles of the elements in place.
    mutable Handles handles_;
};

} // namespace ZEFA::KBX
