/*
 * Builds and keeps the state a packing run works from: two scorers, a 2D algorithm and the
 * settings. Parameter calls meet here first; two numbers are held by this class, and the 2D
 * algorithm answers or receives the rest. References set from outside pass a kind check before
 * they replace a sub-object. A deep copy carries settings and sub-objects through one clone map,
 * while disposal empties the slots, after which parameters fall back to false and a packing step
 * finds nothing to do.
 */
#include "engine/algorithms/planesets/PackAlg3d.h"

#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/qualificators/PlaneQualificator.h"
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"
#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

namespace {

// Parameter numbers answered by the 3D algorithm itself.
constexpr int8_t toleranceParameter = 8;
constexpr int8_t freezableParameter = 12;

// Takes an object of interface X into the slot: empty clears it, another kind is refused.
template <class X> bool takeSubObject(ZEFA::Ptr<X>& slot, const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        slot = nullptr;
        return true;
    }
    // The slot is assigned only after the cast has succeeded, so a refused object leaves the
    // former one in place.
    auto* typed = ZEFA::fastCast<X>(value.get());
    if (!typed)
        return false;
    slot = typed;
    return true;
}

// The copy of a sub-object within a deep copy: empty for none or for a copy of another kind.
template <class X> ZEFA::Ptr<X> copiedSubObject(const ZEFA::Ptr<X>& source, ZEFA::CloneMap* map) {
    if (!source)
        return nullptr;
    return ZEFA::Ptr<X>(ZEFA::cloneAs<X>(source.get(), map));
}

} // namespace

PackAlg3d::PackAlg3d()
    : pset3d_qualificator(new PlaneSet3dQualificator), plane_qualificator(new PlaneQualificator),
      alg2d(new PackAlg2d) {
    entries.emplace_back("pset3d_qualificator", true);
    entries.emplace_back("plane_qualificator", true);
    entries.emplace_back("alg2d", true);
}

// For the tolerance the value is written even when it is 0, and the result tells whether it is on.
// The freezing switch leaves `value` untouched, so a caller must not read it there.
bool PackAlg3d::getParam(int8_t index, uint32_t* value) const {
    switch (index) {
    case toleranceParameter:
        if (value)
            *value = static_cast<uint32_t>(heightTolerance);
        return heightTolerance != 0;
    case freezableParameter:
        return use_freezable;
    default:
        return alg2d ? alg2d->getParam(index, value) : false;
    }
}

// Switching the tolerance off stores 0 whatever value comes with it: after (8, false, 30)
// getParam(8) gives false and the value 0.
void PackAlg3d::setParam(int8_t index, bool on, uint32_t value) {
    if (index == toleranceParameter)
        heightTolerance = on ? static_cast<int32_t>(value) : 0;
    else if (index == freezableParameter)
        use_freezable = on;
    if (alg2d)
        alg2d->setParam(index, on, value);
}

void PackAlg3d::setAreaLimits(const int32_t& chinkSize, const int32_t& breakSize) {
    if (alg2d)
        alg2d->setChinkAndBreak(chinkSize, breakSize);
}

bool PackAlg3d::setPset3dQualificatorRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    return takeSubObject(pset3d_qualificator, value);
}

bool PackAlg3d::setPlaneQualificatorRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    return takeSubObject(plane_qualificator, value);
}

bool PackAlg3d::setAlg2dRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    return takeSubObject(alg2d, value);
}

// Hand-written: also copies the height tolerance and limit, which are not stored.
ZEFA::Root* PackAlg3d::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // A target that is empty or of another kind is not filled: a new object is made instead, so
    // the caller has to use the returned pointer.
    auto* copy = ZEFA::fastCast<PackAlg3d>(target);
    if (!copy)
        copy = new PackAlg3d;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // Copying onto itself skips the assignments, which would otherwise replace its own sub-objects
    // with copies.
    if (copy != this) {
        copy->stop_criteria = stop_criteria;
        copy->heightTolerance = heightTolerance;
        copy->pack_style = pack_style;
        copy->heightLimit = heightLimit;
        copy->pset3d_qualificator = copiedSubObject(pset3d_qualificator, used);
        copy->plane_qualificator = copiedSubObject(plane_qualificator, used);
        copy->alg2d = copiedSubObject(alg2d, used);
        copy->use_freezable = use_freezable;
        ZEFA::copyBaseState(*this, *copy);
    }
    ZEFA::recordClone(used, this, copy);
    return copy;
}

// Each slot is emptied once its object is disposed of, so a second call finds nothing left to do.
// The prepared plane sets go first.
void PackAlg3d::dispose() {
    prepared_.clear();
    if (pset3d_qualificator) {
        pset3d_qualificator->dispose();
        pset3d_qualificator = nullptr;
    }
    if (plane_qualificator) {
        plane_qualificator->dispose();
        plane_qualificator = nullptr;
    }
    if (alg2d) {
        alg2d->dispose();
        alg2d = nullptr;
    }
}

ZEFA_STORAGE_DEFINE(PackAlg3d)

} // namespace ZEFA::KBX
