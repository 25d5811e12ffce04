#pragma once
// An independent judge of a loading. Each placed box's extents are worked out here from its position, its
// item's sides and its orientation code (the code table written out below), never from the placed box's own
// extent functions (a loaded pallet's sides along the floor from its pan and border, its load inset by a
// positive border); the loading is then checked box by box: inside the load space (a vehicle answers for each
// corner, so that a roof counts), overlapping no other box (round items standing side by side as circles),
// standing on a face its item allows, resting on the floor or on the tops of boxes under at least half its
// base (a round item standing upright holds over its lid and rests on its base, the discs inscribed in its
// top and its bottom; one lying on its side holds nowhere; a loaded pallet's top is the tops of its load's
// pieces that reach it), never on the top of an item of fragility 1, under no more boxes of its item than its
// fragility allows (through loaded pallets), pressing no box beyond the load its item's top may bear (each
// box pressing its whole mass, with what presses on it, on the tops that hold it, shared by the part of its
// base over each, summed here box by box through the pieces of loaded pallets' loads down to their pans; a
// loaded pallet bears on its top what its pallet type lets stand there), and standing on the floor where its
// item may stand nowhere else (a loaded pallet too, where a piece of its load may not). Free of the test
// framework, so that benchmarks judge with it too.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/IItem.h"
#include "engine/model/results/IPackManager.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/results/PalletVehicle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

// A face where a top holds what stands on it: the rectangle [x0, x1) x [y0, y1), or the disc inscribed in
// it (the lid of a round item standing upright).
struct JudgedFace {
    std::array<int64_t, 4> rect{0, 0, 0, 0};
    bool disc = false;
};

// One elementary placed box as the judge sees it: where it lies, and whether it stands a way its item
// refuses (or has no valid orientation code).
struct JudgedBox {
    std::string item;
    uint16_t code = 0;
    std::array<int64_t, 3> lo{0, 0, 0};
    std::array<int64_t, 3> hi{0, 0, 0};
    bool forbiddenWay = false;
    // The world axis along which a round item's own axis (its side 2) lies; -1 for a box.
    int roundAxis = -1;
    // The item's own fragility along its upright side: 1 carries nothing on its top.
    uint32_t fragility = 0;
    // The item's mass, kg, and the load its top may bear, kg (-1.0 no limit): the load its item states for
    // the face on top, over the whole top (a round item's lid takes it whatever its item's width field
    // holds); of a loaded pallet, what its pallet type lets stand on it.
    double mass = 0.0;
    double bears = -1.0;
    // Where its top holds what stands on it: the whole top of a box, the lid of a round item standing
    // upright, nothing of one lying on its side; of a loaded pallet, the tops of its load's pieces that
    // reach its top.
    std::vector<JudgedFace> top;
    // A loaded pallet: the height of its pan's top and the pan's mass, and its load, each box where the
    // pallet puts it (a loaded pallet of the load with its own load).
    bool pallet = false;
    int64_t panTop = 0;
    double panMass = 0.0;
    std::vector<JudgedBox> load;
    // Where the item may stand: 0 anywhere, 1 only on the floor, 2 in a pile of its own item standing on
    // the floor. A loaded pallet stands only on the floor where a piece of its load has a rule, else as
    // its pallet type says.
    uint32_t floorRule = 0;
};

// Per orientation code: the item side that lies along X, Y and Z.
inline constexpr uint8_t orientationSides[24][3] = {
    {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 2, 1}, {0, 2, 1}, {0, 2, 1}, {0, 2, 1},
    {1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2},
    {2, 0, 1}, {2, 0, 1}, {2, 0, 1}, {2, 0, 1}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0},
};

// The item may stand turned by the code: one of the two faces of the side along Z may be a bottom face,
// and every side whose direction is restricted lies along the world axis named.
inline bool standsAllowed(const ZEFA::KBX::IItem3d& item, uint16_t code) {
    const ZEFA::KBX::PackAlgParam any;
    const uint8_t* sides = orientationSides[code];
    if (!item.isBottomFace(static_cast<uint16_t>(2 * sides[2]), any) &&
        !item.isBottomFace(static_cast<uint16_t>(2 * sides[2] + 1), any))
        return false;
    for (uint16_t w = 0; w < 3; ++w) {
        const uint16_t restriction = item.dirRestrict(sides[w], any);
        if (restriction != 3 && restriction != w)
            return false;
    }
    return true;
}

