// Off-screen pictures: fitting, the JPEG stream, failing surfaces, the caller's context left current,
// callers on several threads, the kept context's pictures against new contexts', pictures on kept
// boxes against pictures drawn whole, the compressor and the picture record.
#include "engine/view3d/ViewPicture.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/view3d/GLBoxFrames.h"
#include "engine/view3d/JpegCompress.h"
#include "engine/view3d/PictureThread.h"
#include "support/BoxFixtures.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"
#include "support/JpegDecode.h"
#include "support/ViewFixtures.h"

#include <EGL/egl.h>

#include <cstring>
#include <thread>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A surface that cannot be made current.
class FailingSurface : public GLSurface {
public:
    // Refusing here drives the renderer into its error path; the text it then reports comes from
    // lastError, and the tests look for it behind the "ERROR OpenGL: " prefix.
    bool makeCurrent() override { return false; }
    void doneCurrent() override {}
    int width() const override { return 1; }
    int height() const override { return 1; }
    uint32_t key() const override { return 0; }
    std::vector<uint8_t> readRgba() override { return {}; }
    std::string lastError() const override { return "eglMakeCurrent failed (0x3002)"; }
};

// Hands out headless surfaces, except a failing one at the given call (from 1); counts the calls.
struct CountingFactory {
    // The count is raised before it is compared, so the first call is number 1 and the default 0
    // never matches: without a setting, no surface fails.
    int failAt = 0;
    int calls = 0;
    std::vector<std::pair<int, int>> sizes;

    GLSurfaceFactory factory() {
        // The lambda holds a pointer to this object, so the CountingFactory must outlive the
        // factory it hands out. Several factories taken from one object go on with the same count.
        return [this](int width, int height) -> std::unique_ptr<GLSurface> {
            ++calls;
            sizes.emplace_back(width, height);
            if (calls == failAt)
                return std::make_unique<FailingSurface>();
            return makeHeadlessSurface(width, height);
        };
    }
};

// A picture holding three bytes, to see that failures leave it alone.
KBXPict presetPicture() {
    // The size 7 x 5 has nothing to do with the three bytes; both are only marks to recognise
    // later. The array is local, so the returned picture needs bytes of its own.
    KBXPict picture;
    const uint8_t bytes[] = {1, 2, 3};
    picture.assign(7, 5, bytes, 3);
    return picture;
}

void expectPreset(const KBXPict& picture) {
    EXPECT_EQ(picture.width, 7u);
    EXPECT_EQ(picture.height, 5u);
    // The size is asserted before the bytes are compared, so memcmp does not read past a shorter
    // buffer. A failed assert leaves only this helper, and the calling test goes on.
    ASSERT_EQ(picture.size, 3);
    EXPECT_EQ(std::memcmp(picture.data, "\x01\x02\x03", 3), 0);
}

// One channel below 200 is enough, so strong colours count as drawn as well as dark ones. The gap
// up to 255 keeps faint shades from lossy compression next to an edge from counting.
bool drawnPixel(const DecodedJpeg& image, int x, int y) {
    const uint8_t* p = image.at(x, y);
    return p[0] < 200 || p[1] < 200 || p[2] < 200;
}

Ptr<KBX::GLView> loneVehicleView() {
    return Ptr<KBX::GLView>(new KBX::GLView(Ptr<PackResult>(), vanOfSides(13600, 2450, 2700)));
}

} // namespace

TEST(ViewPictureFitTest, TheLongerSideFollowsTheRequest) {
    // In these rows the width is kept when it is at least the height and the ratio is above 1;
    // otherwise the height is kept and the width may outgrow the request, as 300 x 600 at 2.0
    // gives 1200 x 600. Fractions are cut off: 800 / 1.5 gives 533 and 1 / 2.0 gives 0. A width
    // too large for an int stops at 2147483647.
    const struct {
        int width, height;
        double ratio;
        int fittedWidth, fittedHeight;
    } cases[] = {{500, 500, 2.0, 500, 250}, {500, 500, 0.5, 250, 500},
                 {800, 600, 1.5, 800, 533}, {800, 600, 0.5, 300, 600},
                 {800, 600, 1.0, 600, 600}, {300, 600, 2.0, 1200, 600},
                 {1, 1, 2.0, 1, 0},         {0, 0, 1.0, 0, 0},
                 {100, 10, 1e300, 100, 0},  {10, 100, 1e300, 2147483647, 100}};
    for (const auto& c : cases) {
        const auto fitted = fitPictureSize(c.width, c.height, c.ratio);
        EXPECT_EQ(fitted, std::make_pair(c.fittedWidth, c.fittedHeight))
            << c.width << " x " << c.height << " at " << c.ratio;
    }
}

