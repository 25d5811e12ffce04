#pragma once
// The glyphs of a bold sans TrueType face for the 256 bytes of windows-1251 text, as flat triangles
// and outline segments in em units. Found through fontconfig, read with FreeType and filled with the
// GLU tessellator once per process.

#include <array>
#include <vector>

namespace ZEFA::KBX {

// What the text needs of one glyph, in em units (font units / units per em).
struct GlyphMetricsFloat {
    float blackBoxX = 0.0f;
    float blackBoxY = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float cellIncX = 0.0f;
    float cellIncY = 0.0f;
};

struct GlyphOutline {
    GlyphMetricsFloat metrics;
    // Triangles of the filled glyph, three (x, y) pairs each, counter-clockwise.
    std::vector<float> triangles;
    // Segments of the flattened contours, (x0, y0, x1, y1) each.
    std::vector<float> edges;
};

// The outlines of byte codes 0 to 255; all empty when no face was found.
const std::array<GlyphOutline, 256>& glyphOutlines();

} // namespace ZEFA::KBX
