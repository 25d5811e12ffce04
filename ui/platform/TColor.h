#pragma once
// VCL colours (0x00BBGGRR) and the named ones the forms use; `qColorOf` turns one into a QColor.

#include <QColor>
#include <cstdint>

using TColor = uint32_t;

constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clWhite = 0xFFFFFF;

inline QColor qColorOf(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline TColor tColorOf(const QColor& c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

// Exchanges the red and blue bytes: an item colour 0xRRGGBB to the platform's 0xBBGGRR and back; the
// top byte is dropped.
constexpr uint32_t SwapRedBlue(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
