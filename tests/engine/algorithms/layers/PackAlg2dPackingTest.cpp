/*
 * Runs the 2D packing loop on small areas and checks the units placed, the quantities left and the
 * log text. A call to pack goes step by step: a step tries items on the area, scores each
 * candidate with the bound qualificator, and commits one unit of the best one, which lowers that
 * item's quantity. The loop ends when the items are used up, when a step finds no room, or when
 * the deadline passes. Since quantities and contours change in place, a second run needs new items
 * and areas, or ones the first run left untouched.
 */
#include "engine/algorithms/layers/Item2dQualificator.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "support/FixedClock.h"
#include "support/FlatItemList.h"
#include "support/PlaneFixtures.h"
#include "support/RecordingLogger.h"

#include "framework/util/Random.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Scores a candidate 1.0 when its placed item has the favoured name, else 0.0.
class FavourScorer : public ZEFA::tIQualificator<double> {
public:
    explicit FavourScorer(std::string name) : favoured(std::move(name)) {}
    double qualify(const ZEFA::tIQualified<double>* object) const override {
        // A null object or one that is no area makes the cast null and scores 0.0, as does an area
        // on which nothing has been placed yet.
        const auto* area = dynamic_cast<const IPackArea2d*>(object);
        if (!area || !area->lastPosition())
            return 0.0;
        return area->lastPosition()->item()->name() == favoured ? 1.0 : 0.0;
    }
    std::string favoured;
};

// Each test gets a new packer and a new log, so parameters and scorers set in one test do not
// reach the next. Within a test both are shared: one that packs several times and reads the log
// has to clear the lines in between.
class PackAlg2dPackingTest : public ::testing::Test {
protected:
    PackAlg2dPackingTest() : alg(new PackAlg2d), log(new RecordingLogger) { alg->attached = log; }

    int32_t pack(const Ptr<FlatItemList>& list, const Ptr<IPackArea2d>& area, bool sorted = false) {
        return alg->pack(list, area, sorted);
    }
    // Compares whole lines, with level and key, so a changed prefix counts as a missing line.
    size_t countLines(const std::string& line) const {
        return static_cast<size_t>(std::count(log->lines.begin(), log->lines.end(), line));
    }
    std::vector<std::string> progress() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the line; the 9 cut off below is the
        // length of "progress|".
        for (const std::string& line : log->lines)
            if (line.rfind("progress|", 0) == 0)
                out.push_back(line.substr(9));
        return out;
    }

    Ptr<PackAlg2d> alg;
    Ptr<RecordingLogger> log;
};

TEST_F(PackAlg2dPackingTest, OneUnitPerStepUntilTheItemIsUsedUp) {
    const Ptr<ProbeFlat> item = flat("a", 1000, 800, 3);
    // Three units of 1000 fill the length of 3000 exactly, so the item and the room run out
    // together.
    const Ptr<RecordingArea> area(new RecordingArea(3000, 800));
    EXPECT_EQ(pack(flatList({item}), area), 3);
    EXPECT_EQ(item->quantity(), 0u);
    std::vector<std::string> expected = {
        "M||ALG2D: start, items=1",
        "M|PackAld2d_step|ALG22D: Start packing 1 2d-items to 2d-area.",
    };
    // The total number of steps is not known beforehand, so each step halves what is left: 1 -
    // 1/2, 1 - 1/4, 1 - 1/8. Only the end of the packing reports 1.
    const char* progressAfter[] = {"0.500000", "0.750000", "0.875000"};
    for (int step = 1; step <= 3; ++step) {
        // The line comes before the step and names the quantity still to be placed: 3, 2, then 1.
        expected.push_back("M|PackAld2d_step|ALG22D-ITER: Pack item a with " + std::to_string(4 - step) +
                           " quantity.");
        expected.push_back("start|A2D-STEP");
        expected.push_back("M|PackAld2d_step|2D: start for 1 items.");
        expected.push_back("M|PackAld2d_skip_step_end|2D: step finish, a was packed, 1 items was checked");
        expected.push_back("finish");
        expected.push_back("M|PackAld2d_step|ALG22D: Step " + std::to_string(step) + " algoritm passed.");
        expected.push_back(std::string("progress|") + progressAfter[step - 1]);
    }
    // The loop visits the item once more, finds quantity 0 and ends without starting another step.
    expected.push_back("M|PackAld2d_step|ALG22D-ITER: Pack item a with 0 quantity.");
    expected.push_back("progress|1.000000");
    expected.push_back("M|PackAld2d_end|ALG2D: finish, 3 items was packed.");
    EXPECT_EQ(log->lines, expected);
    // pack hands its own logger on to the area it works on.
    EXPECT_EQ(area->attached.get(), static_cast<ILogger*>(log.get()));
}