// Each test holds the shared context current, as a window's thread holds its own.
class ViewPictureTest : public HeadlessGLTest {
protected:
    // The base class has to run first, as it makes the shared context current. Asserting that
    // there is one matters: with no context at all, the later comparisons with callersContext
    // would hold without proving anything.
    void SetUp() override {
        HeadlessGLTest::SetUp();
        callersContext = eglGetCurrentContext();
        ASSERT_NE(callersContext, EGL_NO_CONTEXT);
    }
    EGLContext callersContext = EGL_NO_CONTEXT;
};

TEST_F(ViewPictureTest, ALoneVehicleFillsItsFittedPicture) {
    Ptr<KBX::GLView> view = loneVehicleView();
    // The preset size and bytes make sure that the values checked below were written by this call.
    KBXPict picture = presetPicture();
    ASSERT_EQ(renderViewToJpeg(view, 400, 300, &picture, 90), "");
    // Wider than high: the width stays, the height follows the scene.
    EXPECT_EQ(picture.width, 400u);
    EXPECT_GT(picture.height, 100u);
    EXPECT_LT(picture.height, 400u);
    // More than four bytes are needed before the first two and last two are read. A JPEG stream
    // starts with the marker FF D8 and ends with FF D9, so a cut-off stream fails here even before
    // decoding.
    ASSERT_GT(picture.size, 4);
    EXPECT_EQ(picture.data[0], 0xFF);
    EXPECT_EQ(picture.data[1], 0xD8);
    EXPECT_EQ(picture.data[picture.size - 2], 0xFF);
    EXPECT_EQ(picture.data[picture.size - 1], 0xD9);
    const DecodedJpeg image = decodeJpeg(picture.data, static_cast<size_t>(picture.size));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, static_cast<int>(picture.width));
    EXPECT_EQ(image.height, static_cast<int>(picture.height));
    EXPECT_EQ(image.components, 3);
    // The scene reaches both ends of the longer side.
    for (int x : {0, image.width - 1}) {
        // One drawn pixel anywhere in the column is enough. An empty first or last column would
        // mean that the measured extent and the final picture disagree.
        bool drawn = false;
        for (int y = 0; y < image.height; ++y)
            drawn = drawn || drawnPixel(image, x, y);
        EXPECT_TRUE(drawn) << "column " << x;
    }
    // The rows are checked too, because the height is derived from the measured ratio; a wrong
    // ratio would leave an empty band at the top or bottom.
    for (int y : {0, image.height - 1}) {
        bool drawn = false;
        for (int x = 0; x < image.width; ++x)
            drawn = drawn || drawnPixel(image, x, y);
        EXPECT_TRUE(drawn) << "row " << y;
    }
    EXPECT_EQ(eglGetCurrentContext(), callersContext);

    // A second call replaces the bytes.
    const int32_t firstSize = picture.size;
    // The same picture object is passed again while it still holds the first stream, so the call
    // has to replace both size and bytes.
    ASSERT_EQ(renderViewToJpeg(view, 200, 200, &picture, 90), "");
    EXPECT_EQ(picture.width, 200u);
    EXPECT_NE(picture.size, firstSize);
}

TEST_F(ViewPictureTest, TheCallersContextStaysCurrentWithItsPixels) {
    // The green is a mark in the caller's own framebuffer. If the renderer drew or cleared there,
    // the pixel read back below would no longer be pure green.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    KBXPict picture;
    ASSERT_EQ(renderViewToJpeg(loneVehicleView(), 200, 200, &picture, 75), "");
    EXPECT_GT(picture.size, 0);
    // Read without making anything current: the caller's context and framebuffer are untouched.
    EXPECT_EQ(eglGetCurrentContext(), callersContext);
    // Starting from zeros, a read that does nothing leaves green at 0 and fails the check for 255.
    uint8_t pixel[4] = {0, 0, 0, 0};
    glReadPixels(surfaceWidth / 2, surfaceHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
}

TEST_F(ViewPictureTest, CallersOnSeveralThreadsTakeTurns) {
    // Each thread has its own view, error text and picture, so the renderer is the only thing they
    // share. What is tested is its handling of calls that arrive together.
    Ptr<KBX::GLView> views[3] = {loneVehicleView(), loneVehicleView(), loneVehicleView()};
    std::string errors[3];
    KBXPict pictures[3];
    std::vector<std::thread> callers;
    for (int i = 0; i < 3; ++i)
        callers.emplace_back([&, i] { errors[i] = renderViewToJpeg(views[i], 150, 150, &pictures[i], 75); });
    // The results may be read only after each thread has ended. A std::thread destroyed while
    // still joinable would also end the program.
    for (std::thread& caller : callers)
        caller.join();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(errors[i], "") << i;
        EXPECT_EQ(pictures[i].width, 150u) << i;
    }
}

