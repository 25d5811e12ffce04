// The view's render pass and the drawing of its content: a lone vehicle, one element, or all
// elements side by side.
#include "engine/view3d/GLView.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace ZEFA::KBX {

// The screen extent in the drawing is both input and output: a pass with scale 0 frames the
// picture by what the last pass measured, and each pass measures anew. A fitted picture therefore
// needs an earlier pass with the same content and camera.
double GLView::render(int width, int height, double scale, uint32_t background) {
    GLDraw& d = *drawing;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (scale != 0.0) {
        // The square viewport takes the longer side and is centred, overhanging the shorter one:
        // 400 by 300 gives origin (0, -50) and side 400. A zero side is replaced by 1.
        if (height == 0)
            glViewport(0, 0, width, 1);
        else if (width == 0)
            glViewport(0, 0, 1, height);
        else if (height > width)
            glViewport((width - height) / 2, 0, height, height);
        else
            glViewport(0, (height - width) / 2, width, width);
        glOrtho(-1, 1, -1, 1, 1, 12);
    } else {
        // An extent with no breadth would give glOrtho equal bounds, which it rejects, so the unit
        // range stands in.
        if (std::fabs(d.screenMinX - d.screenMaxX) < 0.0001) {
            d.screenMinX = -1.0;
            d.screenMaxX = 1.0;
        }
        if (std::fabs(d.screenMinY - d.screenMaxY) < 0.0001) {
            d.screenMinY = -1.0;
            d.screenMaxY = 1.0;
        }
        scale = 1.0;
        glViewport(0, 0, width, height);
        glOrtho(d.screenMinX, d.screenMaxX, d.screenMinY, d.screenMaxY, 1, 12);
    }
    // The bounds start out reversed so that the first measured point replaces them. This must
    // follow the projection above, which still reads the old extent.
    d.screenMinX = d.screenMinY = 1e99;
    d.screenMaxX = d.screenMaxY = -1e99;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The background is packed as 0xRRGGBB.
    glClearColor(((background >> 16) & 0xFF) / 255.0f, ((background >> 8) & 0xFF) / 255.0f,
                 (background & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    // Puts the content between the near and far planes at 1 and 12.
    glTranslated(0, 0, -3);
    glScaled(scale, scale, scale);
    drawResult();
    glPopMatrix();
    // Turns the measured pixels into the range -1 to 1 across the window: pixel 100 of 400 becomes
    // -0.5.
    d.screenMinX = 2.0 * d.screenMinX / width - 1.0;
    d.screenMaxX = 2.0 * d.screenMaxX / width - 1.0;
    d.screenMinY = 2.0 * d.screenMinY / height - 1.0;
    d.screenMaxY = 2.0 * d.screenMaxY / height - 1.0;
    // If nothing was measured the bounds are still reversed, and the ratio falls back to 1.
    if (d.screenMaxX > d.screenMinX && d.screenMaxY > d.screenMinY)
        return (d.screenMaxX - d.screenMinX) / (d.screenMaxY - d.screenMinY);
    return 1.0;
}

double GLView::measure(int width, int height, uint32_t background) {
    // The destructor clears the flag on every way out, exceptions included, so later passes draw
    // again.
    struct Restore {
        GLDraw& d;
        ~Restore() { d.measuring = false; }
    } restore{*drawing};
    drawing->measuring = true;
    return render(width, height, 1.0, background);
}

double GLView::shrinkToWindow(int width, int height, double margin) {
    GLDraw& d = *drawing;
    struct Restore {
        GLDraw& d;
        ~Restore() { d.measuring = d.wholeWheels = false; }
    } restore{d};
    d.measuring = d.wholeWheels = true;
    d.screenMinX = d.screenMinY = 1e99;
    d.screenMaxX = d.screenMaxY = -1e99;
    glPushMatrix();
    drawResult();
    glPopMatrix();
    if (d.screenMaxX < d.screenMinX || d.screenMaxY < d.screenMinY)
        return 1.0;
    GLint viewport[4];
    // The content shrinks about the viewport's centre, which need not be the window's centre, so
    // room and reach are both taken from there.
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double centreX = viewport[0] + viewport[2] * 0.5, centreY = viewport[1] + viewport[3] * 0.5;
    // Each side's room over the content's reach beyond the centre towards it.
    double factor = 1.0;
    // With a centre at 200, a window 400 wide, content reaching to 500 and a margin of 0.05, the
    // right side gives 200 * 0.95 / 300, about 0.63. The smallest of the four sides wins. A centre
    // outside the window has no room and gives 0.
    const auto fit = [&factor, margin](double room, double reach) {
        if (reach > 0.0)
            factor = std::min(factor, std::max(room, 0.0) * (1.0 - margin) / reach);
    };
    fit(centreX, centreX - d.screenMinX);
    fit(width - centreX, d.screenMaxX - centreX);
    fit(centreY, centreY - d.screenMinY);
    fit(height - centreY, d.screenMaxY - centreY);
    return factor;
}

// Chooses between the lone vehicle, the selected element and the row of all elements. The buffers
// are cleared first, so even a view with nothing to show ends up blank.
void GLView::drawResult() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!hasElements()) {
        if (!shownVehicle)
            return;
        glPushMatrix();
        applyCamera();
        // Moves the vehicle's middle to the origin. Halving is done in whole units, so 2401 gives
        // 1200, and the cast comes before the minus because the sizes are unsigned.
        glTranslated(-static_cast<double>(shownVehicle->size(0) / 2),
                     -static_cast<double>(shownVehicle->size(1) / 2),
                     -static_cast<double>(shownVehicle->size(2) / 2));
        drawVehicleOnly();
        glPopMatrix();
        return;
    }
    if (elementIndex != elementCount()) {
        const ZEFA::Ptr<PackResultElement> element = currentElement();
        if (!element)
            return;
        glPushMatrix();
        applyCamera();
        glTranslated(-static_cast<double>(element->size(0) / 2), -static_cast<double>(element->size(1) / 2),
                     -static_cast<double>(element->size(2) / 2));
        drawElement();
        glPopMatrix();
        return;
    }
    // All elements side by side along the width, 1000 mm apart.
    const bool pallets = packResult->allPallets();
    // Pallets are left out of the row unless allPallets() holds for the result. Both loops use
    // this test, so the widths added up match the elements drawn.
    auto takesPart = [pallets](const ZEFA::Ptr<PackResultElement>& e) {
        return e && e->vehicle() && (!e->vehicle()->isPallet() || pallets);
    };
    int n = 0;
    double widths = 0.0;
    uint32_t maxLength = 0, maxHeight = 0;
    for (const ZEFA::Ptr<PackResultElement>& e : packResult->container()) {
        if (!takesPart(e))
            continue;
        ++n;
        widths += e->vehicle()->size(1);
        maxLength = std::max(maxLength, e->vehicle()->size(0));
        maxHeight = std::max(maxHeight, e->vehicle()->size(2));
    }
    if (n == 0)
        return;
    // Two vehicles 2400 wide span 5800 with the gap, so the first starts at -2900 and the second
    // at 500.
    double y = -(widths + 1000.0 * (n - 1)) * 0.5;
    for (const ZEFA::Ptr<PackResultElement>& e : packResult->container()) {
        if (!takesPart(e))
            continue;
        // drawElement works on the selected element, so the selection itself is moved along the
        // row, each time with all steps shown.
        showElement(e, -1);
        glPushMatrix();
        applyCamera();
        glTranslated(-(maxLength * 0.5), y, -(maxHeight * 0.5));
        drawElement();
        glPopMatrix();
        y += e->vehicle()->size(1) + 1000.0;
    }
    // Returns to the all-elements position; otherwise the next pass would show only the last
    // element drawn.
    showElement(nullptr, -1);
}