TEST_F(PackAlg2dPackingTest, AStepWithoutRoomEndsThePacking) {
    const Ptr<ProbeFlat> item = flat("a", 1000, 800, 5);
    EXPECT_EQ(pack(flatList({item}), Ptr<IPackArea2d>(new RecordingArea(3000, 800))), 3);
    EXPECT_EQ(item->quantity(), 2u);
    EXPECT_EQ(countLines("M||2D: step finish, exit, no volume"), 1u);
    // The fourth step finds no room, yet still reports its progress of 0.9375 before the final 1.
    EXPECT_EQ(progress(),
              (std::vector<std::string>{"0.500000", "0.750000", "0.875000", "0.937500", "1.000000"}));
}

TEST_F(PackAlg2dPackingTest, NothingToPlace) {
    EXPECT_EQ(pack(flatList({}), Ptr<IPackArea2d>(new RecordingArea(3000, 800))), 0);
    // An empty list ends right after the start line: no step, no finish line and no progress.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"M||ALG2D: start, items=0"}));

    // The smallest side is wider than the area reaches: no step at all.
    log->lines.clear();
    // 4000 exceeds both sides of the area, so no turn can help. The packing stops before its first
    // step and leaves the quantity alone.
    const Ptr<ProbeFlat> wide = flat("w", 4000, 4000, 2);
    EXPECT_EQ(pack(flatList({wide}), Ptr<IPackArea2d>(new RecordingArea(3000, 800))), 0);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"M||ALG2D: start, items=1"}));
    EXPECT_EQ(wide->quantity(), 2u);

    // A used-up item at the start: one line for it, no step.
    log->lines.clear();
    // With quantity 0 the loop is entered but no step is started, which is why progress still
    // reaches 1 here, unlike in the two cases above.
    EXPECT_EQ(pack(flatList({flat("z", 100, 100, 0)}), Ptr<IPackArea2d>(new RecordingArea(3000, 800))), 0);
    EXPECT_EQ(countLines("M|PackAld2d_step|ALG22D-ITER: Pack item z with 0 quantity."), 1u);
    EXPECT_EQ(countLines("start|A2D-STEP"), 0u);
    EXPECT_EQ(progress(), (std::vector<std::string>{"1.000000"}));
}

TEST_F(PackAlg2dPackingTest, PricePerFloorAreaOrdersAfterTheScores) {
    // Alone by score the square item goes first; 30 on 2 m² beats 10 on 1 m².
    const Ptr<ProbeFlat> cheap = flat("cheap", 1000, 1000);
    // 5000 x 400 is 2 m², so 30 makes 15 per m² against 10 for the square. By the default item
    // score it loses: about 11213 against 13000.
    const Ptr<ProbeFlat> dear = flat("dear", 5000, 400);
    // With no floor area it has no price per area, so even a price of 1000 must leave it last.
    const Ptr<ProbeFlat> none = flat("none", 0, 500);
    cheap->price_value = 10.0;
    dear->price_value = 30.0;
    none->price_value = 1000.0;
    auto order = [](const Ptr<FlatItemList>& list) {
        std::vector<std::string> names;
        for (const Ptr<IItem2d>& item : *list)
            names.push_back(item->name());
        return names;
    };
    const Ptr<FlatItemList> list = flatList({none, cheap, dear});
    alg->prepareItems(list);
    EXPECT_EQ(order(list), (std::vector<std::string>{"dear", "cheap", "none"}));

    // Switches the price order off, which leaves the scores alone to decide.
    alg->setParam(4, false, 0);
    const Ptr<FlatItemList> byScore = flatList({none, dear, cheap});
    alg->prepareItems(byScore);
    EXPECT_EQ(order(byScore), (std::vector<std::string>{"cheap", "dear", "none"}));
    // The comparison must give a strict order, and an item without area comes after one with area
    // whichever side it is passed on.
    EXPECT_TRUE(PackAlg2d::pricePerAreaBefore(dear, cheap));
    EXPECT_FALSE(PackAlg2d::pricePerAreaBefore(none, cheap));
    EXPECT_TRUE(PackAlg2d::pricePerAreaBefore(cheap, none));
}

