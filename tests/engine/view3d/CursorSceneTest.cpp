// Cursor marks, the scene entry with its debug checks and plane contours, and a drawing without a
// quadric.
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/view3d/GLDraw.h"
#include "support/BoxFixtures.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Records what GLDraw draws for cursors, whole scenes, debug checks and plane contours, and
// compares one scene pixel by pixel. The tests set option and colour fields first, then draw
// inside recordFeedback and count lines by colour, so marks, box outlines and debug crosses can be
// told apart in one recording. drawScene takes the vehicle, the steps, the number of steps to draw
// and the number of following steps to mark; a count of -1 draws them all. In the van of 13600 x
// 2450 x 2700 the cross-hairs run 1225, half of 2450, past each side.
uint32_t colourOfLine(const GLPrimitive& p) {
    const GLVertex& v = p.vertices[0];
    auto byte = [](float f) { return static_cast<uint32_t>(std::lround(f * 255.0f)); };
    return byte(v.a) << 24 | byte(v.r) << 16 | byte(v.g) << 8 | byte(v.b);
}

Ptr<IVehicle> vanOf(uint32_t l, uint32_t w, uint32_t h) {
    Ptr<StubVehicle> v(new StubVehicle);
    v->sides = {l, w, h};
    return v;
}

// Cross-hairs through a centre in the colour: lines whose one end lies m beyond the vehicle's origin.
int crossHairs(const std::vector<GLPrimitive>& all, uint32_t colour, const Point3l& centre, int32_t m) {
    // A full cross is three lines, one along each axis, hence the division by three at the end. A
    // line belongs to it when its first vertex lies at -m on one axis and at the centre on the
    // other two: for m 1225 and centre 1200, 650, 100 the X line starts at -1225, 650, 100.
    int lines = 0;
    for (const GLPrimitive& p : linesOf(all)) {
        if (colourOfLine(p) != colour)
            continue;
        for (int axis = 0; axis < 3; ++axis) {
            const GLVertex& a = p.vertices[0];
            const double c[3] = {a.x, a.y, a.z};
            bool through = nearMm(c[axis], -m);
            for (int other = 0; other < 3; ++other)
                if (other != axis)
                    through = through && nearMm(c[other], centre[other]);
            if (through)
                ++lines;
        }
    }
    return lines / 3;
}

// Boxes drawn as boxes: their twelve outline edges in blk_line.
size_t outlinedBoxes(const std::vector<GLPrimitive>& all) {
    // Whole division: 36 black edges make three boxes. This holds only while blk_line is opaque
    // black and nothing else is drawn in that colour, so a test that changes blk_line cannot use
    // it.
    return std::count_if(all.begin(), all.end(),
                         [](const GLPrimitive& p) {
                             return p.kind == GLPrimitive::line && colourOfLine(p) == 0xFF000000;
                         }) /
           12;
}

BoxPosList stepsOf(std::initializer_list<Ptr<IBoxPos3d>> boxes) {
    BoxPosList list;
    for (const Ptr<IBoxPos3d>& b : boxes)
        list.push_back(Ptr<IBoxPos>(b));
    return list;
}

} // namespace

class CursorSceneTest : public HeadlessGLTest {
protected:
    Ptr<GLDraw> draw{new GLDraw};
    Ptr<IVehicle> van = vanOf(13600, 2450, 2700);
};

TEST_F(CursorSceneTest, StylesZeroAndAboveEightDrawNothing) {
    for (uint32_t style : {0u, 9u, 100u}) {
        draw->defaultOption->cursor_type = style;
        // A width set beforehand would change if the call set a line width before it looked at the
        // style.
        glLineWidth(5.0f);
        EXPECT_TRUE(recordFeedback([&] { draw->drawCursor(van, boxAt(0, 0, 0, 100, 100, 100)); }).empty());
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 5.0f) << style;
    }
}

