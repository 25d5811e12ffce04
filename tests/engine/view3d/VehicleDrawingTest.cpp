// Drawing of the vehicle: floor, outline, walls and doors, axles, wheels, roof, coordinate axes.
#include "engine/model/results/PackResultElement.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/view3d/GLDraw.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"
#include "support/PixelProbe.h"
#include "support/ResultFixtures.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Packs the recorded floats as alpha, red, green, blue from the top byte down, the layout of the
// colour settings, so both can be compared directly. Rounding matters: truncation could turn a
// channel that comes back slightly below 102 / 255 into 101.
uint32_t colourOf(const GLVertex& v) {
    auto byte = [](float f) { return static_cast<uint32_t>(std::lround(f * 255.0f)); };
    return byte(v.a) << 24 | byte(v.r) << 16 | byte(v.g) << 8 | byte(v.b);
}

// Judges a primitive by its first vertex, so it suits primitives of a single colour and needs at
// least one vertex in each. The recorded order is kept.
std::vector<GLPrimitive> inColour(const std::vector<GLPrimitive>& all, uint32_t colour) {
    std::vector<GLPrimitive> out;
    for (const GLPrimitive& p : all)
        if (colourOf(p.vertices[0]) == colour)
            out.push_back(p);
    return out;
}

// Sizes 0, 1 and 2 are length, width and height. The front axle is measured from x = 0 and the
// back axle from the far end: with a length of 13600 and a back value of 1300 it stands at 12300.
Ptr<VehLorry> lorry(uint32_t l, uint32_t w, uint32_t h, int32_t front, int32_t back) {
    Ptr<VehLorry> v(new VehLorry);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    v->setFrontAxlePos(front);
    v->setBackAxlePos(back);
    return v;
}

// The roof size is the rise of the roof above the walls; drawRoof limits it to half the width.
Ptr<VehFreightCar> roofedCar(uint32_t l, uint32_t w, uint32_t h, uint32_t roof) {
    Ptr<VehFreightCar> v(new VehFreightCar);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    v->setRoofSize(roof);
    return v;
}

// A freight car of fixed door answers.
class DoorCar : public StubVehicle {
public:
    int8_t loadingKind() const override { return 2; }
    // Returns the public field, so one class serves both a real door and a door of width 0.
    uint32_t doorWidth() const override { return door; }
    uint32_t doorHeight() const override { return 2000; }
    // With 0 the tests expect the gap in the middle of the side: 5800 to 7800 on a length of
    // 13600.
    uint32_t doorPosition() const override { return 0; }
    uint32_t door = 0;
};

// A vehicle of loading kind 1 without axles or roof.
Ptr<IVehicle> plainVehicle(uint32_t l, uint32_t w, uint32_t h) {
    Ptr<StubVehicle> v(new StubVehicle);
    v->sides = {l, w, h};
    return v;
}

} // namespace

// The fixture holds a drawing and turns the window bounds it collects back into millimetres, so
// that a test can check both what was drawn and how far the drawing believes it reaches.
class VehicleDrawingTest : public HeadlessGLTest {
protected:
    // The window bounds of the last call turned back into millimetres (x, y) or (x, z).
    struct MmBounds {
        // A is always x; B is y in the top view and z in the side view.
        double minA, maxA, minB, maxB;
    };
    MmBounds bounds(const std::function<void()>& call, GLView view) {
        // Set to inverted extremes first, because otherwise the bounds of an earlier call in the
        // same test would stay in the result.
        draw->screenMinX = draw->screenMinY = 1e99;
        draw->screenMaxX = draw->screenMaxY = -1e99;
        recordFeedback(call, view);
        return {recorderMm(draw->screenMinX), recorderMm(draw->screenMaxX), recorderMm(draw->screenMinY),
                recorderMm(draw->screenMaxY)};
    }

    // GoogleTest builds a new fixture for each test, so changed default options do not carry over
    // to the next one.
    Ptr<GLDraw> draw{new GLDraw};
};

