// Tunes the default algorithm: genetic runs of the packer's genome over the tuning testers' tests (the
// Bischoff-Ratcliff instances 21-100 entered as test cases, and ideal tasks cut from a container), one
// run per thread with its own seed, until the time budget is spent. The runs pack under one principle
// and keep only the genes of the 3D algorithm that principle uses (the plane sets' or the rows'); the
// other genes stay the start's. The best genome of each run is then measured on every training instance
// and on a fresh set of ideal tasks under every principle a user can pick, beside the start, and the
// best one that beats the start under the runs' principle without losing under any principle is written
// as the default algorithm file.

#include "bench/br/BrTasks.h"
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/StreamCodes.h"
#include "engine/tuning/IdealTester.h"
#include "engine/tuning/KubrixTest.h"
#include "engine/tuning/KubrixTester.h"
#include "framework/genetic/GenStateFile.h"
#include "framework/genetic/GetAlgImpl.h"
#include "framework/genetic/Population.h"
#include "framework/method/IMethod.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Random.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace brtasks;

namespace {

struct Options {
    int threads = 3;
    int minutes = 20;
    uint32_t seed = 1;
    std::string data = BR_DATA_DIR;
    // The folder def_alg.xml is written to.
    std::string out = ".";
    std::string work = "tune-work";
    int brTests = 24;
    int idealTests = 8;
    int population = 10;
    int grow = 10;
    int testSeconds = 5;
    int idealCheck = 300;
    // The step search's margin over the built-in genome on its ideal tasks, in points.
    double idealMargin = 0.3;
    // The algorithm file the runs start from and the check compares with; empty: the built-in one.
    std::string from;
    // The principle the runs pack under; -1 the start's.
    int principle = -1;
    // "ga": genetic runs, one a thread; "local": one step search judged on every training instance.
    std::string method = "ga";
};

// Every principle a user can pick: the plane sets' styles 0, 2 and 3 and the row styles 0-2.
const std::vector<int> checkedPrinciples = {0, 2, 3, 256, 257, 258};

std::string startFile;

// A score on one scale for both kinds of test: the packer tester's (7 v + 3)^4 / log10(t + 10) divided
// by its best value 10^4; an ideal task's volume quality v goes through the same curve without time.
double idealScore(double volume) {
    return std::pow((7.0 * volume + 3.0) / 10.0, 4.0);
}

// The two tuning testers behind one: a test case goes to the packer tester, an ideal task to the ideal
// tester. Its tests are drawn once from the training instances and the ideal tester.
class TuneTester : public virtual GEN::IGenTester {
public:
    // The ideal tasks are drawn here: their making reseeds the generator from the clock.
    TuneTester(std::vector<Ptr<GEN::IGenTest>> instances, uint32_t idealCount)
        : cases(std::move(instances)), ideal(new IdealTester), packer(new KubrixTester) {
        idealTests = ideal->selectTests(idealCount);
    }
    std::string typeId() const override { return "TuneTester"; }