inline void judgeLoadTop(JudgedBox& b, const ZEFA::KBX::PalletItem& pallet);

// The base area of a box, mm².
inline int64_t baseArea(const JudgedBox& b) {
    return (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]);
}

// The top of a box, of a round item by the way its axis lies.
inline std::vector<JudgedFace> ownTop(const JudgedBox& b) {
    if (b.roundAxis >= 0 && b.roundAxis != 2)
        return {};
    return {JudgedFace{{b.lo[0], b.hi[0], b.lo[1], b.hi[1]}, b.roundAxis == 2}};
}

// A side of an item's box: a loaded pallet's length and width by its pan, widened by the overhang where
// the load may stand beyond the pan (one read from a result stored on its load space: by that space).
inline int64_t judgedSide(const ZEFA::KBX::IItem3d& item, uint16_t side) {
    const auto* pallet = dynamic_cast<const ZEFA::KBX::PalletItem*>(&item);
    const ZEFA::Ptr<ZEFA::KBX::PalletVehicle> type = pallet ? pallet->palletType() : nullptr;
    if (!type || side > 1 || !pallet->pan_footprint)
        return static_cast<int64_t>(item.size(side));
    const int64_t border = type->panBorder();
    return static_cast<int64_t>(type->panSize(side)) - 2 * std::min<int64_t>(border, 0);
}

inline JudgedBox judgedBox(const ZEFA::KBX::IBoxPos3d& box) {
    JudgedBox b;
    const auto item = ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(box.item());
    b.item = item ? item->name() : std::string();
    b.code = box.crank();
    const ZEFA::KBX::Point3l at = box.pos();
    const bool valid = b.code < 24 && item;
    for (uint16_t k = 0; k < 3; ++k) {
        b.lo[k] = at[k];
        b.hi[k] = at[k] + (valid ? judgedSide(*item, orientationSides[b.code][k]) : 0);
    }
    b.forbiddenWay = !valid || !standsAllowed(*item, b.code);
    if (!valid)
        return b;
    const ZEFA::KBX::PackAlgParam stored;
    b.fragility = item->fragility(orientationSides[b.code][2], stored);
    b.mass = item->mass();
    b.floorRule = item->only4bottom(stored);
    if (item->kind() == ZEFA::KBX::kindCylinder)
        for (int k = 0; k < 3; ++k)
            if (orientationSides[b.code][k] == 2)
                b.roundAxis = k;
    b.top = ownTop(b);
    // The load the item states for the face on top bears on the whole of that top as laid out here.
    const double limit = item->maxLoad(ZEFA::KBX::Crank3d::topFace(b.code), stored);
    b.bears = limit < 0.0 ? -1.0 : limit;
    if (const auto* pallet = dynamic_cast<const ZEFA::KBX::PalletItem*>(item.get()))
        judgeLoadTop(b, *pallet);
    return b;
}

// The elementary boxes of the set's positions (blocks resolved into their pieces).
inline void addJudgedBoxes(const ZEFA::Ptr<ZEFA::KBX::IPackedSet>& set, std::vector<JudgedBox>& out) {
    for (const ZEFA::Ptr<ZEFA::KBX::IBoxPos3d>& position : *set)
        if (position)
            for (const ZEFA::Ptr<ZEFA::KBX::IBoxPos>& leaf : position->leaves())
                if (const auto* box = dynamic_cast<const ZEFA::KBX::IBoxPos3d*>(leaf.get()))
                    out.push_back(judgedBox(*box));
}

inline std::vector<JudgedBox> judgedBoxes(const ZEFA::KBX::IPackManager& manager) {
    std::vector<JudgedBox> out;
    for (auto it = manager.begin(), stop = manager.end(); it != stop; ++it)
        if (*it)
            addJudgedBoxes(*it, out);
    return out;
}

