#pragma once
// Widths of the windows' design. The design gives them in pixels of the designed font, an 8-point
// Tahoma at 96 dpi (11 pixels high); the program runs with another font, so every designed width is
// scaled by the ratio of the running font's letter width to that font's. Widths the user stored (column
// widths, pane widths in the registry) are applied as they are.

#include <QFont>

// The design font's mean letter width in pixels (docs/design-notes.md says how it was chosen).
constexpr double designLetterWidth = 5.5;

// The mean advance of the 52 letters "a" to "z" and "A" to "Z" in `font`, in pixels.
double letterWidth(const QFont& font);
// A designed width in `font`: `pixels` times letterWidth(font) / designLetterWidth, rounded. A width of
// 0 or less (none, or "leave as it is") stays as it is.
int designWidth(int pixels, const QFont& font);
// The same in the application's font.
int designWidth(int pixels);
