// Drawing of placed boxes: faces, seams, outline, direction lines and round items.
#include "engine/view3d/GLDraw.h"
#include "support/BoxFixtures.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

class BoxDrawingTest : public HeadlessGLTest {
protected:
    std::vector<GLPrimitive> record(const Ptr<IBoxPos3d>& pos, double factor, GLView view = GLView::top) {
        return recordFeedback([&] { draw->drawBoxPos(pos, factor); }, view);
    }

    Ptr<GLDraw> draw{new GLDraw};
};

namespace {

int alphaByte(const GLVertex& v) {
    return static_cast<int>(std::lround(v.a * 255.0f));
}

// The lines drawn in the colour (r, g, b, a) given as bytes.
std::vector<GLPrimitive> linesInColour(const std::vector<GLPrimitive>& all, uint32_t colour) {
    std::vector<GLPrimitive> out;
    for (const GLPrimitive& p : linesOf(all)) {
        const GLVertex& v = p.vertices[0];
        // Alpha goes in the top byte, then red, green and blue, so opaque black packs to
        // 0xFF000000 and fully transparent black to 0. The first end alone decides the line's
        // colour.
        const uint32_t c = static_cast<uint32_t>(std::lround(v.a * 255)) << 24 |
                           static_cast<uint32_t>(std::lround(v.r * 255)) << 16 |
                           static_cast<uint32_t>(std::lround(v.g * 255)) << 8 |
                           static_cast<uint32_t>(std::lround(v.b * 255));
        if (c == colour)
            out.push_back(p);
    }
    return out;
}

// Each triangle lies in one of the planes coordinate[axis] = level; answers the (axis, level) pairs seen.
std::vector<std::pair<int, double>> facePlanes(const std::vector<GLPrimitive>& all) {
    std::vector<std::pair<int, double>> planes;
    for (const GLPrimitive& p : polygonsOf(all)) {
        for (int axis = 0; axis < 3; ++axis) {
            auto coord = [axis](const GLVertex& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            const double level = coord(p.vertices[0]);
            if (std::all_of(p.vertices.begin(), p.vertices.end(),
                            [&](const GLVertex& v) { return nearMm(coord(v), level); })) {
                // Rounding to whole millimetres makes the two triangles of one face give the same
                // pair, so it is listed once.
                const std::pair<int, double> plane{axis, std::round(level)};
                if (std::find(planes.begin(), planes.end(), plane) == planes.end())
                    planes.push_back(plane);
                break;
            }
        }
    }
    std::sort(planes.begin(), planes.end());
    return planes;
}

// The diameter fills the first two sizes and the length the third, so the cylinder runs along the
// item's own axis 2; crank then turns that axis, to Z under 0 and to Y under 8.
Ptr<IBoxPos3d> roundItemAt(uint32_t diameter, uint32_t length, uint16_t crank, int32_t x, int32_t y,
                           int32_t z) {
    Ptr<Item3dImpl> item(new Item3dImpl("drum", diameter, diameter, length));
    item->setKind(kindCylinder);
    return place(item, crank, x, y, z);
}

} // namespace

// The arguments are a space axis and an orientation code; the answer is the item's own axis lying
// there. Under 16, X carries axis 2, Y axis 0 and Z axis 1, so an item of 1000 x 600 x 400
// measures 400 x 1000 x 600.
TEST(ItemAxisAlongTest, FollowsTheOrientationTableAndAnswersThreeAboveTwo) {
    EXPECT_EQ(itemAxisAlong(0, 16), 2);
    EXPECT_EQ(itemAxisAlong(1, 16), 0);
    EXPECT_EQ(itemAxisAlong(2, 16), 1);
    EXPECT_EQ(itemAxisAlong(2, 0), 2);
    EXPECT_EQ(itemAxisAlong(2, 4), 1);
    EXPECT_EQ(itemAxisAlong(3, 0), 3);
    EXPECT_EQ(itemAxisAlong(7, 16), 3);
}

TEST_F(BoxDrawingTest, ASingleItemHasSixInnerFacesTwelveEdgesAndALineOnTop) {
    const auto all = record(boxAt(100, 200, 0, 1000, 600, 400), 1.0);
    EXPECT_EQ(polygonsOf(all).size(), 12u);
    EXPECT_EQ(facePlanes(all), (std::vector<std::pair<int, double>>{
                                   {0, 101}, {0, 1099}, {1, 201}, {1, 799}, {2, 1}, {2, 399}}));
    const auto outline = linesInColour(all, 0xFF000000);
    EXPECT_EQ(outline.size(), 12u);
    EXPECT_TRUE(hasLine(outline, 100, 200, 400, 1100, 200, 400));
    // The lower edges stand at 1, not at the box's floor of 0, while the upper ones keep the full
    // height of 400.
    EXPECT_TRUE(hasLine(outline, 100, 200, 1, 1100, 200, 1));
    EXPECT_TRUE(hasLine(outline, 1100, 800, 400, 1100, 800, 1));
    EXPECT_TRUE(linesInColour(all, 0xFFA0A0A0).empty()); // no seams
    const auto arrows = linesInColour(all, 0x00000000);
    ASSERT_EQ(arrows.size(), 1u);
    // The line is half the item's length and centred: 1000 / 4 = 250 off each end of 100 to 1100
    // leaves 350 to 850, at half the width, 200 + 300 = 500.
    EXPECT_TRUE(hasLine(arrows, 350, 500, 399, 850, 500, 399));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
}

TEST_F(BoxDrawingTest, DirectionLinesFollowTheItemsAxisTwo) {
    // Own axis 2 along X: the lines stand on both X faces, along Y where the item's length lies.
    const auto lying = record(place(makeItem(1000, 600, 400), 16, 0, 0, 0), 1.0);
    const auto arrows = linesInColour(lying, 0x00000000);
    ASSERT_EQ(arrows.size(), 2u);
    // Turned: X carries the item's 400, Y its 1000, Z its 600.
    EXPECT_TRUE(hasLine(arrows, 1, 250, 300, 1, 750, 300));
    EXPECT_TRUE(hasLine(arrows, 399, 250, 300, 399, 750, 300));
    // Own axis 2 lying across Y under code 4 (X 0, Y 2, Z 1): no line on top or bottom.
    const auto side = record(place(makeItem(1000, 600, 400), 4, 0, 0, 0), 1.0);
    // Y carries the item's 400, so its two faces are drawn at 1 and 399.
    for (const GLPrimitive& p : linesInColour(side, 0x00000000))
        EXPECT_TRUE(nearMm(p.vertices[0].y, 1) || nearMm(p.vertices[0].y, 399));
}

TEST_F(BoxDrawingTest, ShowBoxArrowCountsAsSetWhenNotZero) {
    Ptr<StorageData> flag = draw->defaultOption->findStorageData("show_box_arrow");
    ASSERT_TRUE(flag->setByte(200));
    EXPECT_EQ(linesInColour(record(boxAt(0, 0, 0, 1000, 600, 400), 1.0), 0).size(), 1u);
    ASSERT_TRUE(flag->setByte(0));
    EXPECT_TRUE(linesInColour(record(boxAt(0, 0, 0, 1000, 600, 400), 1.0), 0).empty());
}

TEST_F(BoxDrawingTest, ABlockHidesItsInnerFacesAndShowsSeams) {
    Ptr<RowBlock> block(new RowBlock(makeItem(500, 600, 400), 2));
    const auto all = record(place(block, 0, 0, 0, 0), 1.0);
    // Two items have 12 faces; the two that meet at x = 500 are left out, and 10 faces of two
    // triangles make 20.
    EXPECT_EQ(polygonsOf(all).size(), 20u);
    for (const auto& plane : facePlanes(all))
        EXPECT_FALSE(plane.first == 0 && (plane.second == 499 || plane.second == 501));
    const auto seams = linesInColour(all, 0xFFA0A0A0);
    EXPECT_EQ(seams.size(), 6u);
    // Counts the matches instead of asking for one, because both items draw the seam they share
    // and the same line comes twice.
    auto count = [&](double x0, double y0, double z0, double x1, double y1, double z1) {
        return std::count_if(seams.begin(), seams.end(),
                             [&](const GLPrimitive& p) { return hasLine({p}, x0, y0, z0, x1, y1, z1); });
    };
    EXPECT_EQ(count(500, 0, 400, 500, 600, 400), 2);
    EXPECT_EQ(count(500, 0, 0, 500, 0, 400), 2);
    EXPECT_EQ(count(500, 600, 0, 500, 600, 400), 2);
    EXPECT_EQ(count(500, 0, 0, 500, 600, 0), 0);
    const auto outline = linesInColour(all, 0xFF000000);
    EXPECT_EQ(outline.size(), 12u);
    EXPECT_TRUE(hasLine(outline, 0, 0, 400, 1000, 0, 400));
}

TEST_F(BoxDrawingTest, TheFactorSetsTheFacesAlpha) {
    // The factor scales the alpha of an opaque colour: 0.5 * 255 = 127.5 is cut to 127, 0.3 gives
    // 76, and 2.0 is held at 255.
    const struct {
        double factor;
        int alpha;
    } cases[] = {{0.5, 127}, {1.0, 255}, {2.0, 255}, {0.3, 76}};
    for (const auto& c : cases) {
        const auto polys = polygonsOf(record(boxAt(0, 0, 0, 100, 100, 100), c.factor));
        ASSERT_FALSE(polys.empty()) << c.factor;
        EXPECT_EQ(alphaByte(polys[0].vertices[0]), c.alpha) << c.factor;
    }
}

TEST_F(BoxDrawingTest, AFactorOfZeroOrBelowDrawsLinesOnly) {
    Ptr<RowBlock> block(new RowBlock(makeItem(500, 600, 400), 2));
    for (double factor : {0.0, -1.0}) {
        const auto all = record(place(block, 0, 0, 0, 0), factor);
        EXPECT_TRUE(polygonsOf(all).empty()) << factor;
        EXPECT_EQ(linesInColour(all, 0xFFA0A0A0).size(), 6u) << factor;
        EXPECT_EQ(linesInColour(all, 0xFF000000).size(), 12u) << factor;
        EXPECT_TRUE(linesInColour(all, 0).empty()) << factor;
    }
    // A round item has neither outline nor seams, so without its faces nothing is left.
    EXPECT_TRUE(record(roundItemAt(300, 150, 0, 0, 0, 0), 0.0).empty());
    EXPECT_TRUE(record(roundItemAt(300, 150, 0, 0, 0, 0), -1.0).empty());
}

TEST_F(BoxDrawingTest, RoundItemsAreCylindersWithRings) {
    // The rings are a tenth of the length wide, held between 1 and 20: 150 gives 15, 5 would give
    // 0.5 and is raised to 1, and 2000 would give 200 and is cut to 20.
    const struct {
        uint32_t length;
        double ring;
    } cases[] = {{150, 15}, {5, 1}, {2000, 20}};
    for (const auto& c : cases) {
        const auto all = record(roundItemAt(300, c.length, 0, 1000, 2000, 0), 1.0);
        double maxRadius = 0, ringLow = 0, ringHigh = c.length;
        for (const GLPrimitive& p : polygonsOf(all)) {
            for (const GLVertex& v : p.vertices) {
                const double r = std::hypot(v.x - 1150, v.y - 2150);
                maxRadius = std::max(maxRadius, r);
                // The diameter of 300 gives a radius of 150 and the rings stand 2 out; the
                // tolerance of 0.5 keeps the two apart. In each half the ring vertex nearest the
                // middle marks the ring's inner edge.
                if (nearMm(r, 152, 0.5)) {
                    if (v.z < c.length / 2.0)
                        ringLow = std::max(ringLow, v.z);
                    else
                        ringHigh = std::min(ringHigh, v.z);
                }
            }
        }
        EXPECT_NEAR(maxRadius, 152, 0.5) << c.length;
        EXPECT_NEAR(ringLow, c.ring, 0.05) << c.length;
        EXPECT_NEAR(ringHigh, c.length - c.ring, 0.05) << c.length;
        EXPECT_TRUE(linesInColour(all, 0xFF000000).empty()) << c.length;
    }
}

TEST_F(BoxDrawingTest, ARoundItemLyingAlongYStartsOnItsNearSide) {
    // Code 8 turns the length to Y, so the item fills 500 to 1500 and its centre line lies at x =
    // z = 150.
    const auto all = record(roundItemAt(300, 1000, 8, 0, 500, 0), 1.0);
    double minY = 1e9, maxY = -1e9, maxRadius = 0;
    for (const GLPrimitive& p : polygonsOf(all)) {
        for (const GLVertex& v : p.vertices) {
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
            maxRadius = std::max(maxRadius, std::hypot(v.x - 150, v.z - 150));
        }
    }
    EXPECT_NEAR(minY, 500, 0.05);
    EXPECT_NEAR(maxY, 1500, 0.05);
    EXPECT_NEAR(maxRadius, 152, 0.5);
}

TEST_F(BoxDrawingTest, ApplyColorScalesTheColourButNotTheAlpha) {
    // 0x80FF8000 is alpha 128, red 255, green 128 and blue 0; the factor halves red to 0.5 and
    // green to about 0.251, and alpha stays 128 / 255.
    applyColor(0x80FF8000, 0.5);
    GLdouble c[4];
    glGetDoublev(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[0], 0.5, 1e-6);
    EXPECT_NEAR(c[1], 128 / 255.0 * 0.5, 1e-6);
    EXPECT_NEAR(c[2], 0.0, 1e-6);
    EXPECT_NEAR(c[3], 128 / 255.0, 1e-6);
}
