// Smoothing of a pack area's lower contour: narrow slots (chinks) are closed at the depth of their
// shorter leg, low steps (breaks) are levelled where the area lets the rectangle beside them be filled.
#include "engine/model/planes/BoxPos2dFake.h"
#include "engine/model/planes/PackArea2dImpl.h"

#include <iterator>

namespace ZEFA::KBX {

namespace {

int64_t spanOf(int32_t a, int32_t b) {
    return a < b ? static_cast<int64_t>(b) - a : static_cast<int64_t>(a) - b;
}

} // namespace

bool PackArea2dImpl::smoothContour(uint32_t& chinkLimit, uint32_t& breakLimit) {
    if (chinkLimit == 0 && breakLimit == 0)
        return false;
    bool result = false;
    while (lower_.size() >= 4) {
        const size_t before = lower_.size();
        uint32_t chink = 0, step = 0;
        if (!smoothFirstWindow(static_cast<int32_t>(chinkLimit), static_cast<int32_t>(breakLimit), chink,
                               step))
            break;
        if (chink > maxChink_)
            maxChink_ = chink;
        if (step > maxBreak_)
            maxBreak_ = step;
        result = true;
        // A refused fill changed nothing: the run ends.
        if (lower_.size() == before)
            break;
        simplifyPolyline(lower_);
    }
    diameter_ = computeDiameter();
    return result;
}

// Windows Q0..Q3 whose legs Q0-Q1 and Q2-Q3 run along axis k, joined by a cross segment Q1-Q2.
bool PackArea2dImpl::smoothFirstWindow(int32_t chinkLimit, int32_t breakLimit, uint32_t& chink,
                                       uint32_t& step) {
    auto q0 = lower_.begin();
    auto q1 = std::next(q0), q2 = std::next(q1), q3 = std::next(q2);
    for (; q3 != lower_.end(); ++q0, ++q1, ++q2, ++q3) {
        const Point2l p0 = *q0, p1 = *q1, p2 = *q2, p3 = *q3;
        const int k = p1[0] == p2[0] ? 0 : 1;
        const int c = 1 - k;
        const bool window = p0[k] != p1[k] && p0[c] == p1[c] && p1[k] == p2[k] && p1[c] != p2[c] &&
                            p2[k] != p3[k] && p2[c] == p3[c];
        if (!window)
            continue;
        const bool firstRises = p1[k] > p0[k];
        const bool secondRises = p3[k] > p2[k];
        const bool crossRises = p2[c] > p1[c];

        // A chink: the legs run opposite ways and the slot lies on the right of travel.
        if (firstRises != secondRises && crossRises == (k == 0 ? !firstRises : firstRises)) {
            const int64_t width = spanOf(p1[c], p2[c]);
            if (width > chinkLimit)
                continue;
            if (p0[k] == p3[k]) {
                lower_.erase(q0, std::next(q3));
            } else {
                const bool q0Deeper = firstRises ? p0[k] > p3[k] : p0[k] < p3[k];
                if (q0Deeper)
                    (*q0)[c] = p3[c];
                else
                    (*q3)[c] = p0[c];
                lower_.erase(q1, q3);
            }
            chink = static_cast<uint32_t>(width);
            return true;
        }

        // A break: the legs run the same way; the rectangle beside the lower leg is filled.
        if (firstRises == secondRises) {
            const int64_t height = spanOf(p1[c], p2[c]);
            if (height > breakLimit)
                continue;
            const bool besideSecond = k == 0 ? (firstRises ? p1[c] < p2[c] : p1[c] > p2[c])
                                             : (firstRises ? p1[c] > p2[c] : p1[c] < p2[c]);
            const Point2l& a = besideSecond ? p1 : p0;
            const Point2l& b = besideSecond ? p3 : p2;
            BoxPos2dFake* probe = new BoxPos2dFake;
            const ZEFA::Ptr<IBoxPos2d> held(probe);
            probe->setRect(Point2l(a[0] < b[0] ? a[0] : b[0], a[1] < b[1] ? a[1] : b[1]),
                           static_cast<uint32_t>(spanOf(a[0], b[0])),
                           static_cast<uint32_t>(spanOf(a[1], b[1])));
            if (!acceptFill(held))
                return true;
            if (besideSecond)
                (*q3)[c] = p0[c];
            else
                (*q0)[c] = p3[c];
            lower_.erase(q1, q3);
            step = static_cast<uint32_t>(height);
            return true;
        }
    }
    return false;
}

} // namespace ZEFA::KBX