TEST_F(VehicleDrawingTest, AxlesAndWheelsStandBelowTheFloor) {
    Ptr<VehLorry> v = lorry(13600, 2450, 2700, 1500, 1300);
    // Kept as a lambda because the same call is recorded for its primitives, for both views and
    // again with the option changed.
    auto call = [&] { draw->drawAxlesAndWheels(ptr_cast<IVehAxles>(v)); };
    const auto all = recordFeedback(call);
    const auto full = inColour(polygonsOf(all), 0xFF665544);
    ASSERT_FALSE(full.empty());
    std::vector<double> axleXs;
    double axleMinY = 1e9, axleMaxY = -1e9, tyreMinY = 1e9, tyreMaxY = -1e9;
    for (const GLPrimitive& p : full) {
        for (const GLVertex& v3 : p.vertices) {
            // A vertex belongs to the axle on its side of the middle, 6800. The axle's centre lies
            // at z = -400, one wheel radius below the floor, so the wheel's top just reaches z =
            // 0.
            const double centreX = v3.x < 6800 ? 1500 : 12300;
            const double r = std::hypot(v3.x - centreX, v3.z + 400);
            // The distance from the centre tells the parts apart: axle_size 50 and wheel_size 400
            // act as radii. A vertex on neither circle fails the assertion in the other branch.
            if (nearMm(r, 50, 0.5)) {
                axleMinY = std::min(axleMinY, v3.y);
                axleMaxY = std::max(axleMaxY, v3.y);
            } else {
                ASSERT_NEAR(r, 400, 0.5);
                tyreMinY = std::min(tyreMinY, v3.y);
                tyreMaxY = std::max(tyreMaxY, v3.y);
            }
        }
    }
    // The axle spans the vehicle's width exactly, and the wheels stand outside it, each 200 mm
    // wide: -200 to 0 and 2450 to 2650.
    EXPECT_NEAR(axleMinY, 0, 0.05);
    EXPECT_NEAR(axleMaxY, 2450, 0.05);
    EXPECT_NEAR(tyreMinY, -200, 0.05);
    EXPECT_NEAR(tyreMaxY, 2650, 0.05);
    // The bounds are narrower than the drawing: they take in the axle positions on the line y = 0
    // but not the tyres' radius or width.
    const MmBounds top = bounds(call, GLView::top);
    EXPECT_NEAR(top.minA, 1500, 0.01);
    EXPECT_NEAR(top.maxA, 12300, 0.01);
    EXPECT_NEAR(top.minB, 0, 0.01);
    EXPECT_NEAR(top.maxB, 0, 0.01);
    const MmBounds side = bounds(call, GLView::side);
    // The lowest point of the wheels, the centre at -400 less the radius of 400.
    EXPECT_NEAR(side.minB, -800, 0.01);
    EXPECT_NEAR(side.maxB, -800, 0.01);

    // An axle size of 0 leaves out the wheels as well as the axles.
    draw->defaultOption->axle_size = 0;
    EXPECT_TRUE(recordFeedback(call).empty());
    EXPECT_TRUE(recordFeedback([&] { draw->drawAxlesAndWheels(nullptr); }).empty());
}

TEST_F(VehicleDrawingTest, CoordinateAxesRunAlongTheEdgesWithCones) {
    Ptr<IVehicle> v = plainVehicle(13600, 2450, 2700);
    auto call = [&] { draw->drawCoordinateAxes(v); };
    const auto all = recordFeedback(call);
    // The shift is the arrow size 0.1 times 6250, the mean of 13600, 2450 and 2700, which gives
    // 625. A line runs from 625 before the origin to 625 past the edge: 13600 + 625 = 14225.
    EXPECT_TRUE(hasLine(inColour(all, 0x00FF0000), -625, 0, 0, 14225, 0, 0));
    EXPECT_TRUE(hasLine(inColour(all, 0x000000FF), 0, -625, 0, 0, 3075, 0));
    EXPECT_TRUE(hasLine(inColour(all, 0x0000FF00), 0, 0, -625, 0, 0, 3325));
    double tip = 0, base = 0;
    // Only the X axis is red, so these polygons are its cone. The largest x is the tip, and the
    // vertices at 14225 give the base radius.
    for (const GLPrimitive& p : polygonsOf(inColour(all, 0x00FF0000)))
        for (const GLVertex& v3 : p.vertices) {
            tip = std::max(tip, v3.x);
            if (nearMm(v3.x, 14225))
                base = std::max(base, std::hypot(v3.y, v3.z));
        }
    // The cone is one more shift long, 14225 + 625, and its base radius is a fifth of the shift.
    EXPECT_NEAR(tip, 14850, 0.05);
    EXPECT_NEAR(base, 125, 0.05);
    const MmBounds top = bounds(call, GLView::top);
    EXPECT_NEAR(top.minA, -625, 0.01);
    EXPECT_NEAR(top.maxA, 14850, 0.01);
    // Unlike those of the axles, these bounds include the cone tips: 2450 + 2 * 625 = 3700 for Y,
    // and in the side view 2700 + 2 * 625 = 3950 for Z.
    EXPECT_NEAR(top.minB, -625, 0.01);
    EXPECT_NEAR(top.maxB, 3700, 0.01);
    const MmBounds side = bounds(call, GLView::side);
    EXPECT_NEAR(side.minB, -625, 0.01);
    EXPECT_NEAR(side.maxB, 3950, 0.01);
}

