#pragma once
// Equality of genomes up to a tolerance and distances within and between populations.

#include "framework/genetic/Population.h"

namespace ZEFA::GEN {

struct DistanceStats {
    double min = 0.0;
    double mean = 0.0;
    double max = 0.0;
};

// Every gene of b is within 0.00001 of a's gene at the same index (only b's length is used; a
// shorter a is never the same).
bool sameGenes(const Genom& a, const Genom& b);
// Some genome of the population has the same genes as g; false for a null g.
bool containsGenom(const Population& population, const Ptr<Genom>& g);
// Euclidean distance over the genes both genomes have.
double genomDistance(const Genom& a, const Genom& b);
// Distance from g to the nearest genome of the population; -1 when it holds none.
double minDistance(const Population& population, const Genom& g);
// Over the genomes of `population`, the largest distance to the nearest genome of `other`; 0 when
// either is empty or `other` is null.
double maxMinDistance(const Population& population, const Ptr<Population>& other);
// Minimum, mean and maximum distance over the pairs of distinct genome objects; all 0 without pairs.
DistanceStats distanceStats(const Population& population);

} // namespace ZEFA::GEN
