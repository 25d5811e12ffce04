// The view: construction, description keys, selection of element and steps, and what it draws.
#include "engine/view3d/GLView.h"
#include "support/GLRecorder.h"
#include "support/HeadlessGL.h"
#include "support/ViewFixtures.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Packs the colour of the line's first vertex as 0xAARRGGBB. The recorded channels are floats from
// 0 to 1, so they are scaled by 255 and rounded: 0x12 is stored as 18/255, and a product just
// under 18 would become 17 if it were cut off instead.
uint32_t viewLineColour(const GLPrimitive& p) {
    const GLVertex& v = p.vertices[0];
    auto byte = [](float f) { return static_cast<uint32_t>(std::lround(f * 255.0f)); };
    return byte(v.a) << 24 | byte(v.r) << 16 | byte(v.g) << 8 | byte(v.b);
}

// Compares for exact equality, so a count is only useful for a colour that nothing else in the
// scene has. Hence the cursor gets a colour of its own in the drawing tests.
size_t viewLinesInColour(const std::vector<GLPrimitive>& all, uint32_t colour) {
    const auto lines = linesOf(all);
    return std::count_if(lines.begin(), lines.end(),
                         [colour](const GLPrimitive& p) { return viewLineColour(p) == colour; });
}

// Two vans of 2450 and 2480 mm width: sets of 2, 3 and 1 boxes, and of 4 boxes.
struct TwoVans {
    // The boxes add up to 2 + 3 + 1 = 6 steps here and 4 in the second van. These totals return
    // below as step counts and, times 12 edges, as line counts.
    Ptr<PackResultElement> first = elementWithSets(vanOfSides(13600, 2450, 2700), {2, 3, 1});
    Ptr<PackResultElement> second = elementWithSets(vanOfSides(13600, 2480, 2600), {4});
    Ptr<PackResult> result = resultOf({first, second});
};

} // namespace

TEST(ViewSelectionTest, ConstructionShowsAllElementsAndFitsTheScale) {
    TwoVans vans;
    Ptr<KBX::GLView> view(new KBX::GLView(vans.result));
    // The index one past the last element, here 2, stands for all elements together. In that state
    // there is no current element and the step count is 0.
    EXPECT_EQ(view->elementIndex, 2);
    EXPECT_EQ(view->shownSteps, 0);
    EXPECT_FALSE(view->currentElement());
    EXPECT_FALSE(view->stepForward());
    EXPECT_DOUBLE_EQ(view->baseScale, 1.0 / 13600);
    EXPECT_EQ(view->currentScale, view->baseScale);
    EXPECT_NEAR(view->eye[0], 0.5773502691896258, 1e-15);
    EXPECT_EQ(view->stepStyle, (StepStyle{0, 0}));

    // An empty handle, an empty result and a lone vehicle start at element 0 with no steps.
    Ptr<KBX::GLView> none(new KBX::GLView(Ptr<PackResult>()));
    Ptr<KBX::GLView> empty(new KBX::GLView(Ptr<PackResult>(new PackResult)));
    Ptr<KBX::GLView> lone(new KBX::GLView(Ptr<PackResult>(), vanOfSides(2000, 13600, 0)));
    // Without elements, the first position and the one that shows all are both index 0. Each
    // selection call must leave it there, although wrapping around has no count to work with.
    for (KBX::GLView* v : {none.get(), empty.get(), lone.get()}) {
        EXPECT_EQ(v->elementIndex, 0);
        EXPECT_EQ(v->shownSteps, 0);
        EXPECT_FALSE(v->stepForward());
        v->firstElement();
        v->nextElement();
        v->prevElement();
        v->selectElement(1, 1);
        EXPECT_EQ(v->elementIndex, 0);
        EXPECT_EQ(v->shownSteps, 0);
    }
    EXPECT_EQ(none->baseScale, 1.0);
    EXPECT_DOUBLE_EQ(lone->baseScale, 1.0 / 13600);
}

