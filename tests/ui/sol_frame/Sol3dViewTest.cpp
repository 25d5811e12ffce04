// The 3D view's commands on real views without a context: keys, mouse, wheel, menu state, the tree
// coupling, the step style and the square viewport.
#include "support/ui/SolutionPageFixtures.h"
#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Views.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test gets a page over two lorries, the first with three boxes and the second with one. In
// the result they are elements 0 and 1, but in the tree they are top-level nodes 1 and 2, because
// node 0 stands for all vehicles.
class Sol3dViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ptr<Item3dImpl> box = namedGoods("box", 1000, 1000, 1000, 1.0);
        first =
            loadedElement(axleLorry("first"), {oneBox(placed(box, 0, 0, 0)), oneBox(placed(box, 1000, 0, 0)),
                                               oneBox(placed(box, 2000, 0, 0))});
        second = loadedElement(axleLorry("second"), {oneBox(placed(box, 0, 0, 0))});
        page = std::make_unique<SolutionPage>(handSolution({first, second}));
        page->frame->SetStepLevel(2);
        page->frame->ShowResult();
        frame = page->frame;
        view = frame->glView;
    }

    // The result's element at a position.
    PackResultElement* handSolutionElement(int position) const {
        // The raw pointer is for comparing identity only; the solution keeps holding the element.
        return frame->solution->element(static_cast<uint32_t>(position)).get();
    }

    // The handler takes the key by reference and sets it to 0 once it has used it, so the return
    // value is 0 for a consumed key and the key itself otherwise.
    int press(int key, Qt::KeyboardModifiers shift = Qt::ControlModifier) {
        frame->pnlOpenGLKeyDown(key, shift);
        return key;
    }

    // Declared before the page so that it is destroyed after it: the page's buttons reach into
    // this object.
    FakeSolutionMain main;
    Ptr<PackResultElement> first, second;
    std::unique_ptr<SolutionPage> page;
    // Both are shortcuts into the page, set in SetUp; the frame is a plain pointer and is valid
    // only while the page lives.
    TFrameSol* frame = nullptr;
    Ptr<GLView> view;
};

TEST(SolViewRules, SquareViewport) {
    // The square takes the longer side and is centred on the shorter one: for 300 x 100 the side
    // is 300 and y is (100 - 300) / 2 = -100.
    EXPECT_EQ(squareViewport(300, 100), QRect(0, -100, 300, 300));
    EXPECT_EQ(squareViewport(100, 300), QRect(-100, 0, 300, 300));
    // A zero side is raised to 1 and the other side is kept, so this result is not a square.
    EXPECT_EQ(squareViewport(300, 0), QRect(0, 0, 300, 1));
    EXPECT_EQ(squareViewport(0, 200), QRect(0, 0, 1, 200));
    // An odd difference of one pixel gives -1 / 2, which must round to 0 and not to -1.
    EXPECT_EQ(squareViewport(101, 100), QRect(0, 0, 101, 101));
}

