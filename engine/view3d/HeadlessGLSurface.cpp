#include "engine/view3d/HeadlessGLSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <mutex>

namespace ZEFA::KBX {

namespace {

// The failed step with a code in hex: "eglCreateContext failed (0x3003)".
std::string failedWithCode(const char* step, unsigned code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    return std::string(step) + " (" + hex + ")";
}

struct HeadlessDisplay {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string error;
};

// The display is initialised once and never terminated: terminating unloads the driver.
const HeadlessDisplay& headlessDisplay() {
    static HeadlessDisplay shared;
    static std::once_flag once;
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

HeadlessGLSurface::HeadlessGLSurface(int width, int height)
    : width_(width), height_(height), key_(newGLContextKey()) {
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
    EGLContext context = eglCreateContext(shared.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error_ = failedWithCode("eglCreateContext failed", eglGetError());
        return;
    }
    context_ = context;
    if (!eglMakeCurrent(shared.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error_ = failedWithCode("eglMakeCurrent failed", eglGetError());
        return;
    }
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error_ = failedWithCode("the framebuffer is incomplete", status);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        return;
    }
    glViewport(0, 0, width, height);
}

HeadlessGLSurface::~HeadlessGLSurface() {
    if (!context_)
        return;
    const HeadlessDisplay& shared = headlessDisplay();
    if (eglMakeCurrent(shared.display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
        if (framebuffer_)
            glDeleteFramebuffers(1, &framebuffer_);
        if (colorBuffer_)
            glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_)
            glDeleteRenderbuffers(1, &depthBuffer_);
        eglMakeCurrent(shared.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(shared.display, static_cast<EGLContext>(context_));
}

bool HeadlessGLSurface::bindContext() {
    if (!isValid()) {
        if (error_.empty())
            error_ = "no context";
        return false;
    }
    const HeadlessDisplay& shared = headlessDisplay();
    if (!eglMakeCurrent(shared.display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
        error_ = failedWithCode("eglMakeCurrent failed", eglGetError());
        return false;
    }
    return true;
}

bool HeadlessGLSurface::makeCurrent() {
    if (!bindContext())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void HeadlessGLSurface::doneCurrent() {
    const HeadlessDisplay& shared = headlessDisplay();
    if (shared.display != EGL_NO_DISPLAY)
        eglMakeCurrent(shared.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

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
