/*
 * Keeps the elements of one plane set as linked nodes together with several caches over them, so
 * that packing trials can record, undo and purge the set cheaply. A recording shares one immutable
 * element vector, and the identity of that vector tells later calls which caches still fit.
 * Purging parks used-up nodes in a spare list instead of freeing them, and a restore links them
 * back in the recorded order or puts that off until someone needs the full list. Quantities live
 * in the items, not in the elements, so a purge compares item quantities with the needs indexed
 * beforehand.
 */
#include "engine/algorithms/planesets/PlaneSet3d.h"

#include "framework/genetic/BaseState.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ZEFA::KBX {

namespace {

// Parameter numbers: prices count; the height tolerance of plane sets.
constexpr int8_t priceSwitch = 4;
constexpr int8_t heightToleranceParam = 8;
// Two pressures closer than this are equal.
constexpr double pressEpsilon = 2.220446049250313e-16;

bool itemSerialBefore(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    return ItemSerialLess()(a, b);
}

} // namespace

// Builds a new vector rather than erasing in place, because the old one may be shared with a plane
// set or another recording. Returns how many elements were dropped, empty handles included; the
// recorded quantities stay as they are.
uint32_t PlaneSet3d::Dump::purge() {
    const size_t before = elementCount();
    if (before == 0)
        return 0;
    auto kept = std::make_shared<ElementVector>();
    for (const ZEFA::Ptr<PlaneSet3dElement>& e : *elements)
        if (e && e->quantity() != 0)
            kept->push_back(e);
    const size_t after = kept->size();
    elements = std::move(kept);
    return static_cast<uint32_t>(before - after);
}

void PlaneSet3d::Dump::clear() {
    elements.reset();
    quantities.clear();
}

// Overwrites the recorded quantities with what the items have now, so a later restore goes back to
// this moment. The items listed stay the same.
void PlaneSet3d::Dump::recordQuantities() {
    for (ItemQPair& pair : quantities)
        pair.second = pair.first ? pair.first->quantity() : 0;
}

// Returns a reference to the cache, which the next rebuild overwrites. The cache counts as current
// while its flag is set and the number of elements is the one it was built for, so a change that
// keeps the number has to clear the flag.
const std::vector<ZEFA::Ptr<IItem>>& PlaneSet3d::distinctItems() const {
    if (distinctKnown_ && distinctCount_ == elementCount())
        return distinct_;
    std::vector<ZEFA::Ptr<IItem>>& out = distinct_;
    out.clear();
    // Elements of one item mostly follow each other: a part equal to the last one is not gathered again.
    const IItem* last = nullptr;
    // For elements of A, A, B, A this gathers A, B, A; the sort and the unique below leave one A
    // and one B.
    auto gather = [&](const ZEFA::Ptr<IItem>& part) {
        if (part && part.get() != last) {
            out.push_back(part);
            last = part.get();
        }
    };
    forEachElement([&](const ZEFA::Ptr<PlaneSet3dElement>& element) {
        if (element)
            for (const ZEFA::Ptr<IItem>& part : element->itemParts())
                gather(part);
    });
    std::sort(out.begin(), out.end(), &itemSerialBefore);
    // unique drops only neighbouring repeats, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    distinctKnown_ = true;
    distinctCount_ = elementCount();
    return out;
}

uint32_t PlaneSet3d::collectItems(ItemList& out) const {
    const std::vector<ZEFA::Ptr<IItem>>& items = distinctItems();
    out.insert(out.end(), items.begin(), items.end());
    return static_cast<uint32_t>(items.size());
}

void PlaneSet3d::countItems(ItemQMap& map, uint32_t factor) const {
    for (const ZEFA::Ptr<IItem>& item : distinctItems())
        item->addToItemQMap(map, factor);
}

// Weights each fill ratio by the item's count: 3 pieces at 0.5 and 1 piece at 0.9 give (1.5 + 0.9)
// / 4 = 0.6. A total count of 0 gives 0 instead of a division by zero.
double PlaneSet3d::meanFillRatio() const {
    ItemQMap counts;
    countItems(counts, 1);
    double weighted = 0.0, total = 0.0;
    for (const auto& [item, n] : counts) {
        if (!item)
            continue;
        weighted += static_cast<double>(n) * item->fillRatio();
        total += static_cast<double>(n);
    }
    return total == 0.0 ? 0.0 : weighted / total;
}