inline std::string describe(const JudgedBox& b) {
    std::string text = b.item + " code " + std::to_string(b.code);
    for (int k = 0; k < 3; ++k)
        text += (k ? "x[" : " [") + std::to_string(b.lo[k]) + "," + std::to_string(b.hi[k]) + ")";
    return text;
}

// Moves a box of a loaded pallet's load (its top faces and, for a loaded pallet, its own load) where the
// pallet standing as `b` puts it, its load space `inset` in from the box's sides. Turned by code 0 the load
// lies as loaded; code 1 turns it half round, 14 lays its length along Y pointing back and 15 along Y
// pointing forward.
inline bool layOnPallet(JudgedBox& piece, const JudgedBox& b, int64_t pan, int64_t inset) {
    // Per code: whether the pallet's length lies along Y, and whether X and Y run against its axes.
    struct Turn {
        uint16_t code;
        bool alongY, backX, backY;
    };
    static constexpr Turn turns[] = {
        {0, false, false, false}, {1, false, true, true}, {14, true, false, true}, {15, true, true, false}};
    const Turn* turn = nullptr;
    for (const Turn& t : turns)
        if (t.code == b.code)
            turn = &t;
    if (!turn)
        return false;
    const int64_t lengthX = b.hi[0] - b.lo[0] - 2 * inset, lengthY = b.hi[1] - b.lo[1] - 2 * inset;
    // A rectangle [x0, x1) x [y0, y1) of the pallet's load space where the pallet puts it: along the
    // pallet's axes, then along X and Y.
    const auto laid = [&](const std::array<int64_t, 4>& face) {
        int64_t x0 = turn->alongY ? face[2] : face[0], x1 = turn->alongY ? face[3] : face[1];
        int64_t y0 = turn->alongY ? face[0] : face[2], y1 = turn->alongY ? face[1] : face[3];
        if (turn->backX)
            std::tie(x0, x1) = std::pair{lengthX - x1, lengthX - x0};
        if (turn->backY)
            std::tie(y0, y1) = std::pair{lengthY - y1, lengthY - y0};
        const int64_t x = b.lo[0] + inset, y = b.lo[1] + inset;
        return std::array<int64_t, 4>{x + x0, x + x1, y + y0, y + y1};
    };
    const std::array<int64_t, 4> at = laid({piece.lo[0], piece.hi[0], piece.lo[1], piece.hi[1]});
    const int64_t z = b.lo[2] + pan;
    piece.lo = {at[0], at[2], z + piece.lo[2]};
    piece.hi = {at[1], at[3], z + piece.hi[2]};
    piece.panTop += piece.pallet ? z : 0;
    for (JudgedFace& face : piece.top) {
        const std::array<int64_t, 4> f = laid(face.rect);
        face.rect = f;
    }
    if (piece.roundAxis >= 0 && piece.roundAxis < 2 && turn->alongY)
        piece.roundAxis = 1 - piece.roundAxis;
    for (JudgedBox& carried : piece.load)
        layOnPallet(carried, b, pan, inset);
    return true;
}

// The load of a loaded pallet standing as `b` (a pallet stands upright on its pan) where the pallet puts
// it, and its top: the tops of the pieces of its load that reach the pallet's top. The pallet stands only
// on the floor where its type or a piece of its load does, and bears on its top what its type lets
// stand there.
inline void judgeLoadTop(JudgedBox& b, const ZEFA::KBX::PalletItem& pallet) {
    b.pallet = true;
    b.top.clear();
    const ZEFA::Ptr<ZEFA::KBX::PackResultElement> element = pallet.element();
    const ZEFA::Ptr<ZEFA::KBX::PalletVehicle> type = pallet.palletType();
    const ZEFA::Ptr<ZEFA::KBX::IPackManager> manager = element ? element->packManager() : nullptr;
    b.floorRule = type ? type->only4bottom() : 0;
    b.bears = type ? type->maxPress() : -1.0;
    if (!manager || !type)
        return;
    const int64_t pan = static_cast<int64_t>(type->panHeight());
    // A positive border insets the load within the pan.
    const int64_t inset = pallet.pan_footprint ? std::max<int64_t>(type->panBorder(), 0) : 0;
    b.panTop = b.lo[2] + pan;
    b.panMass = type->panMass();
    std::vector<JudgedBox> pieces;
    for (auto it = manager->begin(), stop = manager->end(); it != stop; ++it)
        if (*it)
            addJudgedBoxes(*it, pieces);
    for (JudgedBox& piece : pieces) {
        if (!layOnPallet(piece, b, pan, inset))
            return;
        if (piece.floorRule != 0)
            b.floorRule = 1;
        if (piece.hi[2] == b.hi[2])
            b.top.insert(b.top.end(), piece.top.begin(), piece.top.end());
        b.load.push_back(std::move(piece));
    }
}

