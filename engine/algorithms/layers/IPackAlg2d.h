#pragma once
// Interface of the 2D layer packing: orders a list of flat items once, then fills a flat pack area with
// them one unit at a time.

#include "engine/model/interfaces/IPackAlg.h"
#include "engine/model/items/IItem.h"
#include "engine/model/planes/IPackArea.h"
#include "framework/lists/tIPtrList.h"

#include <vector>

namespace ZEFA::KBX {

// The item list the 2D packing works on.
using Item2dList = ZEFA::tIPtrList<IItem2d>;

// An item list that keeps the smallest side of its items at hand.
class ISmallestItemSide {
public:
    virtual ~ISmallestItemSide() = default;
    // The smallest IBox::minSide over the entries that hold an item, whatever their quantity; 0 for none.
    virtual uint32_t smallestItemSide() const = 0;
};

// What an entry's quantity is made of: `item`'s quantity divided by `need`; without an item the entry
// itself must be asked.
struct QuantityRule {
    const IItem* item = nullptr;
    uint32_t need = 0;
};

// An item list that keeps its entries' handles at hand, taken again only after the entries change.
class IItem2dHandles {
public:
    virtual ~IItem2dHandles() = default;
    // The entries in list order, empty ones included.
    virtual const std::vector<ZEFA::Ptr<IItem2d>>& itemHandles() const = 0;
    // One rule per entry of itemHandles, in the same order.
    virtual const std::vector<QuantityRule>& quantityRules() const = 0;
};

class IPackAlg2d : public virtual IPackAlg {
public:
    // Scores the items and orders the list, best first.
    virtual void prepareItems(const ZEFA::Ptr<Item2dList>& items) = 0;
    // Places units of the items into the area; returns how many. An unsorted list is prepared first.
    virtual int32_t pack(const ZEFA::Ptr<Item2dList>& items, const ZEFA::Ptr<IPackArea2d>& area,
                         bool sorted) = 0;
    // The chink and break limits handed to the smoothing of each committed placement.
    virtual void setChinkAndBreak(const int32_t& chinkSize, const int32_t& breakSize) = 0;
    // Adds the area's score to its quality.
    virtual void qualifyArea(const ZEFA::Ptr<IPackArea2d>& area) = 0;
};

} // namespace ZEFA::KBX
