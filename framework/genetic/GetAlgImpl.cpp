/*
 * Searches for the gene values that score best in tests, generation by generation. optimize
 * restores or creates a population, then repeats step until goOn ends the run, saving the state
 * after each round. step grows the population by crossover and mutation, tests the genomes that
 * have no quality yet, sorts the best to the front and cuts back to the starting size. Genomes cut
 * off gather in `discarded`, which growPopulation consults so as not to take them in again.
 * optimize fills `tests` before the first step, which relies on it.
 */
#include "framework/genetic/GetAlgImpl.h"

#include "framework/genetic/GenStateFile.h"
#include "framework/genetic/PopulationMeasures.h"
#include "framework/logging/LogFunctions.h"
#include "framework/logging/ProgLogger.h"
#include "framework/util/CLocale.h"
#include "framework/util/Random.h"
#include "framework/util/TimeUtils.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

namespace ZEFA::GEN {

namespace {

void print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// U(0, h) from one draw of the engine's generator, in extended precision.
long double uniform(long double h) {
    return h * randomNext() * (1.0L / 32767);
}

uint32_t draw(uint32_t modulus) {
    // Gives 0 to modulus - 1. The modulus must not be 0, which is why mutate and crossover return
    // early for genomes without genes.
    return static_cast<uint32_t>(randomNext()) % modulus;
}

uint32_t firstGenes(const Population& population) {
    return !population.empty() && population.front() ? population.front()->size() : 0;
}

// Walks the list from its start, so `k` must be below the population's size.
Ptr<Genom> entryAt(const Population& population, uint32_t k) {
    return *std::next(population.begin(), k);
}

double qualityOf(const Ptr<Genom>& g) {
    return g ? g->quality() : 0.0;
}

// Sort key: empty entries and NaN qualities go last.
double sortKey(const Ptr<Genom>& g) {
    // A NaN compares false with everything, which would break the strict ordering that sort needs.
    if (!g || std::isnan(g->quality()))
        return -std::numeric_limits<double>::infinity();
    return g->quality();
}

// A distance cut toward zero to a whole number for the progress lines.
int whole(double d) {
    // Written as a negation so that NaN lands here too: it is not below 0 and gives 0. Converting
    // an out-of-range double to int would be undefined, hence both limits.
    if (!(d > -2147483648.0))
        return d < 0 ? std::numeric_limits<int>::min() : 0;
    return d >= 2147483647.0 ? std::numeric_limits<int>::max() : int(d);
}

// Puts the genome an object had back into it at the latest when it goes out of scope.
class WeightsKept {
public:
    explicit WeightsKept(const Ptr<IGenomable>& object) : object_(object), saved_(object->getGenom()) {}
    // Also runs after an explicit restore, and then loads the same genome a second time.
    ~WeightsKept() { restore(); }
    WeightsKept(const WeightsKept&) = delete;
    WeightsKept& operator=(const WeightsKept&) = delete;
    void restore() const { object_->setGenom(saved_); }

private:
    Ptr<IGenomable> object_;
    Ptr<Genom> saved_;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

GetAlgImpl::GetAlgImpl(const char* statFile) : statFileName(statFile ? statFile : "") {}

bool GetAlgImpl::goOn(uint32_t zero) const {
    // A positive limit counts all generations, those of a resumed run included: with 100 and a
    // state file at 40, 60 more are run. A negative one counts rounds in a row without change, and
    // 0 sets no end.
    if (stop_criteria > 0)
        return iterations < static_cast<uint32_t>(stop_criteria);
    // Widened before the negation, so that the lowest 32-bit value can be negated too.
    if (stop_criteria < 0)
        return int64_t(zero) < -int64_t(stop_criteria);
    return true;
}

// An empty name means that no state is kept. A failed write only warns, and the run goes on.
void GetAlgImpl::writeState(const std::string& fileName, uint32_t zero, const Population& population) {
    if (!fileName.empty() && !writeStateFile(fileName, iterations, zero, population))
        logWarning(this, "GEN_State_write", "GEN: cannot write the state file \"%s\".", fileName.c_str());
}

std::FILE* GetAlgImpl::openStatistics(bool append) {
    if (statFileName.empty())
        return nullptr;
    std::FILE* f = std::fopen(statFileName.c_str(), append ? "a" : "w");
    if (!f)
        logWarning(this, "GEN_Stat_write", "GEN: cannot write the statistics file \"%s\".",
                   statFileName.c_str());
    return f;
}

uint32_t GetAlgImpl::optimize(const char* stateFileName, const Ptr<IGenTester>& tester,
                              const Ptr<IGenomable>& genomable) {
    Ptr<IGenomable> tuned = genomable;
    discarded = new Population;
    iterations = 0;
    if (!tester) {
        logError(this, "GEN_Optimization_none", "GEN: no tester or object to optimize.");
        return iterations;
    }
    tests = tester->selectTests(test_per_step);
    if (!tuned)
        tuned = tester->genomable();
    if (!tuned) {
        logError(this, "GEN_Optimization_none", "GEN: no tester or object to optimize.");
        return iterations;
    }

    const std::string stateFile = stateFileName ? stateFileName : "";
    Ptr<Population> population(new Population);
    uint32_t zero = 0;
    std::unique_ptr<std::FILE, FileCloser> statistics;
    std::string problem;
    // The tuned object's gene count goes in, so a state saved for an object of another size is
    // refused. Without a state file both counters stay 0.
    const StateRead state =
        readStateFile(stateFile, tuned->genomSize(), iterations, zero, *population, problem);
    // A state that does not read is the user's to mend, not to be written over.
    if (state == StateRead::refused) {
        logError(this, "GEN_State_read", "GEN: %s.", problem.c_str());
        return iterations;
    }
    if (state == StateRead::read) {
        // A resumed run appends its rows to the earlier ones; a new run truncates the file and
        // writes the header again.
        statistics.reset(openStatistics(true));
    } else {
        population = tester->createPopulation(tuned, initial_pop_size, 1);
        // Saved before the first round, so a run cut short during that round resumes with the same
        // start population.
        writeState(stateFile, zero, *population);
        statistics.reset(openStatistics(false));
        if (statistics) {
            std::string header =
                formatC("# %s test_per_step=%d, pop_grow_size=%d, initial_pop_size=%d, %s\n",
                        formatTime(currentLocalTime(), "%Y-%m-%d").c_str(), int(test_per_step),
                        int(pop_grow_size), int(initial_pop_size), tester->description().c_str());
            std::fputs(header.c_str(), statistics.get());
            std::fputs("iter\tq-max\tq-min\td-max\td-ave\td-min\tminutes\n", statistics.get());
            std::fflush(statistics.get());
        }
    }

    print(formatC("Start GEN: popul=%d, iterations=%d, z-iterations=%d\n", int(population->size()),
                  int(iterations), int(zero)));
    logMessage(this, "GEN_Optimization_start", "GEN: start  optimization.");

    while (goOn(zero)) {
        int32_t t0 = currentLocalTime();
        double shift = step(population, tester, tuned, iterations);
        int32_t t1 = currentLocalTime();
        DistanceStats stats = distanceStats(*population);
        double best = population->empty() ? 0.0 : qualityOf(population->front());
        double worst = population->empty() ? 0.0 : qualityOf(population->back());
        print(formatC("\r%s% 4d: q-max=%5.3f, q-min=%5.3f, d-max=%d, d-ave=%d, d-min=%d\n",
                      formatTime(t1, "%d-%H:%M").c_str(), int(iterations + 1), best, worst, whole(stats.max),
                      whole(stats.mean), whole(stats.min)));
        finishProc();
        ++iterations;
        // Only a distance of exactly 0.0 counts as no change. With stop_criteria -3 and zero at 2,
        // such a round makes it 3 and goOn ends the run; any other distance sets it back to 0.
        zero = shift == 0.0 ? zero + 1 : 0;
        // Written after both counters have moved on, so a resumed run does not count this round
        // again.
        writeState(stateFile, zero, *population);
        if (statistics) {
            std::string row =
                formatC("%04d\t%5.3f\t%5.3f\t%d\t%d\t%d\t%d\n", int(iterations), best, worst,
                        whole(stats.max), whole(stats.mean), whole(stats.min), int((t1 - t0) / 60));
            std::fputs(row.c_str(), statistics.get());
            std::fflush(statistics.get());
        }
    }

    setProgress(1.0);
    logMessage(this, "GEN_Optimization_finish", "OPT: finish optimization.");
    return iterations;
}

double GetAlgImpl::step(const Ptr<Population>& population, const Ptr<IGenTester>& tester,
                        const Ptr<IGenomable>& genomable, uint32_t iteration) {
    print(formatC("\r% 4d: evaluating ...", int(iteration)));
    // Taken before growing, sorting and cutting change the list; the distance returned at the end
    // is measured against it.
    Ptr<Population> before(cloneAs<Population>(population.get()));
    const size_t startSize = population->size();

    // The shares 0.1, 0.8 and 0.1 of the three stages add up to the 0.1, 0.9 and 1.0 set after
    // each; a change to one share must be carried into those sums.
    startProc("GEN_STEP_EVALUATE", 0.1);
    growPopulation(population, genomable);
    finishProc();
    setProgress(0.1);

    // The tuned object leaves the step with the weights it came with, also when a test or the deadline
    // ends the run.
    const WeightsKept kept(genomable);

    startProc("GEN_STEP_QUALIFY", 0.8);
    std::string resultFile;
    const size_t size = population->size();
    uint32_t p = 0;
    for (auto entry = population->begin(); entry != population->end(); ++entry, ++p) {
        Ptr<Genom> g = *entry;
        // A genome that already has a quality keeps it and is not tested again.
        if (!g || g->isQualified())
            continue;
        startProc("GEN_STEP_QUALIFY_ITER", 1.0 / double(size));
        double last = 0.0;
        uint32_t k = 0;
        for (auto t = tests.begin(); t != tests.end(); ++t, ++k) {
            if (!*t)
                continue;
            print(formatC("\r%s% 4d: gen #%03d(%03d), tst #%03d(%03d)[%s], q-last=%5.3f ...       ",
                          formatTime(currentLocalTime(), "%d-%H:%M").c_str(), int(iteration + 1), int(p + 1),
                          int(size), int(k + 1), int(test_per_step), (*t)->label().c_str(), last));
            tester->attached = Ptr<ILogger>(new ProgLogger);
            // Loaded again for each test, so weights changed during one test do not carry over
            // into the next.
            genomable->setGenom(g);
            // Any 32-bit count of seconds is held.
            if (test_deadline > 0)
                tester->limitTime(test_deadline);
            // The numbers count from 1 and include skipped entries: iteration 4, p 0 and k 2 give
            // "res/i0005g001t003.kbx". Without saving, the name passed on stays empty.
            if (save_test_results)
                resultFile = formatC("res/i%04dg%03dt%03d.kbx", int(iteration + 1), int(p + 1), int(k + 1));
            last = tester->runTest(*t, genomable, resultFile.c_str());
            g->addQuality(last);
            // Clears the time limit and the logger, so neither outlasts the test it was set for.
            tester->startTime = 0;
            tester->deadline = 0;
            tester->attached = nullptr;
        }
        finishProc();
    }
    setProgress(1.0);
    finishProc();
    setProgress(0.9);

    startProc("GEN_STEP_RESORT", 0.1);
    kept.restore();
    // list::sort is stable: among equal keys the genomes that were in the population earlier stay
    // ahead of new ones, so the new ones are cut first.
    population->sort([](const Ptr<Genom>& a, const Ptr<Genom>& b) { return sortKey(a) > sortKey(b); });
    while (population->size() > startSize) {
        if (discarded)
            discarded->push_back(population->back());
        population->pop_back();
    }
    finishProc();
    setProgress(1.0);

    return maxMinDistance(*before, population);
}

void GetAlgImpl::growPopulation(const Ptr<Population>& population, const Ptr<IGenomable>& genomable) {
    const int64_t n = int64_t(population->size());
    // A negative pop_grow_size is a factor, a positive one an addition: with 20 genomes, -3 gives
    // a target of 60 and 5 gives 25. With 0 or -1 nothing is added.
    const int64_t target = pop_grow_size < 0 ? -int64_t(pop_grow_size) * n : n + pop_grow_size;
    // Genomes without genes give nothing to cross or mutate.
    if (firstGenes(*population) == 0)
        return;
    // Counts attempts in a row that added nothing. After 50 the growth ends short of its target,
    // as a small gene space may have no new genomes left and the loop would not end.
    uint32_t stall = 0;
    while (int64_t(population->size()) < target) {
        const size_t before = population->size();
        Ptr<Genom> child;
        if (uniform(1.0L) < crossover_prob) {
            child = crossover(population);
        } else {
            const uint32_t g = firstGenes(*population);
            // The draw lies between 0 and 1/g, so the chance of mutation is about g *
            // mutation_prob: with 10 genes and 0.05 about half, and from 0.1 on nearly certain.
            if (uniform(1.0L / g) < mutation_prob)
                child = mutate(population, genomable);
            else
                child = crossover(population);
        }
        if (child && !containsGenom(*population, child) && !(discarded && containsGenom(*discarded, child)))
            population->push_back(child);
        if (population->size() == before) {
            if (++stall >= 50)
                break;
        } else {
            stall = 0;
        }
    }
}

Ptr<Genom> GetAlgImpl::mutate(const Ptr<Population>& population, const Ptr<IGenomable>& genomable) {
    const uint32_t n = firstGenes(*population);
    if (n == 0)
        return nullptr;
    Ptr<Genom> source = entryAt(*population, draw(uint32_t(population->size())));
    if (!source || source->size() == 0)
        return nullptr;
    // The copy keeps its source's quality and count.
    Ptr<Genom> mutant(cloneAs<Genom>(source.get()));

    // The whole part of the expected number of changes; the fraction is settled by a draw below.
    // For 40 genes and 0.06 the product is 2.4, so count is 2, and a draw up to 0.025 falls below
    // 0.06 - 0.05 in about 40% of cases and makes it 3.
    const double exact = std::trunc(n * mutation_prob);
    // The negated test sends NaN and negative products to 0, and the upper limit keeps the cast
    // within range.
    uint32_t count = !(exact > 0) ? 0
                     : exact >= double(std::numeric_limits<uint32_t>::max())
                         ? std::numeric_limits<uint32_t>::max()
                         : static_cast<uint32_t>(exact);
    if (uint64_t(count) + 1 < n) {
        long double r = uniform(1.0L / n);
        if (r < mutation_prob - double(count) / n)
            ++count;
    }
    for (uint32_t c = 0; c < count; ++c) {
        // The same gene may be drawn more than once; its moves then add up, so `count` is the
        // number of attempts, not of genes changed.
        const uint32_t i = draw(mutant->size());
        const double step = genomable->geneStep(i);
        // A whole number of steps from -3 to 3; 0 leaves the gene as it is.
        const int d = int(draw(7)) - 3;
        const double v = (*mutant)[i] + d * step;
        // A move that leaves the gene's range is dropped, not cut to the limit: from 0.9 with step
        // 0.1 and maximum 1.0, two steps up give 1.1 and the gene stays 0.9.
        if (genomable->geneMin(i) <= v && v <= genomable->geneMax(i))
            (*mutant)[i] = v;
    }
    return mutant;
}

Ptr<Genom> GetAlgImpl::crossover(const Ptr<Population>& population) {
    const uint32_t n = firstGenes(*population);
    if (n == 0)
        return nullptr;
    Ptr<Genom> child(new Genom);
    const uint32_t size = uint32_t(population->size());
    // Both draws may pick the same entry; the child then repeats its parent's genes.
    Ptr<Genom> a = entryAt(*population, draw(size));
    Ptr<Genom> b = entryAt(*population, draw(size));
    child->Vector::resize(n);
    // Lies between 0 and n - 1, so the last gene comes from `b`, and a cut of 0 takes all of them
    // from there. With 5 genes and cut 2, genes 0 and 1 come from `a`, 2 to 4 from `b`.
    const uint32_t cut = draw(n);
    for (uint32_t i = 0; i < n; ++i) {
        const Ptr<Genom>& parent = i < cut ? a : b;
        // An empty entry or a shorter parent leaves the gene as resize made it.
        if (parent && i < parent->size())
            (*child)[i] = (*parent)[i];
    }
    return child;
}

ZEFA_STORAGE_DEFINE(GetAlgImpl)

} // namespace ZEFA::GEN
