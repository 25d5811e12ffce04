// Frames per second of the 3D drawing: a loaded 40-foot container of 2,000 placed boxes (every tenth a
// block of two) drawn by the scene entry into a 1000 x 700 headless surface, beside a floor that issues
// the same immediate-mode primitives from a flat array; and the debug checks on 500 boxes.
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/view3d/GLDraw.h"
#include "engine/view3d/HeadlessGLSurface.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

constexpr int pictureWidth = 1000;
constexpr int pictureHeight = 700;

// Created on the first call and shared by the benchmarks of this file. It is never deleted, so no
// GL context is torn down during the destruction of statics at exit.
HeadlessGLSurface& benchSurface() {
    static auto* surface = new HeadlessGLSurface(pictureWidth, pictureHeight);
    return *surface;
}

Ptr<IVehicle> container40() {
    Ptr<Vehicle> v(new Vehicle);
    v->setSize(0, 12032);
    v->setSize(1, 2352);
    v->setSize(2, 2393);
    return v;
}

// A grid of 300 x 290 x 295 boxes from the origin, every tenth a block of two halves along X.
BoxPosList loadedBoxes(int count) {
    // Positions share three item objects. A block of two halves of 150 fills the same 300 x 290 x
    // 295 cell as a plain box, so the grid has no gaps or overlaps.
    BoxPosList steps;
    Ptr<IItem3d> item(new Item3dImpl("box", 300, 290, 295, 1, 0xFF80A0C0));
    Ptr<IItem3d> half(new Item3dImpl("half", 150, 290, 295, 1, 0xFFC0A080));
    Ptr<IItem3d> block(new Block3dUni(half, 2, 1, 1));
    // The index fills Z first, then Y, then X in columns of 64: i = 100 gives x = 1, y = 4, z = 4,
    // that is (300, 1160, 1180). With 2,000 boxes x ends at 31, so the load is 9600 long, 2320
    // wide and 2360 high and stays within the container.
    for (int i = 0; i < count; ++i) {
        const int x = i / 64, y = (i / 8) % 8, z = i % 8;
        steps.push_back(Ptr<IBoxPos>(
            new BoxPos3dImpl(i % 10 == 9 ? block : item, 0, Point3l(x * 300, y * 290, z * 295))));
    }
    return steps;
}

