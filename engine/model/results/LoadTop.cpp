/*
 * Works out what may stand on a loaded pallet by breaking its load into elementary boxes and
 * asking each for its top, mass, fragility and pressure limit. LoadTop::of drives this: piecesOf
 * flattens the manager's sets, stacksOf and facesAt read layers and top faces from the pieces, and
 * pressureLeft turns the pieces' loads and limits into the pressure still free. The functions
 * outside the anonymous namespace describe a single placed box in the same terms, with TopShape
 * deciding how its top holds.
 */
#include "engine/model/results/LoadTop.h"

#include "engine/model/results/PalletItem.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace ZEFA::KBX {

namespace {

// One elementary box of the load: the placed box (kept, a block's boxes are made when asked), its
// extents, mass, fragility upright and the pressure its top takes.
struct Piece {
    // Owns the object that box points to; the raw pointer is valid only while this handle is held.
    ZEFA::Ptr<IBoxPos> leaf;
    const IBoxPos3d* box;
    // 64 bits wide so that the area products in sharedArea do not overflow.
    int64_t lo[3];
    int64_t hi[3];
    double mass;
    uint32_t fragility;
    double limit;
};

std::vector<Piece> piecesOf(const PackResultElement& element) {
    std::vector<Piece> pieces;
    const ZEFA::Ptr<IPackManager> manager = element.packManager();
    if (!manager)
        return pieces;
    const PackAlgParam stored;
    for (auto set = manager->begin(), stop = manager->end(); set != stop; ++set) {
        if (!*set)
            continue;
        for (const ZEFA::Ptr<IBoxPos3d>& position : **set) {
            if (!position)
                continue;
            // A position may stand for several boxes, so its leaves are taken one by one; a leaf
            // that is no IBoxPos3d or has no item is left out.
            for (const ZEFA::Ptr<IBoxPos>& leaf : position->leaves()) {
                const auto* box = ZEFA::fastCast<const IBoxPos3d>(leaf.get());
                const ZEFA::Ptr<IItem> item = box ? box->item() : nullptr;
                if (!item)
                    continue;
                const uint16_t crank = box->crank();
                Piece p{};
                p.leaf = leaf;
                p.box = box;
                for (uint16_t k = 0; k < 3; ++k) {
                    p.lo[k] = box->nearCoord(k);
                    p.hi[k] = p.lo[k] + box->extent(k);
                }
                p.mass = item->mass();
                // The crank tells which side of the item points up: fragility is asked for that
                // item axis, the pressure limit for the face on top.
                p.fragility = item->fragility(Crank3d::itemAxis(crank, 2), stored);
                p.limit = item->pressPerArea(Crank3d::topFace(crank), stored);
                pieces.push_back(p);
            }
        }
    }
    return pieces;
}

// The area over which two pieces overlap seen from above.
int64_t sharedArea(const Piece& a, const Piece& b) {
    const int64_t dx = std::min(a.hi[0], b.hi[0]) - std::max(a.lo[0], b.lo[0]);
    const int64_t dy = std::min(a.hi[1], b.hi[1]) - std::max(a.lo[1], b.lo[1]);
    return dx > 0 && dy > 0 ? dx * dy : 0;
}

// The tops of the pieces that reach the load's height.
std::vector<TopFace> facesAt(int32_t height, const std::vector<Piece>& pieces) {
    std::vector<TopFace> faces;
    for (const Piece& p : pieces)
        if (p.hi[2] == height)
            addTopOf(*p.box, faces);
    // Pallets that share one loaded pallet (a result read from outside) bring the same faces again.
    const auto key = [](const TopFace& f) { return std::tuple(f.lo[0], f.lo[1], f.hi[0], f.hi[1], f.disc); };
    // std::unique drops only neighbouring duplicates, so equal faces must be sorted together
    // first, by the same key.
    std::sort(faces.begin(), faces.end(),
              [&](const TopFace& a, const TopFace& b) { return key(a) < key(b); });
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [&](const TopFace& a, const TopFace& b) { return key(a) == key(b); }),
                faces.end());
    return faces;
}

// Pieces of one kind, an empty item only with another.
bool sameKind(const ZEFA::Ptr<IItem>& a, const IItem* b) {
    return a ? a->isSameKind(b) : !b;
}

// The layers of each kind's boxes one over another and the least fragility of them.
std::vector<LoadTop::Stack> stacksOf(const std::vector<Piece>& pieces) {
    std::vector<LoadTop::Stack> stacks;
    for (const Piece& p : pieces) {
        const ZEFA::Ptr<IItem> item = p.box->item();
        // A set, so that boxes level with one another count as one layer; the piece's own level is
        // always in it.
        std::set<int64_t> levels{p.lo[2]};
        for (const Piece& q : pieces)
            if (sameKind(item, q.box->item().get()) && q.lo[2] >= p.hi[2] && sharedArea(p, q) > 0)
                levels.insert(q.lo[2]);
        auto stack = std::find_if(stacks.begin(), stacks.end(),
                                  [&](const LoadTop::Stack& s) { return sameKind(s.item, item.get()); });
        if (stack == stacks.end())
            stack = stacks.insert(stacks.end(), LoadTop::Stack{item, 0, 0});
        stack->layers = std::max(stack->layers, static_cast<uint32_t>(levels.size()));
        // 0 means no fragility and must not win the minimum, so it is passed over and the first
        // real value replaces it.
        if (p.fragility != 0)
            stack->fragility = stack->fragility == 0 ? p.fragility : std::min(stack->fragility, p.fragility);
    }
    return stacks;
}

} // namespace

