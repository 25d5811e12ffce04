#pragma once
// A rendering context with a colour and a depth buffer of a fixed size: what a picture is drawn into.
// The headless surface implements it here; a window's panel implements it over its own context.

#include <cstdint>
#include <string>
#include <vector>

namespace ZEFA::KBX {

class GLBoxFrames;

class GLSurface {
public:
    virtual ~GLSurface() = default;
    // Makes the context current on this thread with its framebuffer bound; false on failure.
    virtual bool makeCurrent() = 0;
    virtual void doneCurrent() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The context's key (newGLContextKey), never an address.
    virtual uint32_t key() const = 0;
    // The colour buffer as RGBA bytes, rows bottom first; empty when it cannot be read.
    virtual std::vector<uint8_t> readRgba() = 0;
    // Text of the last failure; empty when none.
    virtual std::string lastError() const = 0;
    // Where the context keeps the boxes of a report's step pictures for the next ones; null: nowhere.
    virtual GLBoxFrames* boxFrames() { return nullptr; }
};

// A new key for a rendering context, from one process-wide counter (1, 2, ...).
uint32_t newGLContextKey();

} // namespace ZEFA::KBX