TEST_F(CursorSceneTest, StyleOneCrossesTheVehicleThroughTheCentre) {
    draw->defaultColor->cursor = 0xFF112233;
    // Odd sizes show that halves are cut to whole millimetres: 1000 + 401 / 2 = 1200, 500 + 301 /
    // 2 = 650 and 201 / 2 = 100.
    const auto all = recordFeedback([&] { draw->drawCursor(van, boxAt(1000, 500, 0, 401, 301, 201)); });
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(hasLine(all, -1225, 650, 100, 14825, 650, 100));
    EXPECT_TRUE(hasLine(all, 1200, -1225, 100, 1200, 3675, 100));
    EXPECT_TRUE(hasLine(all, 1200, 650, -1225, 1200, 650, 3925));
    EXPECT_EQ(colourOfLine(all[0]), 0xFF112233u);
    // Without an item the lines pass through the near corner.
    Ptr<IBoxPos3d> empty(new BoxPos3dImpl(nullptr, 0, Point3l(10, 20, 30)));
    const auto bare = recordFeedback([&] { draw->drawCursor(van, empty); });
    EXPECT_TRUE(hasLine(bare, -1225, 20, 30, 14825, 20, 30));
    EXPECT_EQ(boxPosCenter(boxAt(10, 10, 10, 5, 5, 5)), Point3l(12, 12, 12));
}

TEST_F(CursorSceneTest, StyleTwoCrossesEveryCorner) {
    // The limits start inside out so that a drawn point can move them; starting at 0, a picture
    // wholly on one side would keep the 0.
    draw->screenMinX = draw->screenMinY = 1e99;
    draw->screenMaxX = draw->screenMaxY = -1e99;
    const auto all = recordFeedback([&] {
        draw->defaultOption->cursor_type = 2;
        draw->drawCursor(van, boxAt(1000, 500, 0, 400, 300, 200));
    });
    EXPECT_EQ(all.size(), 24u);
    EXPECT_TRUE(hasLine(all, 1400, 800, -1225, 1400, 800, 3925));
    EXPECT_NEAR(recorderMm(draw->screenMinX), -1225, 0.01);
    EXPECT_NEAR(recorderMm(draw->screenMaxX), 14825, 0.01);
    EXPECT_NEAR(recorderMm(draw->screenMaxY), 3675, 0.01);
}

TEST_F(CursorSceneTest, BoxStylesDrawTheirCrossesFirstAndTheirFaces) {
    // From 3 on the odd styles add the crosses; 3 and 4 have no faces, 5 and 6 full ones, and 7
    // and 8 faces at 0.3 of the alpha, 0.3 * 255 = 76.5 giving 76.
    const struct {
        uint32_t style;
        bool crosses;
        int alpha; // -1: no faces
    } cases[] = {{3, true, -1},   {4, false, -1}, {5, true, 255},
                 {6, false, 255}, {7, true, 76},  {8, false, 76}};
    draw->defaultColor->blk_line = 0xFF0000AA;
    for (const auto& c : cases) {
        draw->defaultOption->cursor_type = c.style;
        const auto all = recordFeedback([&] { draw->drawCursor(van, boxAt(0, 0, 0, 100, 100, 100)); });
        ASSERT_FALSE(all.empty());
        // Face diagonals: the ends differ along two axes.
        auto diagonal = [](const GLPrimitive& p) {
            const GLVertex &a = p.vertices[0], &b = p.vertices[1];
            return !nearMm(a.x, b.x) + !nearMm(a.y, b.y) + !nearMm(a.z, b.z) == 2;
        };
        // Counting stops at the first primitive that is not a diagonal, so 12, two for each of the
        // six faces, also proves that the crosses come before everything else.
        size_t first = 0;
        while (first < all.size() && all[first].kind == GLPrimitive::line &&
               colourOfLine(all[first]) == 0xFF0000AA && diagonal(all[first]))
            ++first;
        EXPECT_EQ(first, c.crosses ? 12u : 0u) << c.style;
        const auto polys = polygonsOf(all);
        if (c.alpha < 0) {
            EXPECT_TRUE(polys.empty()) << c.style;
        } else {
            ASSERT_FALSE(polys.empty()) << c.style;
            EXPECT_EQ(std::lround(polys[0].vertices[0].a * 255), c.alpha) << c.style;
        }
    }
}