// The boxes of a loaded pallet's load, those of the loaded pallets it carries among them.
inline void addLoadPieces(const JudgedBox& b, std::vector<const JudgedBox*>& out) {
    for (const JudgedBox& piece : b.load) {
        out.push_back(&piece);
        addLoadPieces(piece, out);
    }
}

// What a sound loading's judge answers.
inline const std::vector<std::string> noFaults;

// Two discs whose centres lie no nearer than their radii less a millimetre: positions are whole
// millimetres, so touching circles may come so much closer; side by side, neither on the other.
inline bool touchingDiscs(const JudgedFace& a, const JudgedFace& b) {
    const double dx = (a.rect[0] + a.rect[1] - b.rect[0] - b.rect[1]) / 2.0;
    const double dy = (a.rect[2] + a.rect[3] - b.rect[2] - b.rect[3]) / 2.0;
    const double reach = (a.rect[1] - a.rect[0] + b.rect[1] - b.rect[0]) / 2.0;
    return a.disc && b.disc && std::hypot(dx, dy) + 1.0 >= reach;
}

// Whether two boxes share volume. Two round items whose axes lie along the same world axis are circles
// across it, overlapping unless they touch.
inline bool overlapping(const JudgedBox& a, const JudgedBox& b) {
    for (int k = 0; k < 3; ++k)
        if (a.hi[k] <= b.lo[k] || b.hi[k] <= a.lo[k])
            return false;
    if (a.roundAxis < 0 || a.roundAxis != b.roundAxis)
        return true;
    const int u = (a.roundAxis + 1) % 3, v = (a.roundAxis + 2) % 3;
    const auto across = [u, v](const JudgedBox& box) {
        return JudgedFace{{box.lo[u], box.hi[u], box.lo[v], box.hi[v]}, true};
    };
    return !touchingDiscs(across(a), across(b));
}

// Where a face lies across X at x: [lo, hi) along Y, empty where x lies outside it.
inline std::pair<double, double> faceAcross(const JudgedFace& face, double x) {
    if (x < static_cast<double>(face.rect[0]) || x >= static_cast<double>(face.rect[1]))
        return {0.0, 0.0};
    if (!face.disc)
        return {static_cast<double>(face.rect[2]), static_cast<double>(face.rect[3])};
    const double cx = (face.rect[0] + face.rect[1]) / 2.0, cy = (face.rect[2] + face.rect[3]) / 2.0;
    const double radius = (face.rect[1] - face.rect[0]) / 2.0;
    const double half = std::sqrt(std::max(0.0, radius * radius - (x - cx) * (x - cx)));
    return {cy - half, cy + half};
}

// The area two faces share, mm²: of rectangles their overlap, with a disc a plain sum of strips an eighth
// of a millimetre wide; none of touching discs.
inline double sharedArea(const JudgedFace& a, const JudgedFace& b) {
    const int64_t x0 = std::max(a.rect[0], b.rect[0]), x1 = std::min(a.rect[1], b.rect[1]);
    const int64_t y0 = std::max(a.rect[2], b.rect[2]), y1 = std::min(a.rect[3], b.rect[3]);
    if (x1 <= x0 || y1 <= y0 || touchingDiscs(a, b))
        return 0.0;
    if (!a.disc && !b.disc)
        return static_cast<double>((x1 - x0) * (y1 - y0));
    constexpr int perMm = 8;
    double area = 0.0;
    for (int64_t strip = x0 * perMm; strip < x1 * perMm; ++strip) {
        const double x = (static_cast<double>(strip) + 0.5) / perMm;
        const auto [alo, ahi] = faceAcross(a, x);
        const auto [blo, bhi] = faceAcross(b, x);
        area += std::max(0.0, std::min(ahi, bhi) - std::max(alo, blo)) / perMm;
    }
    return area;
}

