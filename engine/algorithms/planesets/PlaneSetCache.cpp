/*
 * Spares a repeated preparation by handing back plane sets that were already built, measured and
 * ordered. A caller first tries select and, on a hit, refills its list with restoreInto. On a
 * miss, build fills the list and ends in measure, which puts a new record at the front of lists_,
 * and remember must then be given the ordered snapshot, because a record without it is never
 * matched again. qualify, inOrder and volumeAndPrice read only the front record, and only while
 * inUse_ is set.
 */
#include "engine/algorithms/planesets/PlaneSetCache.h"

#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "framework/genetic/Genom.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <typeinfo>

namespace ZEFA::KBX {

namespace {

// The highest parameter number the packing answers.
constexpr int8_t lastParameter = 22;

// The price is asked for only when the volume is not zero; an empty set gets price 0.
PlaneSetCache::VolumeAndPrice volumeAndPriceOf(const PlaneSet3d& set) {
    const double volume = set.volume();
    const PackAlgParam plain;
    return {volume, volume != 0.0 ? set.price(plain) : 0.0};
}

} // namespace

bool PlaneSetCache::applies(const PackAlg3d& alg) {
    // typeid compares the exact class, so an object of a derived class is refused too: it could
    // order or score by state that settingsOf does not record. The null test comes first because
    // typeid dereferences the pointer.
    return alg.alg2d && typeid(*alg.alg2d) == typeid(PackAlg2d) &&
           (!alg.pset3d_qualificator || typeid(*alg.pset3d_qualificator) == typeid(PlaneSet3dQualificator));
}

PlaneSetCache::Settings PlaneSetCache::settingsOf(const PackAlg3d& alg) {
    Settings s;
    s.heightLimit = alg.heightLimit;
    for (int8_t index = 0; index <= lastParameter; ++index) {
        // Starts at 0 so that a parameter getParam leaves unwritten compares equal from one call
        // to the next. The flag is kept beside the value, so "off" and "on with 0" stay different
        // settings.
        uint32_t value = 0;
        const bool on = alg.getParam(index, &value);
        s.params.emplace_back(on, value);
    }
    s.alg2d = ZEFA::Ptr<ZEFA::Root>(alg.alg2d.get());
    // The gene values are copied beside the algorithm itself, so changing the genes of the same 2D
    // object makes the settings differ and its older lists stop matching.
    if (const auto* genomable = ZEFA::fastCast<const ZEFA::GEN::IGenomable>(alg.alg2d.get()))
        if (const ZEFA::Ptr<ZEFA::GEN::Genom> genome = genomable->getGenom())
            for (uint32_t i = 0; i < genome->size(); ++i)
                s.genome2d.push_back((*genome)[i]);
    return s;
}

bool PlaneSetCache::List::matches(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& list) const {
    // The size test must come before the comparison below: std::equal is given no end for the
    // second range and would read past a shorter list.
    if (!complete || !list || list->ItemList::Container::size() != entries.size() || !applies(alg))
        return false;
    // From the end: the lists of the same items differ mostly in the blocks made of them, which follow.
    const ItemList::Container& given = list->container();
    // The settings come last because settingsOf fills new vectors at each call, which is wasted
    // when the entries already differ.
    return std::equal(entries.rbegin(), entries.rend(), given.rbegin()) && settingsOf(alg) == settings;
}

bool PlaneSetCache::List::begins(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& list) const {
    // An empty kept list would begin every list, and one of equal length is a case for matches, so
    // both are refused. The strict size test also keeps std::equal within the given list.
    if (!complete || !list || entries.empty() || list->ItemList::Container::size() <= entries.size() ||
        !applies(alg))
        return false;
    return std::equal(entries.begin(), entries.end(), list->container().begin()) &&
           settingsOf(alg) == settings;
}

bool PlaneSetCache::select(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items) {
    // Cleared first, so that after a miss the readers find no set in use instead of the sets of
    // the previous list.
    inUse_ = false;
    for (auto at = lists_.begin(); at != lists_.end(); ++at)
        if (at->matches(alg, items)) {
            // Moves the match to the front and keeps the order of the others: with lists A, B, C
            // and a match on C the result is C, A, B. The iterator is not used after this.
            std::rotate(lists_.begin(), at, at + 1);
            inUse_ = true;
            return true;
        }
    return false;
}

void PlaneSetCache::build(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items, ListOfPlaneSet3d& list) {
    const List* from = nullptr;
    // Takes the most recently used list that fits, not the longest one. The pointer leads into
    // lists_, so lists_ must stay unchanged until measure has copied what it needs.
    for (const List& kept : lists_)
        if (kept.begins(alg, items)) {
            from = &kept;
            break;
        }
    if (from) {
        // The kept sets as that list's preparation left them; a set the later entries join is rebuilt.
        std::vector<ListOfPlaneSet3d::BuiltSet> sets;
        sets.reserve(from->kept.size());
        for (const Kept& k : from->kept) {
            // The kept sets are the same objects earlier callers worked on, so their elements and
            // quality are put back before the list is extended from them.
            k.set->resetTo(k.whole);
            k.set->resetQuality();
            sets.emplace_back(k.set, &k.built);
        }
        // When the extension is refused, everything is built anew, and the null pointer also keeps
        // measure from marking any set as ordered.
        if (!list.extend(items, from->entries.size(), sets))
            from = nullptr;
    }
    if (!from)
        list.build(items);
    measure(alg, items, list, from);
}

void PlaneSetCache::measure(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items,
                            const ListOfPlaneSet3d& built, const List* from) {
    const bool keeps = items && applies(alg);
    List list;
    if (keeps) {
        list.entries.assign(items->begin(), items->end());
        list.settings = settingsOf(alg);
        list.kept.reserve(built.container().size());
        for (const ZEFA::Ptr<PlaneSet3d>& set : built.container()) {
            if (!set)
                continue;
            ZEFA::askStop();
            // The index is taken before the push below, so it is the position the record is about
            // to get. Null sets are skipped, so positions here can differ from those in the built
            // list.
            list.index.emplace(set.get(), list.kept.size());
            if (const Kept* taken = from ? from->keptOf(set.get()) : nullptr) {
                // Copies the measures, price and both snapshots, so a set taken whole is not
                // measured again.
                list.kept.push_back(*taken);
                list.kept.back().ordered = true;
            } else {
                // Here `whole` stays empty until remember fills it, while the last field holds the
                // elements as they are now, before the 2D order.
                list.kept.push_back(Kept{set,
                                         PlaneSet3dQualificator::measure(*set, true),
                                         volumeAndPriceOf(*set),
                                         {},
                                         set->snapshot()});
            }
        }
    }
    // A list whose snapshot was never recorded cannot be restored.
    if (!lists_.empty() && !lists_.front().complete)
        lists_.erase(lists_.begin());
    inUse_ = false;
    if (!keeps)
        return;
    // Room is made by dropping the last list: with A, B, C kept, adding D leaves D, A, B. This may
    // drop the very list `from` points to, so it must follow the loop above.
    if (lists_.size() == keptLists)
        lists_.pop_back();
    lists_.insert(lists_.begin(), std::move(list));
    inUse_ = true;
}

bool PlaneSetCache::inOrder(const PlaneSet3d* set) const {
    const Kept* kept = inUse_ ? lists_.front().keptOf(set) : nullptr;
    return kept && kept->ordered;
}

const PlaneSetCache::Kept* PlaneSetCache::List::keptOf(const PlaneSet3d* set) const {
    const auto at = index.find(set);
    return at == index.end() ? nullptr : &kept[at->second];
}

void PlaneSetCache::remember(const ListOfPlaneSet3d::DumpObject& snapshot) {
    if (!inUse_)
        return;
    List& list = lists_.front();
    size_t found = 0;
    for (const auto& [set, dump] : snapshot) {
        const auto at = set ? list.index.find(set.get()) : list.index.end();
        if (at == list.index.end())
            continue;
        // Replaces the copied snapshot of a set taken from another list as well, so each record
        // ends with the order of this preparation.
        list.kept[at->second].whole = dump;
        ++found;
    }
    // One kept set absent from the snapshot, say 4 found of 5, leaves the list incomplete, and
    // matches and begins then refuse it.
    list.complete = found == list.kept.size();
}

// With no list in use the result is an empty list. The sets are pushed straight into the
// container, so the index is rebuilt once at the end.
void PlaneSetCache::restoreInto(ListOfPlaneSet3d& list, bool deferLinks) const {
    list.clear();
    if (inUse_)
        for (const Kept& k : lists_.front().kept) {
            k.set->resetTo(k.whole, deferLinks);
            k.set->resetQuality();
            list.container().push_back(k.set);
        }
    list.rebuildIndex();
}

bool PlaneSetCache::qualify(ListOfPlaneSet3d& list, const PlaneSet3dQualificator& scorer) const {
    if (!inUse_)
        return false;
    const List& kept = lists_.front();
    // All sets are checked before the first score is added, so a false answer leaves no set scored
    // and the caller can score the whole list another way.
    for (const ZEFA::Ptr<PlaneSet3d>& set : list.container())
        if (!set || !kept.index.count(set.get()))
            return false;
    for (const ZEFA::Ptr<PlaneSet3d>& set : list.container())
        set->addQuality(scorer.score(kept.kept[kept.index.at(set.get())].measures));
    return true;
}

// The pointer leads into the kept record and must not be used once that list has been dropped by a
// later build or by clear.
const PlaneSetCache::VolumeAndPrice* PlaneSetCache::volumeAndPrice(const PlaneSet3d* set) const {
    const Kept* kept = inUse_ ? lists_.front().keptOf(set) : nullptr;
    return kept ? &kept->volumeAndPrice : nullptr;
}

void PlaneSetCache::clear() {
    lists_.clear();
    inUse_ = false;
}

} // namespace ZEFA::KBX
