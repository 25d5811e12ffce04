#pragma once
// Lines gathered by one thread for another to write out, stored past the gathering thread's caches: a
// run logs up to 100 MB a second, which written through the caches would push the engine's own data out
// of them and make each line's memory move between the worker's caches and the writer's. Lines gather
// in a small staging area; its whole 64-byte blocks go out with non-temporal stores where the processor
// has them, and the last, partial block stays until `finish`. Move-only; owns its memory.

#include <cstddef>
#include <cstring>

class LineBuffer {
public:
    explicit LineBuffer(size_t capacity = 0);
    ~LineBuffer();
    LineBuffer(LineBuffer&& other) noexcept;
    LineBuffer& operator=(LineBuffer&& other) noexcept;
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // The text and a line break; the caller makes sure it fits (`room`).
    void appendLine(const char* text, size_t size) {
        // Most lines fit the staging area whole: one copy, and its blocks go out every few lines.
        if (size >= stageBytes - staged_) {
            appendLong(text, size);
            return;
        }
        std::memcpy(stage_ + staged_, text, size);
        staged_ += size;
        stage_[staged_++] = '\n';
        if (staged_ >= stageBytes - lineBlock)
            flushStage();
    }
    size_t size() const { return flushed_ + staged_; }
    size_t room() const { return capacity_ - size(); }
    // Empties the buffer, with room for at least `capacity` bytes.
    void reset(size_t capacity);
    // Stores the staged bytes and orders every store before what follows (the lock that hands the buffer
    // to the other thread); `data` is complete afterwards, until the next append.
    void finish();
    const char* data() const { return data_; }

    // The blocks the memory is aligned to and written out in.
    static constexpr size_t lineBlock = 64;

private:
    static constexpr size_t stageBytes = 4 * lineBlock;

    // A line that does not fit the staging area's room.
    void appendLong(const char* text, size_t size);
    // Writes out the staging area's whole blocks; the rest moves to its start.
    void flushStage();

    char* data_ = nullptr;
    size_t capacity_ = 0;
    // Bytes stored in `data_` (whole blocks while appending) and bytes waiting in the staging area, fewer
    // than `stageBytes - lineBlock` between lines.
    size_t flushed_ = 0;
    size_t staged_ = 0;
    alignas(lineBlock) char stage_[stageBytes];
};