TEST_F(ViewPictureTest, ABoxSeenAlongXShowsItsColour) {
    Ptr<IItem3d> item(new Item3dImpl("box", 1000, 1000, 1000, 1, 0xFF3070C0));
    // The box stands out of the van's far end, in front of its doors.
    Ptr<PackResultElement> element =
        loadedElement(vanOfSides(1000, 1000, 1000), {oneBox(placed(item, 500, 0, 0))});
    // The box spans 500 to 1500 along x and the van ends at 1000, so half of the box stands out
    // towards the eye of the x view, which lies on the positive side.
    Ptr<KBX::GLView> view(new KBX::GLView(resultOf({element})));
    view->applyDescription("view=x vehicle=0");
    KBXPict picture;
    ASSERT_EQ(renderViewToJpeg(view, 120, 120, &picture, 100), "");
    const DecodedJpeg image = decodeJpeg(picture.data, static_cast<size_t>(picture.size));
    ASSERT_TRUE(image.ok);
    // The middle pixel lies well inside the box's face, away from edges. At quality 100, a
    // tolerance of 4 per channel covers the compression loss.
    const uint8_t* centre = image.at(image.width / 2, image.height / 2);
    EXPECT_NEAR(centre[0], 0x30, 4);
    EXPECT_NEAR(centre[1], 0x70, 4);
    EXPECT_NEAR(centre[2], 0xC0, 4);
}

TEST_F(ViewPictureTest, ATooFlatPictureFailsAndLeavesThePicture) {
    Ptr<KBX::GLView> view = loneVehicleView();
    KBXPict picture = presetPicture();
    CountingFactory counting;
    // The vehicle is wider than high, so 1 x 1 is fitted to a height of 0, as in the table's row
    // for ratio 2.0. One factory call shows that it stops after the measuring surface.
    const std::string error = renderViewToJpeg(view, 1, 1, &picture, 75, counting.factory());
    EXPECT_EQ(error.rfind("ERROR OpenGL: ", 0), 0u) << error;
    EXPECT_EQ(counting.calls, 1);
    expectPreset(picture);
    // Larger than the context can hold.
    const std::string tooLarge = renderViewToJpeg(view, 40000, 40000, &picture, 75, counting.factory());
    EXPECT_EQ(tooLarge.rfind("ERROR OpenGL: ", 0), 0u) << tooLarge;
    // The counter runs on from the first part, so 2 means that this request also ended after its
    // one measuring surface.
    EXPECT_EQ(counting.calls, 2);
    expectPreset(picture);
}

TEST_F(ViewPictureTest, FailingSurfacesGiveTheirTextAndLeaveThePicture) {
    Ptr<KBX::GLView> view = loneVehicleView();
    // A picture takes two surfaces, one to measure and one for the final size, and each of them
    // fails once. The call count shows that no further surface is asked for after the failure.
    for (int failAt : {1, 2}) {
        KBXPict picture = presetPicture();
        CountingFactory counting;
        counting.failAt = failAt;
        EXPECT_EQ(renderViewToJpeg(view, 300, 300, &picture, 75, counting.factory()),
                  "ERROR OpenGL: eglMakeCurrent failed (0x3002)")
            << failAt;
        EXPECT_EQ(counting.calls, failAt);
        expectPreset(picture);
        // The caller's context must be current again after an error as well, not only after a
        // finished picture.
        EXPECT_EQ(eglGetCurrentContext(), callersContext) << failAt;
    }
    KBXPict picture = presetPicture();
    // A real surface whose framebuffer cannot be complete names the check and its code.
    int calls = 0;
    // The first call gives a usable surface so that measuring succeeds; the second has no pixels,
    // so the failure comes from the final one. Only the start of the text is compared, which
    // leaves the code after 0x open.
    auto emptyFinal = [&calls](int width, int height) {
        return ++calls == 1 ? makeHeadlessSurface(width, height) : makeHeadlessSurface(0, 0);
    };
    const std::string incomplete = renderViewToJpeg(view, 300, 300, &picture, 75, emptyFinal);
    EXPECT_EQ(incomplete.rfind("ERROR OpenGL: the framebuffer is incomplete (0x", 0), 0u) << incomplete;
    expectPreset(picture);
    EXPECT_EQ(eglGetCurrentContext(), callersContext);
    // An exception from the factory must not reach the caller but become an error text. That text
    // is compared letter for letter, so changing it in the renderer means changing it here.
    auto throwing = [](int, int) -> std::unique_ptr<GLSurface> { throw std::bad_alloc(); };
    EXPECT_EQ(renderViewToJpeg(view, 300, 300, &picture, 75, throwing), "ERROR OpenGL: unhadled exception.");
    expectPreset(picture);
    // A null surface has to be reported as an error too, not dereferenced. Only the prefix is
    // fixed.
    auto none = [](int, int) -> std::unique_ptr<GLSurface> { return nullptr; };
    EXPECT_EQ(renderViewToJpeg(view, 300, 300, &picture, 75, none).rfind("ERROR OpenGL: ", 0), 0u);
    expectPreset(picture);
}