// Makes new elements from the recorded item and z value, so the new set shares items but no
// elements with the recording. Empty handles stay in their places, and the recorded quantities are
// not applied.
ZEFA::Ptr<PlaneSet3d> PlaneSet3d::rebuiltFrom(const Dump& built) {
    const ZEFA::Ptr<PlaneSet3d> set(new PlaneSet3d(built.key));
    if (built.elements)
        for (const ZEFA::Ptr<PlaneSet3dElement>& element : *built.elements)
            set->ElementList::push_back(element ? ZEFA::Ptr<PlaneSet3dElement>(new PlaneSet3dElement(
                                                      element->item_value, element->z_value))
                                                : element);
    set->elementsChanged();
    return set;
}

// Adds the item standing on the given axis if height, pack level, pressure and floor rule agree
// with the set's key. False means the set's elements are unchanged.
bool PlaneSet3d::tryAdd(const ZEFA::Ptr<IItem3d>& item, uint16_t axis, const PackAlgParam& alg) {
    if (!item || axis > 2)
        return false;
    const uint32_t side = item->size(axis);
    if (alg) {
        uint32_t tolerance = 0;
        alg->getParam(heightToleranceParam, &tolerance);
        // With height 300 and tolerance 10, sides from 290 to 300 fit, while 289 and 301 do not.
        // The test for a taller side comes first because the unsigned subtraction would wrap
        // around.
        if (side > height_value || height_value - side > tolerance)
            return false;
    } else if (side != height_value) {
        return false;
    }
    if (item->packLevel(alg) != pack_level_value)
        return false;
    // An axis has the two faces 2 * axis and 2 * axis + 1, so axis 1 looks at faces 2 and 3. The
    // item is refused only when both pressures differ from the set's.
    const uint16_t face = static_cast<uint16_t>(2 * axis);
    if (std::fabs(item->pressPerArea(face, alg) - press_value) > pressEpsilon &&
        std::fabs(item->pressPerArea(static_cast<uint16_t>(face + 1), alg) - press_value) > pressEpsilon)
        return false;
    if ((item->only4bottom(alg) != 0) != (only4bottom_value != 0))
        return false;

    const ZEFA::Ptr<PlaneSet3dElement> element = makeElement(item, axis, alg);
    if (!element || !element->isValid(alg))
        return false;
    // A deferred restore leaves nodes out of the list, so they are linked back before the last
    // elements are looked at and a new one is appended.
    settleLinks();
    // Two elements back are enough for one item whose three axes are tried in a row: at the third
    // axis, at most two elements of it were added just before.
    int looked = 0;
    for (auto last = elementList().rbegin(); last != elementList().rend() && looked < 2; ++last, ++looked)
        if (element->isEquivalent(ZEFA::Ptr<IItem>(last->get()), alg))
            return false;
    ElementList::push_back(element);
    elementsChanged();
    return true;
}

// Takes sides strictly below the set's height, so elements are added only if the algorithm gives a
// tolerance above 0. The result counts elements, not items: one item can count once for each axis.
uint32_t PlaneSet3d::addShorter(const ZEFA::Ptr<ItemList>& items, const PackAlgParam& alg) {
    if (!items)
        return 0;
    uint32_t added = 0;
    ZEFA::StopTicker stops;
    for (const ZEFA::Ptr<IItem>& entry : *items) {
        stops.tick();
        const ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(entry);
        if (!item)
            continue;
        for (uint16_t axis = 0; axis < 3; ++axis)
            if (item->axisCanBeVertical(axis, alg) && item->size(axis) < height_value &&
                tryAdd(item, axis, alg))
                ++added;
    }
    return added;
}

// The smallest side is cached twice: for the present list by its element count, and in the layout
// for the recorded list, so that coming back to that list needs no new walk. A set without
// elements gives 0.
uint32_t PlaneSet3d::smallestItemSide() const {
    if (smallestKnown_ && smallestCount_ == elementCount())
        return smallest_;
    if (laidOut() && layout_.smallestKnown) {
        smallest_ = layout_.smallest;
    } else {
        bool any = false;
        uint32_t smallest = 0;
        forEachElement([&](const ZEFA::Ptr<PlaneSet3dElement>& element) {
            if (!element)
                return;
            const uint32_t side = element->minSide();
            if (!any || side < smallest)
                smallest = side;
            any = true;
        });
        smallest_ = smallest;
        if (laidOut()) {
            layout_.smallest = smallest;
            layout_.smallestKnown = true;
        }
    }
    smallestCount_ = elementCount();
    smallestKnown_ = true;
    return smallest_;
}

