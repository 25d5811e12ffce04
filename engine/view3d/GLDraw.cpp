/*
 * Holds what a drawing works with: default and working colours and options, the GLU quadric, the
 * text object and the screen bounds. The working copies override the defaults while they are set,
 * and applyDescription renews them before it reads a settings text.
 */
#include "engine/view3d/GLDraw.h"

#include "engine/view3d/GLText.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace ZEFA::KBX {

GLDraw::GLDraw()
    : defaultColor(new GLDrawColors), defaultOption(new GLDrawOptions), quadric(gluNewQuadric()) {
    if (quadric)
        gluQuadricDrawStyle(quadric, GLU_FILL);
}

GLDraw::~GLDraw() {
    // The text's lists end with their context.
    delete text;
    if (quadric)
        gluDeleteQuadric(quadric);
    option = nullptr;
    color = nullptr;
    defaultOption = nullptr;
    defaultColor = nullptr;
}

ZEFA::Ptr<ZEFA::Root> GLDraw::getColor() const {
    return ZEFA::Ptr<ZEFA::Root>(color);
}

// Null clears the working colours, which puts the defaults back in force. An object of another
// class is refused and the present colours stay.
bool GLDraw::setColor(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        color = nullptr;
        return true;
    }
    auto* colours = ZEFA::fastCast<GLDrawColors>(value.get());
    if (!colours)
        return false;
    color = colours;
    return true;
}

ZEFA::Ptr<ZEFA::Root> GLDraw::getOption() const {
    return ZEFA::Ptr<ZEFA::Root>(option);
}

bool GLDraw::setOption(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        option = nullptr;
        return true;
    }
    auto* options = ZEFA::fastCast<GLDrawOptions>(value.get());
    if (!options)
        return false;
    option = options;
    return true;
}

void GLDraw::applyDescription(const std::string& text) {
    ZEFA::CloneMap map;
    color = ZEFA::Ptr<GLDrawColors>(ZEFA::cloneAs<GLDrawColors>(defaultColor.get(), &map));
    option = ZEFA::Ptr<GLDrawOptions>(ZEFA::cloneAs<GLDrawOptions>(defaultOption.get(), &map));
    // Must follow the cloning, so that the text changes the working copies and leaves the defaults
    // as they are.
    applySettings(text);
}

// Reads the matrices at each call, so call it while those the point is drawn under are in force. A
// point that cannot be projected changes nothing.
void GLDraw::extendScreenBounds(double x, double y, double z) {
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    if (gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
        return;
    if (wx < screenMinX)
        screenMinX = wx;
    // No else here: the bounds start inverted, so the first point has to set both the minimum and
    // the maximum.
    if (wx > screenMaxX)
        screenMaxX = wx;
    if (wy < screenMinY)
        screenMinY = wy;
    if (wy > screenMaxY)
        screenMaxY = wy;
}

void GLDraw::extendScreenBounds(const Point3l& point) {
    extendScreenBounds(static_cast<double>(point[0]), static_cast<double>(point[1]),
                       static_cast<double>(point[2]));
}

IGLText* GLDraw::createText(uint32_t contextKey) {
    if (auto* old = ZEFA::fastCast<GLText>(text); old && old->contextKey() == contextKey)
        old->deleteLists();
    delete text;
    // Cleared before the allocation, so that a throw there leaves no pointer to the deleted
    // object.
    text = nullptr;
    text = new GLText(contextKey);
    return text;
}

void GLDraw::dropText() {
    delete text;
    text = nullptr;
}

ZEFA_STORAGE_DEFINE(GLDraw)

} // namespace ZEFA::KBX