TEST_F(Sol3dViewTest, KeysNeedCtrlAndAreConsumed) {
    const Point3d eye = view->eye;
    const int repaints = frame->pnlOpenGL->repaintRequests();
    // Three presses that must pass through untouched: a command key without Ctrl, Ctrl by itself,
    // and a key that has no command.
    EXPECT_EQ(press(Qt::Key_Up, Qt::NoModifier), Qt::Key_Up);
    EXPECT_EQ(press(Qt::Key_Control), Qt::Key_Control);
    EXPECT_EQ(press(Qt::Key_A), Qt::Key_A);
    EXPECT_EQ(view->eye[0], eye[0]);
    EXPECT_EQ(frame->pnlOpenGL->repaintRequests(), repaints);

    // Up and Down undo each other, as do Left and Right, so after the four turns the eye is back
    // at its start except for rounding.
    EXPECT_EQ(press(Qt::Key_Up), 0);
    EXPECT_NE(view->eye[2], eye[2]);
    EXPECT_EQ(press(Qt::Key_Down), 0);
    EXPECT_EQ(press(Qt::Key_Left), 0);
    EXPECT_EQ(press(Qt::Key_Right), 0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(view->eye[axis], eye[axis], 1e-9 * (1 + std::abs(eye[axis])));
    // Each consumed key asks for exactly one repaint; the three ignored presses above added none.
    EXPECT_EQ(frame->pnlOpenGL->repaintRequests(), repaints + 4);

    // Home multiplies the scale by 1.2 and End divides it again, which may leave a rounding error.
    // F10 and the middle button put back the fitted scale itself, hence the exact comparisons
    // after them.
    const double fitted = view->baseScale;
    press(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(view->currentScale, fitted * 1.2);
    press(Qt::Key_End);
    EXPECT_NEAR(view->currentScale, fitted, 1e-12 * fitted);
    press(Qt::Key_Home);
    press(Qt::Key_F10);
    EXPECT_EQ(view->currentScale, fitted);
    press(Qt::Key_Home);
    frame->pnlOpenGLMouseDown(Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(view->currentScale, fitted);
}

TEST_F(Sol3dViewTest, DraggingTurnsByAFifthOfAStepPerPixel) {
    // A second view over the same result, turned by direct calls, gives the eye position that the
    // mouse drag has to reach.
    Ptr<GLView> reference(new GLView(Ptr<PackResult>(frame->solution.get())));
    reference->applyDescription("option.cursor_type=5 color.veh_border=#88D8D8D8");
    // With no button down a move leaves the recorded position at (-1, -1), so it cannot become the
    // start of a turn.
    frame->pnlOpenGLMouseMove(Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(frame->mousePos, QPoint(-1, -1));
    frame->pnlOpenGLMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(frame->dragging);
    frame->pnlOpenGLMouseMove(Qt::NoModifier, QPoint(10, 10)); // only records the place
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(view->eye[axis], reference->eye[axis]);
    // Five pixels down at a fifth of a step each make 5 x 0.2 = 1.0 vertical step, and no
    // horizontal one.
    frame->pnlOpenGLMouseMove(Qt::NoModifier, QPoint(10, 15));
    reference->turnVertical(1.0);
    reference->turnHorizontal(0.0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(view->eye[axis], reference->eye[axis], 1e-9 * (1 + std::abs(reference->eye[axis])));
    frame->pnlOpenGLMouseUp(Qt::LeftButton);
    EXPECT_FALSE(frame->dragging);
}

TEST_F(Sol3dViewTest, WheelZoomsByNotchesAndStepsOncePerNotchWithCtrl) {
    const double fitted = view->currentScale;
    // A wheel event without movement is reported as not handled.
    EXPECT_FALSE(frame->pnlOpenGLMouseWheel(Qt::NoModifier, 0));
    EXPECT_TRUE(frame->pnlOpenGLMouseWheel(Qt::NoModifier, -120));
    EXPECT_DOUBLE_EQ(view->currentScale, fitted * 1.2);
    frame->pnlOpenGLMouseWheel(Qt::NoModifier, 120);
    EXPECT_NEAR(view->currentScale, fitted, 1e-12 * fitted);
    // Small deltas zoom a little, in the notch's direction.
    frame->pnlOpenGLMouseWheel(Qt::NoModifier, 8);
    // A delta of 8 is 8 / 120 = 1/15 of a notch, so the scale changes by 1.2 to the power -1/15.
    // The loop sends the other 14 events, and together they equal one full notch.
    EXPECT_NEAR(view->currentScale, fitted * std::pow(1.2, -1.0 / 15), 1e-12 * fitted);
    for (int i = 1; i < 15; ++i)
        frame->pnlOpenGLMouseWheel(Qt::NoModifier, 8);
    EXPECT_NEAR(view->currentScale, fitted / 1.2, 1e-12 * fitted);

    // Starting at step 0 makes the step count show directly how many notches have taken effect.
    view->showElement(first, 0);
    frame->pnlOpenGLMouseWheel(Qt::ControlModifier, -120);
    EXPECT_EQ(view->stepCount(), 1);
    frame->pnlOpenGLMouseWheel(Qt::ControlModifier, 120);
    EXPECT_EQ(view->stepCount(), 0);
    // With Ctrl the deltas add up between events: two of -40 reach only -80 and do nothing, the
    // third completes -120 and moves one step.
    for (int i = 0; i < 2; ++i)
        frame->pnlOpenGLMouseWheel(Qt::ControlModifier, -40);
    EXPECT_EQ(view->stepCount(), 0);
    frame->pnlOpenGLMouseWheel(Qt::ControlModifier, -40);
    EXPECT_EQ(view->stepCount(), 1);
}

TEST_F(Sol3dViewTest, StepsAndTheTreeFollowEachOther) {
    THTMLTreeview& tree = *frame->treeSolBoxList;
    // Default state: the first element with all its steps, selected in the tree.
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(view->currentElement().get(), first.get());
    EXPECT_EQ(view->stepCount(), 3);
    EXPECT_EQ(view->currentScale, view->baseScale);
    ASSERT_TRUE(tree.currentItem());
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));

    // Back to step 0: the step node of index 0, not an item node.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Delete);
    EXPECT_EQ(view->stepCount(), 0);
    ASSERT_TRUE(tree.currentItem());
    // An item node would have a step node as its parent, so a parent at the top level proves that
    // a step node is selected.
    EXPECT_EQ(tree.currentItem()->parent(), tree.topLevelItem(1));
    EXPECT_EQ(tree.currentItem()->data(0, Qt::UserRole).toInt(), 0);

    // An item node shows its step; the all-vehicles node shows everything and the whole result's page.
    QTreeWidgetItem* stepTwo = tree.topLevelItem(1)->child(0);
    // Without a child the next line would select a null item, so the test stops here instead.
    ASSERT_GT(stepTwo->childCount(), 0);
    // Selecting in code drives the view just as the keys drive the tree, which checks the coupling
    // in the other direction.
    tree.setCurrentItem(stepTwo->child(0));
    EXPECT_EQ(view->currentElement().get(), first.get());
    EXPECT_EQ(view->stepCount(), stepTwo->data(0, Qt::UserRole).toInt());
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_FALSE(view->currentElement());
    // A step report without an element stands for the whole result.
    EXPECT_EQ(frame->stepReport->element.get(), nullptr);
    EXPECT_FALSE(frame->htmlSolSteps->toPlainText().isEmpty());

    press(Qt::Key_PageDown);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
    press(Qt::Key_PageDown);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(2));
}

// By packed sets, a set of two boxes makes the sets fewer than the boxes: a vehicle shown whole after a
// key is still the one the tree selects.
TEST(Sol3dViewBySets, AVehicleShownWholeIsSelectedInTheTree) {
    FakeSolutionMain main;
    Ptr<Item3dImpl> box = namedGoods("box", 1000, 1000, 1000, 1.0);
    // Two sets but three boxes: the vehicle is whole at 2 steps, and a check against the box count
    // would take it for a partial view.
    Ptr<PackResultElement> pair =
        loadedElement(axleLorry("pair"), {setOf({placed(box, 0, 0, 0), placed(box, 1000, 0, 0)}),
                                          oneBox(placed(box, 2000, 0, 0))});
    Ptr<PackResultElement> single = loadedElement(axleLorry("single"), {oneBox(placed(box, 0, 0, 0))});
    SolutionPage page(handSolution({single, pair}));
    TFrameSol& frame = *page.frame;
    frame.ShowResult();
    frame.SetStepLevel(-1);
    THTMLTreeview& tree = *frame.treeSolBoxList;
    // The lambda's own copy of the key is what the handler may set to 0.
    const auto press = [&frame](int key) { frame.pnlOpenGLKeyDown(key, Qt::ControlModifier); };

    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    ASSERT_EQ(frame.glView->currentElement().get(), pair.get());
    ASSERT_EQ(frame.glView->stepCount(), 2);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(2));

    // Back one set and forward again: the first set's node, then the vehicle's.
    press(Qt::Key_Delete);
    // One set of two is now shown, so the selection moves from the vehicle to its child node
    // holding 1; Insert restores the second set and with it the vehicle's node.
    ASSERT_TRUE(tree.currentItem());
    EXPECT_EQ(tree.currentItem()->parent(), tree.topLevelItem(2));
    EXPECT_EQ(tree.currentItem()->data(0, Qt::UserRole).toInt(), 1);
    press(Qt::Key_Insert);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(2));
}