// The base of a box: the disc inscribed in it for a round item standing upright.
inline JudgedFace baseOf(const JudgedBox& b) {
    return JudgedFace{{b.lo[0], b.hi[0], b.lo[1], b.hi[1]}, b.roundAxis == 2};
}

// The area of a box's base, mm².
inline double baseFaceArea(const JudgedBox& b) {
    const double side = static_cast<double>(b.hi[0] - b.lo[0]);
    return b.roundAxis == 2 ? 3.14159265358979323846 * side * side / 4.0 : static_cast<double>(baseArea(b));
}

// The area of `upper`'s base that lies on where `lower`'s top holds, mm².
inline double restingArea(const JudgedBox& upper, const JudgedBox& lower) {
    if (lower.hi[2] != upper.lo[2])
        return 0.0;
    double area = 0.0;
    for (const JudgedFace& face : lower.top)
        area += sharedArea(baseOf(upper), face);
    return area;
}

// What presses on each box of a loading, kg, summed box by box from the top down: each box presses its
// mass, with what presses on it, on the boxes whose tops hold it at its base, shared by the part of its
// base over each. The pieces of a loaded pallet's load are boxes of their own, standing on the pallet's
// pan (a box of the pallet's mass without its load); `pallets` gets, per loaded pallet, what the boxes
// outside its load press on it.
struct Weighed {
    std::vector<JudgedBox> boxes;
    std::vector<double> pressed;
    // Per box: the loaded pallets whose load holds it (indexes into `pallets`).
    std::vector<std::vector<size_t>> within;
    std::vector<const JudgedBox*> pallets;
    std::vector<double> onPallets;
};

inline void addWeighed(Weighed& w, const JudgedBox& b, std::vector<size_t>& within) {
    if (!b.pallet) {
        w.boxes.push_back(b);
        w.within.push_back(within);
        return;
    }
    JudgedBox pan = b;
    pan.hi[2] = b.panTop;
    pan.mass = b.panMass;
    pan.bears = -1.0;
    pan.pallet = false;
    pan.load.clear();
    pan.top = {JudgedFace{{b.lo[0], b.hi[0], b.lo[1], b.hi[1]}, false}};
    w.boxes.push_back(std::move(pan));
    w.within.push_back(within);
    within.push_back(w.pallets.size());
    w.pallets.push_back(&b);
    for (const JudgedBox& piece : b.load)
        addWeighed(w, piece, within);
    within.pop_back();
}

// The boxes as they are weighed, nothing pressed yet.
inline Weighed flattened(const std::vector<JudgedBox>& boxes) {
    Weighed w;
    std::vector<size_t> within;
    for (const JudgedBox& b : boxes)
        addWeighed(w, b, within);
    return w;
}

inline Weighed weighed(const std::vector<JudgedBox>& boxes) {
    Weighed w = flattened(boxes);
    const size_t n = w.boxes.size();
    w.pressed.assign(n, 0.0);
    w.onPallets.assign(w.pallets.size(), 0.0);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return w.boxes[a].lo[2] > w.boxes[b].lo[2]; });
    for (const size_t u : order) {
        std::vector<std::pair<size_t, double>> holders;
        double held = 0.0;
        for (size_t j = 0; j < n; ++j)
            if (const double area = j == u ? 0.0 : restingArea(w.boxes[u], w.boxes[j]); area > 0.0) {
                holders.emplace_back(j, area);
                held += area;
            }
        const double load = w.boxes[u].mass + w.pressed[u];
        for (const auto& [j, area] : holders) {
            const double share = load * area / held;
            w.pressed[j] += share;
            for (const size_t p : w.within[j])
                if (std::find(w.within[u].begin(), w.within[u].end(), p) == w.within[u].end())
                    w.onPallets[p] += share;
        }
    }
    return w;
}

