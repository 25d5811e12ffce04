/*
 * Draws random packing tasks, keeps those whose labels differ, and scores an algorithm by running
 * it on one of them. selectTests calls newTest, which reseeds the random generator, draws the
 * number of boxes and the bound on sizes, and hands both to createTask. runTest puts an algorithm
 * and a task into a new Solution and takes its volume quality as the score. The draws share one
 * generator, so their order decides which tasks come out. The algorithm held in alg is what
 * genomable offers, while runTest uses the one passed to it.
 */
#include "engine/tuning/IdealTester.h"

#include "engine/algorithms/facade/AlgParam.h"
#include "engine/task/Solution.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "framework/util/Random.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace ZEFA::KBX {

namespace {

// A number from the ordered range of the two bounds by the product of two draws; the width is taken in
// 64 bits, so a range of every 32-bit value divides by 2^32.
uint32_t drawFromRange(uint32_t first, uint32_t second) {
    const uint32_t low = std::min(first, second);
    const uint32_t high = std::max(first, second);
    const uint32_t a = static_cast<uint32_t>(ZEFA::randomNext());
    const uint32_t b = static_cast<uint32_t>(ZEFA::randomNext());
    const uint64_t width = uint64_t(high) - low + 1;
    // The product wraps at 32 bits before it is widened. With bounds 20 and 200 the width is 181,
    // so a product of 1000 leaves 95 and gives 115.
    return low + static_cast<uint32_t>(uint64_t(a * b) % width);
}

// The tries selectTests makes before it gives up, plus one.
constexpr uint32_t selectAttemptLimit = 999999;

} // namespace

IdealTester::IdealTester() {
    alg = ZEFA::Ptr<IKubrix>(new AlgParam);
    setupAlg(alg);
}

void IdealTester::setupAlg(const ZEFA::Ptr<IKubrix>& algorithm) {
    algorithm->setSpeed(0);
    for (int8_t index : {1, 2, 3, 6, 4, 13})
        algorithm->setParam(index, false, 0);
    algorithm->setParam(5, false, 3);
    for (int8_t index : {7, 9, 10, 14, 15, 16, 12, 18, 17})
        algorithm->setParam(index, false, 0);
}

ZEFA::Ptr<ZEFA::GEN::IGenTest> IdealTester::newTest() {
    const uint32_t r1 = static_cast<uint32_t>(ZEFA::randomNext());
    const uint32_t r2 = static_cast<uint32_t>(ZEFA::randomNext());
    ZEFA::randomSeed(r1 * r2);
    const uint32_t items = drawFromRange(min_items, max_items);
    uint32_t bound = drawFromRange(min_types, max_types);
    // There cannot be more sizes than boxes: 5 boxes with a bound of 12 get a bound of 5.
    if (static_cast<int32_t>(items) < static_cast<int32_t>(bound))
        bound = items;
    return ZEFA::Ptr<ZEFA::GEN::IGenTest>(createTask(items, bound).get());
}

std::list<ZEFA::Ptr<ZEFA::GEN::IGenTest>> IdealTester::selectTests(uint32_t count) {
    std::list<ZEFA::Ptr<ZEFA::GEN::IGenTest>> tests;
    // Whole labels: one that only occurs inside an accepted one is new.
    std::set<std::string> accepted;
    // A repeated label uses up an attempt too, so narrow ranges with few distinct labels can end
    // the loop with fewer tests than asked for.
    for (uint32_t attempts = 1; tests.size() < count && attempts < selectAttemptLimit; ++attempts) {
        ZEFA::Ptr<ZEFA::GEN::IGenTest> test = newTest();
        if (test && accepted.insert(test->label()).second)
            tests.push_back(test);
    }
    return tests;
}

double IdealTester::runTest(const ZEFA::Ptr<ZEFA::GEN::IGenTest>& test,
                            const ZEFA::Ptr<ZEFA::GEN::IGenomable>& genomable, const char* resultFile) {
    ZEFA::Ptr<Solution> solution(new Solution(0, 0));
    solution->alg = ZEFA::Ptr<IKubrix>(ZEFA::fastCast<IKubrix>(genomable.get()));
    solution->task = ZEFA::Ptr<ITask>(ZEFA::fastCast<ITask>(test.get()));
    // The algorithm and the task are set before prepare, and the solution is attached to this
    // tester before it runs.
    solution->prepare();
    attachSub(solution.get());
    solution->run();
    if (resultFile && *resultFile) {
        ZEFA::XML document(resultFile, std::ios_base::out, dataKindName(6), "1.4", "windows-1251");
        // The adapter has to be in place before the solution is written, as it decides the form of
        // the elements.
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX);
        document << static_cast<ZEFA::IStorage*>(solution.get());
        document.close();
    }
    return solution->volumeQuality(false);
}

ZEFA::Ptr<ZEFA::GEN::IGenomable> IdealTester::genomable() {
    return ZEFA::Ptr<ZEFA::GEN::IGenomable>(ZEFA::fastCast<ZEFA::GEN::IGenomable>(alg.get()));
}

std::string IdealTester::description() {
    char text[96];
    // The default bounds give "items=(20-200), types=(1-20)". Four numbers of 11 characters and
    // the fixed text stay well within the 96.
    std::snprintf(text, sizeof text, "items=(%d-%d), types=(%d-%d)", static_cast<int32_t>(min_items),
                  static_cast<int32_t>(max_items), static_cast<int32_t>(min_types),
                  static_cast<int32_t>(max_types));
    return text;
}

ZEFA::Ptr<ZEFA::Root> IdealTester::getAlg() const {
    return ZEFA::Ptr<ZEFA::Root>(alg.get());
}

bool IdealTester::setAlg(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        alg = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IKubrix>(value.get());
    if (!typed)
        return false;
    alg = typed;
    return true;
}

ZEFA_STORAGE_DEFINE(IdealTester)

} // namespace ZEFA::KBX
