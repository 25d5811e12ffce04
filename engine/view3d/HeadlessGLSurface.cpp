/*
 * Renders without a window through EGL contexts whose drawing goes to framebuffer objects. One
 * process-wide display serves the contexts; a context is either owned by its surface or kept in a
 * map for the calling thread. A surface makes its context current, takes a framebuffer from it and
 * hands that back when destroyed, so a later surface of the same size can reuse it. Framebuffer
 * calls need the context current first. Failures are stored as text, and a surface without text of
 * its own reports its context's.
 */
#include "engine/view3d/HeadlessGLSurface.h"

#include "engine/view3d/GLBoxFrames.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace ZEFA::KBX {

namespace {

// The failed step with a code in hex: "eglCreateContext failed (0x3003)".
std::string failedWithCode(const char* step, unsigned code) {
    char hex[16];
    // Pads to at least four digits; the longest 32-bit code takes 11 bytes with its terminator, so
    // the text fits.
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    return std::string(step) + " (" + hex + ")";
}

// After the one initialisation either the display is set or the error says why it is not.
struct HeadlessDisplay {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string error;
};

// The display is initialised once and never terminated: terminating unloads the driver.
const HeadlessDisplay& headlessDisplay() {
    static HeadlessDisplay shared;
    static std::once_flag once;
    // A failed attempt returns normally and so uses up the flag: it is not retried, and later
    // contexts report the same error.
    std::call_once(once, [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            shared.error = "eglGetPlatformDisplayEXT is missing";
            return;
        }
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) {
            shared.error = failedWithCode("no surfaceless EGL display", eglGetError());
            return;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) {
            shared.error = failedWithCode("eglInitialize failed", eglGetError());
            return;
        }
        shared.display = display;
    });
    return shared;
}

} // namespace

// The key is taken before any step that can fail. The new context is not made current here;
// makeCurrent does that.
HeadlessGLContext::HeadlessGLContext() : key_(newGLContextKey()) {
    const HeadlessDisplay& shared = headlessDisplay();
    if (shared.display == EGL_NO_DISPLAY) {
        error_ = shared.error;
        return;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = failedWithCode("eglBindAPI(EGL_OPENGL_API) failed", eglGetError());
        return;
    }
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // No config is needed, as the context is never bound to an EGL surface.
    EGLContext context = eglCreateContext(shared.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error_ = failedWithCode("eglCreateContext failed", eglGetError());
        return;
    }
    context_ = context;
}

HeadlessGLContext::~HeadlessGLContext() {
    // The frames' buffers go with the context.
    boxFrames_.reset();
    if (context_)
        eglDestroyContext(headlessDisplay().display, static_cast<EGLContext>(context_));
}

GLBoxFrames& HeadlessGLContext::boxFrames() {
    if (!boxFrames_)
        boxFrames_ = std::make_unique<GLBoxFrames>(*this);
    return *boxFrames_;
}

namespace {

// The kept contexts by thread. They are never destroyed unless dropped, and stay reachable.
struct KeptContexts {
    std::mutex mutex;
    std::map<std::thread::id, std::unique_ptr<HeadlessGLContext>> byThread;
};

KeptContexts& keptContexts() {
    // The map is never deleted, so no context destructor runs from it during static destruction.
    static auto* kept = new KeptContexts;
    return *kept;
}

} // namespace

HeadlessGLContext& HeadlessGLContext::kept() {
    KeptContexts& kept = keptContexts();
    std::lock_guard<std::mutex> lock(kept.mutex);
    // The first use inserts a null slot, which the next test fills. The map holds pointers, so the
    // returned reference survives insertions by other threads.
    std::unique_ptr<HeadlessGLContext>& context = kept.byThread[std::this_thread::get_id()];
    if (!context || !context->isValid())
        context = std::make_unique<HeadlessGLContext>();
    return *context;
}

void HeadlessGLContext::dropKept() {
    KeptContexts& kept = keptContexts();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.byThread.erase(std::this_thread::get_id());
}

bool HeadlessGLContext::makeCurrent() {
    // The constructor's reason is kept if there is one.
    if (!isValid()) {
        if (error_.empty())
            error_ = "no context";
        return false;
    }
    if (!eglMakeCurrent(headlessDisplay().display, EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_))) {
        error_ = failedWithCode("eglMakeCurrent failed", eglGetError());
        return false;
    }
    return true;
}

