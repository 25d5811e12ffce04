#pragma once
// An independent judge of a loading. Each placed box's extents are worked out here from its position, its
// item's sides and its orientation code (the code table written out below), never from the placed box's
// own extent functions; the loading is then checked box by box: inside the load space (a vehicle answers
// for each corner, so that a roof counts), overlapping no other box (round items standing side by side
// as circles), standing on a face its item allows, resting on the floor or on the tops of boxes under
// at least half its base (a loaded pallet's top is the tops of its load's pieces that reach it), never on
// the top of an item of fragility 1, under no more boxes of its item than its fragility allows (through
// loaded pallets), pressing no box beyond the load its top may bear (each box pressing its whole mass,
// with what presses on it, on the tops that hold it, shared by the part of its base over each; a loaded
// pallet's top bears over its top faces), and standing on the floor where its item may stand nowhere
// else (a loaded pallet too, where a piece of its load may not).
// Free of the test framework, so that benchmarks judge with it too.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/geometry/LoadShare.h"
#include "engine/model/items/IItem.h"
#include "engine/model/results/IPackManager.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/results/PalletItem.h"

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
    // The item's mass, kg, and the load its top may bear, kg per mm² (-1.0 no limit).
    double mass = 0.0;
    double topLoad = -1.0;
    // A loaded pallet's top carries only where pieces of its load reach it: those rectangles, [x0, x1) x
    // [y0, y1) in the load space. Unset for any other box, whose whole top carries.
    std::optional<std::vector<std::array<int64_t, 4>>> topFaces;
    // A loaded pallet's load, each box where the pallet puts it (those of the pallets it carries among
    // them); empty for any other box.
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

inline JudgedBox judgedBox(const ZEFA::KBX::IBoxPos3d& box) {
    JudgedBox b;
    const auto item = ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(box.item());
    b.item = item ? item->name() : std::string();
    b.code = box.crank();
    const ZEFA::KBX::Point3l at = box.pos();
    const bool valid = b.code < 24 && item;
    for (uint16_t k = 0; k < 3; ++k) {
        b.lo[k] = at[k];
        b.hi[k] = at[k] + (valid ? static_cast<int64_t>(item->size(orientationSides[b.code][k])) : 0);
    }
    b.forbiddenWay = !valid || !standsAllowed(*item, b.code);
    if (valid) {
        b.fragility = item->fragility(orientationSides[b.code][2], ZEFA::KBX::PackAlgParam());
        b.mass = item->mass();
        b.topLoad = item->pressPerArea(ZEFA::KBX::Crank3d::topFace(b.code), ZEFA::KBX::PackAlgParam());
    }
    if (valid)
        b.floorRule = item->only4bottom(ZEFA::KBX::PackAlgParam());
    if (valid && item->kind() == ZEFA::KBX::kindCylinder)
        for (int k = 0; k < 3; ++k)
            if (orientationSides[b.code][k] == 2)
                b.roundAxis = k;
    if (const auto* pallet = dynamic_cast<const ZEFA::KBX::PalletItem*>(item.get()); pallet && valid)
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

// The top faces of a loaded pallet standing as `b` (a pallet stands upright on its pan): the pieces of its
// load whose tops reach the pallet's top, each piece's own top faces for a loaded pallet. Turned by
// code 0 the load lies as loaded; code 1 turns it half round, 14 lays its length along Y pointing back
// and 15 along Y pointing forward. The pallet stands only on the floor where its type or a piece of its
// load does.
inline void judgeLoadTop(JudgedBox& b, const ZEFA::KBX::PalletItem& pallet) {
    b.topFaces.emplace();
    const ZEFA::Ptr<ZEFA::KBX::PackResultElement> element = pallet.element();
    const ZEFA::Ptr<ZEFA::KBX::PalletVehicle> type = pallet.palletType();
    const ZEFA::Ptr<ZEFA::KBX::IPackManager> manager = element ? element->packManager() : nullptr;
    b.floorRule = type ? type->only4bottom() : 0;
    if (!manager || !type)
        return;
    // Per code: the pallet axis along X and whether X and Y run against the pallet's axes.
    struct Turn {
        uint16_t code;
        int alongX;
        bool backX, backY;
    };
    static constexpr Turn turns[] = {
        {0, 0, false, false}, {1, 0, true, true}, {14, 1, false, true}, {15, 1, true, false}};
    const Turn* turn = nullptr;
    for (const Turn& t : turns)
        if (t.code == b.code)
            turn = &t;
    if (!turn)
        return;
    const int64_t lengthX = b.hi[0] - b.lo[0], lengthY = b.hi[1] - b.lo[1];
    const int64_t pan = static_cast<int64_t>(type->panHeight());
    const int64_t top = b.hi[2] - b.lo[2] - pan;
    // A rectangle [x0, x1) x [y0, y1) of the pallet's load space where the pallet puts it: along the
    // pallet's axes, then along X and Y.
    const auto laid = [&](const std::array<int64_t, 4>& face) {
        int64_t x0 = turn->alongX == 0 ? face[0] : face[2], x1 = turn->alongX == 0 ? face[1] : face[3];
        int64_t y0 = turn->alongX == 0 ? face[2] : face[0], y1 = turn->alongX == 0 ? face[3] : face[1];
        if (turn->backX)
            std::tie(x0, x1) = std::pair{lengthX - x1, lengthX - x0};
        if (turn->backY)
            std::tie(y0, y1) = std::pair{lengthY - y1, lengthY - y0};
        return std::array<int64_t, 4>{b.lo[0] + x0, b.lo[0] + x1, b.lo[1] + y0, b.lo[1] + y1};
    };
    const auto put = [&](JudgedBox piece) {
        const std::array<int64_t, 4> at = laid({piece.lo[0], piece.hi[0], piece.lo[1], piece.hi[1]});
        piece.lo = {at[0], at[2], b.lo[2] + pan + piece.lo[2]};
        piece.hi = {at[1], at[3], b.lo[2] + pan + piece.hi[2]};
        piece.topFaces.reset();
        piece.load.clear();
        b.load.push_back(std::move(piece));
    };
    for (auto it = manager->begin(), stop = manager->end(); it != stop; ++it) {
        if (!*it)
            continue;
        std::vector<JudgedBox> pieces;
        addJudgedBoxes(*it, pieces);
        for (const JudgedBox& piece : pieces) {
            for (const JudgedBox& carried : piece.load)
                put(carried);
            put(piece);
            if (piece.floorRule != 0)
                b.floorRule = 1;
            if (piece.hi[2] != top)
                continue;
            const std::vector<std::array<int64_t, 4>> whole{
                {piece.lo[0], piece.hi[0], piece.lo[1], piece.hi[1]}};
            for (const std::array<int64_t, 4>& face : piece.topFaces ? *piece.topFaces : whole)
                b.topFaces->push_back(laid(face));
        }
    }
}

// What a sound loading's judge answers.
inline const std::vector<std::string> noFaults;

// Whether two boxes share volume. Two round items whose axes lie along the same world axis are circles
// across it; positions are whole millimetres, so touching circles may come up to 1 mm closer.
inline bool overlapping(const JudgedBox& a, const JudgedBox& b) {
    for (int k = 0; k < 3; ++k)
        if (a.hi[k] <= b.lo[k] || b.hi[k] <= a.lo[k])
            return false;
    if (a.roundAxis < 0 || a.roundAxis != b.roundAxis)
        return true;
    const int u = (a.roundAxis + 1) % 3, v = (a.roundAxis + 2) % 3;
    const double du = (a.lo[u] + a.hi[u] - b.lo[u] - b.hi[u]) / 2.0;
    const double dv = (a.lo[v] + a.hi[v] - b.lo[v] - b.hi[v]) / 2.0;
    const double reach = (a.hi[u] - a.lo[u] + b.hi[u] - b.lo[u]) / 2.0;
    return std::hypot(du, dv) + 1.0 < reach;
}

// The area of `upper`'s base that lies on `lower`'s top (on a loaded pallet, on its top faces).
inline int64_t restingArea(const JudgedBox& upper, const JudgedBox& lower) {
    if (lower.hi[2] != upper.lo[2])
        return 0;
    const std::vector<std::array<int64_t, 4>> whole{{lower.lo[0], lower.hi[0], lower.lo[1], lower.hi[1]}};
    int64_t area = 0;
    for (const std::array<int64_t, 4>& face : lower.topFaces ? *lower.topFaces : whole) {
        const int64_t dx = std::min(upper.hi[0], face[1]) - std::max(upper.lo[0], face[0]);
        const int64_t dy = std::min(upper.hi[1], face[3]) - std::max(upper.lo[1], face[2]);
        area += dx > 0 && dy > 0 ? dx * dy : 0;
    }
    return area;
}

// The base area of a box, mm².
inline int64_t baseArea(const JudgedBox& b) {
    return (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]);
}

