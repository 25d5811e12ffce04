/*
 * Runs the whole optimiser against a tester whose quality is the negated squared distance from a
 * known point, and checks what a run leaves behind: return value, state file, statistics, log and
 * the tuned object's weights. The state file links one run to the next, since optimize resumes
 * from it when it exists and rewrites it as generations pass. The fixture gives each test a
 * directory of its own, a fixed random state and captured standard output.
 */
#include "framework/genetic/GetAlgImpl.h"
#include "framework/genetic/PopulationText.h"
#include "framework/util/Random.h"
#include "support/GeneticFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::GEN;
using testsupport::BowlTester;
using testsupport::genesOf;
using testsupport::genomOf;
using testsupport::RecordingLogger;

namespace {

class GetAlgImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is saved before seeding, so TearDown can hand back the one found here.
        saved_ = randomState();
        setRandomState(1);
        dir_ = std::filesystem::temp_directory_path() /
               ("quobel-gen-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left; an old state file would be resumed
        // and change the generation counts.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log = new RecordingLogger;
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStdout();
        std::filesystem::remove_all(dir_);
        setRandomState(saved_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string readFile(const std::string& file) {
        std::ifstream in(file);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A state file of `iteration` generations over a population of four bowl genomes.
    void writeStateFile(const std::string& file, uint32_t iteration, uint32_t zero) {
        // Builds the genomes {x, 0} with quality -x and a count of 1, so they are already in order
        // from best (-1) to worst (-4). The two header lines must keep the form optimize itself
        // writes, because it reads them back.
        Ptr<Population> p(new Population);
        for (double x : {1.0, 2.0, 3.0, 4.0}) {
            Ptr<Genom> g = genomOf({x, 0});
            g->addQuality(-x);
            p->push_back(g);
        }
        std::ofstream out(file);
        out << "Iteration: " << iteration << "\tZero: " << zero << "\nPopulation: ";
        writePopulation(*p, out);
    }

    // Settings are kept small for speed: two tests for each genome and a start population of four.
    // The other parameters keep their defaults, among them pop_grow_size -3, which triples the
    // population.
    Ptr<GetAlgImpl> optimiser(const char* statFile = nullptr) {
        Ptr<GetAlgImpl> alg(new GetAlgImpl(statFile));
        alg->attached = log;
        alg->test_per_step = 2;
        alg->initial_pop_size = 4;
        return alg;
    }

    // What was printed so far; capturing goes on.
    static std::string printed() {
        // Getting the text ends the capture, and only one capture can be active at a time. A new
        // one is started at once so that the call in TearDown still has one to end.
        std::string text = ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        return text;
    }

    Ptr<RecordingLogger> log;

private:
    uint32_t saved_ = 1;
    std::filesystem::path dir_;
};

TEST_F(GetAlgImplTest, StopRuleCountsResumedGenerations) {
    const std::string state = path("state.txt");
    Ptr<BowlTester> tester(new BowlTester({0, 0}, {0, 0}));

    writeStateFile(state, 5, 0);
    Ptr<GetAlgImpl> alg = optimiser();
    alg->stop_criteria = 5;
    // The result is the total number of generations, including those in the state file. Five are
    // already done, so the run ends without a single test.
    EXPECT_EQ(alg->optimize(state.c_str(), tester, nullptr), 5u);
    EXPECT_EQ(tester->runs, 0);

    alg->stop_criteria = 7;
    // The same state now allows 7 - 5 = 2 more generations.
    EXPECT_EQ(alg->optimize(state.c_str(), tester, nullptr), 7u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(readFile(state).rfind("Iteration: 7\tZero: ", 0), 0u);
    EXPECT_EQ(log->count("M", "GEN_Optimization_start"), 2u);
    EXPECT_EQ(log->count("M", "GEN_Optimization_finish"), 2u);
    EXPECT_EQ(log->count("W", "GEN_State_write"), 0u);

    // The resumed population is the state file's, sorted best first and cut back to its size.
    Ptr<Population> saved(new Population);
    // The five words skipped are "Iteration:", its number, "Zero:", its number and "Population:";
    // readPopulation starts right after them.
    std::ifstream in(state);
    std::string word;
    in >> word >> word >> word >> word >> word;
    ASSERT_TRUE(readPopulation(*saved, in));
    EXPECT_EQ(saved->size(), 4u);
    for (auto a = saved->begin(); std::next(a) != saved->end(); ++a)
        EXPECT_GE((*a)->quality(), (*std::next(a))->quality());
}

TEST_F(GetAlgImplTest, UnchangedGenerationsEndTheRun) {
    const std::string state = path("state.txt");
    Ptr<BowlTester> tester(new BowlTester({0, 0}, {0, 0}));
    Ptr<GetAlgImpl> alg = optimiser();
    alg->pop_grow_size = 0; // nothing new: every generation leaves the population as it was
    // A negative value stops the run after that many unchanged generations in a row, here 3,
    // instead of after a total.
    alg->stop_criteria = -3;
    EXPECT_EQ(alg->optimize(state.c_str(), tester, nullptr), 3u);
    EXPECT_EQ(readFile(state).rfind("Iteration: 3\tZero: 3\nPopulation: 4 x 2\n", 0), 0u);

    // A resumed zero count continues.
    writeStateFile(state, 4, 2);
    // Two unchanged generations are carried over, so one more makes three, and the total goes from
    // 4 to 5.
    EXPECT_EQ(alg->optimize(state.c_str(), tester, nullptr), 5u);
}

TEST_F(GetAlgImplTest, ShortRunImprovesTheBestQuality) {
    const std::string state = path("state.txt");
    const std::string stats = path("stats.txt");
    // The first list is the point to find and the second the weights the tuned object starts with.
    Ptr<BowlTester> tester(new BowlTester({3, -2, 1.5}, {0, 0, 0}));
    Ptr<GetAlgImpl> alg = optimiser(stats.c_str());
    alg->initial_pop_size = 6;
    alg->stop_criteria = 8;
    alg->mutation_prob = 0.5;
    EXPECT_EQ(alg->optimize(state.c_str(), tester, nullptr), 8u);

    // The tuned object leaves the run with the weights it came with.
    EXPECT_EQ(tester->own->values, (std::vector<double>{0, 0, 0}));
    // The tester has a logger during the run, but none stays attached to it afterwards.
    EXPECT_TRUE(tester->hadLogger);
    EXPECT_FALSE(tester->attached);

    // The statistics hold a line of settings, a line of column names and then one row for each
    // generation, numbered from 1.
    std::istringstream lines(readFile(stats));
    std::string header, columns, row;
    std::getline(lines, header);
    std::getline(lines, columns);
    EXPECT_EQ(header.substr(0, 2), "# ");
    EXPECT_NE(header.find(" test_per_step=2, pop_grow_size=-3, initial_pop_size=6, bowl"), std::string::npos);
    EXPECT_EQ(columns, "iter\tq-max\tq-min\td-max\td-ave\td-min\tminutes");
    std::vector<double> best;
    while (std::getline(lines, row)) {
        std::istringstream fields(row);
        int iteration = 0;
        double qmax = 0, qmin = 0;
        fields >> iteration >> qmax >> qmin;
        EXPECT_EQ(iteration, int(best.size()) + 1);
        EXPECT_GE(qmax, qmin);
        best.push_back(qmax);
    }
    ASSERT_EQ(best.size(), 8u);
    // The distances from {3, -2, 1.5} to {0, 0, 0} are squared and summed, giving -15.25.
    const double start = -(9 + 4 + 2.25); // the object's own weights
    EXPECT_GT(best.back(), start);
    EXPECT_GT(best.back(), best.front());
    // The best quality may stand still from one generation to the next, but must not fall, since
    // the best genome is kept.
    for (size_t i = 1; i < best.size(); ++i)
        EXPECT_GE(best[i], best[i - 1]);
    const std::string output = printed();
    EXPECT_NE(output.find("Start GEN: popul=6, iterations=0, z-iterations=0\n"), std::string::npos);
    EXPECT_NE(output.find("[bowl-2]"), std::string::npos);
}

// Genes and qualities of the state file are those that were tested, to the last digit: the best
// genome read back scores exactly its stored quality.
TEST_F(GetAlgImplTest, StateFileKeepsEveryDigit) {
    const std::string state = path("state.txt");
    Ptr<BowlTester> tester(new BowlTester({0.7, -0.2}, {1.0 / 3.0, 0.1}));
    // Steps of 0.1 have no exact binary form, so the genes take values that a text with few digits
    // would change.
    tester->own->step = 0.1;
    Ptr<GetAlgImpl> alg = optimiser();
    alg->stop_criteria = 2;
    alg->optimize(state.c_str(), tester, nullptr);

    Ptr<Population> saved(new Population);
    std::ifstream in(state);
    std::string word;
    in >> word >> word >> word >> word >> word;
    ASSERT_TRUE(readPopulation(*saved, in));
    ASSERT_EQ(saved->size(), 4u);
    for (const Ptr<Genom>& g : *saved) {
        ASSERT_TRUE(g->isQualified());
        // Adding 0.2 subtracts the target of -0.2. The quality is compared for exact equality, so
        // one lost digit in a gene or in the quality fails the test.
        const double d0 = (*g)[0] - 0.7, d1 = (*g)[1] + 0.2;
        EXPECT_EQ(g->quality(), -(d0 * d0 + d1 * d1));
    }
}

// A state file that does not read whole, or holds genomes of another length than the tuned object's, is
// refused naming the file and line: nothing runs and the file stays as it was.
TEST_F(GetAlgImplTest, DamagedStateFileIsRefusedAndKept) {
    const std::string state = path("state.txt");
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"Iteration: 3\tZero: 0\nPopulation: 2 x 2\n-1\t1\t1\t0\t\n-4\t1\t2\tzz\t\n", "at line 4"},
        {"Iteration: 3\tZero: 0\nPopulation: 2 x 3\n-1\t1\t1\t0\t0\t\n-4\t1\t2\t0\t0\t\n", "3 genes"},
        {"Iteration: x\n", "at line 1"},
    };
    // The braces around the stream close it, so the whole text is in the file before optimize
    // opens it.
    for (const auto& c : cases) {
        { std::ofstream(state) << c.text; }
        Ptr<BowlTester> tester(new BowlTester({0, 0}, {0, 0}));
        // The logger is shared by all cases; without clearing it the count of errors would grow
        // beyond 1.
        log->lines.clear();
        Ptr<GetAlgImpl> alg = optimiser();
        alg->stop_criteria = 5;
        EXPECT_EQ(alg->optimize(state.c_str(), tester, nullptr), 0u) << c.text;
        EXPECT_EQ(tester->runs, 0) << c.text;
        // The text is compared whole, since a refused file must not be replaced by a fresh start
        // state.
        EXPECT_EQ(readFile(state), c.text);
        ASSERT_EQ(log->count("E", "GEN_State_read"), 1u) << c.text;
        const std::string& error = log->lines.back();
        EXPECT_NE(error.find("\"" + state + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
}

TEST_F(GetAlgImplTest, TestRunsGetDeadlineAndResultNames) {
    Ptr<BowlTester> tester(new BowlTester({1}, {0}));
    Ptr<GetAlgImpl> alg = optimiser();
    // One genome, no growth and one generation leave exactly two test runs, one for each of the
    // two tests.
    alg->initial_pop_size = 1;
    alg->pop_grow_size = 0;
    alg->stop_criteria = 1;
    alg->test_deadline = 30;
    alg->save_test_results = true;
    alg->optimize(path("state.txt").c_str(), tester, nullptr);
    EXPECT_EQ(tester->resultFiles,
              (std::vector<std::string>{"res/i0001g001t001.kbx", "res/i0001g001t002.kbx"}));
    // Both runs get the full 30 instead of sharing it, and the tester's own deadline is back at 0
    // after the run.
    EXPECT_EQ(tester->limits, (std::vector<int32_t>{30, 30}));
    EXPECT_EQ(tester->deadline, 0);

    Ptr<BowlTester> plain(new BowlTester({1}, {0}));
    alg->test_deadline = 0;
    alg->save_test_results = false;
    // A different state file is needed: state.txt already holds one generation, so with
    // stop_criteria 1 the run would end before testing anything.
    alg->optimize(path("other.txt").c_str(), plain, nullptr);
    EXPECT_EQ(plain->resultFiles, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(plain->limits, (std::vector<int32_t>{0, 0}));
}

TEST_F(GetAlgImplTest, UnwritableFilesAreReportedAsWarnings) {
    const std::string missing = path("no-such-dir/file.txt");
    Ptr<BowlTester> tester(new BowlTester({1, 1}, {0, 0}));
    Ptr<GetAlgImpl> alg = optimiser(missing.c_str());
    alg->stop_criteria = 2;
    // A failed write doesn't stop the run; both generations are completed.
    EXPECT_EQ(alg->optimize(missing.c_str(), tester, nullptr), 2u);
    EXPECT_EQ(log->count("W", "GEN_State_write"), 3u); // after the start and after each generation
    // The statistics file is reported once for the whole run, unlike the state file, which is
    // reported at each write.
    EXPECT_EQ(log->count("W", "GEN_Stat_write"), 1u);
    EXPECT_FALSE(std::filesystem::exists(missing + ".tmp"));
}

TEST_F(GetAlgImplTest, RunWithoutObjectToTuneDoesNothing) {
    Ptr<BowlTester> tester(new BowlTester({1}, {0}));
    // Without an object there are no genes to tune, so the run ends with one logged error and a
    // result of 0.
    tester->own = nullptr;
    Ptr<GetAlgImpl> alg = optimiser();
    alg->stop_criteria = 3;
    EXPECT_EQ(alg->optimize(path("state.txt").c_str(), tester, nullptr), 0u);
    EXPECT_EQ(log->count("E", "GEN_Optimization_none"), 1u);
    EXPECT_EQ(tester->runs, 0);
}

TEST_F(GetAlgImplTest, DeadlineEndsTheRunAndKeepsTheLastState) {
    Ptr<BowlTester> tester(new BowlTester({1}, {0}));
    Ptr<GetAlgImpl> alg = optimiser();
    alg->startTime = 1;
    alg->deadline = 2; // long past
    // The exception passes out of optimize to the caller. The start state is written before the
    // deadline takes effect, so the file exists with iteration 0.
    EXPECT_THROW(alg->optimize(path("state.txt").c_str(), tester, nullptr), DeadLineException);
    EXPECT_EQ(readFile(path("state.txt")).rfind("Iteration: 0\tZero: 0\n", 0), 0u);
}

// A run ended by an exception inside a test leaves the tuned object with the weights it came with, not
// with the genome under test; the state file keeps the last completed generation.
TEST_F(GetAlgImplTest, RunEndedInATestRestoresTheWeights) {
    struct FailingTester : BowlTester {
        using BowlTester::BowlTester;
        double runTest(const Ptr<IGenTest>& test, const Ptr<IGenomable>& g, const char* file) override {
            // runs counts finished tests, so the 26th call throws. The first generation takes 4 *
            // 3 = 12 genomes with two tests each, 24 runs, which puts the failure inside the
            // second.
            if (runs == 25)
                throw DeadLineException(5);
            return BowlTester::runTest(test, g, file);
        }
    };
    Ptr<FailingTester> tester(new FailingTester({3, -2}, {1, 1}));
    Ptr<GetAlgImpl> alg = optimiser();
    EXPECT_THROW(alg->optimize(path("state.txt").c_str(), tester, nullptr), DeadLineException);
    EXPECT_EQ(tester->runs, 25);
    EXPECT_EQ(tester->own->values, (std::vector<double>{1, 1}));
    // The second generation was cut short, so the file still shows iteration 1.
    EXPECT_EQ(readFile(path("state.txt")).rfind("Iteration: 1\tZero: ", 0), 0u);
}

} // namespace
