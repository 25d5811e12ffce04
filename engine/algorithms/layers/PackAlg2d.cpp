/*
 * Keeps the settings of the 2D packing algorithm and the ownership of its two scorers; the search
 * itself runs on what is set here. One switch table serves both reading and writing, so an unknown
 * switch reads as false and is ignored on writing. Both scorer slots are replaced through one
 * checked path, which leaves the slot untouched on refusal. Copying and disposing treat the two
 * slots alike, and a disposed object refuses to pack until scorers are set again.
 */
#include "engine/algorithms/layers/PackAlg2d.h"

#include "engine/algorithms/layers/Item2dQualificator.h"
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "framework/logging/LogFunctions.h"

namespace ZEFA::KBX {

namespace {

// Takes a scorer into the slot: empty clears it, an object that is no scorer is refused.
bool takeQualificator(ZEFA::Ptr<PackAlg2d::Qualificator>& slot, const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        slot = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<PackAlg2d::Qualificator>(value.get());
    if (!typed)
        return false;
    slot = typed;
    return true;
}

// The copy of a scorer within a deep copy: the one already made through the map, else a new one.
ZEFA::Ptr<PackAlg2d::Qualificator> copiedQualificator(const ZEFA::Ptr<PackAlg2d::Qualificator>& source,
                                                      ZEFA::CloneMap* map) {
    if (!source)
        return nullptr;
    return ZEFA::Ptr<PackAlg2d::Qualificator>(ZEFA::cloneAs<PackAlg2d::Qualificator>(source.get(), map));
}

// The flag behind a switch (const when the algorithm is); null for a switch without one.
template <class Alg> auto switchFlag(Alg& alg, int8_t index) -> decltype(&alg.use_price) {
    // The return type follows the constness of the algorithm: getParam gets a pointer it can only
    // read through, setParam one it can write through. A new switch therefore needs just one case
    // here to work in both.
    switch (index) {
    case 1: // tonnage
        return &alg.use_tonnage;
    case swPrice:
        return &alg.use_price;
    case 13: // roof
        return &alg.use_roof;
    case swFragility:
        return &alg.use_fragility;
    case swPackLevel:
        return &alg.use_pack_level;
    case swItemPress:
        return &alg.use_item_press;
    case swOnly4bottom:
        return &alg.use_only4bottom;
    case swDirRestrict:
        return &alg.use_dir_restrict;
    default:
        return nullptr;
    }
}

} // namespace

PackAlg2d::PackAlg2d()
    : item2d_qualificator(new Item2dQualificator), bound_qualificator(new PackVol2dQualificator) {
    // The entry names equal the names under which the scorers are stored; keep the two in step
    // when renaming.
    entries.emplace_back("item2d_qualificator", true);
    entries.emplace_back("bound_qualificator", true);
}

bool PackAlg2d::getParam(int8_t index, uint32_t* value) const {
    // The value pointer is not touched, so callers may pass null, as the packing steps do.
    const bool* flag = switchFlag(*this, index);
    return flag && *flag;
}

void PackAlg2d::setParam(int8_t index, bool on, uint32_t value) {
    if (bool* flag = switchFlag(*this, index))
        *flag = on;
}

void PackAlg2d::setChinkAndBreak(const int32_t& chinkSize, const int32_t& breakSize) {
    chink_size = chinkSize;
    break_size = breakSize;
}

bool PackAlg2d::setItem2dQualificator(const ZEFA::Ptr<ZEFA::Root>& value) {
    return takeQualificator(item2d_qualificator, value);
}

bool PackAlg2d::setBoundQualificator(const ZEFA::Ptr<ZEFA::Root>& value) {
    return takeQualificator(bound_qualificator, value);
}

void PackAlg2d::refuse(const char* what) {
    ZEFA::logWarning(currentLogger(), "PackAlg2d_refused", "ALG2D: no %s, nothing done.", what);
}

// Hand-written: also copies the chink and break sizes, which are not stored; no logger links.
ZEFA::Root* PackAlg2d::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // Callers must use the returned pointer: a target of another type is left alone and a new
    // object is returned instead.
    auto* copy = ZEFA::fastCast<PackAlg2d>(target);
    if (!copy)
        copy = new PackAlg2d;
    ZEFA::CloneMap local;
    // Without a caller's map a local one still spans both scorer copies, so one scorer held in
    // both slots stays one shared scorer in the copy.
    ZEFA::CloneMap* used = map ? map : &local;
    // Copying onto itself would replace the object's own scorers with copies, so only the
    // recording below is done then.
    if (copy != this) {
        copy->stop_criteria = stop_criteria;
        copy->item2d_qualificator = copiedQualificator(item2d_qualificator, used);
        copy->bound_qualificator = copiedQualificator(bound_qualificator, used);
        copy->chink_size = chink_size;
        copy->break_size = break_size;
        copy->use_tonnage = use_tonnage;
        copy->use_price = use_price;
        copy->use_roof = use_roof;
        copy->use_fragility = use_fragility;
        copy->use_pack_level = use_pack_level;
        copy->use_item_press = use_item_press;
        copy->use_only4bottom = use_only4bottom;
        copy->use_dir_restrict = use_dir_restrict;
    }
    ZEFA::recordClone(used, this, copy);
    return copy;
}

void PackAlg2d::dispose() {
    trials_.clear();
    for (ZEFA::Ptr<Qualificator>* slot : {&item2d_qualificator, &bound_qualificator}) {
        if (*slot) {
            (*slot)->dispose();
            *slot = nullptr;
        }
    }
}

ZEFA_STORAGE_DEFINE(PackAlg2d)

} // namespace ZEFA::KBX
