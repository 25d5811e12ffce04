// The queue of a run's log lines: order kept, the bound giving way oldest first while the newest error
// that gave way is kept, and a taker on another thread never sees a line twice or out of order.
#include "ui/kbx_thread/LogQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> texts(const LogQueue::Batch& batch) {
    std::vector<std::string> out;
    for (const LogQueue::Line& line : batch.lines)
        out.push_back(line.text + "/" + std::to_string(line.level));
    return out;
}

TEST(LogQueueTest, LinesComeOutInTheirOrderOnceEach) {
    LogQueue queue(10);
    EXPECT_TRUE(queue.push("a", 0));
    EXPECT_FALSE(queue.push("b", 1));
    EXPECT_FALSE(queue.push("c", 2));
    LogQueue::Batch batch = queue.take();
    EXPECT_EQ(texts(batch), (std::vector<std::string>{"a/0", "b/1", "c/2"}));
    EXPECT_EQ(batch.skipped, 0u);
    EXPECT_EQ(batch.skippedError, "");
    EXPECT_TRUE(queue.take().lines.empty());
    // Empty again: the next line is the first of a batch.
    EXPECT_TRUE(queue.push("d", 0));
}

TEST(LogQueueTest, PastItsBoundTheOldestLinesGiveWayAndTheNewestErrorAmongThemIsKept) {
    struct Case {
        std::vector<std::pair<const char*, int8_t>> pushed;
        std::vector<std::string> kept;
        uint64_t skipped;
        const char* skippedError;
    };
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a/0", "b/0", "c/0"}, 0, ""},
        {{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}, {"e", 0}}, {"c/0", "d/1", "e/0"}, 2, ""},
        {{{"e1", 2}, {"b", 0}, {"e2", 2}, {"c", 0}, {"d", 0}, {"e", 0}}, {"c/0", "d/0", "e/0"}, 3, "e2"},
        // An error still in the queue is delivered in its place; the one that gave way first.
        {{{"e1", 2}, {"b", 0}, {"c", 0}, {"e2", 2}}, {"b/0", "c/0", "e2/2"}, 1, "e1"},
    };
    for (const Case& c : cases) {
        LogQueue queue(3);
        for (const auto& [text, level] : c.pushed)
            queue.push(text, level);
        LogQueue::Batch batch = queue.take();
        EXPECT_EQ(texts(batch), c.kept);
        EXPECT_EQ(batch.skipped, c.skipped);
        EXPECT_EQ(batch.skippedError, c.skippedError);
        // The next batch starts afresh.
        queue.push("x", 0);
        batch = queue.take();
        EXPECT_EQ(batch.skipped, 0u);
        EXPECT_EQ(batch.skippedError, "");
    }
}

TEST(LogQueueTest, ATakerOnAnotherThreadGetsEveryLineOrItsCountInOrder) {
    const int lines = 200'000;
    LogQueue queue(64);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < lines; ++i)
            queue.push(std::to_string(i), 0);
        done = true;
    });
    uint64_t taken = 0, skipped = 0;
    int last = -1;
    bool ordered = true;
    for (bool more = true; more;) {
        more = !done;
        LogQueue::Batch batch = queue.take();
        skipped += batch.skipped;
        for (const LogQueue::Line& line : batch.lines) {
            const int n = std::stoi(line.text);
            ordered = ordered && n > last;
            last = n;
            ++taken;
        }
    }
    worker.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(last, lines - 1);
    EXPECT_EQ(taken + skipped, static_cast<uint64_t>(lines));
}

} // namespace
