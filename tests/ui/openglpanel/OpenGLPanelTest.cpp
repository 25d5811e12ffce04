// The OpenGL panel on a display (run under a virtual X server): its callbacks with the context current,
// its pure rules (pixel-format flags, print placement, extension words), fonts, textures and files.
#include "ui/openglpanel/OpenGLPanel.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"
#include "support/ui/UiTest.h"

#include <GL/gl.h>
#include <QOpenGLContext>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(OpenGLPanelRules, PixelFormatFlagsKeepExactlyOneOfGdiAndDoubleBuffer) {
    const TPFDFlags other = f_PFD_DRAW_TO_WINDOW | f_PFD_STEREO;
    struct Case {
        TPFDFlags current, wanted, stored;
    };
    // Asking for both flags or for neither gives the one that is not current: from GDI it is
    // double buffering, and the reverse. The other bits pass through.
    const Case cases[] = {
        {f_PFD_DOUBLEBUFFER, other | f_PFD_SUPPORT_GDI | f_PFD_DOUBLEBUFFER, other | f_PFD_SUPPORT_GDI},
        {f_PFD_SUPPORT_GDI, other | f_PFD_SUPPORT_GDI | f_PFD_DOUBLEBUFFER, other | f_PFD_DOUBLEBUFFER},
        {f_PFD_SUPPORT_GDI, other, other | f_PFD_DOUBLEBUFFER},
        {f_PFD_DOUBLEBUFFER, other, other | f_PFD_SUPPORT_GDI},
        {f_PFD_DOUBLEBUFFER, other | f_PFD_SUPPORT_GDI, other | f_PFD_SUPPORT_GDI},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pfdFlagsRule(c.current, c.wanted), c.stored) << c.current << " " << c.wanted;
}

TEST(OpenGLPanelRules, PrintPlacement) {
    int ppi = 96;
    EXPECT_EQ(printRectangle(pglNone, QSize(300, 200), ppi, QSize(600, 600), QSize(4800, 6600)),
              QRect(108, 108, 300, 200));
    // 192 x 96 pixels at 96 per inch are 2 x 1 inches, which makes 1200 x 600 dots at the
    // printer's 600 per inch.
    EXPECT_EQ(printRectangle(pglProportional, QSize(192, 96), ppi, QSize(600, 600), QSize(4800, 6600)),
              QRect(108, 108, 1200, 600));
    // A resolution of zero is replaced by 96 in the caller's own variable, so it has to be passed
    // as one.
    int unset = 0;
    printRectangle(pglProportional, QSize(192, 96), unset, QSize(600, 600), QSize(4800, 6600));
    EXPECT_EQ(unset, 96);
    // Fitting keeps the aspect and fills the printable area along the limiting side.
    EXPECT_EQ(printRectangle(pglPrintToFit, QSize(400, 200), ppi, QSize(600, 600), QSize(4816, 6600)),
              QRect(108, 108, 4600, 2300));
    // Here the height limits: 6616 - 216 = 6400, and a quarter of it is the width. Filling the
    // width of 4600 would take a height of 18400.
    EXPECT_EQ(printRectangle(pglPrintToFit, QSize(100, 400), ppi, QSize(600, 600), QSize(4816, 6616)),
              QRect(108, 108, 1600, 6400));
}

TEST(OpenGLPanelRules, ExtensionsAreWholeWords) {
    const char* list = "GL_ARB_multitexture GL_EXT_abgr GL_ARB_texture_cube_map";
    EXPECT_TRUE(hasExtensionWord(list, "GL_EXT_abgr"));
    EXPECT_TRUE(hasExtensionWord(list, "GL_ARB_texture_cube_map"));
    // A plain substring search would find this name at the start of GL_ARB_texture_cube_map; the
    // match has to end where the word does.
    EXPECT_FALSE(hasExtensionWord(list, "GL_ARB_texture"));
    EXPECT_FALSE(hasExtensionWord(list, "gl_ext_abgr"));
    EXPECT_FALSE(hasExtensionWord(nullptr, "GL_EXT_abgr"));
}

TEST(OpenGLPanelOnScreen, InitRunsOnceWithTheContextCurrentThenResizeAndPaint) {
    std::vector<std::string> calls;
    bool currentInInit = false;
    TOpenGLPanel panel;
    panel.OnPreInit = [&](QObject*) { calls.push_back("preinit"); };
    panel.OnInit = [&](QObject*) {
        calls.push_back("init");
        currentInInit = QOpenGLContext::currentContext() != nullptr;
    };
    panel.OnResize = [&](QObject*) { calls.push_back("resize"); };
    panel.OnPaint = [&](QObject*) {
        calls.push_back("paint");
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    panel.resize(64, 48);
    panel.show();
    // The paint comes from the event loop, not from show() itself. Once it is in the log, the
    // calls expected before it must be there too.
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::count(calls.begin(), calls.end(), "paint") > 0; }));
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "preinit");
    EXPECT_EQ(calls[1], "init");
    EXPECT_EQ(calls[2], "resize");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init"), 1);
    EXPECT_TRUE(currentInInit);
    EXPECT_TRUE(panel.hasContext());
    EXPECT_NE(panel.key(), 0u);

    // The blue comes from the clear in OnPaint, so the pixel shows that the picture holds what the
    // handler drew.
    const QImage picture = panel.grabPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(QColor(picture.pixel(10, 10)), QColor(0, 0, 255));

    // Saved as a BMP through a temporary name.
    testsupport::TempDir dir;
    const std::string path = dir.file("panel.bmp");
    ASSERT_TRUE(panel.SaveOpenGLPanelToFile(path));
    QImage saved(QString::fromStdString(path), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), picture.size());
    EXPECT_EQ(QColor(saved.pixel(5, 5)), QColor(0, 0, 255));

    // The extension list belongs to a context, so one has to be current for the query. "GL_"
    // begins the names of extensions but is none itself.
    ASSERT_TRUE(panel.makeCurrent());
    EXPECT_FALSE(panel.QueryOpenGLExtention("GL_"));
    panel.doneCurrent();
}

