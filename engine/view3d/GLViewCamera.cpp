// The view's camera: turns about the centre, the named projections and the look-at transform.
#include "engine/view3d/GLView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace ZEFA::KBX {

// Rotates the eye's offset and the up vector together in the plane they span; side is the axis and
// stays as it is. With the centre at the origin and distance 1, a quarter turn takes eye (0, -1,
// 0) and up (0, 0, 1) to eye (0, 0, 1) and up (0, 1, 0). The default step is a sixteenth of pi,
// 11.25 degrees.
void GLView::turnVertical(double steps) {
    const double theta = steps * verticalStep;
    const double c = std::cos(theta), s = std::sin(theta);
    Point3d newEye = center;
    newEye += (eye - center) * c;
    newEye += up * (distance * s);
    Point3d newUp = up * c;
    // Dividing by the distance brings the offset to the length of up, so distance must not be 0.
    newUp += (center - eye) * s / distance;
    // Both results are worked out from the old eye and up before either is replaced.
    eye = newEye;
    up = newUp;
}

// The same rotation with side in the place of up, which is now the axis. Positive steps move the
// eye towards side.
void GLView::turnHorizontal(double steps) {
    const double theta = steps * horizontalStep;
    const double c = std::cos(theta), s = std::sin(theta);
    Point3d newEye = center;
    newEye += (eye - center) * c;
    newEye += side * (distance * s);
    Point3d newSide = side * c;
    newSide += (center - eye) * s / distance;
    eye = newEye;
    side = newSide;
}

// OpenGL applies the last call first: points pass through the look-at transform and are scaled
// afterwards, so the scale does not change the viewing direction.
void GLView::applyCamera() const {
    glScaled(currentScale, currentScale, currentScale);
    gluLookAt(eye[0], eye[1], eye[2], center[0], center[1], center[2], up[0], up[1], up[2]);
}

// The eye is placed from the current centre and distance, so both must be set before a projection
// is chosen.
void GLView::setFrame(const Point3d& newSide, const Point3d& newUp, const Point3d& d) {
    side = newSide;
    up = newUp;
    eye = center;
    eye += d * distance;
}

namespace {

constexpr double invSqrt2 = 0.7071067811865475;
constexpr double invSqrt6 = 0.4082482904638631;
constexpr double sqrtTwoThirds = 0.816496580927726;
constexpr double invSqrt3 = 0.5773502691896258;
constexpr double sqrt7Over2Sqrt2 = 0.9354143466934853;
constexpr double inv2Sqrt2 = 0.35355339059327373;
constexpr double inv6Sqrt6 = 0.06804138174397717;
constexpr double sqrt7Over6Sqrt2 = 0.31180478223116176;
constexpr double fourOver3Sqrt2 = 0.9428090415820632;
constexpr double sqrt7Over2 = 1.3228756555322954;

} // namespace

void GLView::setProjectionX() {
    setFrame(Point3d(0, 1, 0), Point3d(0, 0, 1), Point3d(1, 0, 0));
}

void GLView::setProjectionY() {
    setFrame(Point3d(1, 0, 0), Point3d(0, 0, 1), Point3d(0, -1, 0));
}

void GLView::setProjectionZ() {
    setFrame(Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(0, 0, 1));
}

void GLView::setProjectionZ90() {
    setFrame(Point3d(0, 1, 0), Point3d(-1, 0, 0), Point3d(0, 0, 1));
}

void GLView::setProjectionIso1() {
    // The three components of the direction have equal size, so the axes are shortened equally.
    // The eye stands on the negative y side, in Iso2 on the positive one.
    setFrame(Point3d(invSqrt2, invSqrt2, 0), Point3d(-invSqrt6, invSqrt6, sqrtTwoThirds),
             Point3d(invSqrt3, -invSqrt3, invSqrt3));
}

void GLView::setProjectionIso2() {
    setFrame(Point3d(-invSqrt2, invSqrt2, 0), Point3d(-invSqrt6, -invSqrt6, sqrtTwoThirds),
             Point3d(invSqrt3, invSqrt3, invSqrt3));
}

// Starts from the view along y, raises the eye by two steps (22.5 degrees by default) and then
// swings it one step towards negative x. The result follows verticalStep and horizontalStep, and
// the order matters, as the second turn uses the tilted up vector.
void GLView::setProjectionDia1() {
    setProjectionY();
    turnUp();
    turnUp();
    turnRight();
}

void GLView::setProjectionDia2() {
    // Side points to negative x here, so turnLeft is what moves the eye that way.
    setFrame(Point3d(-1, 0, 0), Point3d(0, 0, 1), Point3d(0, 1, 0));
    turnUp();
    turnUp();
    turnLeft();
}

void GLView::setProjectionDia3() {
    setFrame(Point3d(sqrt7Over2Sqrt2, inv2Sqrt2, 0), Point3d(-inv6Sqrt6, sqrt7Over6Sqrt2, fourOver3Sqrt2),
             Point3d(0.5, -sqrt7Over2, 0.5));
}

void GLView::setProjectionDia4() {
    setFrame(Point3d(-sqrt7Over2Sqrt2, inv2Sqrt2, 0), Point3d(-inv6Sqrt6, -sqrt7Over6Sqrt2, fourOver3Sqrt2),
             Point3d(0.5, sqrt7Over2, 0.5));
}

bool GLView::setProjectionByName(const std::string& name) {
    struct Row {
        void (GLView::*projection)();
        const char* names[5];
    };
    static const Row table[] = {
        {&GLView::setProjectionX, {"X", "x", "x-proj", "xProj", "XProj"}},
        {&GLView::setProjectionY, {"Y", "y", "y-proj", "yProj", "YProj"}},
        {&GLView::setProjectionZ, {"Z", "z", "z-proj", "zProj", "ZProj"}},
        {&GLView::setProjectionZ90, {"Z90", "z90", "z-proj-90", "zProj90", "ZProj90"}},
        {&GLView::setProjectionIso1, {"iso1", "ISO1"}},
        {&GLView::setProjectionIso2, {"iso2", "ISO2"}},
        {&GLView::setProjectionDia1, {"dia1", "DIA1"}},
        {&GLView::setProjectionDia2, {"dia2", "DIA2"}},
        {&GLView::setProjectionDia3, {"dia3", "DIA3"}},
        {&GLView::setProjectionDia4, {"dia4", "DIA4"}},
    };
    // Rows with fewer than five names are filled up with null pointers, which must be skipped
    // before comparing. An unknown name leaves the camera untouched.
    for (const Row& row : table)
        for (const char* accepted : row.names)
            if (accepted && name == accepted) {
                (this->*row.projection)();
                return true;
            }
    return false;
}

} // namespace ZEFA::KBX
