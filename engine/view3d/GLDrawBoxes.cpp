// Placed boxes: faces, seams, outline, direction lines, titles; round items as cylinders.
// Colours are given between glBegin and glEnd: a colour per vertex spares the driver a flush of the
// buffered vertices at every change of the current colour.
#include "engine/view3d/GLDraw.h"

#include "engine/view3d/GLText.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace ZEFA::KBX {

namespace {

// Sides of a placed box: 2 × axis + (1 for the far side).
enum BoxSide : uint8_t { nearX, farX, nearY, farY, nearZ, farZ };

// One edge of an element, between the corners maskA and maskB on outerFace. The bits of a corner
// number mean far x (1), far y (2) and far z (4), so 4 and 6 bound the top edge at near x.
struct Seam {
    BoxSide outerFace;
    uint8_t maskA, maskB;
    BoxSide innerSide; // drawn when this side is not outer
};

// The seams of an elementary box on each outer face but the bottom, in drawing order.
constexpr Seam seamTable[] = {
    {farZ, 4, 6, nearX},  {farZ, 5, 7, farX},  {farZ, 4, 5, nearY},  {farZ, 6, 7, farY},
    {nearX, 0, 4, nearY}, {nearX, 2, 6, farY}, {nearX, 0, 2, nearZ}, {nearX, 4, 6, farZ},
    {farX, 1, 5, nearY},  {farX, 3, 7, farY},  {farX, 1, 3, nearZ},  {farX, 5, 7, farZ},
    {nearY, 0, 4, nearX}, {nearY, 1, 5, farX}, {nearY, 0, 1, nearZ}, {nearY, 4, 5, farZ},
    {farY, 2, 6, nearX},  {farY, 3, 7, farX},  {farY, 2, 3, nearZ},  {farY, 6, 7, farZ},
};

struct BoxSpan {
    int32_t lo[3];
    int32_t hi[3];
};

BoxSpan spanOf(const IBoxPos3d& pos) {
    BoxSpan s;
    const Point3l lo = pos.pos();
    const Point3l hi = pos.farCorner();
    for (int a = 0; a < 3; ++a) {
        s.lo[a] = lo[a];
        s.hi[a] = hi[a];
    }
    return s;
}

// The four corners of a face as (a1, a2) pairs of near (false) and far (true), at the face's level.
void emitFaceVertices(const BoxSpan& s, uint16_t axis, bool nearSide, int32_t offset,
                      const bool (*order)[2]) {
    // The other two axes in cyclic order: for axis 1 they are 2 and 0. This keeps the turning
    // direction of a corner order the same on all three axes.
    const uint16_t a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    const int32_t level = (nearSide ? s.lo[axis] : s.hi[axis]) + offset;
    for (int i = 0; i < 4; ++i) {
        double v[3];
        v[axis] = level;
        v[a1] = order[i][0] ? s.hi[a1] : s.lo[a1];
        v[a2] = order[i][1] ? s.hi[a2] : s.lo[a2];
        glVertex3d(v[0], v[1], v[2]);
    }
}

// The outline of a face as four segments, each from a corner to the next as a line loop goes.
void emitFaceOutline(const BoxSpan& s, uint16_t axis, bool nearSide, int32_t offset, const bool (*order)[2]) {
    const uint16_t a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    const int32_t level = (nearSide ? s.lo[axis] : s.hi[axis]) + offset;
    for (int i = 0; i < 8; ++i) {
        // Runs through the corners 0, 1, 1, 2, 2, 3, 3, 0, which gives separate segments that can
        // share a batch with other lines.
        const bool* corner = order[((i + 1) / 2) % 4];
        double v[3];
        v[axis] = level;
        v[a1] = corner[0] ? s.hi[a1] : s.lo[a1];
        v[a2] = corner[1] ? s.hi[a2] : s.lo[a2];
        glVertex3d(v[0], v[1], v[2]);
    }
}

// Line segments that follow one another go into one primitive: the driver pays per primitive far more
// than per vertex. Only vertices and colours may come while it is open.
class LineBatch {
public:
    LineBatch() = default;
    // A copy would carry the open flag along and end the same primitive twice.
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;
    // Leaving the scope ends an open primitive, so no caller has to close the last batch itself.
    ~LineBatch() { close(); }
    // Does nothing while a batch is open, so consecutive segments join the same primitive.
    void open() {
        if (!open_)
            glBegin(GL_LINES);
        open_ = true;
    }
    void close() {
        if (open_)
            glEnd();
        open_ = false;
    }

private:
    bool open_ = false;
};

// The near and far orders run in opposite directions, so that each face's front points out of the
// box.
constexpr bool nearFaceOrder[4][2] = {{false, true}, {true, true}, {true, false}, {false, false}};
constexpr bool farFaceOrder[4][2] = {{true, true}, {false, true}, {false, false}, {true, false}};
// The same corners reordered so that each pair of vertices is a diagonal.
constexpr bool nearCrossOrder[4][2] = {{false, true}, {true, false}, {true, true}, {false, false}};
constexpr bool farCrossOrder[4][2] = {{true, true}, {false, false}, {false, true}, {true, false}};

double truncHalf(int32_t a, int32_t b) {
    // Halved as an integer, so the fraction is dropped: 5 and 10 give 7.
    return static_cast<double>((a + b) / 2);
}

} // namespace