    std::list<Ptr<GEN::IGenTest>> selectTests(uint32_t count) override {
        std::list<Ptr<GEN::IGenTest>> tests(cases.begin(), cases.end());
        for (const Ptr<GEN::IGenTest>& t : idealTests)
            if (tests.size() < count)
                tests.push_back(t);
        return tests;
    }
    Ptr<GEN::IGenTest> newTest() override { return ideal->newTest(); }
    double runTest(const Ptr<GEN::IGenTest>& test, const Ptr<GEN::IGenomable>& genomable,
                   const char* resultFile) override {
        const bool isCase = dynamic_cast<KubrixTest*>(test.get()) != nullptr;
        GEN::IGenTester& by = isCase ? static_cast<GEN::IGenTester&>(*packer) : *ideal;
        by.startTime = startTime;
        by.deadline = deadline;
        try {
            const double q = by.runTest(test, genomable, resultFile);
            by.deadline = 0;
            return isCase ? q / 1e4 : idealScore(q);
        } catch (const DeadLineException&) {
            by.deadline = 0;
            return 0.0;
        }
    }
    Ptr<GEN::IGenomable> genomable() override { return nullptr; }
    std::string description() override { return "BR 21-100 and " + ideal->description(); }

private:
    std::vector<Ptr<GEN::IGenTest>> cases;
    Ptr<IdealTester> ideal;
    std::list<Ptr<GEN::IGenTest>> idealTests;
    Ptr<KubrixTester> packer;
};

// A training instance as a test case of its own: the task holds the vehicle and the items.
struct Case {
    Ptr<Objective> task;
    Ptr<GEN::IGenTest> test;
};

Case caseOf(const Instance& inst) {
    std::string problem;
    Case c;
    c.task = buildTask(inst, 10, problem);
    if (!c.task)
        fail("BR" + std::to_string(inst.set) + "-" + std::to_string(inst.number) + ": " + problem);
    Ptr<KubrixTest> test(new KubrixTest);
    test->veh = c.task->vehicles()->front();
    test->ilist = c.task->items();
    c.test = Ptr<GEN::IGenTest>(test.get());
    return c;
}

// The algorithm the runs start from: the start file's, else the one a new task starts with.
Ptr<IKubrix> newAlgorithm() {
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    if (startFile.empty())
        return o->alg;
    static std::mutex readLock;
    std::lock_guard<std::mutex> lock(readLock);
    const StreamResult result = o->loadXml(startFile.c_str(), dataAlg);
    if ((result != streamOk && result != -dataAlg) || !o->alg)
        fail("cannot read the algorithm file " + startFile);
    return o->alg;
}

void setPrinciple(const Ptr<IKubrix>& alg, int principle) {
    auto* param = dynamic_cast<AlgParam*>(alg.get());
    if (!param || !param->setPackPrinciple(static_cast<uint16_t>(principle)))
        fail("the algorithm takes no packing principle");
}

// The genome of the 3D algorithm a principle packs with: the rows' for kind 1, else the plane sets'.
GEN::IGenomable& partOf(IKubrix& alg, int principle) {
    auto* driver = dynamic_cast<KubrixImpl*>(&alg);
    Root* part = nullptr;
    if (driver)
        part = (principle >> 8) == 1 ? driver->rows_alg3d.get() : driver->pack_alg3d.get();
    auto* genomable = dynamic_cast<GEN::IGenomable*>(part);
    if (!genomable)
        fail("the algorithm has no genome for principle " + std::to_string(principle));
    return *genomable;
}

// The start's genome with the part of the principle's 3D algorithm taken from the tuned genome.
Ptr<GEN::Genom> keepTunedPart(const Ptr<GEN::Genom>& tuned, int principle) {
    const Ptr<IKubrix> from = newAlgorithm();
    dynamic_cast<GEN::IGenomable&>(*from).setGenom(tuned);
    const Ptr<IKubrix> start = newAlgorithm();
    partOf(*start, principle).setGenom(partOf(*from, principle).getGenom());
    return dynamic_cast<GEN::IGenomable&>(*start).getGenom();
}

// The population of a state file, best first; empty when there is none. A state file that does not read
// whole, or holds genomes of another length than the algorithm's, ends the program naming its line.
Ptr<GEN::Population> readStatePopulation(const std::string& file) {
    Ptr<GEN::Population> population(new GEN::Population);
    const uint32_t genes = dynamic_cast<GEN::IGenomable&>(*newAlgorithm()).genomSize();
    uint32_t iterations = 0, zero = 0;
    std::string problem;
    if (GEN::readStateFile(file, genes, iterations, zero, *population, problem) == GEN::StateRead::refused)
        fail(problem);
    return population;
}

std::mutex printLock;

void say(const std::string& text) {
    std::lock_guard<std::mutex> lock(printLock);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// One genetic run of a thread until the deadline; answers the best genome of its last state.
Ptr<GEN::Genom> runIsland(int island, const Options& opt, const std::vector<Instance>& training,
                          int64_t deadline) {
    randomSeed(opt.seed * 7919u + static_cast<uint32_t>(island));
    std::vector<Ptr<GEN::IGenTest>> tests;
    std::vector<Case> kept;
    for (int k = 0; k < opt.brTests; ++k) {
        const auto drawn = static_cast<size_t>(randomNext()) * 32768u + static_cast<size_t>(randomNext());
        kept.push_back(caseOf(training[drawn % training.size()]));
        tests.push_back(kept.back().test);
    }
    Ptr<TuneTester> tester(new TuneTester(tests, static_cast<uint32_t>(opt.idealTests)));
    // The run's own draws (population, crossover, mutation) follow the seed again.
    randomSeed(opt.seed * 7919u + static_cast<uint32_t>(island) + 104729u);
    const Ptr<IKubrix> alg = newAlgorithm();
    if (opt.principle >= 0)
        setPrinciple(alg, opt.principle);
    const Ptr<GEN::IGenomable> tuned(dynamic_cast<GEN::IGenomable*>(alg.get()));
    Ptr<GEN::GetAlgImpl> ga(
        new GEN::GetAlgImpl((opt.work + "/stat_" + std::to_string(island) + ".txt").c_str()));
    ga->test_per_step = static_cast<uint32_t>(opt.brTests + opt.idealTests);
    ga->initial_pop_size = static_cast<uint32_t>(opt.population);
    ga->pop_grow_size = opt.grow;
    ga->test_deadline = static_cast<uint32_t>(opt.testSeconds);
    ga->stop_criteria = 0;
    ga->startTime = calendarMillis();
    ga->deadline = deadline;
    const std::string state = opt.work + "/state_" + std::to_string(island) + ".txt";
    // No minutes: the runs' last states are only checked.
    try {
        if (opt.minutes > 0)
            ga->optimize(state.c_str(), Ptr<GEN::IGenTester>(tester.get()), tuned);
    } catch (const DeadLineException&) {
    }
    const Ptr<GEN::Population> last = readStatePopulation(state);
    say("run " + std::to_string(island) + ": " + std::to_string(ga->iterations) + " generations, best " +
        (last->empty() ? std::string("none") : std::to_string(last->front()->quality())));
    return last->empty() ? nullptr : last->front();
}

struct Measure {
    double br = 0.0;
    double ideal = 0.0;
};

// Mean volume used of the genome (the start's when empty) under the principle on every training
// instance (packer tester's run, no time) and on the ideal tasks.
Measure measure(const Ptr<GEN::Genom>& genome, int principle, const std::vector<Instance>& training,
                const std::list<Ptr<GEN::IGenTest>>& ideal, int threads) {
    std::vector<double> use(training.size(), 0.0);
    std::vector<double> idealUse(ideal.size(), 0.0);
    const std::vector<Ptr<GEN::IGenTest>> idealTests(ideal.begin(), ideal.end());
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        const Ptr<IKubrix> alg = newAlgorithm();
        const Ptr<GEN::IGenomable> tuned(dynamic_cast<GEN::IGenomable*>(alg.get()));
        if (genome)
            tuned->setGenom(genome);
        setPrinciple(alg, principle);
        Ptr<IdealTester> idealTester(new IdealTester);
        for (size_t i = next++; i < training.size() + idealTests.size(); i = next++) {
            if (i < training.size()) {
                const Case c = caseOf(training[i]);
                Ptr<PackResult> result(new PackResult);
                Ptr<VehicleList> vehicles(new VehicleList);
                vehicles->push_back(c.task->vehicles()->front());
                setRandomState(12345);
                alg->pack(result, c.task->items(), Ptr<IListVehicle>(vehicles.get()), nullptr);
                use[i] = result->volumeQuality(false);
            } else {
                setRandomState(12345);
                idealUse[i - training.size()] =
                    idealTester->runTest(idealTests[i - training.size()], tuned, "");
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    Measure m;
    for (double u : use)
        m.br += u / static_cast<double>(use.size());
    for (double u : idealUse)
        m.ideal += u / static_cast<double>(idealUse.size());
    return m;
}

// The genome a new task starts with when no algorithm file is read.
Ptr<GEN::Genom> builtinGenome() {
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    return dynamic_cast<GEN::IGenomable&>(*o->alg).getGenom();
}

int32_t drawnSecond = 0;

int64_t drawnClock() {
    return int64_t{drawnSecond} * 1000;
}

// Count ideal tasks, the same for the same base. A new task reseeds the generator from the clock, so
// the tasks drawn within one second are alike; here each task is drawn at a clock second of its own,
// set while they are drawn. Unlike the tester's own selection, tasks whose labels (piece and type
// counts) repeat are kept: the counts take only some seventy values, the cuts many more.
std::list<Ptr<GEN::IGenTest>> drawIdealTasks(int count, uint32_t base) {
    Ptr<IdealTester> source(new IdealTester);
    std::list<Ptr<GEN::IGenTest>> tasks;
    const CalendarClockFunction clock = calendarClock;
    calendarClock = drawnClock;
    for (uint32_t k = 0; tasks.size() < static_cast<size_t>(count) && k < 100u * 1000u; ++k) {
        drawnSecond = static_cast<int32_t>((base + k * 7919u) & 0x3FFFFFFFu);
        randomSeed(base + k);
        if (const Ptr<GEN::IGenTest> test = source->newTest())
            tasks.push_back(test);
    }
    calendarClock = clock;
    return tasks;
}

// The start's whole genome with the given genes as the part of the principle's 3D algorithm.
Ptr<GEN::Genom> withPart(const Ptr<GEN::Genom>& part, int principle) {
    const Ptr<IKubrix> start = newAlgorithm();
    partOf(*start, principle).setGenom(part);
    return dynamic_cast<GEN::IGenomable&>(*start).getGenom();
}

// Writes the genome as a state file of a one-genome population, which the check reads back.
void writeState(const std::string& file, const Ptr<GEN::Genom>& genome, double quality) {
    GEN::Population population;
    Ptr<GEN::Genom> g(cloneAs<GEN::Genom>(genome.get()));
    g->setQuality(quality);
    population.push_back(g);
    if (!GEN::writeStateFile(file, 0, 0, population))
        say("cannot write the state file " + file);
}

// A step search over the genes of the principle's 3D algorithm, every genome judged by its mean volume
// used on all training instances under that principle (no time limit, the generator set alike, so a
// genome always gets the same figure): each gene in turn (in an order the seed draws) goes one step
// (the gene's own step times a scale) up or down, and on through as many steps as keep gaining; a step
// is taken only when it gains more than 0.01 points. A sweep without any gain halves the scale. Goes
// on from the state file when there is one, writes it at each gain, stops at the deadline or below a
// scale of 1/8; answers the best genome. With ideal tasks (--ideal-tests), each genome is also packed
// on that many ideal tasks drawn once, and its figure loses twice what its ideal mean falls below the
// built-in genome's on them plus a margin (--ideal-margin points), so the search keeps to genomes that
// pack ideal tasks no worse than the built-in one.
Ptr<GEN::Genom> runLocal(const Options& opt, const std::vector<Instance>& training, int principle,
                         int64_t deadline) {
    const std::string state = opt.work + "/state_0.txt";
    const Ptr<IKubrix> alg = newAlgorithm();
    const Ptr<GEN::Population> last = readStatePopulation(state);
    if (!last->empty())
        dynamic_cast<GEN::IGenomable&>(*alg).setGenom(last->front());
    GEN::IGenomable& part = partOf(*alg, principle);
    Ptr<GEN::Genom> current = part.getGenom();
    std::list<Ptr<GEN::IGenTest>> ideal;
    double idealFloor = 0.0;
    if (opt.idealTests > 0) {
        ideal = drawIdealTasks(opt.idealTests, opt.seed * 104729u + 29u);
        idealFloor =
            measure(builtinGenome(), principle, {}, ideal, opt.threads).ideal + opt.idealMargin / 100.0;
        say("ideal tasks: " + std::to_string(ideal.size()) + ", floor " + std::to_string(100.0 * idealFloor) +
            " % (the built-in genome's plus the margin)");
    }
    double lastBr = 0.0;
    double lastIdeal = 0.0;
    auto judge = [&](const Ptr<GEN::Genom>& genes) {
        const Measure m = measure(withPart(genes, principle), principle, training, ideal, opt.threads);
        lastBr = m.br;
        lastIdeal = m.ideal;
        return ideal.empty() ? m.br : m.br - 2.0 * std::max(0.0, idealFloor - m.ideal);
    };
    auto figures = [&]() {
        return std::to_string(100.0 * lastBr) + " %" +
               (ideal.empty() ? std::string() : ", ideal " + std::to_string(100.0 * lastIdeal) + " %");
    };
    double best = judge(current);
    say("step search from " + figures() + " under principle " + std::to_string(principle));
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < current->size(); ++i)
        if (part.geneStep(i) > 0.0)
            order.push_back(i);
    randomSeed(opt.seed * 7919u);
    int judged = 1;
    for (double scale = 1.0; scale >= 0.125 && calendarMillis() < deadline; scale /= 2.0) {
        bool gained = true;
        while (gained && calendarMillis() < deadline) {
            gained = false;
            for (size_t k = order.size(); k > 1; --k)
                std::swap(order[k - 1], order[static_cast<size_t>(randomNext()) % k]);
            for (uint32_t i : order) {
                for (int dir : {1, -1}) {
                    bool moved = false;
                    while (calendarMillis() < deadline) {
                        const double v = (*current)[i] + dir * scale * part.geneStep(i);
                        if (v < part.geneMin(i) || v > part.geneMax(i))
                            break;
                        Ptr<GEN::Genom> next(cloneAs<GEN::Genom>(current.get()));
                        (*next)[i] = v;
                        const double q = judge(next);
                        ++judged;
                        if (q <= best + 1e-4)
                            break;
                        current = next;
                        best = q;
                        moved = gained = true;
                        writeState(state, withPart(current, principle), best);
                        say("  " + part.geneName(i) + " = " + std::to_string(v) + ": " + figures() + " (" +
                            std::to_string(judged) + " judged)");
                    }
                    if (moved)
                        break;
                }
            }
        }
        say("scale " + std::to_string(scale) + " done: " + std::to_string(100.0 * best) + " %");
    }
    writeState(state, withPart(current, principle), best);
    return withPart(current, principle);
}

// The principle of the start's algorithm.
int startPrinciple() {
    const Ptr<IKubrix> alg = newAlgorithm();
    const auto* param = dynamic_cast<const AlgParam*>(alg.get());
    return param ? param->packPrinciple() : 0;
}

size_t principleIndex(int principle) {
    const auto at = std::find(checkedPrinciples.begin(), checkedPrinciples.end(), principle);
    if (at == checkedPrinciples.end())
        fail("principle " + std::to_string(principle) + " is none a user can pick");
    return static_cast<size_t>(at - checkedPrinciples.begin());
}

// The measures under every checked principle, in their order.
std::vector<Measure> measureAll(const Ptr<GEN::Genom>& genome, const std::vector<Instance>& training,
                                const std::list<Ptr<GEN::IGenTest>>& ideal, int threads) {
    std::vector<Measure> out;
    for (int principle : checkedPrinciples)
        out.push_back(measure(genome, principle, training, ideal, threads));
    return out;
}

std::string measuresText(const std::vector<Measure>& m) {
    std::string text;
    char line[128];
    for (size_t k = 0; k < m.size(); ++k) {
        std::snprintf(line, sizeof line, "  principle %3d: BR 21-100 %.4f %%, ideal %.4f %%\n",
                      checkedPrinciples[k], 100.0 * m[k].br, 100.0 * m[k].ideal);
        text += line;
    }
    return text;
}

// The principles under which the candidate packs less than the start on the instances or on the ideal
// tasks, "256 (ideal)"-style and comma-separated; empty when there is none.
std::string worseUnder(const std::vector<Measure>& candidate, const std::vector<Measure>& start) {
    std::string text;
    for (size_t k = 0; k < candidate.size(); ++k) {
        std::string what;
        if (candidate[k].br < start[k].br)
            what = "instances";
        if (candidate[k].ideal < start[k].ideal)
            what += what.empty() ? "ideal" : " and ideal";
        if (!what.empty())
            text += (text.empty() ? "" : ", ") + std::to_string(checkedPrinciples[k]) + " (" + what + ")";
    }
    return text;
}

void usage() {
    std::puts("tune_alg [--threads T] [--minutes M] [--seed S] [--out DIR] [--work DIR] [--data DIR]\n"
              "         [--br-tests N] [--ideal-tests N] [--population N] [--grow N] [--test-seconds S]\n"
              "         [--ideal-check N] [--from FILE] [--principle P] [--method ga|local]\n"
              "         [--ideal-margin POINTS]\n"
              "Genetic runs (one per thread, at most 4) of the algorithm's genome over BR instances 21-100\n"
              "and ideal tasks for M minutes (0: only check the last states of the work folder), packing\n"
              "under principle P (default the start's); they tune only the genes of P's 3D algorithm (the\n"
              "plane sets' for 0-255, the rows' for 256-258), the rest stays the start's. Writes\n"
              "DIR/def_alg.xml only when the best genome beats the start (--from FILE, else the built-in\n"
              "one) on instances 21-100 under P and is not worse on them nor on N fresh ideal tasks under\n"
              "any of the principles 0, 2, 3, 256, 257 and 258. --method local runs one step search\n"
              "instead, gene by gene, each genome judged on all instances 21-100 under P by T threads;\n"
              "it goes on from the work folder's state_0.txt when there is one, and keeps its genomes' mean\n"
              "on the --ideal-tests ideal tasks at least the margin above the built-in genome's.");
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        }
        if (i + 1 >= argc)
            fail("option " + a + " needs a value");
        const std::string v = argv[++i];
        auto number = [&]() {
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || n < 0 || n > 1000000)
                fail(a + " takes a whole number, not \"" + v + "\"");
            return static_cast<int>(n);
        };
        if (a == "--threads")
            o.threads = std::clamp(number(), 1, 4);
        else if (a == "--minutes")
            o.minutes = number();
        else if (a == "--seed")
            o.seed = static_cast<uint32_t>(number());
        else if (a == "--out")
            o.out = v;
        else if (a == "--work")
            o.work = v;
        else if (a == "--data")
            o.data = v;
        else if (a == "--br-tests")
            o.brTests = number();
        else if (a == "--ideal-tests")
            o.idealTests = number();
        else if (a == "--ideal-margin") {
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), o.idealMargin);
            if (error != std::errc() || end != v.data() + v.size())
                fail(a + " takes a number of points, not \"" + v + "\"");
        } else if (a == "--population")
            o.population = std::max(2, number());
        else if (a == "--grow")
            o.grow = std::max(1, number());
        else if (a == "--test-seconds")
            o.testSeconds = number();
        else if (a == "--from")
            o.from = v;
        else if (a == "--principle")
            o.principle = number();
        else if (a == "--method") {
            if (v != "ga" && v != "local")
                fail("--method takes ga or local, not \"" + v + "\"");
            o.method = v;
        } else if (a == "--ideal-check")
            o.idealCheck = std::max(1, number());
        else
            fail("unknown option " + a);
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options opt = parseOptions(argc, argv);
    initZEFA();
    startFile = opt.from;
    // A wrong principle stops the program before the runs, not after them.
    const int tunedPrinciple = opt.principle >= 0 ? opt.principle : startPrinciple();
    principleIndex(tunedPrinciple);
    std::vector<Instance> training;
    for (int set = 1; set <= 7; ++set) {
        const std::vector<Instance> all = readSet(opt.data, set);
        // Instances 1-20 judge the result: the tuning never sees them.
        for (const Instance& inst : all)
            if (inst.number > 20)
                training.push_back(inst);
    }
    say("training on " + std::to_string(training.size()) + " instances and ideal tasks; " +
        std::to_string(opt.threads) + " runs for " + std::to_string(opt.minutes) + " minutes");

    std::filesystem::create_directories(opt.work);
    const std::optional<int64_t> deadline =
        IMethod::deadlineAfter(calendarMillis(), int64_t{opt.minutes} * 60);
    if (!deadline)
        fail("--minutes " + std::to_string(opt.minutes) + " is a time limit that cannot be held");
    std::vector<Ptr<GEN::Genom>> best(static_cast<size_t>(opt.threads));
    // The states the runs go on from are read now: one that does not read stops the program before the
    // runs, not after them.
    for (int t = 0; t < (opt.method == "local" ? 1 : opt.threads); ++t)
        readStatePopulation(opt.work + "/state_" + std::to_string(t) + ".txt");
    if (opt.method == "local") {
        best.assign(1, runLocal(opt, training, tunedPrinciple, *deadline));
    } else {
        std::vector<std::thread> islands;
        for (int t = 0; t < opt.threads; ++t)
            islands.emplace_back(
                [&, t]() { best[static_cast<size_t>(t)] = runIsland(t, opt, training, *deadline); });
        for (std::thread& t : islands)
            t.join();
    }

    // A fresh set of ideal tasks for the check, the same for every candidate.
    const std::list<Ptr<GEN::IGenTest>> idealCheck = drawIdealTasks(opt.idealCheck, opt.seed * 104729u + 17u);
    say("checked on " + std::to_string(idealCheck.size()) + " ideal tasks");

    const std::vector<Measure> start = measureAll(nullptr, training, idealCheck, opt.threads);
    say(std::string(startFile.empty() ? "built-in" : "starting") + " genome:\n" + measuresText(start));
    Ptr<GEN::Genom> chosen;
    double chosenBr = start[principleIndex(tunedPrinciple)].br;
    for (size_t k = 0; k < best.size(); ++k) {
        if (!best[k])
            continue;
        const Ptr<GEN::Genom> candidate = keepTunedPart(best[k], tunedPrinciple);
        const std::vector<Measure> m = measureAll(candidate, training, idealCheck, opt.threads);
        const std::string worse = worseUnder(m, start);
        const double br = m[principleIndex(tunedPrinciple)].br;
        say("run " + std::to_string(k) + " genome:\n" + measuresText(m) +
            (worse.empty() ? std::string() : "  worse than the start under " + worse + "\n"));
        if (worse.empty() && br > chosenBr) {
            chosen = candidate;
            chosenBr = br;
        }
    }
    if (!chosen) {
        say("no genome beats the one the runs started from under principle " +
            std::to_string(tunedPrinciple) + " without losing under another; nothing written");
        return 2;
    }
    Ptr<Objective> o(new Objective);
    o->alg = newAlgorithm();
    dynamic_cast<GEN::IGenomable*>(o->alg.get())->setGenom(chosen);
    const std::string& folder = opt.out;
    const StreamResult written = o->saveDefaults(folder.c_str(), dataAlg);
    if (written != streamOk)
        fail("cannot write " + folder + "/def_alg.xml (" + std::to_string(written) + ")");
    say("written " + folder + "/def_alg.xml: BR 21-100 " + std::to_string(100.0 * chosenBr) +
        " % under principle " + std::to_string(tunedPrinciple));
    return 0;
}
