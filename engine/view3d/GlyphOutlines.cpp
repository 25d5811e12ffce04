/*
 * Builds, once per process, the outlines and metrics of 256 glyphs, one per windows-1251 byte,
 * from the system's bold sans-serif font. Fontconfig finds the font file, FreeType walks each
 * glyph's contours through the walk callbacks, which flatten curves into points, and the GLU
 * tessellator fills the polygons with triangles. Coordinates and metrics are in em units, so the
 * user picks the size by scaling. If the font cannot be found or opened, the table is still
 * returned, with its entries left as they were created.
 */
#include "engine/view3d/GlyphOutlines.h"

#include "framework/util/TextConverter.h"

#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <list>
#include <mutex>
#include <string>

namespace ZEFA::KBX {

namespace {

// Steps of a flattened curve segment.
constexpr int curveSteps = 6;

// Gives an empty path when a step fails. The name returned by fontconfig belongs to the match, so
// it is copied before the match is destroyed.
std::string boldSansFile() {
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return path;
}

// The Unicode code point of a windows-1251 byte; 0 when the byte stands for no character.
uint32_t codePointOf(uint8_t byte) {
    const char c = static_cast<char>(byte);
    ConvertedText utf8 = cp1251ToUtf8(std::string_view(&c, 1));
    if (utf8.replaced != 0 || utf8.text.empty())
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.text.data());
    const size_t n = utf8.text.size();
    // Decodes the one character from UTF-8 by its lead byte. Byte 0xC0 arrives as D0 90 and gives
    // 0x410; byte 0x88 arrives as E2 82 AC and gives 0x20AC.
    if (s[0] < 0x80)
        return s[0];
    if (n >= 2 && (s[0] & 0xE0) == 0xC0)
        return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    if (n >= 3 && (s[0] & 0xF0) == 0xE0)
        return ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    return 0;
}

// Contours of one glyph as closed polygons of (x, y) in em units.
struct ContourWalk {
    double scale;
    std::vector<std::vector<double>> contours;
    // The last point is kept in font units, unscaled, because the curve callbacks mix it with
    // control points in those units.
    double lastX = 0.0, lastY = 0.0;

    void add(double x, double y) {
        contours.back().push_back(x * scale);
        contours.back().push_back(y * scale);
        lastX = x;
        lastY = y;
    }
};

// FreeType starts each contour with this call, so add finds a contour to append to. Returning 0
// lets the walk go on; another value would stop it.
int walkMoveTo(const FT_Vector* to, void* user) {
    auto* walk = static_cast<ContourWalk*>(user);
    walk->contours.emplace_back();
    walk->add(to->x, to->y);
    return 0;
}

int walkLineTo(const FT_Vector* to, void* user) {
    static_cast<ContourWalk*>(user)->add(to->x, to->y);
    return 0;
}

int walkConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* walk = static_cast<ContourWalk*>(user);
    // The start is saved because add overwrites the last point in the loop.
    const double x0 = walk->lastX, y0 = walk->lastY;
    // Starts at 1, as the curve's first point is already stored, and ends at t = 1, exactly on the
    // target. From (0, 0) over control (100, 200) to (200, 0), the third of six steps gives (100,
    // 100).
    for (int i = 1; i <= curveSteps; ++i) {
        const double t = static_cast<double>(i) / curveSteps, u = 1.0 - t;
        walk->add(u * u * x0 + 2 * u * t * control->x + t * t * to->x,
                  u * u * y0 + 2 * u * t * control->y + t * t * to->y);
    }
    return 0;
}

// The same flattening for a curve with two control points.
int walkCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* walk = static_cast<ContourWalk*>(user);
    const double x0 = walk->lastX, y0 = walk->lastY;
    for (int i = 1; i <= curveSteps; ++i) {
        const double t = static_cast<double>(i) / curveSteps, u = 1.0 - t;
        walk->add(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
                  u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    return 0;
}

// Collects the tessellator's triangles.
struct TriangleSink {
    std::vector<float>* triangles;
    // The tessellator keeps pointers to these vertices, and a list does not move its elements when
    // it grows, as a vector would.
    std::list<std::array<GLdouble, 3>> extra;
};

void APIENTRY sinkBegin(GLenum, void*) {}
void APIENTRY sinkEnd(void*) {}
// Registering an edge-flag callback makes GLU send separate triangles only, no fans or strips.
// That is why sinkBegin may ignore the primitive type and three vertices in a row are one
// triangle.
void APIENTRY sinkEdgeFlag(GLboolean, void*) {}
void APIENTRY sinkVertex(void* vertex, void* data) {
    auto* sink = static_cast<TriangleSink*>(data);
    const auto* v = static_cast<const GLdouble*>(vertex);
    sink->triangles->push_back(static_cast<float>(v[0]));
    sink->triangles->push_back(static_cast<float>(v[1]));
}
// GLU asks for a new vertex where contours cross or points coincide; it must outlive the polygon,
// so the sink owns it.
void APIENTRY sinkCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
    auto* sink = static_cast<TriangleSink*>(data);
    sink->extra.push_back({coords[0], coords[1], coords[2]});
    *out = sink->extra.back().data();
}

