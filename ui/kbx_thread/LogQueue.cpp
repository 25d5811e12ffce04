/*
 * Passes lines through a ring whose slots each carry a sequence number, so the writer overwrites
 * old lines without asking and the reader finds out afterwards whether its copy holds. `push`
 * fills a slot, then publishes it by advancing `head_`; `take` walks from `taken_` to `head_` and
 * has `read` check each copy. The newest error also travels in a string under a mutex, from which
 * `take` repairs a cut or lost line.
 */
#include "ui/kbx_thread/LogQueue.h"

#include <algorithm>
#include <bit>
#include <cstring>

// A bound of 0 becomes 1, and the line length is rounded up to whole words: 100 bytes become 13
// words, so lines are cut at 104.
LogQueue::LogQueue(size_t bound, size_t lineBytes)
    : bound_(std::max<size_t>(bound, 1)), words_((std::max<size_t>(lineBytes, 8) + 7) / 8),
      slots_(new Slot[bound_]) {
    for (size_t k = 0; k < bound_; ++k)
        slots_[k].words.reset(new std::atomic<uint64_t>[words_]);
}

void LogQueue::push(std::string_view text, int8_t level) {
    const uint64_t number = head_.load(std::memory_order_relaxed);
    Slot& slot = slots_[nextSlot_];
    nextSlot_ = nextSlot_ + 1 == bound_ ? 0 : nextSlot_ + 1;
    slot.sequence.store(2 * number + 1, std::memory_order_relaxed);
    // Keeps the odd number ahead of the word stores: a reader that picked up a new word finds the
    // sequence changed at its second look.
    std::atomic_thread_fence(std::memory_order_release);
    const size_t kept = std::min(text.size(), words_ * 8);
    // Whole words straight from the text, and the part of a last word from the text's last eight bytes:
    // no copy of its own in between, whose reads would wait for its writes.
    static_assert(std::endian::native == std::endian::little);
    const char* data = text.data();
    std::atomic<uint64_t>* words = slot.words.get();
    const size_t whole = kept / 8;
    for (size_t k = 0; k < whole; ++k) {
        uint64_t word;
        std::memcpy(&word, data + 8 * k, 8);
        words[k].store(word, std::memory_order_relaxed);
    }
    if (const size_t part = kept % 8; part != 0) {
        uint64_t word = 0;
        // With 13 bytes kept, the load covers bytes 5 to 12, and the shift by 24 bits drops bytes
        // 5 to 7, which the first word already holds.
        if (kept >= 8) {
            std::memcpy(&word, data + kept - 8, 8);
            word >>= 8 * (8 - part);
        } else {
            for (size_t k = 0; k < part; ++k)
                word |= static_cast<uint64_t>(static_cast<unsigned char>(data[k])) << (8 * k);
        }
        words[whole].store(word, std::memory_order_relaxed);
    }
    slot.size.store(static_cast<uint32_t>(kept), std::memory_order_relaxed);
    slot.level.store(level, std::memory_order_relaxed);
    slot.sequence.store(2 * number + 2, std::memory_order_release);
    // Stored before `head_` advances, so a take that counts this line finds its error text, or a
    // newer one.
    if (level == 2) {
        std::lock_guard lock(errorMutex_);
        errorNumber_ = number + 1;
        errorText_.assign(text);
    }
    head_.store(number + 1, std::memory_order_release);
}

bool LogQueue::read(const Slot& slot, uint64_t number, Line& line) const {
    const uint64_t before = slot.sequence.load(std::memory_order_acquire);
    if (before != 2 * number + 2)
        return false;
    const size_t size = std::min<size_t>(slot.size.load(std::memory_order_relaxed), words_ * 8);
    line.level = slot.level.load(std::memory_order_relaxed);
    line.text.resize(size);
    const size_t whole = size / 8;
    for (size_t k = 0; k < whole; ++k) {
        const uint64_t word = slot.words[k].load(std::memory_order_relaxed);
        std::memcpy(line.text.data() + 8 * k, &word, 8);
    }
    if (size % 8 != 0) {
        const uint64_t word = slot.words[whole].load(std::memory_order_relaxed);
        std::memcpy(line.text.data() + 8 * whole, &word, size % 8);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    return slot.sequence.load(std::memory_order_relaxed) == before;
}

LogQueue::Batch LogQueue::take() {
    Batch batch;
    const uint64_t head = head_.load(std::memory_order_acquire);
    // With 10 lines taken, 100 written and a bound of 64, reading starts at 36 and 26 lines count
    // as skipped.
    const uint64_t from = std::max(taken_, head > bound_ ? head - bound_ : 0);
    batch.skipped = from - taken_;
    std::vector<uint64_t> numbers;
    batch.lines.reserve(head - from);
    for (uint64_t number = from; number < head; ++number) {
        Line line;
        if (read(slots_[number % bound_], number, line)) {
            batch.lines.push_back(std::move(line));
            numbers.push_back(number);
        } else {
            ++batch.skipped;
        }
    }
    // The newest error of these lines, whole and in its place.
    {
        std::lock_guard lock(errorMutex_);
        // An error pushed after `head` was read is left for the next take.
        if (errorNumber_ > taken_ && errorNumber_ <= head) {
            const uint64_t number = errorNumber_ - 1;
            const auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
            const auto index = batch.lines.begin() + (at - numbers.begin());
            if (at != numbers.end() && *at == number) {
                index->text = errorText_;
            } else {
                // The missing line was counted as skipped, by the jump to `from` or by a failed
                // `read`; putting it back undoes that count.
                batch.lines.insert(index, Line{errorText_, 2});
                --batch.skipped;
            }
        }
    }
    taken_ = head;
    return batch;
}
