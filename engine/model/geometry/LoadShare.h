#pragma once
// How the boxes of a stack press on one another. A box presses its mass, with all that presses on its
// top, on what holds it: the tops at the level of its base (a loaded pallet's top where its load
// reaches it) and what holds it from outside the stack. The load is shared among them in proportion
// to the part of its base over each, so that the shares add up to the whole; the part of the base over
// air takes nothing. A box held by nothing passes its load on to nothing (the floor).

#include <cstdint>
#include <optional>
#include <vector>

namespace ZEFA::KBX {

// A face of the floor, [lo, hi) along axes 0 and 1: the rectangle, or the disc inscribed in it (the lid
// or the base of a round item standing upright).
struct LoadRect {
    int64_t lo[2];
    int64_t hi[2];
    bool disc = false;
};

struct LoadBox {
    int64_t lo[3] = {0, 0, 0};
    int64_t hi[3] = {0, 0, 0};
    double mass = 0.0;
    // Where its top holds what stands on it (none: nowhere); unset: the whole top.
    std::optional<std::vector<LoadRect>> faces;
    // Its base is the disc inscribed in it (a round item standing upright).
    bool roundBase = false;
    // The part of its base held from outside the stack, mm², and the pressure, kg per mm², the least
    // of those holders may take (-1.0 none).
    double heldOutside = 0.0;
    double outsidePressure = -1.0;
};

// The area two faces share, mm².
double sharedArea(const LoadRect& a, const LoadRect& b);
// The area of a face, mm².
double faceArea(const LoadRect& face);
// The area of the upper box's base that rests on the lower box's top, mm².
double restingArea(const LoadBox& upper, const LoadBox& lower);
// The area of the box's top that holds, mm².
double holdingArea(const LoadBox& box);

// The mass, kg, pressed on each box's top: `onTop` (put there from outside the stack; none when
// empty) and the shares of the boxes that stand on it.
std::vector<double> pressedOnTops(const std::vector<LoadBox>& boxes, std::vector<double> onTop = {});

// The pressure, kg per mm², that the holding tops of the boxes marked in `top` may still take, spread
// evenly over them, so that no box is pressed beyond what its top bears (`bears`, kg; -1.0 no limit)
// and no box presses what holds it from outside beyond its pressure: -1.0 without a limit, 0.0 when
// they may take nothing more.
double pressureLeft(const std::vector<LoadBox>& boxes, const std::vector<double>& bears,
                    const std::vector<bool>& top);

// Whether a load of `load` kg over `heldArea` mm² presses no more than `pressure` (-1.0 no limit).
bool withinPressure(double load, double heldArea, double pressure);
// Whether `pressed` kg stays within `bears` kg (-1.0 no limit).
bool withinLoad(double pressed, double bears);

} // namespace ZEFA::KBX
