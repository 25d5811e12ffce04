// The panel's fonts: 3D glyphs from the drawing's outlines, 2D glyphs rasterised by Qt into bitmaps.
#include "engine/view3d/GLText.h"
#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/QtText.h"

#include <GL/gl.h>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>

namespace {

// Text is drawn whole or not at all: one byte outside the font's range rejects it. The bytes are
// read as unsigned, so codes above 127 do not turn negative.
bool inFont(int firstGlyph, int glyphCount, const std::string& text) {
    for (unsigned char c : text)
        if (c < firstGlyph || c >= firstGlyph + glyphCount)
            return false;
    return true;
}

void callGlyphLists(int listBase, int firstGlyph, const std::string& text) {
    glPushAttrib(GL_LIST_BIT);
    // glCallLists adds each byte to the base, so the first glyph's code is taken off beforehand.
    // With lists from 1 and first glyph 32, 'A' (65) calls list 1 - 32 + 65 = 34; a negative base
    // wraps as unsigned and comes out right. The pushed attribute gives the caller's base back.
    glListBase(static_cast<GLuint>(listBase - firstGlyph));
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

// One glyph as a bitmap list: rows from the bottom, most significant bit first, white on the pen.
void compileBitmapGlyph(const QFont& font, unsigned char code) {
    const QString glyph = toQString(std::string(1, static_cast<char>(code)));
    QFontMetrics metrics(font);
    // The box is relative to the pen position on the baseline, so its top is usually negative.
    const QRect box = metrics.boundingRect(glyph);
    const int advance = metrics.horizontalAdvance(glyph);
    // A space can have an empty box, and a QImage of zero size cannot be painted on; one blank
    // pixel stands in.
    const int w = std::max(1, box.width());
    const int h = std::max(1, box.height());
    QImage picture(w, h, QImage::Format_Grayscale8);
    picture.fill(0);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Shifts the glyph so that its box begins at the image's corner.
        painter.drawText(-box.x(), -box.y(), glyph);
    }
    // Rows are rounded up to whole bytes: 10 pixels take 2.
    const int rowBytes = (w + 7) / 8;
    std::vector<GLubyte> bits(static_cast<size_t>(rowBytes) * h, 0);
    for (int r = 0; r < h; ++r) {
        const uchar* line = picture.constScanLine(h - 1 - r);
        // Smoothed edges are cut at half brightness. Pixel 10 of a row sets bit 0x80 >> 2 = 0x20
        // in byte 1.
        for (int x = 0; x < w; ++x)
            if (line[x] > 127)
                bits[static_cast<size_t>(r) * rowBytes + x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
    }
    // The origin is measured from the bitmap's lower left corner. A box from -7 with height 9 has
    // bottom 1, so 2 rows lie below the baseline. The advance moves the raster position on to the
    // next glyph.
    glBitmap(w, h, static_cast<GLfloat>(-box.x()), static_cast<GLfloat>(box.bottom() + 1),
             static_cast<GLfloat>(advance), 0.0f, bits.data());
}

} // namespace

// Shapes come from the shared outlines whatever font is passed; the font and the deviation are
// ignored. The caller owns the result, and null is a valid font for the drawing methods, which
// then draw nothing.
OpenGLFont3D* TOpenGLPanel::Create3DFont(const QFont&, int firstGlyph, int glyphCount, float, float extrusion,
                                         int format) {
    // Characters are single bytes, so the range must end by 256. The same bound covers the index
    // into the outlines.
    if (glyphCount <= 0 || firstGlyph < 0 || firstGlyph + glyphCount > 256)
        return nullptr;
    // The lists are one contiguous block, which callGlyphLists relies on; 0 means that none could
    // be made.
    const GLuint base = glGenLists(glyphCount);
    if (!base)
        return nullptr;
    auto* font = new OpenGLFont3D{firstGlyph, glyphCount, static_cast<int>(base), extrusion, {}};
    const auto& outlines = ZEFA::KBX::glyphOutlines();
    font->glyphMetrics.resize(glyphCount);
    for (int i = 0; i < glyphCount; ++i) {
        const auto& outline = outlines[firstGlyph + i];
        // A compiled list cannot be measured, so the metrics are kept beside it for Get3DTextSize.
        font->glyphMetrics[i] = {outline.metrics.blackBoxX, outline.metrics.blackBoxY,
                                 outline.metrics.cellIncX, outline.metrics.cellIncY};
        glNewList(base + i, GL_COMPILE);
        ZEFA::KBX::compileGlyph(outline, extrusion, format == f_WGL_FONT_LINES);
        glEndList();
    }
    return font;
}

void TOpenGLPanel::Create3DFont() {
    // The old lists go first, which needs their context current. If creation then fails, font3D_
    // is left null.
    DeleteFont(font3D_);
    font3D_ = Create3DFont(Font3D_Type, Font3D_FirstGylph, Font3D_NumGylph, Font3D_MaxDeviation,
                           Font3D_Extrustion, Font3D_Format);
}

OpenGLFont2D* TOpenGLPanel::Create2DFont(const QFont& font, int firstGlyph, int glyphCount) {
    if (glyphCount <= 0 || firstGlyph < 0 || firstGlyph + glyphCount > 256)
        return nullptr;
    const GLuint base = glGenLists(glyphCount);
    if (!base)
        return nullptr;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The glyph rows are packed to single bytes; at the usual alignment of 4, GL would step 4
    // bytes over a 2-byte row and skew the glyph. The caller's setting is put back after the loop.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < glyphCount; ++i) {
        glNewList(base + i, GL_COMPILE);
        compileBitmapGlyph(font, static_cast<unsigned char>(firstGlyph + i));
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return new OpenGLFont2D{firstGlyph, glyphCount, static_cast<int>(base)};
}

void TOpenGLPanel::Create2DFont() {
    DeleteFont(font2D_);
    font2D_ = Create2DFont(Font2D_Type, Font2D_FirstGylph, Font2D_NumGylph);
}

void TOpenGLPanel::DeleteFont(OpenGLFont3D*& font) {
    // List numbers mean something only in the context that made them, so that context, or one
    // sharing its lists, must be the current one. Without a context only the record is freed. The
    // pointer is nulled through the reference, so a second call does nothing.
    if (font && QOpenGLContext::currentContext())
        glDeleteLists(static_cast<GLuint>(font->listBase), font->glyphCount);
    delete font;
    font = nullptr;
}

void TOpenGLPanel::DeleteFont(OpenGLFont2D*& font) {
    if (font && QOpenGLContext::currentContext())
        glDeleteLists(static_cast<GLuint>(font->listBase), font->glyphCount);
    delete font;
    font = nullptr;
}

void TOpenGLPanel::Draw3DText(const OpenGLFont3D* font, const std::string& text) {
    if (!font || text.empty() || !inFont(font->firstGlyph, font->glyphCount, text))
        return;
    // callGlyphLists saves only the list state, so the winding is kept here in case a glyph's list
    // changes it.
    GLint frontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    callGlyphLists(font->listBase, font->firstGlyph, text);
    glFrontFace(static_cast<GLenum>(frontFace));
}

void TOpenGLPanel::Draw2DText(const OpenGLFont2D* font, const std::string& text) {
    if (!font || text.empty() || !inFont(font->firstGlyph, font->glyphCount, text))
        return;
    // Bitmaps land at the current raster position, which the caller sets beforehand.
    callGlyphLists(font->listBase, font->firstGlyph, text);
}

void TOpenGLPanel::Get3DTextSize(const OpenGLFont3D* font, const std::string& text, double* size) {
    if (!font || !size || text.empty())
        return;
    // `size` must hold three doubles: width, height and depth. A null font or empty text leaves it
    // untouched, while a character outside the font sets all three to zero.
    size[0] = size[1] = 0.0;
    size[2] = font->extrusion;
    for (size_t i = 0; i < text.size(); ++i) {
        const int index = static_cast<unsigned char>(text[i]) - font->firstGlyph;
        if (index < 0 || index >= font->glyphCount) {
            size[0] = size[1] = size[2] = 0.0;
            return;
        }
        const GlyphMetricsRecord& m = font->glyphMetrics[index];
        const bool last = i + 1 == text.size();
        // The last glyph counts with its ink and the others with their advance: two glyphs of
        // advance 0.6 and ink width 0.5 measure 1.1.
        size[0] += last ? m.blackBoxX : m.cellIncX;
        size[1] += last ? m.blackBoxY : m.cellIncY;
    }
}
