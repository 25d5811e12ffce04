#include "engine/algorithms/planesets/PlaneSetCache.h"

#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "framework/genetic/Genom.h"
#include "framework/util/StopCheck.h"

#include <typeinfo>

namespace ZEFA::KBX {

namespace {

// The highest parameter number the packing answers.
constexpr int8_t lastParameter = 22;

PlaneSetCache::VolumeAndPrice volumeAndPriceOf(const PlaneSet3d& set) {
    const double volume = set.volume();
    const PackAlgParam plain;
    return {volume, volume != 0.0 ? set.price(plain) : 0.0};
}

} // namespace

bool PlaneSetCache::applies(const PackAlg3d& alg) {
    return alg.alg2d && typeid(*alg.alg2d) == typeid(PackAlg2d) &&
           (!alg.pset3d_qualificator || typeid(*alg.pset3d_qualificator) == typeid(PlaneSet3dQualificator));
}

PlaneSetCache::Settings PlaneSetCache::settingsOf(const PackAlg3d& alg) {
    Settings s;
    s.heightLimit = alg.heightLimit;
    for (int8_t index = 0; index <= lastParameter; ++index) {
        uint32_t value = 0;
        const bool on = alg.getParam(index, &value);
        s.params.emplace_back(on, value);
    }
    s.alg2d = ZEFA::Ptr<ZEFA::Root>(alg.alg2d.get());
    if (const auto* genomable = dynamic_cast<const ZEFA::GEN::IGenomable*>(alg.alg2d.get()))
        if (const ZEFA::Ptr<ZEFA::GEN::Genom> genome = genomable->getGenom())
            for (uint32_t i = 0; i < genome->size(); ++i)
                s.genome2d.push_back((*genome)[i]);
    return s;
}

bool PlaneSetCache::matches(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items) const {
    if (!complete_ || !items || items != items_ || items->ItemList::Container::size() != entries_.size() ||
        !applies(alg))
        return false;
    auto kept = entries_.begin();
    for (const ZEFA::Ptr<IItem>& entry : *items)
        if (entry != *kept++)
            return false;
    return settingsOf(alg) == settings_;
}

void PlaneSetCache::measure(const PackAlg3d& alg, const ZEFA::Ptr<ItemList>& items,
                            const ListOfPlaneSet3d& built) {
    clear();
    if (!items || !applies(alg))
        return;
    items_ = items;
    entries_.assign(items->begin(), items->end());
    settings_ = settingsOf(alg);
    kept_.reserve(built.container().size());
    for (const ZEFA::Ptr<PlaneSet3d>& set : built.container()) {
        if (!set)
            continue;
        ZEFA::askStop();
        index_.emplace(set.get(), kept_.size());
        kept_.push_back(Kept{set, PlaneSet3dQualificator::measure(*set, true), volumeAndPriceOf(*set), {}});
    }
}

void PlaneSetCache::remember(const ListOfPlaneSet3d::DumpObject& snapshot) {
    if (!items_)
        return;
    size_t found = 0;
    for (const auto& [set, dump] : snapshot) {
        const auto at = set ? index_.find(set.get()) : index_.end();
        if (at == index_.end())
            continue;
        kept_[at->second].whole = dump;
        ++found;
    }
    complete_ = found == kept_.size();
}

void PlaneSetCache::restoreInto(ListOfPlaneSet3d& list) const {
    list.clear();
    for (const Kept& k : kept_) {
        k.set->resetTo(k.whole);
        k.set->resetQuality();
        list.container().push_back(k.set);
    }
    list.rebuildIndex();
}

bool PlaneSetCache::qualify(ListOfPlaneSet3d& list, const PlaneSet3dQualificator& scorer) const {
    if (!items_)
        return false;
    for (const ZEFA::Ptr<PlaneSet3d>& set : list.container())
        if (!set || !index_.count(set.get()))
            return false;
    for (const ZEFA::Ptr<PlaneSet3d>& set : list.container())
        set->addQuality(scorer.score(kept_[index_.at(set.get())].measures));
    return true;
}

const PlaneSetCache::VolumeAndPrice* PlaneSetCache::volumeAndPrice(const PlaneSet3d* set) const {
    const auto at = index_.find(set);
    return at == index_.end() ? nullptr : &kept_[at->second].volumeAndPrice;
}

void PlaneSetCache::clear() {
    items_ = nullptr;
    entries_.clear();
    settings_ = Settings();
    kept_.clear();
    index_.clear();
    complete_ = false;
}

} // namespace ZEFA::KBX
