#include "engine/model/geometry/LoadShare.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace ZEFA::KBX {

namespace {

int64_t overlap(const int64_t lo[2], const int64_t hi[2], const LoadRect& r) {
    const int64_t dx = std::min(hi[0], r.hi[0]) - std::max(lo[0], r.lo[0]);
    const int64_t dy = std::min(hi[1], r.hi[1]) - std::max(lo[1], r.lo[1]);
    return dx > 0 && dy > 0 ? dx * dy : 0;
}

// The loads shared down the stack: each box's holders with the area it rests on each, and the area
// that holds it in all.
struct Shares {
    std::vector<std::vector<std::pair<size_t, int64_t>>> holders;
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
                if (const int64_t area = restingArea(upper, boxes[j])) {
                    s.holders[i].emplace_back(j, area);
                    s.held[i] += static_cast<double>(area);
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
            pressed[j] += load * static_cast<double>(area) / s.held[i];
    }
    return pressed;
}

} // namespace

int64_t restingArea(const LoadBox& upper, const LoadBox& lower) {
    if (lower.hi[2] != upper.lo[2])
        return 0;
    if (!lower.faces)
        return overlap(upper.lo, upper.hi, LoadRect{{lower.lo[0], lower.lo[1]}, {lower.hi[0], lower.hi[1]}});
    int64_t area = 0;
    for (const LoadRect& face : *lower.faces)
        area += overlap(upper.lo, upper.hi, face);
    return area;
}

int64_t holdingArea(const LoadBox& box) {
    if (!box.faces)
        return (box.hi[0] - box.lo[0]) * (box.hi[1] - box.lo[1]);
    int64_t area = 0;
    for (const LoadRect& face : *box.faces)
        area += (face.hi[0] - face.lo[0]) * (face.hi[1] - face.lo[1]);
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
            unit[i] = static_cast<double>(holdingArea(boxes[i]));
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