TEST_F(PackAlg2dPackingTest, TonnageSkipsItemsHeavierThanTheAllowance) {
    // 120 is more than the 100 the area allows, so the item is passed over although it would fit
    // by size.
    const Ptr<ProbeFlat> heavy = flat("heavy", 1000, 800, 1, 120.0);
    EXPECT_EQ(pack(flatList({heavy}), Ptr<IPackArea2d>(new RecordingArea(3000, 800, 100.0))), 0);
    EXPECT_EQ(heavy->quantity(), 1u);
    alg->setParam(1, false, 0);
    // The same item can be used again because the refused run left its quantity at 1.
    EXPECT_EQ(pack(flatList({heavy}), Ptr<IPackArea2d>(new RecordingArea(3000, 800, 100.0))), 1);
}

TEST_F(PackAlg2dPackingTest, OrientationsFollowRestrictionsAndMassCentre) {
    struct Case {
        uint16_t side0, side1;
        Point3d centre;
        bool restrictionsOn;
        std::vector<uint16_t> tried;
    };
    // Orientations 2 and 3 are tried only where the mass centre is off in x or y, as doubles of 0
    // and 1. So {1, 3} gives 1 alone when centred, and 1 and 3 with x = 5, while a shift of 7 in
    // height adds nothing. The last row allows no orientation, so nothing is placed.
    const Case cases[] = {
        {1, 3, Point3d(), true, {1}},
        {1, 3, Point3d(5, 0, 0), true, {1, 3}},
        {1, 3, Point3d(), false, {0, 1}},
        {3, 3, Point3d(0, 0, 7), true, {0, 1}},
        {3, 3, Point3d(5, 0, 0), true, {0, 1, 2, 3}},
        {3, 0, Point3d(0, 3, 0), true, {1, 3}},
        {2, 3, Point3d(), true, {}},
    };
    for (const Case& c : cases) {
        const Ptr<ProbeFlat> item = flat("r", 1000, 600);
        item->dir_restrict_value[0] = c.side0;
        item->dir_restrict_value[1] = c.side1;
        item->centre = c.centre;
        // Set on every row, because the packer is shared and would keep the switch of the row
        // before.
        alg->setParam(21, c.restrictionsOn, 0);
        const Ptr<RecordingArea> area(new RecordingArea(3000, 2400));
        const int32_t placed = pack(flatList({item}), area);
        std::vector<uint16_t> tried = area->orientationsOf("r");
        // Sorted because only the set of orientations matters here, not the order in which they
        // were tried.
        std::sort(tried.begin(), tried.end());
        EXPECT_EQ(tried, c.tried) << c.side0 << "/" << c.side1 << " on: " << c.restrictionsOn;
        EXPECT_EQ(placed, c.tried.empty() ? 0 : 1);
    }
}

