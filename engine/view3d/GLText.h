#pragma once
// 3D text: a short text written on the six faces of a box, centred, facing outwards and scaled to at
// most 80 % of each face. The glyphs are 256 display lists, one per byte of windows-1251 text.

#include "engine/view3d/GlyphOutlines.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace ZEFA::KBX {

// Compiles one glyph into the open display list: its faces extruded by `depth` (em), or only its
// outline at depth 0; then the move to the next glyph's origin.
void compileGlyph(const GlyphOutline& glyph, float depth, bool outlineOnly = false);

class IGLText {
public:
    virtual ~IGLText() = default;
    // Writes the text on the faces of the box (x0, y0, z0) - (x1, y1, z1) in the colour, shaded by the
    // factor.
    virtual void draw(float x0, float y0, float z0, float x1, float y1, float z1, uint32_t colour,
                      double factor, const std::string& text) = 0;
};

class GLText : public IGLText {
public:
    // Compiles the 256 lists in the current context, whose key the object keeps.
    explicit GLText(uint32_t contextKey);
    // Leaves the lists alone: they are deleted only through deleteLists, or end with their context.
    ~GLText() override = default;
    GLText(const GLText&) = delete;
    GLText& operator=(const GLText&) = delete;

    uint32_t contextKey() const { return contextKey_; }
    // glDeleteLists(listBase, 256); only while the object's own context is current.
    void deleteLists();

    void draw(float x0, float y0, float z0, float x1, float y1, float z1, uint32_t colour, double factor,
              const std::string& text) override;
    // (sum of the cell increments, largest black-box height) of the text.
    std::pair<float, float> extent(const std::string& text) const;
    void callLists(const std::string& text) const;
    void drawScaled(uint32_t colour, double factor, float scale, const std::string& text) const;

    uint32_t listBase = 0;
    std::array<GlyphMetricsFloat, 256> glyphMetrics{};

private:
    uint32_t contextKey_;
};

} // namespace ZEFA::KBX
