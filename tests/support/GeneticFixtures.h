/*
 * Gives tests a search problem with a known answer, and counters that show how it was used. Genes
 * are copied out of a weights object and loaded back into it; the tester reads them from whichever
 * object it is handed and returns a score. The fields are public, so a test can set a refusal
 * beforehand and read the recorded calls afterwards.
 */
#pragma once
// Small genomable objects and a tester for the genetic algorithm's tests: a leaf of named weights
// and a quadratic bowl whose best genome is a fixed target point.

#include "framework/genetic/IGenTester.h"

#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using ZEFA::GEN::Genom;

inline Ptr<Genom> genomOf(std::vector<double> genes) {
    Ptr<Genom> g(new Genom);
    g->ZEFA::Vector::resize(uint32_t(genes.size()));
    for (uint32_t i = 0; i < genes.size(); ++i)
        (*g)[i] = genes[i];
    return g;
}

inline std::vector<double> genesOf(const Genom& g) {
    return std::vector<double>(g.data(), g.data() + g.size());
}

// Weights named "w0", "w1", ... within [lo, hi], moving by `step`.
class Weights : public ZEFA::GEN::IGenomable {
public:
    explicit Weights(std::vector<double> v, double step = 0.5, double lo = -10, double hi = 10)
        : values(std::move(v)), step(step), lo(lo), hi(hi) {}

    uint32_t genomSize() const override { return uint32_t(values.size()); }
    Ptr<Genom> getGenom() const override { return genomOf(values); }
    bool setGenom(const Ptr<Genom>& g) override {
        // Counted before the refusal check, so refused loads count too and leave the values
        // untouched.
        ++loads;
        if (refuse)
            return false;
        // A shorter genome leaves the remaining values as they were, and extra genes are ignored.
        // Nothing is clamped to lo and hi here.
        for (uint32_t i = 0; i < values.size() && i < g->size(); ++i)
            values[i] = (*g)[i];
        return true;
    }
    double geneMin(const uint32_t&) const override { return lo; }
    double geneMax(const uint32_t&) const override { return hi; }
    double geneStep(const uint32_t&) const override { return step; }
    std::string geneName(const uint32_t& i) const override {
        // Once names are given there must be one per weight, as at() throws past the end.
        return names.empty() ? "w" + std::to_string(i) : names.at(i);
    }

    std::vector<double> values;
    std::vector<std::string> names;
    double step, lo, hi;
    bool refuse = false;
    int loads = 0;
};

class BowlTest : public ZEFA::GEN::IGenTest {
public:
    explicit BowlTest(int n) : number(n) {}
    std::string label() const override { return "bowl-" + std::to_string(number); }
    int number;
};

// Scores a genome by minus its squared distance to `target`.
class BowlTester : public ZEFA::GEN::IGenTester {
public:
    explicit BowlTester(std::vector<double> target, std::vector<double> start)
        : target(std::move(target)), own(new Weights(std::move(start))) {}

    Ptr<ZEFA::GEN::IGenTest> newTest() override { return Ptr<ZEFA::GEN::IGenTest>(new BowlTest(++made)); }
    double runTest(const Ptr<ZEFA::GEN::IGenTest>& test, const Ptr<ZEFA::GEN::IGenomable>& g,
                   const char* resultFile) override {
        ++runs;
        resultFiles.push_back(resultFile);
        // A deadline of 0 is recorded as 0; otherwise a start of 5000 and a deadline of 65000
        // record 60.
        limits.push_back(deadline == 0 ? 0 : static_cast<int32_t>((deadline - startTime) / 1000));
        // Stays true once a run has seen a logger attached.
        hadLogger = hadLogger || bool(attached);
        std::vector<double> genes = genesOf(*g->getGenom());
        double sum = 0;
        // The target needs at least as many entries as there are genes. Genes {3, 2} against
        // target {1, 2} score -4; an exact match scores 0, the highest possible.
        for (size_t i = 0; i < genes.size(); ++i)
            sum += (genes[i] - target[i]) * (genes[i] - target[i]);
        return -sum;
    }
    Ptr<ZEFA::GEN::IGenomable> genomable() override { return own; }
    std::string description() override { return "bowl"; }

    std::vector<double> target;
    Ptr<Weights> own;
    int made = 0;
    int runs = 0;
    bool hadLogger = false;
    std::vector<std::string> resultFiles;
    std::vector<int32_t> limits;
};

} // namespace testsupport