TEST_F(PackAlg2dPackingTest, BestCandidateWinsAndTheNextStepResumesAtTheFirstThatFitted) {
    const Ptr<ProbeFlat> first = flat("A", 1000, 800);
    const Ptr<ProbeFlat> second = flat("B", 1000, 800);
    // A scores 0 and B scores 1, so B is taken first although A stands first in the list.
    alg->bound_qualificator = new FavourScorer("B");
    EXPECT_EQ(pack(flatList({first, second}), Ptr<IPackArea2d>(new RecordingArea(3000, 2400)), true), 2);
    std::vector<std::string> steps;
    for (const std::string& line : log->lines)
        if (line.find("2D: st") != std::string::npos && line.find("ALG") == std::string::npos)
            steps.push_back(line.substr(line.rfind('|') + 1));
    // In the second step B is used up, but it still counts among the items started with and
    // checked.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "2D: start for 2 items.", "2D: step finish, B was packed, 2 items was checked",
                         "2D: start for 2 items.", "2D: step finish, A was packed, 2 items was checked"}));
}

// Once a step has a candidate it ends after searching its share of the remaining items: the
// criterion itself up to 1, a percentage above; 1 or more (as 100) and below 0 search the whole list.
TEST_F(PackAlg2dPackingTest, StopCriterionIsTheShareOfTheListSearched) {
    // With two items, 0.5 asks for one item and 30 for 0.6 of one, so the search ends at A with
    // its score of 0. 0.6 asks for 1.2 items, so B is reached as well and wins.
    const struct {
        double criterion;
        const char* firstStep;
    } cases[] = {
        {1.0, "2D: step finish, B was packed, 2 items was checked"},
        {100.0, "2D: step finish, B was packed, 2 items was checked"},
        {-1.0, "2D: step finish, B was packed, 2 items was checked"},
        {0.0, "2D: step finish, A was packed, 1 items was checked"},
        {0.5, "2D: step finish, A was packed, 1 items was checked"},
        {30.0, "2D: step finish, A was packed, 1 items was checked"},
        {0.6, "2D: step finish, B was packed, 2 items was checked"},
    };
    for (const auto& c : cases) {
        log->lines.clear();
        alg->stop_criteria = c.criterion;
        alg->bound_qualificator = new FavourScorer("B");
        // New items on every row, since each run uses both of them up.
        const Ptr<ProbeFlat> first = flat("A", 1000, 800);
        const Ptr<ProbeFlat> second = flat("B", 1000, 800);
        EXPECT_EQ(pack(flatList({first, second}), Ptr<IPackArea2d>(new RecordingArea(3000, 2400)), true), 2);
        const auto step = std::find_if(log->lines.begin(), log->lines.end(), [](const std::string& line) {
            return line.find("2D: step finish,") != std::string::npos;
        });
        // An assertion that ends the test, because the iterator is dereferenced on the next line.
        ASSERT_NE(step, log->lines.end()) << c.criterion;
        EXPECT_EQ(step->substr(step->rfind('|') + 1), c.firstStep) << c.criterion;
    }
}

TEST_F(PackAlg2dPackingTest, EqualScoresKeepTheFirstCandidate) {
    // No item has this name, so each candidate scores 0.0 and only the order of the search
    // decides. A later candidate must score higher to replace an earlier one; an equal score is
    // not enough.
    alg->bound_qualificator = new FavourScorer("nobody");
    const Ptr<ProbeFlat> first = flat("A", 1000, 800);
    const Ptr<ProbeFlat> second = flat("B", 1000, 800);
    EXPECT_EQ(pack(flatList({first, second}), Ptr<IPackArea2d>(new RecordingArea(3000, 800)), true), 2);
    EXPECT_LT(std::find(log->lines.begin(), log->lines.end(),
                        "M|PackAld2d_skip_step_end|2D: step finish, A was packed, 2 items was checked"),
              std::find(log->lines.begin(), log->lines.end(),
                        "M|PackAld2d_skip_step_end|2D: step finish, B was packed, 2 items was checked"));

    // Within one item: the first point, quadrant and orientation.
    const Ptr<ProbeFlat> only = flat("C", 1000, 800);
    const Ptr<RecordingArea> area(new RecordingArea(3000, 2400));
    const Ptr<RecordingArea> reference(new RecordingArea(3000, 2400));
    // Builds the expected result by hand, with index 0 for each choice. Equal contours afterwards
    // show that pack kept the very first of the equal candidates.
    reference->assignFrom(*reference->createSubArea(0, Ptr<IItem2d>(only.get()), 0, 0));
    ASSERT_EQ(pack(flatList({only}), area, true), 1);
    EXPECT_EQ(pointsOf(area->lowerContour()), pointsOf(reference->lowerContour()));
    EXPECT_EQ(pointsOf(area->upperContour()), pointsOf(reference->upperContour()));
}

