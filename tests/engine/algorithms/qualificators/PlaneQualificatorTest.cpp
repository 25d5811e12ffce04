// The plane scorer: its genome and bounds, its stored weights, and each of its nine terms on a plane
// whose contours are known.
#include "engine/algorithms/qualificators/PlaneQualificator.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A scorer that weighs one term only, with weight 1.
Ptr<PlaneQualificator> onlyTerm(uint32_t term) {
    Ptr<PlaneQualificator> q(new PlaneQualificator);
    Ptr<GEN::Genom> genom = q->getGenom();
    for (uint32_t i = 0; i < genom->size(); ++i)
        (*genom)[i] = i == term ? 1.0 : 0.0;
    q->setGenom(genom);
    return q;
}

// A floor plane of 6000 x 2400 x 2000 with one 1200 x 800 x 500 box at its origin: front contour
// (0,0) (1200,0) (1200,800) (0,800) (0,2400), upper contour at X 6000, height 500, 1500 free above.
Ptr<PlaneImpl> planeWithOneBox() {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2000));
    placeOn(plane, 0, standing(cargo(1200, 800, 500), 2));
    return plane;
}

TEST(PlaneQualificatorTest, GenomeNamesAndBounds) {
    const Ptr<PlaneQualificator> q(new PlaneQualificator);
    EXPECT_EQ(q->genomSize(), 9u);
    const Ptr<GEN::Genom> genom = q->getGenom();
    const std::vector<double> defaults{10000, 100, -10, -10, 100, -100, -1, -10, -10000};
    ASSERT_EQ(genom->size(), defaults.size());
    for (uint32_t i = 0; i < genom->size(); ++i)
        EXPECT_EQ((*genom)[i], defaults[i]) << i;
    EXPECT_EQ(q->geneName(0), "PlaneQualificator::volume");
    EXPECT_EQ(q->geneName(8), "PlaneQualificator::reverse_length");
    EXPECT_EQ(q->geneName(9), "-");

    // Bounds follow the default weights, not the current ones.
    for (uint32_t i = 0; i < genom->size(); ++i)
        (*genom)[i] = 3.0 + i;
    EXPECT_TRUE(q->setGenom(genom));
    EXPECT_EQ(q->getGenom()->size(), 9u);
    EXPECT_EQ((*q->getGenom())[6], 9.0);
    EXPECT_EQ(q->geneMin(6), -100.0);
    EXPECT_EQ(q->geneMax(6), 100.0);
    EXPECT_EQ(q->geneStep(6), 0.5);
    EXPECT_EQ(q->geneMin(8), -1000000.0);
    EXPECT_EQ(q->geneStep(0), 5000.0);

    // A genome that is missing or short changes nothing.
    EXPECT_FALSE(q->setGenom(nullptr));
    Ptr<GEN::Genom> shortGenom(new GEN::Genom);
    shortGenom->Vector::resize(8);
    EXPECT_FALSE(q->setGenom(shortGenom));
    EXPECT_EQ(q->volume, 3.0);
}

TEST(PlaneQualificatorTest, StoresItsNineWeightsInOrder) {
    const Ptr<PlaneQualificator> q(new PlaneQualificator);
    q->top_depth = 0.25;
    std::vector<std::string> names;
    for (Ptr<StorageData> node = q->storageData(); node; node = node->next()) {
        names.push_back(node->name());
        EXPECT_EQ(node->typeCode(), dtReal);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"volume", "rel_square", "perimeter", "dir_length", "min_depth",
                                        "max_depth", "top_depth", "nobreak_length", "reverse_length"}));
    EXPECT_EQ(q->findStorageData("top_depth")->getReal(), 0.25);
}

