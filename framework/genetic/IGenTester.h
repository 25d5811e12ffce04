#pragma once
// Supplies the genetic optimiser with its start population and tests and scores a genome on a
// test; a method, so that an overlong test ends at its deadline.

#include "framework/genetic/IGenTest.h"
#include "framework/genetic/IGenomable.h"
#include "framework/genetic/Population.h"
#include "framework/method/IMethod.h"

#include <list>

namespace ZEFA::GEN {

class IGenTester : public virtual IMethod {
public:
    // `size` genomes (at least one): the object's own genome first, each further one a copy of the
    // previous with every gene moved by up to spread x i steps.
    virtual Ptr<Population> createPopulation(const Ptr<IGenomable>& genomable, uint32_t size,
                                             uint32_t spread);
    // `count` new tests, in the order made.
    virtual std::list<Ptr<IGenTest>> selectTests(uint32_t count);
    virtual Ptr<IGenTest> newTest() = 0;
    // Runs the test with `genomable` carrying the genome under test; higher is better. A non-empty
    // `resultFile` names where the test's result document is wanted.
    virtual double runTest(const Ptr<IGenTest>& test, const Ptr<IGenomable>& genomable,
                           const char* resultFile) = 0;
    // The object tuned when the caller names none; may be null.
    virtual Ptr<IGenomable> genomable() = 0;
    virtual std::string description() = 0;
};

} // namespace ZEFA::GEN