// An arrow size whose shifts pass the 32-bit range ("option.dline_arrow_size=1e6" in a picture's text):
// the axes still run out from the vehicle's edges by the whole shift, 6,250,000,000 mm.
TEST_F(VehicleDrawingTest, CoordinateAxesOfAHugeArrowSizeRunOutFromTheEdges) {
    Ptr<IVehicle> v = plainVehicle(13600, 2450, 2700);
    // Settings reach only the working copy, so it must exist before applySettings.
    draw->option = cloneAs<GLDrawOptions>(draw->defaultOption.get());
    draw->applySettings("option.dline_arrow_size=1e6");
    const MmBounds top = bounds([&] { draw->drawCoordinateAxes(v); }, GLView::top);
    // Compared as ratios because the values are in the thousands of millions: a tolerance of 1e-6
    // is about 6 m here. A shift cut to 32 bits could not pass 4,294,967,295 and would be far off.
    EXPECT_NEAR(top.minA / 6.25e9, -1.0, 1e-6);
    EXPECT_NEAR(top.maxA / (13600 + 1.25e10), 1.0, 1e-6);
    EXPECT_NEAR(top.minB / 6.25e9, -1.0, 1e-6);
    EXPECT_NEAR(top.maxB / (2450 + 1.25e10), 1.0, 1e-6);
}

TEST_F(VehicleDrawingTest, TheRoofIsFourArcsAndThreeLines) {
    // Half the width is 1400 and the rise 400, so the arc's radius is (1400² + 400²) / (2 * 400) =
    // 2650, and its centre lies at z = 2900 - 2650 = 250.
    Ptr<VehFreightCar> car = roofedCar(13000, 2800, 2500, 400);
    const auto all = recordFeedback([&] { draw->drawRoof(ptr_cast<IVehRoof>(car)); });
    const auto lines = linesOf(all);
    ASSERT_EQ(lines.size(), 3u);
    // The side lines stand at half the angle between ridge and eave, about 15.95 degrees: 2650 *
    // sin(15.95°) is 728, so y is 1400 - 728 = 672 and 1400 + 728 = 2128.
    EXPECT_TRUE(hasLine(lines, 0, 672, 2799, 13000, 672, 2799));
    EXPECT_TRUE(hasLine(lines, 0, 2128, 2799, 13000, 2128, 2799));
    EXPECT_TRUE(hasLine(lines, 0, 1400, 2900, 13000, 1400, 2900));
    std::vector<double> xs;
    double minR = 1e9, maxR = 0, minZ = 1e9, maxZ = 0;
    for (const GLPrimitive& p : polygonsOf(all))
        for (const GLVertex& v3 : p.vertices) {
            // Rounded so that small float differences do not count as further arc positions.
            const double x = std::round(v3.x);
            if (std::find(xs.begin(), xs.end(), x) == xs.end())
                xs.push_back(x);
            const double r = std::hypot(v3.y - 1400, v3.z - 250);
            minR = std::min(minR, r);
            maxR = std::max(maxR, r);
            minZ = std::min(minZ, v3.z);
            maxZ = std::max(maxZ, v3.z);
        }
    std::sort(xs.begin(), xs.end());
    // Each arc lies in one plane of x. The inner two stand at the thirds of the length in whole
    // millimetres.
    EXPECT_EQ(xs, (std::vector<double>{0, 4333, 8666, 13000}));
    // The arcs are bands 28 mm wide, 14 mm to either side of the radius 2650.
    EXPECT_NEAR(minR, 2636, 0.05);
    EXPECT_NEAR(maxR, 2664, 0.05);
    // From eave to eave over the ridge: the band's inner edge meets the eaves at 2486 mm.
    EXPECT_NEAR(minZ, 250 + 2636 * std::cos(31.890791792331978 * M_PI / 180), 0.05);
    EXPECT_NEAR(maxZ, 250 + 2664, 0.05);

    // A rise of half the width: half circles about the eaves' height.
    Ptr<VehFreightCar> round = roofedCar(13000, 2800, 2500, 5000);
    // Reset because the first roof reached lower than 2500 and would hide the result of this one.
    minZ = 1e9;
    for (const GLPrimitive& p :
         polygonsOf(recordFeedback([&] { draw->drawRoof(ptr_cast<IVehRoof>(round)); })))
        for (const GLVertex& v3 : p.vertices)
            minZ = std::min(minZ, v3.z);
    // The rise of 5000 is limited to 1400. Radius and half width are then equal, so the centre
    // lies at the height of the eaves and the band ends there.
    EXPECT_NEAR(minZ, 2500, 0.05);
    EXPECT_TRUE(recordFeedback([&] { draw->drawRoof(nullptr); }).empty());
}

