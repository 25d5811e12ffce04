// The two 3D views of the page: set-up, projection and painting, the mouse, wheel and keys of the
// interactive view, its command menu and clipboard copy, the coupling with the box-list tree and the
// step style.
#include "engine/view3d/GLText.h"
#include "engine/view3d/ViewPicture.h"
#include "ui/common/IMainFormServices.h"
#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/sol_frame/FrameSol.h"

#include <GL/gl.h>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

using namespace ZEFA::KBX;
using ZEFA::Ptr;

// Connects two OpenGL panels with the solution they draw and turns input on the interactive one
// into changes of its view. Set-up, resizing and painting serve either panel, while mouse, wheel,
// menu and tree keys act on glView and pnlOpenGL. Step and element commands then move the
// selection of the box list to what the view shows, and a selection made in the tree drives the
// view the other way. Titles are bound to one OpenGL context, so painting checks them before it
// draws. A new step style reaches both views before the table and the tree are refilled.
QRect squareViewport(int width, int height) {
    if (height == 0)
        return QRect(0, 0, width, 1);
    if (width == 0)
        return QRect(0, 0, 1, height);
    if (height > width)
        return QRect((width - height) / 2, 0, height, height);
    return QRect(0, (height - width) / 2, width, width);
}

namespace {

// One notch of a mouse wheel.
constexpr int wheelNotch = 120;
// Factor of one wheel notch or one Increase command; ten in the same direction multiply the scale
// by about 6.19.
constexpr double zoomStep = 1.2;
// The zoom keeps within this factor of the fitted scale either way.
constexpr double zoomLimit = 1e4;
// The summary view's room kept free at the panel's edges, as a part of each half side.
constexpr double summaryMargin = 0.03;

// A menu entry is a caption and the key it stands for, so choosing it runs the same code as
// pressing Ctrl with that key.
struct ViewCommand {
    const char* caption;
    int key;
};

// Rows belong to viewSubmenus by index. Each row has room for the longest group, nine entries;
// shorter groups end in null captions, which create3dMenu skips. The rotation group, for example,
// fills four slots and leaves five null.
const ViewCommand viewMenu[][9] = {
    {{"Isometric 1", Qt::Key_F1},
     {"Isometric 2", Qt::Key_F2},
     {"Proj. X", Qt::Key_F3},
     {"Proj. Y", Qt::Key_F4},
     {"Proj. Z", Qt::Key_F5},
     {"Diametric 1", Qt::Key_F6},
     {"Diametric 2", Qt::Key_F7},
     {"Diametric 3", Qt::Key_F8},
     {"Diametric 4", Qt::Key_F9}},
    {{"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}},
    {{"Increase", Qt::Key_Home}, {"Decrease", Qt::Key_End}, {"Reset", Qt::Key_F10}},
    {{"Next Step", Qt::Key_Insert},
     {"Prev Step", Qt::Key_Delete},
     {"Next Vehicle", Qt::Key_PageDown},
     {"Prev Vehicle", Qt::Key_PageUp}},
};
const char* const viewSubmenus[] = {"Standart &View", "&Rotate", "&Scale", "S&tep"};

} // namespace

// Lists can be deleted only with their own context current, so nothing happens unless the text
// carries this panel's key and the panel's context can be made current. A null view is accepted.
void TFrameSol::releaseViewText(const Ptr<GLView>& view, TOpenGLPanel* panel) {
    auto* text = view ? dynamic_cast<GLText*>(view->drawing->text) : nullptr;
    if (!text || !panel->hasContext() || text->contextKey() != panel->key() || !panel->makeCurrent())
        return;
    text->deleteLists();
    panel->doneCurrent();
}

void TFrameSol::create3dMenu() {
    pmenu3dView = new QMenu(this);
    pmenu3dView->setObjectName("pmenu3dView");
    for (size_t group = 0; group < std::size(viewMenu); ++group) {
        QMenu* submenu = pmenu3dView->addMenu(viewSubmenus[group]);
        for (const ViewCommand& command : viewMenu[group]) {
            if (!command.caption)
                continue;
            const int code = command.key;
            connect(submenu->addAction(command.caption), &QAction::triggered, this, [this, code] {
                // pnlOpenGLKeyDown takes the key by reference and sets it to 0 once handled, so
                // each trigger passes a fresh local and the captured code stays intact for the
                // next one.
                int key = code;
                // The Ctrl modifier is supplied here because pnlOpenGLKeyDown ignores keys that
                // come without it.
                pnlOpenGLKeyDown(key, Qt::ControlModifier);
            });
        }
    }
    QAction* titles = pmenu3dView->addAction("Show &title");
    titles->setObjectName("Showtitle1");
    connect(titles, &QAction::triggered, this, [this] { mitm3dCmdShowTitles(); });
    connect(pmenu3dView->addAction("&Default State"), &QAction::triggered, this, [this] {
        int key = Qt::Key_Space;
        pnlOpenGLKeyDown(key, Qt::ControlModifier);
    });
    connect(pmenu3dView->addAction("&Copy to clipboard"), &QAction::triggered, this,
            [this] { copyViewToClipboard(); });
}

// The panel's context must be current: the settings below are OpenGL state, which each context
// holds for itself, so both panels need their own call.
void TFrameSol::pnlOpenGLInit(TOpenGLPanel* panel) {
    pnlOpenGLResize(panel);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // This only picks the blending formula; blending stays off until GL_BLEND is enabled.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    timerInit->start();
}

// Stopping the timer here makes it fire once per start, so the extra paint of the summary view
// after set-up does not repeat.
void TFrameSol::timerInitTimer() {
    pnlOpenGLMain->Repaint();
    timerInit->stop();
}

void TFrameSol::pnlOpenGLResize(TOpenGLPanel* panel) {
    const qreal ratio = panel->devicePixelRatioF();
    // Widget sizes are logical while OpenGL counts device pixels: a panel 400 wide at a ratio of
    // 1.5 has a viewport 600 wide.
    const int width = static_cast<int>(panel->QWidget::width() * ratio);
    const int height = static_cast<int>(panel->QWidget::height() * ratio);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const QRect square = squareViewport(width, height);
    // The square replaces the full viewport set above, so that one unit is equally long in x and
    // y. It covers the longer side and is centred on the shorter: 600 by 400 pixels give (0, -100,
    // 600, 600), which cuts off 100 pixels at the top and at the bottom.
    glViewport(square.x(), square.y(), square.width(), square.height());
    // Depths from 1 to 12 are kept. pnlOpenGLPaint moves the scene back by 3, which leaves 2 units
    // in front of its centre and 9 behind; anything beyond that is clipped.
    glOrtho(-1.0, 1.0, -1.0, 1.0, 1.0, 12.0);
    // The model-view matrix stays selected, because pnlOpenGLPaint transforms without choosing a
    // matrix mode.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A new text is made only when there is none or when its key differs from the panel's, so ordinary
// paints reuse the old one. The view must not be null.
void TFrameSol::ensureViewText(const Ptr<GLView>& view, TOpenGLPanel* panel) {
    auto* text = dynamic_cast<GLText*>(view->drawing->text);
    if (!text || text->contextKey() != panel->key())
        view->createText(panel->key());
    if (panel == pnlOpenGL)
        textDC = panel->key();
}

// Expects the panel's context to be current. A panel without a view is still cleared, so no
// earlier picture stays on it.
void TFrameSol::pnlOpenGLPaint(TOpenGLPanel* panel) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Ptr<GLView>& view = panel == pnlOpenGLMain ? glViewMain : glView;
    if (!view)
        return;
    // The titles are made anew whenever they belong to another context (an off-screen picture took them).
    ensureViewText(view, panel);
    glPushMatrix();
    // The shift comes before the scaling, so the scene grows about its own centre and that centre
    // stays at depth 3.
    glTranslated(0.0, 0.0, -3.0);
    glScaled(1.7, 1.7, 1.7);
    // The summary shows every vehicle of the result: a row wider than the panel shrinks to fit it.
    if (panel == pnlOpenGLMain) {
        const qreal ratio = panel->devicePixelRatioF();
        // Measured in device pixels like the viewport. The factor is applied between push and pop,
        // so it does not build up from one paint to the next.
        const double factor =
            view->shrinkToWindow(static_cast<int>(panel->QWidget::width() * ratio),
                                 static_cast<int>(panel->QWidget::height() * ratio), summaryMargin);
        glScaled(factor, factor, factor);
    }
    view->drawResult();
    glPopMatrix();
}

void TFrameSol::pnlOpenGLMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    if (!glView)
        return;
    if (button == Qt::LeftButton) {
        dragging = true;
    } else if (button == Qt::MiddleButton) {
        glView->resetScale();
        pnlOpenGL->Repaint();
    } else if (button == Qt::RightButton) {
        // The menu wants screen coordinates, hence the cursor's global position and not the point
        // within the panel.
        pmenu3dView->popup(QCursor::pos());
    }
}

// No view is needed here, so a drag ends even if the view went away while the button was down.
void TFrameSol::pnlOpenGLMouseUp(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        dragging = false;
}

// Turning needs two positions: the first move of a drag only stores its point, and later moves
// turn by the difference. Holding Ctrl turns without a button. A stored negative coordinate counts
// as no position, so the turn pauses while the pointer is beyond the left or top edge.
void TFrameSol::pnlOpenGLMouseMove(Qt::KeyboardModifiers shift, QPoint at) {
    if (!glView)
        return;
    FocusView();
    if (dragging || (shift & Qt::ControlModifier)) {
        if (mousePos.x() >= 0 && mousePos.y() >= 0) {
            // Each pixel counts 0.2: a move from (100, 50) to (110, 40) passes -2 to both turns.
            glView->turnVertical((at.y() - mousePos.y()) * 0.2);
            glView->turnHorizontal((mousePos.x() - at.x()) * 0.2);
            pnlOpenGL->Repaint();
        }
        mousePos = at;
    } else {
        // Forgetting the point keeps the next drag from jumping by the distance the pointer
        // travelled in between.
        mousePos = QPoint(-1, -1);
    }
}

// With Ctrl the wheel walks through the steps, without it the wheel zooms. False means that
// nothing was done.
bool TFrameSol::pnlOpenGLMouseWheel(Qt::KeyboardModifiers shift, int delta) {
    if (delta == 0 || !glView)
        return false;
    if (shift & Qt::ControlModifier) {
        // One step per notch of accumulated turning: touchpads send many small deltas.
        wheelStepDelta_ += delta;
        // The remainder is kept for the next event: three deltas of 50 make 150, which takes one
        // step back and leaves 30.
        while (wheelStepDelta_ >= wheelNotch) {
            glView->stepBack();
            wheelStepDelta_ -= wheelNotch;
        }
        while (wheelStepDelta_ <= -wheelNotch) {
            glView->stepForward();
            wheelStepDelta_ += wheelNotch;
        }
        SyncBoxListSelection();
    } else {
        // The exponent makes small deltas add up to a whole notch: 120 gives a factor of 0.833,
        // and two deltas of 60 give 0.913 each, 0.833 together. Positive deltas shrink the view.
        zoomBy(std::pow(zoomStep, -static_cast<double>(delta) / wheelNotch));
    }
    pnlOpenGL->Repaint();
    return true;
}

void TFrameSol::zoomBy(double factor) {
    // A step past the limit is not taken, so the opposite steps come back to the same zooms.
    const double zoom = glView->currentScale * factor;
    // The limits are relative to baseScale: with 0.5 the scale may run from 0.00005 to 5000.
    const double fitted = glView->baseScale;
    if (zoom >= fitted / zoomLimit && zoom <= fitted * zoomLimit)
        glView->currentScale = zoom;
}

// Returns whether the key was a known command and leaves the repaint to the caller. glView is used
// unchecked, so callers must have tested it, as pnlOpenGLKeyDown does.
bool TFrameSol::runViewCommand(int key) {
    GLView& view = *glView;
    switch (key) {
    case Qt::Key_F1:
        view.setProjectionIso1();
        return true;
    case Qt::Key_F2:
        view.setProjectionIso2();
        return true;
    case Qt::Key_F3:
        view.setProjectionX();
        return true;
    case Qt::Key_F4:
        view.setProjectionY();
        return true;
    case Qt::Key_F5:
        view.setProjectionZ();
        return true;
    case Qt::Key_F6:
        view.setProjectionDia1();
        return true;
    case Qt::Key_F7:
        view.setProjectionDia2();
        return true;
    case Qt::Key_F8:
        view.setProjectionDia3();
        return true;
    case Qt::Key_F9:
        view.setProjectionDia4();
        return true;
    case Qt::Key_Up:
        view.turnUp();
        return true;
    case Qt::Key_Down:
        view.turnDown();
        return true;
    case Qt::Key_Left:
        view.turnLeft();
        return true;
    case Qt::Key_Right:
        view.turnRight();
        return true;
    case Qt::Key_Home:
        zoomBy(zoomStep);
        return true;
    case Qt::Key_End:
        // This is 1 / 1.2, so one Decrease takes back one Increase.
        zoomBy(0.8333333333333334);
        return true;
    case Qt::Key_F10:
        view.resetScale();
        return true;
    case Qt::Key_Insert:
        view.stepForward();
        SyncBoxListSelection();
        return true;
    case Qt::Key_Delete:
        view.stepBack();
        SyncBoxListSelection();
        return true;
    case Qt::Key_PageDown:
        view.nextElement();
        SyncBoxListSelection();
        return true;
    case Qt::Key_PageUp:
        view.prevElement();
        SyncBoxListSelection();
        return true;
    case Qt::Key_Space:
        view.setProjectionIso1();
        view.resetScale();
        // The element is changed before the tree is synchronised, so the selection lands on the
        // element now shown.
        view.firstElement();
        SyncBoxListSelection();
        return true;
    default:
        return false;
    }
}

// The key is also the result: 0 tells the caller that it was used up, any other value that it is
// free for other handling. Ctrl alone and keys without Ctrl pass through unchanged.
void TFrameSol::pnlOpenGLKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (!glView || key == Qt::Key_Control || !(shift & Qt::ControlModifier))
        return;
    if (!runViewCommand(key))
        return;
    key = 0;
    pnlOpenGL->Repaint();
}

