#include "ui/kbx_thread/LogQueue.h"

#include <algorithm>
#include <utility>

LogQueue::LogQueue(size_t bound) : bound_(std::max<size_t>(bound, 1)) {}

bool LogQueue::push(std::string text, int8_t level) {
    std::lock_guard lock(mutex_);
    const bool wasEmpty = gathered_.lines.empty() && gathered_.skipped == 0;
    if (gathered_.lines.size() >= bound_) {
        Line& oldest = gathered_.lines.front();
        if (oldest.level == 2)
            gathered_.skippedError = std::move(oldest.text);
        gathered_.lines.pop_front();
        ++gathered_.skipped;
    }
    gathered_.lines.push_back({std::move(text), level});
    return wasEmpty;
}

LogQueue::Batch LogQueue::take() {
    Batch batch;
    std::lock_guard lock(mutex_);
    std::swap(batch, gathered_);
    return batch;
}
