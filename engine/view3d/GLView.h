#pragma once
// The 3D view of one pack result: it owns the drawing, holds the result (or a lone vehicle), the
// camera, the shown element and steps and the step style, answers the keys of a view description and
// draws itself into the current OpenGL context.

#include "engine/model/geometry/tPointNd.h"
#include "engine/model/results/PackResult.h"
#include "engine/view3d/GLDraw.h"
#include "framework/settings/ISettings.h"

#include <cstdint>
#include <string>

namespace ZEFA::KBX {

class GLView : public virtual ZEFA::Root,
               public virtual ZEFA::Logger,
               public virtual ZEFA::IStorage,
               public virtual ZEFA::ISettings {
public:
    // A view over a result (an empty handle acts as a result without elements), showing all elements.
    explicit GLView(const ZEFA::Ptr<PackResult>& result);
    // A view over a lone vehicle; the result is normally empty.
    GLView(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<IVehicle>& vehicle);
    // Members go in reverse order of declaration: the camera points, the vehicle, the result, the
    // drawing.
    ~GLView() override = default;
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The view's own keys; any other key changes nothing and gives false.
    bool setValue(const std::string& key, const std::string& value) override;
    // Base scale and iso1, the view's keys, the element selection, then the drawing's paths.
    void applyDescription(const std::string& text);

    // Camera.
    void turnVertical(double steps);
    void turnHorizontal(double steps);
    void turnUp() { turnVertical(1.0); }
    void turnDown() { turnVertical(-1.0); }
    void turnLeft() { turnHorizontal(1.0); }
    void turnRight() { turnHorizontal(-1.0); }
    // glScaled with currentScale, then gluLookAt.
    void applyCamera() const;
    void setProjectionX();
    void setProjectionY();
    void setProjectionZ();
    void setProjectionZ90();
    void setProjectionIso1();
    void setProjectionIso2();
    void setProjectionDia1();
    void setProjectionDia2();
    void setProjectionDia3();
    void setProjectionDia4();
    // The projection of the first table row naming it (whole, case-sensitive); false for none.
    bool setProjectionByName(const std::string& name);

    // A pass into the current context: square mode for a non-zero scale, else the extent that the
    // previous pass measured fitted to the viewport. Returns the drawn extent's width-to-height ratio.
    double render(int width, int height, double scale, uint32_t background);
    // A square pass at scale 1 that only measures: the same ratio and extent as render, without the
    // placed boxes' drawing.
    double measure(int width, int height, uint32_t background);
    // Under the caller's projection and model-view: the factor, at most 1, by which the shown content
    // is to shrink about the viewport's centre to lie within the window's (0, 0, width, height) with a
    // margin of `margin` times each half side, the wheels counted whole. A pass that only measures; it
    // leaves the colour buffer to be cleared.
    double shrinkToWindow(int width, int height, double margin);
    // The shown content under the caller's projection.
    void drawResult();
    void drawElement();
    void drawVehicleOnly();

    // Selection.
    int stepTotal() const;
    void resetScale() { currentScale = baseScale; }
    void showElement(const ZEFA::Ptr<PackResultElement>& element, int steps);
    void selectElement(int position, int steps);
    ZEFA::Ptr<PackResultElement> currentElement() const;
    int stepCount() const { return shownSteps; }
    bool stepForward();
    bool stepBack();
    void nextElement();
    void prevElement();
    void firstElement();
    void setStepStyle(const StepStyle& style);

    // The drawing's text object made for the context of the key, which must be current.
    void createText(uint32_t contextKey);
    // The options in force: the working copy when set, else the defaults.
    ZEFA::Ptr<GLDrawOptions> drawOptions() const;

    ZEFA::Ptr<GLDraw> drawing;
    ZEFA::Ptr<PackResult> packResult;
    ZEFA::Ptr<IVehicle> shownVehicle;
    int elementIndex = 0;
    int shownSteps = 0;
    StepStyle stepStyle{0, 0};
    Point3d eye;
    Point3d up;
    Point3d side;
    Point3d center;
    double horizontalStep = 0.1963495409079375;
    double verticalStep = 0.1963495409079375;
    double distance = 1.0;
    double baseScale = 0.0;
    int wantedElement = -1;
    int wantedSteps = -1;
    double currentScale = 0.0;

private:
    int elementCount() const;
    bool hasElements() const { return elementCount() > 0; }
    // baseScale from one size.
    void fitBaseScale(uint32_t size);
    // side, up and eye = center + distance × d.
    void setFrame(const Point3d& newSide, const Point3d& newUp, const Point3d& d);
    // shownSteps = steps when within the step total, else the total.
    void showSteps(int steps);
};

// A decimal integer as the view reads key values: blanks, a sign, digits; clamped to 32 bits.
int32_t viewKeyInteger(const std::string& text);

} // namespace ZEFA::KBX
