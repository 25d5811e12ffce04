// The cursor marks and the scene entry with its debug checks and plane contours.
#include "engine/view3d/GLDraw.h"

#include "engine/model/planes/IPlane.h"
#include "engine/view3d/GLBoxFrames.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <iterator>

namespace ZEFA::KBX {

// Adds half the item's sides to the box position. The sides are looked up through the crank, since
// a turned item has another of its own axes along each space axis: a side of 300 along axis 0 at
// position 100 puts the centre at 250.
Point3l boxPosCenter(const ZEFA::Ptr<IBoxPos3d>& box) {
    Point3l sides;
    if (ZEFA::Ptr<IItem> item = box->item()) {
        const uint16_t crank = box->crank();
        for (uint16_t k = 0; k < 3; ++k)
            sides[k] = static_cast<int32_t>(item->size(itemAxisAlong(k, crank)));
    }
    return box->pos() + sides / 2;
}

// Draws three lines through the point, one parallel to each axis, that run past the load space at
// both ends so that they stay visible outside it. The overhang m is half the smallest side: with a
// smallest side of 2000 and a length of 6000, the line along axis 0 goes from -1000 to 7000.
void GLDraw::drawCrossHair(const ZEFA::Ptr<IVehicle>& vehicle, const Point3l& point) {
    if (!vehicle)
        return;
    const int32_t m = static_cast<int32_t>(vehicle->minSide() / 2);
    Point3l ends[6];
    // The two ends of a line must stay neighbours in the array, because GL_LINES takes the
    // vertices in pairs.
    for (uint16_t axis = 0; axis < 3; ++axis) {
        ends[2 * axis] = point.withCoordinate(axis, -m);
        ends[2 * axis + 1] = point.withCoordinate(axis, static_cast<int32_t>(vehicle->size(axis)) + m);
    }
    glBegin(GL_LINES);
    for (const Point3l& p : ends)
        glVertex3d(p[0], p[1], p[2]);
    glEnd();
    for (const Point3l& p : ends)
        extendScreenBounds(p);
}

// Marks one box in the style that cursor_type selects; an unlisted style, 0 included, draws
// nothing. Styles 1 and 2 use cross hairs in the cursor colour, 3 to 8 draw the box itself.
void GLDraw::drawCursor(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IBoxPos3d>& box) {
    if (!box)
        return;
    const uint32_t style = options().cursor_type;
    switch (style) {
    case 1:
        glLineWidth(2.0f);
        applyColor(colors().cursor, 1.0);
        drawCrossHair(vehicle, boxPosCenter(box));
        break;
    case 2:
        glLineWidth(2.0f);
        applyColor(colors().cursor, 1.0);
        for (uint8_t mask = 0; mask < 8; ++mask)
            drawCrossHair(vehicle, box->corner(mask));
        break;
    case 3:
    case 5:
    case 7:
        glLineWidth(2.0f);
        // The odd styles are the even ones that follow them with crosses on the faces added, hence
        // the fall through.
        drawFaceCrosses(box, colors().blk_line);
        [[fallthrough]];
    case 4:
    case 6:
    case 8:
        // The style also picks the factor passed to drawBoxPos: 0.0 for 3 and 4, 1.0 for 5 and 6,
        // 0.3 for 7 and 8.
        drawBoxPos(box, style <= 4 ? 0.0 : style <= 6 ? 1.0 : 0.3);
        break;
    default:
        break;
    }
}

// Draws the first count steps, or all of them when count is negative, and returns the first step
// not consumed, from which drawScene goes on with the cursors. While measuring, no box is drawn,
// but the debug checks still run. In debug mode no list is handed to drawBoxPos, so later stays
// empty.
BoxPosList::const_iterator GLDraw::drawBoxes(const ZEFA::Ptr<IVehicle>& vehicle, const BoxPosList& steps,
                                             int count, std::vector<DirectionLine>& later) {
    auto it = steps.begin();
    for (int i = 0; it != steps.end() && (i < count || count < 0); ++it, ++i) {
        auto* pos = ZEFA::fastCast<IBoxPos3d>(it->get());
        if (!pos)
            continue; // not a placed 3D box: counted, not drawn
        const ZEFA::Ptr<IBoxPos3d> p(pos);
        if (!measuring)
            drawBoxPos(p, 1.0, debug ? nullptr : &later);
        if (debug)
            debugChecks(vehicle, steps, p);
    }
    return it;
}

// Tries to show the first count boxes from a kept frame. On false, after and later are still as
// the caller passed them, so drawScene can fall back to drawBoxes; on true, after stands behind
// the last box shown and later holds the direction lines still to draw.
bool GLDraw::drawKeptBoxes(const BoxPosList& steps, int count, BoxPosList::const_iterator& after,
                           std::vector<DirectionLine>& later) {
    if (!keepBoxes || !boxFrames || count < GLBoxFrames::fewestBoxes || measuring || debug ||
        (text && options().show_box_title))
        return false;
    // The key gathers what the look of the boxes depends on besides the steps: the drawing's
    // serial, the colours and options as text, both matrices and the viewport. A new setting that
    // alters the boxes has to reach one of these, or an outdated frame could match.
    GLBoxFrameKey key;
    key.drawing = serial();
    key.settings = colors().settingsText("color") + options().settingsText("option");
    glGetDoublev(GL_PROJECTION_MATRIX, key.projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, key.modelView.data());
    glGetIntegerv(GL_VIEWPORT, key.viewport.data());
    GLBoxFrame* frame = boxFrames->frameFor(key, steps, static_cast<size_t>(count));
    if (!frame)
        return false;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The frame's boxes first (a frame drawn long since: no wait), then the ones it lacks onto the picture;
    // the frame takes them too once enough have come (each change of framebuffer costs the rasteriser a
    // round), so that the picture never waits for the frame.
    if (!frame->drawn.empty())
        boxFrames->copy(*frame, static_cast<unsigned>(target));
    // Relies on frame->drawn matching the start of steps. With 500 boxes in the frame and a count
    // of 520, first is step 500 and lacking becomes 20.
    const auto first = std::next(steps.begin(), static_cast<std::ptrdiff_t>(frame->drawn.size()));
    after = first;
    size_t lacking = 0;
    for (size_t n = frame->drawn.size(); after != steps.end() && n < static_cast<size_t>(count); ++after, ++n)
        ++lacking;
    const auto drawRange = [&](std::vector<DirectionLine>& pending) {
        for (auto it = first; it != after; ++it)
            if (auto* pos = ZEFA::fastCast<IBoxPos3d>(it->get()))
                drawBoxPos(ZEFA::Ptr<IBoxPos3d>(pos), 1.0, &pending);
    };
    // A copy, so that the lines added for the lacking boxes do not enter the frame's own list
    // before those boxes are in the frame.
    later = frame->pending;
    drawRange(later);
    if (lacking >= GLBoxFrames::catchUp || frame->drawn.empty()) {
        boxFrames->bind(*frame);
        // The same boxes a second time, now into the frame. Its pending lines and its drawn list
        // must grow together, or a later copy would show boxes without their lines or repeat them.
        drawRange(frame->pending);
        frame->drawn.insert(frame->drawn.end(), first, after);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    return true;
}

// The iterator ties the stages together: whichever path draws the boxes leaves it at the first
// step not shown, and the next cursorCount steps are marked as cursors. A step that is no 3D box
// still uses up one of these places.
void GLDraw::drawScene(const ZEFA::Ptr<IVehicle>& vehicle, const BoxPosList& steps, int count,
                       int cursorCount) {
    // The direction lines of simple boxes come after all boxes (the debug marks keep the plain order).
    std::vector<DirectionLine> later;
    auto it = steps.begin();
    if (!drawKeptBoxes(steps, count, it, later))
        it = drawBoxes(vehicle, steps, count, later);
    drawDirectionLines(later);
    // A negative count has already consumed all steps, so no cursor is left to place.
    if (count >= 0) {
        for (int j = 0; it != steps.end() && j < cursorCount; ++it, ++j)
            if (auto* pos = ZEFA::fastCast<IBoxPos3d>(it->get()))
                drawCursor(vehicle, ZEFA::Ptr<IBoxPos3d>(pos));
    }
    drawVehicle(vehicle);
    drawCoordinateAxes(vehicle);
}

// Compares one box with all other steps, including those beyond the count being drawn, and marks
// overlapping pairs: this box red, the other green. If both boxes of a pair get checked, the pair
// is marked twice with the colours exchanged. A box that the carried vehicle does not contain gets
// a blue mark.
void GLDraw::debugChecks(const ZEFA::Ptr<IVehicle>& vehicle, const BoxPosList& steps,
                         const ZEFA::Ptr<IBoxPos3d>& pos) {
    // The marks change the options and colours in force for their time and restore them.
    GLDrawOptions& opts = options();
    GLDrawColors& cols = colors();
    const uint32_t cursorType = opts.cursor_type;
    const uint32_t cursorColour = cols.cursor;
    // drawCursor reads the shared options and colours, so the marks are steered by changing those;
    // style 1 gives one cross hair through the centre, whatever style is set. A return added below
    // would have to restore both values first.
    opts.cursor_type = 1;
    for (const ZEFA::Ptr<IBoxPos>& entry : steps) {
        auto* other = ZEFA::fastCast<IBoxPos3d>(entry.get());
        if (!other || other == pos.get())
            continue;
        const ZEFA::Ptr<IBoxPos3d> q(other);
        bool overlap = false;
        // A hit along one axis, asked either way round, is enough and ends the loop.
        for (uint16_t axis = 0; axis < 3 && !overlap; ++axis)
            overlap = pos->overlapsAlong(q, axis) || q->overlapsAlong(pos, axis);
        if (!overlap)
            continue;
        cols.cursor = 0x00FF0000;
        drawCursor(vehicle, pos);
        cols.cursor = 0x0000FF00;
        drawCursor(vehicle, q);
    }
    cols.cursor = 0x000000FF;
    ZEFA::Ptr<IVehicle> carried = vehicle ? vehicle->vehicle() : nullptr;
    if (carried && !carried->containsPos(pos))
        drawCursor(vehicle, pos);
    opts.cursor_type = cursorType;
    cols.cursor = cursorColour;
}

void GLDraw::drawVehicleAndAxes(const ZEFA::Ptr<IVehicle>& vehicle) {
    drawVehicle(vehicle);
    drawCoordinateAxes(vehicle);
}

// In debug mode, draws the contours of the set at the given index. Nothing is drawn for a negative
// index, one past the end, or a set that is not both a plane and a 2D area.
void GLDraw::drawPlaneContours(const ZEFA::Ptr<IVehicle>& vehicle,
                               const ZEFA::Ptr<ZEFA::tIPtrList<IPackedSet>>& sets, int index) {
    if (!debug || !sets)
        return;
    auto it = sets->begin();
    const auto end = sets->end();
    int r = 0;
    while (it != end && (r < index || index < 0)) {
        ++it;
        ++r;
    }
    if (r != index || index >= static_cast<int>(sets->size()) || it == end)
        return;
    ZEFA::Ptr<IPackedSet> set = *it;
    auto* plane = ZEFA::fastCast<IPlane>(set.get());
    auto* area = ZEFA::fastCast<IPackArea2d>(set.get());
    if (!plane || !area || !vehicle)
        return;
    // The contours are stacked above the load space so that they don't cover one another: a height
    // of 2000 puts them at 2200, 2400, 2600 and 2800. Without a carried vehicle the height is 0
    // and all four lie in the floor plane.
    const double height = vehicle->vehicle() ? vehicle->vehicle()->size(2) : 0;
    drawContour(area->lowerContour(), static_cast<int32_t>(height * 1.1), 0x000000FF);
    drawContour(area->auxContour(), static_cast<int32_t>(height * 1.2), 0x00000088);
    drawContour(area->upperContour(), static_cast<int32_t>(height * 1.3), 0x0000FFFF);
    drawContour(plane->baseContour(), static_cast<int32_t>(height * 1.4), 0x00FF00FF);
}

} // namespace ZEFA::KBX
