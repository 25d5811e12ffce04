#pragma once
// An off-screen rendering context: EGL without a window system (Mesa's surfaceless platform), a
// compatibility-profile OpenGL context and a framebuffer object of RGBA8 colour and 24-bit depth.

#include "engine/view3d/GLSurface.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ZEFA::KBX {

// A framebuffer object of RGBA8 colour and 24-bit depth renderbuffers; 0 where there is none.
struct HeadlessFramebuffer {
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    unsigned depthBuffer = 0;
};

// One headless compatibility-profile context and its key, and the framebuffers its surfaces gave back.
class HeadlessGLContext {
public:
    // On failure lastError() says why and makeCurrent fails.
    HeadlessGLContext();
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // The context the calling thread keeps for its pictures, made at its first use (again after
    // `dropKept` or a failed one): a new context costs more than a picture, since the software
    // rasteriser compiles its drawing code for each. Kept to the end of the program.
    static HeadlessGLContext& kept();
    // Destroys the calling thread's kept context; no surface over it may be left.
    static void dropKept();

    bool isValid() const { return context_ != nullptr; }
    // Makes the context current on this thread with no surface; false with lastError() on failure.
    bool makeCurrent();
    uint32_t key() const { return key_; }
    const std::string& lastError() const { return error_; }

    // A complete framebuffer of the size, bound: one given back, else a new one (a surface's passes take
    // one each, and allocating its buffers costs more than a small picture). On failure it has no
    // framebuffer and `error` says why. The context must be current.
    HeadlessFramebuffer takeFramebuffer(int width, int height, std::string& error);
    // Keeps a framebuffer for the next surface of its size: the newest within `spareBytes`, the older ones
    // deleted. The context must be current; the spares end with the context.
    void giveBack(const HeadlessFramebuffer& framebuffer);

    static constexpr size_t spareBytes = 32u << 20;

    // The frames of the boxes of a report's step pictures, made at the first use.
    GLBoxFrames& boxFrames();

private:
    uint32_t key_;
    void* context_ = nullptr;
    std::string error_;
    // Newest last.
    std::vector<HeadlessFramebuffer> spares_;
    std::unique_ptr<GLBoxFrames> boxFrames_;
};

class HeadlessGLSurface : public GLSurface {
public:
    // Makes a context of its own and the framebuffer; on failure lastError() says why and makeCurrent
    // fails.
    HeadlessGLSurface(int width, int height);
    // Makes the framebuffer in a context that outlives the surface, as the kept one.
    HeadlessGLSurface(HeadlessGLContext& context, int width, int height);
    ~HeadlessGLSurface() override;
    HeadlessGLSurface(const HeadlessGLSurface&) = delete;
    HeadlessGLSurface& operator=(const HeadlessGLSurface&) = delete;

    bool isValid() const { return context_->isValid() && buffers_.framebuffer != 0; }
    bool makeCurrent() override;
    void doneCurrent() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    uint32_t key() const override { return context_->key(); }
    std::vector<uint8_t> readRgba() override;
    std::string lastError() const override { return error_.empty() ? context_->lastError() : error_; }
    GLBoxFrames* boxFrames() override { return &context_->boxFrames(); }

private:
    bool bindContext();
    void takeFramebuffer();

    int width_;
    int height_;
    std::unique_ptr<HeadlessGLContext> own_;
    HeadlessGLContext* context_;
    HeadlessFramebuffer buffers_;
    std::string error_;
};

} // namespace ZEFA::KBX
