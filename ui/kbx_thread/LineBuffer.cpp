/*
 * Gathers lines in a 256-byte staging area and moves them to the heap in whole 64-byte blocks, so
 * `flushed_` stays a multiple of 64 and the streamed stores stay aligned. `appendLine` passes long
 * lines to `appendLong`; both empty the stage through `flushStage`. `finish` has to follow the
 * last append before `data()` is read.
 */
#include "ui/kbx_thread/LineBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char* allocateLines(size_t capacity) {
    return capacity == 0
               ? nullptr
               : static_cast<char*>(::operator new (capacity, std::align_val_t{LineBuffer::lineBlock}));
}

void releaseLines(char* data) {
    if (data)
        ::operator delete (data, std::align_val_t{LineBuffer::lineBlock});
}

} // namespace

LineBuffer::LineBuffer(size_t capacity) {
    reset(capacity);
}

LineBuffer::~LineBuffer() {
    releaseLines(data_);
}

LineBuffer::LineBuffer(LineBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      flushed_(std::exchange(other.flushed_, 0)), staged_(std::exchange(other.staged_, 0)) {
    // Only the `staged_` bytes in use are copied. The source is left empty with capacity 0 and
    // needs a `reset` before it takes lines again.
    std::memcpy(stage_, other.stage_, staged_);
}

LineBuffer& LineBuffer::operator=(LineBuffer&& other) noexcept {
    if (this != &other) {
        releaseLines(data_);
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        flushed_ = std::exchange(other.flushed_, 0);
        staged_ = std::exchange(other.staged_, 0);
        std::memcpy(stage_, other.stage_, staged_);
    }
    return *this;
}

void LineBuffer::reset(size_t capacity) {
    // Whole blocks, so that every block streamed lies inside.
    capacity = (capacity + lineBlock - 1) / lineBlock * lineBlock;
    if (capacity > capacity_) {
        releaseLines(data_);
        data_ = allocateLines(capacity);
        capacity_ = capacity;
    }
    flushed_ = 0;
    staged_ = 0;
}

void LineBuffer::appendLong(const char* text, size_t size) {
    // The staging area filled and written out as often as the line asks; the rest then fits it.
    for (size_t room = stageBytes - staged_; size >= room; room = stageBytes - staged_) {
        std::memcpy(stage_ + staged_, text, room);
        text += room;
        size -= room;
        staged_ = stageBytes;
        flushStage();
    }
    appendLine(text, size);
}

void LineBuffer::flushStage() {
    const size_t whole = staged_ / lineBlock * lineBlock;
    char* to = data_ + flushed_;
#if defined(__SSE2__)
    for (size_t k = 0; k < whole; k += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + k),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(stage_ + k)));
#else
    std::memcpy(to, stage_, whole);
#endif
    flushed_ += whole;
    staged_ -= whole;
    std::memmove(stage_, stage_ + whole, staged_);
}

void LineBuffer::finish() {
    // Neither counter moves, so `size` still holds and appending may go on: the next flush writes
    // this block again, filled.
    if (staged_ > 0)
        std::memcpy(data_ + flushed_, stage_, staged_);
#if defined(__SSE2__)
    // Non-temporal stores are ordered by a fence of their own.
    _mm_sfence();
#endif
}
