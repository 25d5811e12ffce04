#pragma once
// A probe placed box: a flat item whose sides the holder rewrites, at a position it rewrites, asked
// about before a real placement is made. Always unturned; never stored or copied.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/planes/Item2dImpl.h"

namespace ZEFA::KBX {

class BoxPos2dFake : public IBoxPos2d {
public:
    // A new default probe item at (0, 0).
    BoxPos2dFake();
    BoxPos2dFake(const BoxPos2dFake&) = delete;
    BoxPos2dFake& operator=(const BoxPos2dFake&) = delete;

    ZEFA::Ptr<IItem> item() const override { return ZEFA::Ptr<IItem>(probe.get()); }
    void setItem(const ZEFA::Ptr<IItem>&) override {}
    BoxPosList elements() const override { return BoxPosList(); }
    BoxPosList leaves() const override { return BoxPosList(); }
    Point2l pos() const override { return position; }
    void setPos(const Point2l& p) override { position = p; }
    void setCoord(const uint16_t& axis, const int32_t& value) override { position[axis] = value; }
    uint16_t crank() const override { return 0; }
    void setCrank(const uint16_t&) override {}

    // Makes the probe the rectangle [lo, lo + sides].
    void setRect(const Point2l& lo, uint32_t sideX, uint32_t sideY);

    ZEFA::Ptr<Item2dImpl> probe;
    Point2l position;
};

} // namespace ZEFA::KBX