namespace {

// Counts 8 bytes a pixel over both buffers; widening before the multiplication keeps large sizes
// from overflowing int.
size_t framebufferBytes(const HeadlessFramebuffer& buffers) {
    return static_cast<size_t>(buffers.width) * static_cast<size_t>(buffers.height) * 8;
}

void deleteFramebuffer(const HeadlessFramebuffer& buffers) {
    if (buffers.framebuffer)
        glDeleteFramebuffers(1, &buffers.framebuffer);
    if (buffers.colorBuffer)
        glDeleteRenderbuffers(1, &buffers.colorBuffer);
    if (buffers.depthBuffer)
        glDeleteRenderbuffers(1, &buffers.depthBuffer);
}

} // namespace

// Searches from the newest spare for an exact size match. A reused framebuffer still holds its
// last picture, so the caller has to clear it.
HeadlessFramebuffer HeadlessGLContext::takeFramebuffer(int width, int height, std::string& error) {
    for (auto spare = spares_.rbegin(); spare != spares_.rend(); ++spare) {
        if (spare->width != width || spare->height != height)
            continue;
        const HeadlessFramebuffer taken = *spare;
        // A reverse iterator's base lies one element further on: for the spare at index 2, base()
        // is index 3 and std::next(spare).base() is index 2, the one to erase. The copy above is
        // needed because the erase ends that element.
        spares_.erase(std::next(spare).base());
        glBindFramebuffer(GL_FRAMEBUFFER, taken.framebuffer);
        return taken;
    }
    HeadlessFramebuffer made;
    made.width = width;
    made.height = height;
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glGenRenderbuffers(1, &made.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, made.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.colorBuffer);
    glGenRenderbuffers(1, &made.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, made.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return made;
    error = failedWithCode("the framebuffer is incomplete", status);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFramebuffer(made);
    return HeadlessFramebuffer();
}

// The sum is taken afresh and the oldest spares go first. At 1000 x 1000 each counts 8,000,000
// bytes, so four fit under the 33,554,432 limit and a fifth deletes the first. One that exceeds
// the limit alone is deleted too, which leaves the list empty and the sum 0.
void HeadlessGLContext::giveBack(const HeadlessFramebuffer& framebuffer) {
    if (!framebuffer.framebuffer)
        return;
    spares_.push_back(framebuffer);
    size_t bytes = 0;
    for (const HeadlessFramebuffer& spare : spares_)
        bytes += framebufferBytes(spare);
    while (bytes > spareBytes) {
        bytes -= framebufferBytes(spares_.front());
        deleteFramebuffer(spares_.front());
        spares_.erase(spares_.begin());
    }
}

// The raw pointer is read from own_, which therefore has to stay declared before context_.
HeadlessGLSurface::HeadlessGLSurface(int width, int height)
    : width_(width), height_(height), own_(std::make_unique<HeadlessGLContext>()), context_(own_.get()) {
    takeFramebuffer();
}

HeadlessGLSurface::HeadlessGLSurface(HeadlessGLContext& context, int width, int height)
    : width_(width), height_(height), context_(&context) {
    takeFramebuffer();
}

// If the context cannot be made current, error_ stays empty and lastError() falls through to the
// context's text.
void HeadlessGLSurface::takeFramebuffer() {
    if (!context_->makeCurrent())
        return;
    buffers_ = context_->takeFramebuffer(width_, height_, error_);
    // A context first made current without a surface has an empty viewport, so it is set here;
    // makeCurrent does not set it again.
    if (buffers_.framebuffer)
        glViewport(0, 0, width_, height_);
}

HeadlessGLSurface::~HeadlessGLSurface() {
    // Giving back may delete older spares, which needs the context current.
    if (!context_->isValid() || !context_->makeCurrent())
        return;
    // Unbound first, so the spare is not left as the target of later drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    context_->giveBack(buffers_);
    // Released before own_ is destroyed, since EGL puts off destroying a context that is still
    // current.
    eglMakeCurrent(headlessDisplay().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool HeadlessGLSurface::bindContext() {
    if (!isValid()) {
        if (error_.empty() && context_->lastError().empty())
            error_ = "no context";
        return false;
    }
    if (!context_->makeCurrent())
        return false;
    return true;
}

// The framebuffer is bound on each call, because another surface over the same context may have
// bound its own.
bool HeadlessGLSurface::makeCurrent() {
    if (!bindContext())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, buffers_.framebuffer);
    return true;
}

// Releases whichever EGL context is current on this thread, without checking that it is this
// surface's.
void HeadlessGLSurface::doneCurrent() {
    const HeadlessDisplay& shared = headlessDisplay();
    if (shared.display != EGL_NO_DISPLAY)
        eglMakeCurrent(shared.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Rows come bottom-first, as OpenGL reads them, without padding: 100 x 100 gives 40,000 bytes. The
// result is empty if the surface cannot be made current.
std::vector<uint8_t> HeadlessGLSurface::readRgba() {
    std::vector<uint8_t> pixels;
    if (!makeCurrent())
        return pixels;
    pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace ZEFA::KBX