TEST_F(ViewPictureTest, TheCallersOwnContextDrawsTitlesAgainAfterCreateText) {
    Ptr<KBX::GLView> view(new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {1})})));
    view->createText(surface->key());
    view->applyDescription("vehicle=0");
    // Polygons are counted through the feedback buffer, so titles show as extra polygons and no
    // pixels need comparing.
    auto paint = [&] { return polygonsOf(recordFeedback([&] { view->drawResult(); })).size(); };
    const size_t without = paint();
    view->drawOptions()->show_box_title = 1;
    const size_t with = paint();
    // Without this difference, the last check would pass even if the titles were never drawn
    // again.
    ASSERT_GT(with, without);

    KBXPict picture;
    ASSERT_EQ(renderViewToJpeg(view, 200, 200, &picture, 75), "");
    EXPECT_EQ(eglGetCurrentContext(), callersContext);
    ASSERT_TRUE(surface->makeCurrent());
    // The text belongs to the context whose key it was made with, and the picture made in between
    // let it go. It must be created again, with this context current, before the next paint.
    view->createText(surface->key());
    EXPECT_EQ(paint(), with);
}

TEST_F(ViewPictureTest, APictureWithoutTitlesLetsTheCallersTextGo) {
    // No glyph lists are made for it, yet the caller's context must make its own text anew after.
    Ptr<KBX::GLView> view(new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {1})})));
    view->createText(surface->key());
    // The text has to exist first; otherwise finding null at the end would say nothing about the
    // picture.
    ASSERT_NE(view->drawing->text, nullptr);
    KBXPict picture;
    ASSERT_EQ(renderViewToJpeg(view, 200, 200, &picture, 75), "");
    EXPECT_EQ(view->drawing->text, nullptr);
}

TEST_F(ViewPictureTest, PicturesInTheKeptContextMatchPicturesInContextsOfTheirOwn) {
    // Each picture follows the others in the picture thread's kept context, whatever state they left.
    Ptr<KBX::GLView> view(
        new KBX::GLView(resultOf({elementWithSets(vanOfSides(13600, 2450, 2700), {3, 2, 4, 1})})));
    // The descriptions differ in side, step, titles, cursor, borders and colour so that each
    // leaves the context in another state. Anything a pass forgets to set again would show in the
    // next picture.
    const char* const descriptions[] = {
        "view=iso1 vehicle=0 option.show_box_title=1",
        "view=dia1 step=2 vehicle=0 option.cursor_type=5 option.border_type=0",
        "view=x vehicle=0 color.veh_border=#00FFFFFF",
        "view=iso2 step=1 vehicle=0 option.cursor_type=3 option.border_type=1",
        "view=z vehicle=1",
    };
    // Each call builds a new surface with its own context, so the pictures made through it cannot
    // inherit state from earlier ones.
    auto ownContext = [](int width, int height) -> std::unique_ptr<GLSurface> {
        return std::make_unique<HeadlessGLSurface>(width, height);
    };
    // The second round also draws the first description after the last one, an order the first
    // round does not reach.
    for (int round = 0; round < 2; ++round)
        for (const char* description : descriptions) {
            KBXPict kept, alone;
            view->applyDescription(description);
            ASSERT_EQ(renderViewToJpeg(view, 300, 300, &kept, 90), "") << description;
            view->applyDescription(description);
            ASSERT_EQ(renderViewToJpeg(view, 300, 300, &alone, 90, ownContext), "") << description;
            // The sizes must agree before memcmp reads that many bytes from both. Comparing the
            // streams is enough, since equal pixels at equal quality give equal bytes from the
            // same compressor.
            ASSERT_EQ(kept.size, alone.size) << description;
            EXPECT_EQ(std::memcmp(kept.data, alone.data, static_cast<size_t>(kept.size)), 0) << description;
        }
    EXPECT_EQ(eglGetCurrentContext(), callersContext);
}