TEST_F(CursorSceneTest, CountAndCursorCountChooseBoxesAndMarks) {
    const BoxPosList steps = stepsOf(
        {boxAt(0, 0, 0, 100, 100, 100), boxAt(200, 0, 0, 100, 100, 100), boxAt(400, 0, 0, 100, 100, 100)});
    draw->defaultColor->cursor = 0xFF123456;
    // -1 draws all three steps and leaves none to mark. Otherwise the first count steps are boxes
    // and the steps after them get marks, both held to the list: 2 with 7 cursors draws two boxes
    // and marks the one step left, and 5 draws three boxes.
    const struct {
        int count, cursors;
        size_t boxes;
        int marks;
    } cases[] = {{-1, 5, 3, 0}, {0, 2, 0, 2}, {1, 1, 1, 1}, {5, 3, 3, 0}, {2, 7, 2, 1}};
    for (const auto& c : cases) {
        const auto all = recordFeedback([&] { draw->drawScene(van, steps, c.count, c.cursors); });
        EXPECT_EQ(outlinedBoxes(all), c.boxes) << c.count;
        int marks = 0;
        for (const GLPrimitive& p : linesOf(all))
            marks += colourOfLine(p) == 0xFF123456;
        EXPECT_EQ(marks, 3 * c.marks) << c.count;
        // The vehicle and its axes are always drawn.
        EXPECT_TRUE(hasLine(all, 0, 0, 0, 13600, 0, 0)) << c.count;
        EXPECT_TRUE(hasLine(all, 0, 0, -625, 0, 0, 3325)) << c.count;
    }
    // Without a vehicle the boxes are drawn and nothing else (no cross-hair, axes or outline).
    const auto bare = recordFeedback([&] { draw->drawScene(nullptr, steps, 1, 1); });
    EXPECT_EQ(outlinedBoxes(bare), 1u);
    // Twelve outline edges and one direction line make 13.
    EXPECT_EQ(linesOf(bare).size(), 13u);
    // Counts of 3 on an empty list must not read past its end; the vehicle and axes still come, X
    // reaching 13600 + 625 = 14225.
    const auto empty = recordFeedback([&] { draw->drawScene(van, BoxPosList(), 3, 3); });
    EXPECT_EQ(outlinedBoxes(empty), 0u);
    EXPECT_TRUE(hasLine(empty, -625, 0, 0, 14225, 0, 0));
}