uint16_t itemAxisAlong(const uint16_t& axis, const uint16_t& crank) {
    return axis > 2 ? 3 : Crank3d::itemAxis(crank, axis);
}

// Emits vertices only: the caller must have GL_QUADS open, whereas drawFaceCross opens its own
// primitive.
void GLDraw::drawFace(const ZEFA::Ptr<IBoxPos3d>& pos, uint16_t axis, bool nearSide, int32_t offset) {
    emitFaceVertices(spanOf(*pos), axis, nearSide, offset, nearSide ? nearFaceOrder : farFaceOrder);
}

void GLDraw::drawFaceCross(const ZEFA::Ptr<IBoxPos3d>& pos, uint16_t axis, bool nearSide, int32_t offset) {
    glBegin(GL_LINES);
    emitFaceVertices(spanOf(*pos), axis, nearSide, offset, nearSide ? nearCrossOrder : farCrossOrder);
    glEnd();
}

void GLDraw::drawDirectionLine(const ZEFA::Ptr<IBoxPos3d>& pos, uint16_t axis, bool nearSide,
                               int32_t offset) {
    const uint16_t crank = pos->crank();
    // Only the two faces across the item's own axis 2 carry a line, and not the one that is the
    // box's bottom.
    if (itemAxisAlong(axis, crank) != 2 || (axis == 2 && nearSide))
        return;
    uint16_t q = (axis + 2) % 3, w = (axis + 1) % 3;
    // Makes q the direction in which the item's own axis 0 lies, since the line runs along it.
    if (itemAxisAlong(q, crank) != 0)
        std::swap(q, w);
    const BoxSpan s = spanOf(*pos);
    int32_t first[3], second[3];
    first[axis] = second[axis] = (nearSide ? s.lo[axis] : s.hi[axis]) + offset;
    first[w] = second[w] = (s.lo[w] + s.hi[w]) / 2;
    // The line covers the middle half of the side and lies midway across the other: a side from 0
    // to 1000 gives 250 to 750.
    first[q] = s.lo[q] + (s.hi[q] - s.lo[q]) / 4;
    second[q] = s.hi[q] - (s.hi[q] - s.lo[q]) / 4;
    // Set before glBegin, as OpenGL allows no width change inside a primitive. The width stays at
    // 3, so callers must set their own again.
    glLineWidth(3.0f);
    glBegin(GL_LINES);
    applyColor(colors().darrow, 1.0);
    glVertex3d(first[0], first[1], first[2]);
    glVertex3d(second[0], second[1], second[2]);
    glEnd();
}