void GLView::drawElement() {
    const ZEFA::Ptr<PackResultElement> element = currentElement();
    if (!element)
        return;
    const ZEFA::Ptr<IVehicle> vehicle(element.get());
    const int total = stepTotal();
    // A fully shown element is drawn with the plain style whatever stepStyle says.
    if (shownSteps == total) {
        drawing->drawScene(vehicle, element->steps(StepStyle{0, 0}), -1, 1);
        return;
    }
    if (stepStyle.level == -1) {
        // Whole sets before the shown one, its boxes as cursor marks.
        const ZEFA::Ptr<IPackManager> sets = element->packManager();
        // Translates a count of sets into counts of boxes: for sets of 4, 6 and 5 boxes with
        // shownSteps 1, before is 4 and current is 6.
        int before = 0, current = 0, i = 0;
        if (sets)
            for (auto it = sets->begin(); it != sets->end(); ++it, ++i) {
                const ZEFA::Ptr<IPackedSet> set = *it;
                const int boxes = set ? static_cast<int>(set->size()) : 0;
                if (i == shownSteps) {
                    current = boxes;
                    break;
                }
                before += boxes;
            }
        drawing->drawScene(vehicle, element->steps(stepStyle), before, current);
        drawing->drawPlaneContours(vehicle, ZEFA::Ptr<ZEFA::tIPtrList<IPackedSet>>(sets.get()), shownSteps);
        return;
    }
    // In the other levels a step is the unit itself, so shownSteps is passed on unchanged with a
    // single step marked.
    drawing->drawScene(vehicle, element->steps(stepStyle), shownSteps, 1);
}

void GLView::drawVehicleOnly() {
    if (shownVehicle)
        drawing->drawVehicleAndAxes(shownVehicle);
}

} // namespace ZEFA::KBX