TEST(PlaneQualificatorTest, EachTermMeasuresThePlane) {
    const Ptr<PlaneImpl> plane = planeWithOneBox();
    // Packed volume 1200 x 800 x 500 with fill 1; footprint 960000 over height 500; the front without
    // its first segment 3600 long; 2400 of it along X; depths 4800 and 6000 to the upper contour under a
    // space 2000 high; the front 1200 ahead of the start contour under 1500 free; 4 segments; no step back.
    const double expected[9] = {std::pow(4.8e8, 1.0 / 3.0),
                                1920.0,
                                3600.0,
                                2400.0,
                                std::sqrt(2000.0 * 4800.0),
                                std::sqrt(2000.0 * 6000.0),
                                std::sqrt(1500.0 * 1200.0),
                                900.0,
                                0.0};
    for (uint32_t term = 0; term < 9; ++term)
        EXPECT_DOUBLE_EQ(onlyTerm(term)->qualify(plane.get()), expected[term]) << term;

    const Ptr<PlaneQualificator> defaults(new PlaneQualificator);
    double sum = 0.0;
    const Ptr<GEN::Genom> weights = defaults->getGenom();
    for (uint32_t term = 0; term < 9; ++term)
        sum += (*weights)[term] * expected[term];
    EXPECT_NEAR(defaults->qualify(plane.get()), sum, 1e-6 * std::fabs(sum));
}

TEST(PlaneQualificatorTest, EmptyPlaneScoresItsContoursAlone) {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2000));
    EXPECT_EQ(onlyTerm(0)->qualify(plane.get()), 0.0);
    EXPECT_EQ(onlyTerm(1)->qualify(plane.get()), 0.0);
    // The two-point front runs across X: its whole length counts.
    EXPECT_EQ(onlyTerm(2)->qualify(plane.get()), 2400.0);
    EXPECT_EQ(onlyTerm(7)->qualify(plane.get()), 2400.0);
    EXPECT_DOUBLE_EQ(onlyTerm(4)->qualify(plane.get()), std::sqrt(2000.0 * 6000.0));
}

TEST(PlaneQualificatorTest, StepsBackAndMissingDepthsAndShortFronts) {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2000));
    plane->lowerContour() = contour({{0, 0}, {0, 1000}, {500, 1000}, {500, 600}, {800, 600}, {800, 2400}});
    EXPECT_EQ(onlyTerm(8)->qualify(plane.get()), 400.0);

    // No segment of the upper contour crosses the packing direction: the depth terms add nothing.
    plane->upperContour() = contour({{0, 3000}, {6000, 3000}});
    for (uint32_t term : {4u, 5u})
        EXPECT_EQ(onlyTerm(term)->qualify(plane.get()), 0.0) << term;
    plane->lowerContour() = contour({{0, 0}, {0, 2400}});
    plane->upperContour() = contour({{6000, 2400}, {6000, 0}});
    // A front of one point or none: no no-break term, and nothing undefined.
    for (const Polyline2d& front : {contour({{0, 0}}), Polyline2d()}) {
        plane->lowerContour() = front;
        EXPECT_EQ(onlyTerm(7)->qualify(plane.get()), 0.0);
        EXPECT_TRUE(std::isfinite(PlaneQualificator().qualify(plane.get())));
    }
}

TEST(PlaneQualificatorTest, OtherObjectsScoreZeroAndCopiesCarryTheWeights) {
    const Ptr<PlaneQualificator> q(new PlaneQualificator);
    const Ptr<Item3dImpl> item = cargo(100, 100, 100);
    EXPECT_EQ(q->qualify(item.get()), 0.0);

    q->perimeter = 7.0;
    const Ptr<PlaneQualificator> copy(cloneAs<PlaneQualificator>(q.get()));
    EXPECT_EQ(copy->perimeter, 7.0);
    const Ptr<PlaneQualificator> target(new PlaneQualificator);
    CloneMap map;
    EXPECT_EQ(q->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->perimeter, 7.0);
    EXPECT_EQ(map[q.get()], static_cast<Root*>(target.get()));
}

} // namespace
