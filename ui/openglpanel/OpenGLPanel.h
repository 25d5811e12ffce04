#pragma once
// A panel that owns an OpenGL context: it draws through its owner's OnInit, OnResize and OnPaint with
// the context current, and offers 3D (outline) and 2D (bitmap) text, BMP textures, printing, saving as
// BMP, extension queries and the display depth. The context lives in a QOpenGLWidget child that is made
// only where a context can be made at all (the offscreen platform has none): without it the panel stays
// plain, calls no OnInit and paints nothing. Input events are the panel's own, whatever child draws.

#include "engine/view3d/GLSurface.h"
#include "ui/platform/TComponent.h"

#include <QFont>
#include <QRect>
#include <QSurfaceFormat>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class OpenGLPanelView;

enum TPFDPixelTypes : uint8_t { f_PFD_TYPE_RGBA, f_PFD_TYPE_COLORINDEX };

// The flags of a pixel format, as bits of a set.
enum TPFDFlag : uint32_t {
    f_PFD_DRAW_TO_WINDOW = 1u << 0,
    f_PFD_DRAW_TO_BITMAP = 1u << 1,
    f_PFD_SUPPORT_GDI = 1u << 2,
    f_PFD_SUPPORT_OPENGL = 1u << 3,
    f_PFD_GENERIC_ACCELERATED = 1u << 4,
    f_PFD_GENERIC_FORMAT = 1u << 5,
    f_PFD_NEED_PALETTE = 1u << 6,
    f_PFD_NEED_SYSTEM_PALETTE = 1u << 7,
    f_PFD_DOUBLEBUFFER = 1u << 8,
    f_PFD_STEREO = 1u << 9,
    f_PFD_SWAP_LAYER_BUFFERS = 1u << 10,
};
using TPFDFlags = uint32_t;

enum class TOpenGLSwapBuffers : uint8_t { Auto, Manual };
enum TOpenGLPrintScale : uint8_t { pglNone, pglPrintToFit, pglProportional };
enum TFont3DFormat : uint8_t { f_WGL_FONT_LINES, f_WGL_FONT_POLYGONS };

// Glyph metrics of a 3D font, in em units of the glyph outlines.
struct GlyphMetricsRecord {
    float blackBoxX = 0.0f;
    float blackBoxY = 0.0f;
    float cellIncX = 0.0f;
    float cellIncY = 0.0f;
};

struct OpenGLFont3D {
    int firstGlyph = 0;
    int glyphCount = 0;
    int listBase = 0;
    float extrusion = 0.0f;
    std::vector<GlyphMetricsRecord> glyphMetrics;
};

struct OpenGLFont2D {
    int firstGlyph = 0;
    int glyphCount = 0;
    int listBase = 0;
};

// A texture's pixels, rows from the picture's bottom up: RGB, or RGBA with alpha.
struct BMPTexture {
    std::vector<uint8_t> pixels;
    int components = 3;
    int width = 0;
    int height = 0;
    unsigned format = 0; // GL_RGB or GL_RGBA
    unsigned type = 0;   // GL_UNSIGNED_BYTE
};

// The set stored for `wanted` over `current`: exactly one of f_PFD_SUPPORT_GDI and f_PFD_DOUBLEBUFFER.
TPFDFlags pfdFlagsRule(TPFDFlags current, TPFDFlags wanted);
// Where a picture of `picture` pixels lands on a printer of `printerDpi` pixels per inch with a page
// of `page` printer pixels. Proportional scaling reads `pixelsPerInch`, setting it to 96 when below 1.
QRect printRectangle(TOpenGLPrintScale scale, QSize picture, int& pixelsPerInch, QSize printerDpi,
                     QSize page);
// Whether `name` is one of the space-separated words of `extensions` (exact, case-sensitive).
bool hasExtensionWord(const char* extensions, const std::string& name);

// How panel failures reach the user: a message box in the program; tests install a recorder. Returns
// the previous reporter.
using OpenGLPanelReporter = std::function<void(const std::string& text)>;
OpenGLPanelReporter setOpenGLPanelReporter(OpenGLPanelReporter reporter);
void reportOpenGLPanelFailure(const std::string& text);
// Whether this process can make an OpenGL context (probed once).
bool openGLContextsAvailable();

class TOpenGLPanel : public QWidget, public TComponent, public ZEFA::KBX::GLSurface {
    Q_OBJECT
public:
    explicit TOpenGLPanel(QWidget* parent = nullptr);
    ~TOpenGLPanel() override;

