#pragma once
// The log lines of a run on their way from the worker to the user-interface thread: the worker appends
// without waiting for the other side, the user-interface thread takes what has gathered in one batch.
// The queue holds at most `bound` lines in a ring whose storage is reused, so that appending a line
// neither allocates nor reaches memory far from the last lines; past the bound the oldest line gives way
// (the log file has them all), and the newest error line among those that gave way is kept, so the
// run's last error still arrives.

#include <cstddef>
#include <cstdint>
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
        // Lines that gave way before these, and the newest error among them (empty: none).
        uint64_t skipped = 0;
        std::string skippedError;
    };

    explicit LogQueue(size_t bound);

    // Any thread: appends a copy of the line; true when the queue was empty before.
    bool push(std::string_view text, int8_t level);
    // Any thread: everything gathered, the queue then empty.
    Batch take();
    size_t bound() const { return ring_.size(); }

private:
    std::mutex mutex_;
    std::vector<Line> ring_;
    size_t first_ = 0;
    size_t count_ = 0;
    uint64_t skipped_ = 0;
    std::string skippedError_;
};