TEST_F(Sol3dViewTest, StepStyleRebuildsTableTreeAndViews) {
    frame->SetStepLevel(-1);
    EXPECT_EQ(frame->stepStyle.level, -1);
    EXPECT_EQ(view->stepStyle.level, -1);
    EXPECT_EQ(frame->glViewMain->stepStyle.level, -1);
    // A negative level gives one row per element: the heading and two lorries make 3. The tree
    // still lists steps, one for each of the first lorry's three single-box sets.
    EXPECT_EQ(frame->gridSolTable->RowCount(), 3);
    EXPECT_EQ(frame->treeSolBoxList->topLevelItem(1)->childCount(), 3);
    frame->SetStepDirection(2);
    EXPECT_EQ(frame->stepStyle.dir, 2);
    EXPECT_EQ(view->stepStyle.dir, 2);
    // The buttons fill the main window's menu with the current value and pop it up.
    frame->toolSStyleLevel->click();
    EXPECT_EQ(main.filledLevel, -1);
    EXPECT_TRUE(main.styleMenu.isVisible());
    // The click returns with the menu still open, so it is hidden before the next button pops it
    // up again.
    main.styleMenu.hide();
    frame->toolSStyleDir->click();
    EXPECT_EQ(main.filledDirection, 2);
    main.styleMenu.hide();
}

