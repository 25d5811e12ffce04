/*
 * Draws through a QOpenGLWidget child and hands its callbacks to the handlers the owner has set.
 * The panel's first show event runs OnPreInit and makes the child; Qt then initialises, resizes
 * and paints that child, which calls glInitialize, glResize and glPaint here with its context
 * current. Display lists and the key belong to one context, so DestroyGLContext must run while
 * that context is current. The free functions hold the rules that need no panel: flag choice,
 * print placement, extension lookup and failure reports.
 */
#include "ui/openglpanel/OpenGLPanel.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScreen>
#include <algorithm>
#include <cstring>

// The child that holds the context and calls the panel back with it current.
class OpenGLPanelView : public QOpenGLWidget {
public:
    explicit OpenGLPanelView(TOpenGLPanel* panel) : QOpenGLWidget(panel), panel_(panel) {
        // Mouse events fall through to the panel below and the focus stays there, so the panel's
        // own handlers get the input.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    // The context goes with the base: the panel's lists go first, while this part still exists.
    ~OpenGLPanelView() override {
        // Without this, the base destructor would destroy the context and run the lambda when this
        // class's fields are already gone.
        QObject::disconnect(destroying_);
        if (isValid()) {
            makeCurrent();
            panel_->DestroyGLContext();
        }
    }

protected:
    void initializeGL() override {
        // Qt initialises again when the widget gets a new context, so the link to the former one
        // is dropped first.
        QObject::disconnect(destroying_);
        // This signal is the last moment when the context can still delete its lists, and
        // glDeleteLists acts on the current context, hence makeCurrent first.
        destroying_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            makeCurrent();
            panel_->DestroyGLContext();
        });
        panel_->glInitialize();
    }
    void resizeGL(int, int) override { panel_->glResize(); }
    void paintGL() override { panel_->glPaint(); }

private:
    TOpenGLPanel* panel_;
    QMetaObject::Connection destroying_;
};

namespace {

OpenGLPanelReporter& reporter() {
    static OpenGLPanelReporter current;
    return current;
}

} // namespace

OpenGLPanelReporter setOpenGLPanelReporter(OpenGLPanelReporter newReporter) {
    // The old reporter is moved out before the new one goes in, so a caller can put it back later.
    // An empty reporter brings back the built-in reporting.
    OpenGLPanelReporter previous = std::move(reporter());
    reporter() = std::move(newReporter);
    return previous;
}

void reportOpenGLPanelFailure(const std::string& text) {
    if (reporter()) {
        reporter()(text);
        return;
    }
    // Nobody can close a modal box on the offscreen platform, so the text goes to the log there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qWarning("%s", text.c_str());
    else
        QMessageBox::critical(nullptr, QString(), QString::fromStdString(text));
}

bool openGLContextsAvailable() {
    // The first answer stays for the whole process, so the first call must come after the
    // application object exists.
    static const bool available = [] {
        QOpenGLContext probe;
        return probe.create();
    }();
    return available;
}

TPFDFlags pfdFlagsRule(TPFDFlags current, TPFDFlags wanted) {
    // A request with both flags or neither flips to the one that `current` lacks. With double
    // buffering current, asking for both drops f_PFD_DOUBLEBUFFER and leaves GDI; with GDI
    // current, asking for neither adds f_PFD_DOUBLEBUFFER.
    const TPFDFlags both = f_PFD_SUPPORT_GDI | f_PFD_DOUBLEBUFFER;
    if ((wanted & both) == both)
        wanted &= ~((current & f_PFD_SUPPORT_GDI) ? f_PFD_SUPPORT_GDI : f_PFD_DOUBLEBUFFER);
    else if ((wanted & both) == 0)
        wanted |= (current & f_PFD_SUPPORT_GDI) ? f_PFD_DOUBLEBUFFER : f_PFD_SUPPORT_GDI;
    return wanted;
}