// Sets the viewport, the depth test and both matrices anew for every frame, so that nothing a
// previous frame left in them carries over and both kinds of drawing get the same view.
void startFrame() {
    glViewport(0, 0, pictureWidth, pictureHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 14000 by 9800 units on 1000 by 700 pixels is 14 units per pixel both ways, so the picture
    // isn't stretched.
    glOrtho(-7000, 7000, -4900, 4900, -50000, 50000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL applies the last call to a vertex first: the translation brings the container's centre
    // (12032 / 2, 2352 / 2, 2393 / 2) to the origin, then the scene turns about Z and is tilted
    // about X.
    glRotated(-60, 1, 0, 0);
    glRotated(-30, 0, 0, 1);
    glTranslated(-6016, -1176, -1196);
}

// The primitives of the boxes as flat arrays: each a mode, a colour, a line width and its vertices.
struct FlatPrimitive {
    GLenum mode;
    uint32_t colour;
    float width;
    // Three floats per vertex, in the order in which glBegin's mode expects them.
    std::vector<float> vertices;
};

void faceVertices(std::vector<float>& out, const Point3l& lo, const Point3l& hi, int axis, bool nearSide,
                  int offset) {
    // The two other axes in cyclic order; for axis 2 they are X and Y.
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    // The two orders run opposite ways, so both faces wind counter-clockwise seen from outside the
    // box. For the far Z face the corners are (hi, hi), (lo, hi), (lo, lo), (hi, lo) in X and Y.
    const bool order[2][4][2] = {{{false, true}, {true, true}, {true, false}, {false, false}},
                                 {{true, true}, {false, true}, {false, false}, {true, false}}};
    for (const auto& corner : order[nearSide ? 0 : 1]) {
        float v[3];
        v[axis] = static_cast<float>((nearSide ? lo[axis] : hi[axis]) + offset);
        v[a1] = static_cast<float>(corner[0] ? hi[a1] : lo[a1]);
        v[a2] = static_cast<float>(corner[1] ? hi[a2] : lo[a2]);
        out.insert(out.end(), v, v + 3);
    }
}

// The seams of a leaf: (outer face, corner, corner, side that must not be outer), faces 2 × axis + far.
constexpr int benchSeams[20][4] = {{5, 4, 6, 0}, {5, 5, 7, 1}, {5, 4, 5, 2}, {5, 6, 7, 3}, {0, 0, 4, 2},
                                   {0, 2, 6, 3}, {0, 0, 2, 4}, {0, 4, 6, 5}, {1, 1, 5, 2}, {1, 3, 7, 3},
                                   {1, 1, 3, 4}, {1, 5, 7, 5}, {2, 0, 4, 0}, {2, 1, 5, 1}, {2, 0, 1, 4},
                                   {2, 4, 5, 5}, {3, 2, 6, 0}, {3, 3, 7, 1}, {3, 2, 3, 4}, {3, 6, 7, 5}};

// Works out beforehand what the floor benchmark will draw: for each leaf its outer faces, a line
// on top and its seams, then for the whole box twelve edges as two loops and four verticals. All
// geometry is computed here, so the timed loop only issues calls.
std::vector<FlatPrimitive> flatBoxes(const BoxPosList& steps) {
    std::vector<FlatPrimitive> flat;
    for (const Ptr<IBoxPos>& entry : steps) {
        auto* pos = dynamic_cast<IBoxPos3d*>(entry.get());
        const Point3l lo = pos->pos(), hi = pos->farCorner();
        for (const Ptr<IBoxPos>& leaf : pos->leaves()) {
            auto* e = dynamic_cast<IBoxPos3d*>(leaf.get());
            const Point3l elo = e->pos(), ehi = e->farCorner();
            FlatPrimitive faces{GL_QUADS, e->item()->color() | 0xFF000000u, 2.0f, {}};
            for (int a = 0; a < 3; ++a) {
                // A leaf's side is drawn only where it lies on the surface of the whole box. Faces
                // are moved inwards by 1, to keep the lines on the true edges from fighting with
                // them in the depth test.
                if (elo[a] == lo[a])
                    faceVertices(faces.vertices, elo, ehi, a, true, 1);
                if (ehi[a] == hi[a])
                    faceVertices(faces.vertices, elo, ehi, a, false, -1);
            }
            flat.push_back(faces);
            FlatPrimitive arrow{GL_LINES, 0, 3.0f, {}};
            // The line covers the middle half of the leaf along Y: for a box from 0 to 290 it runs
            // from 72.5 to 217.5, at half the length in X and 1 below the top.
            const float mx = (elo[0] + ehi[0]) / 2.0f, y0 = elo[1] + (ehi[1] - elo[1]) / 4.0f;
            const float y1 = ehi[1] - (ehi[1] - elo[1]) / 4.0f, top = ehi[2] - 1.0f;
            arrow.vertices = {mx, y0, top, mx, y1, top};
            flat.push_back(arrow);
            bool outer[6];
            for (int a = 0; a < 3; ++a) {
                // Indexed as 2 × axis + far, the numbering that the seam table uses.
                outer[2 * a] = elo[a] == lo[a];
                outer[2 * a + 1] = ehi[a] == hi[a];
            }
            for (const auto& seam : benchSeams) {
                // A seam is drawn on an outer face along a side that touches another leaf. In a
                // block of two halves along X the second half's near X side is inner, so {5, 4, 6,
                // 0} draws a line across the top; a plain box has six outer sides and gets no
                // seams.
                if (!outer[seam[0]] || outer[seam[3]])
                    continue;
                const Point3l a = e->corner(static_cast<uint8_t>(seam[1])),
                              b = e->corner(static_cast<uint8_t>(seam[2]));
                flat.push_back(
                    {GL_LINES,
                     0xFFA0A0A0u,
                     3.0f,
                     {float(a[0]), float(a[1]), float(a[2]), float(b[0]), float(b[1]), float(b[2])}});
            }
        }
        FlatPrimitive top{GL_LINE_LOOP, 0xFF000000u, 2.0f, {}};
        faceVertices(top.vertices, lo, hi, 2, false, 0);
        flat.push_back(top);
        // The bottom loop is raised by 1, and the verticals below end at the same height to meet
        // it.
        FlatPrimitive bottom{GL_LINE_LOOP, 0xFF000000u, 2.0f, {}};
        faceVertices(bottom.vertices, lo, hi, 2, true, 1);
        flat.push_back(bottom);
        for (uint8_t k = 0; k < 4; ++k) {
            const Point3l a = pos->corner(static_cast<uint8_t>(k + 4)), b = pos->corner(k);
            flat.push_back(
                {GL_LINES,
                 0xFF000000u,
                 2.0f,
                 {float(a[0]), float(a[1]), float(a[2]), float(b[0]), float(b[1]), float(b[2]) + 1}});
        }
    }
    return flat;
}

// The context must be current before any GL call, so a failure ends the benchmark here with the
// surface's own message.
void BM_SceneOf2000Boxes(benchmark::State& state) {
    HeadlessGLSurface& surface = benchSurface();
    if (!surface.makeCurrent()) {
        state.SkipWithError(surface.lastError().c_str());
        return;
    }
    Ptr<GLDraw> draw(new GLDraw);
    const Ptr<IVehicle> vehicle = container40();
    const BoxPosList steps = loadedBoxes(2000);
    for (auto _ : state) {
        startFrame();
        draw->drawScene(vehicle, steps, -1, 0);
        // Waits until the frame is really drawn; without it the loop could time no more than the
        // queuing of commands.
        glFinish();
    }
    // kIsRate divides the number of frames by the elapsed time, which is wall time because of
    // UseRealTime.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneOf2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorOf2000Boxes(benchmark::State& state) {
    HeadlessGLSurface& surface = benchSurface();
    if (!surface.makeCurrent()) {
        state.SkipWithError(surface.lastError().c_str());
        return;
    }
    // Flattened before the loop, which leaves walking the boxes and computing corners out of the
    // measured time.
    const std::vector<FlatPrimitive> flat = flatBoxes(loadedBoxes(2000));
    for (auto _ : state) {
        startFrame();
        // Starts at 0, a width no primitive has, so the first line of each frame sets its own.
        float width = 0.0f;
        for (const FlatPrimitive& p : flat) {
            // Quads ignore the line width, and lines set it only when it changes. It has to happen
            // before glBegin, as GL refuses it between glBegin and glEnd.
            if (p.mode != GL_QUADS && p.width != width) {
                width = p.width;
                glLineWidth(width);
            }
            applyColor(p.colour, 1.0);
            glBegin(p.mode);
            // Takes whole triples only; a leaf without outer faces has no vertices and passes
            // through with nothing drawn.
            for (size_t i = 0; i + 2 < p.vertices.size(); i += 3)
                glVertex3d(p.vertices[i], p.vertices[i + 1], p.vertices[i + 2]);
            glEnd();
        }
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorOf2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DebugChecksOf500Boxes(benchmark::State& state) {
    HeadlessGLSurface& surface = benchSurface();
    if (!surface.makeCurrent()) {
        state.SkipWithError(surface.lastError().c_str());
        return;
    }
    Ptr<GLDraw> draw(new GLDraw);
    // Turns on the drawer's checks, the only difference in set-up from the scene benchmark besides
    // the smaller load of 500 boxes.
    draw->debug = true;
    const Ptr<IVehicle> vehicle = container40();
    const BoxPosList steps = loadedBoxes(500);
    for (auto _ : state) {
        startFrame();
        draw->drawScene(vehicle, steps, -1, 0);
        glFinish();
    }
}
BENCHMARK(BM_DebugChecksOf500Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