TEST(ViewSelectionTest, ElementSelectionWrapsAndSteps) {
    TwoVans vans;
    Ptr<KBX::GLView> view(new KBX::GLView(vans.result));
    // Going forward from the state that shows all leads to the first element, and a newly entered
    // element shows its full 6 steps.
    view->nextElement();
    EXPECT_EQ(view->elementIndex, 0);
    EXPECT_EQ(view->shownSteps, 6);
    // Back to all elements, so that going backward is seen to reach the last one. After that the
    // moves wrap between 0 and 1 without passing through the state that shows all.
    view->showElement(nullptr, -1);
    view->prevElement();
    EXPECT_EQ(view->elementIndex, 1);
    view->nextElement();
    EXPECT_EQ(view->elementIndex, 0);
    view->prevElement();
    EXPECT_EQ(view->elementIndex, 1);
    EXPECT_EQ(view->shownSteps, 4);
    EXPECT_TRUE(isSameObject(view->currentElement(), vans.second));

    // Back at 0 and forward at the total refuse and change nothing.
    view->selectElement(0, 0);
    EXPECT_FALSE(view->stepBack());
    EXPECT_EQ(view->shownSteps, 0);
    view->selectElement(0, 6);
    EXPECT_FALSE(view->stepForward());
    EXPECT_EQ(view->shownSteps, 6);
    EXPECT_TRUE(view->stepBack());
    EXPECT_EQ(view->stepCount(), 5);

    // An element not in the result shows the first; a position past the end shows all.
    view->showElement(elementWithSets(vanOfSides(1, 1, 1), {1}), 1);
    EXPECT_EQ(view->elementIndex, 0);
    EXPECT_EQ(view->shownSteps, 1);
    // 9 is limited to the element count, 2, and the requested step is dropped because the state
    // with all elements has no steps.
    view->selectElement(9, 1);
    EXPECT_EQ(view->elementIndex, 2);
    EXPECT_EQ(view->shownSteps, 0);
}

TEST(ViewSelectionTest, StepStyleChangesOnlyWhenItDiffers) {
    TwoVans vans;
    Ptr<KBX::GLView> view(new KBX::GLView(vans.result));
    view->selectElement(0, 2);
    view->setStepStyle(StepStyle{0, 0});
    EXPECT_EQ(view->shownSteps, 2);
    // Level -1 counts packed sets instead of boxes. The old count of 2 boxes has no meaning in the
    // new unit, so the element is shown in full again.
    view->setStepStyle(StepStyle{-1, 0});
    EXPECT_EQ(view->elementIndex, 0);
    EXPECT_EQ(view->shownSteps, 3); // all three packed sets
    EXPECT_EQ(view->stepTotal(), 3);
    // Showing all elements stays so.
    view->showElement(nullptr, -1);
    view->setStepStyle(StepStyle{0, 1});
    EXPECT_EQ(view->elementIndex, 2);
    EXPECT_EQ(view->stepStyle, (StepStyle{0, 1}));
}

TEST(ViewSelectionTest, DescriptionKeys) {
    TwoVans vans;
    Ptr<KBX::GLView> view(new KBX::GLView(vans.result));
    const double base = view->baseScale;
    // The rows run in order on one view and build on each other: step=1 alone finds element 0 with
    // 3 steps from the row before. A negative or too large step shows all steps, an element past
    // the end shows all elements, and a scale that is zero or no number counts as 1. Keys are
    // matched by case, so Vehicle is ignored, while vehicle=x reads as element 0.
    const struct {
        const char* text;
        int element, steps;
        double scale;
    } cases[] = {
        // Without an element the selection made before stays.
        {"vehicle=1 step=2", 1, 2, 1.0},
        {"vehicle=1 step=9", 1, 4, 1.0},
        {"elem=0 step=-5", 0, 6, 1.0},
        {"vehicle=7 step=1", 2, 0, 1.0},
        {"element=1\tscale=2", 1, 4, 2.0},
        {"pack_element=0 scale=abc step=3", 0, 3, 1.0},
        {"step=1", 0, 3, 1.0},
        {"Vehicle=1 scale=0", 0, 3, 1.0},
        {"vehicle=x step=2", 0, 2, 1.0},
        {"vehicle=+1 step=+2", 1, 2, 1.0},
    };
    for (const auto& c : cases) {
        // A leftover zoom, to show that each description sets the scale anew as a multiple of the
        // base scale: scale=2 gives 2/13600, and no scale key gives 1/13600.
        view->currentScale = 9.0;
        view->applyDescription(c.text);
        EXPECT_EQ(view->elementIndex, c.element) << c.text;
        EXPECT_EQ(view->shownSteps, c.steps) << c.text;
        EXPECT_DOUBLE_EQ(view->currentScale, c.scale * base) << c.text;
    }
    // A settings object named "ISettings" whose text reaches only the view's own keys.
    EXPECT_EQ(view->typeId(), "ISettings");
    ISettings& settings = *view;
    settings.applySettings("proj=z");
    EXPECT_EQ(view->eye, Point3d(0, 0, 1));
    // The result tells whether the view itself knows the key, not whether the value was usable: a
    // drawing key is refused here, while scale is accepted even with 0.
    EXPECT_FALSE(view->setValue("Vehicle", "1"));
    EXPECT_FALSE(view->setValue("option.cursor_type", "1"));
    EXPECT_TRUE(view->setValue("scale", "0"));

    // "proj" acts as "view"; every description starts from iso1; an unknown name keeps it.
    view->applyDescription("proj=x");
    EXPECT_EQ(view->eye, Point3d(1, 0, 0));
    view->applyDescription("view=Iso2");
    EXPECT_NEAR(view->eye[1], -0.5773502691896258, 1e-15);

    // Level and direction keep their low bits.
    view->applyDescription("level=300 dir=65537");
    EXPECT_EQ(view->stepStyle, (StepStyle{44, 1}));
    view->applyDescription("ss_level=-1 ss_direction=-1");
    EXPECT_EQ(view->stepStyle, (StepStyle{-1, 0xFFFF}));
    view->applyDescription("coord=2 direction=3 ss_dir=4");
    EXPECT_EQ(view->stepStyle.dir, 4);
}

