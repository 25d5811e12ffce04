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