// Without an algorithm the prices are summed regardless of any switch; with one whose price switch
// is off the result is 0.
double PlaneSet3d::price(const PackAlgParam& alg) const {
    if (alg && !alg->getParam(priceSwitch, nullptr))
        return 0.0;
    double sum = 0.0;
    forEachElement([&](const ZEFA::Ptr<PlaneSet3dElement>& element) {
        if (element)
            sum += element->price(alg);
    });
    return sum;
}

// Multiplies the summed base areas by the set's height, so a shorter element counts with the full
// height: height 200 with areas 1000 and 500 gives 300000.
double PlaneSet3d::volume() const {
    if (height_value == 0)
        return 0.0;
    double area = 0.0;
    forEachElement([&](const ZEFA::Ptr<PlaneSet3dElement>& element) {
        if (element)
            area += static_cast<double>(element->square());
    });
    return static_cast<double>(height_value) * area;
}

namespace {

// The list holds exactly the recorded elements, in their order.
bool sameElements(const PlaneSet3d::ElementList& list, const PlaneSet3d::ElementVector& recorded) {
    if (list.size() != recorded.size())
        return false;
    auto r = recorded.begin();
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : list)
        if (element.get() != (r++)->get())
            return false;
    return true;
}

} // namespace

// Recordings of an unchanged list share this one vector. A size difference forces a new one, but a
// change that keeps the size goes unnoticed here unless shared_ is reset.
const PlaneSet3d::SharedElements& PlaneSet3d::sharedElements() const {
    if (!shared_ || shared_->size() != elementCount())
        shared_ = std::make_shared<const ElementVector>(elementList().begin(), elementList().end());
    return shared_;
}

const PlaneSet3d::HandleSet& PlaneSet3d::handleSet() const {
    const SharedElements& shared = sharedElements();
    if (handles_.elements != shared) {
        // A list that was purged and restored to the laid-out recording gets its handles back from
        // the layout instead of building them again.
        if (layout_.elements == shared && layout_.handles.elements == shared) {
            handles_ = layout_.handles;
        } else {
            auto made = std::make_shared<HandleSet>();
            made->handles.reserve(shared->size());
            made->rules.reserve(shared->size());
            for (const ZEFA::Ptr<PlaneSet3dElement>& element : *shared) {
                // An empty element still gets an empty handle and a default rule, so that both
                // vectors keep the same indexes as the elements.
                made->handles.emplace_back(element);
                const PlaneSet3dElement::InUse rule =
                    element ? element->inUseRule() : PlaneSet3dElement::InUse();
                made->rules.push_back(QuantityRule{rule.item, rule.need});
            }
            handles_ = Handles{shared, std::move(made)};
            if (layout_.elements == shared)
                layout_.handles = handles_;
        }
    }
    return *handles_.handles;
}

const std::vector<ZEFA::Ptr<IItem2d>>& PlaneSet3d::itemHandles() const {
    return handleSet().handles;
}

const std::vector<QuantityRule>& PlaneSet3d::quantityRules() const {
    return handleSet().rules;
}

// Reuses nodes before allocating new ones. With 3 nodes listed, 2 spare and 4 elements wanted,
// four nodes are overwritten and the fifth is emptied and parked again. positions_ then names the
// node of each recorded element.
void PlaneSet3d::refill(const ElementVector& elements) {
    ElementList::splice(ElementList::end(), spare_);
    needsOfPositions_ = false;
    positions_.clear();
    positions_.reserve(elements.size());
    auto at = ElementList::begin();
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : elements) {
        if (at == ElementList::end())
            at = ElementList::insert(at, element);
        else
            *at = element;
        positions_.push_back(at++);
    }
    // Surplus nodes drop their handles, so that parked nodes do not keep unrelated elements alive.
    for (auto rest = at; rest != ElementList::end(); ++rest)
        *rest = nullptr;
    spare_.splice(spare_.end(), static_cast<ElementList&>(*this), at, ElementList::end());
}

