#pragma once
// Abstract genetic optimiser: its two run operations and the six stored run parameters.

#include "framework/genetic/IGenTester.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::GEN {

class IGenAlg : public virtual IStorage {
public:
    std::string typeId() const override { return "IGenAlg"; }

    // One generation on the population; returns how far the population moved.
    virtual double step(const Ptr<Population>& population, const Ptr<IGenTester>& tester,
                        const Ptr<IGenomable>& genomable, uint32_t iteration) = 0;
    // A whole run, resumable through the state file; returns the generations done.
    virtual uint32_t optimize(const char* stateFileName, const Ptr<IGenTester>& tester,
                              const Ptr<IGenomable>& genomable) = 0;

    uint32_t test_per_step = 20;     // tests chosen at the start of a run
    uint32_t test_deadline = 0;      // seconds per test run, 0: no limit
    int32_t pop_grow_size = -3;      // growth per step: -k times the size, or the size plus n
    uint32_t initial_pop_size = 100; // genomes of a fresh population
    bool save_test_results = false;  // hand every test a result file name
    int32_t stop_criteria = 0;       // n > 0: n steps; -n: n unchanged steps in a row; 0: no limit

    ZEFA_STORAGE(IGenAlg, IStorage)
    ZEFA_ATTR(uint32_t, test_per_step, test_per_step)
    ZEFA_ATTR(uint32_t, test_deadline, test_deadline)
    ZEFA_ATTR(int32_t, pop_grow_size, pop_grow_size)
    ZEFA_ATTR(uint32_t, initial_pop_size, initial_pop_size)
    ZEFA_ATTR(bool, save_test_results, save_test_results)
    ZEFA_ATTR(int32_t, stop_criteria, stop_criteria)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::GEN
