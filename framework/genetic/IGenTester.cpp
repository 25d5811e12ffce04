/*
 * Builds the start population as a chain of clones that drift further at each link, and gathers
 * tests by calling newTest once for each.
 */
#include "framework/genetic/IGenTester.h"

#include "framework/util/Random.h"

namespace ZEFA::GEN {

Ptr<Population> IGenTester::createPopulation(const Ptr<IGenomable>& genomable, uint32_t size,
                                             uint32_t spread) {
    Ptr<Population> population(new Population);
    Ptr<Genom> current = genomable->getGenom();
    population->push_back(current);
    for (uint32_t i = 1; i < size; ++i) {
        current = Ptr<Genom>(cloneAs<Genom>(current.get()));
        // With spread 2, the genome at i = 3 has reach 6: r % 13 gives 0 to 12, so k runs from -6
        // to 6. The 64-bit product cannot wrap.
        const uint64_t reach = uint64_t(spread) * i;
        for (uint32_t j = 0; j < current->size(); ++j) {
            double step = genomable->geneStep(j);
            uint64_t r = static_cast<uint32_t>(randomNext());
            int64_t k = static_cast<int64_t>(r % (2 * reach + 1)) - static_cast<int64_t>(reach);
            (*current)[j] += double(k) * step;
        }
        population->push_back(current);
    }
    return population;
}

std::list<Ptr<IGenTest>> IGenTester::selectTests(uint32_t count) {
    std::list<Ptr<IGenTest>> tests;
    for (uint32_t i = 0; i < count; ++i)
        tests.push_back(newTest());
    return tests;
}

} // namespace ZEFA::GEN
