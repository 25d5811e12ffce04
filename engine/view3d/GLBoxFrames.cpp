/*
 * Keeps a small pool of off-screen framebuffers, each holding boxes already drawn from one view,
 * and finds them by key. The caller asks frameFor for a frame, draws into it the steps beyond
 * those it holds, and has copy blit the result into the target framebuffer. A growing clock number
 * marks each frame handed out, and the lowest one gives way when the pool is full.
 */
#include "engine/view3d/GLBoxFrames.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace ZEFA::KBX {

bool GLBoxFrames::serves(const GLBoxFrame& frame, const BoxPosList& steps, size_t count) const {
    // A frame that already holds all the wanted boxes fails too: with 40 drawn, a request for 40
    // is refused, while one for 41 goes on to the comparison.
    if (frame.drawn.size() >= std::min(count, steps.size()))
        return false;
    auto step = steps.begin();
    for (const ZEFA::Ptr<IBoxPos>& drawn : frame.drawn)
        if (drawn != *step++)
            return false;
    return true;
}

GLBoxFrame* GLBoxFrames::cleared(GLBoxFrame* frame, const GLBoxFrameKey& key) {
    frame->key = key;
    frame->drawn.clear();
    frame->pending.clear();
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, frame->buffers.framebuffer);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return frame;
}

void GLBoxFrames::bind(const GLBoxFrame& frame) const {
    glBindFramebuffer(GL_FRAMEBUFFER, frame.buffers.framebuffer);
}

GLBoxFrame* GLBoxFrames::frameFor(const GLBoxFrameKey& key, const BoxPosList& steps, size_t count) {
    const int width = key.viewport[2], height = key.viewport[3];
    // The product is taken in 64 bits, so a huge viewport cannot overflow it; 1024 × 1024 itself
    // still passes.
    if (key.viewport[0] != 0 || key.viewport[1] != 0 || width < 1 || height < 1 ||
        static_cast<int64_t>(width) * height > largestFrame)
        return nullptr;
    auto same =
        std::find_if(frames_.begin(), frames_.end(), [&key](const auto& frame) { return frame->key == key; });
    GLBoxFrame* frame = same == frames_.end() ? nullptr : same->get();
    if (frame && !serves(*frame, steps, count)) {
        cleared(frame, key);
    } else if (!frame) {
        if (frames_.size() >= frameCount) {
            auto oldest = std::min_element(frames_.begin(), frames_.end(),
                                           [](const auto& a, const auto& b) { return a->used < b->used; });
            context_.giveBack((*oldest)->buffers);
            frames_.erase(oldest);
        }
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        std::string error;
        HeadlessFramebuffer buffers = context_.takeFramebuffer(width, height, error);
        // Restored before the result is tested, so a failed request leaves the draw binding as it
        // was too.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        if (!buffers.framebuffer)
            return nullptr;
        frames_.push_back(std::make_unique<GLBoxFrame>());
        frame = frames_.back().get();
        frame->buffers = buffers;
        cleared(frame, key);
    }
    frame->used = ++clock_;
    return frame;
}

void GLBoxFrames::copy(const GLBoxFrame& frame, unsigned target) const {
    const int width = frame.key.viewport[2], height = frame.key.viewport[3];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.buffers.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    // The blit needed different read and draw framebuffers; this binds the target for both again.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void GLBoxFrames::clear() {
    for (const auto& frame : frames_)
        context_.giveBack(frame->buffers);
    frames_.clear();
}

} // namespace ZEFA::KBX