// Blanks and a sign may lead, then digits are read up to the first other character: -7x gives -7,
// and 0x10 stops at the x and gives 0. Without a digit the value is 0. Numbers beyond 32 bits end
// at the nearest limit instead of wrapping.
TEST(ViewSelectionTest, IntegerValuesAreDecimalAndClamped) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"12", 12},
                 {"  -7x", -7},
                 {"+3", 3},
                 {"", 0},
                 {"abc", 0},
                 {"0x10", 0},
                 {"2147483647", INT32_MAX},
                 {"2147483648", INT32_MAX},
                 {"99999999999999999999", INT32_MAX},
                 {"-2147483648", INT32_MIN},
                 {"-99999999999", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(viewKeyInteger(c.text), c.value) << c.text;
}

TEST(ViewSelectionTest, DrawingDescriptionStartsFromFreshDefaults) {
    Ptr<KBX::GLView> view(new KBX::GLView(Ptr<PackResult>()));
    GLDraw& draw = *view->drawing;
    view->applyDescription("color.cursor=#FF123456 option.cursor_type=5");
    ASSERT_TRUE(draw.color);
    ASSERT_TRUE(draw.option);
    EXPECT_EQ(draw.colors().cursor, 0xFF123456u);
    EXPECT_EQ(draw.options().cursor_type, 5u);
    EXPECT_EQ(draw.defaultColor->cursor, 0u);
    EXPECT_EQ(draw.defaultOption->cursor_type, 1u);
    const GLDrawColors* before = draw.color.get();
    // No colour key is given, yet the cursor colour falls back to 0: a description copies both
    // defaults anew, not just the one it names.
    view->applyDescription("option.show_box_title=1");
    EXPECT_NE(draw.color.get(), before);
    EXPECT_EQ(draw.colors().cursor, 0u);
    EXPECT_EQ(draw.options().cursor_type, 1u);
    EXPECT_EQ(view->drawOptions().get(), draw.option.get());
    EXPECT_NE(view->drawOptions()->show_box_title, 0);
}

namespace {

// Colours whose copy is of another class.
class OddColors : public GLDrawColors {
public:
    // The copy is a GLDrawOptions, so code that expects GLDrawColors back gets an object of the
    // wrong class.
    Root* clone(CloneMap* map, Root* target) const override {
        Root* copy = new GLDrawOptions;
        recordClone(map, this, copy);
        return copy;
    }
};

} // namespace

TEST(ViewSelectionTest, DrawingDescriptionWithoutAUsableDefaultLeavesTheMemberEmpty) {
    Ptr<GLDraw> draw(new GLDraw);
    draw->defaultColor = Ptr<GLDrawColors>(new OddColors);
    draw->defaultOption = nullptr;
    // Both members are filled beforehand, so that finding them empty afterwards proves the
    // description cleared them. The keys then have no object to go to and must not change the
    // default instead.
    draw->color = Ptr<GLDrawColors>(new GLDrawColors);
    draw->option = Ptr<GLDrawOptions>(new GLDrawOptions);
    draw->applyDescription("color.cursor=#FF000001 option.cursor_type=3");
    EXPECT_FALSE(draw->color);
    EXPECT_FALSE(draw->option);
    EXPECT_EQ(draw->defaultColor->cursor, 0u);
}

class ViewDrawingTest : public HeadlessGLTest {
protected:
    // Under the top view at zoom 1 the camera only moves the scene 1 mm down.
    static void cameraFromAbove(KBX::GLView& view) {
        view.setProjectionZ();
        view.currentScale = 1.0;
    }
};

