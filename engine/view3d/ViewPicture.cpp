#include "engine/view3d/ViewPicture.h"

#include "engine/view3d/GLBoxFrames.h"
#include "engine/view3d/GLText.h"
#include "engine/view3d/HeadlessGLSurface.h"
#include "engine/view3d/JpegCompress.h"
#include "engine/view3d/PictureThread.h"

#include <EGL/egl.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ZEFA::KBX {

namespace {

// A failure of a pass that carries its returned text.
struct PassFailure {
    std::string text;
};

const char* const openGLError = "ERROR OpenGL: ";
const char* const unhandledError = "ERROR OpenGL: unhadled exception.";
constexpr uint32_t whiteBackground = 0xFFFFFFFFu;

// The surface made current, or the pass fails with the surface's own text.
void startPass(GLSurface* surface) {
    if (!surface)
        throw PassFailure{std::string(openGLError) + "no surface was made"};
    if (!surface->makeCurrent()) {
        const std::string why = surface->lastError();
        throw PassFailure{std::string(openGLError) +
                          (why.empty() ? "the context cannot be made current" : why)};
    }
}

// Leaves no context current on this thread, whatever the pass reached, and destroys the surface. After
// a failure the thread's kept context goes too: the failure may have left its state half set.
void endPass(std::unique_ptr<GLSurface>& surface, const std::string& error) {
    if (surface)
        surface->doneCurrent();
    surface.reset();
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (!error.empty())
        HeadlessGLContext::dropKept();
}

// The drawing state a pass changes is set back at its end, as the passes of a thread share its kept
// context: each pass starts from the state a new context has. The matrices are loaded by the pass.
class PassState {
public:
    PassState() {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    }
    ~PassState() {
        glPopClientAttrib();
        glPopAttrib();
    }
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;
};

// The view's text object goes at the end of the final pass, its lists deleted in the context that
// lives on; the caller's own context makes its text anew either way.
class PassText {
public:
    PassText(GLView& view, uint32_t contextKey) : view_(view) {
        // The 256 glyph lists cost more than many boxes: made only when box titles are drawn.
        if (view.drawOptions()->show_box_title)
            view.createText(contextKey);
        else
            view.drawing->dropText();
    }
    ~PassText() {
        if (auto* text = ZEFA::fastCast<GLText>(view_.drawing->text))
            text->deleteLists();
        view_.drawing->dropText();
    }
    PassText(const PassText&) = delete;
    PassText& operator=(const PassText&) = delete;

private:
    GLView& view_;
};

// The final pass of a drawing that keeps its boxes gives it the surface's frames for them.
class PassBoxFrames {
public:
    PassBoxFrames(GLView& view, GLSurface& surface) : view_(view) {
        if (view.drawing->keepBoxes)
            view.drawing->boxFrames = surface.boxFrames();
    }
    ~PassBoxFrames() { view_.drawing->boxFrames = nullptr; }
    PassBoxFrames(const PassBoxFrames&) = delete;
    PassBoxFrames& operator=(const PassBoxFrames&) = delete;

private:
    GLView& view_;
};

// The largest side the current context can render and read.
int largestSide() {
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

// Bottom-first RGBA rows to top-first RGB rows.
std::vector<uint8_t> topFirstRgb(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
        uint8_t* to = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return rgb;
}

// A side from a floating value, truncated; values past the int range end at its top.
int truncatedSide(double value) {
    if (!(value > 0.0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Both passes on the calling thread, which holds no context of its own.
std::string renderHere(const ZEFA::Ptr<GLView>& view, int width, int height, KBXPict* picture, int quality,
                       const GLSurfaceFactory& factory) {
    std::string error;
    double ratio = 1.0;
    int limit = 0;

    // Probe: the scene's ratio and extent at 100 × 100.
    {
        std::unique_ptr<GLSurface> surface;
        try {
            surface = factory(100, 100);
            startPass(surface.get());
            const PassState state;
            limit = largestSide();
            ratio = view->measure(100, 100, whiteBackground);
        } catch (const PassFailure& failure) {
            error = failure.text;
        } catch (...) {
            error = unhandledError;
        }
        endPass(surface, error);
    }
    const auto [fittedWidth, fittedHeight] = fitPictureSize(width, height, ratio);
    if (!error.empty())
        return error;
    if (fittedWidth < 1 || fittedHeight < 1 || fittedWidth > limit || fittedHeight > limit)
        return std::string(openGLError) + "the picture size " + std::to_string(fittedWidth) + " x " +
               std::to_string(fittedHeight) + " lies outside 1 to " + std::to_string(limit);

    // Final pass at the fitted size; the picture is filled only once the stream exists.
    std::unique_ptr<GLSurface> surface;
    try {
        surface = factory(fittedWidth, fittedHeight);
        startPass(surface.get());
        const PassState state;
        const PassText text(*view, surface->key());
        const PassBoxFrames frames(*view, *surface);
        view->render(fittedWidth, fittedHeight, 0.0, whiteBackground);
        const std::vector<uint8_t> rgba = surface->readRgba();
        if (rgba.size() != static_cast<size_t>(fittedWidth) * fittedHeight * 4) {
            const std::string why = surface->lastError();
            throw PassFailure{std::string(openGLError) + (why.empty() ? "the pixels cannot be read" : why)};
        }
        const std::vector<uint8_t> rgb = topFirstRgb(rgba, fittedWidth, fittedHeight);
        std::vector<uint8_t> stream;
        const int length = compressJpeg(rgb.data(), stream, fittedWidth, fittedHeight, quality, 3);
        if (length == 0)
            throw PassFailure{"JPEG compress failed!"};
        picture->assign(static_cast<uint32_t>(fittedWidth), static_cast<uint32_t>(fittedHeight),
                        stream.data(), length);
    } catch (const PassFailure& failure) {
        error = failure.text;
    } catch (...) {
        error = unhandledError;
    }
    endPass(surface, error);
    return error;
}

} // namespace

std::unique_ptr<GLSurface> makeHeadlessSurface(int width, int height) {
    return std::make_unique<HeadlessGLSurface>(HeadlessGLContext::kept(), width, height);
}

std::pair<int, int> fitPictureSize(int width, int height, double ratio) {
    if (width >= height && ratio > 1.0)
        return {width, truncatedSide(width / ratio)};
    return {truncatedSide(height * ratio), height};
}

void forgetKeptBoxes() {
    PictureThread::run([] {
        HeadlessGLContext& context = HeadlessGLContext::kept();
        if (context.makeCurrent()) {
            context.boxFrames().clear();
            eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
    });
}

std::string renderViewToJpeg(const ZEFA::Ptr<GLView>& view, int width, int height, KBXPict* picture,
                             int quality, const GLSurfaceFactory& factory) {
    if (!view || !picture)
        return unhandledError;
    std::string error;
    try {
        PictureThread::run([&] { error = renderHere(view, width, height, picture, quality, factory); });
    } catch (...) {
        error = unhandledError;
    }
    return error;
}

} // namespace ZEFA::KBX