// Makes the Ctrl commands work while the box list has the focus. Returning true withholds a used
// key from the tree, which would otherwise react to Ctrl+Down as well.
bool TFrameSol::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treeSolBoxList && event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        int key = press->key();
        pnlOpenGLKeyDown(key, press->modifiers());
        if (key == 0)
            return true;
    }
    return TFrame::eventFilter(watched, event);
}

void TFrameSol::mitm3dCmdShowTitles() {
    if (!glView)
        return;
    const Ptr<GLDrawOptions> options = glView->drawOptions();
    if (options)
        options->show_box_title = options->show_box_title ? 0 : 1;
}

bool TFrameSol::copyViewToClipboard() {
    if (!glView)
        return false;
    // The lists must go while the text still belongs to the panel's context, before the off-screen
    // rendering takes over the titles.
    releaseViewText(glView, pnlOpenGL);
    KBXPict picture;
    const std::string error =
        renderViewToJpeg(glView, pnlOpenGL->QWidget::width(), pnlOpenGL->QWidget::height(), &picture, 100);
    // Cleared whether or not the rendering worked; the next paint of the panel sets it again.
    textDC = 0;
    QImage image;
    if (error.empty() && picture.data && picture.size > 0)
        image = QImage::fromData(picture.data, picture.size, "JPEG");
    // Rendering errors and unreadable data both end here as a null image: the reason goes to the
    // log and the clipboard keeps its content.
    if (image.isNull()) {
        const std::string why = error.empty() ? "the picture of the view cannot be read" : error;
        memoLog->appendPlainText(toQString(why));
        qWarning("Copy to clipboard: %s", why.c_str());
        return false;
    }
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

// Finds the element by the index stored in the node, not by the node's place in the tree. A
// missing node, solution or index gives null.
Ptr<PackResultElement> TFrameSol::nodeElement(QTreeWidgetItem* node) const {
    if (!node || !solution)
        return nullptr;
    const QVariant index = node->data(0, Qt::UserRole);
    if (!index.isValid())
        return nullptr;
    return solution->element(static_cast<uint32_t>(index.toInt()));
}

void TFrameSol::treeSolBoxListChange(QTreeWidgetItem* node) {
    if (!glView || !node)
        return;
    // A third-level node stands for its parent, so below only elements and their steps remain.
    if (node->parent() && node->parent()->parent())
        node = node->parent();
    Ptr<PackResultElement> element;
    int step = -1;
    if (node->parent()) {
        element = nodeElement(node->parent());
        // The number stored in a step node is the one SyncBoxListSelection compares with
        // stepCount(); -1 stands for the whole element.
        step = node->data(0, Qt::UserRole).toInt();
    } else {
        element = nodeElement(node);
    }
    glView->showElement(element, step);
    stepReport->setStep(Ptr<PackResult>(solution.get()), element, step, stepStyle);
    showStepPage();
    if (pagerSol->currentWidget() == pageSol3dView)
        pnlOpenGL->Repaint();
}

// The counterpart of treeSolBoxListChange: selects the node of what the view shows after it was
// stepped from outside the tree. If no node matches, the selection stays as it is.
void TFrameSol::SyncBoxListSelection() {
    if (!glView)
        return;
    const Ptr<PackResultElement> element = glView->currentElement();
    if (!element || !solution)
        return;
    const int position = glView->stepCount();
    const uint32_t index = solution->indexOf(element);
    QTreeWidgetItem* elementNode = nullptr;
    for (int i = 0; i < treeSolBoxList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = treeSolBoxList->topLevelItem(i);
        const QVariant data = node->data(0, Qt::UserRole);
        if (data.isValid() && static_cast<uint32_t>(data.toInt()) == index) {
            elementNode = node;
            break;
        }
    }
    if (!elementNode)
        return;
    QTreeWidgetItem* target = elementNode;
    // The view counts packed sets or boxes as the tree does; all of them shown is the element itself.
    if (position >= 0 && position < glView->stepTotal()) {
        target = nullptr;
        for (int i = 0; i < elementNode->childCount(); ++i)
            if (elementNode->child(i)->data(0, Qt::UserRole).toInt() == position)
                target = elementNode->child(i);
        // Falling back to the element would stand for all steps shown, so a missing child leaves
        // the selection alone.
        if (!target)
            return;
    }
    treeSolBoxList->scrollToItem(target);
    treeSolBoxList->setCurrentItem(target);
}

void TFrameSol::SetStepLevel(int8_t level) {
    stepStyle.level = level;
    applyStepStyle();
}

void TFrameSol::SetStepDirection(uint16_t direction) {
    stepStyle.dir = direction;
    applyStepStyle();
}

// The views take the style first, then the table and the tree are rebuilt from it. The current
// item is read only afterwards, because refilling replaces the nodes.
void TFrameSol::applyStepStyle() {
    for (const Ptr<GLView>& view : {glViewMain, glView})
        if (view)
            view->setStepStyle(stepStyle);
    fillTable();
    fillBoxTree();
    // The rebuilt tree selects quietly: the right pane follows its selection, or shows nothing.
    if (QTreeWidgetItem* node = treeSolBoxList->currentItem(); node && glView) {
        treeSolBoxListChange(node);
    } else {
        stepReport->setStep(Ptr<PackResult>(solution.get()), nullptr, -1, stepStyle);
        htmlSolSteps->LoadFromString(QString());
    }
}
