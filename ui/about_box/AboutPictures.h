#pragma once
// The about box's pictures, drawn in code: the page's background, the OK button, the logo and the
// edition pictures (108 by 76, on white).

#include <QImage>
#include <vector>

QImage aboutBackground();
QImage aboutOkButton();
// The logo first, then the editions 1 to 4.
std::vector<QImage> aboutModifications();