// A report's build keeps each side's boxes drawn for the next step: every picture is the one drawn whole,
// blocks, drums and turned boxes among the boxes, whatever the cursor, and also for steps shown again.
TEST_F(ViewPictureTest, PicturesOnKeptBoxesAreThePicturesDrawnWhole) {
    Ptr<RowBlock> block(new RowBlock(makeItem(500, 600, 400), 2));
    Ptr<Item3dImpl> drum(new Item3dImpl("drum", 300, 300, 500));
    drum->setKind(kindCylinder);
    // Frames serve from `fewestBoxes` on and take the boxes they lack every `catchUp` steps.
    const int base = GLBoxFrames::fewestBoxes;
    const int catchUp = static_cast<int>(GLBoxFrames::catchUp);
    std::vector<Ptr<IPackedSet>> sets;
    // The load is sized from the two constants, so the steps below stay within it even when the
    // constants change.
    for (int i = 0; i < base + 2 * catchUp; ++i) {
        // The boxes fill rows of ten, six rows to a layer. Number 75, for example, stands at x
        // 1500, y 600 and z 300.
        const int32_t x = (i % 10) * 300, y = (i / 10 % 6) * 600, z = (i / 60) * 300;
        // The first test wins where both hold: number 38 leaves 3 on division by 7 and 5 by 11,
        // and becomes a block. Of the plain boxes, those that leave 1 on division by 5 are turned.
        if (i % 7 == 3)
            sets.push_back(oneBox(place(block, 0, x, y, z)));
        else if (i % 11 == 5)
            sets.push_back(oneBox(place(drum, 0, x, y, z)));
        else
            sets.push_back(oneBox(place(makeItem(300, 600, 300), i % 5 == 1 ? 16 : 0, x, y, z)));
    }
    Ptr<VehLorry> lorry(new VehLorry);
    lorry->setSize(0, 3000);
    lorry->setSize(1, 3600);
    lorry->setSize(2, 1800);
    Ptr<KBX::GLView> kept(new KBX::GLView(resultOf({loadedElement(lorry, sets)})));
    // Both views share one pack result, so they draw the same objects, and keepBoxes is the only
    // setting that tells them apart.
    Ptr<KBX::GLView> whole(new KBX::GLView(kept->packResult));
    kept->drawing->keepBoxes = true;
    const auto keptFrames = [] {
        size_t frames = 0;
        // The frames belong to the context held by the picture thread, so they are counted there.
        // The count is written by reference to a local, so run must not return before the work is
        // done.
        PictureThread::run([&frames] { frames = HeadlessGLContext::kept().boxFrames().size(); });
        return frames;
    };
    // The steps cover one below the threshold, the threshold itself and both sides of a catch-up,
    // then go back to smaller steps, where a frame must not show boxes placed later. With three
    // options and five sides, 135 pictures are compared.
    for (const char* options : {"option.cursor_type=5 option.border_type=0", "option.cursor_type=1",
                                "option.cursor_type=3 option.show_box_arrow=0 color.veh_border=#00FFFFFF"})
        for (int step : {base - 1, base, base + 1, base + 2, base + catchUp + 1, base + catchUp + 2,
                         base + 2 * catchUp, base + 2, base + 9})
            for (const char* side : {"dia1", "dia2", "x", "y", "z"}) {
                const std::string description =
                    "view=" + std::string(side) + " step=" + std::to_string(step) + " vehicle=0 " + options;
                KBXPict onKept, drawnWhole;
                kept->applyDescription(description);
                ASSERT_EQ(renderViewToJpeg(kept, 200, 200, &onKept, 90), "") << description;
                whole->applyDescription(description);
                ASSERT_EQ(renderViewToJpeg(whole, 200, 200, &drawnWhole, 90), "") << description;
                ASSERT_EQ(onKept.size, drawnWhole.size) << description;
                EXPECT_EQ(std::memcmp(onKept.data, drawnWhole.data, static_cast<size_t>(onKept.size)), 0)
                    << description;
            }
    // At least one frame for each of the five sides proves that the kept view really used them;
    // otherwise the equal pictures and the zero after forgetting would prove nothing.
    EXPECT_GE(keptFrames(), 5u);
    forgetKeptBoxes();
    EXPECT_EQ(keptFrames(), 0u);
    EXPECT_EQ(eglGetCurrentContext(), callersContext);
}