TEST_F(VehicleDrawingTest, AContourOfNPointsHasNMinusOneSegments) {
    Polyline2d contour;
    for (auto [x, y] : {std::pair{0, 0}, {0, 100}, {500, 100}, {500, 300}})
        contour.push_back(Point2l(x, y));
    const auto all = recordFeedback([&] { draw->drawContour(contour, 3000, 0x0000FFFF); });
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(hasLine(all, 500, 100, 3000, 500, 300, 3000));
    // The contour stays open: no segment leads from the last point back to the first.
    EXPECT_FALSE(hasLine(all, 500, 300, 3000, 0, 0, 3000));
    EXPECT_EQ(colourOf(all[0].vertices[0]), 0x0000FFFFu);
    // The width is read after the call, so this fixes the state that drawContour leaves behind as
    // well as the width it draws with.
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
}

TEST_F(VehicleDrawingTest, BorderTypeZeroDrawsFloorOutlineAndAxlesOnly) {
    // The drawing has no option of its own here, so changing the defaults is enough.
    draw->defaultOption->border_type = 0;
    const auto all = recordFeedback([&] { draw->drawVehicle(lorry(13600, 2450, 2700, 1500, 1300)); });
    EXPECT_EQ(inColour(polygonsOf(all), 0xFFC8C8C8).size(), 4u); // floor, both faces
    // Looks for the wall colour in lines and polygons alike.
    EXPECT_TRUE(inColour(all, 0xFFD8D8D8).empty());
    EXPECT_EQ(inColour(linesOf(all), 0xFFB45A5A).size(), 20u);
    // Axles do not depend on border_type.
    EXPECT_FALSE(inColour(polygonsOf(all), 0xFF665544).empty());
}

TEST_F(VehicleDrawingTest, LoadingKindOneHasThreeWallsAndTwoOpenLeaves) {
    const auto all = recordFeedback([&] { draw->drawVehicle(plainVehicle(13600, 2450, 2700)); });
    const auto walls = polygonsOf(inColour(all, 0xFFD8D8D8));
    // Walls 540 mm high 3 mm outside the load space; none at the far end.
    for (const GLPrimitive& p : walls)
        for (const GLVertex& v3 : p.vertices)
            EXPECT_FALSE(nearMm(v3.x, 13603));
    const auto edges = inColour(linesOf(all), 0xFFB45A5A);
    // The wall at the closed end, x = 0, reaches 0.2 * 2700 = 540 mm.
    EXPECT_TRUE(hasLine(edges, 0, 2450, 540, 0, 0, 540));
    // The free edge of an open leaf. It is half the width long, 1225 mm, and turned 60 degrees
    // from the vehicle's length: 1225 * cos 60° = 612 past the end and 1225 * sin 60° = 1060
    // across. The other leaf mirrors it at 2450 - 1060 = 1390.
    EXPECT_TRUE(hasLine(edges, 14212, 1060, 2700, 14212, 1060, 0));
    EXPECT_TRUE(hasLine(edges, 14212, 1390, 2700, 14212, 1390, 0));
    EXPECT_TRUE(hasLine(edges, 13600, 0, 2700, 14212, 1060, 2700));
    // Set to true first, so the checks pass only if the query really returns false. Drawing the
    // walls must leave blending and alpha test off and the line width at 1.
    GLboolean blend = GL_TRUE, alphaTest = GL_TRUE;
    glGetBooleanv(GL_BLEND, &blend);
    glGetBooleanv(GL_ALPHA_TEST, &alphaTest);
    EXPECT_FALSE(blend);
    EXPECT_FALSE(alphaTest);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
}