// The item's size 0 is taken as the diameter and size 2 as the height. Without an item nothing is
// drawn.
void GLDraw::drawRoundItem(const ZEFA::Ptr<IBoxPos3d>& pos, uint32_t fillColour, uint32_t lineColour) {
    ZEFA::Ptr<IItem> item = pos->item();
    if (!item)
        return;
    const uint16_t crank = pos->crank();
    const int32_t d = static_cast<int32_t>(item->size(0));
    const int32_t h = static_cast<int32_t>(item->size(2));
    const int32_t r = d / 2;
    const BoxSpan s = spanOf(*pos);
    const double shadow = options().shadow_range;
    glPushMatrix();
    // Each case turns local +z along the cylinder's axis and then moves to the centre of its
    // starting end. The move is in turned coordinates: in the first two cases one local axis
    // points down, hence the negated z centre.
    if (itemAxisAlong(0, crank) == 2) {
        glRotated(90.0, 0.0, 1.0, 0.0);
        glTranslated(-truncHalf(s.lo[2], s.hi[2]), truncHalf(s.lo[1], s.hi[1]), s.lo[0]);
    } else if (itemAxisAlong(1, crank) == 2) {
        glRotated(-90.0, 1.0, 0.0, 0.0);
        glTranslated(truncHalf(s.lo[0], s.hi[0]), -truncHalf(s.lo[2], s.hi[2]), s.lo[1]);
    } else {
        glTranslated(truncHalf(s.lo[0], s.hi[0]), truncHalf(s.lo[1], s.hi[1]), s.lo[2]);
    }
    int32_t ring = 20;
    // The coloured ring at each end is 20 high, or a tenth of the height for items lower than 200:
    // 15 for 150. Below 10 the division gives 0, which is raised to 1.
    if (h < 200)
        ring = h / 10;
    if (ring == 0)
        ring = 1;
    applyColor(fillColour, shadow);
    // Turns the starting disk outwards; the second half turn below restores the direction for the
    // body.
    glRotated(180.0, 1.0, 0.0, 0.0);
    if (quadric)
        gluDisk(quadric, 0.0, r, 20, 20);
    glRotated(180.0, 1.0, 0.0, 0.0);
    applyColor(lineColour, 1.0);
    // The ring's radius is 2 larger than the body's, so it stands out from the side and is not
    // hidden by it.
    if (quadric)
        gluCylinder(quadric, r + 2, r + 2, ring, 20, 20);
    applyColor(fillColour, 1.0);
    if (quadric)
        gluCylinder(quadric, r, r, h, 20, 20);
    glTranslated(0.0, 0.0, h);
    applyColor(fillColour, shadow);
    if (quadric)
        gluDisk(quadric, 0.0, r, 20, 20);
    // After this turn local z points back into the body, so the second ring grows from the far end
    // over the side.
    glRotated(180.0, 1.0, 0.0, 0.0);
    applyColor(lineColour, 1.0);
    if (quadric)
        gluCylinder(quadric, r + 2, r + 2, ring, 20, 20);
    glPopMatrix();
}

