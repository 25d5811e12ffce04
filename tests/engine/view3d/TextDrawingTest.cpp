// 3D text: glyph lists, measuring, the six faces, box titles and the lists of separate contexts.
#include "engine/view3d/GLDraw.h"
#include "engine/view3d/GLText.h"
#include "support/BoxFixtures.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Extents (sorted) of the text's vertices near each of the six faces of the box [0, size]^3 scaled.
std::vector<std::array<double, 2>> faceExtents(const std::vector<GLPrimitive>& all, const double size[3]) {
    // Results are stored by axis, the face at 0 before the face at size[axis]: entries 0 and 1 are
    // the X faces, 2 and 3 the Y faces, 4 and 5 the Z faces. The tests index by this order.
    std::vector<std::array<double, 2>> out;
    for (int axis = 0; axis < 3; ++axis) {
        for (double level : {0.0, size[axis]}) {
            // The bounds start inverted, so the first vertex found replaces both.
            double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
            bool any = false;
            for (const GLPrimitive& p : all)
                for (const GLVertex& v : p.vertices) {
                    const double c[3] = {v.x, v.y, v.z};
                    // Text counts for a face when it lies within 2 mm of its plane. A vertex close
                    // to an edge can count for more than one face.
                    if (std::fabs(c[axis] - level) > 2.0)
                        continue;
                    any = true;
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = std::min(lo[k], c[k]);
                        hi[k] = std::max(hi[k], c[k]);
                    }
                }
            if (!any) {
                // A face without text still gets an entry, otherwise the indexes of the later
                // faces would shift.
                out.push_back({0, 0});
                continue;
            }
            // The two axes lying in the face; for axis 1 these are 2 and 0.
            std::array<double, 2> e = {hi[(axis + 1) % 3] - lo[(axis + 1) % 3],
                                       hi[(axis + 2) % 3] - lo[(axis + 2) % 3]};
            // After sorting, [0] is the shorter and [1] the longer side, so it does not matter
            // which way the text runs on a face.
            std::sort(e.begin(), e.end());
            out.push_back(e);
        }
    }
    return out;
}

} // namespace

class TextDrawingTest : public HeadlessGLTest {
protected:
    // The box starts at the origin, so its far corner equals the size that the tests pass to
    // faceExtents.
    std::vector<GLPrimitive> recordText(GLText& text, float x1, float y1, float z1, const std::string& s) {
        return recordFeedback([&] { text.draw(0, 0, 0, x1, y1, z1, 0xFF336699, 1.0, s); });
    }
};

TEST_F(TextDrawingTest, OneCharacterOnACubeHasTheSameScaleOnEveryFace) {
    GLText text(surface->key());
    const auto [w, h] = text.extent("W");
    // Both must be positive before the scale below divides by the larger one.
    ASSERT_GT(w, 0.0f);
    ASSERT_GT(h, 0.0f);
    const double cube[3] = {1000, 1000, 1000};
    const auto extents = faceExtents(recordText(text, 1000, 1000, 1000, "W"), cube);
    ASSERT_EQ(extents.size(), 6u);
    // The text may fill 80 % of the edge, 800 of 1000 mm, and its larger measure decides the
    // scale.
    const double s = 800.0 / std::max(w, h);
    // The drawn width comes from the glyph's blackBoxX, while the full width w still takes part in
    // the scale. Hence the wider tolerance here than between the faces.
    EXPECT_NEAR(extents[0][1], std::max(text.glyphMetrics['W'].blackBoxX, h) * s, 1.5);
    for (const auto& e : extents) {
        EXPECT_NEAR(e[0], extents[0][0], 0.05);
        EXPECT_NEAR(e[1], extents[0][1], 0.05);
        EXPECT_LE(e[1], 800.05);
    }
}

TEST_F(TextDrawingTest, SideFacesOfAFlatBoxGetSmallText) {
    GLText text(surface->key());
    const double flat[3] = {1000, 1000, 10};
    const auto extents = faceExtents(recordText(text, 1000, 1000, 10, "Box"), flat);
    // The short edge is 10 mm, so 80 % allows 8 mm; the rest is tolerance.
    for (int face : {0, 1, 2, 3}) // the X and Y faces
        EXPECT_LE(extents[face][0], 8.05) << face;
    EXPECT_GT(extents[4][1], 100.0);
    EXPECT_GT(extents[5][1], 100.0);
}

TEST_F(TextDrawingTest, Cp1251BytesAreMeasuredAndDrawnEmptyTextIsNot) {
    GLText text(surface->key());
    // One byte is one character. 0xFF is also the highest index into the glyph tables and would be
    // -1 if taken as a signed char.
    for (const std::string s : {"\xFF", "\xDF\xF9\xE8\xEA"}) { // "я", "Ящик"
        EXPECT_GT(text.extent(s).first, 0.0f);
        EXPECT_GT(text.extent(s).second, 0.0f);
        EXPECT_FALSE(polygonsOf(recordText(text, 1000, 1000, 1000, s)).empty());
    }
    EXPECT_EQ(text.extent(""), std::make_pair(0.0f, 0.0f));
    EXPECT_TRUE(recordText(text, 1000, 1000, 1000, "").empty());
    // 0x98 stands for no character in windows-1251.
    EXPECT_EQ(text.extent("\x98"), std::make_pair(0.0f, 0.0f));
}

