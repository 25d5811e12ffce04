#include "framework/genetic/Genom.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::GEN {

// Hand-written: copies the genes; a genome stores them as a block.
Root* Genom::clone(CloneMap* map, Root* target) const {
    Genom* copy = ZEFA::fastCast<Genom>(target);
    if (copy) {
        copy->Vector::resize(size());
        std::copy_n(data(), size(), copy->data());
    } else {
        copy = new Genom(*this);
    }
    copyBaseState(*this, *copy);
    recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Genom)

} // namespace ZEFA::GEN
