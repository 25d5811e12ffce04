#pragma once
// What the multi combiner's pair search asks of one part, read once for the list the part stands in:
// its sides, turn symmetry, mass, order, element count, the item a uniform or butt block repeats, and,
// on first need, what the redundancy test compares (pack level, freezing, fragility, face parts). The
// answers cannot change while a combining runs, so the search reads them here instead of asking the
// part again for every partner, stand and turn.

#include "engine/model/items/IItem.h"
#include "framework/util/StopCheck.h"

#include <array>
#include <vector>

namespace ZEFA::KBX {

class StackPart {
public:
    // Reads the part; a part that is no 3D item answers `is3d()` false and nothing else. The element
    // count is read only when `withElements`.
    StackPart(const ZEFA::Ptr<IItem>& entry, const PackAlgParam& alg, bool withElements);

    bool is3d() const { return item != nullptr; }
    // The entry as the list holds it, and as a 3D item.
    const IItem* entry() const { return listed; }
    const ZEFA::Ptr<IItem3d>& part() const { return item; }

    uint32_t side(uint16_t axis) const { return sides[axis]; }
    // The shorter and the longer of the two sides across the axis.
    uint32_t shorterAcross(uint16_t axis) const { return across[axis][0]; }
    uint32_t longerAcross(uint16_t axis) const { return across[axis][1]; }
    // The part looks the same turned over about the axis.
    bool symmetric(uint16_t axis) const { return turnSymmetric[axis]; }
    double mass() const { return weight; }
    uint32_t order() const { return orderNumber; }
    uint32_t elements() const { return elementTotal; }
    // The item a uniform block repeats; null for anything else.
    const IItem3d* uniformItem() const { return uniItem; }
    // Its sides.
    uint32_t uniformSide(uint16_t axis) const { return uniSides[axis]; }
    // The item a butt block repeats; null for anything else.
    const IItem3d* buttItem() const { return buttRepeated; }

    // Stacking `upper` turned by `upperCode` on `lower` turned by `lowerCode` gives nothing that uniform
    // blocks do not give (BlockCombinerM::isRedundantStack, from the parts' stored answers).
    static bool redundantStack(StackPart& lower, uint16_t lowerCode, StackPart& upper, uint16_t upperCode);

    // Every entry of [first, last), in order.
    template <class Position>
    static std::vector<StackPart> readAll(Position first, Position last, const PackAlgParam& alg,
                                          bool withElements) {
        std::vector<StackPart> parts;
        ZEFA::StopTicker stops;
        for (; first != last; ++first) {
            stops.tick();
            parts.emplace_back(*first, alg, withElements);
        }
        return parts;
    }

private:
    // What the redundancy test compares; read on first need.
    struct Faces {
        uint32_t packLevel = 0;
        int32_t freezable = 0;
        uint32_t fragility = 0;
        // The item that forms each face, and the item it repeats when that is a uniform block.
        std::array<const IItem3d*, 6> part{};
        std::array<const IItem3d*, 6> repeated{};
    };
    const Faces& faces();

    const IItem* listed = nullptr;
    ZEFA::Ptr<IItem3d> item;
    PackAlgParam options;
    uint32_t sides[3] = {0, 0, 0};
    uint32_t across[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    std::array<bool, 3> turnSymmetric{};
    double weight = 0.0;
    uint32_t orderNumber = 0;
    uint32_t elementTotal = 0;
    const IItem3d* uniItem = nullptr;
    uint32_t uniSides[3] = {0, 0, 0};
    const IItem3d* buttRepeated = nullptr;
    bool facesRead = false;
    Faces faceFacts;
};

// The redundancy rule on the two touching faces: the same item, or a uniform block of the other, or
// uniform blocks of one item (each face's part and the item its uniform block repeats, null for none).
bool sameTouchingItem(const IItem3d* top, const IItem3d* topRepeated, const IItem3d* bottom,
                      const IItem3d* bottomRepeated);

} // namespace ZEFA::KBX
