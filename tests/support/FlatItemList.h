#pragma once
// Flat items and a list of them for the tests of the 2D layer packing: a list over the list interface
// the packing takes, a flat item whose mass centre, element count and fill ratio can be set and whose
// questions are counted, and a pack area that records the placements asked of it.

#include "engine/algorithms/layers/IPackAlg2d.h"
#include "engine/model/planes/Item2dImpl.h"
#include "engine/model/planes/PackArea2dImpl.h"
#include "framework/lists/tStdPtrList.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

class FlatItemList : public std::list<Ptr<IItem2d>>, public virtual ZEFA::tStdPtrList<IItem2d> {
public:
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<IItem2d>)

    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = new FlatItemList;
        copy->container() = container();
        ZEFA::recordClone(map, this, copy);
        return copy;
    }
};

// A flat item of two sides with a settable mass centre, element count and fill ratio; counts how
// often it is asked for a side. (The item type is a virtual base: this class constructs it.)
class ProbeFlat : public Item2dImpl {
public:
    ProbeFlat(const std::string& name, uint32_t l, uint32_t w, uint32_t quantity = 1, double mass = 0.0)
        : ItemType(name, l, w, 0, mass) {
        quantity_value = quantity;
    }
    uint32_t size(const uint16_t& axis) const override {
        ++sideQuestions;
        return Item2dImpl::size(axis);
    }
    uint32_t elementCount() const override {
        ++countQuestions;
        return elements;
    }
    double fillRatio() const override { return fill; }
    Point3d massCenter() const override { return centre; }

    uint32_t elements = 1;
    double fill = 1.0;
    Point3d centre;
    mutable int sideQuestions = 0;
    mutable int countQuestions = 0;
};

inline Ptr<ProbeFlat> flat(const std::string& name, uint32_t l, uint32_t w, uint32_t quantity = 1,
                           double mass = 0.0) {
    return Ptr<ProbeFlat>(new ProbeFlat(name, l, w, quantity, mass));
}

inline Ptr<FlatItemList> flatList(std::initializer_list<Ptr<ProbeFlat>> items) {
    Ptr<FlatItemList> list(new FlatItemList);
    for (const Ptr<ProbeFlat>& item : items)
        list->push_back(Ptr<IItem2d>(item.get()));
    return list;
}

// One placement asked of an area.
struct AskedPlacement {
    std::string item;
    uint32_t corner;
    int16_t quadrant;
    uint16_t orientation;
};

// A pack area over [0, l] x [0, w], filled along X, that records every placement asked of it and can
// run a hook on each.
class RecordingArea : public PackArea2dImpl {
public:
    RecordingArea(int32_t l, int32_t w, double freeMass = -1.0) : PackArea2dImpl(freeMass) {
        lowerContour().push_back(Point2l(0, 0));
        lowerContour().push_back(Point2l(0, w));
        upperContour().push_back(Point2l(l, w));
        upperContour().push_back(Point2l(l, 0));
        refresh();
    }
    Ptr<IPackArea2d> createSubArea(const uint32_t& corner, const Ptr<IItem2d>& item, const int16_t& quadrant,
                                   const uint16_t& orientation) const override {
        asked.push_back({item ? item->name() : std::string(), corner, quadrant, orientation});
        if (onAsk)
            onAsk();
        return PackArea2dImpl::createSubArea(corner, item, quadrant, orientation);
    }
    // The orientations asked for the named item, each once, in the order first asked.
    std::vector<uint16_t> orientationsOf(const std::string& name) const {
        std::vector<uint16_t> out;
        for (const AskedPlacement& a : asked)
            if (a.item == name && std::find(out.begin(), out.end(), a.orientation) == out.end())
                out.push_back(a.orientation);
        return out;
    }

    mutable std::vector<AskedPlacement> asked;
    std::function<void()> onAsk;
};

} // namespace testsupport
