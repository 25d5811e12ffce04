#pragma once
// Tests that draw: a headless rendering context made current for each test. A machine where no
// context can be made fails the test; it never skips it. The tests share one context that lives to the
// end of the program: Mesa keeps what feedback mode allocates until the driver unloads, and a context
// destroyed after feedback would leave it unreachable.

#include "engine/view3d/HeadlessGLSurface.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace testsupport {

class HeadlessGLTest : public ::testing::Test {
protected:
    static constexpr int surfaceWidth = 200;
    static constexpr int surfaceHeight = 200;

    static ZEFA::KBX::HeadlessGLSurface& sharedSurface() {
        static auto* shared = new ZEFA::KBX::HeadlessGLSurface(surfaceWidth, surfaceHeight);
        return *shared;
    }

    void SetUp() override {
        surface = &sharedSurface();
        ASSERT_TRUE(surface->isValid()) << "no headless OpenGL context: " << surface->lastError();
        ASSERT_TRUE(surface->makeCurrent()) << surface->lastError();
        resetState();
    }
    void TearDown() override { surface->doneCurrent(); }

    // The state a fresh context starts with, as far as the drawing touches it.
    static void resetState() {
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLineWidth(1.0f);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_DEPTH_TEST);
        glColor4d(1.0, 1.0, 1.0, 1.0);
    }

    ZEFA::KBX::HeadlessGLSurface* surface = nullptr;
};

} // namespace testsupport