TEST(OpenGLPanelOnScreen, NoPaintHandlerPaintsNothing) {
    TOpenGLPanel panel;
    int inits = 0;
    panel.OnInit = [&](QObject*) { ++inits; };
    panel.resize(32, 32);
    panel.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return inits == 1; }));
    EXPECT_EQ(panel.font3D(), nullptr); // fonts only when enabled
}

// OpenGL takes the first row of texture data as the bottom one, while QImage counts rows from the
// top, so the loader has to turn the picture over. Four different colours make a swapped row,
// column or channel show.
TEST(OpenGLPanelFiles, TextureStartsWithTheBottomRow) {
    testsupport::TempDir dir;
    const std::string path = dir.file("t.bmp");
    QImage picture(2, 2, QImage::Format_RGB888);
    picture.setPixelColor(0, 0, QColor(255, 0, 0)); // top left
    picture.setPixelColor(1, 0, QColor(0, 255, 0));
    picture.setPixelColor(0, 1, QColor(0, 0, 255)); // bottom left
    picture.setPixelColor(1, 1, QColor(10, 20, 30));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
    std::unique_ptr<BMPTexture> rgb(TOpenGLPanel::LoadBMPTexture(path, false));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->components, 3);
    EXPECT_EQ(rgb->format, unsigned(GL_RGB));
    EXPECT_EQ(std::vector<uint8_t>(rgb->pixels.begin(), rgb->pixels.begin() + 6),
              (std::vector<uint8_t>{0, 0, 255, 10, 20, 30}));
    std::unique_ptr<BMPTexture> rgba(TOpenGLPanel::LoadBMPTexture(path, true));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->format, unsigned(GL_RGBA));
    // With alpha a row takes 2 * 4 = 8 bytes: byte 3 is the first texel's alpha, filled in as
    // opaque, and byte 8 begins the upper row.
    EXPECT_EQ(rgba->pixels[3], 255);
    EXPECT_EQ(rgba->pixels[8], 255); // the top row's red comes last
    EXPECT_EQ(TOpenGLPanel::LoadBMPTexture(dir.file("missing.bmp"), false), nullptr);
}

class OpenGLPanelFonts : public testsupport::HeadlessGLTest {};

TEST_F(OpenGLPanelFonts, TextSizeAndRange) {
    TOpenGLPanel panel;
    OpenGLFont3D* font = panel.Create3DFont(panel.Font3D_Type, 32, 96, 0.0f, 0.25f, f_WGL_FONT_POLYGONS);
    ASSERT_NE(font, nullptr);
    // The metrics are indexed from the font's first character, 32: W is 87 and has entry 55, A is
    // 65 and has entry 33.
    const GlyphMetricsRecord& w = font->glyphMetrics['W' - 32];
    const GlyphMetricsRecord& a = font->glyphMetrics['A' - 32];
    ASSERT_GT(w.blackBoxX, 0.0f);
    double size[3] = {-1, -1, -1};
    TOpenGLPanel::Get3DTextSize(font, "W", size);
    EXPECT_FLOAT_EQ(size[0], w.blackBoxX);
    EXPECT_FLOAT_EQ(size[1], w.blackBoxY);
    EXPECT_FLOAT_EQ(size[2], 0.25f);
    TOpenGLPanel::Get3DTextSize(font, "AW", size);
    // A letter before the last counts with its full advance, the last with its black box alone, so
    // no space is added after the text.
    EXPECT_FLOAT_EQ(size[0], a.cellIncX + w.blackBoxX);
    // One character outside the font makes the whole size zero; A and W are not summed, and
    // nothing stays from the call before.
    TOpenGLPanel::Get3DTextSize(font, "A\x10W", size); // below the first glyph
    EXPECT_EQ(size[0], 0.0);
    EXPECT_EQ(size[1], 0.0);
    EXPECT_EQ(size[2], 0.0);
    // DeleteFont also clears the caller's pointer, so no dangling one is left behind.
    TOpenGLPanel::DeleteFont(font);
    EXPECT_EQ(font, nullptr);
}

TEST_F(OpenGLPanelFonts, BitmapTextOutsideTheFontDrawsNothing) {
    TOpenGLPanel panel;
    QFont big("DejaVu Sans");
    big.setPixelSize(40);
    OpenGLFont2D* font = panel.Create2DFont(big, 32, 96);
    ASSERT_NE(font, nullptr);
    auto drawn = [&](const std::string& text) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The colour has to be set before the raster position: OpenGL fixes the colour of bitmaps
        // when glRasterPos is called.
        glColor3f(1, 1, 1);
        glRasterPos2f(-0.9f, -0.5f);
        TOpenGLPanel::Draw2DText(font, text);
        glFinish();
        const std::vector<uint8_t> rgba = surface->readRgba();
        int lit = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            lit += rgba[i] > 128;
        return lit;
    };
    EXPECT_GT(drawn("MW"), 50);
    // 0x1f is 31, one below the first glyph. M and W are in the font, yet nothing of the string is
    // drawn.
    EXPECT_EQ(drawn(std::string("M\x1fW")), 0);
    TOpenGLPanel::DeleteFont(font);
}

} // namespace