TEST_F(Sol3dViewTest, AfterAStepStyleChangeThePaneShowsTheSelectedNodeOrNothing) {
    THTMLTreeview& tree = *frame->treeSolBoxList;
    // The changes run in turn on one page, so each starts from the style the previous one left.
    const std::function<void()> changes[] = {[&] { frame->SetStepLevel(-1); },
                                             [&] { frame->SetStepDirection(1); },
                                             [&] { frame->SetStepLevel(2); }};
    for (const auto& change : changes) {
        // The node is looked up anew in every round because a style change rebuilds the tree.
        tree.setCurrentItem(tree.topLevelItem(1)->child(0));
        ASSERT_NE(frame->htmlSolSteps->toPlainText().indexOf("Step "), -1);
        change();
        QTreeWidgetItem* selected = tree.currentItem();
        // Losing the selection is allowed, but then the pane must be empty and not keep the text
        // of the old step.
        if (!selected) {
            EXPECT_TRUE(frame->htmlSolSteps->toPlainText().isEmpty());
            continue;
        }
        // What the pane shows is the selected node: an element as a whole, or one of its steps.
        const bool step = selected->parent() != nullptr;
        QTreeWidgetItem* elementNode = step ? selected->parent() : selected;
        EXPECT_EQ(frame->stepReport->element.get(),
                  handSolutionElement(elementNode->data(0, Qt::UserRole).toInt()));
        // Step -1 marks an element shown as a whole.
        EXPECT_EQ(frame->stepReport->step, step ? selected->data(0, Qt::UserRole).toInt() : -1);
        EXPECT_EQ(frame->htmlSolSteps->toPlainText().indexOf("Step ") != -1, step)
            << frame->htmlSolSteps->toPlainText().toStdString();
    }
}

TEST_F(Sol3dViewTest, TitlesSwitchAndNothingWithoutAView) {
    const uint8_t before = view->drawOptions()->show_box_title;
    frame->mitm3dCmdShowTitles();
    EXPECT_NE(view->drawOptions()->show_box_title, before);
    // A page without a result: the same key, wheel and copy commands must now report that they did
    // nothing.
    SolutionPage empty(nullptr, 4);
    int key = Qt::Key_Up;
    empty.frame->pnlOpenGLKeyDown(key, Qt::ControlModifier);
    EXPECT_EQ(key, Qt::Key_Up);
    EXPECT_FALSE(empty.frame->pnlOpenGLMouseWheel(Qt::NoModifier, 120));
    // Nothing is compared here; the call only has to return without a view to act on.
    empty.frame->mitm3dCmdShowTitles();
    EXPECT_FALSE(empty.frame->copyViewToClipboard());
}

} // namespace
