/*
 * Compiles glyph outlines into 256 OpenGL display lists and replays them to write a text on the
 * six faces of a box. The constructor copies the metrics and compiles the lists, so it needs its
 * context current; draw then measures the text with extent, picks one scale for each pair of
 * opposite faces and runs the lists through callLists. Each list ends by moving to the next
 * glyph's origin, so a string of bytes lays itself out with no positions passed.
 */
#include "engine/view3d/GLText.h"

#include "engine/view3d/GLDrawColors.h"

#include <GL/gl.h>

#include <algorithm>

namespace ZEFA::KBX {

namespace {

// Depth of the extruded glyph, em.
constexpr float glyphDepth = 0.001f;

} // namespace

// Edges hold four floats per segment, two end points; triangles hold two floats per corner, z
// being supplied here.
void compileGlyph(const GlyphOutline& glyph, float depth, bool outlineOnly) {
    const std::vector<float>& e = glyph.edges;
    if (outlineOnly) {
        glBegin(GL_LINES);
        for (size_t i = 0; i + 3 < e.size(); i += 4) {
            glVertex3f(e[i], e[i + 1], 0.0f);
            glVertex3f(e[i + 2], e[i + 3], 0.0f);
        }
        glEnd();
        glTranslatef(glyph.metrics.cellIncX, glyph.metrics.cellIncY, 0.0f);
        return;
    }
    const std::vector<float>& t = glyph.triangles;
    if (!t.empty()) {
        glBegin(GL_TRIANGLES);
        glNormal3f(0.0f, 0.0f, 1.0f);
        for (size_t i = 0; i + 1 < t.size(); i += 2)
            glVertex3f(t[i], t[i + 1], 0.0f);
        glNormal3f(0.0f, 0.0f, -1.0f);
        // The back face reads the corners in reverse, which flips the winding to suit the opposite
        // normal: for i = 6 the points at 4, 2 and 0 are sent. The bound of 6 also keeps the
        // unsigned index from wrapping.
        for (size_t i = t.size(); i >= 6; i -= 6) {
            glVertex3f(t[i - 2], t[i - 1], -depth);
            glVertex3f(t[i - 4], t[i - 3], -depth);
            glVertex3f(t[i - 6], t[i - 5], -depth);
        }
        glEnd();
    }
    if (!e.empty()) {
        glBegin(GL_QUADS);
        for (size_t i = 0; i + 3 < e.size(); i += 4) {
            glNormal3f(e[i + 3] - e[i + 1], e[i] - e[i + 2], 0.0f);
            glVertex3f(e[i], e[i + 1], 0.0f);
            glVertex3f(e[i], e[i + 1], -depth);
            glVertex3f(e[i + 2], e[i + 3], -depth);
            glVertex3f(e[i + 2], e[i + 3], 0.0f);
        }
        glEnd();
    }
    glTranslatef(glyph.metrics.cellIncX, glyph.metrics.cellIncY, 0.0f);
}

GLText::GLText(uint32_t contextKey) : contextKey_(contextKey) {
    const auto& glyphs = glyphOutlines();
    listBase = glGenLists(256);
    // Metrics are copied even if no lists were reserved, so extent works without them.
    for (int c = 0; c < 256; ++c)
        glyphMetrics[c] = glyphs[c].metrics;
    if (!listBase)
        return;
    for (int c = 0; c < 256; ++c) {
        glNewList(listBase + c, GL_COMPILE);
        compileGlyph(glyphs[c], glyphDepth);
        glEndList();
    }
}

void GLText::deleteLists() {
    if (listBase)
        glDeleteLists(listBase, 256);
    listBase = 0;
}

std::pair<float, float> GLText::extent(const std::string& text) const {
    float w = 0.0f, h = 0.0f;
    // Bytes are taken as unsigned, so those from 128 up do not become negative indices. Increments
    // 0.5 and 0.6 with heights 0.7 and 0.5 give (1.1, 0.7).
    for (unsigned char c : text) {
        w += glyphMetrics[c].cellIncX;
        h = std::max(h, glyphMetrics[c].blackBoxY);
    }
    return {w, h};
}

void GLText::callLists(const std::string& text) const {
    // The list base belongs to this attribute group, so the caller's own base comes back
    // afterwards. Byte c runs list listBase + c.
    glPushAttrib(GL_LIST_BIT);
    glListBase(listBase);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

void GLText::drawScaled(uint32_t colour, double factor, float scale, const std::string& text) const {
    applyColor(colour, factor);
    glScalef(scale, scale, scale);
    callLists(text);
}

void GLText::draw(float x0, float y0, float z0, float x1, float y1, float z1, uint32_t colour, double factor,
                  const std::string& text) {
    const float dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, cz = (z0 + z1) * 0.5f;
    const auto [w, h] = extent(text);
    // Blanks have a width but no height; leaving here keeps the divisions below from meeting a
    // zero.
    if (w == 0.0f || h == 0.0f || !listBase)
        return;
    // Moves to the start of the baseline, turns, then draws. The pushed matrix takes back the
    // glyph advances too.
    auto face = [&](float s, float tx, float ty, float tz, auto rotate) {
        glPushMatrix();
        glTranslatef(tx, ty, tz);
        rotate();
        drawScaled(colour, factor, s, text);
        glPopMatrix();
    };
    // On the x faces the text's height lies along y and its width along z. With dy = 100, dz =
    // 400, h = 0.8 and w = 2 the limits are 100 and 160, so the scale is 100 and the text is 80
    // high and 200 wide.
    float s = std::min(0.8f * dy / h, 0.8f * dz / w);
    // This turn sends the text's direction to negative z, hence the start at the far z end.
    face(s, x1, cy - h * s * 0.5f, cz + w * s * 0.5f, [] { glRotatef(90.0f, 0.0f, 1.0f, 0.0f); });
    face(s, x0, cy - h * s * 0.5f, cz - w * s * 0.5f, [] { glRotatef(-90.0f, 0.0f, 1.0f, 0.0f); });
    s = std::min(0.8f * dy / h, 0.8f * dx / w);
    face(s, cx - w * s * 0.5f, cy - h * s * 0.5f, z1, [] {});
    face(s, cx + w * s * 0.5f, cy - h * s * 0.5f, z0, [] { glRotatef(180.0f, 0.0f, 1.0f, 0.0f); });
    s = std::min(0.8f * dx / h, 0.8f * dz / w);
    // The later rotation acts on the glyphs first: the text is turned within its plane, then laid
    // onto the face, and reads along positive z.
    face(s, cx - h * s * 0.5f, y1, cz - w * s * 0.5f, [] {
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    });
    face(s, cx - h * s * 0.5f, y0, cz + w * s * 0.5f, [] {
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    });
}

} // namespace ZEFA::KBX