// Whether `pressed` kg stays within `bears` kg (-1.0 no limit), but for the rounding of the sums: the
// strips measure the parts of a disc to about a millionth (a thin segment to a ten-thousandth), so a
// share over a lid may come out so much heavier.
inline bool withinBearing(double pressed, double bears) {
    return bears < 0.0 || pressed <= bears * (1.0 + 1e-5) + 1e-6;
}

// The boxes pressed beyond the load their tops bear, and the loaded pallets beyond what their types let
// stand on them.
inline std::vector<std::string> pressedFaults(const std::vector<JudgedBox>& boxes) {
    const Weighed w = weighed(boxes);
    std::vector<std::string> faults;
    const auto check = [&](double pressed, double bears, const JudgedBox& b) {
        if (!withinBearing(pressed, bears))
            faults.push_back("pressed " + std::to_string(pressed) + " kg of " + std::to_string(bears) +
                             " kg: " + describe(b));
    };
    for (size_t i = 0; i < w.boxes.size(); ++i)
        check(w.pressed[i], w.boxes[i].bears, w.boxes[i]);
    for (size_t p = 0; p < w.pallets.size(); ++p)
        check(w.onPallets[p], w.pallets[p]->bears, *w.pallets[p]);
    return faults;
}

// The mass of a loading, kg, and the centre of that mass along X, mm, box by box: each box's mass at the
// middle of its box, a loaded pallet's pan and the pieces of its load each at its own.
inline std::pair<double, double> massAlongX(const std::vector<JudgedBox>& boxes) {
    double mass = 0.0, moment = 0.0;
    for (const JudgedBox& b : flattened(boxes).boxes) {
        mass += b.mass;
        moment += b.mass * static_cast<double>(b.lo[0] + b.hi[0]) / 2.0;
    }
    return {mass, mass > 0.0 ? moment / mass : 0.0};
}

// The boxes of an item of fragility N (along the side they stand upright on) with N or more layers of
// boxes of their item above them, over their top at any height (boxes level with one another one
// layer): the boxes of loaded pallets' loads count where their pallets put them, and a box of a pallet's
// load is judged where a box outside that load stands over it (the pallet's own loading is judged on its
// own).
inline std::vector<std::string> fragilityFaults(const std::vector<JudgedBox>& boxes) {
    struct Stacked {
        const JudgedBox* box;
        size_t owner;
    };
    std::vector<Stacked> all;
    for (size_t i = 0; i < boxes.size(); ++i) {
        all.push_back({&boxes[i], i});
        std::vector<const JudgedBox*> pieces;
        addLoadPieces(boxes[i], pieces);
        for (const JudgedBox* piece : pieces)
            all.push_back({piece, i});
    }
    std::vector<std::string> faults;
    for (const Stacked& lower : all) {
        const JudgedBox& b = *lower.box;
        if (b.fragility < 2)
            continue;
        std::set<int64_t> layers;
        bool stacked = false;
        for (const Stacked& upper : all) {
            const JudgedBox& u = *upper.box;
            if (u.lo[2] < b.hi[2] || u.hi[0] <= b.lo[0] || b.hi[0] <= u.lo[0] || u.hi[1] <= b.lo[1] ||
                b.hi[1] <= u.lo[1])
                continue;
            stacked = stacked || upper.owner != lower.owner || lower.box == &boxes[lower.owner];
            if (u.item == b.item)
                layers.insert(u.lo[2]);
        }
        if (stacked && layers.size() >= b.fragility)
            faults.push_back("under " + std::to_string(layers.size()) + " layers of its kind, fragility " +
                             std::to_string(b.fragility) + ": " + describe(b));
    }
    return faults;
}