TEST_F(PackAlg2dPackingTest, DeadlineKeepsTheUnitsCommittedBefore) {
    // Deadlines count in thousandths of the clock's unit: 1000 on the clock is the start of
    // 1000000, and the deadline falls at 1010. Setting the clock to 2000 is therefore well past
    // it.
    FixedClock clock(1000);
    alg->startTime = 1000000;
    alg->deadline = 1010000;
    const Ptr<ProbeFlat> item = flat("a", 1000, 800, 3);
    const Ptr<RecordingArea> area(new RecordingArea(3000, 800));
    // The clock passes the deadline while the second step searches.
    area->onAsk = [&] {
        // A quantity of 2 means that one unit is committed, so the clock jumps during the search
        // of the second step.
        if (item->quantity() == 2)
            FixedClock::now = 2000;
    };
    EXPECT_THROW(pack(flatList({item}), area), ZEFA::DeadLineException);
    // The step that was searching still commits its unit; the exception comes before a third one.
    // Two of three units stay placed, and the area keeps the matching contour.
    EXPECT_EQ(item->quantity(), 1u);
    EXPECT_EQ(area->contourMeasure(), 3000.0L * 800 - 2 * 1000.0L * 800);
}

TEST_F(PackAlg2dPackingTest, MissingPartsAreRefused) {
    const Ptr<ProbeFlat> item = flat("a", 1000, 800, 3);
    const Ptr<FlatItemList> list = flatList({item});
    const Ptr<RecordingArea> area(new RecordingArea(3000, 800));
    // A missing list or area gives 0 and a warning instead of an exception, and the area is not
    // asked for anything.
    EXPECT_EQ(alg->pack(nullptr, area, false), 0);
    EXPECT_EQ(alg->pack(list, nullptr, false), 0);
    EXPECT_EQ(log->count("W", "PackAlg2d_refused"), 2u);
    EXPECT_TRUE(area->asked.empty());

    log->lines.clear();
    // Disposing drops both qualificators. pack and prepareItems then stop at the missing item
    // qualificator, and qualifyArea at the missing bound one.
    alg->dispose();
    EXPECT_EQ(pack(list, area), 0);
    alg->prepareItems(list);
    alg->qualifyArea(area);
    // The whole log is compared, so a start line written before the refusal would fail here.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"W|PackAlg2d_refused|ALG2D: no item qualificator, nothing done.",
                                        "W|PackAlg2d_refused|ALG2D: no item qualificator, nothing done.",
                                        "W|PackAlg2d_refused|ALG2D: no bound qualificator, nothing done."}));
    EXPECT_EQ(item->quantity(), 3u);
    EXPECT_FALSE(item->isQualified());
    EXPECT_FALSE(area->isQualified());
}

TEST_F(PackAlg2dPackingTest, ScorersOfTheWrongKindScoreZero) {
    // Each slot holds the other slot's kind: every score is 0.0 and the packing still runs.
    alg->item2d_qualificator = new PackVol2dQualificator;
    alg->bound_qualificator = new Item2dQualificator;
    const Ptr<ProbeFlat> item = flat("a", 1000, 800, 2);
    EXPECT_EQ(pack(flatList({item}), Ptr<IPackArea2d>(new RecordingArea(3000, 800))), 2);
    EXPECT_EQ(item->quality(), 0.0);

    const Ptr<RecordingArea> area(new RecordingArea(3000, 800));
    alg->bound_qualificator = new PackVol2dQualificator;
    alg->qualifyArea(area);
    // A null area is ignored and must not disturb the result of the call before.
    alg->qualifyArea(nullptr);
    EXPECT_TRUE(area->isQualified());
    EXPECT_EQ(area->quality(), alg->bound_qualificator->qualify(area.get()));
}