// Restores the recorded order by moving nodes alone, since parked nodes still hold their elements.
// With A B C D recorded and B parked, the joined list is A C D B: A stays, B moves before C, then
// C and D stay. On false nothing has been changed.
bool PlaneSet3d::relink(const SharedElements& recorded) {
    if (!recorded || positionsOf_ != recorded || positions_.size() != recorded->size())
        return false;
    ElementList& list = *this;
    list.splice(list.end(), spare_);
    // The nodes before `next` stand in their order; a node that stands in it already stays where it is.
    auto next = list.begin();
    for (const ElementList::iterator& at : positions_) {
        if (at == next)
            ++next;
        else
            list.splice(next, list, at);
    }
    spare_.splice(spare_.end(), list, next, list.end());
    return true;
}

// Moving a node by splice keeps its iterator valid, which positions_ and the purge index rely on;
// erasing it would leave them dangling.
void PlaneSet3d::removeNode(ElementList::iterator at) {
    spare_.splice(spare_.end(), static_cast<ElementList&>(*this), at);
}

// Deferring needs a list shorter than the recording, nodes that belong to that recording and a
// current purge index over them; otherwise the missing elements could not be found later.
bool PlaneSet3d::canDefer(const SharedElements& recorded) const {
    return recorded && positionsOf_ == recorded && positions_.size() == recorded->size() &&
           ElementList::size() < recorded->size() && needsOfPositions_ && purgeKnown_ &&
           purgedCount_ == ElementList::size() && layout_.elements == recorded;
}

void PlaneSet3d::takeElements(const SharedElements& recorded, bool defer) {
    // The same vector with the same count means that the elements already stand as recorded, so
    // the caches and the purge index stay in use.
    if (recorded && recorded == shared_ && recorded->size() == elementCount())
        return;
    settleLinks();
    if (defer && canDefer(recorded)) {
        // What relinking would make of the flags; the purge index keeps the nodes in the list.
        elementsChanged();
        // From here shared_ names the full recording while the list holds just the nodes the last
        // purge left. The `kept` counts and askEach_ tell which ones it lacks.
        positionsOf_ = recorded;
        shared_ = recorded;
        purgeKnown_ = true;
        purgedCount_ = ElementList::size();
        deferred_ = true;
        return;
    }
    static const ElementVector none;
    const ElementVector& wanted = recorded ? *recorded : none;
    bool refilled = false;
    if (!sameElements(*this, wanted)) {
        if (!relink(recorded))
            refill(wanted);
        elementsChanged();
        positionsOf_ = recorded;
        refilled = true;
    }
    if (recorded)
        shared_ = recorded;
    // A list laid out before is indexed for purging from the nodes just filled, without a walk.
    if (refilled && laidOut())
        reindexPositions();
}

// Records the quantity once per distinct item, however many elements share it. Clearing instead of
// replacing the quantity vector lets a recording used again for many trials keep its storage.
void PlaneSet3d::dump(Dump& d) const {
    d.key = key();
    d.elements = sharedElements();
    const std::vector<ZEFA::Ptr<IItem>>& items = distinctItems();
    d.quantities.clear();
    d.quantities.reserve(items.size());
    for (const ZEFA::Ptr<IItem>& item : items)
        d.quantities.emplace_back(item, item->quantity());
}

PlaneSet3d::Dump PlaneSet3d::snapshot() const {
    Dump d;
    dump(d);
    return d;
}

// The quantities are written into the items themselves, so other sets that hold the same items see
// them too.
void PlaneSet3d::restoreFrom(const Dump& d, bool defer) {
    static_cast<PlaneSetKey&>(*this) = d.key;
    takeElements(d.elements, defer);
    for (const ItemQPair& pair : d.quantities)
        if (pair.first)
            pair.first->setQuantity(pair.second);
}

// Links the missing nodes back and marks the whole index as present again. Elements without
// quantity return as well and stay until the next purge.
void PlaneSet3d::settleLinks() {
    if (!deferred_)
        return;
    deferred_ = false;
    relink(shared_);
    reindexPositions();
}

