#pragma once
// One candidate set of tunable weights: a vector of real genes with the running-mean quality that
// tests gave it. Stored with its genes only.

#include "framework/numeric/tVector.h"
#include "framework/quality/tIQualified.h"

namespace ZEFA::GEN {

class Genom : public virtual Vector, public virtual tIQualified<double> {
public:
    Genom() = default;
    Genom(const Genom&) = default;

    std::string typeId() const override { return "Genom"; }
    // Overwrites a genome target in place (loggers, genes, quality), else makes a new copy.
    Root* clone(CloneMap* map, Root* target) const override;

    ZEFA_STORAGE(Genom, Vector)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::GEN
