#pragma once
// The genetic optimiser: evolves a population of genomes against a tester's tests by crossover and
// mutation, generation by generation, with a resumable state file and optional statistics.

#include "framework/genetic/IGenAlg.h"

#include <cstdio>
#include <list>

namespace ZEFA::GEN {

class GetAlgImpl : public virtual IGenAlg, public virtual IMethod {
public:
    // A null or empty statistics file name writes no statistics.
    explicit GetAlgImpl(const char* statFileName = nullptr);

    std::string typeId() const override { return "GetAlgImpl"; }

    double step(const Ptr<Population>& population, const Ptr<IGenTester>& tester,
                const Ptr<IGenomable>& genomable, uint32_t iteration) override;
    uint32_t optimize(const char* stateFileName, const Ptr<IGenTester>& tester,
                      const Ptr<IGenomable>& genomable) override;

    // Adds crossover and mutation children up to the growth target, refusing duplicates of the
    // population and of `discarded`; stops after 50 attempts in a row that add nothing.
    virtual void growPopulation(const Ptr<Population>& population, const Ptr<IGenomable>& genomable);
    // A copy of a random member (keeping its quality) with some genes moved by whole steps within
    // their bounds; null for genomes without genes.
    virtual Ptr<Genom> mutate(const Ptr<Population>& population, const Ptr<IGenomable>& genomable);
    // A child without quality: the head of one random member and the tail of another; null for
    // genomes without genes.
    virtual Ptr<Genom> crossover(const Ptr<Population>& population);

    std::list<Ptr<IGenTest>> tests;
    double mutation_prob = 0.1;
    double crossover_prob = 0.3;
    uint32_t iterations = 0;
    std::string statFileName;
    Ptr<Population> discarded;

    ZEFA_STORAGE(GetAlgImpl, IGenAlg)
    ZEFA_ATTR(double, mutation_prob, mutation_prob)
    ZEFA_ATTR(double, crossover_prob, crossover_prob)
    ZEFA_STORAGE_END

private:
    bool goOn(uint32_t zero) const;
    // Rewrites the state file whole (through a temporary file); a failure is logged as a warning.
    void writeState(const std::string& fileName, uint32_t zero, const Population& population);
    std::FILE* openStatistics(bool append);
};

} // namespace ZEFA::GEN