// Decides at a purge whether a deferred restore has to be carried out. If a lacking element is in
// use again, the list is relinked and 0 is returned; else the nodes stay parked and their number
// is returned, as if they had been purged now.
size_t PlaneSet3d::resolveDeferred() {
    // The elements of other kinds the list lacks, in order.
    const auto forEachLackedOther = [this](auto&& f) {
        // askEach_ is askEachAll_ without the removed nodes and in the same order, so one pass
        // over both finds the nodes that are lacking.
        size_t present = 0;
        for (const ElementList::iterator& at : askEachAll_) {
            if (present < askEach_.size() && askEach_[present] == at)
                ++present;
            else if (f(at))
                return;
        }
    };
    // Of each item the lacked element of the smallest need decides whether any of them is in use.
    bool inUse = std::any_of(needs_.begin(), needs_.end(), [](const NeedsOfItem& n) {
        return n.kept < n.needs.size() && n.item->quantity() >= n.needs[n.kept].need;
    });
    if (!inUse)
        forEachLackedOther([&](ElementList::iterator at) { return inUse = *at && (*at)->quantity() != 0; });
    if (inUse) {
        settleLinks();
        return 0;
    }
    // A purge of the relinked list would take them out again.
    size_t lacked = 0;
    for (const NeedsOfItem& n : needs_)
        for (size_t i = n.kept; i < n.needs.size(); ++i, ++lacked)
            noteRemoved(n.needs[i].side);
    forEachLackedOther([&](ElementList::iterator at) {
        noteRemoved(*at);
        ++lacked;
        return false;
    });
    deferred_ = false;
    return lacked;
}

// Describes the list by positions instead of nodes, so the result can be applied to whatever nodes
// hold the same elements later. Elements X needing 2, Y needing 1 and X needing 1 give X the needs
// 1 at position 2 and 2 at position 0, and Y the need 1 at position 1. Elements whose rule names
// no item are listed for asking one by one.
void PlaneSet3d::layOut(const ElementList& list, Layout& layout) {
    layout.groups.clear();
    layout.askEach.clear();
    std::unordered_map<const IItem*, size_t> group;
    uint32_t position = 0;
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : list) {
        const PlaneSet3dElement::InUse rule = element ? element->inUseRule() : PlaneSet3dElement::InUse();
        if (!rule.item) {
            layout.askEach.push_back(position++);
            continue;
        }
        auto [found, added] = group.emplace(rule.item, layout.groups.size());
        if (added)
            layout.groups.push_back(Layout::Group{rule.item, {}});
        layout.groups[found->second].needs.push_back(Layout::Need{rule.need, position++, element->minSide()});
    }
    // Which of the elements that need the same count go first makes no difference.
    for (Layout::Group& g : layout.groups)
        std::sort(g.needs.begin(), g.needs.end(),
                  [](const auto& a, const auto& b) { return a.need < b.need; });
}

// Builds the purge index by walking the list. The layout is kept for later only if shared_
// describes this very list; otherwise it serves this one index and is dropped.
void PlaneSet3d::indexForPurge() {
    Layout fresh;
    const bool known = laidOut();
    if (!known) {
        layOut(*this, fresh);
        if (shared_ && shared_->size() == ElementList::size()) {
            fresh.elements = shared_;
            layout_ = std::move(fresh);
        }
    }
    const bool kept = known || (shared_ && layout_.elements == shared_);
    if (kept && handles_.elements == layout_.elements)
        layout_.handles = handles_;
    needsOfPositions_ = false;
    positions_.clear();
    positions_.reserve(ElementList::size());
    for (auto it = ElementList::begin(); it != ElementList::end(); ++it)
        positions_.push_back(it);
    positionsOf_ = shared_ && shared_->size() == positions_.size() ? shared_ : nullptr;
    // Once `fresh` has been moved into layout_, `kept` is true, so the emptied local is not read.
    indexWith(positions_, kept ? layout_ : fresh);
}

void PlaneSet3d::indexWith(const std::vector<ElementList::iterator>& at) {
    indexWith(at, layout_);
}

// Turns layout positions into the nodes given in `at`, which must hold the elements in the
// laid-out order. Every element counts as present afterwards, so the list has to be complete at
// this point.
void PlaneSet3d::indexWith(const std::vector<ElementList::iterator>& at, const Layout& layout) {
    needs_.resize(layout.groups.size());
    auto n = needs_.begin();
    for (const Layout::Group& g : layout.groups) {
        n->item = g.item;
        n->needs.clear();
        n->needs.reserve(g.needs.size());
        for (const Layout::Need& need : g.needs)
            n->needs.push_back(Need{need.need, at[need.position], need.side});
        n->kept = n->needs.size();
        ++n;
    }
    askEachAll_.clear();
    for (const uint32_t position : layout.askEach)
        askEachAll_.push_back(at[position]);
    askEach_ = askEachAll_;
    // The addresses are compared because only an index made from these two members can later be
    // reset by its counts alone.
    needsOfPositions_ = &at == &positions_ && &layout == &layout_;
    purgedCount_ = ElementList::size();
    purgeKnown_ = true;
}