QRect printRectangle(TOpenGLPrintScale scale, QSize picture, int& pixelsPerInch, QSize printerDpi,
                     QSize page) {
    // The margin is 0.18 inch on each axis: 108 printer pixels at 600 dpi.
    const int x0 = static_cast<int>(printerDpi.width() * 0.18);
    const int y0 = static_cast<int>(printerDpi.height() * 0.18);
    switch (scale) {
    case pglProportional: {
        // Guards the divisions below. The parameter is a reference, so the caller's value changes
        // too.
        if (pixelsPerInch < 1)
            pixelsPerInch = 96;
        // Pixels become inches and then printer pixels: 960 pixels at 96 per inch are 10 inches,
        // or 6000 pixels at 600 dpi. Nothing limits the result to the page.
        const int w =
            static_cast<int>(static_cast<double>(picture.width()) / pixelsPerInch * printerDpi.width());
        const int h =
            static_cast<int>(static_cast<double>(picture.height()) / pixelsPerInch * printerDpi.height());
        return QRect(x0, y0, w, h);
    }
    case pglPrintToFit: {
        // The largest picture of the same aspect inside the margins.
        const double areaW = std::max(0, page.width() - 2 * x0);
        const double areaH = std::max(0, page.height() - 2 * y0);
        // An empty picture would divide by zero in the factor.
        if (picture.width() <= 0 || picture.height() <= 0)
            return QRect(x0, y0, 0, 0);
        // The smaller ratio makes both sides fit. At 100 dpi the margin is 18, so a page of 836 x
        // 1036 leaves 800 x 1000; a 400 x 200 picture gets min(2, 5) = 2 and prints as 800 x 400.
        const double factor = std::min(areaW / picture.width(), areaH / picture.height());
        return QRect(x0, y0, static_cast<int>(picture.width() * factor),
                     static_cast<int>(picture.height() * factor));
    }
    case pglNone:
    default:
        // One picture pixel becomes one printer pixel, so the print shrinks as the printer's
        // resolution grows.
        return QRect(QPoint(x0, y0), picture);
    }
}

bool hasExtensionWord(const char* extensions, const std::string& name) {
    if (!extensions || name.empty())
        return false;
    const std::string all(extensions);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(' ', start);
        if (end == std::string::npos)
            end = all.size();
        // Only whole words count: "GL_EXT_texture" is not found in "GL_EXT_texture3D", where a
        // substring search would find it.
        if (all.compare(start, end - start, name) == 0 && end - start == name.size())
            return true;
        start = end + 1;
    }
    return false;
}

TOpenGLPanel::TOpenGLPanel(QWidget* parent) : QWidget(parent) {
    // Key events need the focus, and tracking delivers mouse moves with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    Font3D_Type = QFont("Arial");
    Font3D_Type.setPixelSize(9);
    Font3D_Type.setBold(true);
    Font2D_Type = Font3D_Type;
}

TOpenGLPanel::~TOpenGLPanel() {
    // The view's context goes with it; the fonts' lists go in its aboutToBeDestroyed.
    delete view_;
    view_ = nullptr;
    // These find null if the view had a valid context, since its destructor has already freed the
    // fonts. The view cannot be left to the QWidget base to delete, because it calls back into
    // this panel's fields.
    DeleteFont(font3D_);
    DeleteFont(font2D_);
}

bool TOpenGLPanel::hasContext() const {
    // The child can exist before Qt has initialised its context, so a non-null view_ alone is not
    // enough.
    return view_ && view_->isValid();
}

