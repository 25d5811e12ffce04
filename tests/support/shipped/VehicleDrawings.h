#pragma once
// The program's own pictures of the vehicle kinds (a side view each) and of a vehicle without a
// picture, drawn with plain shapes.

#include <QImage>

namespace shipped {

// A side view of the kind (0 container ... 4 semi-trailer) on a white ground, 300 x 180.
QImage drawVehicleKind(int8_t kind);

// A crossed-out picture frame in a few flat colours (no smoothing), 300 x 180, for a vehicle that has
// no picture of its own.
QImage drawNoPhoto();

} // namespace shipped
