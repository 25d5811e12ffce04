// The view's render pass: square and fit modes, the measured ratio, the background, and the options in
// force between paints.
#include "engine/view3d/GLView.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"
#include "support/PixelProbe.h"
#include "support/ViewFixtures.h"

#include <GL/gl.h>

#include <array>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

class ViewRenderTest : public HeadlessGLTest {
protected:
    // The viewport is read back from OpenGL, so the tests see what the pass really set and not
    // what the view believes.
    static std::array<GLint, 4> viewport() {
        std::array<GLint, 4> v{};
        glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    }
    Ptr<KBX::GLView> empty{new KBX::GLView(Ptr<PackResult>())};
};

TEST_F(ViewRenderTest, SquareModeCentresASquareOnTheLargerSide) {
    // The square takes the larger side and is shifted by half the difference, rounded towards
    // zero. For 201 x 200 that is -1 / 2 = 0 and for 200 x 203 it is -3 / 2 = -1; rounding down
    // would give -1 and -2.
    const struct {
        int width, height;
        std::array<GLint, 4> expected;
    } cases[] = {{300, 200, {0, -50, 300, 300}},
                 {200, 300, {-50, 0, 300, 300}},
                 {201, 200, {0, 0, 201, 201}},
                 {200, 203, {-1, 0, 203, 203}},
                 {200, 200, {0, 0, 200, 200}}};
    for (const auto& c : cases) {
        empty->render(c.width, c.height, 1.0, 0xFFFFFF);
        EXPECT_EQ(viewport(), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(ViewRenderTest, AMeasuringPassThatDrawsNothingGivesOne) {
    // With nothing drawn there is no extent to divide, so the pass returns 1, a ratio that callers
    // can go on using.
    EXPECT_EQ(empty->render(100, 100, 1.0, 0xFFFFFF), 1.0);
}

TEST_F(ViewRenderTest, AFitPassAfterASinglePointUsesTheWholeRange) {
    GLDraw& d = *empty->drawing;
    // The extent is written by hand, as if an earlier pass had met a single point. Its width and
    // height are 0, and scaling by them would divide by zero, so the pass uses -1 to 1, which
    // gives the plain projection checked below.
    d.screenMinX = d.screenMaxX = 0.25;
    d.screenMinY = d.screenMaxY = -0.5;
    empty->render(200, 100, 0.0, 0xFFFFFF);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[0], 1.0, 1e-7);
    EXPECT_NEAR(projection[5], 1.0, 1e-7);
    EXPECT_NEAR(projection[12], 0.0, 1e-7);
    EXPECT_NEAR(projection[13], 0.0, 1e-7);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 200, 100}));
    // A measured extent maps onto the whole viewport.
    d.screenMinX = -0.5;
    d.screenMaxX = 0.0;
    d.screenMinY = 0.5;
    d.screenMaxY = 1.0;
    empty->render(200, 100, 0.0, 0xFFFFFF);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // The x extent is 0.5 wide, so the scale is 2 / 0.5 = 4. Its middle is -0.25, so the shift is
    // 4 * 0.25 = 1; the y middle of 0.75 gives -3. Elements 12 and 13 hold the shift, as OpenGL
    // stores matrices by column.
    EXPECT_NEAR(projection[0], 4.0, 1e-6);
    EXPECT_NEAR(projection[12], 1.0, 1e-6);
    EXPECT_NEAR(projection[13], -3.0, 1e-6);
}

TEST_F(ViewRenderTest, MeasuringAndFittingALoadedVehicle) {
    Ptr<KBX::GLView> view(new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {3})})));
    // A ratio of 1.0 selects the measuring pass and 0.0 the fit. The fit uses the extent left in
    // the drawing by the pass before, so the two must run in this order on the same view.
    const double ratio = view->render(100, 100, 1.0, 0xFFFFFF);
    EXPECT_GT(ratio, 1.1);
    const GLDraw& d = *view->drawing;
    EXPECT_NEAR((d.screenMaxX - d.screenMinX) / (d.screenMaxY - d.screenMinY), ratio, 1e-12);
    // The second pass fills the viewport: its own extent spans -1 to 1.
    view->render(200, 100, 0.0, 0xFFFFFF);
    EXPECT_NEAR(d.screenMinX, -1.0, 1e-5);
    EXPECT_NEAR(d.screenMaxX, 1.0, 1e-5);
    EXPECT_NEAR(d.screenMinY, -1.0, 1e-5);
    EXPECT_NEAR(d.screenMaxY, 1.0, 1e-5);
}

