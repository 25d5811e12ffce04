#pragma once
// What the top of a loaded pallet offers as its load allows. Its level is the load's highest point
// and it carries only where the load's pieces reach that level (their tops; a loaded pallet's own top
// faces), so what stands there stands on the load, not over air. A piece anywhere in the load that
// carries nothing (fragility 1 along the side it stands upright on) leaves the top carrying nothing,
// and the top takes only the even pressure that keeps every piece of the load within its limit, each
// piece pressing its whole mass, with what presses on it, on the pieces that hold it (LoadShare); for the
// stacks of fragile items above it, how many layers of each item the load holds and their fragility.
// Read with the pieces' stored values; the algorithm's switches are applied by the asker.

#include "engine/model/geometry/LoadShare.h"
#include "engine/model/results/PackResultElement.h"

#include <vector>

namespace ZEFA::KBX {

// A face of the floor, [lo, hi) along axes 0 and 1: the rectangle, or the disc inscribed in it (the lid
// of a round item standing upright).
struct TopFace {
    int32_t lo[2];
    int32_t hi[2];
    bool disc = false;
};

struct LoadTop {
    // A top of more faces than a real load offers (only pallets nested past reason bring them) carries
    // nothing, so that no top grows with the paths to the pallets beneath it.
    static constexpr size_t maxFaces = 4096;

    // Where the load reaches its height, in the pallet's load space, each face once.
    std::vector<TopFace> faces;
    bool carriesNothing = false;
    // Pressure the top may still take, kg per mm²; -1.0 without a limit.
    double pressure = -1.0;
    // Per item of the load (of its own boxes, not those of the loaded pallets it carries): the most
    // layers of its boxes over one another above any box of it (boxes level with one another one layer),
    // and the least fragility of its boxes along the side they stand upright on (0 none).
    struct Stack {
        ZEFA::Ptr<IItem> item;
        uint32_t layers = 0;
        uint32_t fragility = 0;
    };
    std::vector<Stack> stacks;

    static LoadTop of(const PackResultElement& element);
};

// How a placed box's top holds what stands on it: whole (a box), over the disc inscribed in it (a round
// item standing upright, whose base is that disc too), nowhere (a round item lying on its side: its round
// side touches what stands on it along a line) or on a loaded pallet's top faces.
enum class TopShape : uint8_t { whole, disc, none, pallet };
TopShape topShapeOf(const IBoxPos3d& box);
// The same for an item turned by `crank`.
TopShape topShapeOf(const IItem* item, uint16_t crank);
// Appends the faces where the placed box's top holds what stands on it, in its load space.
void addTopOf(const IBoxPos3d& box, std::vector<TopFace>& out);
// The face as LoadShare weighs it.
LoadRect loadRectOf(const TopFace& face);

// A placed box as it presses and holds (LoadShare): its extents and its item's mass, its top holding as
// its shape says.
LoadBox loadBoxOf(const IBoxPos3d& box);
// Gives the box the base and the top of a piece of the shape (not a loaded pallet's) over its extents:
// a disc's base and lid, no top of a round item lying on its side, the whole of a box's.
void shapeLoadBox(LoadBox& box, TopShape shape);
// The load, kg, the box's top bears: its item's limit over the part of its top that holds (a round
// item's lid the load of its whole top), asked through `opts`; -1.0 without a limit.
double bearsOf(const IBoxPos3d& box, const LoadBox& load, const PackAlgParam& opts);
// The same for a top that takes `pressure` kg per mm² (negative: no limit).
double bearsOf(double pressure, const LoadBox& load);

} // namespace ZEFA::KBX
