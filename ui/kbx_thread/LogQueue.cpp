#include "ui/kbx_thread/LogQueue.h"

#include <algorithm>
#include <utility>

LogQueue::LogQueue(size_t bound) : ring_(std::max<size_t>(bound, 1)) {}

bool LogQueue::push(std::string_view text, int8_t level) {
    std::lock_guard lock(mutex_);
    const bool wasEmpty = count_ == 0 && skipped_ == 0;
    Line* slot;
    if (count_ < ring_.size()) {
        slot = &ring_[(first_ + count_++) % ring_.size()];
    } else {
        slot = &ring_[first_];
        first_ = (first_ + 1) % ring_.size();
        ++skipped_;
        if (slot->level == 2)
            std::swap(skippedError_, slot->text);
    }
    slot->text.assign(text);
    slot->level = level;
    return wasEmpty;
}

LogQueue::Batch LogQueue::take() {
    Batch batch;
    batch.lines.reserve(ring_.size());
    std::lock_guard lock(mutex_);
    // Copied, not moved: the ring keeps its storage for the lines to come.
    for (size_t k = 0; k < count_; ++k)
        batch.lines.push_back(ring_[(first_ + k) % ring_.size()]);
    batch.skipped = skipped_;
    std::swap(batch.skippedError, skippedError_);
    skippedError_.clear();
    first_ = count_ = 0;
    skipped_ = 0;
    return batch;
}