TEST_F(VehicleDrawingTest, WallHeightFollowsTheOption) {
    // Up to 1 the option is a share of the vehicle's height: 0.2 * 2400 = 480. Above 1 it is
    // millimetres, cut to whole ones and limited to the height, so 1.5 gives 1 and 3000 gives
    // 2400. Negative values and NaN give 0, infinity the full height.
    const struct {
        double option;
        double height;
    } cases[] = {{0.2, 480},
                 {1.0, 2400},
                 {1.5, 1},
                 {3000, 2400},
                 {0, 0},
                 {-1, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 2400}};
    Ptr<IVehicle> v = plainVehicle(10000, 2000, 2400);
    for (const auto& c : cases) {
        draw->defaultOption->veh_border = c.option;
        EXPECT_EQ(draw->wallHeight(v), c.height) << c.option;
        const auto edges = inColour(linesOf(recordFeedback([&] { draw->drawWall(v, 1, true); })), 0xFFB45A5A);
        // A wall of height 0 still draws its top edge, on the floor.
        EXPECT_TRUE(hasLine(edges, 0, 0, c.height, 10000, 0, c.height)) << c.option;
    }
}

TEST_F(VehicleDrawingTest, AFreightCarHasADoorGapAndFourLeaves) {
    const struct {
        uint32_t door;
        int32_t dl, dr, b, a;
    } cases[] = {{2000, 5800, 7800, 866, 500}, {0, 6800, 6800, 0, 0}};
    // The gap is centred on 6800. A leaf is half the door wide, 1000 mm, and opens by 30 degrees:
    // 1000 * cos 30° = 866 along the side and 1000 * sin 30° = 500 outwards. With a door of 0 both
    // edges meet at 6800 and the leaves shrink to upright lines.
    for (const auto& c : cases) {
        Ptr<DoorCar> car(new DoorCar);
        car->door = c.door;
        // The vehicle's sizes come from the stub's defaults; the expectations count on 13600 x
        // 2450 and a wall height of 540.
        const auto all = recordFeedback([&] { draw->drawVehicle(car); });
        const auto edges = inColour(linesOf(all), 0xFFB45A5A);
        // Wall tops of the near long side end at the door's edges.
        EXPECT_TRUE(hasLine(edges, 0, 0, 540, c.dl, 0, 540)) << c.door;
        EXPECT_TRUE(hasLine(edges, 13600, 0, 540, c.dr, 0, 540)) << c.door;
        EXPECT_TRUE(hasLine(edges, 13600, 2450, 540, c.dr, 2450, 540)) << c.door;
        // The open leaves on y = 0, the closed ones on y = W, the open door's top edge.
        EXPECT_TRUE(hasLine(edges, c.dl, 0, 2000, c.dl + c.b, -c.a, 2000)) << c.door;
        EXPECT_TRUE(hasLine(edges, c.dr, 0, 2000, c.dr - c.b, -c.a, 2000)) << c.door;
        // A closed leaf reaches from the door's edge to the middle of the gap, 5800 + 1000 = 6800.
        EXPECT_TRUE(hasLine(edges, c.dl, 2450, 2000, c.dl + c.door / 2, 2450, 2000)) << c.door;
        // Without a width this edge would have no length, so it is expected only for a real door.
        if (c.door) {
            EXPECT_TRUE(hasLine(edges, c.dl, 0, 2000, c.dr, 0, 2000)) << c.door;
        }
    }
}

