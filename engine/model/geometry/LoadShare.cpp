#include "engine/model/geometry/LoadShare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>

namespace ZEFA::KBX {

namespace {

// The part of a disc of radius r about the origin within [0, x] x [0, y], x and y at least 0: below the
// arc's crossing of the line at y the whole strip, beyond it the area under the arc.
double quarterPart(double r, double x, double y) {
    x = std::min(x, r);
    y = std::min(y, r);
    if (x * x + y * y <= r * r)
        return x * y;
    const auto underArc = [r](double t) {
        return 0.5 * (t * std::sqrt(std::max(0.0, r * r - t * t)) + r * r * std::asin(std::min(1.0, t / r)));
    };
    const double cross = std::sqrt(r * r - y * y);
    return cross * y + underArc(x) - underArc(cross);
}

// The same within [0, x] x [0, y] for any signs, counted negative for each side running below 0: the disc
// is symmetric about both axes.
double signedPart(double r, double x, double y) {
    const double part = quarterPart(r, std::fabs(x), std::fabs(y));
    return (x < 0.0) != (y < 0.0) ? -part : part;
}

// The loads shared down the stack: each box's holders with the area it rests on each, and the area
// that holds it in all.
struct Shares {
    std::vector<std::vector<std::pair<size_t, double>>> holders;
    std::vector<double> held;
    // Upper boxes first: a box comes after every box that may stand on it.
    std::vector<size_t> order;
};

Shares sharesOf(const std::vector<LoadBox>& boxes) {
    Shares s;
    s.holders.resize(boxes.size());
    s.held.assign(boxes.size(), 0.0);
    std::map<int64_t, std::vector<size_t>> byTop;
    for (size_t i = 0; i < boxes.size(); ++i)
        byTop[boxes[i].hi[2]].push_back(i);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const LoadBox& upper = boxes[i];
        s.held[i] = upper.heldOutside;
        const auto level = byTop.find(upper.lo[2]);
        if (level == byTop.end())
            continue;
        for (const size_t j : level->second)
            if (j != i)
                if (const double area = restingArea(upper, boxes[j]); area > 0.0) {
                    s.holders[i].emplace_back(j, area);
                    s.held[i] += area;
                }
    }
    s.order.resize(boxes.size());
    std::iota(s.order.begin(), s.order.end(), size_t{0});
    std::stable_sort(s.order.begin(), s.order.end(),
                     [&](size_t a, size_t b) { return boxes[a].lo[2] > boxes[b].lo[2]; });
    return s;
}

std::vector<double> shareDown(const std::vector<LoadBox>& boxes, const Shares& s, std::vector<double> pressed,
                              bool withMass) {
    pressed.resize(boxes.size(), 0.0);
    for (const size_t i : s.order) {
        if (s.held[i] <= 0.0)
            continue;
        const double load = (withMass ? boxes[i].mass : 0.0) + pressed[i];
        for (const auto& [j, area] : s.holders[i])
            pressed[j] += load * area / s.held[i];
    }
    return pressed;
}

// A disc's centre and radius.
struct Circle {
    double x, y, r;
};

Circle circleOf(const LoadRect& face) {
    return {0.5 * static_cast<double>(face.lo[0] + face.hi[0]),
            0.5 * static_cast<double>(face.lo[1] + face.hi[1]),
            0.5 * static_cast<double>(face.hi[0] - face.lo[0])};
}

// The part of the disc within [x0, x1) x [y0, y1).
double discInRect(const Circle& c, int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
    const double a0 = static_cast<double>(x0) - c.x, a1 = static_cast<double>(x1) - c.x;
    const double b0 = static_cast<double>(y0) - c.y, b1 = static_cast<double>(y1) - c.y;
    return std::max(0.0, signedPart(c.r, a1, b1) - signedPart(c.r, a0, b1) - signedPart(c.r, a1, b0) +
                             signedPart(c.r, a0, b0));
}

// The lens two discs share.
double discInDisc(const Circle& a, const Circle& b) {
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    if (d >= a.r + b.r)
        return 0.0;
    const double small = std::min(a.r, b.r);
    if (d <= std::fabs(a.r - b.r))
        return std::numbers::pi * small * small;
    const auto segment = [d](double r, double other) {
        const double c = std::clamp((d * d + r * r - other * other) / (2.0 * d * r), -1.0, 1.0);
        return r * r * std::acos(c);
    };
    const double k = (-d + a.r + b.r) * (d + a.r - b.r) * (d - a.r + b.r) * (d + a.r + b.r);
    return std::max(0.0, segment(a.r, b.r) + segment(b.r, a.r) - 0.5 * std::sqrt(std::max(0.0, k)));
}

} // namespace

