// The view's camera: turns, the named projections with their frames, names and the look-at transform.
#include "engine/view3d/GLView.h"
#include "support/HeadlessGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// The operand order sets the sign, and the frame test relies on it: cross(eye direction, side)
// must give up. For the x projection, (1, 0, 0) by (0, 1, 0) gives (0, 0, 1); swapping the
// operands would give (0, 0, -1).
Point3d cross(const Point3d& a, const Point3d& b) {
    return Point3d(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}

double dot(const Point3d& a, const Point3d& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The checks are non-fatal, so one call reports each wrong coordinate. A tolerance of 0.0 demands
// equal values, which callers use where the camera is expected to hold exact numbers.
void expectPoint(const Point3d& p, double x, double y, double z, double tolerance, const char* what) {
    EXPECT_NEAR(p[0], x, tolerance) << what;
    EXPECT_NEAR(p[1], y, tolerance) << what;
    EXPECT_NEAR(p[2], z, tolerance) << what;
}

// The camera tests need no load, so the view gets a null pack result; the turns and projections
// work on eye, up and side alone.
Ptr<KBX::GLView> emptyView() {
    return Ptr<KBX::GLView>(new KBX::GLView(Ptr<PackResult>()));
}

} // namespace

TEST(ViewCameraTest, OppositeAndZeroTurnsLeaveTheFrame) {
    Ptr<KBX::GLView> view = emptyView();
    // iso2 has no zero in its eye or up, so a slip on any axis would show. From x, several
    // coordinates would be zero and could hide one.
    view->setProjectionIso2();
    const Point3d eye = view->eye, up = view->up, side = view->side;
    view->turnUp();
    view->turnDown();
    expectPoint(view->eye, eye[0], eye[1], eye[2], 1e-12, "eye");
    expectPoint(view->up, up[0], up[1], up[2], 1e-12, "up");
    // A vertical turn rotates about side, so side must come back bit for bit. Eye and up pass
    // through sines and cosines and return only to within rounding.
    EXPECT_EQ(view->side, side);
    // Fresh copies are taken because the pair of turns may have left rounding in eye and up. A
    // turn by zero must then change nothing at all, hence the exact comparisons.
    const Point3d turnedEye = view->eye, turnedUp = view->up;
    view->turnVertical(0.0);
    view->turnHorizontal(0.0);
    EXPECT_EQ(view->eye, turnedEye);
    EXPECT_EQ(view->up, turnedUp);
    EXPECT_EQ(view->side, side);
}

TEST(ViewCameraTest, VerticalTurnsPassOverTheTop) {
    Ptr<KBX::GLView> view = emptyView();
    view->setProjectionX();
    // One step is about 11.25 degrees, so eight make a quarter turn: the eye goes from (1, 0, 0)
    // to the top, and up tips from (0, 0, 1) to (-1, 0, 0).
    for (int i = 0; i < 8; ++i)
        view->turnUp();
    expectPoint(view->eye, 0, 0, 1, 1e-9, "eye after 8");
    expectPoint(view->up, -1, 0, 0, 1e-9, "up after 8");
    for (int i = 0; i < 8; ++i)
        view->turnUp();
    // Eight more steps carry the eye past the pole to the far side with up pointing down, so the
    // turn is not clamped at the top. The step is slightly over a sixteenth of pi, which puts
    // sixteen steps about 9.4e-10 off and just within the 1e-9 allowed.
    expectPoint(view->eye, -1, 0, 0, 1e-9, "eye after 16");
    expectPoint(view->up, 0, 0, -1, 1e-9, "up after 16");
    expectPoint(view->side, 0, 1, 0, 0.0, "side");
}

TEST(ViewCameraTest, HorizontalTurnsUseTheStepAngle) {
    Ptr<KBX::GLView> view = emptyView();
    view->setProjectionX();
    for (int i = 0; i < 32; ++i)
        view->turnLeft();
    // 32 steps are 1.9e-9 more than a full turn.
    EXPECT_NEAR(std::atan2(view->eye[1], view->eye[0]), 6.283185309054 - 2 * M_PI, 1e-12);
    // atan2 wraps the full turn away and leaves the excess. A step of exactly a sixteenth of pi
    // would leave about zero and fail here, so the constant cannot be replaced by a more precise
    // one unnoticed.
    EXPECT_NEAR(std::atan2(view->eye[1], view->eye[0]), 1.9e-9, 1e-10);
    view->setProjectionX();
    // The argument counts steps, not radians or degrees: 0.2 of an 11.25 degree step is 2.25
    // degrees. Positive values turn the same way as turnLeft, and turnRight gives the negative
    // angle.
    view->turnHorizontal(0.2);
    EXPECT_NEAR(std::atan2(view->eye[1], view->eye[0]), 0.2 * 0.1963495409079375, 1e-15);
    EXPECT_NEAR(std::atan2(view->eye[1], view->eye[0]) * 180.0 / M_PI, 2.25, 1e-8);
    view->setProjectionX();
    view->turnRight();
    EXPECT_NEAR(std::atan2(view->eye[1], view->eye[0]), -0.1963495409079375, 1e-15);
    expectPoint(view->up, 0, 0, 1, 0.0, "up");
}

TEST(ViewCameraTest, ObliqueProjections) {
    Ptr<KBX::GLView> view = emptyView();
    view->setProjectionDia1();
    expectPoint(view->eye, -0.195090, -0.906127, 0.375330, 1e-6, "dia1 eye");
    expectPoint(view->up, 0, 0.382683, 0.923880, 1e-6, "dia1 up");
    expectPoint(view->side, 0.980785, -0.180240, 0.074658, 1e-6, "dia1 side");
    view->setProjectionDia2();
    // Dia2 mirrors dia1 in y. The eye and up change only their y sign, while side changes x and z
    // instead, because a mirrored frame has to swap its side to stay of the same handedness.
    expectPoint(view->eye, -0.195090, 0.906127, 0.375330, 1e-6, "dia2 eye");
    expectPoint(view->up, 0, -0.382683, 0.923880, 1e-6, "dia2 up");
    expectPoint(view->side, -0.980785, -0.180240, -0.074658, 1e-6, "dia2 side");
    view->setProjectionDia3();
    // This eye is 1.5 long, not 1: 0.25 + 1.75 + 0.25 = 2.25. Together with an up slightly shorter
    // than 1, that is why dia3 and dia4 do not appear in the unit frame test.
    expectPoint(view->eye, 0.5, -1.3228756555322954, 0.5, 1e-15, "dia3 eye");
    view->setProjectionDia4();
    expectPoint(view->eye, 0.5, 1.3228756555322954, 0.5, 1e-15, "dia4 eye");
    EXPECT_NEAR(std::sqrt(dot(view->eye, view->eye)), 1.5, 1e-12);
    EXPECT_NEAR(std::sqrt(dot(view->up, view->up)), 0.9953596, 1e-7);
}

TEST(ViewCameraTest, ProjectionsLeaveARightAngledUnitFrame) {
    const struct {
        const char* name;
        double eye[3];
    } cases[] = {{"x", {1, 0, 0}},
                 {"y", {0, -1, 0}},
                 {"z", {0, 0, 1}},
                 {"z90", {0, 0, 1}},
                 {"iso1", {0.5773502691896258, -0.5773502691896258, 0.5773502691896258}},
                 {"iso2", {0.5773502691896258, 0.5773502691896258, 0.5773502691896258}},
                 {"dia1", {-0.195090, -0.906127, 0.375330}},
                 {"dia2", {-0.195090, 0.906127, 0.375330}}};
    Ptr<KBX::GLView> view = emptyView();
    for (const auto& c : cases) {
        ASSERT_TRUE(view->setProjectionByName(c.name)) << c.name;
        const Point3d d = view->eye - view->center;
        // The table gives the dia eyes to six digits, so this comparison allows 1e-6. The frame
        // checks below use the computed vectors themselves and can ask for 1e-12.
        expectPoint(d, c.eye[0], c.eye[1], c.eye[2], 1e-6, c.name);
        for (const Point3d* v : std::initializer_list<const Point3d*>{&d, &view->side, &view->up})
            EXPECT_NEAR(dot(*v, *v), 1.0, 1e-12) << c.name;
        EXPECT_NEAR(dot(d, view->side), 0.0, 1e-12) << c.name;
        EXPECT_NEAR(dot(d, view->up), 0.0, 1e-12) << c.name;
        EXPECT_NEAR(dot(view->side, view->up), 0.0, 1e-12) << c.name;
        // Unit lengths and right angles would also hold for a mirrored frame. The cross product
        // fixes the handedness too.
        const Point3d u = cross(d, view->side);
        expectPoint(u, view->up[0], view->up[1], view->up[2], 1e-12, c.name);
    }
}

TEST(ViewCameraTest, NamesAreWholeAndCaseSensitive) {
    Ptr<KBX::GLView> view = emptyView();
    for (const char* name : {"z-proj-90", "zProj90", "ZProj90", "z90", "Z90"}) {
        // Starting from another projection makes sure the expected frame comes from this name and
        // not from the round before. Up and side are checked as well, because z and z90 share the
        // same eye.
        view->setProjectionX();
        EXPECT_TRUE(view->setProjectionByName(name)) << name;
        expectPoint(view->eye, 0, 0, 1, 0.0, name);
        expectPoint(view->up, -1, 0, 0, 0.0, name);
        expectPoint(view->side, 0, 1, 0, 0.0, name);
    }
    for (const char* name : {"x-proj", "xProj", "XProj", "x", "X"}) {
        view->setProjectionZ();
        EXPECT_TRUE(view->setProjectionByName(name)) << name;
        expectPoint(view->eye, 1, 0, 0, 0.0, name);
    }
    view->setProjectionX();
    const Point3d eye = view->eye, up = view->up, side = view->side;
    // An unknown name must return false and leave the frame alone. The list tries wrong case, a
    // trailing space and "z-proj-9", which a prefix match would take for "z-proj-90".
    for (const char* name : {"Iso1", "", "x ", "xproj", "iso3", "Dia1", "z-proj-9"}) {
        EXPECT_FALSE(view->setProjectionByName(name)) << name;
        EXPECT_EQ(view->eye, eye) << name;
        EXPECT_EQ(view->up, up) << name;
        EXPECT_EQ(view->side, side) << name;
    }
}

TEST(ViewCameraTest, ProjectionsKeepTheZoom) {
    Ptr<KBX::GLView> view = emptyView();
    view->currentScale = 3.5;
    view->setProjectionDia2();
    view->setProjectionByName("iso2");
    EXPECT_EQ(view->currentScale, 3.5);
}

class ViewCameraGLTest : public testsupport::HeadlessGLTest {};

TEST_F(ViewCameraGLTest, ApplyCameraScalesThenLooksAt) {
    Ptr<KBX::GLView> view = emptyView();
    view->setProjectionIso2();
    view->currentScale = 0.25;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    view->applyCamera();
    GLdouble applied[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, applied);
    // glScaled and gluLookAt multiply onto the current matrix, so the applied camera has to be
    // cleared before the reference is built.
    glLoadIdentity();
    // The order matters: with the scale first, the look-at's shift of -1 along z becomes -0.25.
    // The other way round it would stay -1, and element 14 would differ.
    glScaled(0.25, 0.25, 0.25);
    gluLookAt(0.5773502691896258, 0.5773502691896258, 0.5773502691896258, 0, 0, 0, -0.4082482904638631,
              -0.4082482904638631, 0.816496580927726);
    GLdouble direct[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, direct);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(applied[i], direct[i], 1e-7) << i;
}