// Draws each leaf's faces, direction lines and seams, then one outline round the whole box. The
// factor is the faces' opacity: at 0 neither faces nor direction lines are drawn, and from 1 on
// the faces are opaque.
void GLDraw::drawBoxPos(const ZEFA::Ptr<IBoxPos3d>& pos, double factor, std::vector<DirectionLine>* later) {
    const BoxPosList elements = pos->leaves();
    ZEFA::Ptr<IItem> posItem = pos->item();
    const GLDrawOptions& opts = options();
    // Each line width change costs the driver a flush: a lone square leaf's direction lines, which no
    // seam follows, wait for the end of the scene; anything else keeps its order with what waits.
    bool deferring = false;
    if (later) {
        const auto* leaf = elements.size() == 1 ? ZEFA::fastCast<IBoxPos3d>(elements.front().get()) : nullptr;
        const ZEFA::Ptr<IItem> leafItem = leaf ? leaf->item() : nullptr;
        // The lines can wait only when a lone leaf has faces to draw and neither it nor the whole
        // box is a cylinder. This is set only where later is given, so the pushes below need no
        // test of it.
        deferring = leaf && factor > 0.0 && !(leafItem && leafItem->kind() == kindCylinder) &&
                    !(posItem && posItem->kind() == kindCylinder);
        if (!deferring)
            drawDirectionLines(*later);
    }
    if (text && opts.show_box_title && posItem) {
        const Point3l lo = pos->corner(0);
        const Point3l hi = pos->farCorner();
        text->draw(static_cast<float>(lo[0]), static_cast<float>(lo[1]), static_cast<float>(lo[2]),
                   static_cast<float>(hi[0]), static_cast<float>(hi[1]), static_cast<float>(hi[2]),
                   posItem->color(), opts.shadow_range, posItem->name());
    }
    const BoxSpan whole = spanOf(*pos);
    glLineWidth(2.0f);
    LineBatch lines;
    // A direction line drawn in place leaves its own width for what follows, until the outline's.
    bool widthChanged = false;
    for (const ZEFA::Ptr<IBoxPos>& entry : elements) {
        auto* e3 = ZEFA::fastCast<IBoxPos3d>(entry.get());
        if (!e3)
            continue;
        const ZEFA::Ptr<IBoxPos3d> e(e3);
        const BoxSpan s = spanOf(*e3);
        // Marks the leaf's sides that lie on the surface of the whole box. With leaves at x 0 to
        // 500 and 500 to 1000, the first is outer at near x only and the second at far x only; the
        // sides where they meet get no face.
        bool outer[6];
        for (int a = 0; a < 3; ++a) {
            outer[2 * a] = s.lo[a] == whole.lo[a];
            outer[2 * a + 1] = s.hi[a] == whole.hi[a];
        }
        ZEFA::Ptr<IItem> item = e3->item();
        const bool round = item && item->kind() == kindCylinder;
        if (factor > 0.0) {
            // The opacity goes into the colour's top byte: a factor of 0.5 gives 127. A leaf
            // without an item gets colour 0.
            const uint32_t alpha = factor >= 1.0 ? 0xFFu : static_cast<uint32_t>(255.0 * factor);
            const uint32_t faceColour = (item ? item->color() : 0u) | (alpha << 24);
            // Seams of the leaf before may still be open, and OpenGL allows neither another
            // glBegin nor a matrix or width change inside a primitive.
            lines.close();
            if (round) {
                drawRoundItem(e, faceColour, colors().itm_line);
            } else {
                glBegin(GL_QUADS);
                applyColor(faceColour, 1.0);
                for (uint16_t a = 0; a < 3; ++a) {
                    if (outer[2 * a])
                        drawFace(e, a, true, 1);
                    if (outer[2 * a + 1])
                        drawFace(e, a, false, -1);
                }
                glEnd();
            }
            if (options().show_box_arrow) {
                for (uint16_t a = 0; a < 3; ++a) {
                    if (deferring) {
                        if (outer[2 * a])
                            later->push_back({e, a, true, 1});
                        if (outer[2 * a + 1])
                            later->push_back({e, a, false, -1});
                        continue;
                    }
                    if (outer[2 * a])
                        drawDirectionLine(e, a, true, 1);
                    if (outer[2 * a + 1])
                        drawDirectionLine(e, a, false, -1);
                    widthChanged = true;
                }
            }
        }
        // A cylinder gets seams only at factor 0, when its round body is not drawn.
        if (!round || factor == 0.0) {
            bool coloured = false;
            for (const Seam& seam : seamTable) {
                // An edge is a seam where its face is on the surface but the neighbouring side is
                // not. In the example above, the first leaf draws its top edge at far x, between
                // corners 5 and 7, and leaves the one at near x to the outline.
                if (!outer[seam.outerFace] || outer[seam.innerSide])
                    continue;
                const Point3l a = e3->corner(seam.maskA);
                const Point3l b = e3->corner(seam.maskB);
                lines.open();
                applyColor(colors().itm_line, 1.0);
                glVertex3d(a[0], a[1], a[2]);
                glVertex3d(b[0], b[1], b[2]);
                coloured = true;
            }
            // No outline follows a cylinder: its colour in force stays the seams' one.
            if (!coloured && posItem && posItem->kind() == kindCylinder)
                applyColor(colors().itm_line, 1.0);
        }
    }
    if (!(posItem && posItem->kind() == kindCylinder)) {
        if (widthChanged) {
            // The width cannot change while the batch is open, and the segments so far must end
            // under the old one.
            lines.close();
            glLineWidth(2.0f);
        }
        const uint32_t outline = colors().blk_line;
        lines.open();
        applyColor(outline, 1.0);
        emitFaceOutline(whole, 2, false, 0, farFaceOrder);
        applyColor(outline, 1.0);
        // The bottom outline is raised by one unit, to the level at which the bottom face is
        // drawn.
        emitFaceOutline(whole, 2, true, 1, nearFaceOrder);
        // The four upright edges: number 2 joins corner 6 to corner 2. The lower end is raised by
        // one unit to meet the bottom outline.
        for (uint8_t lower = 0; lower < 4; ++lower) {
            const Point3l top = pos->corner(static_cast<uint8_t>(lower + 4));
            const Point3l bottom = pos->corner(lower).shifted(2, 1);
            applyColor(outline, 1.0);
            glVertex3d(top[0], top[1], top[2]);
            glVertex3d(bottom[0], bottom[1], bottom[2]);
        }
    }
}

void GLDraw::drawDirectionLines(std::vector<DirectionLine>& lines) {
    // With nothing waiting, the line width and colour in force are left alone.
    if (lines.empty())
        return;
    for (const DirectionLine& line : lines)
        drawDirectionLine(line.pos, line.axis, line.nearSide, line.offset);
    // Emptied so that the next call does not draw the same lines again.
    lines.clear();
    glLineWidth(2.0f);
    applyColor(colors().blk_line, 1.0);
}

} // namespace ZEFA::KBX