    // Properties; the pixel format ones act at the next context creation.
    TPFDPixelTypes PixelType = f_PFD_TYPE_RGBA;
    TPFDFlags PFDFlags = f_PFD_DRAW_TO_WINDOW | f_PFD_SUPPORT_OPENGL | f_PFD_DOUBLEBUFFER;
    uint8_t cColorBits = 32;
    uint8_t cDepthBits = 32;
    TOpenGLSwapBuffers GLSwapBuffers = TOpenGLSwapBuffers::Auto;
    int PixelsPerInch = 96;
    TOpenGLPrintScale PrintScale = pglProportional;
    bool Font3D_Enabled = false;
    QFont Font3D_Type;
    int Font3D_FirstGylph = 32;
    int Font3D_NumGylph = 96;
    float Font3D_MaxDeviation = 0.0f;
    float Font3D_Extrustion = 0.1f;
    TFont3DFormat Font3D_Format = f_WGL_FONT_POLYGONS;
    bool Font2D_Enabled = false;
    QFont Font2D_Type;
    int Font2D_FirstGylph = 32;
    int Font2D_NumGylph = 96;

    void SetPFDPixelType(TPFDPixelTypes value) { PixelType = value; }
    void SetPFDFlags(TPFDFlags flags) { PFDFlags = pfdFlagsRule(PFDFlags, flags); }
    void SetPFDNumColorBits(uint8_t bits) { cColorBits = bits; }
    void SetPFDNumDepthBits(uint8_t bits) { cDepthBits = bits; }
    void SetOpenGLPrintScale(TOpenGLPrintScale scale) { PrintScale = scale; }
    void SetOpenGLPixelsPerInch(int value) { PixelsPerInch = value; }
    void SetFont3DFormat(TFont3DFormat format) { Font3D_Format = format; }
    void SetFont3DType(const QFont& font) { Font3D_Type = font; }
    void SetFont(const QFont& font) { Font2D_Type = font; }

    // Events, each with the panel as sender. OnPreInit runs before the first context is made.
    std::function<void(QObject* sender)> OnPreInit;
    std::function<void(QObject* sender)> OnInit;
    std::function<void(QObject* sender)> OnResize;
    std::function<void(QObject* sender)> OnPaint;
    std::function<void(QMouseEvent* event)> OnMouseDown;
    std::function<void(QMouseEvent* event)> OnMouseMove;
    std::function<void(QMouseEvent* event)> OnMouseUp;
    // Unhandled events go to the panel's parent.
    std::function<void(QWheelEvent* event, bool& handled)> OnMouseWheel;
    // A key set to 0 is consumed.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

    bool hasContext() const;
    // The format that a new context asks for.
    QSurfaceFormat surfaceFormat() const;
    // Repaints through OnPaint (a request; counted).
    void Repaint();
    int repaintRequests() const { return repaintRequests_; }

    // The context.
    bool CreateGLContext();
    void DestroyGLContext();
    void MakeOpenGLPanelCurrent();
    void MakeOpenGLPanelNotCurrent();
    // Qt composes the panel's framebuffer: a flush.
    void SwapBuffers();
    bool PanelShareLists(TOpenGLPanel* other);

    // Fonts and text (a current context needed).
    OpenGLFont3D* Create3DFont(const QFont& font, int firstGlyph, int glyphCount, float deviation,
                               float extrusion, int format);
    void Create3DFont();
    OpenGLFont2D* Create2DFont(const QFont& font, int firstGlyph, int glyphCount);
    void Create2DFont();
    static void DeleteFont(OpenGLFont3D*& font);
    static void DeleteFont(OpenGLFont2D*& font);
    void Draw3DText(const std::string& text) const { Draw3DText(font3D_, text); }
    static void Draw3DText(const OpenGLFont3D* font, const std::string& text);
    void Draw2DText(const std::string& text) const { Draw2DText(font2D_, text); }
    static void Draw2DText(const OpenGLFont2D* font, const std::string& text);
    void Get3DTextSize(const std::string& text, double* size) const { Get3DTextSize(font3D_, text, size); }
    static void Get3DTextSize(const OpenGLFont3D* font, const std::string& text, double* size);
    const OpenGLFont3D* font3D() const { return font3D_; }
    const OpenGLFont2D* font2D() const { return font2D_; }

    // Files and printing.
    static BMPTexture* LoadBMPTexture(const std::string& fileName, bool alpha);
    void PrintOpenGLPanel();
    void PrintOpenGLPanel(QPrinter& printer);
    bool SaveOpenGLPanelToFile(const std::string& fileName);
    // The panel's picture as drawn; null without a context.
    QImage grabPicture();

    bool QueryOpenGLExtention(const std::string& name) const;
    int GetDisplayBPP() const;
    bool SetDisplayBPP(int bitsPerPixel);

    // The drawing surface: the panel's own context.
    bool makeCurrent() override;
    void doneCurrent() override;
    int width() const override { return QWidget::width(); }
    int height() const override { return QWidget::height(); }
    uint32_t key() const override { return key_; }
    std::vector<uint8_t> readRgba() override;
    std::string lastError() const override { return error_; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class OpenGLPanelView;
    // Called by the view with its context current.
    void glInitialize();
    void glResize();
    void glPaint();

    OpenGLPanelView* view_ = nullptr;
    bool preInitDone_ = false;
    uint32_t key_ = 0;
    OpenGLFont3D* font3D_ = nullptr;
    OpenGLFont2D* font2D_ = nullptr;
    int repaintRequests_ = 0;
    std::string error_;
};