// A missing item counts as a plain box with a whole top.
TopShape topShapeOf(const IItem* item, uint16_t crank) {
    if (!item || item->kind() != kindCylinder)
        return item && item->palletItem() ? TopShape::pallet : TopShape::whole;
    // A round item's axis is its side 2.
    return Crank3d::itemAxis(crank, 2) == 2 ? TopShape::disc : TopShape::none;
}

TopShape topShapeOf(const IBoxPos3d& box) {
    return topShapeOf(box.item().get(), box.crank());
}

void addTopOf(const IBoxPos3d& box, std::vector<TopFace>& out) {
    const TopShape shape = topShapeOf(box);
    if (shape == TopShape::pallet)
        loadedPallet(box)->addTopFaces(box, out);
    else if (shape != TopShape::none)
        out.push_back(TopFace{{box.nearCoord(0), box.nearCoord(1)},
                              {box.farCoord(0), box.farCoord(1)},
                              shape == TopShape::disc});
}

LoadRect loadRectOf(const TopFace& face) {
    return LoadRect{{face.lo[0], face.lo[1]}, {face.hi[0], face.hi[1]}, face.disc};
}

// The extents must be set before shapeLoadBox, which cuts a disc's face from them. A loaded pallet
// skips that call and lists the faces of its own top instead.
LoadBox loadBoxOf(const IBoxPos3d& box) {
    LoadBox b;
    for (uint16_t k = 0; k < 3; ++k) {
        b.lo[k] = box.nearCoord(k);
        b.hi[k] = b.lo[k] + box.extent(k);
    }
    const ZEFA::Ptr<IItem> item = box.item();
    b.mass = item ? item->mass() : 0.0;
    const TopShape shape = topShapeOf(box);
    if (shape != TopShape::pallet) {
        shapeLoadBox(b, shape);
        return b;
    }
    std::vector<TopFace> faces;
    addTopOf(box, faces);
    b.faces.emplace();
    for (const TopFace& f : faces)
        b.faces->push_back(loadRectOf(f));
    return b;
}

// The state of faces carries the meaning: no value for a whole top, an empty list for a top that
// holds nothing, one disc for an upright round item.
void shapeLoadBox(LoadBox& box, TopShape shape) {
    box.roundBase = shape == TopShape::disc;
    box.faces.reset();
    if (shape == TopShape::none)
        box.faces.emplace();
    else if (shape == TopShape::disc)
        box.faces.emplace(1, LoadRect{{box.lo[0], box.lo[1]}, {box.hi[0], box.hi[1]}, true});
}

// A box without an item has no limit, passed on as -1.0.
double bearsOf(const IBoxPos3d& box, const LoadBox& load, const PackAlgParam& opts) {
    const ZEFA::Ptr<IItem> item = box.item();
    return bearsOf(item ? item->pressPerArea(Crank3d::topFace(box.crank()), opts) : -1.0, load);
}

double bearsOf(double pressure, const LoadBox& load) {
    if (pressure < 0.0)
        return -1.0;
    // A round item's lid takes the load of its whole top.
    if (load.roundBase)
        return pressure * static_cast<double>(load.hi[0] - load.lo[0]) *
               static_cast<double>(load.hi[1] - load.lo[1]);
    return pressure * holdingArea(load);
}

// The stacks are filled before the early returns, so they are there even for a top that carries
// nothing. On those returns, and when no piece has a limit, pressure keeps its -1.0, so
// carriesNothing has to be asked first.
LoadTop LoadTop::of(const PackResultElement& element) {
    LoadTop top;
    const std::vector<Piece> pieces = piecesOf(element);
    top.stacks = stacksOf(pieces);
    top.faces = facesAt(element.settledLoad().height, pieces);
    if (top.faces.size() > LoadTop::maxFaces) {
        top.faces.clear();
        top.carriesNothing = true;
        return top;
    }
    for (const Piece& p : pieces) {
        if (p.fragility == 1) {
            top.carriesNothing = true;
            return top;
        }
    }
    if (std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.limit >= 0.0; }))
        return top;
    // Each piece bears its limit over the part of its top that holds; what stands on the top presses
    // down through the pieces that hold it.
    std::vector<LoadBox> boxes;
    // boxes, bears and atTop run in parallel: one index means the same piece in all three.
    std::vector<double> bears;
    std::vector<bool> atTop;
    for (const Piece& p : pieces) {
        boxes.push_back(loadBoxOf(*p.box));
        bears.push_back(bearsOf(*p.box, boxes.back(), PackAlgParam()));
        atTop.push_back(p.hi[2] == element.settledLoad().height);
    }
    top.pressure = pressureLeft(boxes, bears, atTop);
    return top;
}

} // namespace ZEFA::KBX
