#pragma once
// The drawing of one packed vehicle with OpenGL: placed boxes, cursor marks, the vehicle with its
// floor or pallet board, walls, doors, axles, wheels and roof, the coordinate axes and, in debug mode,
// marks of overlapping or protruding boxes and plane contours. It draws into whatever context is
// current. Its colours and options are settings objects reached by the paths "color." and "option.".

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/geometry/Contour.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehicle.h"
#include "engine/view3d/GLDrawColors.h"
#include "engine/view3d/GLDrawOptions.h"
#include "framework/lists/tIPtrList.h"

#include <cstdint>
#include <vector>

struct GLUquadric;

namespace ZEFA::KBX {

class GLBoxFrames;
class IGLText;

// The item's own axis along a vehicle axis for an orientation code; 3 for an axis above 2.
uint16_t itemAxisAlong(const uint16_t& axis, const uint16_t& crank);
// Near corner of the placed box plus half its item's turned sides (the near corner without an item).
Point3l boxPosCenter(const ZEFA::Ptr<IBoxPos3d>& box);

// A box's direction line left to be drawn after the scene's other boxes: the leaf, the face's axis and
// side, and the offset of the face's level.
struct DirectionLine {
    ZEFA::Ptr<IBoxPos3d> pos;
    uint16_t axis;
    bool nearSide;
    int32_t offset;
};

class GLDraw : public virtual ZEFA::ISettings {
public:
    GLDraw();
    ~GLDraw() override;
    GLDraw(const GLDraw&) = delete;

    std::string typeId() const override { return "GLDraw"; }

    // The working colours and options as stored values; the setters take objects of their class only.
    ZEFA::Ptr<ZEFA::Root> getColor() const;
    bool setColor(const ZEFA::Ptr<ZEFA::Root>& value);
    ZEFA::Ptr<ZEFA::Root> getOption() const;
    bool setOption(const ZEFA::Ptr<ZEFA::Root>& value);

    // In force: the working copies when set, else the defaults.
    GLDrawColors& colors() const { return color ? *color : *defaultColor; }
    GLDrawOptions& options() const { return option ? *option : *defaultOption; }

    // Fresh deep copies of the default colours and options as the working ones (a missing default or a
    // copy of another class leaves the member empty), then the text's "color." and "option." items.
    void applyDescription(const std::string& text);

    // Widens the screen bounds by the point projected with the current matrices and viewport.
    void extendScreenBounds(double x, double y, double z);
    void extendScreenBounds(const Point3l& point);

    // A new text object for the context of the key. The old one's lists are deleted when it belongs to
    // that same context; an old object of another context is dropped without touching any list.
    IGLText* createText(uint32_t contextKey);
    // Drops the text object without touching its lists, as a new one of another context would.
    void dropText();

    // Placed boxes. With `later`, a box of one square leaf (which has no seams) leaves its direction
    // lines there instead of drawing them; any other box first draws what waits there.
    void drawBoxPos(const ZEFA::Ptr<IBoxPos3d>& pos, double factor,
                    std::vector<DirectionLine>* later = nullptr);
    // Draws the waiting lines, then restores the line width and colour a box's outline leaves.
    void drawDirectionLines(std::vector<DirectionLine>& lines);
    void drawFace(const ZEFA::Ptr<IBoxPos3d>& pos, uint16_t axis, bool nearSide, int32_t offset);
    void drawFaceCross(const ZEFA::Ptr<IBoxPos3d>& pos, uint16_t axis, bool nearSide, int32_t offset);
    void drawDirectionLine(const ZEFA::Ptr<IBoxPos3d>& pos, uint16_t axis, bool nearSide, int32_t offset);
    void drawRoundItem(const ZEFA::Ptr<IBoxPos3d>& pos, uint32_t fillColour, uint32_t lineColour);