TEST_F(TextDrawingTest, TitlesNeedTheDrawerAndTheOption) {
    Ptr<GLDraw> draw(new GLDraw);
    Ptr<Item3dImpl> item(new Item3dImpl("crate", 1000, 800, 600, 1, 0xFF204080));
    const Ptr<IBoxPos3d> box = place(item, 0, 0, 0, 0);
    // Records anew at each call, so the same lambda shows the effect of the option set just before
    // it.
    auto polygons = [&] { return polygonsOf(recordFeedback([&] { draw->drawBoxPos(box, 1.0); })).size(); };
    // The option alone is not enough: without a text object the count stays at the 12 polygons of
    // the plain box. The next step tries the reverse, a text object with the option off.
    draw->defaultOption->show_box_title = 1;
    EXPECT_EQ(polygons(), 12u);
    draw->createText(surface->key());
    draw->defaultOption->show_box_title = 0;
    EXPECT_EQ(polygons(), 12u);
    draw->defaultOption->show_box_title = '0'; // any value but 0 counts
    const auto all = recordFeedback([&] { draw->drawBoxPos(box, 1.0); });
    EXPECT_GT(polygonsOf(all).size(), 12u);
    // The title is shaded by shadow_range.
    const GLVertex first = polygonsOf(all).front().vertices[0];
    // The item's colour is 0xFF204080, so red is 0x20: 32 / 255 * 0.8 is about 0.100. Taking the
    // first polygon relies on the title being drawn before the box's faces.
    EXPECT_NEAR(first.r, 0x20 / 255.0 * 0.8, 0.003);
    EXPECT_NEAR(first.b, 0x80 / 255.0 * 0.8, 0.003);
}

TEST(TextContextsTest, ATextOfAnotherContextLeavesTheCurrentContextsListsAlone) {
    HeadlessGLSurface first(16, 16), second(16, 16);
    ASSERT_TRUE(first.isValid()) << first.lastError();
    ASSERT_TRUE(second.isValid()) << second.lastError();
    EXPECT_NE(first.key(), second.key());
    Ptr<GLDraw> draw(new GLDraw);
    ASSERT_TRUE(first.makeCurrent());
    auto* made = dynamic_cast<GLText*>(draw->createText(first.key()));
    ASSERT_TRUE(made);
    // Kept as a number because the next createText replaces the text object.
    const uint32_t firstBase = made->listBase;
    ASSERT_NE(firstBase, 0u);

    ASSERT_TRUE(second.makeCurrent());
    const GLuint own = glGenLists(256);
    // The test depends on this: only when both contexts use the same numbers would deleting the
    // first text's lists in the wrong context hit the lists made here.
    ASSERT_EQ(own, firstBase); // the same names in the other context
    for (GLuint i = 0; i < 256; ++i) {
        // GL_COMPILE stores the commands without running them, so the vertex needs no glBegin.
        glNewList(own + i, GL_COMPILE);
        glVertex3f(0, 0, 0);
        glEndList();
    }
    // The drawing still holds the text of the first context while the second is current. Its lists
    // must not be deleted by number here.
    auto* next = dynamic_cast<GLText*>(draw->createText(second.key()));
    ASSERT_TRUE(next);
    EXPECT_TRUE(glIsList(own));
    EXPECT_TRUE(glIsList(own + 255));
    EXPECT_NE(next->listBase, own);

    // A text made again for the same context deletes its predecessor's lists.
    const uint32_t nextBase = next->listBase;
    // Key and current context now match those of the previous text, so its lists can go. The new
    // object is fetched from draw->text afterwards, and next is not used again.
    draw->createText(second.key());
    EXPECT_TRUE(glIsList(own));
    const auto* last = dynamic_cast<GLText*>(draw->text);
    // This also needs the new block to lie apart from the old one, since reused numbers would be
    // lists again.
    EXPECT_FALSE(glIsList(nextBase));
    EXPECT_FALSE(glIsList(nextBase + 255));
    // A character's list is found at listBase plus its code.
    EXPECT_TRUE(glIsList(last->listBase + 'A'));
    second.doneCurrent();
}

TEST(HeadlessSurfaceTest, RendersAndReadsBackBottomRowFirst) {
    HeadlessGLSurface surface(8, 4);
    ASSERT_TRUE(surface.makeCurrent()) << surface.lastError();
    EXPECT_EQ(surface.width(), 8);
    EXPECT_EQ(surface.height(), 4);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear respects the scissor box, so the second clear colours only row 0, which in OpenGL is
    // the bottom one.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<uint8_t> pixels = surface.readRgba();
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    // The first four bytes are the bottom left pixel, blue; the last four are the top right one,
    // still red from the first clear.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 4, pixels.end()), (std::vector<uint8_t>{255, 0, 0, 255}));
    surface.doneCurrent();
}