TEST_F(VehicleDrawingTest, APalletElementHasItsBoardAndTheCrossesOfItsLoadBox) {
    Ptr<PalletVehicle> pallet = palletType(1200, 800, 150, 1500);
    // The border moves the origin of the load space 20 mm inwards from the pan's corner, which is
    // why the board starts at -20 in x and y.
    pallet->setPanBorder(20);
    Ptr<PackResultElement> element = loadedElement(pallet, {oneBox(placed(goods(400, 400, 300), 0, 0, 0))});
    // Taken from the element because its height depends on the load and is not one of the pallet's
    // own numbers.
    const double l = element->size(0), w = element->size(1), h = element->size(2);
    ASSERT_GT(h, 0);
    const auto all = recordFeedback([&] { draw->drawVehicle(element); });
    const auto board = inColour(polygonsOf(all), 0xFFC8C8C8);
    ASSERT_FALSE(board.empty());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const GLPrimitive& p : board)
        for (const GLVertex& v3 : p.vertices) {
            minX = std::min(minX, v3.x), maxX = std::max(maxX, v3.x);
            minY = std::min(minY, v3.y), maxY = std::max(maxY, v3.y);
            minZ = std::min(minZ, v3.z), maxZ = std::max(maxZ, v3.z);
        }
    // The board spans -20 to 1180, -20 to 780 and -150 to 0.
    EXPECT_NEAR(minX, -20, 0.05);
    EXPECT_NEAR(maxX, 1180, 0.05);
    EXPECT_NEAR(minY, -20, 0.05);
    EXPECT_NEAR(maxY, 780, 0.05);
    EXPECT_NEAR(minZ, -150, 0.05);
    EXPECT_NEAR(maxZ, 0, 0.05);
    const auto lines = inColour(linesOf(all), 0xFFB45A5A);
    // 20 lines of the outline, plus two diagonals on each of the load box's six faces.
    EXPECT_EQ(lines.size(), 20u + 12u);
    // Crosses 1 mm inside the load box: the bottom's and the far X face's.
    EXPECT_TRUE(hasLine(lines, 0, w, 1, l, 0, 1));
    EXPECT_TRUE(hasLine(lines, l - 1, w, h, l - 1, 0, 0));

    // Drawn directly, a pallet gets neither floor nor board nor crosses.
    const auto direct = recordFeedback([&] { draw->drawVehicle(pallet); });
    EXPECT_TRUE(polygonsOf(direct).empty());
    EXPECT_EQ(inColour(linesOf(direct), 0xFFB45A5A).size(), 20u);
    EXPECT_TRUE(recordFeedback([&] { draw->drawVehicle(nullptr); }).empty());
}