TEST_F(ViewRenderTest, MeasuringLeavesTheBoxesOutAndKeepsTheExtent) {
    Ptr<KBX::GLView> view(
        new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {3, 2})})));
    const GLDraw& d = *view->drawing;
    double rendered = 0, measured = 0;
    const auto all = polygonsOf(recordFeedback([&] { rendered = view->render(100, 100, 1.0, 0xFFFFFF); }));
    const std::array<double, 4> extent{d.screenMinX, d.screenMaxX, d.screenMinY, d.screenMaxY};
    const auto bare = polygonsOf(recordFeedback([&] { measured = view->measure(100, 100, 0xFFFFFF); }));
    // The comparison is exact on purpose: leaving the boxes out may not move the result even by
    // rounding, since the picture size is derived from it.
    EXPECT_EQ(measured, rendered);
    EXPECT_EQ((std::array<double, 4>{d.screenMinX, d.screenMaxX, d.screenMinY, d.screenMaxY}), extent);
    // Five boxes of six faces (two triangles each) are left out, and the next pass draws them again.
    EXPECT_EQ(all.size() - bare.size(), 60u);
    EXPECT_EQ(polygonsOf(recordFeedback([&] { view->render(100, 100, 1.0, 0xFFFFFF); })).size(), all.size());
}

TEST_F(ViewRenderTest, TheTopByteOfTheBackgroundIsIgnored) {
    for (uint32_t background : {0x00102030u, 0xFF102030u, 0x7F102030u}) {
        empty->render(surfaceWidth, surfaceHeight, 1.0, background);
        // The corner is expected to have the colour's lower three bytes and full opacity, whether
        // the top byte was 00, 7F or FF.
        const std::vector<uint8_t> pixels = surface->readRgba();
        const Rgba corner = pixelAt(pixels, surfaceWidth, 0, 0);
        EXPECT_TRUE(nearRgb(corner, 0x10, 0x20, 0x30, 1)) << std::hex << background;
        EXPECT_EQ(corner.a, 255);
    }
}

TEST_F(ViewRenderTest, FlippedTitlesShowAtTheNextPaint) {
    Ptr<KBX::GLView> view(new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {1})})));
    view->createText(surface->key());
    view->applyDescription("vehicle=0");
    auto paint = [&] { return polygonsOf(recordFeedback([&] { view->drawResult(); })).size(); };
    const size_t without = paint();
    Ptr<GLDrawOptions> options = view->drawOptions();
    // drawOptions must hand out the object the drawing itself reads. With a copy, the flips below
    // would never reach the next paint.
    ASSERT_EQ(options.get(), view->drawing->option.get());
    options->show_box_title = options->show_box_title == 0 ? 1 : 0;
    EXPECT_GT(paint(), without);
    options->show_box_title = options->show_box_title == 0 ? 1 : 0;
    EXPECT_EQ(paint(), without);
}

// Under a panel's projection (a square viewport over the wider side, scaled up as the summary paints):
// a row too wide for the window shrinks until it lies inside with its margin; one that fits keeps 1.
TEST_F(ViewRenderTest, ShrinkingToTheWindowBringsARowOfVehiclesInside) {
    const int width = surfaceWidth, height = surfaceHeight * 2 / 3;
    const auto panelPass = [&](const Ptr<KBX::GLView>& view, double extra) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The viewport is a square as wide as the window, centred on its height, so it reaches
        // past the window at the top and bottom. The shrinking must therefore go by the window and
        // not by the viewport.
        glViewport(0, (height - width) / 2, width, width);
        glOrtho(-1, 1, -1, 1, 1, 12);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0, 0, -3);
        glScaled(extra, extra, extra);
        return view->shrinkToWindow(width, height, 0.05);
    };
    Ptr<KBX::GLView> small(new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {1})})));
    // A row that fits must give exactly 1, so a caller that multiplies by the result changes
    // nothing; the view is never enlarged.
    EXPECT_EQ(panelPass(small, 0.5), 1.0);

    Ptr<KBX::GLView> row(new KBX::GLView(resultOf({elementWithSets(vanOfSides(6100, 2450, 2400), {1}),
                                                   elementWithSets(vanOfSides(6100, 2450, 2400), {1}),
                                                   elementWithSets(vanOfSides(6100, 2450, 2400), {1})})));
    const double factor = panelPass(row, 1.7);
    ASSERT_LT(factor, 0.9);
    // The factor is meant to be multiplied into the scale. Measured again with it applied, the row
    // fits, so one correction is enough.
    EXPECT_NEAR(panelPass(row, 1.7 * factor), 1.0, 1e-6);
    const GLDraw& d = *row->drawing;
    // The margin is 5 percent of half the window on each side, so a width of 600 would keep 15
    // pixels free. The extent is in window pixels here, not in the -1 to 1 range of the fit tests.
    const double marginX = width * 0.5 * 0.05, marginY = height * 0.5 * 0.05;
    EXPECT_GE(d.screenMinX, marginX - 1e-6);
    EXPECT_LE(d.screenMaxX, width - marginX + 1e-6);
    EXPECT_GE(d.screenMinY, marginY - 1e-6);
    EXPECT_LE(d.screenMaxY, height - marginY + 1e-6);
    // Only measured: the next pass draws the boxes again and counts the wheels' lowest points alone.
    EXPECT_FALSE(d.measuring);
    EXPECT_FALSE(d.wholeWheels);
}