TEST(JpegCompressTest, KindsGiveTheirComponents) {
    // Kinds 2 and 3 both take three bytes per pixel and kind 1 takes one, so the pixel buffer is
    // sized from the component count.
    const struct { int kind, components; } cases[] = {{1, 1}, {2, 3}, {3, 3}};
    for (const auto& c : cases) {
        std::vector<uint8_t> pixels(8 * 8 * c.components);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7);
        std::vector<uint8_t> stream;
        const int length = compressJpeg(pixels.data(), stream, 8, 8, 100, c.kind);
        ASSERT_GT(length, 0) << c.kind;
        // The returned length and the vector's size must agree, because callers may use either to
        // find the end of the stream.
        EXPECT_EQ(stream.size(), static_cast<size_t>(length));
        const DecodedJpeg image = decodeJpeg(stream.data(), stream.size());
        ASSERT_TRUE(image.ok) << c.kind;
        EXPECT_EQ(image.components, c.components) << c.kind;
        EXPECT_EQ(image.width, 8);
        EXPECT_EQ(image.height, 8);
    }
}

TEST(JpegCompressTest, TinyImagesFitAndBadOnesFail) {
    // A 1 × 1 stream is far longer than its three bytes of pixels.
    const uint8_t one[3] = {10, 200, 30};
    std::vector<uint8_t> stream;
    const int length = compressJpeg(one, stream, 1, 1, 100, 3);
    EXPECT_GT(length, 3);
    const DecodedJpeg image = decodeJpeg(stream.data(), stream.size());
    ASSERT_TRUE(image.ok);
    EXPECT_NEAR(image.at(0, 0)[1], 200, 4);

    std::vector<uint8_t> white(8 * 8 * 3, 255);
    // This success leaves bytes in the stream, so the empty stream after the next call shows that
    // a failure clears older output.
    EXPECT_GT(compressJpeg(white.data(), stream, 8, 8, 100, 3), 0);
    EXPECT_EQ(compressJpeg(white.data(), stream, 0, 8, 100, 3), 0);
    EXPECT_TRUE(stream.empty());
    // Kind 4 lies just past the last one known, and is refused with 0 like a bad size.
    EXPECT_EQ(compressJpeg(white.data(), stream, 8, 8, 100, 4), 0);
}

TEST(KBXPictTest, CopiesOwnTheirBytesOrAreEmpty) {
    KBXPict empty;
    EXPECT_EQ(empty.width, 0u);
    EXPECT_EQ(empty.data, nullptr);

    KBXPict full = presetPicture();
    KBXPict copy(full);
    // Separate buffers are required: with a shared one, changing or releasing one picture would
    // affect the other.
    EXPECT_NE(copy.data, full.data);
    expectPreset(copy);
    EXPECT_EQ(copy.data[3], 0); // one byte more than the size

    // With no positive size, a copy comes out wholly empty, width and height included, although
    // the source still has a buffer and its 7 x 5.
    for (int32_t size : {0, -4}) {
        KBXPict odd = presetPicture();
        odd.size = size;
        const KBXPict zero(odd);
        EXPECT_EQ(zero.width, 0u);
        EXPECT_EQ(zero.height, 0u);
        EXPECT_EQ(zero.data, nullptr);
        EXPECT_EQ(zero.size, 0);
        // The true size is put back before the picture is destroyed.
        odd.size = 3;
    }
    // The opposite case: a size of 5 but a null buffer. The copy must not read from it and comes
    // out empty as well.
    KBXPict noBytes;
    noBytes.width = 9;
    noBytes.size = 5;
    const KBXPict zero(noBytes);
    EXPECT_EQ(zero.width, 0u);
    EXPECT_EQ(zero.size, 0);

    KBXPict assigned;
    assigned = full;
    expectPreset(assigned);
    // Assigning an empty picture over a full one must drop the old bytes and size, not keep them.
    assigned = empty;
    EXPECT_EQ(assigned.data, nullptr);
    EXPECT_EQ(assigned.width, 0u);
}
