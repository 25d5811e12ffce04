#pragma once
// An off-screen rendering context: EGL without a window system (Mesa's surfaceless platform), a
// compatibility-profile OpenGL context and a framebuffer object of RGBA8 colour and 24-bit depth.

#include "engine/view3d/GLSurface.h"

namespace ZEFA::KBX {

class HeadlessGLSurface : public GLSurface {
public:
    // Makes the context and its framebuffer; on failure lastError() says why and makeCurrent fails.
    HeadlessGLSurface(int width, int height);
    ~HeadlessGLSurface() override;
    HeadlessGLSurface(const HeadlessGLSurface&) = delete;
    HeadlessGLSurface& operator=(const HeadlessGLSurface&) = delete;

    bool isValid() const { return context_ != nullptr && framebuffer_ != 0; }
    bool makeCurrent() override;
    void doneCurrent() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    uint32_t key() const override { return key_; }
    std::vector<uint8_t> readRgba() override;
    std::string lastError() const override { return error_; }

private:
    bool bindContext();

    int width_;
    int height_;
    uint32_t key_;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    std::string error_;
};

} // namespace ZEFA::KBX
