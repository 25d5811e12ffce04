#pragma once
// Scoring interface: gives a score for an object that carries a quality.

#include "framework/quality/tIQualified.h"

namespace ZEFA {

template <class Q> class tIQualificator : public virtual Root {
public:
    // The object's score, larger meaning better; changes neither the scorer nor the object.
    virtual Q qualify(const tIQualified<Q>* object) const = 0;
};

} // namespace ZEFA