// When the index already points at these nodes, resetting the counts is enough: the needs never
// leave their vectors, a purge merely lowers `kept`.
void PlaneSet3d::reindexPositions() {
    if (!needsOfPositions_) {
        indexWith(positions_);
        return;
    }
    for (NeedsOfItem& n : needs_)
        n.kept = n.needs.size();
    askEach_ = askEachAll_;
    purgedCount_ = ElementList::size();
    purgeKnown_ = true;
}

// Unlike restoreFrom, this leaves the items' quantities alone. The recorded items become the
// distinct ones directly, which relies on the recording listing them without repeats and in serial
// order, as dump does.
void PlaneSet3d::resetTo(const Dump& d, bool defer) {
    static_cast<PlaneSetKey&>(*this) = d.key;
    takeElements(d.elements, defer);
    distinct_.clear();
    for (const ItemQPair& pair : d.quantities)
        distinct_.push_back(pair.first);
    distinctKnown_ = true;
    distinctCount_ = elementCount();
}

// Returns the number of elements taken out, counting those a deferred restore had left parked. The
// nodes and the layout are kept, so a recorded list can be linked back afterwards.
uint32_t PlaneSet3d::purge() {
    // Removes exactly the elements that have no quantity left (an empty handle included), without
    // asking every element: of each item only the elements that need more than it has.
    size_t removed = deferred_ ? resolveDeferred() : 0;
    if (!purgeKnown_ || purgedCount_ != ElementList::size())
        indexForPurge();
    for (NeedsOfItem& n : needs_) {
        if (n.kept == 0)
            continue;
        const uint32_t have = n.item->quantity();
        // Works from the largest need down and stops at the first one the item can still meet:
        // with needs 1, 2, 4 and a quantity of 2, just the last goes and `kept` becomes 2.
        for (; n.kept != 0 && n.needs[n.kept - 1].need > have; --n.kept) {
            noteRemoved(n.needs[n.kept - 1].side);
            removeNode(n.needs[n.kept - 1].at);
            ++removed;
        }
    }
    for (auto it = askEach_.begin(); it != askEach_.end();) {
        if (!**it || (**it)->quantity() == 0) {
            noteRemoved(**it);
            removeNode(*it);
            it = askEach_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    // The shared vector still lists the removed elements, and an item may have lost its last
    // element, so both caches are built anew on demand. Older recordings keep their own hold on
    // the vector.
    if (removed != 0) {
        distinctKnown_ = false;
        shared_.reset();
    }
    // Removing elements keeps the smallest side unless one of them had it.
    smallestCount_ = ElementList::size();
    purgedCount_ = ElementList::size();
    return static_cast<uint32_t>(removed);
}

// Moves the position past used-up elements before purging, because the purge moves their nodes
// into the spare list, where stepping on would leave this list. The result may be the end.
PlaneSet3d::Position PlaneSet3d::purgeFrom(Position position) {
    settleLinks();
    while (!position.empty() && position != end() && usedUp(*position))
        ++position;
    purge();
    return position;
}

// Hand-written: a new set is made with the key, and the key part is assigned whole.
ZEFA::Root* PlaneSet3d::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = ZEFA::fastCast<PlaneSet3d>(target);
    if (!copy)
        copy = new PlaneSet3d(key());
    // The copy is recorded before its elements are cloned through the same map, so the map already
    // knows this set while they are copied.
    ZEFA::recordClone(used, this, copy);
    if (copy == this)
        return copy;
    static_cast<PlaneSetKey&>(*copy) = key();
    ZEFA::copyBaseState(*this, *copy);
    // The target may itself be in a deferred restore; that is ended before its list is cleared and
    // filled anew.
    copy->settleLinks();
    copy->ElementList::clear();
    forEachElement([&](const ZEFA::Ptr<PlaneSet3dElement>& element) {
        copy->ElementList::push_back(
            element ? ZEFA::Ptr<PlaneSet3dElement>(ZEFA::cloneAs<PlaneSet3dElement>(element.get(), used))
                    : nullptr);
    });
    copy->elementsChanged();
    return copy;
}

ZEFA_STORAGE_DEFINE(PlaneSet3d)

} // namespace ZEFA::KBX