TEST_F(CursorSceneTest, DebugMarksOverlapsAndProtrusionsAndRestoresTheCursor) {
    // a and b share x from 500 to 1000. out ends at 14000, 400 beyond the van, while flush fills
    // the van exactly and must not count as protruding.
    const Ptr<IBoxPos3d> a = boxAt(0, 0, 0, 1000, 1000, 1000);
    const Ptr<IBoxPos3d> b = boxAt(500, 0, 0, 1000, 1000, 1000);
    const Ptr<IBoxPos3d> out = boxAt(13000, 0, 0, 1000, 1000, 1000);
    const Ptr<IBoxPos3d> flush = boxAt(0, 0, 0, 13600, 2450, 2700);
    const Point3l ca = boxPosCenter(a), cb = boxPosCenter(b), co = boxPosCenter(out);
    // One pass gives the GLDraw its own color and option, the other leaves both as the constructor
    // set them; the cursor has to be put back in either case.
    for (bool copies : {true, false}) {
        Ptr<GLDraw> d(new GLDraw);
        d->debug = true;
        if (copies) {
            d->color = cloneAs<GLDrawColors>(d->defaultColor.get());
            d->option = cloneAs<GLDrawOptions>(d->defaultOption.get());
        }
        // Style 4 has no cross-hairs, so the debug crosses need another style for a while; the
        // style and colour set here are compared at the end.
        d->options().cursor_type = 4;
        d->colors().cursor = 0x01020304;
        const auto both = recordFeedback([&] { d->drawScene(van, stepsOf({a, b}), 2, 0); });
        // A drawn box that overlaps gets a cross in 0x00FF0000 and its partner one in 0x0000FF00.
        // With both drawn each plays both parts, so each centre has both.
        EXPECT_EQ(crossHairs(both, 0x00FF0000, ca, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(both, 0x0000FF00, ca, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(both, 0x00FF0000, cb, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(both, 0x0000FF00, cb, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(both, 0x000000FF, ca, 1225), 0) << copies;

        // Only a is drawn, yet it is checked against b beyond the count: b is marked as the
        // partner but not as a drawn box.
        const auto beyond = recordFeedback([&] { d->drawScene(van, stepsOf({a, b}), 1, 0); });
        EXPECT_EQ(crossHairs(beyond, 0x00FF0000, ca, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(beyond, 0x0000FF00, cb, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(beyond, 0x00FF0000, cb, 1225), 0) << copies;

        // out also overlaps flush, so only the crosses in 0x000000FF, the colour for protrusion,
        // are counted.
        const auto outside = recordFeedback([&] { d->drawScene(van, stepsOf({out, flush}), -1, 0); });
        EXPECT_EQ(crossHairs(outside, 0x000000FF, co, 1225), 1) << copies;
        EXPECT_EQ(crossHairs(outside, 0x000000FF, boxPosCenter(flush), 1225), 0) << copies;

        EXPECT_EQ(d->options().cursor_type, 4u) << copies;
        EXPECT_EQ(d->colors().cursor, 0x01020304u) << copies;
    }
}

TEST_F(CursorSceneTest, PlaneContoursAreDrawnOnlyForAPlaneAtAValidIndex) {
    Ptr<VehContainer> container(new VehContainer);
    container->setSize(0, 6000);
    container->setSize(1, 2400);
    container->setSize(2, 2000);
    Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IBox>(container), -1.0, nullptr));
    plane->refresh();
    Ptr<PackedSetList> sets(new PackedSetList);
    sets->push_back(Ptr<IPackedSet>(plane));
    // A packed set that is no plane, for index 1; 2 lies past the end and -1 before the start, and
    // these three draw nothing.
    sets->push_back(Ptr<IPackedSet>(new OneBoxPackedSet(boxAt(0, 0, 0, 100, 100, 100))));
    const Ptr<tIPtrList<IPackedSet>> list(sets);
    auto contours = [&](int index) {
        return recordFeedback([&] { draw->drawPlaneContours(container, list, index); });
    };
    EXPECT_TRUE(contours(0).empty()); // debug off
    draw->debug = true;
    const auto drawn = contours(0);
    ASSERT_FALSE(drawn.empty());
    for (const GLPrimitive& p : drawn) {
        // The contours float above the container's height of 2000, 200 apart: 2000 + 200 = 2200 up
        // to 2000 + 800 = 2800.
        const double z = p.vertices[0].z;
        EXPECT_TRUE(nearMm(z, 2200) || nearMm(z, 2400) || nearMm(z, 2600) || nearMm(z, 2800)) << z;
    }
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const GLPrimitive& p) {
        return nearMm(p.vertices[0].z, 2800) && colourOfLine(p) == 0x00FF00FFu;
    }));
    for (int index : {1, 2, -1})
        EXPECT_TRUE(contours(index).empty()) << index;
    EXPECT_TRUE(recordFeedback([&] { draw->drawPlaneContours(container, nullptr, 0); }).empty());
}

TEST_F(CursorSceneTest, WithoutAQuadricRoundShapesAreSkipped) {
    Ptr<Item3dImpl> drum(new Item3dImpl("drum", 300, 300, 500));
    drum->setKind(kindCylinder);
    const BoxPosList steps = stepsOf({boxAt(0, 0, 0, 100, 100, 100), place(drum, 0, 500, 0, 0)});
    Ptr<VehLorry> lorry(new VehLorry);
    lorry->setSize(0, 13600);
    lorry->setSize(1, 2450);
    lorry->setSize(2, 2700);
    Ptr<VehFreightCar> car(new VehFreightCar);
    car->setSize(0, 13000);
    car->setSize(1, 2800);
    car->setSize(2, 2500);
    car->setRoofSize(400);
    for (const Ptr<IVehicle>& v : {Ptr<IVehicle>(lorry), Ptr<IVehicle>(car)}) {
        const auto with = recordFeedback([&] { draw->drawScene(v, steps, -1, 0); });
        Ptr<GLDraw> bare(new GLDraw);
        // The quadric is freed first and then nulled: nulled alone it would leak, and freed alone
        // it would leave a dangling pointer.
        gluDeleteQuadric(bare->quadric);
        bare->quadric = nullptr;
        const auto without = recordFeedback([&] { bare->drawScene(v, steps, -1, 0); });
        EXPECT_EQ(linesOf(without).size(), linesOf(with).size());
        EXPECT_LT(polygonsOf(without).size(), polygonsOf(with).size());
        EXPECT_EQ(outlinedBoxes(without), 1u);
    }
}

TEST_F(CursorSceneTest, TheSceneKeepsThePictureOfItsBoxesDrawnOneByOne) {
    // The scene draws the direction lines of simple boxes after all boxes and gives colours per
    // vertex: the picture must stay the one of every box drawn in place, then the vehicle.
    Ptr<RowBlock> block(new RowBlock(makeItem(500, 600, 400), 2));
    Ptr<Item3dImpl> drum(new Item3dImpl("drum", 300, 300, 500));
    drum->setKind(kindCylinder);
    const BoxPosList steps = stepsOf(
        {boxAt(0, 0, 0, 600, 400, 230), boxAt(600, 0, 0, 600, 400, 230), boxAt(0, 0, 230, 600, 400, 230),
         place(makeItem(400, 300, 500), 16, 0, 400, 0), place(block, 0, 1200, 0, 0),
         place(drum, 0, 600, 400, 0), boxAt(900, 400, 0, 300, 300, 300)});
    Ptr<VehLorry> lorry(new VehLorry);
    lorry->setSize(0, 2400);
    lorry->setSize(1, 1000);
    lorry->setSize(2, 800);
    draw->defaultColor->darrow = 0xFFFF0000;
    auto picture = [&](const std::function<void()>& drawing) {
        // glOrtho, glRotated and glTranslated multiply into the current matrix, so both pictures
        // have to start from the same state, or the second would be drawn with the first one's
        // view still applied.
        resetState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(-1600, 1600, -1600, 1600, -5000, 5000);
        glMatrixMode(GL_MODELVIEW);
        glRotated(-60.0, 1.0, 0.0, 0.0);
        glRotated(-35.0, 0.0, 0.0, 1.0);
        glTranslated(-1200.0, -500.0, -300.0);
        // With the depth test on, lines and faces at equal depth depend on the drawing order,
        // which is where a changed order could alter pixels.
        glEnable(GL_DEPTH_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawing();
        glDisable(GL_DEPTH_TEST);
        return surface->readRgba();
    };
    const std::vector<uint8_t> scene = picture([&] { draw->drawScene(lorry, steps, -1, 0); });
    const std::vector<uint8_t> oneByOne = picture([&] {
        for (const Ptr<IBoxPos>& step : steps)
            draw->drawBoxPos(ptr_cast<IBoxPos3d>(step), 1.0);
        draw->drawVehicle(lorry);
        draw->drawCoordinateAxes(lorry);
    });
    ASSERT_EQ(scene.size(), oneByOne.size());
    EXPECT_TRUE(scene == oneByOne);
    // Two pictures without direction lines would be equal as well, so counting pure red pixels,
    // four bytes each, shows that the lines are visible.
    int arrows = 0;
    for (size_t i = 0; i + 3 < scene.size(); i += 4)
        arrows += scene[i] == 255 && scene[i + 1] == 0 && scene[i + 2] == 0;
    EXPECT_GT(arrows, 20);
}