// The step search tries candidates on a prepared index of an area that places items its own class's
// way and makes only the ones it keeps; an area of another class gets every candidate made. Both pack
// alike, with the contour scorer and with another, smoothing or not.
TEST_F(PackAlg2dPackingTest, TrialsPackAsMadeCandidatesDo) {
    struct Run {
        int32_t placed;
        XYs lower, upper;
        std::vector<uint32_t> left;
        uint32_t chink, brk;
        // Compares all the fields, so a difference in a single contour point or leftover quantity
        // fails the test.
        bool operator==(const Run&) const = default;
    };
    auto run = [this](const Ptr<PackArea2dImpl>& area, int32_t chink, int32_t brk, bool favour) {
        // The same seed on every call gives both areas the same contour and the same items, which
        // is what makes the two results comparable.
        ZEFA::randomSeed(41);
        // Eight strips of 300 cover the width of 2400 with random depths from 0 to 1499, each
        // strip adding its two end points.
        for (int k = 0; k < 8; ++k) {
            const int32_t depth = static_cast<int32_t>(ZEFA::randomNext() % 1500);
            area->lowerContour().push_back(Point2l(depth, 300 * k));
            area->lowerContour().push_back(Point2l(depth, 300 * (k + 1)));
        }
        area->upperContour() = contour({{6000, 2400}, {6000, 1200}, {5200, 1200}, {5200, 0}});
        // The contours were filled in directly, so the area has to be refreshed before it is
        // packed.
        area->refresh();
        std::vector<Ptr<ProbeFlat>> items;
        for (int t = 0; t < 6; ++t)
            items.push_back(flat(std::string(1, static_cast<char>('a' + t)), 300 + ZEFA::randomNext() % 900,
                                 200 + ZEFA::randomNext() % 600, 3));
        const Ptr<FlatItemList> list(new FlatItemList);
        // The list and the vector hold the same items, so the quantities left can be read from the
        // vector after packing.
        for (const Ptr<ProbeFlat>& item : items)
            list->push_back(Ptr<IItem2d>(item.get()));
        alg->setChinkAndBreak(chink, brk);
        // The two scorers are different classes, so one branch is cast to the common base to give
        // the expression a single type.
        alg->bound_qualificator =
            favour ? static_cast<PackAlg2d::Qualificator*>(new FavourScorer("c")) : new PackVol2dQualificator;
        // Initialisers in braces are evaluated from left to right, so pack has finished before the
        // contours are read. The leftover quantities are added afterwards.
        Run r{pack(list, area),
              pointsOf(area->lowerContour()),
              pointsOf(area->upperContour()),
              {},
              area->maxChink(),
              area->maxBreak()};
        for (const Ptr<ProbeFlat>& item : items)
            r.left.push_back(item->quantity());
        return r;
    };
    for (const auto& [chink, brk, favour] :
         {std::tuple{0, 0, false}, std::tuple{150, 100, false}, std::tuple{0, 0, true}}) {
        const Ptr<PackArea2dImpl> plain(new PackArea2dImpl);
        // run appends to the lower contour, so the points from the constructor are cleared first;
        // otherwise the two areas would start out different.
        const Ptr<RecordingArea> recording(new RecordingArea(1, 1));
        recording->lowerContour().clear();
        recording->upperContour().clear();
        const Run tried = run(plain, chink, brk, favour);
        const Run made = run(recording, chink, brk, favour);
        // There are 18 units to place, six items of three. Requiring more than 10 keeps two nearly
        // empty results from passing as equal.
        EXPECT_GT(tried.placed, 10);
        EXPECT_EQ(tried, made) << chink << " " << brk << " " << favour;
    }
}

} // namespace