    // The vehicle.
    void drawVehicle(const ZEFA::Ptr<IVehicle>& vehicle);
    void drawVehicleBody(const ZEFA::Ptr<IVehicle>& vehicle);
    void drawWall(const ZEFA::Ptr<IVehicle>& vehicle, uint16_t axis, bool nearSide);
    void drawPanel(const Point3l& p, const Point3l& q, const Point3l& r, const Point3l& s);
    void drawFaceCrosses(const ZEFA::Ptr<IBoxPos3d>& box, const uint32_t& colour);
    // Height of the walls from the option veh_border, whole millimetres.
    uint32_t wallHeight(const ZEFA::Ptr<IVehicle>& vehicle) const;
    // The veh_border colour, opaque when border_type is 1.
    uint32_t wallColor() const;

    // Axles, wheels, roof, coordinate axes, contours.
    void drawContour(const Polyline2d& contour, int32_t z, uint32_t colour);
    void drawCoordinateAxes(const ZEFA::Ptr<IVehicle>& vehicle);
    void drawAxlesAndWheels(const ZEFA::Ptr<IVehAxles>& axles);
    void drawRoof(const ZEFA::Ptr<IVehRoof>& roof);
    void drawRoofArc(const ZEFA::Ptr<IVehRoof>& roof, int32_t x, double diameter, double halfAngle);

    // The cursor.
    void drawCursor(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IBoxPos3d>& box);
    void drawCrossHair(const ZEFA::Ptr<IVehicle>& vehicle, const Point3l& point);

    // Scene entry: the first count positions (all when negative), then cursorCount cursor marks (none
    // when count is negative), then the vehicle and the coordinate axes.
    void drawScene(const ZEFA::Ptr<IVehicle>& vehicle, const BoxPosList& steps, int count, int cursorCount);
    void drawVehicleAndAxes(const ZEFA::Ptr<IVehicle>& vehicle);
    // Debug only: the contours of the packed set at the index when it is a loading plane.
    void drawPlaneContours(const ZEFA::Ptr<IVehicle>& vehicle,
                           const ZEFA::Ptr<ZEFA::tIPtrList<IPackedSet>>& sets, int index);

    ZEFA::Ptr<GLDrawColors> defaultColor;
    ZEFA::Ptr<GLDrawOptions> defaultOption;
    ZEFA::Ptr<GLDrawColors> color;
    ZEFA::Ptr<GLDrawOptions> option;
    // Null when GLU could not make one: cylinders, disks and arcs are then skipped.
    GLUquadric* quadric = nullptr;
    bool debug = false;
    // While set, a scene's placed boxes are not drawn: a pass that only measures the screen bounds,
    // which the boxes never widen.
    bool measuring = false;
    // While set, each axle's wheels widen the screen bounds by the box around both of them, besides
    // their lowest point: a pass that fits everything drawn into a window.
    bool wholeWheels = false;
    double screenMinX = 1e99, screenMaxX = -1e99, screenMinY = 1e99, screenMaxY = -1e99;
    IGLText* text = nullptr;
    // A report's build sets it: its pictures keep the boxes drawn for the next step's picture from the
    // same side, while an off-screen pass gives `boxFrames` (GLBoxFrames); not with titles or debug marks.
    bool keepBoxes = false;
    GLBoxFrames* boxFrames = nullptr;

    ZEFA_STORAGE(GLDraw, ZEFA::ISettings)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, color, getColor, setColor)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, option, getOption, setOption)
    ZEFA_STORAGE_END

private:
    // The first count positions (all when negative) with their direction lines left in `later`; the
    // position after them.
    BoxPosList::const_iterator drawBoxes(const ZEFA::Ptr<IVehicle>& vehicle, const BoxPosList& steps,
                                         int count, std::vector<DirectionLine>& later);
    // The same from a kept frame with only the boxes it lacks drawn; false, with nothing drawn, where no
    // frame serves.
    bool drawKeptBoxes(const BoxPosList& steps, int count, BoxPosList::const_iterator& after,
                       std::vector<DirectionLine>& later);
    // The overlap and containment marks of one drawn position.
    void debugChecks(const ZEFA::Ptr<IVehicle>& vehicle, const BoxPosList& steps,
                     const ZEFA::Ptr<IBoxPos3d>& pos);
};

} // namespace ZEFA::KBX
