/*
 * Converts colours between their settings text and packed 0xAARRGGBB numbers, and unpacks such a
 * number into OpenGL's current colour.
 */
#include "engine/view3d/GLDrawColors.h"
#include "framework/storage/FieldClone.h"

#include <GL/gl.h>

#include <cstdio>

namespace ZEFA::KBX {

uint32_t GLDrawColors::textToULong(const std::string& text) {
    char first = 0;
    unsigned int value = 0;
    // The first character is dropped unchecked: "#FF102030" gives 0xFF102030, while "FF102030"
    // without the mark loses its leading digit and gives 0xF102030.
    std::sscanf(text.c_str(), "%c%8X", &first, &value);
    return value;
}

std::string GLDrawColors::ulongToText(const uint32_t& value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%08X", static_cast<unsigned int>(value));
    return buffer;
}

ZEFA_STORAGE_DEFINE(GLDrawColors)
ZEFA_CLONE_DEFINE(GLDrawColors)

void applyColor(const uint32_t& colour, double factor) {
    const double r = ((colour >> 16) & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double b = (colour & 0xFF) / 255.0;
    const double a = ((colour >> 24) & 0xFF) / 255.0;
    glColor4d(r * factor, g * factor, b * factor, a);
}

} // namespace ZEFA::KBX
