#include "framework/genetic/Genom.h"

namespace ZEFA::GEN {

Root* Genom::clone(CloneMap* map, Root* target) const {
    Genom* copy = dynamic_cast<Genom*>(target);
    if (copy) {
        copy->attached = attached;
        copy->fallback = fallback;
        copy->Vector::resize(size());
        std::copy_n(data(), size(), copy->data());
        copy->setQuality(getQuality());
        copy->setQualityCount(qualityCount());
    } else {
        copy = new Genom(*this);
    }
    recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Genom)

} // namespace ZEFA::GEN
