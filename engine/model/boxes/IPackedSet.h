#pragma once
// A packed set: the placed boxes one packing step produced, handled as a unit (a single box, a
// plane, a row). It is a read-only list of its positions; the measures below walk it in order.
// A set must be held by a handle before it is walked.

#include "engine/model/boxes/IBoxPos.h"
#include "framework/lists/tIPtrListConst.h"

#include <string>

namespace ZEFA::KBX {

class IPackedSet : public virtual ZEFA::tIPtrListConst<IBoxPos3d>, public virtual ZEFA::Root {
public:
    // Near (far) coordinate of the set along an axis.
    virtual int32_t nearCoord(const uint16_t& axis) const = 0;
    virtual int32_t farCoord(const uint16_t& axis) const = 0;
    // The set this one stands on; a set that keeps no such reference ignores it.
    virtual void setBottom(const ZEFA::Ptr<IPackedSet>& bottom) = 0;
    // Sum of the items' prices; 0 when the algorithm has prices switched off.
    virtual double price(const PackAlgParam& alg) const;
    // Mass-weighted centre of the positions' centres of mass; the zero point when all masses are 0.
    virtual Point3d massCentre() const;
    // Asks every position to append itself (mode != 0 breaks blocks down); returns how many.
    virtual int32_t expand(BoxPosList& out, int32_t mode) const;
    // Adds the elementary goods of the set, each count times the factor.
    virtual void addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const;
    virtual void addContentsToItemQList(ItemQList& list, const uint32_t& factor) const;
    virtual ZEFA::Ptr<IPackedSet> handle() const {
        return ZEFA::Ptr<IPackedSet>(const_cast<IPackedSet*>(this));
    }
    // "set: size=N, pos=[x,y,z]-[x,y,z]".
    virtual std::string toString() const;

    double mass() const;
    double volume() const;
    // Pieces: 1 per plain item, a block's piece count per block.
    uint32_t itemCount() const;
    uint32_t maxPackLevel(const PackAlgParam& alg) const;
    // Adds each position's item one level (a block adds its component items).
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const;
    void addToItemQList(ItemQList& list, const uint32_t& factor) const;
    ItemQMap itemQMap() const;
    ItemQList itemQList() const;
};

} // namespace ZEFA::KBX
