/*
 * Compares genomes gene by gene and builds population distances in layers: genomDistance measures
 * a pair, minDistance finds the nearest entry, and maxMinDistance takes the largest of those. Null
 * entries are skipped and the populations are left unchanged.
 */
#include "framework/genetic/PopulationMeasures.h"

#include <algorithm>
#include <cmath>

namespace ZEFA::GEN {

bool sameGenes(const Genom& a, const Genom& b) {
    // The order of arguments matters: a = (1, 2, 3) matches b = (1, 2), but not the other way
    // round.
    for (uint32_t i = 0; i < b.size(); ++i)
        if (i >= a.size() || std::fabs(a[i] - b[i]) > 0.00001)
            return false;
    return true;
}

bool containsGenom(const Population& population, const Ptr<Genom>& g) {
    if (!g)
        return false;
    for (const Ptr<Genom>& e : population)
        if (e && sameGenes(*g, *e))
            return true;
    return false;
}

double genomDistance(const Genom& a, const Genom& b) {
    uint32_t n = std::min(a.size(), b.size());
    double sum = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
        double d = a[i] - b[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

double minDistance(const Population& population, const Genom& g) {
    double best = -1.0;
    for (const Ptr<Genom>& e : population) {
        if (!e)
            continue;
        double d = genomDistance(*e, g);
        if (best < 0 || best > d)
            best = d;
    }
    return best;
}

double maxMinDistance(const Population& population, const Ptr<Population>& other) {
    if (!other)
        return 0.0;
    double result = 0.0;
    for (const Ptr<Genom>& e : population) {
        if (!e)
            continue;
        // An empty `other` gives -1, which never beats the initial 0. Entries at 0 and 5 against
        // one at 1 give 1 and 4, so the result is 4.
        double d = minDistance(*other, *e);
        if (d > result)
            result = d;
    }
    return result;
}

DistanceStats distanceStats(const Population& population) {
    DistanceStats stats;
    if (population.size() < 2)
        return stats;
    double min = -1.0, sum = 0.0, max = 0.0;
    uint32_t pairs = 0;
    for (auto r = population.begin(); r != population.end(); ++r) {
        if (!*r)
            continue;
        // Starting after r counts each pair once: genomes at 0, 3 and 4 give 3, 4 and 1, so the
        // mean is 8/3.
        for (auto s = std::next(r); s != population.end(); ++s) {
            // One genome held in two entries would otherwise force the minimum to 0.
            if (!*s || s->get() == r->get())
                continue;
            ++pairs;
            double d = genomDistance(**r, **s);
            if (min < 0 || min > d)
                min = d;
            sum += d;
            max = std::max(max, d);
        }
    }
    if (pairs == 0)
        return stats;
    return DistanceStats{min, sum / pairs, max};
}

} // namespace ZEFA::GEN
