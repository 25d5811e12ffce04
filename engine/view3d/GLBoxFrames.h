#pragma once
// The placed boxes of a report's step pictures drawn once: each side a report shows keeps a frame of the
// boxes drawn so far (colour and depth), and the next step's picture from that side draws only its new
// boxes onto it and copies it, where drawing every box again made a picture's cost grow with its step.
// A frame serves only a picture drawn the same way: by the same drawing, colours and options, with the
// same projection, model-view and viewport, over a list of boxes that begins with those it holds.

#include "engine/view3d/GLDraw.h"
#include "engine/view3d/HeadlessGLSurface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZEFA::KBX {

// What a frame's boxes were drawn with.
struct GLBoxFrameKey {
    uint64_t drawing = 0;
    std::string settings;
    std::array<double, 16> projection{};
    std::array<double, 16> modelView{};
    std::array<int, 4> viewport{};

    bool operator==(const GLBoxFrameKey& other) const = default;
};

// The boxes drawn into a frame, in order (the positions of the steps, drawn or not), and the direction
// lines they leave to be drawn after all boxes.
struct GLBoxFrame {
    GLBoxFrameKey key;
    HeadlessFramebuffer buffers;
    std::vector<ZEFA::Ptr<IBoxPos>> drawn;
    std::vector<DirectionLine> pending;
    uint64_t used = 0;
};

class GLBoxFrames {
public:
    static constexpr size_t frameCount = 8;
    // Fewer boxes are drawn whole: copying a frame costs about as much.
    static constexpr int fewestBoxes = 256;
    // A frame takes the boxes it lacks once this many have come; until then each picture draws them.
    static constexpr size_t catchUp = 32;
    // A picture larger than this many pixels is drawn whole.
    static constexpr int64_t largestFrame = 1024 * 1024;

    // The frames' buffers end with the context.
    explicit GLBoxFrames(HeadlessGLContext& context) : context_(context) {}
    GLBoxFrames(const GLBoxFrames&) = delete;
    GLBoxFrames& operator=(const GLBoxFrames&) = delete;

    // The frame of the key whose boxes begin the steps and are fewer than their first `count`, else one
    // cleared for them (the oldest giving way). Null for a viewport that does not start at the origin
    // or is too large. The context must be current; the framebuffer bound before stays bound.
    GLBoxFrame* frameFor(const GLBoxFrameKey& key, const BoxPosList& steps, size_t count);
    // Copies the frame's colour and depth into the framebuffer `target` and binds that.
    void copy(const GLBoxFrame& frame, unsigned target) const;
    // Binds the frame's framebuffer.
    void bind(const GLBoxFrame& frame) const;
    // Lets every frame go, its buffers given back to the context, which must be current.
    void clear();
    size_t size() const { return frames_.size(); }

private:
    bool serves(const GLBoxFrame& frame, const BoxPosList& steps, size_t count) const;
    GLBoxFrame* cleared(GLBoxFrame* frame, const GLBoxFrameKey& key);

    HeadlessGLContext& context_;
    std::vector<std::unique_ptr<GLBoxFrame>> frames_;
    uint64_t clock_ = 0;
};

} // namespace ZEFA::KBX