// The boxes as they press on one another (a loaded pallet's top holding on its top faces).
inline std::vector<ZEFA::KBX::LoadBox> loadBoxes(const std::vector<JudgedBox>& boxes) {
    std::vector<ZEFA::KBX::LoadBox> out(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            out[i].lo[k] = boxes[i].lo[k];
            out[i].hi[k] = boxes[i].hi[k];
        }
        out[i].mass = boxes[i].mass;
        if (boxes[i].topFaces) {
            out[i].faces.emplace();
            for (const std::array<int64_t, 4>& f : *boxes[i].topFaces)
                out[i].faces->push_back(ZEFA::KBX::LoadRect{{f[0], f[2]}, {f[1], f[3]}});
        }
    }
    return out;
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
        for (const JudgedBox& piece : boxes[i].load)
            all.push_back({&piece, i});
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
        int64_t carried = 0;
        for (const JudgedBox& u : boxes) {
            const int64_t area = restingArea(b, u);
            carried += area;
            if (area > 0 && u.fragility == 1)
                faults.push_back("on a fragile item: " + describe(b) + " on " + describe(u));
            if (area > 0 && b.floorRule == 2 && u.item != b.item)
                faults.push_back("floor-only pile on another item: " + describe(b) + " on " + describe(u));
        }
        const int64_t base = baseArea(b);
        if (static_cast<double>(carried) < supportShare * static_cast<double>(base))
            faults.push_back("resting on " + std::to_string(100 * carried / std::max<int64_t>(base, 1)) +
                             " % of its base: " + describe(b));
    }
    const std::vector<ZEFA::KBX::LoadBox> loads = loadBoxes(boxes);
    const std::vector<double> pressed = ZEFA::KBX::pressedOnTops(loads);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].topLoad < 0.0)
            continue;
        const double bears = boxes[i].topLoad * static_cast<double>(ZEFA::KBX::holdingArea(loads[i]));
        if (!ZEFA::KBX::withinLoad(pressed[i], bears))
            faults.push_back("pressed " + std::to_string(pressed[i]) + " kg of " + std::to_string(bears) +
                             " kg: " + describe(boxes[i]));
    }
    for (const std::string& fault : fragilityFaults(boxes))
        faults.push_back(fault);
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
