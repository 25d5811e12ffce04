#pragma once
// Lines gathered by one thread for another to write out, stored past the gathering thread's caches: a
// run logs up to 100 MB a second, which written through the caches would push the engine's own data out
// of them and make each line's memory move between the worker's caches and the writer's. Whole 64-byte
// blocks go out with non-temporal stores where the processor has them; the last, partial block stays in
// a small staging block until `finish`. Move-only; owns its memory.

#include <cstddef>

class LineBuffer {
public:
    explicit LineBuffer(size_t capacity = 0);
    ~LineBuffer();
    LineBuffer(LineBuffer&& other) noexcept;
    LineBuffer& operator=(LineBuffer&& other) noexcept;
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // The text and a line break; the caller makes sure it fits (`room`).
    void appendLine(const char* text, size_t size);
    size_t size() const { return flushed_ + staged_; }
    size_t room() const { return capacity_ - size(); }
    // Empties the buffer, with room for at least `capacity` bytes.
    void reset(size_t capacity);
    // Stores the staged bytes and orders every store before what follows (the lock that hands the buffer
    // to the other thread); `data` is complete afterwards, until the next append.
    void finish();
    const char* data() const { return data_; }

private:
    // Writes out a full staging block.
    void flushStage();

    char* data_ = nullptr;
    size_t capacity_ = 0;
    // Bytes stored in `data_` (a multiple of 64 while appending) and bytes waiting in the staging block.
    size_t flushed_ = 0;
    size_t staged_ = 0;
    alignas(64) char stage_[64];
};
