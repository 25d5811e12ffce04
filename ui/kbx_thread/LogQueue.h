#pragma once
// The log lines of a run on their way from the worker to the user-interface thread. One thread appends
// (the worker), one takes (the user-interface thread), and neither ever waits for the other: the lines
// stand in a ring of `bound` slots that the worker overwrites in turn, each slot guarded by a sequence
// number, so a line costs the worker a copy and a few plain stores, no lock. A take gets the lines
// written since the last one, the newest `bound` at most (the log file has them all), and how many gave
// way. A line longer than `lineBytes` arrives cut to that length, except the newest error line, which
// always arrives whole and in its place, so that the run's last error is never lost.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LogQueue {
public:
    struct Line {
        std::string text;
        int8_t level = 0; // 0 message, 1 warning, 2 error
    };
    // What gathered since the last take, oldest first.
    struct Batch {
        std::vector<Line> lines;
        // Lines that gave way since the last take.
        uint64_t skipped = 0;
    };

    explicit LogQueue(size_t bound, size_t lineBytes = 512);

    // The appending thread: a copy of the line.
    void push(std::string_view text, int8_t level);
    // The taking thread: what gathered since the last take.
    Batch take();
    size_t bound() const { return bound_; }

private:
    struct Slot {
        // 2n + 1 while line n is written, 2n + 2 once it is.
        std::atomic<uint64_t> sequence{0};
        std::atomic<uint32_t> size{0};
        std::atomic<int8_t> level{0};
        std::unique_ptr<std::atomic<uint64_t>[]> words;
    };

    // The line in a slot as the taker reads it; false when the writer came between.
    bool read(const Slot& slot, uint64_t number, Line& line) const;

    const size_t bound_;
    const size_t words_;
    std::unique_ptr<Slot[]> slots_;
    // Lines appended, and the slot of the next; written by the appending thread only.
    std::atomic<uint64_t> head_{0};
    size_t nextSlot_ = 0;
    // Lines handled by takes; the taking thread only.
    uint64_t taken_ = 0;
    // The newest error line, whole, and its number plus one (0: none); errors are rare, so a lock.
    std::mutex errorMutex_;
    uint64_t errorNumber_ = 0;
    std::string errorText_;
};