QSurfaceFormat TOpenGLPanel::surfaceFormat() const {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Depth is capped at 24 bits, so the default of 32 asks for 24. Colour bits are split over
    // three channels: 16 gives 5 each, and 24 or more gives 8.
    format.setDepthBufferSize(std::min<int>(cDepthBits, 24));
    const int channel = cColorBits >= 24 ? 8 : std::max(1, cColorBits / 3);
    format.setRedBufferSize(channel);
    format.setGreenBufferSize(channel);
    format.setBlueBufferSize(channel);
    format.setAlphaBufferSize(cColorBits >= 32 ? 8 : 0);
    format.setSwapBehavior((PFDFlags & f_PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                           : QSurfaceFormat::SingleBuffer);
    format.setStereo((PFDFlags & f_PFD_STEREO) != 0);
    return format;
}

void TOpenGLPanel::Repaint() {
    // Requests count even without a view. Qt may merge several updates into one paint, so this is
    // not the number of paints.
    ++repaintRequests_;
    if (view_)
        view_->update();
}

bool TOpenGLPanel::CreateGLContext() {
    // True means that the child exists, not that its context is ready; hasContext tells that.
    if (view_)
        return true;
    if (!openGLContextsAvailable()) {
        error_ = "Open GL Context Create Failed";
        return false;
    }
    view_ = new OpenGLPanelView(this);
    // The format must be set before the child is shown, since its context is made from it.
    view_->setFormat(surfaceFormat());
    view_->setGeometry(rect());
    view_->show();
    return true;
}

void TOpenGLPanel::DestroyGLContext() {
    // Lists are deleted only with a context current; otherwise just the records are freed. The
    // child itself stays.
    DeleteFont(font3D_);
    DeleteFont(font2D_);
    key_ = 0;
    if (view_)
        view_->doneCurrent();
}

void TOpenGLPanel::MakeOpenGLPanelCurrent() {
    if (view_)
        view_->makeCurrent();
}

void TOpenGLPanel::MakeOpenGLPanelNotCurrent() {
    if (view_)
        view_->doneCurrent();
}

void TOpenGLPanel::SwapBuffers() {
    if (hasContext())
        glFlush();
}

bool TOpenGLPanel::PanelShareLists(TOpenGLPanel* other) {
    if (!other || !hasContext() || !other->hasContext())
        return false;
    return QOpenGLContext::areSharing(view_->context(), other->view_->context());
}

void TOpenGLPanel::glInitialize() {
    key_ = ZEFA::KBX::newGLContextKey();
    error_.clear();
    if (!OnInit)
        return;
    // Fonts are made before OnInit so that the handler can already draw and measure text. Without
    // a handler no fonts are made.
    if (Font3D_Enabled)
        Create3DFont();
    if (Font2D_Enabled)
        Create2DFont();
    OnInit(this);
}

void TOpenGLPanel::glResize() {
    if (OnResize)
        OnResize(this);
}

void TOpenGLPanel::glPaint() {
    if (!OnPaint)
        return;
    OnPaint(this);
    if (GLSwapBuffers == TOpenGLSwapBuffers::Auto && (PFDFlags & f_PFD_DOUBLEBUFFER))
        SwapBuffers();
}

bool TOpenGLPanel::event(QEvent* event) {
    if (event->type() == QEvent::Show && !preInitDone_) {
        // Set before the attempt, so a failed creation is neither retried nor reported again at
        // later shows.
        preInitDone_ = true;
        // The handler can still change the pixel format properties here, as CreateGLContext reads
        // them next.
        if (OnPreInit)
            OnPreInit(this);
        if (!CreateGLContext())
            reportOpenGLPanelFailure("Open GL Context Create Failed");
    }
    return QWidget::event(event);
}

void TOpenGLPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The child is in no layout, so it is sized by hand. Qt answers with resizeGL, and OnResize is
    // called from there.
    if (view_)
        view_->setGeometry(rect());
}

void TOpenGLPanel::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event);
}

void TOpenGLPanel::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove(event);
}

void TOpenGLPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp)
        OnMouseUp(event);
}

void TOpenGLPanel::wheelEvent(QWheelEvent* event) {
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(event, handled);
    if (handled)
        event->accept();
    else
        event->ignore();
}

void TOpenGLPanel::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // The handler gets a copy of the key by reference. Setting it to 0 has an effect; any other
    // change is lost, since the base class receives the original event.
    if (OnKeyDown)
        OnKeyDown(key, event->modifiers());
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

QImage TOpenGLPanel::grabPicture() {
    if (!hasContext())
        return QImage();
    // Qt renders the view again for this, so OnPaint runs during the call.
    return view_->grabFramebuffer();
}

bool TOpenGLPanel::QueryOpenGLExtention(const std::string& name) const {
    if (!QOpenGLContext::currentContext())
        return false;
    return hasExtensionWord(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

int TOpenGLPanel::GetDisplayBPP() const {
    QScreen* shown = screen();
    return shown ? shown->depth() : 0;
}

bool TOpenGLPanel::SetDisplayBPP(int) {
    return false;
}

bool TOpenGLPanel::makeCurrent() {
    if (!hasContext()) {
        // The text stays readable through lastError until glInitialize clears it.
        error_ = "the panel has no OpenGL context";
        return false;
    }
    view_->makeCurrent();
    return true;
}

void TOpenGLPanel::doneCurrent() {
    if (view_)
        view_->doneCurrent();
}

std::vector<uint8_t> TOpenGLPanel::readRgba() {
    QImage picture = grabPicture();
    if (picture.isNull())
        return {};
    // QImage stores the top row first; the vertical flip puts the bottom row first, as OpenGL
    // does.
    picture = picture.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    const int rowBytes = picture.width() * 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(rowBytes) * picture.height());
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * rowBytes, picture.constScanLine(y), rowBytes);
    return rgba;
}