// The faults of a loading, one line each; empty when it is sound. `inside` says whether a box lies in the
// load space; a box off the floor must rest on the tops of boxes under at least `supportShare` of its
// base, and on none whose item carries nothing (fragility 1).
inline std::vector<std::string> loadingFaults(const std::vector<JudgedBox>& boxes,
                                              const std::function<bool(const JudgedBox&)>& inside,
                                              double supportShare = 0.5) {
    std::vector<std::string> faults;
    for (const JudgedBox& b : boxes) {
        bool solid = true;
        for (int k = 0; k < 3; ++k)
            solid = solid && b.lo[k] < b.hi[k];
        if (!solid || !inside(b))
            faults.push_back("outside: " + describe(b));
        if (b.forbiddenWay)
            faults.push_back("forbidden way up: " + describe(b));
        if (b.floorRule == 1 && b.lo[2] > 0)
            faults.push_back("floor-only off the floor: " + describe(b));
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlapping(boxes[i], boxes[j]))
                faults.push_back("overlap: " + describe(boxes[i]) + " / " + describe(boxes[j]));
    for (const JudgedBox& b : boxes) {
        if (b.lo[2] <= 0)
            continue;
        double carried = 0.0;
        for (const JudgedBox& u : boxes) {
            const double area = restingArea(b, u);
            carried += area;
            if (area > 0 && u.fragility == 1)
                faults.push_back("on a fragile item: " + describe(b) + " on " + describe(u));
            if (area > 0 && b.floorRule == 2 && u.item != b.item)
                faults.push_back("floor-only pile on another item: " + describe(b) + " on " + describe(u));
        }
        const double base = baseFaceArea(b);
        if (carried < supportShare * base)
            faults.push_back("resting on " +
                             std::to_string(static_cast<int64_t>(100.0 * carried / std::max(base, 1.0))) +
                             " % of its base: " + describe(b));
    }
    for (const std::vector<std::string>& more : {pressedFaults(boxes), fragilityFaults(boxes)})
        faults.insert(faults.end(), more.begin(), more.end());
    return faults;
}

// In a plain load space of the given sides.
inline std::vector<std::string> loadingFaults(const std::vector<JudgedBox>& boxes,
                                              const std::array<uint32_t, 3>& space,
                                              double supportShare = 0.5) {
    const auto inside = [&space](const JudgedBox& b) {
        for (int k = 0; k < 3; ++k)
            if (b.lo[k] < 0 || b.hi[k] > static_cast<int64_t>(space[k]))
                return false;
        return true;
    };
    return loadingFaults(boxes, inside, supportShare);
}

// In a vehicle: each of a box's corners is a point of its load space, as the vehicle (roof and all) says.
inline std::vector<std::string> loadingFaults(const std::vector<JudgedBox>& boxes,
                                              const ZEFA::KBX::IVehicle& vehicle, double supportShare = 0.5) {
    const auto inside = [&vehicle](const JudgedBox& b) {
        for (int corner = 0; corner < 8; ++corner) {
            ZEFA::KBX::Point3l p;
            for (int k = 0; k < 3; ++k) {
                const int64_t at = (corner >> k) & 1 ? b.hi[k] : b.lo[k];
                if (at < INT32_MIN || at > INT32_MAX)
                    return false;
                p[k] = static_cast<int32_t>(at);
            }
            if (!vehicle.contains(p))
                return false;
        }
        return true;
    };
    return loadingFaults(boxes, inside, supportShare);
}

// The faults of a loaded-vehicle element's loading.
inline std::vector<std::string> loadingFaults(const ZEFA::KBX::PackResultElement& element) {
    const ZEFA::Ptr<ZEFA::KBX::IPackManager> manager = element.packManager();
    if (!manager || !element.vehicle())
        return {"no loading"};
    return loadingFaults(judgedBoxes(*manager), *element.vehicle());
}

// The faults of every loading of the result, each line led by the element's name.
inline std::vector<std::string> loadingFaults(const ZEFA::KBX::PackResult& result) {
    std::vector<std::string> faults;
    for (const ZEFA::Ptr<ZEFA::KBX::PackResultElement>& element : result.container())
        if (element)
            for (const std::string& fault : loadingFaults(*element))
                faults.push_back(element->name() + ": " + fault);
    return faults;
}

} // namespace testsupport