TEST_F(VehicleDrawingTest, WallColourAndStyleShowInThePicture) {
    // Type 1 shows the wall opaque, 0xD8 = 216. Type 2 blends by alpha: 0x88 is 136 / 255 = 0.53,
    // so over white one layer gives 216 * 0.53 + 255 * 0.47, about 234. Two layers would give
    // about 224 and fall outside the range. Alpha 0 must leave the background white.
    const struct {
        uint32_t borderType;
        uint32_t colour;
        int low, high; // expected grey level of a wall pixel
    } cases[] = {{1, 0x88D8D8D8, 213, 219}, {2, 0x88D8D8D8, 228, 240}, {2, 0x00FFFFFF, 255, 255}};
    Ptr<IVehicle> v = plainVehicle(1000, 1000, 1000);
    for (const auto& c : cases) {
        // A new drawing for each case, with working copies because applySettings writes through
        // the "option" and "color" paths.
        Ptr<GLDraw> d(new GLDraw);
        d->color = cloneAs<GLDrawColors>(d->defaultColor.get());
        d->option = cloneAs<GLDrawOptions>(d->defaultOption.get());
        // With veh_border=1 the walls take the full height; at the default of 0.2 they would end
        // at 200 mm, below the pixel probed in the middle.
        d->applySettings("option.veh_border=1 option.border_type=" + std::to_string(c.borderType) +
                         " color.veh_border=" + d->color->ulongToText(c.colour));
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Leaves a margin of 100 mm around the cube of 1000 mm, so the pixel at (2, 2) shows the
        // background.
        glOrtho(-100, 1100, -100, 1100, -5000, 5000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Turns z upwards on the screen and y away from the viewer, so the wall at y = 0 is the
        // nearest.
        glRotated(-90.0, 1.0, 0.0, 0.0); // seen from the near long side
        glEnable(GL_DEPTH_TEST);
        d->drawVehicle(v);
        // Switched off again before the picture is read, so the depth test is not left on for the
        // next case.
        glDisable(GL_DEPTH_TEST);
        const std::vector<uint8_t> pixels = surface->readRgba();
        const Rgba wall = pixelAt(pixels, surfaceWidth, surfaceWidth / 2, surfaceHeight / 2);
        const Rgba corner = pixelAt(pixels, surfaceWidth, 2, 2);
        const bool ok = wall.r >= c.low && wall.r <= c.high && nearRgb(corner, 255, 255, 255);
        // The streamed part runs only when the check fails, so a picture is kept for failing cases
        // alone. std::dec is needed because std::hex would stay in force for the grey levels.
        EXPECT_TRUE(ok) << "border_type " << c.borderType << " colour " << std::hex << c.colour << std::dec
                        << ": wall " << wall.r << "," << wall.g << "," << wall.b << " corner " << corner.r
                        << "; picture "
                        << keepPicture("walls_" + std::to_string(c.borderType) + "_" +
                                           std::to_string(c.colour),
                                       pixels, surfaceWidth, surfaceHeight);
    }
}

// Loaded pallets of 1200 x 800 with a 20 mm border in a lorry: each is drawn on its full pan where the plan
// stands it, turned or not, and no two drawn pans overlap.
TEST_F(VehicleDrawingTest, LoadedPalletsInALorryAreDrawnOnTheirPans) {
    Ptr<PalletVehicle> type = palletType(1200, 800, 150, 1500);
    type->setPanBorder(20);
    Ptr<PackResultElement> load = loadedElement(type, {oneBox(placed(goods(400, 400, 300), 0, 0, 0))});
    // The height of a loaded pallet, the board's 150 mm plus the settled load. It is also the z at
    // which the stacked pallet stands.
    const int32_t h = 150 + static_cast<int32_t>(load->settledLoad().height);
    ASSERT_GT(h, 150);
    // A stand gives the lowest corner, the turn passed to placed(), and the extents expected along
    // x and y. In the turned row these are swapped, 800 by 1200.
    struct Stand {
        int32_t x, y, z;
        uint16_t crank;
        int32_t l, w;
    };
    // Two along the length side by side, one turned beside them, one on top of the first.
    const Stand stands[] = {{0, 0, 0, 0, 1200, 800},
                            {0, 800, 0, 0, 1200, 800},
                            {1200, 0, 0, 14, 800, 1200},
                            {0, 0, h, 0, 1200, 800}};
    std::vector<Ptr<IBoxPos3d>> positions;
    for (const Stand& s : stands)
        positions.push_back(placed(Ptr<IItem3d>(new PalletItem(load)), s.x, s.y, s.z, s.crank));
    Ptr<PackResultElement> element = loadedElement(lorry(2400, 2400, 2000, 500, 500), {setOf(positions)});
    const BoxPosList& steps = element->steps(StepStyle{0, 0});
    // One step for each pallet; the loop below does not rely on their order.
    ASSERT_EQ(steps.size(), std::size(stands));
    size_t matched = 0;
    for (const Ptr<IBoxPos>& step : steps) {
        const Ptr<IBoxPos3d> box = ptr_cast<IBoxPos3d>(step);
        ASSERT_TRUE(box);
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        // The bounds take in everything drawn for the pallet, board and load together.
        for (const GLPrimitive& p : recordFeedback([&] { draw->drawBoxPos(box, 1.0); }))
            for (const GLVertex& v : p.vertices) {
                const double c[3] = {v.x, v.y, v.z};
                for (int a = 0; a < 3; ++a)
                    lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
            }
        // The box is recognised by its lowest corner. No two stands share one, so a box matches at
        // most one of them. A pan drawn 20 mm off because of the border would match none.
        for (const Stand& s : stands)
            if (std::abs(lo[0] - s.x) < 0.5 && std::abs(lo[1] - s.y) < 0.5 && std::abs(lo[2] - s.z) < 0.5) {
                ++matched;
                // With the corner fixed, these extents also rule out overlaps: the first pallet
                // ends at x = 1200, where the turned one begins, and at y = 800, where its
                // neighbour begins.
                EXPECT_NEAR(hi[0], s.x + s.l, 0.5);
                EXPECT_NEAR(hi[1], s.y + s.w, 0.5);
                EXPECT_NEAR(hi[2], s.z + h, 0.5);
            }
    }
    // A box that fits no stand passes through the loop without a failure; this count is what
    // reveals it.
    EXPECT_EQ(matched, std::size(stands));
}