TEST_F(ViewDrawingTest, LevelMinusOneStepsByPackedSets) {
    TwoVans vans;
    Ptr<KBX::GLView> view(new KBX::GLView(vans.result));
    view->applyDescription("level=-1 vehicle=0 step=1 color.cursor=#FF123456");
    ASSERT_EQ(view->stepTotal(), 3);
    ASSERT_EQ(view->shownSteps, 1);
    const auto all = recordFeedback([&] { view->drawElement(); });
    // The first set's 2 boxes in full (12 outline edges each), the second set's 3 as cross-hairs.
    EXPECT_EQ(viewLinesInColour(all, 0xFF000000), 24u);
    EXPECT_EQ(viewLinesInColour(all, 0xFF123456), 9u);

    // By boxes: the shown count in full and one cursor; all steps draw every box and no cursor.
    view->applyDescription("level=0 vehicle=0 step=4 color.cursor=#FF123456");
    const auto byBox = recordFeedback([&] { view->drawElement(); });
    EXPECT_EQ(viewLinesInColour(byBox, 0xFF000000), 48u);
    EXPECT_EQ(viewLinesInColour(byBox, 0xFF123456), 3u);
    view->applyDescription("vehicle=0 step=6 color.cursor=#FF123456");
    const auto whole = recordFeedback([&] { view->drawElement(); });
    EXPECT_EQ(viewLinesInColour(whole, 0xFF000000), 72u);
    EXPECT_EQ(viewLinesInColour(whole, 0xFF123456), 0u);
}

TEST_F(ViewDrawingTest, AllElementsStandSideBySide) {
    TwoVans vans;
    Ptr<KBX::GLView> view(new KBX::GLView(vans.result));
    cameraFromAbove(*view);
    // The row is 2450 + 1000 + 2480 = 5930 wide and so runs from -2965 to 2965; the second van
    // starts at -2965 + 2450 + 1000 = 485. The floor lies half the greatest height, 1350, below
    // the middle, and the camera adds 1. The lower second van stands on the same floor.
    const auto all = recordFeedback([&] { view->drawResult(); });
    // Floors centred on the longest and highest vehicle, 1000 mm apart across the width.
    EXPECT_TRUE(hasLine(all, -6800, -2965, -1351, 6800, -2965, -1351));
    EXPECT_TRUE(hasLine(all, -6800, 485, -1351, 6800, 485, -1351));
    EXPECT_TRUE(hasLine(all, -6800, 2965, -1351, 6800, 2965, -1351));
    EXPECT_EQ(viewLinesInColour(all, 0xFF000000), 120u); // every box of both
    EXPECT_EQ(view->elementIndex, 2);
    EXPECT_EQ(view->shownSteps, 0);

    // One element stands with its middle at the origin.
    view->selectElement(1, -1);
    const auto one = recordFeedback([&] { view->drawResult(); });
    EXPECT_TRUE(hasLine(one, -6800, -1240, -1301, 6800, -1240, -1301));
    EXPECT_EQ(viewLinesInColour(one, 0xFF000000), 48u);
}

TEST_F(ViewDrawingTest, PalletElementsStandAsideUnlessAllArePallets) {
    Ptr<PackResultElement> van = elementWithSets(vanOfSides(13600, 2450, 2700), {1});
    Ptr<PackResultElement> pallet = elementWithSets(palletType(1200, 800, 150, 1800), {1});
    Ptr<KBX::GLView> mixed(new KBX::GLView(resultOf({van, pallet})));
    cameraFromAbove(*mixed);
    const auto drawn = recordFeedback([&] { mixed->drawResult(); });
    // The van is centred as if it were alone, at 2450 / 2 = 1225, so the pallet takes no room in
    // the row. The 12 black lines are the van's one box; the pallet's box is not drawn.
    EXPECT_TRUE(hasLine(drawn, -6800, -1225, -1351, 6800, -1225, -1351));
    EXPECT_EQ(viewLinesInColour(drawn, 0xFF000000), 12u);
}

TEST_F(ViewDrawingTest, LoneVehicleStandsWithItsMiddleAtTheOrigin) {
    Ptr<KBX::GLView> view(new KBX::GLView(Ptr<PackResult>(new PackResult), vanOfSides(13600, 2450, 2700)));
    cameraFromAbove(*view);
    const auto all = recordFeedback([&] { view->drawResult(); });
    EXPECT_TRUE(hasLine(all, -6800, -1225, -1351, 6800, -1225, -1351));
    EXPECT_TRUE(hasLine(all, -6800, 1225, -1351, 6800, 1225, -1351));
    // Nothing at all without a result or vehicle.
    Ptr<KBX::GLView> none(new KBX::GLView(Ptr<PackResult>()));
    EXPECT_TRUE(recordFeedback([&] { none->drawResult(); }).empty());
}