double sharedArea(const LoadRect& a, const LoadRect& b) {
    const int64_t x0 = std::max(a.lo[0], b.lo[0]), x1 = std::min(a.hi[0], b.hi[0]);
    const int64_t y0 = std::max(a.lo[1], b.lo[1]), y1 = std::min(a.hi[1], b.hi[1]);
    if (x1 <= x0 || y1 <= y0)
        return 0.0;
    if (!a.disc && !b.disc)
        return static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    if (a.disc && b.disc)
        return discInDisc(circleOf(a), circleOf(b));
    return discInRect(circleOf(a.disc ? a : b), x0, x1, y0, y1);
}

double faceArea(const LoadRect& face) {
    return sharedArea(face, face);
}

double restingArea(const LoadBox& upper, const LoadBox& lower) {
    if (lower.hi[2] != upper.lo[2])
        return 0.0;
    const LoadRect base{{upper.lo[0], upper.lo[1]}, {upper.hi[0], upper.hi[1]}, upper.roundBase};
    if (!lower.faces)
        return sharedArea(base, LoadRect{{lower.lo[0], lower.lo[1]}, {lower.hi[0], lower.hi[1]}});
    double area = 0.0;
    for (const LoadRect& face : *lower.faces)
        area += sharedArea(base, face);
    return area;
}

double holdingArea(const LoadBox& box) {
    if (!box.faces)
        return static_cast<double>(box.hi[0] - box.lo[0]) * static_cast<double>(box.hi[1] - box.lo[1]);
    double area = 0.0;
    for (const LoadRect& face : *box.faces)
        area += faceArea(face);
    return area;
}

std::vector<double> pressedOnTops(const std::vector<LoadBox>& boxes, std::vector<double> onTop) {
    return shareDown(boxes, sharesOf(boxes), std::move(onTop), true);
}

double pressureLeft(const std::vector<LoadBox>& boxes, const std::vector<double>& bears,
                    const std::vector<bool>& top) {
    const Shares s = sharesOf(boxes);
    const std::vector<double> pressed = shareDown(boxes, s, {}, true);
    // What an even pressure of 1 kg per mm² on the tops brings to each box's top.
    std::vector<double> unit(boxes.size(), 0.0);
    for (size_t i = 0; i < boxes.size() && i < top.size(); ++i)
        if (top[i])
            unit[i] = holdingArea(boxes[i]);
    unit = shareDown(boxes, s, std::move(unit), false);

    double left = std::numeric_limits<double>::infinity();
    // A box already pressed beyond its room leaves none.
    const auto bound = [&](bool within, double room, double perUnit) {
        if (!within)
            left = 0.0;
        else if (perUnit > 0.0)
            left = std::min(left, std::max(0.0, room) / perUnit);
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        const double limit = i < bears.size() ? bears[i] : -1.0;
        if (limit >= 0.0)
            bound(withinLoad(pressed[i], limit), limit - pressed[i], unit[i]);
        const LoadBox& b = boxes[i];
        if (b.outsidePressure >= 0.0 && b.heldOutside > 0.0) {
            // It presses its load over all that holds it, the outside holders among them.
            const double load = b.mass + pressed[i];
            bound(withinPressure(load, s.held[i], b.outsidePressure), b.outsidePressure * s.held[i] - load,
                  unit[i]);
        }
    }
    return left == std::numeric_limits<double>::infinity() ? -1.0 : std::max(0.0, left);
}

bool withinPressure(double load, double heldArea, double pressure) {
    return pressure < 0.0 || load <= pressure * heldArea * (1.0 + 1e-9) + 1e-6;
}

bool withinLoad(double pressed, double bears) {
    return bears < 0.0 || pressed <= bears * (1.0 + 1e-9) + 1e-6;
}

} // namespace ZEFA::KBX