void fillGlyph(GLUtesselator* tess, const std::vector<std::vector<double>>& contours, GlyphOutline& glyph) {
    std::vector<std::vector<GLdouble>> points;
    for (auto contour : contours) {
        // The walk ends each contour on its start point.
        const size_t k = contour.size();
        // Drops the repeated end point, which would add an edge of no length: a square walked as
        // five points is kept as four. Exact comparison works because equal font coordinates were
        // scaled by the same factor.
        if (k >= 4 && contour[0] == contour[k - 2] && contour[1] == contour[k - 1])
            contour.resize(k - 2);
        // Fewer than three points enclose no area.
        if (contour.size() < 6)
            continue;
        std::vector<GLdouble> p;
        for (size_t i = 0; i + 1 < contour.size(); i += 2) {
            p.push_back(contour[i]);
            p.push_back(contour[i + 1]);
            p.push_back(0.0);
        }
        points.push_back(std::move(p));
        const size_t n = contour.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            // Wraps round, so the last point is joined to the first.
            const size_t j = (i + 1) % n;
            glyph.edges.insert(glyph.edges.end(),
                               {static_cast<float>(contour[2 * i]), static_cast<float>(contour[2 * i + 1]),
                                static_cast<float>(contour[2 * j]), static_cast<float>(contour[2 * j + 1])});
        }
    }
    TriangleSink sink{&glyph.triangles, {}};
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tess, &sink);
    // Tessellation begins only after all points are gathered, because GLU holds the addresses
    // given here until the polygon ends and the vectors must not change meanwhile.
    for (auto& p : points) {
        gluTessBeginContour(tess);
        for (size_t i = 0; i + 2 < p.size(); i += 3)
            gluTessVertex(tess, &p[i], &p[i]);
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

void buildOutlines(std::array<GlyphOutline, 256>& glyphs) {
    const std::string file = boldSansFile();
    if (file.empty())
        return;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return;
    FT_Face face = nullptr;
    // The em size becomes a divisor below, so a face reporting 0 is refused. FT_Done_FreeType also
    // discards a face that was opened.
    if (FT_New_Face(library, file.c_str(), 0, &face) || !face->units_per_EM) {
        FT_Done_FreeType(library);
        return;
    }
    GLUtesselator* tess = gluNewTess();
    if (tess) {
        using Callback = void(APIENTRY*)();
        // Under this rule contours running the same way may overlap and stay filled, while one
        // running the other way cuts a hole, as in an O.
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&sinkBegin));
        gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&sinkEnd));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&sinkEdgeFlag));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&sinkVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&sinkCombine));
    }
    const double scale = 1.0 / face->units_per_EM;
    FT_Outline_Funcs funcs{};
    funcs.move_to = &walkMoveTo;
    funcs.line_to = &walkLineTo;
    funcs.conic_to = &walkConicTo;
    funcs.cubic_to = &walkCubicTo;
    for (int c = 0; c < 256; ++c) {
        const uint32_t code = codePointOf(static_cast<uint8_t>(c));
        const FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
        // Index 0 is the font's missing-glyph sign, so such bytes keep an empty entry instead of a
        // box. Unscaled loading gives font units: an advance of 1024 in a font of 2048 units per
        // em becomes 0.5.
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        GlyphOutline& glyph = glyphs[c];
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        glyph.metrics.blackBoxX = static_cast<float>(m.width * scale);
        glyph.metrics.blackBoxY = static_cast<float>(m.height * scale);
        glyph.metrics.originX = static_cast<float>(m.horiBearingX * scale);
        glyph.metrics.originY = static_cast<float>(m.horiBearingY * scale);
        glyph.metrics.cellIncX = static_cast<float>(m.horiAdvance * scale);
        ContourWalk walk{scale, {}};
        // The metrics are already stored, so a glyph without a usable shape, such as the space,
        // still advances the text.
        if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) == 0 && tess)
            fillGlyph(tess, walk.contours, glyph);
    }
    if (tess)
        gluDeleteTess(tess);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace

const std::array<GlyphOutline, 256>& glyphOutlines() {
    static std::array<GlyphOutline, 256> glyphs;
    static std::once_flag once;
    // Threads arriving during the build wait for it, and later calls only read. A build that ended
    // early counts as done and is not repeated.
    std::call_once(once, [] { buildOutlines(glyphs); });
    return glyphs;
}

} // namespace ZEFA::KBX
