#pragma once
// What the plane-set scorer reads of a plane set: the height of its layer, its elements in order and the
// mean fill ratio of its items. The plane sets implement it.

#include "engine/model/planes/PlaneSet3dElement.h"
#include "framework/quality/tIQualified.h"

#include <list>

namespace ZEFA::KBX {

class IPlaneSet3d : public virtual ZEFA::tIQualified<double> {
public:
    using ElementList = std::list<ZEFA::Ptr<PlaneSet3dElement>>;

    virtual uint32_t layerHeight() const = 0;
    virtual const ElementList& elementList() const = 0;
    virtual double meanFillRatio() const = 0;
};

} // namespace ZEFA::KBX
